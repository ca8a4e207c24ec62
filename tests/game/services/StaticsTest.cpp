/*
 * Checks how the static JSON document is parsed, looked up by a path of keys, and reported when it
 * has problems. Init replaces whatever document was held before, and a lookup made without Init
 * loads "static.json" from the resources by itself. Val answers with a pointer into the document,
 * or null for anything absent, so a broken document looks like an empty one to its readers. The
 * error log shows how often a problem is reported.
 */
#include "game/services/Statics.h"

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/rules/StaticDocument.h"
#include "tests/game/services/PuzzleFixture.h"

namespace roadmend {
namespace {

using testing::PuzzleFixture;

// Collects error lines while it lives.
class ErrorLog {
  public:
    // The listener captures this, so the object must stay at the same address until its destructor
    // removes the listener.
    ErrorLog() {
        _id = engine::Log::AddListener(
            [this](const std::string& m, const std::string&, engine::LogType t) {
                if (t == engine::LogType::Error) lines.push_back(m);
            });
    }
    ~ErrorLog() { engine::Log::RemoveListener(_id); }
    std::vector<std::string> lines;

  private:
    int _id;
};

// The cars are in the order 3, 1, 2, so a container that sorts its keys would be noticed. Level 2
// has no tiles, and Init still accepts the document.
const char* kDocument = R"({
  "levels": {"1": {"tiles": ["1", "2"], "episode_id": "1-1"}, "2": {"shuffle": 0}},
  "episodes": {"1-1": {"start_stage": 1, "end_stage": 10}},
  "cars": {"3": {"unlock": "ad"}, "1": {"unlock": "stage"}, "2": {"unlock": "ad"}}
})";

class StaticsTest : public PuzzleFixture {};

TEST_F(StaticsTest, ValFollowsObjectKeysOnly) {
    ASSERT_TRUE(Statics::Init(kDocument));
    struct Case {
        std::vector<std::string> keys;
        std::optional<nlohmann::ordered_json> expected;  // nullopt: absent
    };
    // A stored 0 is a present value and must not be taken for an absent one. A path that goes on
    // below a plain number or into an array ends in null instead of an error.
    const Case cases[] = {
        {{"levels", "2", "shuffle"}, 0},
        {{"episodes", "1-1", "end_stage"}, 10},
        {{"levels", "1", "episode_id"}, "1-1"},
        {{"levels", "999"}, std::nullopt},
        {{"nothing"}, std::nullopt},
        {{"levels", "1", "tiles", "0"}, std::nullopt},  // never steps into an array
        {{"levels", "2", "shuffle", "x"}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto* node = Statics::Val(c.keys);
        SCOPED_TRACE(c.keys.back());
        if (!c.expected) {
            EXPECT_EQ(node, nullptr);
        } else {
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(*node, *c.expected);
        }
    }
    // An empty path names the whole document.
    const auto* root = Statics::Val(std::vector<std::string>{});
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->contains("cars"));
}

TEST_F(StaticsTest, KeepsDocumentOrder) {
    ASSERT_TRUE(Statics::Init(kDocument));
    std::vector<std::string> ids;
    for (const auto& [key, value] : Statics::Val({"cars"})->items()) ids.push_back(key);
    EXPECT_EQ(ids, (std::vector<std::string>{"3", "1", "2"}));
}

// The number may be written as 1 or 1.0, but true and the text "1" do not count. A missing key
// gives IsOne a null pointer, which reads as false.
TEST_F(StaticsTest, FlagsAreSetOnlyByTheNumberOne) {
    ASSERT_TRUE(Statics::Init(
        R"({"f": {"one": 1, "onef": 1.0, "two": 2, "true": true, "str": "1", "zero": 0}})"));
    const std::pair<const char*, bool> cases[] = {
        {"one", true},  {"onef", true},  {"two", false},    {"true", false},
        {"str", false}, {"zero", false}, {"missing", false}};
    for (auto [key, expected] : cases)
        EXPECT_EQ(Statics::IsOne(Statics::Val({"f", key})), expected) << key;
}

TEST_F(StaticsTest, ValBeforeInitParsesTheResourceOnTheSpot) {
    WriteResource("static.json", kDocument);
    const auto* node = Statics::Val({"episodes", "1-1", "start_stage"});
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(*node, 1);
}

TEST_F(StaticsTest, BrokenDocumentIsReportedOnceWithItsPositionAndReadsAbsent) {
    // The doubled comma is on the third line of the text, and the log line has to name that line.
    WriteResource("static.json", "{\n  \"levels\": {\n    \"1\": [1, 2,,]\n}");
    ErrorLog log;
    EXPECT_EQ(Statics::Val({"levels"}), nullptr);
    EXPECT_EQ(Statics::Val({"levels", "1"}), nullptr);
    EXPECT_EQ(Statics::Val(std::vector<std::string>{}), nullptr);
    // Three lookups give one line: the failure is remembered, and later reads do not parse and
    // report again.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("line 3"), std::string::npos) << log.lines[0];
}

TEST_F(StaticsTest, NonObjectDocumentIsRejectedAndInitReplacesAnEarlierOne) {
    ASSERT_TRUE(Statics::Init(kDocument));
    ErrorLog log;
    // An array is valid JSON but has no keys to look up. The rejected text also drops the earlier
    // document, so "levels" is gone instead of being answered from old data.
    EXPECT_FALSE(Statics::Init("[1, 2, 3]"));
    EXPECT_EQ(Statics::Val({"levels"}), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    ASSERT_TRUE(Statics::Init(R"({"levels": {}})"));
    EXPECT_EQ(Statics::Val({"cars"}), nullptr);
    EXPECT_NE(Statics::Val({"levels"}), nullptr);
}

// The game checks the document once as it parses it, logs every problem as the level tool prints
// it, and still reads what it can.
TEST_F(StaticsTest, InitLogsEveryProblemOfTheDocumentOnceAsTheLevelToolWords) {
    const std::string text =
        "{\"levels\": {\"1\": {\"episode_id\": \"1-1\", \"tiles\": [\"2\"]}},\n"
        " \"episodes\": {\"1-1\": {\"start_stage\": 1, \"end_stage\": 1}},\n"
        " \"cars\": {\"1\": {\"unlock\": \"shop\"}}}";
    // The expected lines come from the checker itself, so the test holds when the wording changes,
    // as long as the game and the tool agree.
    StaticDocument tool;
    std::string error;
    ASSERT_TRUE(tool.LoadText(text, error)) << error;
    std::vector<std::string> expected;
    for (const StaticProblem& p : tool.problems()) expected.push_back(p.Text());
    // Fixing the count keeps the comparison below from passing with two empty lists.
    ASSERT_EQ(expected.size(), 2u);
    ErrorLog log;
    ASSERT_TRUE(Statics::Init(text));
    EXPECT_EQ(log.lines, expected);
    ASSERT_NE(Statics::Val({"cars", "1", "unlock"}), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);  // reading does not check again
}

}  // namespace
}  // namespace roadmend
