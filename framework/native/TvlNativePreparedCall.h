#pragma once
// A request already written to its JSON text, so that the channel serialises a record once, before
// it commits to anything, and the plugin only passes the text on.

#include <string>
#include <utility>

#include "framework/native/ITvlNativeCall.h"

namespace TVL_Common {

class TvlNativePreparedCall : public ITvlNativeCall {
  public:
    TvlNativePreparedCall(std::string action, std::string text)
        : _action(std::move(action)), _text(std::move(text)) {}

    std::string GetAction() const override { return _action; }
    std::string GetParamString() const override { return _text; }
    bool TryGetParamString(std::string& out) const override { return out = _text, true; }

  private:
    std::string _action, _text;
};

}  // namespace TVL_Common
