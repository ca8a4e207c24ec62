#pragma once
// The desktop stand-in for the keychain: one keychain value and the shared values by key, in a
// file that only the user can read.

#include <map>
#include <string>

namespace host {

class HostSecureStore {
  public:
    explicit HostSecureStore(std::string folder);

    std::string GetKeychainValue() const;
    bool SetKeychainValue(const std::string& value);
    // "" for a key never set.
    std::string GetSharedValue(const std::string& key) const;
    bool SetSharedValue(const std::string& key, const std::string& value);

    const std::string& path() const { return _path; }

  private:
    struct Values {
        std::string keychain;
        std::map<std::string, std::string> shared;
    };
    Values Load() const;
    bool Save(const Values& values) const;

    std::string _folder, _path;
};

}  // namespace host
