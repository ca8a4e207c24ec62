/*
 * Builds a debug screen out of scene objects and runs test actions from it. Begin, SetDataParam,
 * SetDataAction and End gather one tab at a time in _tempTabData and then in _tabDatas; it is not
 * shown until UpdateUI rebuilds the tab strip. Switching a tab on fills the input and button lists
 * from its data. Pressing a button clears the log and runs the action, which can read the fields
 * through GetInputText and write through Log. BuildScreen creates the four scroll views, and the
 * later steps work on their contents.
 */
#include "tools/testconsole/ApiTestEditor.h"

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ExceptionGuard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tools/testconsole/RectLayoutExtension.h"
#include "tools/testconsole/TabData.h"

namespace Tavrel {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using engine::TextAnchor;
using R = RectLayoutExtension;
using AX = RectLayoutExtension::EAnchorTypeX;
using AY = RectLayoutExtension::EAnchorTypeY;

namespace {

constexpr float kRowHeight = 100;  // one tab width is twice this
constexpr float kTabWidth = 200;
constexpr float kLayoutMargin = 5;
constexpr float kScrollbarThickness = 10;
constexpr int kFontSize = 30;
const Color kGreen{0, 1, 0, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Where each of the four scroll views sits: top edge below the canvas top and height (0: to the
// bottom of the screen).
struct ScrollPlace {
    ApiTestEditor::EScrollType type;
    AY anchorY;
    float top;
    float height;
};
// From the top, tabs take 0 to 100, inputs 110 to 310, buttons 320 to 520 and the log starts at
// 530, so 10 units stay free between them. Changing one height means moving the places below it.
constexpr ScrollPlace kTabPlace{ApiTestEditor::EScrollType::HORIZONTAL, AY::TOP, 0, 100};
constexpr ScrollPlace kInputPlace{ApiTestEditor::EScrollType::VERTICAL, AY::TOP, 110, 200};
constexpr ScrollPlace kButtonPlace{ApiTestEditor::EScrollType::VERTICAL, AY::TOP, 320, 200};
// Height 0 makes Place leave the size alone; BuildScreen then sets the log's top and bottom
// offsets itself.
constexpr ScrollPlace kLogTop{ApiTestEditor::EScrollType::VERTICAL, AY::STRETCH, 0, 0};
constexpr float kLogTopOffset = 530;

RectTransform* Rect(SceneObject* o) {
    return RectTransform::Ensure(o);
}

// Anchored to every edge of the parent, `inset` in from each.
RectTransform* Fill(RectTransform* r, float inset) {
    R::SetAnchorTypeX(r, AX::STRETCH);
    R::SetAnchorTypeY(r, AY::STRETCH);
    R::SetOffsetLeft(r, inset);
    R::SetOffsetRight(r, inset);
    R::SetOffsetTop(r, inset);
    R::SetOffsetBottom(r, inset);
    return r;
}

engine::Text* AddText(SceneObject* o, const std::string& text, Color color, TextAnchor alignment) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->font = engine::Text::BuiltinFont(ApiTestEditor::FONT_NAME);
    t->fontSize = kFontSize;
    t->alignByGeometry = true;
    t->color = color;
    t->alignment = alignment;
    return t;
}

// The white label of a tab or button: best fit from 10 to 30, centred, with a drop shadow.
void AddLabel(SceneObject* parent, const std::string& text) {
    SceneObject* o = SceneObject::Create("Text", parent);
    Fill(Rect(o), kLayoutMargin);
    auto* t = AddText(o, text, Color::White(), TextAnchor::MiddleCenter);
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = kFontSize;
    o->AddComponent<engine::Shadow>();
}

// Black at rest, green while pressed (and while highlighted, for a tab), clear when selected.
engine::ColorBlock ControlColors(Color highlighted) {
    engine::ColorBlock c;
    c.normalColor = Color::Black();
    c.highlightedColor = highlighted;
    c.pressedColor = kGreen;
    c.selectedColor = Color::Clear();
    c.disabledColor = kGrey;
    c.colorMultiplier = 1;
    c.fadeDuration = 0.1f;
    return c;
}

// The control's colours on its white image, shown from the first frame (not only after its first
// state change).
void Tint(engine::Selectable* control, engine::Image* image, const engine::ColorBlock& colors) {
    control->colors = colors;
    control->targetGraphic = image;
    const float m = colors.colorMultiplier;
    const Color c = colors.normalColor;
    image->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, 0);
}

void Configure(engine::LayoutGroup* group) {
    group->padding = {kLayoutMargin, kLayoutMargin, kLayoutMargin, kLayoutMargin};
    group->spacing = kLayoutMargin;
    group->childAlignment = TextAnchor::UpperLeft;
}

// Does nothing when the scroll view or its content is gone. The content object itself stays, with
// its layout group, ready for new entries.
void DestroyChildren(engine::ScrollRect* scroll) {
    if (!scroll || !scroll->content) return;
    for (auto& child : scroll->content->gameObject()->children()) engine::Destroy(child.get());
}

RectTransform* ContentOf(engine::ScrollRect* scroll) {
    return scroll ? scroll->content.get() : nullptr;
}

// A new entry of a list (tab strip, inputs or buttons): a child of its content, at scale 1.
SceneObject* AddEntry(engine::ScrollRect* list, const std::string& name) {
    SceneObject* o = SceneObject::Create(name, list->content->gameObject());
    Rect(o);
    o->transform().SetLocalScale({1, 1, 1});
    return o;
}

// A vertical list's content is `rows` rows tall, shown from its top.
void ShowRowsFromTop(engine::ScrollRect* list, size_t rows) {
    if (!list) return;
    // Three rows make 300, more than the 200 of the input and button views, so that list scrolls;
    // no rows make 0.
    if (RectTransform* content = list->content.get())
        R::SetSizeDeltaHeight(content, kRowHeight * static_cast<float>(rows));
    list->SetVerticalNormalizedPosition(1);
}

void Place(engine::ScrollRect* scroll, const ScrollPlace& place) {
    RectTransform* r = Rect(scroll->gameObject());
    R::SetPivotX(r, 0);
    R::SetPivotY(r, 1);
    R::SetAnchorTypeX(r, AX::STRETCH);
    R::SetAnchorTypeY(r, place.anchorY);
    R::SetAnchoredPositionX(r, 0);
    // Y grows upward from the top anchor, so a distance down is negative: top 110 becomes -110.
    R::SetAnchoredPositionY(r, -place.top);
    R::SetOffsetLeft(r, 0);
    R::SetOffsetRight(r, 0);
    if (place.height > 0) R::SetSizeDeltaHeight(r, place.height);
}

}  // namespace

ApiTestEditor::ApiTestEditor() = default;
ApiTestEditor::~ApiTestEditor() = default;

// ---- static operations ------------------------------------------------------------------------

ApiTestEditor& ApiTestEditor::Create() {
    // A console already marked for destruction does not count: a new one is built, and it starts
    // without the old one's tabs.
    if (ApiTestEditor* console = _instance.get(); console && !console->destroyPending())
        return *console;
    SceneObject* canvasObject = SceneObject::Create("Canvas");
    Rect(canvasObject);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {REFERENCE_WIDTH, REFERENCE_HEIGHT};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    scaler->referencePixelsPerUnit = 1;
    // The engine's event system serves every canvas; this one needs no raycaster of its own.
    auto* console = canvasObject->AddComponent<ApiTestEditor>();
    _instance = console;
    console->BuildScreen();
    return *console;
}

// Creates the console on first use. A refused tab still returns the console, so the chain keeps
// running; DataBegin decides where its entries go.
ApiTestEditor& ApiTestEditor::Begin(const std::string& inId) {
    return Create().DataBegin(inId);
}

// Unlike Begin and Log this creates no console: with none there are no tabs to draw.
void ApiTestEditor::UpdateUI() {
    if (ApiTestEditor* console = Instance()) console->ResetUI();
}

void ApiTestEditor::Log(const std::string& inText) {
    Create().SetLog(inText);
}

// Finds only the fields of the tab that is shown, since CreateInputs empties the map first. No
// console, an unknown key and a destroyed field all give an empty string, the same as an empty
// field.
std::string ApiTestEditor::GetInputText(const std::string& inKey) {
    ApiTestEditor* console = Instance();
    if (!console) return {};
    auto it = console->_inputFields.find(inKey);
    if (it == console->_inputFields.end() || !it->second) return {};
    return it->second->text();
}

// ---- building the screen ----------------------------------------------------------------------

void ApiTestEditor::BuildScreen() {
    _tabDatas.clear();
    _inputFields.clear();

    _tabScroll = CreateScrollRect(kTabPlace.type);
    Place(_tabScroll.get(), kTabPlace);
    _inputScroll = CreateScrollRect(kInputPlace.type);
    Place(_inputScroll.get(), kInputPlace);
    _buttonScroll = CreateScrollRect(kButtonPlace.type);
    Place(_buttonScroll.get(), kButtonPlace);
    _outputScroll = CreateScrollRect(kLogTop.type);
    Place(_outputScroll.get(), kLogTop);
    RectTransform* log = Rect(_outputScroll->gameObject());
    // The stretched log ends at the bottom of the canvas and starts 530 below its top, so it takes
    // the height that is left. The offsets come after Place, which sets the anchors they are
    // measured from.
    R::SetOffsetBottom(log, 0);
    R::SetOffsetTop(log, kLogTopOffset);

    SceneObject* tabs = _tabScroll->content->gameObject();
    // CreateTab looks this group up on the content object, so it must be here before the first tab
    // is built.
    tabs->AddComponent<engine::ToggleGroup>();
    Configure(tabs->AddComponent<engine::HorizontalLayoutGroup>());
    Configure(_inputScroll->content->gameObject()->AddComponent<engine::VerticalLayoutGroup>());
    Configure(_buttonScroll->content->gameObject()->AddComponent<engine::VerticalLayoutGroup>());

    CreateLogText();
}

void ApiTestEditor::CreateLogText() {
    SceneObject* o = SceneObject::Create("Text", _outputScroll->content->gameObject());
    Fill(Rect(o), kLayoutMargin);
    auto* t = AddText(o, "", Color::Black(), TextAnchor::UpperLeft);
    t->resizeTextForBestFit = false;
    // Long text runs on below its rect instead of being cut; SetLog then grows the content to
    // match.
    t->verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    _outputText = t;
}

engine::ScrollRect* ApiTestEditor::CreateScrollRect(EScrollType inScrollType) {
    // A value outside the two kinds throws before a scene object is created, so no half-built view
    // stays behind.
    if (inScrollType != EScrollType::HORIZONTAL && inScrollType != EScrollType::VERTICAL)
        throw std::out_of_range("EScrollType: " +
                                std::to_string(static_cast<int32_t>(inScrollType)));
    // The nesting is ScrollView, then Viewport, then Content: the viewport clips, and the content
    // is the part that moves and grows.
    SceneObject* view = SceneObject::Create("ScrollView", gameObject());
    Rect(view);
    view->transform().SetLocalPosition({0, 0, 0});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    view->AddComponent<engine::Image>()->color = Color::White();

    SceneObject* viewportObject = SceneObject::Create("Viewport", view);
    RectTransform* viewport = Fill(Rect(viewportObject), 0);
    R::SetPivotX(viewport, 0);
    R::SetPivotY(viewport, 1);
    viewportObject->AddComponent<engine::Mask>()->showMaskGraphic = true;
    viewportObject->AddComponent<engine::Image>();
    scroll->viewport = viewport;

    RectTransform* content = Rect(SceneObject::Create("Content", viewportObject));
    scroll->content = content;

    const bool horizontal = inScrollType == EScrollType::HORIZONTAL;
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    if (horizontal) {
        // Leaves the bottom 10 units to the scrollbar, which is just as thick.
        R::SetOffsetBottom(viewport, kScrollbarThickness);
        R::SetAnchorTypeX(content, AX::LEFT);
        R::SetAnchorTypeY(content, AY::STRETCH);
        R::SetPivotX(content, 0);
        R::SetPivotY(content, 0);
        R::SetAnchoredPositionX(content, 0);
        R::SetAnchoredPositionY(content, 0);
        R::SetOffsetTop(content, 0);
        R::SetOffsetBottom(content, 0);
        // A start value only: ResetUI replaces it with 200 per tab.
        R::SetSizeDeltaWidth(content, viewport->rect().width);
        scroll->horizontalScrollbar = CreateScrollbar(inScrollType, scroll);
    } else {
        R::SetOffsetRight(viewport, kScrollbarThickness);
        R::SetAnchorTypeX(content, AX::STRETCH);
        R::SetAnchorTypeY(content, AY::TOP);
        R::SetPivotX(content, 0);
        R::SetPivotY(content, 1);
        R::SetAnchoredPositionX(content, 0);
        R::SetAnchoredPositionY(content, 0);
        R::SetOffsetLeft(content, 0);
        R::SetOffsetRight(content, 0);
        // Also a start value; ShowRowsFromTop sets it for inputs and buttons, SetLog for the log.
        R::SetSizeDeltaHeight(content, viewport->rect().height);
        scroll->verticalScrollbar = CreateScrollbar(inScrollType, scroll);
    }
    return scroll;
}

engine::Scrollbar* ApiTestEditor::CreateScrollbar(EScrollType inScrollType,
                                                  engine::ScrollRect* inScrollRect) {
    if (inScrollType != EScrollType::HORIZONTAL && inScrollType != EScrollType::VERTICAL)
        throw std::out_of_range("EScrollType: " +
                                std::to_string(static_cast<int32_t>(inScrollType)));
    // The bar is a child of the view, beside the viewport, so neither the mask nor the scrolling
    // touches it.
    SceneObject* barObject = SceneObject::Create("Scrollbar", inScrollRect->gameObject());
    RectTransform* bar = Rect(barObject);
    auto* track = barObject->AddComponent<engine::Image>();
    track->type = engine::Image::Type::Sliced;
    track->color = {0, 0, 0, 0.8f};
    auto* scrollbar = barObject->AddComponent<engine::Scrollbar>();

    SceneObject* area = SceneObject::Create("SlidingArea", barObject);
    RectTransform* areaRect = Fill(Rect(area), 0);
    R::SetPivotX(areaRect, 0.5f);
    R::SetPivotY(areaRect, 0.5f);

    SceneObject* handle = SceneObject::Create("Handle", area);
    RectTransform* handleRect = Fill(Rect(handle), 0);
    auto* handleImage = handle->AddComponent<engine::Image>();
    handleImage->color = {0.5f, 0.5f, 0.5f, 0.8f};
    scrollbar->targetGraphic = handleImage;
    scrollbar->handleRect = handleRect;

    // The bar stretches along the scroll direction and is pinned to the edge that CreateScrollRect
    // kept free; only its thickness is fixed.
    if (inScrollType == EScrollType::HORIZONTAL) {
        scrollbar->direction = engine::Scrollbar::Direction::LeftToRight;
        R::SetAnchorTypeX(bar, AX::STRETCH);
        R::SetAnchorTypeY(bar, AY::BOTTOM);
        R::SetPivotX(bar, 0);
        R::SetPivotY(bar, 0);
        R::SetAnchoredPositionY(bar, 0);
        R::SetOffsetLeft(bar, 0);
        R::SetOffsetRight(bar, 0);
        R::SetSizeDeltaHeight(bar, kScrollbarThickness);
    } else {
        // Bottom to top puts value 1 at the upper end, in line with position 1 as the top of a
        // vertical list.
        scrollbar->direction = engine::Scrollbar::Direction::BottomToTop;
        R::SetAnchorTypeX(bar, AX::RIGHT);
        R::SetAnchorTypeY(bar, AY::STRETCH);
        R::SetPivotX(bar, 1);
        R::SetPivotY(bar, 1);
        R::SetAnchoredPositionX(bar, 0);
        R::SetOffsetTop(bar, 0);
        R::SetOffsetBottom(bar, 0);
        R::SetSizeDeltaWidth(bar, kScrollbarThickness);
    }
    return scrollbar;
}

// ---- describing tabs --------------------------------------------------------------------------

ApiTestEditor& ApiTestEditor::DataBegin(const std::string& inId) {
    // One tab can be open at a time. After Begin("A") without End, Begin("B") logs an error and
    // leaves A open, so the entries that follow land in A and the next End closes A.
    if (_tempTabData) {
        engine::Log::Error("[TestEditor][TabDataBegin][id: " + _tempTabData->Id() +
                           "] tab data to write is already began.");
        return *this;
    }
    // Ids must be unique because OnClickTab finds a tab by its id and stops at the first match.
    // After this refusal no tab is open: further entries are logged as errors and End does
    // nothing.
    const bool exists = std::any_of(_tabDatas.begin(), _tabDatas.end(),
                                    [&](const TabData& t) { return t.Id() == inId; });
    if (exists) {
        engine::Log::Error("[TestEditor][TabDataBegin][id: " + inId + "] tab data already exists.");
        return *this;
    }
    _tempTabData = std::make_unique<TabData>(inId);
    return *this;
}

ApiTestEditor& ApiTestEditor::SetDataParam(const std::string& inKey, const std::string& inValue,
                                           const std::string& inDescription) {
    if (!_tempTabData) {
        engine::Log::Error("[TestEditor][SetParam] tab data is null. need to begin.");
        return *this;
    }
    _tempTabData->AddParam(inKey, inValue, inDescription);
    return *this;
}

ApiTestEditor& ApiTestEditor::SetDataAction(const std::string& inKey, Action inAction) {
    if (!_tempTabData) {
        engine::Log::Error("[TestEditor][SetAction] tab data is null. need to begin.");
        return *this;
    }
    _tempTabData->AddAction(inKey, std::move(inAction));
    return *this;
}

ApiTestEditor& ApiTestEditor::End() {
    if (!_tempTabData) return *this;
    // The tab is moved into the list and the slot emptied, which lets the next Begin in. The
    // screen does not change until ResetUI.
    _tabDatas.push_back(std::move(*_tempTabData));
    _tempTabData.reset();
    return *this;
}

// ---- the shown tab ----------------------------------------------------------------------------

ApiTestEditor& ApiTestEditor::ClearTabUI() {
    DestroyChildren(_tabScroll.get());
    return *this;
}

ApiTestEditor& ApiTestEditor::ClearInputUI() {
    DestroyChildren(_inputScroll.get());
    // The map is emptied together with the objects, so GetInputText finds no field of the former
    // tab.
    _inputFields.clear();
    return *this;
}

ApiTestEditor& ApiTestEditor::ClearButtonUI() {
    DestroyChildren(_buttonScroll.get());
    return *this;
}

ApiTestEditor& ApiTestEditor::ClearLog() {
    // Empties the text only; the content keeps its height until the next SetLog measures again.
    if (_outputText) _outputText->text.clear();
    return *this;
}

ApiTestEditor& ApiTestEditor::SetLog(const std::string& inText) {
    engine::Text* text = _outputText.get();
    if (!text) return *this;
    // The break goes in front, so after a clear the first entry has an empty line above it: "a"
    // then "b" gives "\na\nb".
    text->text += "\n" + inText;
    // Measured after the append so the new line counts; the two margins of 5 add 10, matching the
    // inset of the log text.
    if (RectTransform* content = ContentOf(_outputScroll.get()))
        R::SetSizeDeltaHeight(content, text->preferredHeight() + 2 * kLayoutMargin);
    return *this;
}

engine::ScrollRect* ApiTestEditor::tabScroll() const {
    return _tabScroll.get();
}
engine::ScrollRect* ApiTestEditor::inputScroll() const {
    return _inputScroll.get();
}
engine::ScrollRect* ApiTestEditor::buttonScroll() const {
    return _buttonScroll.get();
}
engine::ScrollRect* ApiTestEditor::outputScroll() const {
    return _outputScroll.get();
}
engine::Text* ApiTestEditor::outputText() const {
    return _outputText.get();
}

const std::string& ApiTestEditor::logText() const {
    // A reference is returned, so the empty answer needs a string that outlives the call.
    static const std::string kNone;
    return _outputText ? _outputText->text : kNone;
}

// Rebuilds the tab strip from _tabDatas and empties the other views. The input and button lists
// stay empty until a tab is switched on.
ApiTestEditor& ApiTestEditor::ResetUI() {
    ClearTabUI();
    ClearInputUI();
    ClearButtonUI();
    ClearLog();
    for (const TabData& tab : _tabDatas) CreateTab(tab);
    // Three tabs make the strip 600 wide; position 0 then shows it from its left end.
    if (RectTransform* content = ContentOf(_tabScroll.get()))
        R::SetSizeDeltaWidth(content, kTabWidth * static_cast<float>(_tabDatas.size()));
    if (_tabScroll) _tabScroll->SetHorizontalNormalizedPosition(0);
    return *this;
}

void ApiTestEditor::CreateTab(const TabData& tab) {
    SceneObject* o = AddEntry(_tabScroll.get(), tab.Id());
    auto* image = o->AddComponent<engine::Image>();
    auto* toggle = o->AddComponent<engine::Toggle>();
    Tint(toggle, image, ControlColors(kGreen));
    // One group for the whole strip ties the toggles together, so switching one on switches the
    // others off.
    toggle->SetGroup(_tabScroll->content->gameObject()->GetComponent<engine::ToggleGroup>());
    const std::string id = tab.Id();
    // The listener keeps a copy of the id and a checked reference, not the TabData: a later End
    // can move the elements of _tabDatas, and the console can be destroyed before the toggle
    // fires.
    engine::Ref<ApiTestEditor> self(this);
    toggle->onValueChanged.AddListener([self, id](bool on) {
        // Switching tabs also reports the old toggle going off; only the one going on fills the
        // lists.
        if (on && self) self->OnClickTab(id);
    });
    AddLabel(o, tab.Id());
}

void ApiTestEditor::OnClickTab(const std::string& inKey) {
    auto it = std::find_if(_tabDatas.begin(), _tabDatas.end(),
                           [&](const TabData& t) { return t.Id() == inKey; });
    if (it == _tabDatas.end()) return;
    CreateInputs(*it);
    CreateButtons(*it);
}

ApiTestEditor& ApiTestEditor::CreateInputs(const TabData& inTabData) {
    // The old rows go first: cleared afterwards, the fields just added to the map would be lost.
    ClearInputUI();
    for (const ParamData& param : inTabData.GetParams()) CreateInputRow(param);
    ShowRowsFromTop(_inputScroll.get(), inTabData.GetParams().size());
    return *this;
}

void ApiTestEditor::CreateInputRow(const ParamData& param) {
    SceneObject* row = AddEntry(_inputScroll.get(), param.Id());
    row->AddComponent<engine::Image>()->color = kGrey;

    SceneObject* labelObject = SceneObject::Create("Label", row);
    RectTransform* label = Rect(labelObject);
    R::SetAnchorTypeX(label, AX::LEFT);
    R::SetAnchorTypeY(label, AY::STRETCH);
    R::SetPivotX(label, 0);
    R::SetAnchoredPositionX(label, 5);
    R::SetAnchoredPositionY(label, 0);
    // The label spans 5 to 105 and the input field starts at 120, which leaves a gap of 15.
    R::SetSizeDeltaWidth(label, 100);
    R::SetOffsetTop(label, 5);
    R::SetOffsetBottom(label, 5);
    auto* labelText = AddText(labelObject, param.Id(), Color::White(), TextAnchor::MiddleRight);
    labelText->resizeTextForBestFit = true;
    labelText->resizeTextMinSize = 20;
    labelText->resizeTextMaxSize = kFontSize;

    SceneObject* inputObject = SceneObject::Create("InputField", row);
    RectTransform* inputRect = Rect(inputObject);
    R::SetAnchorTypeX(inputRect, AX::STRETCH);
    R::SetAnchorTypeY(inputRect, AY::STRETCH);
    R::SetAnchoredPositionX(inputRect, 0);
    R::SetAnchoredPositionY(inputRect, 0);
    R::SetOffsetLeft(inputRect, 120);
    R::SetOffsetRight(inputRect, 5);
    R::SetOffsetTop(inputRect, 5);
    R::SetOffsetBottom(inputRect, 5);
    inputObject->AddComponent<engine::Image>();
    auto* input = inputObject->AddComponent<engine::InputField>();
    input->lineType = engine::InputField::LineType::MultiLineSubmit;

    // Makes one of the two text layers over the field: the description in grey as the placeholder,
    // and the black text for what is typed.
    auto innerText = [&](const char* name, const std::string& text, Color color) {
        SceneObject* o = SceneObject::Create(name, inputObject);
        RectTransform* r = Rect(o);
        R::SetAnchoredPositionX(r, 0);
        R::SetAnchoredPositionY(r, 0);
        Fill(r, kLayoutMargin);
        return AddText(o, text, color, TextAnchor::UpperLeft);
    };
    input->placeholder = innerText("PlaceHolder", param.Description(), kGrey);
    input->textComponent = innerText("Text", "", Color::Black());
    // The preset value goes in after textComponent is set, so the field has a place to show it.
    input->SetText(param.Param());
    // For a repeated key the later row wins, so GetInputText reads that one.
    _inputFields[param.Id()] = input;
}

ApiTestEditor& ApiTestEditor::CreateButtons(const TabData& inTabData) {
    ClearButtonUI();
    // The log holds the output of the last action, so choosing a tab empties it too.
    ClearLog();
    for (const ActionData& action : inTabData.GetActions()) CreateButton(action);
    ShowRowsFromTop(_buttonScroll.get(), inTabData.GetActions().size());
    return *this;
}

void ApiTestEditor::CreateButton(const ActionData& action) {
    SceneObject* o = AddEntry(_buttonScroll.get(), action.Id());
    auto* image = o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    Tint(button, image, ControlColors(Color::Black()));
    engine::Ref<ApiTestEditor> self(this);
    // The action is copied into the listener, so the button does not depend on the tab data
    // staying where it is. The raw pointer is to the button that owns this listener.
    button->onClick.AddListener([self, action, button] {
        if (self) self->PressAction(action, *button);
    });
    AddLabel(o, action.Id());
}

void ApiTestEditor::PressAction(const ActionData& action, const engine::Component& button) {
    // Cleared before the action runs, because the action may already write to the log; results
    // that arrive later are added below.
    ClearLog();
    if (_outputScroll) _outputScroll->SetVerticalNormalizedPosition(1);
    engine::ExceptionGuard::Run(&button, "onClick", action.Action());
}

// Adds the ids of the ended tabs and the log split at its line breaks. A log of "\na" gives an
// empty line and then "a"; an empty log gives an empty list.
void ApiTestEditor::AddToDump(nlohmann::json& dump, const std::string& /*path*/) const {
    nlohmann::json tabs = nlohmann::json::array();
    for (const TabData& t : _tabDatas) tabs.push_back(t.Id());
    nlohmann::json lines = nlohmann::json::array();
    std::istringstream in(logText());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    dump["console"] = {{"tabs", tabs}, {"lines", lines}};
}

}  // namespace Tavrel
