#include "engine/core/DecimalText.h"

#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace engine {
namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// How many digits start TEXT at AT.
size_t DigitRun(std::string_view text, size_t at) {
    size_t n = 0;
    while (at + n < text.size() && IsDigit(text[at + n])) ++n;
    return n;
}

// True when TEXT is exactly the form ParseDecimal accepts.
bool HasDecimalForm(std::string_view text) {
    size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    const size_t whole = DigitRun(text, at);
    at += whole;
    size_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        fraction = DigitRun(text, at + 1);
        at += 1 + fraction;
    }
    if (whole + fraction == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const size_t exponent = DigitRun(text, at);
        if (exponent == 0) return false;
        at += exponent;
    }
    return at == text.size();
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    if (!HasDecimalForm(text)) return std::nullopt;
    // The classic locale's stream conversion is correctly rounded and never reads ',' as the point.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace engine
