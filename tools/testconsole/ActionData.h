#pragma once
// One button of a console tab: its key (also the label) and what a press runs.

#include <functional>
#include <string>

namespace Tavrel {

class ActionData {
  public:
    using Callback = std::function<void()>;

    ActionData(std::string inKey, Callback inAction)
        : _id(std::move(inKey)), _action(std::move(inAction)) {}

    const std::string& Id() const { return _id; }
    const Callback& Action() const { return _action; }

  private:
    std::string _id;
    Callback _action;
};

}  // namespace Tavrel
