#pragma once
// How the rules' facts are written for people, in one form everywhere: the map tool's Check box,
// the level tool's reports and the stage loader's problems name a cell and a moment alike.
//
//     RulesText::CellName(32)        // "r6c2": row 6 from the top, column 2 from the left
//     RulesText::CellName(Board::END) // "End"
//     RulesText::Seconds(210)        // "3.50 s" at the solver's 60 frames a second

#include <string>

namespace roadmend {

class RulesText {
  public:
    RulesText() = delete;

    // "rRcC" for a board cell index (row by row from the top), "Start" and "End" for the two
    // outside cells; any other index reads "cell N", never out of range.
    static std::string CellName(int index);
    // Seconds of `frames` at the solver's frame rate, two decimals and a unit: "3.50 s".
    static std::string Seconds(int frames);
};

}  // namespace roadmend
