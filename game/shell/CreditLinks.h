#pragma once
// The publisher's terms and privacy pages that the credits link to, and the labels of the two
// link buttons in the player's language. The addresses are configuration: a small document beside
// the credits text; only secure web addresses are opened.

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

    // Opens the page named `key` ("policyUrl" or "privacyUrl") of the document at `path` with the
    // system's browser; a missing, broken or non-https address is logged and not opened.
    static void Open(const std::string& path, const std::string& key);
    // The address, or empty after one logged reason.
    static std::string Address(const std::string& path, const std::string& key);
};

}  // namespace roadmend
