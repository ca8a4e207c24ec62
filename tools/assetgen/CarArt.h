#pragma once
// The 24 cars, drawn top-down (front up): each a distinct silhouette and body colour.

#include <string>
#include <vector>

#include "tools/assetgen/Image.h"

namespace assetgen {

enum class CarKind {
    Sedan,
    Taxi,
    Truck,
    Bus,
    Van,
    Sports,
    Tractor,
    Police,
    Ambulance,
    FireTruck,
    Jeep,
    Pickup,
    Beetle,
    Mini,
    Limo,
    IceCream,
    Racer,
    Camper,
    Garbage,
    Mail,
    Convertible,
    Muscle,
    Kart,
    Tanker
};

struct CarModel {
    int id;
    CarKind kind;
    uint32_t body;
    std::string name;
};

// Headings as the game numbers them: Up, Left, Down, Right.
enum class Heading { Up = 0, Left = 1, Down = 2, Right = 3 };

class CarArt {
  public:
    static constexpr float kWidth = 0.36f, kLength = 0.60f;  // world units
    static constexpr float kPixelsPerUnit = 200;

    static const std::vector<CarModel>& Models();
    // The picture the game shows while the car heads `heading`. A car that turns with the road is
    // always drawn front-up (the object turns); only its light and shadow follow the screen's top.
    // A car that keeps its rotation is drawn facing its heading.
    static Image Picture(const CarModel& model, Heading heading, bool turnsWithRoad);
    // The garage card: the car facing right, larger.
    static Image Garage(const CarModel& model);
    // Particle sprites: a spark for the combo and a star for the reveal.
    static Image Spark();
    static Image Star();
    static Image Burst();
};

}  // namespace assetgen
