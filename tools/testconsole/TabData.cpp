/*
 * Checks and stores the inputs and buttons of one console tab. Both add methods look for a reason
 * to refuse, then either log it through Refuse or append to their own list, and return the tab so
 * that calls can be chained. The two lists are checked apart, so an input and a button may share a
 * key.
 */
#include "tools/testconsole/TabData.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tavrel {

namespace {
template <typename T>
bool HasKey(const std::vector<T>& items, const std::string& key) {
    return std::any_of(items.begin(), items.end(), [&](const T& i) { return i.Id() == key; });
}
}  // namespace

ApiTestEditor::TabData::TabData(std::string inId) : _id(std::move(inId)) {
    if (_id.empty()) engine::Log::Error("[TabData][Creation][id: " + _id + "] id is null.");
}

// The first problem found wins: on a tab without an id, an empty key is still reported as a
// missing id. The caller works out `exists` beforehand.
std::string ApiTestEditor::TabData::KeyProblem(const std::string& inKey, bool exists) const {
    if (_id.empty()) return "id is null.";
    if (inKey.empty()) return "key is null.";
    if (exists) return "key is already exist.";
    return {};
}

void ApiTestEditor::TabData::Refuse(const char* operation, const std::string& problem) const {
    engine::Log::Error(std::string("[TabData][") + operation + "][id: " + _id + "] " + problem);
}

ApiTestEditor::TabData& ApiTestEditor::TabData::AddParam(const std::string& inKey,
                                                         const std::string& inValue,
                                                         const std::string& inDescription) {
    if (std::string problem = KeyProblem(inKey, HasKey(_params, inKey)); !problem.empty()) {
        Refuse("SetParam", problem);
        return *this;
    }
    _params.emplace_back(inKey, inValue, inDescription);
    return *this;
}

ApiTestEditor::TabData& ApiTestEditor::TabData::AddAction(const std::string& inKey,
                                                          ActionData::Callback inAction) {
    // Passes false and looks for a repeat only after the callback test, so a repeated key with an
    // empty callback is reported as "action is null."
    std::string problem = KeyProblem(inKey, false);
    if (problem.empty() && !inAction) problem = "action is null.";
    if (problem.empty() && HasKey(_actions, inKey)) problem = "key is already exist.";
    if (!problem.empty()) {
        Refuse("SetAction", problem);
        return *this;
    }
    _actions.emplace_back(inKey, std::move(inAction));
    return *this;
}

// Keeps the id, so the tab can be filled again with the same keys.
void ApiTestEditor::TabData::Clear() {
    _params.clear();
    _actions.clear();
}

}  // namespace Tavrel
