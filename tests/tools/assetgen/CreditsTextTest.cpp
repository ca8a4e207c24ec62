// The credits name what the installed game is made of, and nothing that only builds or tests it.

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/assetgen/GeneratedResources.h"

namespace {

TEST(CreditsText, NameTheShippedLibrariesAndNoTestOnlyOnes) {
    const std::string credits =
        assetgen_test::ReadText(assetgen_test::ResourcesDir() / "Text" / "Credits.txt");
    ASSERT_FALSE(credits.empty());
    for (const char* shipped : {"SDL2", "SDL2_mixer", "SQLite", "libcurl", "OpenSSL",
                                "nlohmann/json", "CLI11", "fontconfig", "zlib", "libvorbis",
                                "FreeType", "DejaVu", "Nanum Gothic"})
        EXPECT_NE(credits.find(shipped), std::string::npos) << shipped;
    for (const char* testOnly : {"GoogleTest", "Google Benchmark", "cpp-httplib"})
        EXPECT_EQ(credits.find(testOnly), std::string::npos) << testOnly;
}

}  // namespace
