#pragma once
// The developer test console: a screen built from code with a strip of tabs, the chosen tab's
// named text inputs and action buttons, and a log that fills the rest. A test scene describes its
// tabs by chained calls (Begin, SetDataParam, SetDataAction, End), then shows them with UpdateUI;
// an action reads its inputs with GetInputText and reports with Log. Misuse of the description
// calls is logged as an error and changes nothing; an action that throws is logged as an
// exception and the console goes on.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class ScrollRect;
class Scrollbar;
class Text;
}  // namespace engine

namespace Tavrel {

class ActionData;
class ParamData;

class ApiTestEditor : public engine::Component {
  public:
    class TabData;
    enum class EScrollType : int32_t { VERTICAL = 0, HORIZONTAL = 1 };
    using Action = std::function<void()>;

    static constexpr float REFERENCE_WIDTH = 640, REFERENCE_HEIGHT = 960;
    static constexpr const char* FONT_NAME = "Arial.ttf";

    ApiTestEditor();
    ~ApiTestEditor() override;

    // Creates the console (building its screen) on first use, then starts describing a tab.
    static ApiTestEditor& Begin(const std::string& inId);
    // Rebuilds the tab strip from the finished tabs; nothing before the console exists.
    static void UpdateUI();
    // Creates the console on first use, then appends a line to the log.
    static void Log(const std::string& inText);
    // The text of the shown tab's input for this key; empty when it has none.
    static std::string GetInputText(const std::string& inKey);
    // The console of this run, or null before the first Begin or Log.
    static ApiTestEditor* Instance() { return _instance.get(); }

    ApiTestEditor& DataBegin(const std::string& inId);
    ApiTestEditor& SetDataParam(const std::string& inKey, const std::string& inValue,
                                const std::string& inDescription);
    ApiTestEditor& SetDataAction(const std::string& inKey, Action inAction);
    ApiTestEditor& End();

    ApiTestEditor& ClearTabUI();
    ApiTestEditor& ClearInputUI();
    ApiTestEditor& ClearButtonUI();
    ApiTestEditor& ClearLog();
    // Appends a line break and the text, then grows the log's content to the text's height.
    ApiTestEditor& SetLog(const std::string& inText);
    ApiTestEditor& ResetUI();
    ApiTestEditor& CreateInputs(const TabData& inTabData);
    ApiTestEditor& CreateButtons(const TabData& inTabData);

    // A tab toggle switched on: shows the inputs and buttons of the first finished tab so named.
    void OnClickTab(const std::string& inKey);
    // A scroll view (with viewport, content and scrollbar) under the canvas, not yet placed.
    // Any other scroll type raises std::out_of_range.
    engine::ScrollRect* CreateScrollRect(EScrollType inScrollType);
    engine::Scrollbar* CreateScrollbar(EScrollType inScrollType, engine::ScrollRect* inScrollRect);

    const std::vector<TabData>& tabDatas() const { return _tabDatas; }
    const std::string& logText() const;
    engine::ScrollRect* tabScroll() const;
    engine::ScrollRect* inputScroll() const;
    engine::ScrollRect* buttonScroll() const;
    engine::ScrollRect* outputScroll() const;
    engine::Text* outputText() const;

    // dump["console"] = {"tabs": ids, "lines": the log's lines}.
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    static ApiTestEditor& Create();
    void BuildScreen();
    void CreateLogText();
    // Clears the log, scrolls it to the top and runs the action (a throw is logged, not passed on).
    void PressAction(const ActionData& action, const engine::Component& button);
    void CreateTab(const TabData& tab);
    void CreateInputRow(const ParamData& param);
    void CreateButton(const ActionData& action);

    static inline engine::Ref<ApiTestEditor> _instance;
    engine::Ref<engine::ScrollRect> _tabScroll;
    engine::Ref<engine::ScrollRect> _inputScroll;
    engine::Ref<engine::ScrollRect> _buttonScroll;
    engine::Ref<engine::ScrollRect> _outputScroll;
    engine::Ref<engine::Text> _outputText;
    std::vector<TabData> _tabDatas;
    std::unique_ptr<TabData> _tempTabData;
    std::map<std::string, engine::Ref<engine::InputField>> _inputFields;
};

}  // namespace Tavrel
