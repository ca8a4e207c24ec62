/*
 * Builds UI components from the JSON entries of a prefab. RegisterAll hands the registrar a reader
 * and a field list for each type name; a reader puts its component on the object, then copies in
 * the JSON values, as a rule passing the component's present value as the fallback so that an
 * entry need only name what it changes. References to other objects cannot be set at that point,
 * so Link queues them through PrefabContext::Later and they are filled in once the copy exists. A
 * key has to appear both in the reader and in its field list, so a new field means a change in two
 * places.
 */
#include "engine/ui/UiComponents.h"

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/JsonValues.h"
#include "engine/prefab/PrefabContext.h"
#include "engine/resources/Font.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

using json = nlohmann::json;
using K = FieldKind;
using Fields = std::vector<FieldRule>;

// Pairs the spelling used in prefabs with an enumeration value. Readers keep arrays of these, and
// ReadEnum searches them in order.
template <typename E>
struct Named {
    const char* name;
    E value;
};

// Looks a name up in a table whose length N is deduced from the array, so a new row needs no count
// changed. An absent or null key quietly gives the fallback; a value that matches no row is
// reported and then gives the fallback too. Matching is exact, including case: "Sliced" does not
// match the row "sliced".
template <typename E, size_t N>
E ReadEnum(const json& j, const char* key, const Named<E> (&names)[N], E fallback,
           PrefabContext& ctx) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    std::string list;
    for (const auto& n : names) {
        // The type test has to come first, because get_ref throws when the value is not a string.
        // A number or an object therefore matches no row and ends in the error below.
        if (it->is_string() && it->get_ref<const std::string&>() == n.name) return n.value;
        // The list for the error message grows while the search runs, so it is complete only when
        // every row has failed to match. For imageType it reads "simple", "sliced", "filled", with
        // no comma before the first.
        list += std::string(list.empty() ? "" : ", ") + "\"" + n.name + "\"";
    }
    ctx.Error(key, "expected one of " + list);
    return fallback;
}

// Points a reference at a component of another object of the copy, once the copy exists.
template <typename T>
void Link(const json& j, const char* key, const char* what, PrefabContext& ctx,
          std::function<void(T*)> set) {
    // A missing or null reference is allowed and queues nothing, so the component keeps whatever
    // it held.
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) {
        ctx.Error(key, "expected an object path");
        return;
    }
    // The path is copied because the callback runs after this function has returned. The key and
    // the `what` text are kept as bare pointers instead, so callers must pass strings that live
    // on, such as literals.
    std::string path = it->get<std::string>();
    // Remembered now because the context may have moved on to another entry by the time the
    // callback runs; it is put back before an error is reported, so that the message points at the
    // entry holding the reference.
    std::string place = ctx.place();
    const json* entry = &j;  // the prefab's own tree, alive while the copy is built
    // The context is captured by reference and must outlive the queued callbacks.
    ctx.Later([&ctx, entry, path, place, key, what, set] {
        // A path that finds no object and an object that lacks a T both leave the target null and
        // give the same error. The setter is called only with a real target, so the setters passed
        // in do not check for null.
        SceneObject* o = ctx.Find(path);
        T* target = o ? o->GetComponent<T>() : nullptr;
        if (!target) {
            ctx.SetPlace(place, entry);
            ctx.Error(key, std::string("no ") + what + " at \"" + path + "\"");
            return;
        }
        set(target);
    });
}

