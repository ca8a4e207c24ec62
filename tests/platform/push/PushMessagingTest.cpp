// Push messaging on this computer: the token kept in the data folder, topic names and the kept
// subscriptions, and the inbox (delivery order, topic filter, broken files set aside).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/BareRunner.h"
#include "platform/push/PushMessaging.h"
#include "tests/support/FilePermissionsEnforced.h"
#include "tests/support/LogRecorder.h"

namespace fs = std::filesystem;
using platform::PushMessage;
using platform::PushMessaging;

namespace {

// Each test drives PushMessaging::Instance() through a bare runner over a temporary data folder.
// Ending one runner and starting another on the same folder stands for a restart, so whatever the
// second run knows came from files. Messages arrive as files written to push_inbox; results are
// read from listeners, from what is left on disk and from the log, which gathers entries across
// runs until it is cleared. Inbox messages reach listeners only after Initialize() and a stepped
// frame.
struct PushMessagingTest : ::testing::Test {
    std::string dir = engine::testing::BareRunner::MakeTempDir();
    testsupport::LogRecorder log;
    // This remove_all overload throws on failure, and a throw out of a destructor ends the test
    // program, so tests that take permissions away must give them back before they finish.
    ~PushMessagingTest() override { fs::remove_all(dir); }

    // The returned pointer is the run: tests let it go out of scope before asking for the next
    // one.
    std::unique_ptr<engine::testing::BareRunner> Run() {
        engine::RuntimeOptions options;
        options.dataDir = dir;
        auto runner = std::make_unique<engine::testing::BareRunner>(options);
        runner->EmptyScene();
        return runner;
    }
    // Creates the inbox itself, so it works before Initialize(). The temporary stream closes at
    // the end of the statement, so the next frame finds the whole text.
    void Drop(const std::string& name, const std::string& text) {
        fs::create_directories(dir + "/push_inbox");
        std::ofstream(dir + "/push_inbox/" + name) << text;
    }
};

TEST_F(PushMessagingTest, TheTokenIsMadeOnceAndKeptInTheDataFolder) {
    std::string first;
    {
        auto runner = Run();
        auto& push = PushMessaging::Instance();
        std::vector<std::string> heard;
        push.OnTokenReceived.Add([&](const std::string& t) { heard.push_back(t); });
        push.Initialize();
        EXPECT_TRUE(heard.empty()) << "the token comes on a later frame";
        runner->Step();
        first = push.token();
        // Comparing the whole list also proves that the listener was called exactly once.
        EXPECT_EQ(heard, std::vector<std::string>{first});
        EXPECT_EQ(first.size(), 64u);
        EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    {
        auto runner = Run();
        PushMessaging::Instance().Initialize();
        EXPECT_EQ(PushMessaging::Instance().token(), first) << "the next run keeps it";
    }
    // Replaces the kept token while no runner is alive; 11 characters with spaces cannot pass for
    // 64 hex digits.
    std::ofstream(dir + "/push_token.txt") << "not a token";
    auto runner = Run();
    PushMessaging::Instance().Initialize();
    EXPECT_NE(PushMessaging::Instance().token(), first);
    EXPECT_EQ(PushMessaging::Instance().token().size(), 64u);
    // The log was never cleared, so this single error also shows that the two earlier runs logged
    // none.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PushMessagingTest, TopicNamesAreCheckedAndSubscriptionsKept) {
    {
        auto runner = Run();
        auto& push = PushMessaging::Instance();
        const std::string bads[] = {"", "two words", "dog/cat", "개", std::string(901, 'a')};
        for (const std::string& bad : bads) {
            SCOPED_TRACE(bad);
            // Cleared for each name, so the two errors below are one from Subscribe and one from
            // Unsubscribe.
            log.Clear();
            EXPECT_FALSE(push.Subscribe(bad));
            EXPECT_FALSE(push.Unsubscribe(bad));
            EXPECT_EQ(log.Errors().size(), 2u);
        }
        EXPECT_TRUE(push.Subscribe("dog"));
        EXPECT_TRUE(push.Subscribe("news-1.a_b~c%20"));
        EXPECT_TRUE(push.Subscribe("dog")) << "subscribing again is fine";
        EXPECT_TRUE(push.Unsubscribe("cat")) << "so is leaving a topic never joined";
    }
    auto runner = Run();
    // Neither run calls Initialize(): topics are loaded and saved without it.
    EXPECT_EQ(PushMessaging::Instance().topics(), (std::set<std::string>{"dog", "news-1.a_b~c%20"}))
        << "kept for the next run";
    EXPECT_TRUE(PushMessaging::Instance().Unsubscribe("dog"));
    EXPECT_EQ(PushMessaging::Instance().topics(), std::set<std::string>{"news-1.a_b~c%20"});
}

TEST_F(PushMessagingTest, InboxMessagesAreDeliveredOnceInNameOrderAndBrokenOnesSetAside) {
    auto runner = Run();
    auto& push = PushMessaging::Instance();
    ASSERT_TRUE(push.Subscribe("dog"));
    std::vector<PushMessage> got;
    push.OnMessageReceived.Add([&](const PushMessage& m) { got.push_back(m); });
    // Written before a.json, so getting "direct" first shows that name order decides, not order of
    // arrival.
    Drop("b.json", R"({"from": "kennel", "topic": "dog", "message_id": "m2",
                       "notification": {"title": "Walk", "body": "now"}, "data": {"k": "v"}})");
    Drop("a.json", R"({"from": "direct"})");
    Drop("c.json", R"({"from": "cattery", "topic": "cat"})");
    Drop("notes.txt", "not a message");
    // Each problem is the text expected right after the file name in the log. In d7.json the
    // number 1e400 fills columns 20 to 24 and is too large for a double, so the reported column is
    // its last digit.
    const struct {
        const char* file;
        const char* text;
        const char* problem;
    } broken[] = {
        {"d1.json", "{\"from\": ", "not JSON: line 1"},
        {"d2.json", "[1, 2]", "not JSON: line 1, column 1: the document must be a JSON object"},
        {"d7.json", R"({"from": "x", "n": 1e400})",
         "not JSON: line 1, column 24: number out of range"},
        {"d3.json", R"({"topic": "dog"})", "\"from\" must be a non-empty string"},
        {"d4.json", R"({"from": "x", "topic": 3})", "topic is not a string"},
        {"d5.json", R"({"from": "x", "data": {"n": 1}})", "data.n is not a string"},
        {"d6.json", R"({"from": "x", "notification": {"title": false}})",
         "notification.title is not a string"},
    };
    for (auto& b : broken) Drop(b.file, b.text);

    runner->StepSeconds(PushMessaging::POLL_SECONDS * 2);
    EXPECT_TRUE(got.empty()) << "nothing is read before the start";
    push.Initialize();
    // One frame is enough to work through the whole waiting inbox.
    runner->Step();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].from, "direct");
    EXPECT_EQ(got[1].from, "kennel");
    EXPECT_EQ(got[1].topic, "dog");
    EXPECT_EQ(got[1].messageId, "m2");
    EXPECT_EQ(got[1].title, "Walk");
    EXPECT_EQ(got[1].body, "now");
    EXPECT_EQ(got[1].data, (std::map<std::string, std::string>{{"k", "v"}}));
    for (auto& b : broken) {
        SCOPED_TRACE(b.file);
        EXPECT_TRUE(fs::exists(dir + "/push_inbox/rejected/" + b.file));
        EXPECT_TRUE(log.HasContaining(std::string(b.file) + ": " + b.problem));
    }
    EXPECT_TRUE(fs::exists(dir + "/push_inbox/notes.txt")) << "only .json files are messages";
    EXPECT_FALSE(fs::exists(dir + "/push_inbox/c.json")) << "another topic's message is dropped";

    runner->StepSeconds(PushMessaging::POLL_SECONDS * 3);
    EXPECT_EQ(got.size(), 2u) << "each file is read once";
    Drop("e.json", R"({"from": "late"})");
    // One full interval plus a small margin, so a poll falls after the drop wherever the timer
    // stood.
    runner->StepSeconds(PushMessaging::POLL_SECONDS + 0.05);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].from, "late");
}

