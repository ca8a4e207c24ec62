// The one JSON reader: every fault the library can raise becomes one line with file and place,
// and no fault quotes the document.
#include "engine/prefab/JsonDocument.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefab/JsonValues.h"

namespace engine {
namespace {

// Feeds faulty texts to JsonDocument and compares its error line, then checks how JsonValues turns
// JSON numbers into integers. Parse fills a library value and, on a fault, returns false, leaves
// that value null and keeps the message for error(). Guard covers the later step, when code reads
// the parsed value and the library throws. Both kinds of fault begin with the document's name.
TEST(JsonDocument, EveryLibraryFaultIsOneLineWithFileAndPlace) {
    struct Case {
        std::string text;
        const char* message;  // the whole line after "doc.json: "
    };
    // The object is level 1, so 255 brackets reach level 256 and the next is too deep: six
    // characters come before the brackets, and 6 + 256 is column 262. In the row of braces, the
    // depth fault at column 257 is reported although a second brace is already bad syntax, so
    // depth is checked ahead of grammar.
    const Case cases[] = {
        {"{\"a\": 1e400}", "line 1, column 11: number out of range"},
        {"{\n  \"a\": -1e400\n}", "line 2, column 13: number out of range"},
        {"{\"a\": tru}", "line 1, column 10: invalid literal"},
        {"{\"a\": \"\xff\"}", "line 1, column 8: invalid string: ill-formed UTF-8 byte"},
        {"", "line 1, column 1: unexpected end of input; expected '[', '{', or a literal"},
        {"[1]", "line 1, column 1: the document must be a JSON object"},
        {"{\"a\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "line 1, column 262: nested deeper than 256 levels"},
        {std::string(200000, '{'), "line 1, column 257: nested deeper than 256 levels"},
        {"{\"a\": 1}\n{\"a\": 2}", "line 2, column 1: unexpected '{'; expected end of input"},
        {"{\"a\": 1, \"a\": 2}", "line 1, column 10: a key appears twice in one object"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters because one of the texts is 200000 long.
        SCOPED_TRACE(c.text.substr(0, 40));
        JsonDocument doc("doc.json");
        nlohmann::json j;
        EXPECT_FALSE(doc.Parse(c.text, j));
        EXPECT_EQ(doc.error(), std::string("doc.json: ") + c.message);
        EXPECT_TRUE(j.is_null());
    }
}

TEST(JsonDocument, FaultsNeverQuoteTheText) {
    // The three texts fail in different ways: a bare word, a stray string after a value and a
    // number out of range. In each, the message must give the place without the content.
    for (const char* text :
         {"{\"token\": xoxb-secret}", "{\"token\": \"secret\" \"x\"}", "{\"token\": 9e999999}"}) {
        JsonDocument doc("settings.json");
        nlohmann::json j;
        EXPECT_FALSE(doc.Parse(text, j));
        EXPECT_EQ(doc.error().find("secret"), std::string::npos) << doc.error();
        EXPECT_EQ(doc.error().find("9e9"), std::string::npos) << doc.error();
        EXPECT_NE(doc.error().find("settings.json: line 1, column "), std::string::npos);
    }
}

TEST(JsonDocument, GuardTurnsALibraryErrorIntoTheDocumentsFault) {
    JsonDocument doc("doc.json");
    nlohmann::json j;
    ASSERT_TRUE(doc.Parse("{\"name\": 5}", j));
    // The value is the number 5, so asking for a string makes the library throw its type error
    // 302. Guard catches it and returns false.
    EXPECT_FALSE(doc.Guard("name", [&] { return j["name"].get<std::string>() == "x"; }));
    EXPECT_EQ(doc.error(), "doc.json: name: unreadable value (JSON error 302)");
    // When nothing is thrown, the callback's own result comes back.
    EXPECT_TRUE(doc.Guard("", [] { return true; }));
}

TEST(JsonValues, WholeNumbersAreRangeCheckedBeforeConversion) {
    struct Case {
        const char* text;
        bool isInt;
        int value;
    };
    // Cutting to 32 bits would turn 4294967296, which is 2^32, into 0, and 18446744073709551615
    // into -1, so both must be refused before any conversion. A whole value written as "3.0" is
    // accepted.
    const Case cases[] = {
        {"3", true, 3},
        {"3.0", true, 3},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"4294967296", false, 0},
        {"1e300", false, 0},
        {"-1e300", false, 0},
        {"2.5", false, 0},
        {"\"3\"", false, 0},
        {"true", false, 0},
        {"18446744073709551615", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int out = 0;
        EXPECT_EQ(JsonValues::ToInt(nlohmann::json::parse(c.text), out), c.isInt);
        // The output is compared only after success.
        if (c.isInt) EXPECT_EQ(out, c.value);
        // The kind check must agree with the conversion, or a value could pass one and fail the
        // other.
        EXPECT_EQ(JsonValues::IsKind(nlohmann::json::parse(c.text), FieldKind::Integer), c.isInt);
    }
    int64_t big = 0;
    EXPECT_TRUE(JsonValues::ToInt64(nlohmann::json::parse("9223372036854775807"), big));
    EXPECT_EQ(big, INT64_MAX);
    // This is 2^63, one more than an int64_t can hold. The doubles below sit on either side of the
    // limits: 9.3e18 is above 2^63, about 9.22e18, while -9.2e18 still fits.
    EXPECT_FALSE(JsonValues::ToInt64(nlohmann::json::parse("9223372036854775808"), big));
    EXPECT_FALSE(JsonValues::ToInt64(nlohmann::json::parse("9.3e18"), big));
    EXPECT_TRUE(JsonValues::ToInt64(nlohmann::json::parse("-9.2e18"), big));
    EXPECT_EQ(big, static_cast<int64_t>(-9.2e18));
}

}  // namespace
}  // namespace engine
