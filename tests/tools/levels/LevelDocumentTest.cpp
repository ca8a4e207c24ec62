/*
 * Loads level documents from strings and checks which issues LevelDocument reports, where it
 * places them and which records stay readable. Tiles, Level and Document nest to build the text: a
 * tile list goes into a stage record, and that into a document with episodes and cars. A document
 * that parses loads successfully even when its content is wrong, with the faults listed in
 * issues(); LoadText fails only for the broken JSON and the top-level array tried at the end.
 */
#include "tools/levels/LevelDocument.h"

#include <gtest/gtest.h>

namespace roadmend::levels {
namespace {

std::string Tiles(const std::string& cell7) {
    std::string s = "[";
    for (int i = 0; i < 35; ++i)
        s += std::string(i ? "," : "") + "\"" + (i == 7 ? cell7 : std::string("2")) + "\"";
    return s + "]";
}

// The default cars tie the document to its stage: car 2 is won by a stage, so some record must
// carry "unlock_car":2 or an issue for car 2 appears. extraLevels is pasted after stage 1's record
// and needs a leading comma.
std::string Document(
    const std::string& level1, const std::string& extraLevels = "",
    const std::string& episodes = R"("1-1":{"start_stage":1,"end_stage":1})",
    const std::string& cars = R"("1":{"unlock":"ad"},"2":{"unlock":"stage","rotate":0})") {
    return R"({"levels":{"1":)" + level1 + extraLevels + R"(},"episodes":{)" + episodes +
           R"(},"cars":{)" + cars + "}}";
}

std::string Level(const std::string& cell7, const std::string& extra = "",
                  const std::string& episode = "1-1") {
    return R"({"episode_id":")" + episode + R"(","tiles":)" + Tiles(cell7) + extra + "}";
}

TEST(LevelDocumentTest, WellFormedDocumentHasNoIssues) {
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadText(
        Document(
            Level("7,2,13", R"(,"fixed":[1,0],"flip":[0],"shuffle":0,"speed":0.7,"unlock_car":2)")),
        error));
    // The message reads front() of a list that is empty on success; this works because the
    // streamed part is evaluated only when the expectation fails.
    EXPECT_TRUE(doc.issues().empty())
        << doc.issues().front().where << ": " << doc.issues().front().message;
    const LevelRecord* r = doc.Level(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pieces[7], (std::vector<int>{7, 2, 13}));
    EXPECT_TRUE(r->fixed[0]);
    EXPECT_FALSE(r->shuffle);
    EXPECT_FLOAT_EQ(r->speed, 0.7f);
}

TEST(LevelDocumentTest, EachProblemNamesItsPlace) {
    struct Case {
        std::string text;
        std::string where;
        std::string what;
    };
    // Many of these documents have a second issue, because Level("2") alone leaves car 2 without a
    // stage that names it. The loop below therefore looks for the expected issue among all of them
    // and does not count them. In the gap case stages 1 and 3 exist, and the issue is placed at
    // the missing stage 2.
    const std::vector<Case> cases = {
        {Document(Level("16")), "stage 1, cell 7 (row 1, column 2)", "not a tile code"},
        {Document(Level("2,x")), "stage 1, cell 7 (row 1, column 2)", "not a decimal tile code"},
        {Document(Level("-1", "", "4-1"), "", R"("4-1":{"start_stage":1,"end_stage":1})"),
         "stage 1, cell 7 (row 1, column 2)", "the episode has 1"},
        {Document(Level("2,-999")), "stage 1, cell 7", "cannot be part of a sequence"},
        {Document(R"({"episode_id":"1-1","tiles":["2"]})"), "stage 1", "not 35"},
        {Document(Level("2", R"(,"unlock_car":9)")), "stage 1", "is not a car"},
        {Document(Level("2", R"(,"unlock_car":1)")), "stage 1", "is won by \"ad\", not by a stage"},
        {Document(Level("2")), "car 2", "no stage's \"unlock_car\" names it"},
        {Document(Level("2", R"(,"fixed":[2])")), "stage 1, cell 0", "not 0 or 1"},
        {Document(Level("2", R"(,"colour":1)")), "stage 1", "unknown key"},
        {Document(Level("2"), R"(,"3":)" + Level("2")), "stage 2", "without gaps"},
        {Document(Level("2", "", "9-9")), "stage 1", "no scenery count"},
        {Document(Level("2"), "", R"("1-1":{"start_stage":2,"end_stage":2})"), "stage 1",
         "covers it"},
        {Document(Level("2"), "", R"("1-1":{"start_stage":1,"end_stage":1})",
                  R"("1":{"unlock":"shop"})"),
         "car 1", "\"unlock\""},
    };
    for (const Case& c : cases) {
        LevelDocument doc;
        std::string error;
        ASSERT_TRUE(doc.LoadText(c.text, error)) << error;
        bool found = false;
        // The place must match from its first character, so a case may give just the beginning,
        // such as "stage 1, cell 7"; the message may contain its fragment anywhere.
        for (const LevelIssue& issue : doc.issues())
            if (issue.where.find(c.where) == 0 && issue.message.find(c.what) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << "expected \"" << c.where << ": ..." << c.what << "\" for " << c.text;
    }
}

// A record that cannot be read is one problem at its place, not also a gap in the stage numbers.
TEST(LevelDocumentTest, AnUnreadableRecordIsNotAlsoAMissingStage) {
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(
        doc.LoadText(Document(Level("2,x"), R"(,"2":)" + Level("2"),
                              R"("1-1":{"start_stage":1,"end_stage":2})", R"("1":{"unlock":"ad"})"),
                     error));
    // The count of exactly one depends on the car list passed above: it leaves out car 2, which
    // would add an issue of its own.
    ASSERT_EQ(doc.issues().size(), 1u)
        << doc.issues().back().where << ": " << doc.issues().back().message;
    EXPECT_EQ(doc.issues()[0].where, "stage 1, cell 7 (row 1, column 2)");
    // An unreadable stage has no record to hand out but still counts as present, and this is what
    // keeps it from being reported as a gap.
    EXPECT_EQ(doc.Level(1), nullptr);
    EXPECT_TRUE(doc.HasStage(1));
    EXPECT_FALSE(doc.HasStage(3));
}

TEST(LevelDocumentTest, BrokenJsonIsAnError) {
    LevelDocument doc;
    std::string error;
    EXPECT_FALSE(doc.LoadText("{\"levels\":", error));
    EXPECT_FALSE(error.empty());
    // This is valid JSON, but its top level is an array and not an object.
    EXPECT_FALSE(doc.LoadText("[1,2]", error));
}

}  // namespace
}  // namespace roadmend::levels
