/*
 * Maps each road code to a shape picture and its turn.
 */
#include "tools/assetgen/TileCodes.h"

namespace assetgen {

const std::array<TileCode, 15>& TileCodes::All() {
    static const std::array<TileCode, 15> codes = {{
        {1, 1, 0},
        {2, 1, 90},
        {3, 2, 180},
        {4, 2, 90},
        {5, 2, 270},
        {6, 2, 0},
        {7, 3, 270},
        {8, 3, 0},
        {9, 3, 180},
        {10, 3, 90},
        {11, 4, 0},
        {12, 4, 270},
        {13, 4, 180},
        {14, 4, 90},
        {15, 5, 0},
    }};
    return codes;
}

// Code 7 reads row 6, so the rows must stay in code order and code within 1..15.
const TileCode& TileCodes::Of(int code) {
    return All()[std::size_t(code - 1)];
}

}  // namespace assetgen