// Shared by a Text's alignment and a layout group's childAlignment, which is why it stands outside
// the readers. These names start with a capital, unlike "sliced" or "overlay", and the case
// matters.
const Named<TextAnchor> kAnchors[] = {
    {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
};

// The anchors, pivot, position and size go in before the edges, because an edge's fallback is
// asked of the rect as it stands at that moment. Moving the edges up would let the later position
// and size overwrite them.
void ReadRect(SceneObject& o, const json& j, PrefabContext& ctx) {
    RectTransform* r = RectTransform::Ensure(&o);
    r->anchorMin = ctx.ReadVec2(j, "anchorMin", r->anchorMin);
    r->anchorMax = ctx.ReadVec2(j, "anchorMax", r->anchorMax);
    r->pivot = ctx.ReadVec2(j, "pivot", r->pivot);
    r->anchoredPosition = ctx.ReadVec2(j, "anchoredPosition", r->anchoredPosition);
    r->sizeDelta = ctx.ReadVec2(j, "sizeDelta", r->sizeDelta);
    // Edges, when given, win over position and size.
    if (j.contains("offsetMin")) r->SetOffsetMin(ctx.ReadVec2(j, "offsetMin", r->offsetMin()));
    // The fallback is read after offsetMin may already have been applied, so it reflects that
    // change. The contains test keeps the setter from running at all when the prefab does not give
    // this edge.
    if (j.contains("offsetMax")) r->SetOffsetMax(ctx.ReadVec2(j, "offsetMax", r->offsetMax()));
}
// This list and the others at file scope are vectors filled during static initialization.
// RegisterAll must not run before that has happened, for example from a static initializer in
// another file, or it would copy lists that are not yet constructed.
const Fields kRectFields = {{"anchorMin", K::Vec2}, {"anchorMax", K::Vec2},
                            {"pivot", K::Vec2},     {"anchoredPosition", K::Vec2},
                            {"sizeDelta", K::Vec2}, {"offsetMin", K::Vec2},
                            {"offsetMax", K::Vec2}};

// Reads the mode but not the camera: a "camera" canvas needs its worldCamera assigned elsewhere.
// Until then UiDrawList::OverlayCanvases lists such a root canvas among the overlay ones.
void ReadCanvas(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* c = o.AddComponent<Canvas>();
    static const Named<Canvas::RenderMode> modes[] = {
        {"overlay", Canvas::RenderMode::ScreenSpaceOverlay},
        {"camera", Canvas::RenderMode::ScreenSpaceCamera}};
    c->renderMode = ReadEnum(j, "renderMode", modes, c->renderMode, ctx);
    c->sortingOrder = ctx.ReadInt(j, "sortingOrder", c->sortingOrder);
    c->receivesEvents = ctx.ReadBool(j, "receivesEvents", c->receivesEvents);
}

void ReadScaler(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* s = o.AddComponent<CanvasScaler>();
    static const Named<CanvasScaler::ScaleMode> scaleModes[] = {
        {"constantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
        {"scaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}};
    static const Named<CanvasScaler::ScreenMatchMode> matchModes[] = {
        {"expand", CanvasScaler::ScreenMatchMode::Expand},
        {"shrink", CanvasScaler::ScreenMatchMode::Shrink},
        {"matchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight}};
    // Both mode names and the numbers for either mode are read whatever uiScaleMode says, so a
    // prefab may carry settings that its current mode does not name.
    s->uiScaleMode = ReadEnum(j, "uiScaleMode", scaleModes, s->uiScaleMode, ctx);
    s->referenceResolution = ctx.ReadVec2(j, "referenceResolution", s->referenceResolution);
    s->screenMatchMode = ReadEnum(j, "screenMatchMode", matchModes, s->screenMatchMode, ctx);
    s->matchWidthOrHeight = ctx.ReadFloat(j, "matchWidthOrHeight", s->matchWidthOrHeight);
    s->scaleFactor = ctx.ReadFloat(j, "scaleFactor", s->scaleFactor);
    s->referencePixelsPerUnit =
        ctx.ReadFloat(j, "referencePixelsPerUnit", s->referencePixelsPerUnit);
    // Has to stay last, so that the scaler is applied with the prefab's values and not with a
    // mixture of those and its defaults.
    s->Apply();
}

void ReadGroup(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* g = o.AddComponent<CanvasGroup>();
    g->alpha = ctx.ReadFloat(j, "alpha", g->alpha);
    g->interactable = ctx.ReadBool(j, "interactable", g->interactable);
    g->blocksRaycasts = ctx.ReadBool(j, "blocksRaycasts", g->blocksRaycasts);
    g->ignoreParentGroups = ctx.ReadBool(j, "ignoreParentGroups", g->ignoreParentGroups);
}

// The part common to Image and Text. It takes a graphic that is already on the object, so the
// caller adds the concrete component first; kGraphicFields is the matching field list.
void ReadGraphic(Graphic& g, const json& j, PrefabContext& ctx) {
    g.color = ctx.ReadColor(j, "color", g.color);
    g.raycastTarget = ctx.ReadBool(j, "raycastTarget", g.raycastTarget);
}
const Fields kGraphicFields = {{"color", K::Color}, {"raycastTarget", K::Bool}};

void ReadImage(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* i = o.AddComponent<Image>();
    ReadGraphic(*i, j, ctx);
    static const Named<Image::Type> types[] = {{"simple", Image::Type::Simple},
                                               {"sliced", Image::Type::Sliced},
                                               {"filled", Image::Type::Filled}};
    static const Named<Image::FillMethod> methods[] = {
        {"horizontal", Image::FillMethod::Horizontal},
        {"vertical", Image::FillMethod::Vertical},
        {"radial360", Image::FillMethod::Radial360}};
    // No fallback is passed here: whatever LoadSprite returns replaces the sprite the component
    // started with. ReadText treats its font in the same way.
    i->sprite = ctx.LoadSprite(j, "sprite");
    i->type = ReadEnum(j, "imageType", types, i->type, ctx);
    i->preserveAspect = ctx.ReadBool(j, "preserveAspect", i->preserveAspect);
    i->fillCenter = ctx.ReadBool(j, "fillCenter", i->fillCenter);
    // The fill settings are read for every image type, so a "simple" image keeps them on the
    // component should its type be switched to filled later.
    i->fillMethod = ReadEnum(j, "fillMethod", methods, i->fillMethod, ctx);
    i->fillOrigin = ctx.ReadInt(j, "fillOrigin", i->fillOrigin);
    i->fillAmount = ctx.ReadFloat(j, "fillAmount", i->fillAmount);
    i->fillClockwise = ctx.ReadBool(j, "fillClockwise", i->fillClockwise);
    i->pixelsPerUnitMultiplier =
        ctx.ReadFloat(j, "pixelsPerUnitMultiplier", i->pixelsPerUnitMultiplier);
}

void ReadText(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* t = o.AddComponent<Text>();
    ReadGraphic(*t, j, ctx);
    static const Named<FontStyle> styles[] = {{"normal", FontStyle::Normal},
                                              {"bold", FontStyle::Bold}};
    static const Named<Text::HorizontalWrapMode> horizontal[] = {
        {"wrap", Text::HorizontalWrapMode::Wrap}, {"overflow", Text::HorizontalWrapMode::Overflow}};
    static const Named<Text::VerticalWrapMode> vertical[] = {
        {"truncate", Text::VerticalWrapMode::Truncate},
        {"overflow", Text::VerticalWrapMode::Overflow}};
    t->text = ctx.ReadString(j, "text", t->text);
    t->font = ctx.LoadFont(j, "font");
    t->fontStyle = ReadEnum(j, "fontStyle", styles, t->fontStyle, ctx);
    t->fontSize = ctx.ReadInt(j, "fontSize", t->fontSize);
    t->lineSpacing = ctx.ReadFloat(j, "lineSpacing", t->lineSpacing);
    t->alignment = ReadEnum(j, "alignment", kAnchors, t->alignment, ctx);
    t->alignByGeometry = ctx.ReadBool(j, "alignByGeometry", t->alignByGeometry);
    // The two directions accept different words: "wrap" or "overflow" across, "truncate" or
    // "overflow" down. Writing "truncate" for the horizontal one is reported as an error and
    // leaves the component's default in place.
    t->horizontalOverflow =
        ReadEnum(j, "horizontalOverflow", horizontal, t->horizontalOverflow, ctx);
    t->verticalOverflow = ReadEnum(j, "verticalOverflow", vertical, t->verticalOverflow, ctx);
    // The size limits after this are stored even when best fit is off, so it can be turned on at
    // run time with the prefab's limits.
    t->resizeTextForBestFit = ctx.ReadBool(j, "resizeTextForBestFit", t->resizeTextForBestFit);
    t->resizeTextMinSize = ctx.ReadInt(j, "resizeTextMinSize", t->resizeTextMinSize);
    t->resizeTextMaxSize = ctx.ReadInt(j, "resizeTextMaxSize", t->resizeTextMaxSize);
}

// The part common to Button, Toggle, Scrollbar and InputField. The caller adds the concrete
// component first and reads its own fields afterwards.
void ReadSelectable(Selectable& s, const json& j, PrefabContext& ctx) {
    s.SetInteractable(ctx.ReadBool(j, "interactable", s.interactable()));
    // The colours sit in a nested object, so the reads below take `*it` and not `j`. A block
    // naming only pressedColor changes that one colour and passes the present values back for the
    // rest. A value that is not an object is passed over here without a message.
    if (auto it = j.find("colors"); it != j.end() && it->is_object()) {
        ColorBlock& c = s.colors;
        c.normalColor = ctx.ReadColor(*it, "normalColor", c.normalColor);
        c.highlightedColor = ctx.ReadColor(*it, "highlightedColor", c.highlightedColor);
        c.pressedColor = ctx.ReadColor(*it, "pressedColor", c.pressedColor);
        c.selectedColor = ctx.ReadColor(*it, "selectedColor", c.selectedColor);
        c.disabledColor = ctx.ReadColor(*it, "disabledColor", c.disabledColor);
        c.colorMultiplier = ctx.ReadFloat(*it, "colorMultiplier", c.colorMultiplier);
        c.fadeDuration = ctx.ReadFloat(*it, "fadeDuration", c.fadeDuration);
    }
    // Queued callbacks hold a Ref and not the bare pointer, since the component could be destroyed
    // before they run. The callback then finds the Ref empty and does nothing. The other readers
    // with links follow the same pattern.
    Ref<Selectable> self(&s);
    Link<Graphic>(j, "targetGraphic", "graphic", ctx, [self](Graphic* g) {
        if (Selectable* sel = self.get()) sel->targetGraphic = g;
    });
}
// Only the block "colors" itself is listed, as an object; the names inside it appear nowhere but
// in ReadSelectable. The reference is listed as a string because it is written as a path.
const Fields kSelectableFields = {
    {"interactable", K::Bool}, {"colors", K::Object}, {"targetGraphic", K::String}};

// Takes the base list by value, so the shared constant is copied and stays as it was. The extra
// rules follow the base ones: the 2 graphic rules and the 9 given for Image make 11.
Fields With(Fields base, const Fields& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// A button has no fields of its own, so it is registered with kSelectableFields unchanged.
void ReadButton(SceneObject& o, const json& j, PrefabContext& ctx) {
    ReadSelectable(*o.AddComponent<Button>(), j, ctx);
}

void ReadToggle(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* t = o.AddComponent<Toggle>();
    ReadSelectable(*t, j, ctx);
    // Set without notifying, so that building a copy does not fire onValueChanged. The group and
    // the check mark are not linked yet at this point.
    t->SetIsOnWithoutNotify(ctx.ReadBool(j, "isOn", false));
    Ref<Toggle> self(t);
    // Joining waits until the copy exists, so the group may sit on any object of the prefab,
    // whichever of the two is read first.
    Link<ToggleGroup>(j, "group", "toggle group", ctx, [self](ToggleGroup* g) {
        if (Toggle* tg = self.get()) tg->SetGroup(g);
    });
    Link<Graphic>(j, "checkmark", "graphic", ctx, [self](Graphic* g) {
        if (Toggle* tg = self.get()) {
            // The on/off state was set before the check mark was known, so it has to be carried
            // over to the graphic now.
            tg->checkmark = g;
            tg->SetIsOnWithoutNotify(tg->isOn());
            // Sets the graphic directly from the state, so the result does not depend on the value
            // having changed. With isOn false the mark starts disabled, and UiDrawList leaves
            // disabled graphics out.
            g->SetEnabled(tg->isOn());
        }
    });
}

void ReadToggleGroup(SceneObject& o, const json& j, PrefabContext& ctx) {
    o.AddComponent<ToggleGroup>()->allowSwitchOff = ctx.ReadBool(j, "allowSwitchOff", false);
}

// Plain settings are stored at once, while the content, the viewport and both scrollbars are
// queued as links, since the objects they name may not have been built yet.
void ReadScrollRect(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* s = o.AddComponent<ScrollRect>();
    static const Named<ScrollRect::MovementType> movements[] = {
        {"clamped", ScrollRect::MovementType::Clamped},
        {"unrestricted", ScrollRect::MovementType::Unrestricted}};
    s->horizontal = ctx.ReadBool(j, "horizontal", s->horizontal);
    s->vertical = ctx.ReadBool(j, "vertical", s->vertical);
    s->movementType = ReadEnum(j, "movementType", movements, s->movementType, ctx);
    s->inertia = ctx.ReadBool(j, "inertia", s->inertia);
    s->decelerationRate = ctx.ReadFloat(j, "decelerationRate", s->decelerationRate);
    s->scrollSensitivity = ctx.ReadFloat(j, "scrollSensitivity", s->scrollSensitivity);
    // Each of the four callbacks below takes its own copy of this Ref and tests it separately. A
    // link that fails reports its own error and does not hold back the others.
    Ref<ScrollRect> self(s);
    Link<RectTransform>(j, "content", "rect", ctx, [self](RectTransform* r) {
        if (self) self->content = r;
    });
    Link<RectTransform>(j, "viewport", "rect", ctx, [self](RectTransform* r) {
        if (self) self->viewport = r;
    });
    Link<Scrollbar>(j, "horizontalScrollbar", "scrollbar", ctx, [self](Scrollbar* b) {
        if (self) self->horizontalScrollbar = b;
    });
    Link<Scrollbar>(j, "verticalScrollbar", "scrollbar", ctx, [self](Scrollbar* b) {
        if (self) self->verticalScrollbar = b;
    });
}

// The bar's settings are read before its handle is known, so the handle is brought into line only
// when its link is resolved.
void ReadScrollbar(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* b = o.AddComponent<Scrollbar>();
    ReadSelectable(*b, j, ctx);
    static const Named<Scrollbar::Direction> directions[] = {
        {"LeftToRight", Scrollbar::Direction::LeftToRight},
        {"RightToLeft", Scrollbar::Direction::RightToLeft},
        {"BottomToTop", Scrollbar::Direction::BottomToTop},
        {"TopToBottom", Scrollbar::Direction::TopToBottom}};
    b->direction = ReadEnum(j, "direction", directions, b->direction, ctx);
    b->numberOfSteps = ctx.ReadInt(j, "numberOfSteps", b->numberOfSteps);
    b->SetSize(ctx.ReadFloat(j, "size", b->size()));
    // The value goes in last, when the direction, steps and size are already in place, and without
    // notifying, so that loading a prefab does not look like the user scrolling.
    b->SetValueWithoutNotify(ctx.ReadFloat(j, "value", b->value()));
    Ref<Scrollbar> self(b);
    Link<RectTransform>(j, "handleRect", "rect", ctx, [self](RectTransform* r) {
        if (!self) return;
        self->handleRect = r;
        // Needed because size and value were set while handleRect was still unlinked. Without this
        // call the handle would not be updated here to match them.
        self->UpdateHandle();
    });
}

void ReadInputField(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* f = o.AddComponent<InputField>();
    ReadSelectable(*f, j, ctx);
    static const Named<InputField::ContentType> contents[] = {
        {"standard", InputField::ContentType::Standard},
        {"integer", InputField::ContentType::IntegerNumber},
        {"decimal", InputField::ContentType::DecimalNumber}};
    static const Named<InputField::LineType> lines[] = {
        {"singleLine", InputField::LineType::SingleLine},
        {"multiLineSubmit", InputField::LineType::MultiLineSubmit},
        {"multiLineNewline", InputField::LineType::MultiLineNewline}};
    // Set before the text, which is applied in the last callback, so the content type is already
    // known when the text arrives.
    f->SetContentType(ReadEnum(j, "contentType", contents, f->contentType(), ctx));
    f->lineType = ReadEnum(j, "lineType", lines, f->lineType, ctx);
    f->characterLimit = ctx.ReadInt(j, "characterLimit", f->characterLimit);
    // Only read here, not applied: the field has no textComponent yet to show it in. The string is
    // copied into the last callback, which must stay queued after the two links. An absent key
    // gives an empty text, so SetTextWithoutNotify is called either way.
    std::string text = ctx.ReadString(j, "text", "");
    Ref<InputField> self(f);
    Link<Text>(j, "textComponent", "text", ctx, [self](Text* t) {
        if (self) self->textComponent = t;
    });
    Link<Graphic>(j, "placeholder", "graphic", ctx, [self](Graphic* g) {
        if (self) self->placeholder = g;
    });
    // After the links, so the shown text and the placeholder start right.
    ctx.Later([self, text] {
        if (self) self->SetTextWithoutNotify(text);
    });
}

// Fills either kind of layout group through their common base, so both accept the same fields.
// Padding has two forms: 8 means 8 on all four sides, while [10, 20, 5, 0] means left 10, right
// 20, top 5 and bottom 0.
void ReadLayout(LayoutGroup& g, const json& j, PrefabContext& ctx) {
    if (auto it = j.find("padding"); it != j.end() && !it->is_null()) {
        float all = 0;
        // The single number is tried first. The array form does its work inside the condition,
        // where each ToFloat call writes one side, which is why that branch has an empty body. The
        // size test comes before the indexing, so elements 0 to 3 are known to exist when they are
        // read.
        if (JsonValues::ToFloat(*it, all)) {
            g.padding = {all, all, all, all};
        } else if (it->is_array() && it->size() == 4 &&
                   JsonValues::ToFloat((*it)[0], g.padding.left) &&
                   JsonValues::ToFloat((*it)[1], g.padding.right) &&
                   JsonValues::ToFloat((*it)[2], g.padding.top) &&
                   JsonValues::ToFloat((*it)[3], g.padding.bottom)) {
        } else {
            // Reached by a string, by an object or by an array of any length but four, such as
            // [10, 20].
            ctx.Error("padding", "expected a number or [left, right, top, bottom]");
        }
    }
    g.spacing = ctx.ReadFloat(j, "spacing", g.spacing);
    g.childAlignment = ReadEnum(j, "childAlignment", kAnchors, g.childAlignment, ctx);
    g.childControlWidth = ctx.ReadBool(j, "childControlWidth", g.childControlWidth);
    g.childControlHeight = ctx.ReadBool(j, "childControlHeight", g.childControlHeight);
    g.childForceExpandWidth = ctx.ReadBool(j, "childForceExpandWidth", g.childForceExpandWidth);
    g.childForceExpandHeight = ctx.ReadBool(j, "childForceExpandHeight", g.childForceExpandHeight);
    g.reverseArrangement = ctx.ReadBool(j, "reverseArrangement", g.reverseArrangement);
}
// Padding is listed as Any because it may be a number or an array; ReadLayout checks its shape
// itself.
const Fields kLayoutFields = {{"padding", K::Any},
                              {"spacing", K::Number},
                              {"childAlignment", K::String},
                              {"childControlWidth", K::Bool},
                              {"childControlHeight", K::Bool},
                              {"childForceExpandWidth", K::Bool},
                              {"childForceExpandHeight", K::Bool},
                              {"reverseArrangement", K::Bool}};

void ReadLayoutElement(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* e = o.AddComponent<LayoutElement>();
    e->ignoreLayout = ctx.ReadBool(j, "ignoreLayout", e->ignoreLayout);
    e->minWidth = ctx.ReadFloat(j, "minWidth", e->minWidth);
    e->minHeight = ctx.ReadFloat(j, "minHeight", e->minHeight);
    e->preferredWidth = ctx.ReadFloat(j, "preferredWidth", e->preferredWidth);
    e->preferredHeight = ctx.ReadFloat(j, "preferredHeight", e->preferredHeight);
    e->flexibleWidth = ctx.ReadFloat(j, "flexibleWidth", e->flexibleWidth);
    e->flexibleHeight = ctx.ReadFloat(j, "flexibleHeight", e->flexibleHeight);
}

void ReadFitter(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* f = o.AddComponent<ContentSizeFitter>();
    using M = ContentSizeFitter::FitMode;
    // One table serves both axes. The prefab names are shorter than the enumerators: "min" stands
    // for MinSize and "preferred" for PreferredSize.
    static const Named<M> modes[] = {
        {"unconstrained", M::Unconstrained}, {"min", M::MinSize}, {"preferred", M::PreferredSize}};
    f->horizontalFit = ReadEnum(j, "horizontalFit", modes, f->horizontalFit, ctx);
    f->verticalFit = ReadEnum(j, "verticalFit", modes, f->verticalFit, ctx);
}

// The default of true is given here and not taken from the component. With false, UiDrawList
// leaves out the graphics on the mask's own object but still visits its children.
void ReadMask(SceneObject& o, const json& j, PrefabContext& ctx) {
    o.AddComponent<Mask>()->showMaskGraphic = ctx.ReadBool(j, "showMaskGraphic", true);
}

// A shadow draws nothing by itself: UiDrawList attaches it to the draw items of the graphics on
// the same object, so it belongs beside an Image or a Text.
void ReadShadow(SceneObject& o, const json& j, PrefabContext& ctx) {
    auto* s = o.AddComponent<Shadow>();
    s->effectColor = ctx.ReadColor(j, "effectColor", s->effectColor);
    s->effectDistance = ctx.ReadVec2(j, "effectDistance", s->effectDistance);
    s->useGraphicAlpha = ctx.ReadBool(j, "useGraphicAlpha", s->useGraphicAlpha);
}

}  // namespace

// The registrar is a plain function pointer, so a caller's own must be a function or a lambda
// without captures. Enumerations are listed as strings, which leaves it to ReadEnum to check the
// names themselves.
void UiComponents::RegisterAll(Registrar put) {
    put("RectTransform", ReadRect, kRectFields);
    put("Canvas", ReadCanvas,
        {{"renderMode", K::String}, {"sortingOrder", K::Integer}, {"receivesEvents", K::Bool}});
    put("CanvasScaler", ReadScaler,
        {{"uiScaleMode", K::String},
         {"referenceResolution", K::Vec2},
         {"screenMatchMode", K::String},
         {"matchWidthOrHeight", K::Number},
         {"scaleFactor", K::Number},
         {"referencePixelsPerUnit", K::Number}});
    put("CanvasGroup", ReadGroup,
        {{"alpha", K::Number},
         {"interactable", K::Bool},
         {"blocksRaycasts", K::Bool},
         {"ignoreParentGroups", K::Bool}});
    put("Image", ReadImage,
        With(kGraphicFields, {{"sprite", K::Sprite},
                              {"imageType", K::String},
                              {"preserveAspect", K::Bool},
                              {"fillCenter", K::Bool},
                              {"fillMethod", K::String},
                              {"fillOrigin", K::Integer},
                              {"fillAmount", K::Number},
                              {"fillClockwise", K::Bool},
                              {"pixelsPerUnitMultiplier", K::Number}}));
    put("Text", ReadText,
        With(kGraphicFields, {{"text", K::String},
                              {"font", K::Font},
                              {"fontStyle", K::String},
                              {"fontSize", K::Integer},
                              {"lineSpacing", K::Number},
                              {"alignment", K::String},
                              {"alignByGeometry", K::Bool},
                              {"horizontalOverflow", K::String},
                              {"verticalOverflow", K::String},
                              {"resizeTextForBestFit", K::Bool},
                              {"resizeTextMinSize", K::Integer},
                              {"resizeTextMaxSize", K::Integer}}));
    put("Button", ReadButton, kSelectableFields);
    put("Toggle", ReadToggle,
        With(kSelectableFields,
             {{"isOn", K::Bool}, {"group", K::String}, {"checkmark", K::String}}));
    put("ToggleGroup", ReadToggleGroup, {{"allowSwitchOff", K::Bool}});
    // The four references are listed as strings like any other text; that they must lead to a rect
    // or a scrollbar is checked only when their links are resolved.
    put("ScrollRect", ReadScrollRect,
        {{"content", K::String},
         {"viewport", K::String},
         {"horizontal", K::Bool},
         {"vertical", K::Bool},
         {"movementType", K::String},
         {"inertia", K::Bool},
         {"decelerationRate", K::Number},
         {"scrollSensitivity", K::Number},
         {"horizontalScrollbar", K::String},
         {"verticalScrollbar", K::String}});
    put("Scrollbar", ReadScrollbar,
        With(kSelectableFields, {{"handleRect", K::String},
                                 {"direction", K::String},
                                 {"numberOfSteps", K::Integer},
                                 {"size", K::Number},
                                 {"value", K::Number}}));
    put("InputField", ReadInputField,
        With(kSelectableFields, {{"textComponent", K::String},
                                 {"placeholder", K::String},
                                 {"contentType", K::String},
                                 {"lineType", K::String},
                                 {"characterLimit", K::Integer},
                                 {"text", K::String}}));
    // ReadLayout needs an existing group and cannot tell which kind to create, so a small lambda
    // adds the concrete component first. The vertical group does the same.
    put(
        "HorizontalLayoutGroup",
        [](SceneObject& o, const json& j, PrefabContext& ctx) {
            ReadLayout(*o.AddComponent<HorizontalLayoutGroup>(), j, ctx);
        },
        kLayoutFields);
    put(
        "VerticalLayoutGroup",
        [](SceneObject& o, const json& j, PrefabContext& ctx) {
            ReadLayout(*o.AddComponent<VerticalLayoutGroup>(), j, ctx);
        },
        kLayoutFields);
    put("LayoutElement", ReadLayoutElement,
        {{"ignoreLayout", K::Bool},
         {"minWidth", K::Number},
         {"minHeight", K::Number},
         {"preferredWidth", K::Number},
         {"preferredHeight", K::Number},
         {"flexibleWidth", K::Number},
         {"flexibleHeight", K::Number}});
    put("ContentSizeFitter", ReadFitter,
        {{"horizontalFit", K::String}, {"verticalFit", K::String}});
    put("Mask", ReadMask, {{"showMaskGraphic", K::Bool}});
    put("Shadow", ReadShadow,
        {{"effectColor", K::Color}, {"effectDistance", K::Vec2}, {"useGraphicAlpha", K::Bool}});
}

}  // namespace engine
