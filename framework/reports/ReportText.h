#pragma once
// The texts of an error report: the webhook payload with its three attachments, the formatted
// comment of a screenshot upload, and the capture's file name. Plain functions of the settings,
// the message and the facts, so that every letter and blank can be checked without a network.

#include <ctime>
#include <string>

#include "engine/core/Log.h"
#include "framework/reports/InitParam.h"
#include "framework/reports/ReportFacts.h"

namespace TvlLogCollector {

class ReportText {
  public:
    // Logging frames that open a stack trace and say nothing about the fault. This engine writes
    // its log handler's frame and its error-log frame in these forms.
    static constexpr const char* ENGINE_LOG_HANDLER_FRAME =
        "engine.Log:Write(LogType, String, String)\n";
    static constexpr const char* MAKER_LOG_HANDLER_FRAME =
        "TVL_Application.LogHandler:LogFormat(LogType, Object, String, Object[])\n";
    static constexpr const char* ENGINE_ERROR_LOG_FRAME = "engine.Log:Error(String)\n";

    // Whole seconds as hh:mm:ss, with "d." in front from one day on.
    static std::string RunningTime(int64_t seconds);
    static std::string AdditionalInfo(const InitParam& param, const ReportFacts& facts);
    // The JSON text posted as the webhook form's "payload" field. Bytes that are not UTF-8 are
    // sent as U+FFFD, so a garbled message still reports.
    static std::string WebhookPayload(const InitParam& param, engine::LogType type,
                                      const std::string& content, const std::string& stackTrace,
                                      const ReportFacts& facts);
    static std::string CaptureComment(const InitParam& param, engine::LogType type,
                                      const std::string& content, const std::string& stackTrace,
                                      const ReportFacts& facts);
    // Drops each logging frame that the trace starts with at that point (every occurrence of it).
    static std::string TrimStackTrace(std::string stackTrace);
    // "[Type]yyyy-MM-dd HH-mm-ss.png" in local time.
    static std::string CaptureName(engine::LogType type, std::time_t now);
};

}  // namespace TvlLogCollector
