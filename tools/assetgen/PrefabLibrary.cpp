/*
 * Builds JSON text for object templates and for the animation controllers that move them, and
 * pairs each text with its file path. Small helpers make the recurring pieces (objects, renderers,
 * keys, tracks, states), each public builder assembles one document from them, and All gathers the
 * results. Prefabs and controllers are tied together by plain strings: a track's path has to match
 * the names of the children below the object that holds the Animator, and nothing here checks
 * that. Rename a child and its tracks must change too. The builders share no mutable state and can
 * run in any order.
 */
#include "tools/assetgen/PrefabLibrary.h"

#include <nlohmann/json.hpp>

namespace assetgen {

namespace {

using J = nlohmann::ordered_json;

// Pads to two digits: 7 gives "07", 12 stays "12", and 100 would keep its three digits.
std::string Two(int v) {
    return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

J Obj(const std::string& name) {
    return J{{"name", name}};
}

// The first call creates the "children" array. The returned reference points into that array, so
// adding another child to the same parent may move the elements and leave it dangling. Finish with
// one child before adding its sibling; adding deeper down, to the child itself, is fine.
J& Child(J& parent, J child) {
    parent["children"].push_back(std::move(child));
    return parent["children"].back();
}

J Renderer(const std::string& sprite, int order) {
    return J{{"type", "SpriteRenderer"}, {"sprite", sprite}, {"sortingOrder", order}};
}

// Without an ease the field is left out of the document, not written as null.
J Key(double t, J value, const char* ease = nullptr) {
    J k{{"time", t}, {"value", std::move(value)}};
    if (ease) k["ease"] = ease;
    return k;
}

J Track(const std::string& path, const std::string& property, J keys) {
    return J{{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

// "loop" is written only when true, while "tracks" is always there, so a state that animates
// nothing still has an empty list. Callers add "next" or "events" themselves.
J State(double length, bool loop = false) {
    J s{{"length", length}};
    if (loop) s["loop"] = true;
    s["tracks"] = J::array();
    return s;
}

std::string Dump(const J& j) {
    return j.dump(1) + "\n";
}

J V2(double x, double y) {
    return J::array({x, y});
}

// Each name is used three times: as the picture's file name, as the child's name in CarPrefab and
// as a track path in CarController. The first entry is the one picture that starts active.
const char* const kPictures[] = {"Back", "Side_L", "Front", "Side_R"};

}  // namespace

std::string PrefabLibrary::CarPrefabPath(int carId) {
    return "Art/Sprites/Car/Prefab/Car_" + Two(carId);
}

// All moving parts hang under "root", which holds the Animator, so CarController's paths such as
// "Back" and "Gotcha/Burst" start there. Sorting orders stack the layers from back to front: burst
// 3, sparks 4, driving pictures 5, reveal picture 6, stars 7. `turnsWithRoad` affects only the
// side points.
std::string PrefabLibrary::CarPrefab(int carId, bool turnsWithRoad) {
    const std::string pics = "Art/Sprites/Car/Car_" + Two(carId) + "/";
    J car = Obj("Car_" + Two(carId));
    J& root = Child(car, Obj("root"));
    root["components"] = J::array({J{{"type", "Animator"}, {"controller", kCarController}}});
    // Reference points of a 0.36 × 0.60 car heading up: front, rear, left, right. A car that keeps
    // its rotation drives sideways on its left and right points, so they sit at the nose and tail
    // of its sideways pictures.
    J& point = Child(root, Obj("point"));
    // Half of the 0.36 width is 0.18 and half of the 0.60 length is 0.30, the same distance as the
    // front and rear points.
    const double flank = turnsWithRoad ? 0.18 : 0.30;
    const double pts[4][2] = {{0, 0.30}, {0, -0.30}, {-flank, 0}, {flank, 0}};
    // Names follow the table's order, so point_1 is the front, point_2 the rear, point_3 the left
    // and point_4 the right. Reordering the table would change what each name means.
    for (int i = 0; i < 4; ++i) {
        J p = Obj("point_" + std::to_string(i + 1));
        p["position"] = J::array({pts[i][0], pts[i][1], 0});
        Child(point, std::move(p));
    }
    // Combo sparks fly from behind the rear wheels.
    J& fx = Child(root, Obj("Fx"));
    // `side` takes the values -1 and 1, which mirrors the pair: the left emitter sits at x = -0.12
    // with angle 290, the right one at x = 0.12 with angle 250. Neither plays on awake, so
    // something has to start them.
    for (int side = -1; side <= 1; side += 2) {
        J s = Obj(side < 0 ? "Sparks_L" : "Sparks_R");
        s["position"] = J::array({0.12 * side, -0.28, 0});
        s["components"] = J::array({J{{"type", "ParticleSystem"},
                                      {"looping", true},
                                      {"playOnAwake", false},
                                      {"rateOverTime", 36},
                                      {"startLifetime", V2(0.25, 0.5)},
                                      {"startSpeed", V2(0.6, 1.4)},
                                      {"startSize", V2(0.04, 0.08)},
                                      {"startColor", "#FFD166"},
                                      {"colorOverLife", J::array({"#FFF6C8FF", "#FF8C6100"})},
                                      {"angle", 270 - 20 * side},
                                      {"spread", 50},
                                      {"sprite", "Art/Sprites/Fx/spark"},
                                      {"sortingOrder", 4}}});
        Child(fx, std::move(s));
    }
    for (int i = 0; i < 4; ++i) {
        J pic = Obj(kPictures[i]);
        // Exactly one picture starts visible; the other three are written as inactive so that the
        // four do not overlap.
        if (i) pic["active"] = false;
        pic["components"] = J::array({Renderer(pics + kPictures[i], 5)});
        Child(root, std::move(pic));
    }
    // The reveal: a turning burst behind the car's picture, and stars.
    J gotcha = Obj("Gotcha");
    // The whole reveal group starts hidden, and its star system does not play on awake either, so
    // showing the group and starting the stars are separate steps.
    gotcha["active"] = false;
    J burst = Obj("Burst");
    burst["scale"] = 1.4;
    burst["components"] = J::array({Renderer("Art/Sprites/Fx/burst", 3)});
    Child(gotcha, std::move(burst));
    J pic = Obj("Car");
    pic["components"] = J::array({Renderer(pics + "Back", 6)});
    Child(gotcha, std::move(pic));
    J stars = Obj("Stars");
    // With a steady rate of 0 the stars come only from the two bursts: 24 at once and 12 more half
    // a second later, 36 in all.
    stars["components"] = J::array(
        {J{{"type", "ParticleSystem"},
           {"duration", 2},
           {"looping", false},
           {"playOnAwake", false},
           {"rateOverTime", 0},
           {"bursts", J::array({J{{"time", 0}, {"count", 24}}, J{{"time", 0.5}, {"count", 12}}})},
           {"startLifetime", V2(0.6, 1.2)},
           {"startSpeed", V2(0.4, 1.2)},
           {"startSize", V2(0.06, 0.14)},
           {"startColor", "#FFFFFF"},
           {"colorOverLife", J::array({"#FFF3B0FF", "#FFD16600"})},
           {"spread", 360},
           {"radius", 0.1},
           {"sprite", "Art/Sprites/Fx/star"},
           {"sortingOrder", 7}}});
    Child(gotcha, std::move(stars));
    Child(root, std::move(gotcha));
    return Dump(car);
}

// The four pictures are separate objects, so every motion is written once per picture; whichever
// one is active then moves the same way.
std::string PrefabLibrary::CarController() {
    J c{{"defaultState", "Idle_01"}, {"states", J::object()}};
    // Ready_01: crouch, hop towards the camera (larger), land with a squash, settle.
    J ready = State(0.8);
    // This has to be a key of "states" below. Ready_01 ends at scale 1 and position 0, which is
    // where Idle_01 begins, so the change of state shows no jump.
    ready["next"] = "Idle_01";
    // The burst's turn of 45 degrees per one-second loop covers two ray repeats of 22.5 degrees,
    // so its jump back to 0 cannot be seen. Another angle needs to stay a multiple of 22.5.
    J idle = State(1.0, true);
    for (const char* pic : kPictures) {
        // The last key falls on the state's length of 0.8. The squashed poses trade height for
        // width, as in 1.12 wide by 0.88 high for the crouch.
        ready["tracks"].push_back(Track(
            pic, "scale",
            J::array({Key(0, V2(1, 1), "easeOut"), Key(0.12, V2(1.12, 0.88), "easeOut"),
                      Key(0.35, V2(1.22, 1.22), "easeIn"), Key(0.55, V2(1.14, 0.86), "easeOut"),
                      Key(0.7, V2(0.97, 1.03), "easeInOut"), Key(0.8, V2(1, 1))})));
        // Key times match the scale track: lowest in the crouch at 0.12, highest at 0.35 when the
        // picture is largest, and back on the ground at 0.55 for the squash.
        ready["tracks"].push_back(Track(
            pic, "position",
            J::array({Key(0, V2(0, 0)), Key(0.12, V2(0, -0.02), "easeOut"),
                      Key(0.35, V2(0, 0.05), "easeIn"), Key(0.55, V2(0, 0)), Key(0.8, V2(0, 0))})));
        // Idle_01: a gentle bob, back where it started after each second so the loop is seamless.
        idle["tracks"].push_back(
            Track(pic, "position",
                  J::array({Key(0, V2(0, 0), "easeInOut"), Key(0.5, V2(0, 0.012), "easeInOut"),
                            Key(1.0, V2(0, 0))})));
        // The stretch peaks together with the bob at 0.5, and 1.015 times 0.985 is almost 1, so
        // the car seems to keep its size.
        idle["tracks"].push_back(
            Track(pic, "scale",
                  J::array({Key(0, V2(1, 1), "easeInOut"), Key(0.5, V2(1.015, 0.985), "easeInOut"),
                            Key(1.0, V2(1, 1))})));
    }
    // In the reveal the burst behind the car keeps turning (its rays repeat every 22.5 degrees).
    idle["tracks"].push_back(
        Track("Gotcha/Burst", "rotation", J::array({Key(0, 0), Key(1.0, -45)})));
    // Moved in only now, because the loop above adds to both states for every picture.
    c["states"]["Ready_01"] = std::move(ready);
    c["states"]["Idle_01"] = std::move(idle);
    return Dump(c);
}

// The tile is a child of the base and sorts one above it (4 over 3), so the badge shows around the
// piece.
std::string PrefabLibrary::TilePreviewPrefab() {
    J root = Obj("TilePreview");
    J base = Obj("preview_base");
    base["components"] = J::array({Renderer("Art/Sprites/Preview/preview_base", 3)});
    J tile = Obj("preview_tile");
    tile["components"] = J::array({Renderer("Art/Sprites/Preview/preview_00", 4)});
    Child(base, std::move(tile));
    Child(root, std::move(base));
    return Dump(root);
}

std::string PrefabLibrary::BackgroundPrefab(const std::string& id) {
    // A canvas (pointed at the background camera by the game) whose child "root" fills it.
    J bg = Obj("Episode_" + id);
    bg["components"] = J::array({J{{"type", "Canvas"}}});
    J root = Obj("root");
    // Anchors at opposite corners stretch the rectangle with its parent, and a zero size delta
    // adds no margin, so it covers any canvas size.
    root["rect"] = J{{"anchorMin", V2(0, 0)}, {"anchorMax", V2(1, 1)}, {"sizeDelta", V2(0, 0)}};
    root["components"] =
        J::array({J{{"type", "Image"}, {"sprite", "Art/Sprites/Background/Episode_" + id}}});
    Child(bg, std::move(root));
    return Dump(bg);
}

// The Animator sits on "Tile", not on the top object, so only what is under "Tile" turns.
std::string PrefabLibrary::TileRotatorPrefab() {
    J r = Obj("TileRotator");
    r["active"] = false;
    J tile = Obj("Tile");
    tile["components"] =
        J::array({J{{"type", "Animator"}, {"controller", kTileRotatorController}}});
    J renderer = Obj("Renderer");
    renderer["components"] = J::array({Renderer("Art/Sprites/Road/square", 2)});
    Child(tile, std::move(renderer));
    // The bare ground stays still under the turning picture, so its corners never show the sky
    // through the cell (the board's own tile is hidden while it turns).
    J ground = Obj("Ground");
    ground["components"] = J::array({Renderer("Art/Sprites/Road/square", 1)});
    // Ground has to be a sibling of Tile. As its child it would inherit the rotation and uncover
    // the corners it is there to fill.
    Child(r, std::move(ground));
    Child(r, std::move(tile));
    return Dump(r);
}

std::string PrefabLibrary::TileRotatorController() {
    // The old picture turns a quarter clockwise and eases out; the board has already turned.
    J s = State(0.2);
    // An empty path means the object that holds the Animator, here "Tile". Turning the parent
    // carries its "Renderer" child along.
    s["tracks"].push_back(Track("", "rotation", J::array({Key(0, 0, "easeOut"), Key(0.2, -90)})));
    // The picture dips to 0.94 halfway through and is back at full size when the turn ends at 0.2.
    s["tracks"].push_back(Track(
        "", "scale", J::array({Key(0, 1, "easeOut"), Key(0.1, 0.94, "easeIn"), Key(0.2, 1)})));
    J c{{"defaultState", "Tile_Change_01_Animation_01"},
        {"states", J{{"Tile_Change_01_Animation_01", s}}}};
    return Dump(c);
}

// Two pictures share one animated parent. Renderer1 shows the old piece and sorts above Renderer2,
// the new one, so the new piece is uncovered as the old one fades.
std::string PrefabLibrary::TileChangerPrefab() {
    J r = Obj("TileChanger");
    r["active"] = false;
    J tile = Obj("Tile");
    tile["components"] =
        J::array({J{{"type", "Animator"}, {"controller", kTileChangerController}}});
    J r1 = Obj("Renderer1");
    r1["components"] = J::array({Renderer("Art/Sprites/Road/square", 2)});
    J r2 = Obj("Renderer2");
    r2["components"] = J::array({Renderer("Art/Sprites/Road/square", 1)});
    Child(tile, std::move(r1));
    Child(tile, std::move(r2));
    Child(r, std::move(tile));
    return Dump(r);
}

std::string PrefabLibrary::TileChangerController() {
    // The old piece shrinks away while the new one pops in under it.
    J s = State(0.4);
    s["tracks"].push_back(
        Track("Renderer1", "scale", J::array({Key(0, 1, "easeIn"), Key(0.25, 0.5)})));
    s["tracks"].push_back(
        Track("Renderer1", "alpha", J::array({Key(0, 1, "easeIn"), Key(0.25, 0)})));
    s["tracks"].push_back(
        Track("Renderer2", "scale",
              J::array({Key(0, 0.6, "easeOut"), Key(0.28, 1.08, "easeInOut"), Key(0.4, 1)})));
    // The new piece is opaque at 0.2, before the old one has vanished at 0.25, so the cell never
    // looks empty during the change.
    s["tracks"].push_back(
        Track("Renderer2", "alpha", J::array({Key(0, 0, "easeOut"), Key(0.2, 1)})));
    J c{{"defaultState", "Tile_Change_01_Animation_01"},
        {"states", J{{"Tile_Change_01_Animation_01", s}}}};
    return Dump(c);
}

// Both states drive the object that holds the Animator, through the empty path. On_01 overshoots
// to 1.05 before it settles at 1.0, and is fully opaque by 0.15, ahead of the settling.
std::string PrefabLibrary::PanelController() {
    J on = State(0.25);
    on["tracks"].push_back(
        Track("", "scale",
              J::array({Key(0, 0.85, "easeOut"), Key(0.15, 1.05, "easeInOut"), Key(0.25, 1.0)})));
    on["tracks"].push_back(Track("", "alpha", J::array({Key(0, 0, "easeOut"), Key(0.15, 1)})));
    // Starts from the scale and alpha that On_01 ends with, so closing an open panel shows no
    // jump. Size and alpha both finish at the state's full length of 0.18.
    J off = State(0.18);
    off["tracks"].push_back(Track("", "scale", J::array({Key(0, 1.0, "easeIn"), Key(0.18, 0.9)})));
    off["tracks"].push_back(Track("", "alpha", J::array({Key(0, 1, "easeIn"), Key(0.18, 0)})));
    J c{{"defaultState", "On_01"}, {"states", J{{"On_01", on}, {"Off_01", off}}}};
    return Dump(c);
}

std::string PrefabLibrary::CellController() {
    // The unlock: the cell pops and a white flash (its child "Flash", when it has one) fades.
    J on = State(0.6);
    on["tracks"].push_back(Track("", "scale",
                                 J::array({Key(0, 1, "easeOut"), Key(0.2, 1.18, "easeInOut"),
                                           Key(0.4, 0.94, "easeInOut"), Key(0.6, 1)})));
    on["tracks"].push_back(Track(
        "Flash", "alpha", J::array({Key(0, 0, "easeOut"), Key(0.15, 0.9, "easeIn"), Key(0.6, 0)})));
    // A state without tracks. As the default it leaves the cell untouched until On_01 is asked
    // for; On_01 itself ends at scale 1 with the flash at alpha 0.
    J idle = State(0.1);
    J c{{"defaultState", "Idle"}, {"states", J{{"Idle", idle}, {"On_01", on}}}};
    return Dump(c);
}

std::string PrefabLibrary::GachaPrefab() {
    // Lives on a canvas: units are canvas pixels (the car instance is scaled by 250).
    J g = Obj("Gacha");
    J root = Obj("root");
    // Only the inner object is switched off, so the outer one can stay active while the reveal is
    // hidden.
    root["active"] = false;
    root["components"] = J::array({J{{"type", "Animator"}, {"controller", kGachaController}}});
    J burst = Obj("Burst");
    // The burst's resting size, which GachaController's scale keys repeat. Those keys are absolute
    // sizes, not factors, so both places need the same change.
    burst["scale"] = 700;
    burst["components"] = J::array({Renderer("Art/Sprites/Fx/burst", 101)});
    Child(root, std::move(burst));
    J glow = Obj("Glow");
    glow["scale"] = 400;
    glow["components"] = J::array({Renderer("Art/Sprites/UI/Common/glow", 102)});
    Child(root, std::move(glow));
    // An empty holder with no picture of its own; GachaController's "Car" tracks scale and spin it
    // along with whatever is placed inside.
    Child(root, Obj("Car"));
    Child(g, std::move(root));
    return Dump(g);
}

std::string PrefabLibrary::GachaController() {
    // Burst, spin-in, sparkle: 2 s in all.
    J s = State(2.0);
    // Grows from nothing to 840, which is 1.2 times the resting 700, settles by 0.6, holds until
    // 1.7 and shrinks away by the end. The glow fades out over the same last 0.3 seconds.
    s["tracks"].push_back(Track("Burst", "scale",
                                J::array({Key(0, 0, "easeOut"), Key(0.3, 840, "easeInOut"),
                                          Key(0.6, 700), Key(1.7, 700, "easeIn"), Key(2.0, 0)})));
    s["tracks"].push_back(Track("Burst", "rotation", J::array({Key(0, 0), Key(2.0, -120)})));
    s["tracks"].push_back(Track("Glow", "alpha",
                                J::array({Key(0, 0, "easeOut"), Key(0.25, 1, "easeIn"),
                                          Key(0.9, 0.4), Key(1.7, 0.4, "easeIn"), Key(2.0, 0)})));
    // The car stays at scale 0 until 0.25, which hides its starting angle. Unlike the burst's,
    // these values are factors around 1.
    s["tracks"].push_back(
        Track("Car", "scale",
              J::array({Key(0, 0), Key(0.25, 0, "easeOut"), Key(0.75, 1.15, "easeInOut"),
                        Key(0.95, 1.0), Key(1.8, 1.0, "easeIn"), Key(2.0, 0.9)})));
    // One and a half turns (540 degrees) unwind to upright between 0.25 and 0.85, during the pop
    // to 1.15 and the settling back to 1.0.
    s["tracks"].push_back(
        Track("Car", "rotation", J::array({Key(0, 540), Key(0.25, 540, "easeOut"), Key(0.85, 0)})));
    J c{{"defaultState", "Ani_Garage_Gotcha"}, {"states", J{{"Ani_Garage_Gotcha", s}}}};
    return Dump(c);
}

// Sorting orders give the figure depth: left arm 19, body 20, right arm 21, head 22. The left arm
// passes behind the body and the right arm in front of it, which is the one that waves.
std::string PrefabLibrary::DriverPrefab() {
    J d = Obj("EndingDriver");
    J root = Obj("root");
    root["components"] = J::array(
        {J{{"type", "Animator"}, {"controller", kDriverController}}, J{{"type", "EndingSFX"}}});
    J body = Obj("Body");
    body["components"] = J::array({Renderer("Art/Sprites/Ending/driver_body", 20)});
    J head = Obj("Head");
    // DriverController's "Head" position keys are absolute and start from this same 0.47, so
    // moving the head here means changing them as well.
    head["position"] = J::array({0, 0.47, 0});
    head["components"] = J::array({Renderer("Art/Sprites/Ending/driver_head", 22)});
    J armL = Obj("Arm_L");
    armL["position"] = J::array({-0.115, 0.37, 0});
    armL["components"] = J::array({Renderer("Art/Sprites/Ending/driver_arm", 19)});
    J armR = Obj("Arm_R");
    armR["position"] = J::array({0.115, 0.37, 0});
    armR["components"] = J::array({Renderer("Art/Sprites/Ending/driver_arm", 21)});
    // The list holds pointers so that each part can be moved rather than copied; the four
    // variables are empty afterwards. What covers what is set by the sorting orders, not by this
    // order.
    for (J* part : {&body, &armL, &armR, &head}) Child(root, std::move(*part));
    Child(d, std::move(root));
    return Dump(d);
}

std::string PrefabLibrary::DriverController() {
    // Ending_01: the driver steps out of the car (door, two steps) and turns to the camera.
    J out = State(1.5);
    out["next"] = "Ending_02";
    // The driver moves from x = 0.25 to 0. The raised points at 0.5 and 1.1 are the two steps, and
    // the step sounds below use the same times.
    out["tracks"].push_back(Track(
        "", "position",
        J::array({Key(0, V2(0.25, 0), "easeOut"), Key(0.5, V2(0.12, 0.04)),
                  Key(0.8, V2(0.05, 0), "easeOut"), Key(1.1, V2(0, 0.03)), Key(1.3, V2(0, 0))})));
    // "root" has no renderer of its own, so each of the four parts carries its own identical fade
    // over 0.3 seconds. A new body part needs one too.
    out["tracks"].push_back(Track("Body", "alpha", J::array({Key(0, 0, "easeOut"), Key(0.3, 1)})));
    out["tracks"].push_back(Track("Head", "alpha", J::array({Key(0, 0, "easeOut"), Key(0.3, 1)})));
    out["tracks"].push_back(Track("Arm_L", "alpha", J::array({Key(0, 0, "easeOut"), Key(0.3, 1)})));
    out["tracks"].push_back(Track("Arm_R", "alpha", J::array({Key(0, 0, "easeOut"), Key(0.3, 1)})));
    out["tracks"].push_back(
        Track("Arm_L", "rotation",
              J::array({Key(0, 0), Key(0.5, -15, "easeInOut"), Key(0.8, 15, "easeInOut"),
                        Key(1.1, -10, "easeInOut"), Key(1.5, 0)})));
    // The left arm's angles with the sign reversed at the same times, so the arms swing against
    // each other.
    out["tracks"].push_back(
        Track("Arm_R", "rotation",
              J::array({Key(0, 0), Key(0.5, 15, "easeInOut"), Key(0.8, -15, "easeInOut"),
                        Key(1.1, 10, "easeInOut"), Key(1.5, 0)})));
    // Sounds are tied to the motion by time alone: the door as the driver starts to appear, then
    // one step at each raised point of the position track. Retiming that track means retiming
    // these.
    out["events"] =
        J::array({J{{"time", 0.05}, {"message", "Play"}, {"argument", "InGame/Ending/Door"}},
                  J{{"time", 0.5}, {"message", "Play"}, {"argument", "InGame/Ending/Step"}},
                  J{{"time", 1.1}, {"message", "Play"}, {"argument", "InGame/Ending/Step"}}});
    // Ending_02: waves (the right arm up and swinging), then a slow, contented sigh (a breath).
    J wave = State(2.0, true);
    // All the waving happens in the first second; the arm then holds at 150 while the breath
    // plays. Each track of this state ends on its starting value, so the loop closes without a
    // jump.
    wave["tracks"].push_back(Track(
        "Arm_R", "rotation",
        J::array({Key(0, 150, "easeInOut"), Key(0.25, 125, "easeInOut"), Key(0.5, 160, "easeInOut"),
                  Key(0.75, 125, "easeInOut"), Key(1.0, 150, "easeInOut"), Key(2.0, 150)})));
    wave["tracks"].push_back(
        Track("Body", "scale",
              J::array({Key(0, V2(1, 1), "easeInOut"), Key(1.0, V2(1, 1), "easeInOut"),
                        Key(1.4, V2(1.04, 1.05), "easeInOut"), Key(2.0, V2(1, 1))})));
    // The head rises by 0.02 on the body's key times, so it lifts with the chest at 1.4 and sinks
    // back by 2.0.
    wave["tracks"].push_back(
        Track("Head", "position",
              J::array({Key(0, V2(0, 0.47), "easeInOut"), Key(1.0, V2(0, 0.47), "easeInOut"),
                        Key(1.4, V2(0, 0.49), "easeInOut"), Key(2.0, V2(0, 0.47))})));
    wave["tracks"].push_back(Track("Head", "rotation",
                                   J::array({Key(0, 0, "easeInOut"), Key(0.5, 6, "easeInOut"),
                                             Key(1.0, 0, "easeInOut"), Key(2.0, 0)})));
    J c{{"defaultState", "Ending_01"}, {"states", J{{"Ending_01", out}, {"Ending_02", wave}}}};
    return Dump(c);
}

// A single hidden picture, shared by the two signs in All. Their order of 30 puts them above the
// driver's parts, which reach 22.
std::string PrefabLibrary::SignPrefab(const std::string& name, const std::string& sprite,
                                      int sortingOrder) {
    J s = Obj(name);
    s["active"] = false;
    s["components"] = J::array({Renderer(sprite, sortingOrder)});
    return Dump(s);
}

// The path constants carry no extension, so it is added here: ".prefab.json" or
// ".controller.json". Fixed documents come first, then one prefab per car, then one per episode.
// Empty lists leave just the fixed ones, and a repeated id gives a repeated entry.
std::vector<std::pair<std::string, std::string>> PrefabLibrary::All(
    const std::vector<std::string>& episodeIds, const std::vector<int>& carIds,
    const std::set<int>& fixedCarIds) {
    const std::string p = ".prefab.json", c = ".controller.json";
    std::vector<std::pair<std::string, std::string>> out = {
        {std::string(kCarController) + c, CarController()},
        {std::string(kTilePreview) + p, TilePreviewPrefab()},
        {std::string(kTileRotator) + p, TileRotatorPrefab()},
        {std::string(kTileRotatorController) + c, TileRotatorController()},
        {std::string(kTileChanger) + p, TileChangerPrefab()},
        {std::string(kTileChangerController) + c, TileChangerController()},
        {std::string(kPanelController) + c, PanelController()},
        {std::string(kCellController) + c, CellController()},
        {std::string(kGacha) + p, GachaPrefab()},
        {std::string(kGachaController) + c, GachaController()},
        {std::string(kDriver) + p, DriverPrefab()},
        {std::string(kDriverController) + c, DriverController()},
        {std::string(kQuestionBubble) + p,
         SignPrefab("QuestionBubble", "Art/Sprites/UI/InGame/question_bubble", 30)},
        {std::string(kSpeedDown) + p,
         SignPrefab("SpeedDown", "Art/Sprites/UI/InGame/speed_down", 30)},
    };
    // The set names the cars that do not turn, hence the negation. If 7 is in it,
    // Car_07.prefab.json gets side points at 0.30 instead of 0.18. An id found only in the set
    // produces nothing.
    for (int id : carIds)
        out.push_back({CarPrefabPath(id) + p, CarPrefab(id, !fixedCarIds.count(id))});
    // BackgroundPrefab builds its object name and sprite path from the same id, so file, object
    // and picture all share the name "Episode_" plus the id.
    for (const std::string& e : episodeIds)
        out.push_back({"Art/Sprites/Background/Prefab/Episode_" + e + p, BackgroundPrefab(e)});
    return out;
}

}  // namespace assetgen
