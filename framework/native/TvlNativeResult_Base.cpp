/*
 * Fills an answer record from the host's JSON text and turns unreadable text into a failed answer.
 * Read clears the record, ReadEnvelope fills the envelope and passes the "data" object to the
 * derived ReadData, and exceptions of the JSON library or WrongType end in Read as a failure.
 */
#include "framework/native/TvlNativeResult_Base.h"

#include <nlohmann/json.hpp>

#include "engine/prefab/JsonDocument.h"
#include "framework/native/TvlNativeJsonFields.h"
#include "framework/native/TvlNativeResultStringUtil.h"

std::string TvlNativeResult_Base::ErrorMsg() const {
    return TvlNativeResultStringUtil::ParseDataString(error_msg);
}

// Copies the envelope only; the data block of a derived record stays as it is.
void TvlNativeResult_Base::Set(const TvlNativeResult_Base& data) {
    action = data.action;
    error_code = data.error_code;
    error_msg = data.error_msg;
}

// The strings are taken by value, so passing in this record's own action survives the Reset.
void TvlNativeResult_Base::SetFailure(std::string inAction, int32_t code, std::string message) {
    Reset();
    action = std::move(inAction);
    error_code = code;
    error_msg = std::move(message);
}

std::string TvlNativeResult_Base::ToString() const {
    return "action: " + action + ", hasError: " + (HasError() ? "True" : "False") +
           ", errorCode: " + std::to_string(error_code) + ", errorMsg: " + ErrorMsg();
}

void TvlNativeResult_Base::ReadEnvelope(const std::string& jsonText) {
    nlohmann::json root;
    engine::JsonDocument reader("message");
    // A text that does not parse is thrown as WrongType so that Read handles both faults in one
    // place.
    if (!reader.Parse(jsonText, root)) throw TvlNativeJsonFields::WrongType(reader.error());
    TvlNativeJsonFields::Read(root, "action", action);
    TvlNativeJsonFields::Read(root, "error_code", error_code);
    TvlNativeJsonFields::Read(root, "error_msg", error_msg);
    if (const auto* data = TvlNativeJsonFields::Object(root, "data")) ReadData(*data);
}

void TvlNativeResult_Base::Reset() {
    action.clear();
    error_code = 0;
    error_msg.clear();
    ResetData();
}

bool TvlNativeResult_Base::Read(const std::string& jsonText, std::string* problem) {
    Reset();
    std::string why;
    try {
        ReadEnvelope(jsonText);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // The library's text may quote keychain values: only the kind of fault.
        why = "unreadable value (JSON error " + std::to_string(e.id) + ")";
    } catch (const TvlNativeJsonFields::WrongType& e) {
        why = e.what();
    }
    // Keep the action when it was read: it helps the caller's line say what failed.
    std::string readAction = action;
    // The fault may come after some fields were filled; this also clears the derived data.
    Reset();
    action = readAction;
    error_code = UNREADABLE_MESSAGE;
    error_msg = "unreadable message: " + why;
    if (problem) *problem = why;
    return false;
}
