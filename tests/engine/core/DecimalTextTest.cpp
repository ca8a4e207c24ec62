// Decimal text is read the same way on every C++ library: whole text, one number, finite.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/DecimalText.h"

namespace {

// Runs a table of texts through ParseDecimal, where an empty optional as the expected value means
// that the text must be refused.
struct Case {
    const char* text;
    std::optional<double> value;
};

// A digit is needed on at least one side of the point, so ".5" and "5." pass and "." does not.
// "1e999" is well formed but exceeds the range of a double.
const Case kCases[] = {
    {"0", 0.0},         {"12", 12.0},       {"-3.5", -3.5},      {"0.1", 0.1},
    {".5", 0.5},        {"5.", 5.0},        {"1e3", 1000.0},     {"2.5E-2", 0.025},
    {"1e+2", 100.0},    {"", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
    {"+1", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"1,5", std::nullopt},
    {"1e", std::nullopt}, {"1e+", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::nullopt},
    {"nan", std::nullopt}, {"1e999", std::nullopt}, {"1.2.3", std::nullopt}, {"--1", std::nullopt},
};

TEST(DecimalText, ReadsWholeDecimalsAndRefusesTheRest) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(engine::ParseDecimal(c.text), c.value);
    }
}

}  // namespace
