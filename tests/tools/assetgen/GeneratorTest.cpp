// The generator writes the same bytes every run, and the resources folder is only rewritten where
// something changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/testing/BareRunner.h"
#include "tests/tools/assetgen/GeneratedResources.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/OutputFolder.h"

namespace {

namespace fs = std::filesystem;

// Maps each regular file below root to its bytes. Keys are relative to root and use forward
// slashes, so snapshots of two different folders can be compared key by key.
std::map<std::string, std::vector<uint8_t>> Snapshot(const fs::path& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).generic_string()] =
                assetgen_test::ReadBytes(e.path());
    return files;
}

void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(Generator, TwoRunsWriteTheSameBytes) {
    const std::string a = engine::testing::BareRunner::MakeTempDir(),
                      b = engine::testing::BareRunner::MakeTempDir();
    std::string error;
    // Different thread counts: the order in which work finishes must not show in the output.
    ASSERT_TRUE(assetgen::Generator({a, {}, {}, 1}).Run(error)) << error;
    ASSERT_TRUE(assetgen::Generator({b, {}, {}, 4}).Run(error)) << error;
    auto first = Snapshot(a), second = Snapshot(b);
    // Two empty folders would compare as equal, so a run that wrote nothing has to fail here.
    ASSERT_FALSE(first.empty());
    // With equal counts, finding each path of the first run in the second also proves that the
    // second has no extra files.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [path, bytes] : first) {
        auto it = second.find(path);
        ASSERT_NE(it, second.end()) << path;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both byte vectors; only the
        // path is reported.
        EXPECT_TRUE(it->second == bytes) << path << " differs between runs";
    }
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(Generator, CopiesHandWrittenAssetsAndRewritesOnlyWhatChanged) {
    const fs::path src = engine::testing::BareRunner::MakeTempDir(),
                   out = engine::testing::BareRunner::MakeTempDir();
    WriteFile(src / "static.json", "{\"levels\": {}}");
    WriteFile(src / "Credits/credits.txt", "thanks");
    std::string error;
    {
        assetgen::OutputFolder folder(out);
        ASSERT_TRUE(folder.CopyTree(src, error)) << error;
        EXPECT_EQ(folder.written(), 2u);
    }
    EXPECT_EQ(assetgen_test::ReadText(out / "Credits/credits.txt"), "thanks");
    // Taken between the two copies, so that an untouched static.json must still carry this time at
    // the end.
    const auto stamp = fs::last_write_time(out / "static.json");
    WriteFile(src / "Credits/credits.txt", "thanks again");
    {
        // A second OutputFolder on the same directory plays the part of the next run. Of the two
        // source files only credits.txt has changed, so one counts as written and the other as
        // unchanged.
        assetgen::OutputFolder folder(out);
        ASSERT_TRUE(folder.CopyTree(src, error)) << error;
        EXPECT_EQ(folder.written(), 1u);
        EXPECT_EQ(folder.unchanged(), 1u);
    }
    EXPECT_EQ(fs::last_write_time(out / "static.json"), stamp);
    EXPECT_EQ(assetgen_test::ReadText(out / "Credits/credits.txt"), "thanks again");
    fs::remove_all(src);
    fs::remove_all(out);
}

TEST(Generator, MissingAssetsFolderIsAClearError) {
    const fs::path out = engine::testing::BareRunner::MakeTempDir();
    std::string error;
    // The source is a path inside a fresh temporary folder, so it cannot exist. The error has to
    // contain its name.
    EXPECT_FALSE(assetgen::OutputFolder(out).CopyTree(out / "no-such-folder", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    fs::remove_all(out);
}

}  // namespace
