// Values quoted in log lines are cut on a character boundary and say how long they were.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LogQuote, CutsLongValuesOnACharacterBoundary) {
    const std::string a199(199, 'a');
    struct Case {
        std::string value;
        std::string quoted;
        std::string cut;
    };
    const Case cases[] = {
        {"", "\"\"", ""},
        {std::string(200, 'a'), "\"" + std::string(200, 'a') + "\"", std::string(200, 'a')},
        {std::string(201, 'a'), "\"" + std::string(200, 'a') + "...\" (201 bytes)",
         std::string(200, 'a') + "... (201 bytes)"},
        // "é" is two bytes: the 200th byte starts it, so the cut comes before it.
        {a199 + "\xC3\xA9" + "zz", "\"" + a199 + "...\" (203 bytes)", a199 + "... (203 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.size());
        EXPECT_EQ(Log::Quote(c.value), c.quoted);
        EXPECT_EQ(Log::Cut(c.value), c.cut);
    }
}

}  // namespace
}  // namespace engine
