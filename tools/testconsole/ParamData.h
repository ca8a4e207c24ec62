#pragma once
// One input of a console tab: its key (also the input's label), initial text and placeholder.

#include <string>

namespace Tavrel {

class ParamData {
  public:
    ParamData(std::string inKey, std::string inValue, std::string inDescription)
        : _id(std::move(inKey)),
          _param(std::move(inValue)),
          _description(std::move(inDescription)) {}

    const std::string& Id() const { return _id; }
    const std::string& Param() const { return _param; }
    const std::string& Description() const { return _description; }

  private:
    std::string _id, _param, _description;
};

}  // namespace Tavrel
