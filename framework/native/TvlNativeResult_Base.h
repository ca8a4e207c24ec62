#pragma once
// The envelope fields of every answer from the host: action, error code and error message.
// Success is decided by the error code alone.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

class TvlNativeResult_Base {
  public:
    static constexpr const char* TypeName = "TvlNativeResult_Base";
    // The error code of a message that could not be read (not JSON, or a field of the wrong type).
    static constexpr int32_t UNREADABLE_MESSAGE = -1;
    // The error code of a request that failed before it was sent: its record could not be
    // written.
    static constexpr int32_t UNWRITABLE_REQUEST = -2;

    TvlNativeResult_Base() = default;
    virtual ~TvlNativeResult_Base() = default;

    const std::string& Action() const { return action; }
    int32_t ErrorCode() const { return error_code; }
    bool HasError() const { return error_code != 0; }
    std::string ErrorMsg() const;

    void Set(const TvlNativeResult_Base& data);
    // Makes this record a failed answer to `inAction` (defaults everywhere else).
    void SetFailure(std::string inAction, int32_t code, std::string message);
    std::string ToString() const;

    // Reads an envelope text. When it cannot be read the record becomes a failed answer
    // (UNREADABLE_MESSAGE, the reason as its message, defaults everywhere else) and false is
    // returned.
    bool Read(const std::string& jsonText, std::string* problem = nullptr);

    // A new record of type T read from `jsonText` (failed as above when unreadable).
    template <typename T>
    static std::shared_ptr<T> ReadAs(const std::string& jsonText, std::string* problem = nullptr) {
        auto result = std::make_shared<T>();
        result->Read(jsonText, problem);
        return result;
    }

  protected:
    // `data` is the envelope's "data" object; called only when it is present.
    virtual void ReadData(const nlohmann::json& /*data*/) {}
    // Back to "no data block" (before a read and after a failed one).
    virtual void ResetData() {}

  private:
    void Reset();
    void ReadEnvelope(const std::string& jsonText);

    std::string action;
    int32_t error_code = 0;
    std::string error_msg;
};
