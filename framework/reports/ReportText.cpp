/*
 * Turns one error message, its stack trace and the collected facts into a JSON payload for a
 * webhook, a chat-formatted comment for a screenshot, and the screenshot's file name. The payload
 * is assembled as text: Quoted escapes the strings, Object joins them, and a finished object or
 * array can be a member's value in a larger one. The comment is plain text whose quoted lines
 * begin with ">". Absent facts read UNKNOWN in the payload but stay blank in the comment. Nothing
 * is stored between calls, so the functions can be called in any order.
 */
#include "framework/reports/ReportText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace TvlLogCollector {
namespace {

constexpr const char* UNKNOWN = "UNKNOWN";

// Only absence selects the fallback: an optional that holds an empty string yields the empty
// string.
std::string Or(const std::optional<std::string>& value, const std::string& fallback) {
    return value ? *value : fallback;
}

// Unlike Or, this treats an empty string as missing.
std::string OrText(const std::string& value, const std::string& fallback) {
    return value.empty() ? fallback : value;
}

// One pass from left to right: what a replacement leaves is never searched again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // `from` must not be empty: find would match at the same place each time, `start` would not
    // advance and the loop would not end.
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    text = out.append(text, start, std::string::npos);
}

// Every line feed starts a quoted line of the chat's text format.
std::string QuoteLines(std::string text) {
    // The first line gets no mark here, so the caller writes its ">" itself: "a\nb" becomes
    // "a\n>b". A text that ends in a line feed leaves a last line holding only ">".
    ReplaceAll(text, "\n", "\n>");
    return text;
}

// Returns the text with its surrounding quotation marks and with JSON escapes. The last argument
// matters: the library's default handler throws on bytes that are not UTF-8, and the report would
// be lost.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An object of string members, written {"key":"value", "key":"value"}.
std::string Object(std::initializer_list<std::pair<const char*, std::string>> members) {
    // The keys are quoted here but the values are inserted as they stand, so each must already be
    // JSON: the result of Quoted or a finished array or object. Members keep the order in which
    // they are passed.
    std::string out = "{";
    for (const auto& [key, value] : members) {
        // A length above 1 means that a member already follows the opening brace, so a separator
        // is due.
        if (out.size() > 1) out += ", ";
        out += Quoted(key) + ':' + value;
    }
    return out + '}';
}

// Takes plain text for all three parts and does the quoting itself; passing text that is already
// quoted would escape it twice.
std::string Attachment(const char* color, const std::string& title, const std::string& text) {
    return Object({{"color", Quoted(color)}, {"title", Quoted(title)}, {"text", Quoted(text)}});
}

std::string Ticked(const std::string& text) {
    return '`' + text + '`';
}

std::string Upper(std::string text) {
    // toupper is defined only for unsigned char values and EOF, so the lambda takes its argument
    // as unsigned char; a negative char from a non-ASCII byte would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// `blanks` is the number of spaces between label and value. It is set by hand for each label, not
// computed from the label's length, so a changed label needs its count looked at again.
struct InfoLine {
    const char* label;
    int blanks;
    std::string value;
};

std::string InfoLines(const InitParam& param, const ReportFacts& facts) {
    const std::string running = ReportText::RunningTime(facts.secondsSinceStart);
    // The array size must match the number of entries. An entry too many does not compile, but one
    // too few leaves a last element with a null label, which the loop below would append as a
    // string.
    const std::array<InfoLine, 12> lines{{
        {">userId :", 19, ""},
        {">platformType :", 7, TvlEnums::ToString(param.PlatformType)},
        {">country :", 16, param.Country},
        {">serverPId :", 13, Or(facts.serverPid, "")},
        {">name :", 19, Or(facts.nickname, "")},
        {">device :", 18, facts.deviceModel},
        {">network :", 15, Or(facts.network, "")},
        {">os :", 25, facts.operatingSystem},
        {">language :", 14, facts.systemLanguage},
        {">memory (sys) :", 7, std::to_string(facts.systemMemoryMb) + " Mb"},
        {">memory (gpu) :", 6,
         std::to_string(facts.graphicsMemoryMb) + " Mb [" + facts.graphicsDeviceName + "]"},
        {">runningTime :", 8, running},
    }};
    std::string out;
    for (const auto& line : lines)
        out += line.label + std::string(static_cast<size_t>(line.blanks), ' ') + line.value + '\n';
    return out;
}

}  // namespace

std::string ReportText::RunningTime(int64_t seconds) {
    // A negative duration is shown as 00:00:00.
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t days = seconds / 86400;
    char clock[32];
    // 90061 seconds give 1 day, then 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 1 second, so the
    // result is "1.01:01:01". The remainders keep each field at two digits, well within the
    // buffer.
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return days > 0 ? std::to_string(days) + "." + clock : std::string(clock);
}

