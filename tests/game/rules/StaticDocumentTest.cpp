/*
 * Feeds StaticDocument small JSON texts assembled from string pieces and checks what it reads,
 * what it reports and what it writes. The helpers nest: Tiles builds a 35-entry array with one
 * chosen cell, Level wraps it into a stage record, and Document wraps records, episodes and cars
 * into a whole text, so a case can vary one spot. LoadText returning false means the text could
 * not be taken as a document; faults inside a readable one leave it true and appear in problems().
 * The write tests pass a text through WriteLevel and load the result again to compare.
 */
#include "game/rules/StaticDocument.h"

#include <gtest/gtest.h>

namespace roadmend {
namespace {

// cell7 goes between the quotes unescaped, so "7,2,13" is a single JSON string holding a sequence,
// and a quote inside it would break the document. The comma is written before an entry and left
// out for the first, so there is none at the end.
std::string Tiles(const std::string& cell7) {
    std::string s = "[";
    for (int i = 0; i < 35; ++i)
        s += std::string(i ? "," : "") + "\"" + (i == 7 ? cell7 : std::string("2")) + "\"";
    return s + "]";
}

// The pieces are pasted in raw. extraLevels directly follows stage 1's record and must begin with
// its own comma. The default cars make car 2 a stage prize, so when the stages are readable and
// none has "unlock_car":2, a problem for car 2 is reported as well; a test that wants an empty
// list has to name that car or pass other cars.
std::string Document(
    const std::string& level1, const std::string& extraLevels = "",
    const std::string& episodes = R"("1-1":{"start_stage":1,"end_stage":1})",
    const std::string& cars = R"("1":{"unlock":"ad"},"2":{"unlock":"stage","rotate":0})") {
    return R"({"levels":{"1":)" + level1 + extraLevels + R"(},"episodes":{)" + episodes +
           R"(},"cars":{)" + cars + "}}";
}

// extra lands right after the tiles and must begin with a comma too. A changed episode usually
// needs a matching entry in Document's episodes, as the "4-1" case below supplies.
std::string Level(const std::string& cell7, const std::string& extra = "",
                  const std::string& episode = "1-1") {
    return R"({"episode_id":")" + episode + R"(","tiles":)" + Tiles(cell7) + extra + "}";
}

TEST(StaticDocumentTest, WellFormedDocumentHasNoIssues) {
    StaticDocument doc;
    std::string error;
    // "unlock_car":2 is needed for the empty list expected below, because the default cars say
    // that a stage unlocks car 2.
    ASSERT_TRUE(doc.LoadText(
        Document(
            Level("7,2,13", R"(,"fixed":[1,0],"flip":[0],"shuffle":0,"speed":0.7,"unlock_car":2)")),
        error));
    // front() is evaluated only when the expectation fails, since the streamed message is not
    // built otherwise; on an empty list it would not be valid.
    EXPECT_TRUE(doc.problems().empty())
        << doc.problems().front().where << ": " << doc.problems().front().message;
    const LevelRecord* r = doc.Level(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->pieces[7], (std::vector<int>{7, 2, 13}));
    // The list holds one value per cell from cell 0 on and may stop short of 35, so [1,0] speaks
    // for cells 0 and 1.
    EXPECT_TRUE(r->fixed[0]);
    EXPECT_FALSE(r->shuffle);
    EXPECT_FLOAT_EQ(r->speed, 0.7f);
}

TEST(StaticDocumentTest, EachProblemNamesItsPlace) {
    // where is the beginning of the expected place, and what is a part of the expected message.
    struct Case {
        std::string text;
        std::string where;
        std::string what;
    };
    // The case with stages 1 and 3 is blamed on stage 2, the number that is absent, not on 3. The
    // case for "-1" brings its own "4-1" episode covering stage 1, so that the episode itself is
    // known and the cell is what fails.
    const std::vector<Case> cases = {
        {Document(Level("16")), "stage 1, cell 7", "not a tile code"},
        {Document(Level("2,x")), "stage 1, cell 7", "not a decimal tile code"},
        {Document(Level("-1", "", "4-1"), "", R"("4-1":{"start_stage":1,"end_stage":1})"),
         "stage 1, cell 7", "the episode has 1"},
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
        StaticDocument doc;
        std::string error;
        ASSERT_TRUE(doc.LoadText(c.text, error)) << error;
        bool found = false;
        // Other problems in the list are tolerated, because one change can raise several, such as
        // car 2 losing its stage. As a prefix, "stage 1" also accepts "stage 1, cell 7".
        for (const StaticProblem& issue : doc.problems())
            if (issue.where.find(c.where) == 0 && issue.message.find(c.what) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << "expected \"" << c.where << ": ..." << c.what << "\" for " << c.text;
    }
}

// A record that cannot be read is one problem at its place, not also a gap in the stage numbers
// nor a car that no stage unlocks.
TEST(StaticDocumentTest, AnUnreadableRecordIsNotAlsoAMissingStage) {
    StaticDocument doc;
    std::string error;
    // Stage 1 fails at the x in "2,x", yet it is still listed and its "unlock_car" still names car
    // 2. Judged by readable records alone, the numbering would seem to start at 2 and car 2 to
    // have no stage, giving three problems.
    ASSERT_TRUE(doc.LoadText(Document(Level("2,x", R"(,"unlock_car":2)"), R"(,"2":)" + Level("2"),
                                      R"("1-1":{"start_stage":1,"end_stage":2})",
                                      R"("1":{"unlock":"ad"},"2":{"unlock":"stage"})"),
                             error));
    // A fatal check, because the next lines index the first problem.
    ASSERT_EQ(doc.problems().size(), 1u)
        << doc.problems().back().where << ": " << doc.problems().back().message;
    EXPECT_EQ(doc.problems()[0].where, "stage 1, cell 7");
    EXPECT_EQ(doc.Level(1), nullptr);
    // HasStage answers for the number and Level for the record: stage 1 is present in the text but
    // unread, so it counts as a stage and has no record.
    EXPECT_TRUE(doc.HasStage(1));
    EXPECT_FALSE(doc.HasStage(3));
}

// The line is the line of the faulty value itself, or of its record when the value is missing.
TEST(StaticDocumentTest, ProblemsNameTheFileAndTheLine) {
    std::string tiles;
    for (int i = 0; i < 35; ++i)
        tiles += std::string(i ? "," : "") + (i == 7 ? "\n\"99\"" : "\"2\"");
    const std::string text =
        "{\"levels\": {\n"
        "  \"1\": {\"episode_id\": \"1-1\",\n"
        "    \"tiles\": [" +
        tiles +
        "]},\n"
        "  \"2\": {\"episode_id\": \"1-1\"}\n"
        "},\n"
        "\"episodes\": {\"1-1\": {\"start_stage\": 1, \"end_stage\": 2}},\n"
        "\"cars\": {\"1\": {\"unlock\": \"ad\", \"speed\": 3}}}";
    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadText(text, error)) << error;
    std::vector<std::string> lines;
    for (const StaticProblem& p : doc.problems()) lines.push_back(p.Text());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "static.json:4: stage 1, cell 7: code 99 is not a tile code",
                         "static.json:5: stage 2: \"tiles\" is missing or not an array",
                         "static.json:8: car 1: unknown key \"speed\"",
                     }));
}

