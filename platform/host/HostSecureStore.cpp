/*
 * Keeps no values in memory: each getter parses the JSON file anew, and each setter loads all
 * values, changes one and writes the whole set back through HostPrivateFile. A setter's result is
 * therefore the result of that write.
 */
#include "platform/host/HostSecureStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefab/JsonDocument.h"
#include "platform/host/HostPrivateFile.h"

namespace host {

// _folder is declared before _path, so it is already filled when _path is built from it.
HostSecureStore::HostSecureStore(std::string folder)
    : _folder(std::move(folder)), _path(_folder + "/secure_values.json") {}

HostSecureStore::Values HostSecureStore::Load() const {
    Values values;
    auto text = HostPrivateFile::Read(_path);
    if (!text) return values;
    engine::JsonDocument reader(_path);
    nlohmann::json doc;
    if (!reader.Parse(*text, doc)) {
        // The reader never quotes the text, so no stored value reaches the log.
        engine::Log::Error("[DesktopHost] " + reader.error() + "; starting from an empty store");
        return values;
    }
    // An entry of the wrong type is skipped as if absent, so one bad entry does not cost the
    // others.
    if (auto k = doc.find("keychain"); k != doc.end() && k->is_string())
        values.keychain = k->get<std::string>();
    if (auto s = doc.find("shared"); s != doc.end() && s->is_object())
        for (auto& [key, value] : s->items())
            if (value.is_string()) values.shared[key] = value.get<std::string>();
    return values;
}

bool HostSecureStore::Save(const Values& values) const {
    if (!HostPrivateFile::EnsureFolder(_folder)) return false;
    nlohmann::json doc = {{"keychain", values.keychain}, {"shared", values.shared}};
    // By default dump throws on text that is not valid UTF-8; replace writes U+FFFD for the bad
    // bytes instead.
    return HostPrivateFile::Write(
        _path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string HostSecureStore::GetKeychainValue() const {
    return Load().keychain;
}

bool HostSecureStore::SetKeychainValue(const std::string& value) {
    Values values = Load();
    values.keychain = value;
    return Save(values);
}

std::string HostSecureStore::GetSharedValue(const std::string& key) const {
    Values values = Load();
    auto it = values.shared.find(key);
    return it == values.shared.end() ? std::string() : it->second;
}

bool HostSecureStore::SetSharedValue(const std::string& key, const std::string& value) {
    Values values = Load();
    values.shared[key] = value;
    return Save(values);
}

}  // namespace host
