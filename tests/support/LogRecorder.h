/*
 * Registers a listener with the engine's log on construction and keeps each line with its type, in
 * order of arrival, until it is cleared or destroyed. Tests then query the lines by type, by exact
 * text or by a part of the text. Echoing is off from construction to destruction, and lines logged
 * earlier are not included.
 */
#pragma once
// Collects every engine log line while it lives, without echoing them to stderr.

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Collects every engine log line while it lives.
class LogRecorder {
  public:
    struct Line {
        engine::LogType type;
        std::string text;
    };
    LogRecorder() {
        engine::Log::SetEcho(false);
        // The listener holds this object's address, so the id is kept for the destructor to remove
        // it before the lines are gone.
        _id = engine::Log::AddListener(
            [this](const std::string& m, const std::string&, engine::LogType t) {
                lines.push_back({t, m});
            });
    }
    ~LogRecorder() {
        engine::Log::RemoveListener(_id);
        engine::Log::SetEcho(true);
    }
    std::vector<std::string> Errors() const { return Of(engine::LogType::Error); }
    std::vector<std::string> Infos() const { return Of(engine::LogType::Log); }
    bool Has(const std::string& text) const {
        for (auto& l : lines)
            if (l.text == text) return true;
        return false;
    }
    bool HasContaining(const std::string& part) const {
        for (auto& l : lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Only the collected lines go; the listener stays registered.
    void Clear() { lines.clear(); }
    int Count(engine::LogType type) const { return static_cast<int>(Of(type).size()); }

    std::vector<Line> lines;

  private:
    std::vector<std::string> Of(engine::LogType type) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.type == type) out.push_back(l.text);
        return out;
    }
    int _id = 0;
};

}  // namespace testsupport