TEST_F(PushMessagingTest, AnUnreadableDataFolderIsAnErrorNotAThrow) {
    testsupport::FilePermissionsEnforced enforced;
    ASSERT_TRUE(enforced.ok());
    // Without search permission on the folder, even opening a file in it by its full path fails.
    fs::permissions(dir, fs::perms::none);
    {
        auto runner = Run();
        PushMessaging::Instance().Initialize();
        runner->Step(2);
        EXPECT_EQ(PushMessaging::Instance().token().size(), 64u) << "a token for this run";
    }
    // Needed before the fixture deletes the folder.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_TRUE(log.HasContaining("[PushMessaging] cannot read " + dir +
                                  "/push_topics.json (Permission denied)"))
        << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(PushMessagingTest, AMessageWhoseFileCannotBeRemovedIsDeliveredOnce) {
    auto runner = Run();
    auto& push = PushMessaging::Instance();
    int delivered = 0;
    push.OnMessageReceived.Add([&](const PushMessage&) { ++delivered; });
    push.Initialize();
    Drop("a.json", R"({"from": "direct"})");
    Drop("b.json", "not JSON");
    testsupport::FilePermissionsEnforced enforced;
    ASSERT_TRUE(enforced.ok());
    const std::string inbox = push.inboxPath();
    // Files can still be listed and read, but removing or moving them needs write permission on
    // the folder.
    fs::permissions(inbox, fs::perms::owner_read | fs::perms::owner_exec);
    log.Clear();
    // Several polls meet the same two files again; repeated handling would raise both the delivery
    // count and the error count.
    runner->StepSeconds(PushMessaging::POLL_SECONDS * 4);
    // Restored before the ASSERT below, which could leave the test early with the folder still
    // locked.
    fs::permissions(inbox, fs::perms::owner_all);
    EXPECT_EQ(delivered, 1);
    const auto errors = log.Errors();
    // One error for a.json, which was delivered but not removed, and two for b.json: its bad text,
    // then the failed removal.
    ASSERT_EQ(errors.size(), 3u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("cannot remove " + inbox + "/a.json (Permission denied)"),
              std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find(inbox + "/b.json: "), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("cannot remove " + inbox + "/b.json"), std::string::npos) << errors[2];
}

}  // namespace