// Builds the text of the payload's third attachment as plain lines; Attachment escapes the line
// feeds later. Only the optional facts fall back to UNKNOWN, so an empty device model stays empty.
std::string ReportText::AdditionalInfo(const InitParam& param, const ReportFacts& facts) {
    return std::string("userId: ") + UNKNOWN + "\nplatformId: " + Or(facts.serverPid, UNKNOWN) +
           "\nname: " + Or(facts.nickname, UNKNOWN) + "\ndevice: " + facts.deviceModel +
           "\nnetwork: " + Or(facts.network, UNKNOWN) + "\nos: " + facts.operatingSystem +
           "\nmemory: (sys: " + std::to_string(facts.systemMemoryMb) +
           "MB, gpu: " + facts.graphicsDeviceName + " " + std::to_string(facts.graphicsMemoryMb) +
           "MB)\nrunningTime: " + RunningTime(facts.secondsSinceStart) +
           "\nlanguage: (sys: " + facts.systemLanguage + ", config: " + param.Country + ")";
}

std::string ReportText::WebhookPayload(const InitParam& param, engine::LogType type,
                                       const std::string& content, const std::string& stackTrace,
                                       const ReportFacts& facts) {
    const std::string text = Ticked(TvlEnums::ToString(param.Market)) + ' ' +
                             Ticked(TvlEnums::ToString(param.Deploy)) + ' ' +
                             Ticked(param.ClientVersion) + ' ' + Ticked(param.BuildInfo);
    // The array is already JSON and goes into Object without Quoted, which would turn it into one
    // long string. The "null" fallbacks are ordinary words inside quoted strings, not JSON nulls.
    // The stack trace is sent untrimmed here, unlike in CaptureComment.
    const std::string attachments =
        "[ " + Attachment("ff5040", engine::LogTypeName(type), OrText(content, "null")) + ", " +
        Attachment("50ff40", "Callstack", OrText(stackTrace, "null")) + ", " +
        Attachment("50ff40", "Additional Info", AdditionalInfo(param, facts)) + " ]";
    return Object({{"text", Quoted(text)}, {"attachments", attachments}});
}

std::string ReportText::CaptureComment(const InitParam& param, engine::LogType type,
                                       const std::string& content, const std::string& stackTrace,
                                       const ReportFacts& facts) {
    std::string out;
    out += Ticked(TvlEnums::ToString(param.Market)) + ' ' +
           Ticked(TvlEnums::ToString(param.Deploy)) + ' ' +
           Ticked("v" + OrText(param.ClientVersion, "?.?.?")) + ' ' +
           Ticked(OrText(param.BuildInfo, "??")) + '\n';
    out += "*! " + Upper(engine::LogTypeName(type)) + "*\n";
    out += ">" + OrText(content, "unknown") + '\n';
    out += "*! STACK TRACE*\n";
    // Trimming must come before quoting. The logging frames end in a line feed, and after
    // QuoteLines the next frame would start with ">" and no longer match at the start of the
    // trace.
    out += stackTrace.empty() ? "> unknown\n" : ">" + QuoteLines(TrimStackTrace(stackTrace)) + '\n';
    out += "*! ADDITIONAL INFO*\n";
    out += InfoLines(param, facts);
    // Without custom data the whole section is left out, heading included.
    if (facts.customData) out += "*! CUSTOM DATA*\n>" + QuoteLines(*facts.customData) + '\n';
    return out;
}

std::string ReportText::TrimStackTrace(std::string stackTrace) {
    // The order of the frames matters, because removing one can bring the next to the start. With
    // the engine's handler frame, then its error frame, then "Foo:Bar()", the first pass removes
    // the handler, the second finds no match and the third removes the error frame, leaving
    // "Foo:Bar()". Each frame is tried once, so a handler frame behind an error frame stays.
    for (const char* frame :
         {ENGINE_LOG_HANDLER_FRAME, MAKER_LOG_HANDLER_FRAME, ENGINE_ERROR_LOG_FRAME}) {
        if (stackTrace.starts_with(frame)) ReplaceAll(stackTrace, frame, "");
    }
    return stackTrace;
}

std::string ReportText::CaptureName(engine::LogType type, std::time_t now) {
    std::tm local{};
    // localtime_r fills the caller's own structure, so no static buffer is shared with other
    // threads. The stamp has whole seconds: two captures of one type within the same second get
    // the same name.
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    return std::string("[") + engine::LogTypeName(type) + "]" + stamp + ".png";
}

}  // namespace TvlLogCollector
