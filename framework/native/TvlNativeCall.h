/*
 * Adapts an optional request record to the ITvlNativeCall interface, answering from the record
 * when there is one and with empty strings otherwise.
 */
#pragma once
// A request made of one request record.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/native/ITvlNativeCall.h"
#include "framework/native/TvlNativeCallData_Base.h"

namespace TVL_Common {

template <typename T>
class TvlNativeCall : public ITvlNativeCall {
    static_assert(std::is_base_of_v<TvlNativeCallData_Base, T>);

  public:
    explicit TvlNativeCall(std::optional<T> data) : _data(std::move(data)) {}

    std::string GetAction() const override { return _data ? _data->action : std::string(); }
    std::string GetParamString() const override { return _data ? _data->ToJson() : std::string(); }
    bool TryGetParamString(std::string& out) const override {
        // A call without a record succeeds with empty text; false is kept for a record that cannot
        // be written.
        if (!_data) return out.clear(), true;
        return _data->TryToJson(out);
    }

  protected:
    std::optional<T> _data;
};

}  // namespace TVL_Common
