#pragma once
// The two one-time tutorials over a stage: how to turn a tile ("Rotate", when the car is first
// released on stage 1) and what a fork is ("Forked", while the first fork the car meets is still a
// cell ahead). A tutorial stops the run and counts as seen as soon as it opens; its close button
// comes after CLOSE_DELAY seconds of play (a pause does not count), and after "Forked" the car
// waits as long again. While a tutorial is up the cells it speaks of are framed on the board (the
// tile to turn; the tiles that settle the fork) and its panel stands where it covers neither them,
// the car nor the fork's neighbours.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "game/rules/ForkAhead.h"

namespace roadmend {

class StageController;

class StageTutorials {
  public:
    static constexpr float CLOSE_DELAY = 2.0f;
    static constexpr const char* ROTATE = "Rotate";
    static constexpr const char* FORKED = "Forked";

    explicit StageTutorials(StageController& stage) : _stage(stage) {}

    // "Rotate" marks the first tile a working plan of the board turns; "Forked" without a fork
    // marks nothing.
    void Open(const std::string& name);
    // "Forked" for `ahead`: its turnable cells marked and named in the text.
    void OpenForked(const ForkAhead& ahead);
    engine::Sequence ActivateCloseButton();
    void Close();
    // The open tutorial, or the last one opened in this run; "" for none.
    const std::string& name() const { return _name; }
    bool open() const { return _open; }
    // The cells framed on the board now, and the cells the panel keeps clear of.
    const std::vector<int>& marked() const { return _marked; }
    const std::vector<int>& keptClear() const { return _keptClear; }
    // The fork the open "Forked" speaks of; Board::NONE for none.
    int fork() const { return _fork; }

    // The sentence the fork's text ends with: which tiles turn.
    static std::string TurnableSentence(const ForkAhead& ahead);

  private:
    void Show(const std::string& name);
    void Mark(std::vector<int> cells, std::vector<int> keptClear);
    void PlacePanel();
    void SetForkText(const std::string& sentence);
    std::vector<int> CarCells() const;
    std::vector<int> FirstTap() const;

    StageController& _stage;
    std::string _name;
    bool _open = false;
    std::vector<int> _marked;
    std::vector<int> _keptClear;
    int _fork = Board::NONE;
    bool _defaultsTaken = false;
    engine::Vec2 _panelDefault{0, 0};
    std::string _forkText;
};

}  // namespace roadmend