// A text that is no JSON object is one error with its place, never a crash and never a quote of
// the text.
TEST(StaticDocumentTest, BrokenJsonIsAnError) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Columns count from 1 and mark where reading stopped. The first text has ten characters, so
    // its absent value is at column 11. 1e400 fills columns 28 to 32 and its last character is
    // named. The byte \xc3 is at column 36, but the error is at 37, where a quote stands instead
    // of the byte that should continue it. Of the 200000 brackets, number 257 is the first past
    // the limit of 256.
    const Case cases[] = {
        {"{\"levels\":", "static.json: line 1, column 11: unexpected end of input; expected '[', "
                         "'{', or a literal"},
        {"[1,2]", "static.json: line 1, column 1: the document must be a JSON object (it is array)"},
        {R"({"levels": {"1": {"speed": 1e400}}})",
         "static.json: line 1, column 32: number out of range"},
        {"{\n\"levels\": tru", "static.json: line 2, column 14: invalid literal"},
        {std::string(200000, '['), "static.json: line 1, column 257: nested deeper than 256 levels"},
        {R"({"levels": {}} {"levels": {}})",
         "static.json: line 1, column 16: unexpected '{'; expected end of input"},
        {"{\"levels\": {\"1\": {\"episode_id\": \"1-\xc3\"}}}",
         "static.json: line 1, column 37: invalid string: ill-formed UTF-8 byte"},
    };
    for (const Case& c : cases) {
        // The text is cut so that a failure in the case of 200000 brackets does not print them
        // all.
        SCOPED_TRACE(c.text.substr(0, 40));
        StaticDocument doc;
        std::string error;
        EXPECT_FALSE(doc.LoadText(c.text, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(error.find("tru,"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace roadmend

namespace roadmend {
namespace {

// One rule for whether a car's art turns with the road, read from its record.
TEST(StaticDocumentTest, ACarsArtTurnsUnlessItsRotateSaysOtherwise) {
    struct Case {
        const char* rotate;  // the record's "rotate" entry, or "" for none
        bool turns;
    };
    // The value must be a number equal to 1, so 1.0 passes as 1 does, while 0.5, the string "1"
    // and true do not turn the art.
    const Case cases[] = {{"", true}, {",\"rotate\":1", true}, {",\"rotate\":1.0", true},
                          {",\"rotate\":0", false}, {",\"rotate\":2", false},
                          {",\"rotate\":0.5", false}, {",\"rotate\":\"1\"", false},
                          {",\"rotate\":true", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotate);
        StaticDocument doc;
        std::string error;
        // c.rotate brings its own comma, so the empty case yields a record without the key.
        ASSERT_TRUE(doc.LoadText(Document(Level("2", R"(,"unlock_car":2)"), "",
                                          R"("1-1":{"start_stage":1,"end_stage":1})",
                                          std::string(R"("2":{"unlock":"stage")") + c.rotate + "}"),
                                 error))
            << error;
        ASSERT_NE(doc.Car(2), nullptr);
        EXPECT_EQ(doc.Car(2)->Turns(), c.turns);
        EXPECT_EQ(doc.Car(3), nullptr);
    }
}

// A level's flags follow the same rule: absent, "shuffle" is on and "random_car" off; present,
// only the number 1 sets either (a value that is not a number is also a problem).
TEST(StaticDocumentTest, OnlyTheNumberOneSetsALevelsFlag) {
    struct Case {
        const char* value;  // "" for no key
        bool shuffle, randomCar;
    };
    const Case cases[] = {{"", true, false},     {"1", true, true},       {"1.0", true, true},
                          {"0", false, false},   {"2", false, false},     {"true", false, false},
                          {"\"1\"", false, false}, {"null", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string value = c.value;
        // Both keys get the same value, so the flags can differ only when the keys are absent. The
        // empty case has to drop the keys whole, because a key without a value would not be JSON.
        const std::string keys =
            value.empty() ? "" : ",\"shuffle\":" + value + ",\"random_car\":" + value;
        StaticDocument doc;
        std::string error;
        ASSERT_TRUE(doc.LoadText(Document(Level("2", keys)), error)) << error;
        // Even null or a quoted "1" leaves the record readable; the flag is simply off.
        ASSERT_NE(doc.Level(1), nullptr);
        EXPECT_EQ(doc.Level(1)->shuffle, c.shuffle);
        EXPECT_EQ(doc.Level(1)->randomCar, c.randomCar);
    }
}

}  // namespace
}  // namespace roadmend

namespace roadmend {
namespace {

// Writing a stage back keeps every byte of the document outside that stage's record, and what is
// written reads back as the record.
TEST(StaticDocumentWriteTest, AStageIsReplacedOrAppendedAndNothingElseMoves) {
    // The text is kept in named pieces so that the bytes around a record can be compared by
    // length. The line breaks and indents in them would be lost if the document were formatted
    // anew. The episode runs to stage 3 so that the stage appended later is covered by it.
    const std::string head = "{\n\"levels\":{\n  \"1\":";
    const std::string stage1 = Level("7,2,13", R"(,"shuffle":0)");
    const std::string between = ",\n  \"2\":";
    const std::string stage2 = Level("3", R"(,"speed":0.7)");
    const std::string tail =
        "\n},\n\"episodes\":{\"1-1\":{\"start_stage\":1,\"end_stage\":3}},\n\"cars\":{}\n}\n";
    const std::string text = head + stage1 + between + stage2 + tail;
    StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadText(text, error)) << error;
    // A copy, so that the edits below leave doc's own record alone.
    LevelRecord record = *doc.Level(2);
    record.pieces[7] = {5, 12};
    record.fixed[3] = true;
    record.WriteCellStrings();

    std::string out;
    ASSERT_TRUE(StaticDocument::WriteLevel(text, record, out, error)) << error;
    EXPECT_EQ(out.substr(0, (head + stage1 + between).size()), head + stage1 + between);
    // The tail is measured from the end because the new record may be longer or shorter than the
    // old one.
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    StaticDocument again;
    ASSERT_TRUE(again.LoadText(out, error)) << error;
    EXPECT_EQ(again.Level(2)->pieces[7], (std::vector<int>{5, 12}));
    EXPECT_TRUE(again.Level(2)->fixed[3]);
    EXPECT_FLOAT_EQ(again.Level(2)->speed, 0.7f);
    // Written twice, the same bytes.
    std::string twice;
    ASSERT_TRUE(StaticDocument::WriteLevel(out, record, twice, error)) << error;
    EXPECT_EQ(twice, out);

    // A new number appends a stage after the last one.
    record.stage = 3;
    // This starts from the first text again, so the result holds stages 1 and 2 untouched and the
    // edited record as stage 3.
    ASSERT_TRUE(StaticDocument::WriteLevel(text, record, out, error)) << error;
    EXPECT_EQ(out.substr(0, (head + stage1 + between + stage2).size()),
              head + stage1 + between + stage2);
    ASSERT_TRUE(again.LoadText(out, error)) << error;
    ASSERT_NE(again.Level(3), nullptr);
    EXPECT_EQ(again.Level(3)->pieces[7], (std::vector<int>{5, 12}));
    EXPECT_NE(again.Level(1), nullptr);

    // Into empty levels, and refused where there are none.
    record.stage = 1;
    // With no record before it the new one must go in without a comma; loading the result shows
    // that the JSON is still well formed.
    ASSERT_TRUE(StaticDocument::WriteLevel(
        R"({"levels":{},"episodes":{"1-1":{"start_stage":1,"end_stage":1}},"cars":{}})", record,
        out, error))
        << error;
    ASSERT_TRUE(again.LoadText(out, error)) << error;
    EXPECT_NE(again.Level(1), nullptr);
    for (const char* bad : {R"({"episodes":{}})", R"({"levels":[]})", "not json"})
        EXPECT_FALSE(StaticDocument::WriteLevel(bad, record, out, error)) << bad;
    // A stage that leaves a gap would be a new problem for the checker: refused.
    record.stage = 9;
    // Stages 1 and 2 exist, so 9 would leave 3 to 8 empty. The text has to be valid both before
    // and after the write.
    EXPECT_FALSE(StaticDocument::WriteLevel(text, record, out, error));
    EXPECT_NE(error.find("the document is left as it was"), std::string::npos) << error;
}

}  // namespace
}  // namespace roadmend
