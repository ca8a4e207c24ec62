// The desktop host's helpers: locale parts, PATH search, the executable's signature.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/BareRunner.h"
#include "platform/host/HostDeviceFacts.h"
#include "platform/host/HostProgramFinder.h"
#include "platform/host/HostSignature.h"

using namespace host;

namespace {

// The country comes back in upper case and the language in lower case, so "en_us" gives "US" and
// "C" gives "c". "en_123" and "x_KRW" show that a country must be exactly two letters; when it
// isn't, it is left empty and the language is still returned.
TEST(HostDeviceFactsTest, CountryAndLanguageComeFromTheLocale) {
    struct Case {
        const char* locale;
        const char* country;
        const char* language;
    };
    const Case cases[] = {
        {"ko_KR", "KR", "ko"}, {"ko_KR.UTF-8", "KR", "ko"},
        {"en_us", "US", "en"}, {"sr_RS@latin", "RS", "sr"},
        {"de-DE", "DE", "de"}, {"ko", "", "ko"},
        {"C", "", "c"},        {"", "", ""},
        {"en_123", "", "en"},  {"x_KRW", "", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HostDeviceFacts::CountryFromLocale(c.locale), c.country) << c.locale;
        EXPECT_EQ(HostDeviceFacts::LanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

// A slash, a dot entry or a line break makes a name not plain, but a space does not.
TEST(HostProgramFinderTest, OnlyPlainNamesAreLookedUp) {
    const std::pair<const char*, bool> names[] = {
        {"git", true},      {"clang-format", true}, {"", false},
        {".", false},       {"..", false},          {"../bin/sh", false},
        {"/bin/sh", false}, {"a\nb", false},        {"two words", true},
    };
    for (const auto& [name, plain] : names)
        EXPECT_EQ(HostProgramFinder::IsPlainName(name), plain) << name;
}

TEST(HostProgramFinderTest, FindsExecutableFilesInAbsolutePathDirectoriesOnly) {
    engine::testing::BareRunner runner;  // for its temporary folder
    namespace fs = std::filesystem;
    const fs::path bin = fs::path(runner.dataDir()) / "bin";
    fs::create_directories(bin / "rm-dir");
    // The unnamed stream closes at the end of its statement, so the file exists before chmod sets
    // its mode.
    std::ofstream(bin / "rm-probe") << "#!/bin/true\n";
    std::ofstream(bin / "rm-data") << "data\n";
    ::chmod((bin / "rm-probe").c_str(), 0755);
    ::chmod((bin / "rm-data").c_str(), 0644);
    // The first entry doesn't exist, so a hit also proves that the search goes on past a missing
    // directory.
    const std::string path = "/nonexistent:" + bin.string();
    EXPECT_TRUE(HostProgramFinder::IsOnPath("rm-probe", path));
    EXPECT_FALSE(HostProgramFinder::IsOnPath("rm-data", path));  // not executable
    EXPECT_FALSE(HostProgramFinder::IsOnPath("rm-dir", path));   // not a file
    EXPECT_FALSE(HostProgramFinder::IsOnPath("rm-missing", path));
    // The joined path does lead to the executable, so it is the slash in the name that has to make
    // this false.
    EXPECT_FALSE(HostProgramFinder::IsOnPath("bin/rm-probe", runner.dataDir()));
    // A relative entry would depend on the working directory: ignored.
    fs::current_path(runner.dataDir());
    // From this working directory "bin" really holds rm-probe, so the lookup would succeed if
    // relative entries counted.
    EXPECT_FALSE(HostProgramFinder::IsOnPath("rm-probe", "bin"));
    fs::current_path("/");
}

TEST(HostSignatureTest, IsTheSha256OfTheFile) {
    engine::testing::BareRunner runner;
    const std::string file = runner.dataDir() + "/abc";
    std::ofstream(file) << "abc";
    // The file holds just three bytes with no line end, which makes the digest the well-known
    // SHA-256 test value for "abc".
    EXPECT_EQ(HostSignature::Sha256Hex(file),
              std::optional<std::string>(
                  "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(HostSignature::Sha256Hex(runner.dataDir() + "/missing"), std::nullopt);
}

}  // namespace
