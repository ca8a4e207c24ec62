#pragma once
// Push messaging on this computer. The device's registration token is made once and kept in
// "push_token.txt" in the data folder; topic subscriptions are kept in "push_topics.json" beside
// it. Messages arrive as JSON files dropped into the "push_inbox" folder of the data folder:
//
//   {"from": "sender", "topic": "dog", "message_id": "m1",
//    "notification": {"title": "...", "body": "..."}, "data": {"key": "value"}}
//
// Only "from" is required. Once started, the inbox is read twice a second in name order; a message
// to no topic or to a subscribed one reaches the message listeners, one to another topic is
// dropped, and each file is removed once read. A file that is not such a message is logged with
// its name and the place of the fault and moved to "push_inbox/rejected". A file that cannot be
// removed is logged once and passed over for the rest of the run, so it is delivered only once.
//
// It lives on the kept scene object "PushMessaging" for one run of the runtime.

#include <set>
#include <string>
#include <system_error>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/push/PushMessage.h"

namespace platform {

class PushMessaging : public engine::Component {
  public:
    static constexpr double POLL_SECONDS = 0.5;
    static constexpr const char* INBOX_FOLDER = "push_inbox";

    // The current run's service, on its own kept scene object "PushMessaging".
    static PushMessaging& Instance();

    // The token (on a later frame) and every delivered message, on the main thread.
    engine::Event<const std::string&> OnTokenReceived;
    engine::Event<const PushMessage&> OnMessageReceived;

    // Makes or reads the token, tells the token listeners on a later frame and starts reading the
    // inbox. Starting again only repeats the token.
    void Initialize();
    bool initialized() const { return _initialized; }
    // The token, or empty before Initialize.
    const std::string& token() const { return _token; }

    // A topic name is 1 to 900 of the characters A-Z a-z 0-9 - _ . ~ %; any other is refused
    // with an error line and false.
    bool Subscribe(const std::string& topic);
    bool Unsubscribe(const std::string& topic);
    const std::set<std::string>& topics() const { return _topics; }

    std::string inboxPath() const;
    // Reads the inbox now; returns how many messages were delivered.
    int ReadInbox();

    void Update() override;

  private:
    static bool ValidTopic(const std::string& topic);
    void LoadTopics();
    bool SaveTopics() const;
    void LoadOrMakeToken();
    // Reads one file into `message`; false with `problem` naming the place of the fault.
    static bool ReadMessage(const std::string& path, PushMessage& message, std::string& problem);
    void Reject(const std::string& path, const std::string& problem);
    // Removes a read file; one that stays is logged and remembered in `_unremovable`.
    void Consume(const std::string& path, const std::error_code& moveError = {});

    bool _initialized = false;
    bool _topicsLoaded = false;
    std::string _token;
    std::set<std::string> _topics;
    std::set<std::string> _unremovable;
    double _nextPoll = 0;
};

}  // namespace platform
