// The log file: every line dated, and the file kept to a bounded size however long the program
// runs (the older half is kept as FILE.1).

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/testing/BareRunner.h"

namespace engine {
namespace {

struct LogFileTest : ::testing::Test {
    std::string dir = testing::BareRunner::MakeTempDir();
    std::string path = dir + "/run.log";
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        Log::SetFile({});
        Log::SetEcho(true);
        std::filesystem::remove_all(dir);
    }
};

TEST_F(LogFileTest, EveryLineCarriesItsDateAndTime) {
    Log::SetFile(path);
    Log::Warning("the road is closed");
    Log::SetFile({});
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_TRUE(std::regex_match(
        line, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[Warning\] the road is closed)")))
        << line;
}

TEST_F(LogFileTest, TheFileStaysBoundedAndTheOlderLinesMoveAside) {
    const std::string chunk(1000, 'x');
    const long limit = Log::kMaxFileBytes + 2000;  // a limit is checked after the line that passes it
    // An old log already past the limit is moved aside when the next run opens it.
    std::ofstream(path) << std::string(Log::kMaxFileBytes, 'o') << "\n";
    Log::SetFile(path);
    ASSERT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_LT(std::filesystem::file_size(path), 100u);
    for (int i = 0; i < 2500; ++i) Log::Info(std::to_string(i) + " " + chunk);
    Log::Info("the last line");
    Log::SetFile({});
    EXPECT_LT(static_cast<long>(std::filesystem::file_size(path)), limit);
    EXPECT_LT(static_cast<long>(std::filesystem::file_size(path + ".1")), limit);
    EXPECT_FALSE(std::filesystem::exists(path + ".2"));
    std::ifstream current(path), older(path + ".1");
    const std::string now((std::istreambuf_iterator<char>(current)), {});
    const std::string before((std::istreambuf_iterator<char>(older)), {});
    EXPECT_NE(now.find("the last line"), std::string::npos);
    EXPECT_EQ(before.find(std::string(100, 'o')), std::string::npos) << "the oldest run is gone";
    EXPECT_NE(before.find(" x"), std::string::npos) << "the lines before the newest file are kept";
}

}  // namespace
}  // namespace engine
