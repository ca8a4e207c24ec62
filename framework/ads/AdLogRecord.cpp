/*
 * Writes an ad event as JSON text by appending to a single string. Build puts down the fixed
 * members through AppendMember, then hands the optional vars tree to AppendValue, which recurses
 * through objects and arrays and quotes the leaf values. Strings and keys pass through
 * AppendQuoted, which does the escaping.
 */
#include "framework/ads/AdLogRecord.h"

#include <nlohmann/json.hpp>

namespace TVLGSP {
namespace {

// A leaf value as the text it is sent as.
std::string LeafText(const nlohmann::ordered_json& value) {
    // dump() would put quotes around a string, and AppendQuoted would then escape those as part of
    // the text.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// Declared ahead because AppendObject and AppendValue call each other.
void AppendValue(std::string& out, const nlohmann::ordered_json& value);

void AppendObject(std::string& out, const nlohmann::ordered_json& object) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : object.items()) {
        if (!first) out += ", ";
        first = false;
        AdLogRecord::AppendQuoted(out, key);
        out += ':';
        AppendValue(out, member);
    }
    out += '}';
}

// The object {"a":1,"b":[true,null]} comes out as {"a":"1", "b":["true", null]}.
void AppendValue(std::string& out, const nlohmann::ordered_json& value) {
    if (value.is_object()) return AppendObject(out, value);
    if (value.is_array()) {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            AppendValue(out, value[i]);
        }
        out += ']';
        return;
    }
    // Null stays a bare word; quoting it would make it the same as the string "null".
    if (value.is_null()) {
        out += "null";
        return;
    }
    AdLogRecord::AppendQuoted(out, LeafText(value));
}

void AppendMember(std::string& out, const char* key, const std::string& value) {
    // The text starts as a lone brace, so a length above 1 means another member comes before this
    // one.
    if (out.size() > 1) out += ", ";
    AdLogRecord::AppendQuoted(out, key);
    out += ':';
    AdLogRecord::AppendQuoted(out, value);
}

}  // namespace

void AdLogRecord::AppendQuoted(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass as
                // control characters without the cast.
                if (static_cast<unsigned char>(c) < 0x20) {
                    // Other control characters are not allowed raw in JSON.
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

std::string AdLogRecord::Build(int64_t gameCode, const std::string& os, int64_t type,
                               const std::string& evt, int64_t tier, int64_t place,
                               const nlohmann::ordered_json* vars, int64_t userId) {
    std::string out = "{";
    out.reserve(160);
    AppendMember(out, "game_code", std::to_string(gameCode));
    AppendMember(out, "os", os);
    AppendMember(out, "type", std::to_string(type));
    AppendMember(out, "evt", evt);
    AppendMember(out, "tier", std::to_string(tier));
    AppendMember(out, "place", std::to_string(place));
    // The value is a tree rather than a string, so the separator and key are written here instead
    // of by AppendMember.
    if (vars) {
        out += ", ";
        AppendQuoted(out, "vars");
        out += ':';
        AppendValue(out, *vars);
    }
    if (userId >= 1) AppendMember(out, "user_id", std::to_string(userId));
    out += '}';
    return out;
}

}  // namespace TVLGSP
