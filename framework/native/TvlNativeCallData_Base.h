#pragma once
// The request record every other one extends: the action name, first in the JSON.

#include <initializer_list>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace TVL_Common {

class TvlNativeCallData_Base {
  public:
    TvlNativeCallData_Base() = default;
    explicit TvlNativeCallData_Base(std::string inAction) : action(std::move(inAction)) {}
    virtual ~TvlNativeCallData_Base() = default;

    std::string action;

    // "action" first, then the record's own keys in their declared order. False (and `out`
    // untouched) when the record cannot be written: a text that is not UTF-8.
    bool TryToJson(std::string& out) const;
    // The same text, or "" when it cannot be written.
    std::string ToJson() const;
    // The text form written in log lines.
    virtual std::string ToString() const;

  protected:
    virtual void WriteFields(nlohmann::ordered_json& /*out*/) const {}
    // "label" + value pairs joined by ", ".
    static std::string TextForm(std::initializer_list<std::pair<const char*, std::string>> parts);
};

}  // namespace TVL_Common
