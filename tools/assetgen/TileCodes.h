#pragma once
// The road pieces as the art sees them: which shape picture each code uses and how far it is
// turned.

#include <array>
#include <cstddef>

namespace assetgen {

struct TileCode {
    int code;
    int shape;    // 1 straight, 2 curve, 3 T-junction, 4 dead end, 5 crossroads
    int turnCcw;  // degrees the shape's picture is turned counter-clockwise
};

class TileCodes {
  public:
    static constexpr int kShapes = 5;
    static const std::array<TileCode, 15>& All();
    static const TileCode& Of(int code);  // code 1..15
};

}  // namespace assetgen
