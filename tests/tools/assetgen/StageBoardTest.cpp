/*
 * Checks the reader that turns one stage of a levels document into shown pieces, next pieces and
 * locks. Each test writes JSON to a temporary file, reads one stage back and deletes the file. A
 * good stage must give the right cells; a broken one must make the read fail with an error that
 * says where the trouble is.
 */
#include "tools/assetgen/StageBoard.h"

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace assetgen {
namespace {

// The name varies only by process, so a second call overwrites the first document.
std::filesystem::path WriteDoc(const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("roadmend-stageboard-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << text;
    return path;
}

TEST(StageBoardTest, ReadsShownPiecesLocksAndNextPieces) {
    std::string tiles;
    for (int i = 0; i < 35; ++i)
        tiles += std::string(i ? "," : "") + (i == 7 ? "\"9,2,13\"" : "-1");
    const auto path = WriteDoc(R"({"levels":{"4":{"episode_id":"2-1","tiles":[)" + tiles +
                               R"(],"fixed":[0,0,0,1]}}})");
    StageBoard b;
    std::string error;
    ASSERT_TRUE(StageBoard::Read(path, 4, b, error)) << error;
    EXPECT_EQ(b.episodeId, "2-1");
    EXPECT_EQ(b.title, "STAGE 4 EPISODE 2-1");
    // A cell's list starts with the piece on show: "9,2,13" shows 9 and has 2 next.
    EXPECT_EQ(b.shown[7], 9);
    EXPECT_EQ(b.next[7], 2);
    EXPECT_EQ(b.shown[0], -1);
    EXPECT_EQ(b.next[0], StageBoard::kNoPiece);
    EXPECT_TRUE(b.locked[3]);
    // "fixed" has four entries here, so cell 4 lies past its end and must read as unlocked.
    EXPECT_FALSE(b.locked[4]);
    std::filesystem::remove(path);
}

TEST(StageBoardTest, ABrokenStageIsAnErrorNamingIt) {
    struct Case {
        const char* doc;
        int stage;
        const char* error;
    };
    // Positions are part of the contract: the third document breaks on its second line, and the
    // cut-off one has 15 characters, so its error is at column 16.
    const Case cases[] = {
        {R"({"levels":{}})", 3, ": stage 3: no level record"},
        {R"({"levels":{"1":{"episode_id":"1-1","tiles":["1"]}}})", 1, ":1: stage 1: \"tiles\" has 1"},
        {R"({"levels":{"1":{"episode_id":"1-1",)"
         "\n"
         R"("tiles":3}}})",
         1, ":2: stage 1: \"tiles\" is missing or not an array"},
        {R"({"levels":{"1":)", 1, "line 1, column 16"},
        {R"({"levels":{"1":{"episode_id":"1-1","tiles":["99999999999",)"
         R"("1","1","1","1","1","1","1","1","1","1","1","1","1","1","1","1","1","1","1","1","1",)"
         R"("1","1","1","1","1","1","1","1","1","1","1","1","1"]}}})",
         1, "stage 1, cell 0: \"99999999999\""},
    };
    for (const Case& c : cases) {
        const auto path = WriteDoc(c.doc);
        StageBoard b;
        std::string error;
        EXPECT_FALSE(StageBoard::Read(path, c.stage, b, error)) << c.doc;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace assetgen
