#pragma once
// The publisher's terms and privacy pages that the credits link to, and the labels of the two
// link buttons in the player's language. The addresses are build settings (POLICY_URL,
// PRIVACY_URL); only secure web addresses are opened.

#include <string>

namespace roadmend {

class CreditLinks {
  public:
    CreditLinks() = delete;

    struct Labels {
        std::string privacy;
        std::string policy;
    };
    // Korean for the country code "KR", English for any other or none.
    static Labels LabelsFor(const std::string& countryCode);

    // Opens the setting `name`'s address with the system's browser; a missing or non-https
    // address is logged and not opened.
    static void Open(const std::string& name, const std::string& url);
    // `url`, or empty after one logged reason.
    static std::string Checked(const std::string& name, const std::string& url);
};

}  // namespace roadmend
