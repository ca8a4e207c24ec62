#include "game/shell/CreditLinks.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefab/JsonDocument.h"
#include "engine/resources/TextAsset.h"
#include "game/puzzle/CachedResources.h"

namespace roadmend {

CreditLinks::Labels CreditLinks::LabelsFor(const std::string& countryCode) {
    if (countryCode == "KR") return {"개인정보 처리방침", "게임 서비스 이용약관"};
    return {"PRIVACY", "POLICY"};
}

std::string CreditLinks::Address(const std::string& path, const std::string& key) {
    auto text = CachedResources::Load<engine::TextAsset>(path);
    if (!text) {
        engine::Log::Error("Credits: no link document at \"" + path + "\"");
        return {};
    }
    engine::JsonDocument doc(path);
    nlohmann::json root;
    if (!doc.Parse(text->text, root) || !doc.Check(root, "", key.c_str(), engine::FieldKind::String,
                                                   /*required=*/true)) {
        engine::Log::Error("Credits: " + doc.error());
        return {};
    }
    const std::string url = root[key].get<std::string>();
    // Nothing but the publisher's secure pages leaves the game.
    const bool plain =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || !plain) {
        engine::Log::Error("Credits: " + path + ": " + key + " is not an https address");
        return {};
    }
    return url;
}

void CreditLinks::Open(const std::string& path, const std::string& key) {
    const std::string url = Address(path, key);
    if (!url.empty()) engine::Application::OpenURL(url);
}

}  // namespace roadmend
