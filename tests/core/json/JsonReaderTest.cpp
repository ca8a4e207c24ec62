// The one JSON parser: hostile texts are refused with their place, every value has its place,
// and memory stays linear in the size of the text whatever its shape.
#include "core/json/JsonReader.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/core/json/JsonShapes.h"

namespace core {
namespace {

template <class Json>
class JsonReaderTest : public ::testing::Test {};
using TreeKinds = ::testing::Types<nlohmann::json, nlohmann::ordered_json>;
TYPED_TEST_SUITE(JsonReaderTest, TreeKinds);

TYPED_TEST(JsonReaderTest, RefusesEachFaultWithItsPlaceAndWithoutQuotingIt) {
    struct Case {
        std::string text;
        const char* error;
    };
    // The column is where reading stopped, not where the value begins: in {"a": tru} the literal
    // starts at column 7 and the brace that breaks it is at 10. For nesting, the object is level 1
    // and the brackets start at column 7, so the 256th bracket, at column 262, opens level 257 and
    // is refused.
    const Case cases[] = {
        {"{\"a\": 1e400}", "line 1, column 11: number out of range"},
        {"{\"a\": tru}", "line 1, column 10: invalid literal"},
        {"{\"a\": \"\xff\"}", "line 1, column 8: invalid string: ill-formed UTF-8 byte"},
        {"{\"a\": \"\xc3\x28\"}", "line 1, column 9: invalid string: ill-formed UTF-8 byte"},
        {"", "line 1, column 1: unexpected end of input; expected '[', '{', or a literal"},
        {"{\"secret\": 1} {\"b\": 2}",
         "line 1, column 15: unexpected '{'; expected end of input"},
        {"[1]\n2", "line 2, column 1: unexpected number literal; expected end of input"},
        {"{\"a\": 1,\n \"a\": 2}", "line 2, column 2: a key appears twice in one object"},
        {"{\"a\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "line 1, column 262: nested deeper than 256 levels"},
        {std::string(200000, '['), "line 1, column 257: nested deeper than 256 levels"},
        {"{\"a\":\n\"xoxb-secret", "line 2, column 13: invalid string: missing closing quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        // A value other than null, so the check below shows that a failed parse clears the tree.
        TypeParam tree = 7;
        JsonPlaces places;
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(c.text, tree, places, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(tree.is_null());
        EXPECT_EQ(error.find("secret"), std::string::npos);
    }
}

TYPED_TEST(JsonReaderTest, EveryValueHasTheLineAndColumnWhereItBegins) {
    // The three bytes of the byte order mark count as columns, which puts the opening brace at
    // column 4.
    const std::string text =
        "\xEF\xBB\xBF{\"list\": [1, \"two\\\"\",\n"
        "   {\"x\": [], \"y\": null}],\n"
        "  \"z\": -2.5e1 }";
    TypeParam tree;
    JsonPlaces places;
    std::string error;
    ASSERT_TRUE(JsonReader::Parse(text, tree, places, error)) << error;
    // This must be a reference: a copy of the list would have no places to look up.
    const TypeParam& list = tree["list"];
    EXPECT_EQ(places.Of(tree).Text(), "line 1, column 4");
    EXPECT_EQ(places.Of(list).Text(), "line 1, column 13");
    EXPECT_EQ(places.Of(list[0]).Text(), "line 1, column 14");
    EXPECT_EQ(places.Of(list[1]).Text(), "line 1, column 17");
    EXPECT_EQ(places.Of(list[2]).Text(), "line 2, column 4");
    EXPECT_EQ(places.Of(list[2]["x"]).Text(), "line 2, column 10");
    EXPECT_EQ(places.Of(list[2]["y"]).Text(), "line 2, column 19");
    EXPECT_EQ(places.Of(tree["z"]).Text(), "line 3, column 8");
    // The root, the list, its three items, x, y and z make eight; keys are not counted as values.
    EXPECT_EQ(places.size(), 8u);
    // A copy is not part of the parsed tree; a moved tree still is.
    const TypeParam copy = list[2];
    EXPECT_FALSE(places.Of(copy).known());
    // Moving hands over the container's storage, so the children stay the same objects and keep
    // their places.
    const TypeParam moved = std::move(tree);
    EXPECT_EQ(places.Of(moved["list"]).Text(), "line 1, column 13");
}

TYPED_TEST(JsonReaderTest, KeepsTheOrderOfKeysItsTreeKindKeeps) {
    TypeParam tree;
    JsonPlaces places;
    std::string error;
    ASSERT_TRUE(JsonReader::Parse("{\"b\": 1, \"a\": {\"d\": 2, \"c\": 3}}", tree, places, error));
    std::string order;
    for (auto it = tree.begin(); it != tree.end(); ++it) order += it.key();
    for (auto it = tree["a"].begin(); it != tree["a"].end(); ++it) order += it.key();
    const bool ordered = std::is_same_v<TypeParam, nlohmann::ordered_json>;
    // The plain tree sorts its keys and the ordered one keeps them as written; the place of c is
    // the same in both.
    EXPECT_EQ(order, ordered ? "badc" : "abcd");
    EXPECT_EQ(places.Of(tree["a"]["c"]).Text(), "line 1, column 29");
}

// Peak resident memory, in kilobytes; reset by ResetPeak.
long ProcStatus(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    // Reached when the file cannot be opened or has no such field; the test's check that the
    // starting figure is above 0 catches it.
    return -1;
}

// Writing 5 to clear_refs makes Linux lower the process's peak (VmHWM) to its present resident
// size. The flush forces the write here, so a refusal shows in the result.
bool ResetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    return static_cast<bool>(out.flush());
}

TYPED_TEST(JsonReaderTest, AMegabyteOfAnyShapeStaysWithinFiftyMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#endif
    constexpr long kLimitKb = 50 * 1024;
    for (const JsonShape& shape : MegabyteShapes()) {
        SCOPED_TRACE(shape.name);
        if (!ResetPeak()) GTEST_SKIP() << "no /proc/self/clear_refs to reset the peak";
        // Read after the reset and before the parse. The shape's text is already in memory, so the
        // difference to the peak is what parsing adds: at most 50 MB for about 1 MB of text.
        const long before = ProcStatus("VmRSS:");
        {
            TypeParam tree;
            JsonPlaces places;
            std::string error;
            ASSERT_TRUE(JsonReader::Parse(shape.text, tree, places, error)) << error;
            EXPECT_GT(places.size(), 1000u);
        }
        // The tree is freed by now, but the peak still holds the highest size reached while it
        // lived.
        const long peak = ProcStatus("VmHWM:");
        ASSERT_GT(before, 0);
        EXPECT_LT(peak - before, kLimitKb) << "peak " << peak << " kB, before " << before << " kB";
    }
}

}  // namespace
}  // namespace core
