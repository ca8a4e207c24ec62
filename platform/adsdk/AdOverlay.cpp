/*
 * Shows the network's current ad as a full-screen card. Ensure finds or creates one kept overlay
 * object, and Build lays out its widgets once. Sync then copies the state of AdNetwork's current
 * show into them, at the end of Build and again on each Update. Presses on the picture and the
 * close button go to AdNetwork, so the overlay holds no ad state of its own and changes only when
 * the network's show does.
 */
#include "platform/adsdk/AdOverlay.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/adsdk/AdNetwork.h"

namespace adsdk {

namespace {
using engine::RectTransform;
using engine::Vec2;

// With no size delta and no offset the rect equals its anchor box, so it follows the parent's
// size: anchors {0.08, 0.3} to {0.92, 0.75} cover 84% of the width and 45% of the height.
RectTransform* Stretch(RectTransform* rt, Vec2 min, Vec2 max) {
    rt->anchorMin = min;
    rt->anchorMax = max;
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    return rt;
}

engine::Text* AddText(engine::SceneObject* parent, const char* name, const std::string& text,
                      int size, Vec2 min, Vec2 max, engine::Color color) {
    auto* rt = Stretch(RectTransform::CreateObject(name, parent), min, max);
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->fontStyle = engine::FontStyle::Bold;
    return t;
}
}  // namespace

// An object of this name that lacks the component does not count as found; a new root is then
// created beside it.
AdOverlay* AdOverlay::Ensure() {
    if (auto* o = engine::Scenes::Find(OBJECT_NAME))
        if (auto* overlay = o->GetComponent<AdOverlay>()) return overlay;
    auto* root = engine::SceneObject::Create(OBJECT_NAME);
    engine::Scenes::KeepAlive(root);
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->Build();
    return overlay;
}

void AdOverlay::Build() {
    auto* root = gameObject();
    RectTransform::Ensure(root);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 30000;  // above every scene's UI
    root->AddComponent<engine::CanvasScaler>();

    // Sync switches this child on and off, not the root that carries the component, so hiding the
    // ad leaves the overlay's own object active.
    auto* card = Stretch(RectTransform::CreateObject("Card", root), {0, 0}, {1, 1})->gameObject();
    auto* dim = card->AddComponent<engine::Image>();
    dim->color = engine::Color::Hex(0x101828);  // swallows every press below it
    auto* picture =
        Stretch(RectTransform::CreateObject("Picture", card), {0.08f, 0.3f}, {0.92f, 0.75f});
    auto* pictureImage = picture->gameObject()->AddComponent<engine::Image>();
    pictureImage->color = engine::Color::Hex(0x2EC4B6);
    picture->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
        [] { AdNetwork::Instance().PressAd(); });
    _title = AddText(picture->gameObject(), "Title", "", 72, {0.05f, 0.55f}, {0.95f, 0.9f},
                     engine::Color::White());
    AddText(picture->gameObject(), "Tagline", "Roadmend Local Network", 44, {0.05f, 0.2f},
            {0.95f, 0.45f}, engine::Color::Hex(0x0B2530));
    _countdown =
        AddText(card, "Countdown", "", 56, {0.1f, 0.18f}, {0.9f, 0.27f}, engine::Color::White());

    auto* close = RectTransform::CreateObject("Close", card);
    // Anchors and pivot share the {1, 1} corner, so the 160-unit square stays 48 units inside both
    // edges whatever the card's size.
    close->anchorMin = close->anchorMax = {1, 1};
    close->pivot = {1, 1};
    close->anchoredPosition = {-48, -48};
    close->sizeDelta = {160, 160};
    auto* closeImage = close->gameObject()->AddComponent<engine::Image>();
    closeImage->color = engine::Color::White();
    close->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
        [] { AdNetwork::Instance().PressClose(); });
    AddText(close->gameObject(), "Label", "X", 72, {0, 0}, {1, 1}, engine::Color::Hex(0x101828));

    _card = card;
    _close = close->gameObject();
    // Gives the card its right state before the first Update. It has to follow the assignments
    // above, because Sync returns early while _card is empty.
    Sync();
}

void AdOverlay::Update() {
    Sync();
}

void AdOverlay::Sync() {
    const AdShow* show = AdNetwork::Instance().current();
    if (!_card) return;
    _card->SetActive(show != nullptr);
    if (!show) return;
    _close->SetActive(show->closeVisible);
    _title->text = show->format == AdFormat::Rewarded ? "Rewarded video" : "Advertisement";
    // Rounding up keeps the last second visible: 4.2 shows as 5 and 0.3 as 1, and 0 appears only
    // once the countdown has run out.
    const int seconds = static_cast<int>(std::ceil(show->countdown));
    if (show->closeVisible)
        _countdown->text = show->format == AdFormat::Rewarded ? "Reward earned" : "";
    else
        _countdown->text = (show->format == AdFormat::Rewarded ? "Reward in " : "Close in ") +
                           std::to_string(seconds);
}

// "showing" is written on every call, the other fields only during a show. The countdown goes in
// unrounded, unlike the text on screen.
void AdOverlay::AddToDump(nlohmann::json& dump, const std::string&) const {
    const AdShow* show = AdNetwork::Instance().current();
    nlohmann::json& ad = dump["ad"];
    ad["showing"] = show != nullptr;
    if (!show) return;
    ad["format"] = show->format == AdFormat::Rewarded ? "rewarded" : "interstitial";
    ad["countdown"] = show->countdown;
    ad["closeVisible"] = show->closeVisible;
}

}  // namespace adsdk
