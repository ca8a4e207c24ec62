/*
 * Turns JSON files dropped into an inbox folder into message events, and keeps the device token
 * and the topic list on disk. Initialize must run before Update does anything: it settles the
 * token, loads the topics, makes the inbox and sets the poll clock. Each poll then runs ReadInbox,
 * where ReadMessage parses a file, Reject sets a faulty one aside and Consume removes a good one
 * before the topic check and the listeners. The topic set is shared by polling and the subscribe
 * calls, and is read from disk once, by whichever needs it first.
 */
#include "platform/push/PushMessaging.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/JsonDocument.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTokenFile = "push_token.txt";
constexpr const char* kTopicsFile = "push_topics.json";
constexpr const char* kRejectedFolder = "rejected";
constexpr size_t kTokenBytes = 32;
constexpr size_t kMaxTopicLength = 900;
// ReadMessage checks this bound against the file's size before it loads the text into memory.
constexpr uintmax_t kMaxMessageBytes = 64 * 1024;

std::string DataFile(const char* name) {
    return engine::Application::persistentDataPath() + "/" + name;
}

void Error(const std::string& text) {
    engine::Log::Error("[PushMessaging] " + text);
}

// A token is 32 bytes as hex, so exactly 64 digits; upper case passes too, though NewToken writes
// lower case.
bool IsToken(const std::string& text) {
    return text.size() == 2 * kTokenBytes &&
           std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string NewToken() {
    std::random_device device;
    std::ostringstream out;
    out << std::hex;
    for (size_t i = 0; i < kTokenBytes; ++i) {
        const unsigned byte = device() & 0xFF;
        // The two halves are written separately to keep a leading zero: byte 10 gives "0a", where
        // writing it whole would give "a" and a token too short for IsToken.
        out << (byte >> 4) << (byte & 0xF);
    }
    return out.str();
}

// A file that cannot be opened reads as empty text, which LoadOrMakeToken relies on for the first
// start.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A string field of `object`, if present: false with `problem` set when it is not a string.
bool ReadString(const nlohmann::json& object, const char* key, const std::string& where,
                std::string& out, std::string& problem) {
    auto it = object.find(key);
    // An absent field is no fault: `out` keeps its value and the caller goes on.
    if (it == object.end()) return true;
    if (!it->is_string()) return problem = where + key + " is not a string", false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

PushMessaging& PushMessaging::Instance() {
    struct Held {
        engine::Ref<PushMessaging> messaging;
    };
    // The reference is held in the runtime's state; whenever it is empty, a new object and
    // component are made. Topics are loaded at once, so they can be read before Initialize.
    auto& instance = engine::RuntimeState<Held>().messaging;
    if (!instance) {
        auto* object = engine::SceneObject::Create("PushMessaging");
        engine::Scenes::KeepAlive(object);
        instance = object->AddComponent<PushMessaging>();
        instance->LoadTopics();
    }
    return *instance;
}

std::string PushMessaging::inboxPath() const {
    return DataFile(INBOX_FOLDER);
}

void PushMessaging::Initialize() {
    if (!_initialized) {
        LoadOrMakeToken();
        LoadTopics();
        std::error_code ec;
        fs::create_directories(inboxPath(), ec);
        if (ec) Error("cannot create the inbox " + inboxPath() + ": " + ec.message());
        _initialized = true;
        // The first poll is due at once, not half a second later.
        _nextPoll = engine::Time::time();
    }
    // The posted call runs later, when the component may be gone, so it holds a Ref and tests it
    // instead of using `this`.
    engine::Ref<PushMessaging> self(this);
    engine::MainThread::Post([self] {
        if (self && !self->_token.empty()) self->OnTokenReceived.Invoke(self->_token);
    });
}

void PushMessaging::LoadOrMakeToken() {
    const std::string path = DataFile(kTokenFile);
    std::string stored = ReadFile(path);
    // The file is written with a line break after the token; left on, it would make 65 characters
    // and fail IsToken.
    while (!stored.empty() && std::isspace(static_cast<unsigned char>(stored.back())))
        stored.pop_back();
    if (IsToken(stored)) {
        _token = stored;
        return;
    }
    // A missing or empty file is the normal first start and logs nothing; only unusable content is
    // reported before it is overwritten.
    if (!stored.empty()) Error(path + " holds no token; a new one is made");
    _token = NewToken();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << _token << '\n';
    if (!out.flush()) Error("cannot write " + path + "; the token lasts for this run only");
}

bool PushMessaging::ValidTopic(const std::string& topic) {
    // An empty name is refused because ReadInbox takes an empty topic to mean a message for this
    // device.
    if (topic.empty() || topic.size() > kMaxTopicLength) return false;
    return std::all_of(topic.begin(), topic.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ||
               c == '~' || c == '%';
    });
}

void PushMessaging::LoadTopics() {
    if (_topicsLoaded) return;
    // Set before reading, so a faulty file is reported once and later calls never read over
    // changes made in memory.
    _topicsLoaded = true;
    const std::string path = DataFile(kTopicsFile);
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        if (ec) Error("cannot read " + path + " (" + ec.message() + "); no topics are kept");
        return;
    }
    try {
        auto doc = nlohmann::json::parse(ReadFile(path));
        if (!doc.is_array()) return Error(path + ": expected an array of topic names");
        for (size_t i = 0; i < doc.size(); ++i) {
            // A bad entry costs only itself; the valid names around it are kept.
            if (doc[i].is_string() && ValidTopic(doc[i].get<std::string>()))
                _topics.insert(doc[i].get<std::string>());
            else
                Error(path + ": entry " + std::to_string(i) + " is not a topic name; skipped");
        }
    } catch (const nlohmann::json::exception& e) {
        Error(path + ": " + e.what() + "; no topics are kept");
    }
}

