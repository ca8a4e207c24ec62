#pragma once
// One request to the host plugin: its action name (for the channel's checks and lines) and the JSON
// text that goes to the host.

#include <string>

namespace TVL_Common {

class ITvlNativeCall {
  public:
    virtual ~ITvlNativeCall() = default;
    // The action's member name; "" when the call carries none.
    virtual std::string GetAction() const = 0;
    virtual std::string GetParamString() const = 0;
    // The JSON text into `out`; false when the record cannot be written (GetParamString then
    // gives "").
    virtual bool TryGetParamString(std::string& out) const = 0;
};

}  // namespace TVL_Common
