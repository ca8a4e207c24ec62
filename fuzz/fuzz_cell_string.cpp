// Feeds arbitrary bytes to the cell string reader and plays every piece it accepts on a board.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/Board.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int index = data[0] % roadmend::Board::SIZE;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<int> codes;
    std::string bad;
    if (!roadmend::Board::ParseCellString(text, codes, bad)) return 0;
    if (codes.empty() || codes.size() > 64) return 0;
    roadmend::Board board;
    board.CreateCell(index, codes);
    for (size_t i = 0; i < codes.size() && board.PopTile(index); ++i) {
    }
    if (board.CellString(index).size() > text.size() + 16) __builtin_trap();
    return 0;
}