bool PushMessaging::SaveTopics() const {
    const std::string path = DataFile(kTopicsFile);
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the temporary file before it is renamed, and the flush shows
        // whether the text could be written.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << nlohmann::json(_topics).dump() << '\n';
        if (!out.flush()) {
            Error("cannot write " + temp);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);  // the old list stays whole until the new one is complete
    if (ec) Error("cannot replace " + path + ": " + ec.message());
    return !ec;
}

bool PushMessaging::Subscribe(const std::string& topic) {
    if (!ValidTopic(topic)) {
        Error("\"" + topic + "\" is not a topic name");
        return false;
    }
    LoadTopics();
    // A topic already in the set succeeds without writing the file. A new one is in the set even
    // when saving fails; false then means it was not stored.
    if (!_topics.insert(topic).second) return true;
    return SaveTopics();
}

bool PushMessaging::Unsubscribe(const std::string& topic) {
    if (!ValidTopic(topic)) {
        Error("\"" + topic + "\" is not a topic name");
        return false;
    }
    LoadTopics();
    if (_topics.erase(topic) == 0) return true;
    return SaveTopics();
}

void PushMessaging::Update() {
    // The tiny allowance keeps rounding from putting off a poll by a frame when the clock falls
    // just short of the due time.
    if (!_initialized || engine::Time::time() + 1e-9 < _nextPoll) return;
    // Counted from now, not from the missed due time, so a long frame leads to one poll and not a
    // burst.
    _nextPoll = engine::Time::time() + POLL_SECONDS;
    ReadInbox();
}

// On false, `message` may be partly filled, so the caller must discard it.
bool PushMessaging::ReadMessage(const std::string& path, PushMessage& message,
                                std::string& problem) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return problem = "cannot read it: " + ec.message(), false;
    if (size > kMaxMessageBytes)
        return problem = "larger than " + std::to_string(kMaxMessageBytes) + " bytes", false;
    nlohmann::json doc;
    engine::JsonDocument reader("not JSON");
    if (!reader.Parse(ReadFile(path), doc)) return problem = reader.error(), false;
    // On a document that is not an object, find returns the end, so an array or a bare number is
    // refused here as well.
    auto from = doc.find("from");
    if (from == doc.end() || !from->is_string() || from->get<std::string>().empty())
        return problem = "\"from\" must be a non-empty string", false;
    message.from = from->get<std::string>();
    if (!ReadString(doc, "topic", "", message.topic, problem) ||
        !ReadString(doc, "message_id", "", message.messageId, problem))
        return false;
    if (auto n = doc.find("notification"); n != doc.end()) {
        if (!n->is_object()) return problem = "\"notification\" is not an object", false;
        if (!ReadString(*n, "title", "notification.", message.title, problem) ||
            !ReadString(*n, "body", "notification.", message.body, problem))
            return false;
    }
    if (auto d = doc.find("data"); d != doc.end()) {
        if (!d->is_object()) return problem = "\"data\" is not an object", false;
        for (auto& [key, value] : d->items()) {
            // Values are not converted: {"n": 5} is refused with "data.n is not a string".
            if (!value.is_string()) return problem = "data." + key + " is not a string", false;
            message.data[key] = value.get<std::string>();
        }
    }
    return true;
}

void PushMessaging::Reject(const std::string& path, const std::string& problem) {
    Error(path + ": " + problem + "; moved to " + kRejectedFolder);
    // This folder lies inside the inbox, but the listing there neither enters folders nor takes
    // them as files, so rejected files are not read again.
    const fs::path rejected = fs::path(inboxPath()) / kRejectedFolder;
    std::error_code ec;
    fs::create_directories(rejected, ec);
    if (!ec) fs::rename(path, rejected / fs::path(path).filename(), ec);
    if (ec) Consume(path, ec);  // never read the same broken file twice
}

// `moveError` is set only when Reject could not move the file, and serves the log line alone. A
// file already gone counts as removed.
void PushMessaging::Consume(const std::string& path, const std::error_code& moveError) {
    std::error_code ec;
    fs::remove(path, ec);
    if (!ec) return;
    _unremovable.insert(path);
    Error("cannot remove " + path + " (" + ec.message() +
          (moveError ? ", nor move it: " + moveError.message() : std::string()) +
          "); it is passed over from now on in this run");
}

int PushMessaging::ReadInbox() {
    LoadTopics();
    std::vector<fs::path> files;
    std::error_code ec;
    // Paths are gathered before any is handled, because handling removes and moves files in the
    // folder being listed.
    for (fs::directory_iterator it(inboxPath(), ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json" &&
            !_unremovable.count(it->path().string()))
            files.push_back(it->path());
    // Listing order is unspecified, so sorting fixes the delivery order. It compares text:
    // "10.json" comes before "2.json".
    std::sort(files.begin(), files.end());
    int delivered = 0;
    for (const fs::path& file : files) {
        PushMessage message;
        std::string problem;
        if (!ReadMessage(file.string(), message, problem)) {
            Reject(file.string(), problem);
            continue;
        }
        // Removed before the listeners run, so a listener that throws or ends the program does not
        // meet the same message at the next poll.
        Consume(file.string());
        if (!message.topic.empty() && !_topics.count(message.topic)) {
            engine::Log::Info("[PushMessaging] " + file.filename().string() +
                              ": not subscribed to topic \"" + message.topic + "\"; dropped");
            continue;
        }
        ++delivered;
        OnMessageReceived.Invoke(message);
    }
    return delivered;
}

}  // namespace platform
