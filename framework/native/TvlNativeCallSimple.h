/*
 * Wraps a bare base record built from an action value. The base adds no keys of its own, so an
 * action named "X" is sent as {"action":"X"}.
 */
#pragma once
// A request that carries its action alone.

#include <string>

#include "framework/native/ETvlNativeAction.h"
#include "framework/native/ITvlNativeCall.h"
#include "framework/native/TvlNativeCallData_Base.h"

namespace TVL_Common {

class TvlNativeCallSimple : public ITvlNativeCall {
  public:
    explicit TvlNativeCallSimple(ETvlNativeAction action) : _data(ToString(action)) {}

    std::string GetAction() const override { return _data.action; }
    std::string GetParamString() const override { return _data.ToJson(); }
    bool TryGetParamString(std::string& out) const override { return _data.TryToJson(out); }

  private:
    TvlNativeCallData_Base _data;
};

}  // namespace TVL_Common
