/*
 * Picks the link labels by country code and opens a link only after Checked has let it through.
 * Checked logs its one reason for a refusal and returns an empty string, which Open takes as a no.
 */
#include "game/shell/CreditLinks.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace roadmend {

CreditLinks::Labels CreditLinks::LabelsFor(const std::string& countryCode) {
    if (countryCode == "KR") return {"개인정보 처리방침", "게임 서비스 이용약관"};
    return {"PRIVACY", "POLICY"};
}

std::string CreditLinks::Checked(const std::string& name, const std::string& url) {
    if (url.empty()) {
        engine::Log::Error("Credits: the build settings name no " + name);
        return {};
    }
    // Nothing but the publisher's secure pages leaves the game.
    const bool plain =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || !plain) {
        engine::Log::Error("Credits: the build setting " + name + " is not an https address");
        return {};
    }
    return url;
}

void CreditLinks::Open(const std::string& name, const std::string& url) {
    if (!Checked(name, url).empty()) engine::Application::OpenURL(url);
}

}  // namespace roadmend
