#pragma once
// Shared pieces of the test console tests: a bare run with the console's screen size and a click
// on an action button the way the script runner clicks (scrolled into view first, as a person
// would), and the log's lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/support/LogRecorder.h"
#include "tools/testconsole/ApiTestEditor.h"

namespace console_test {

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The console's log as lines, without the line break that starts it.
inline std::vector<std::string> LogLines() {
    auto* console = Tavrel::ApiTestEditor::Instance();
    auto lines = Lines(console ? console->logText() : std::string());
    if (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    return lines;
}

inline engine::SceneObject* ContentChild(engine::ScrollRect* scroll, const std::string& name) {
    return scroll && scroll->content ? scroll->content->gameObject()->Find(name) : nullptr;
}

inline std::vector<std::string> ChildNames(engine::ScrollRect* scroll) {
    std::vector<std::string> out;
    for (auto& child : scroll->content->gameObject()->children())
        if (!child->destroyPending()) out.push_back(child->name());
    return out;
}

// Scrolls the vertical list so that the control `name` is in view, then clicks it through its
// script click (refused when it is hidden or covered).
inline engine::ClickResult ClickInList(engine::testing::BareRunner& runner,
                                       engine::ScrollRect* scroll, const std::string& name) {
    engine::SceneObject* o = ContentChild(scroll, name);
    if (!o) return engine::ClickResult::NotClickable;
    const auto names = ChildNames(scroll);
    const auto index = std::find(names.begin(), names.end(), name) - names.begin();
    const float last = static_cast<float>(names.size() > 1 ? names.size() - 1 : 1);
    scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(index) / last);
    runner.Step();
    engine::ClickResult result = engine::ClickResult::NotClickable;
    for (auto& c : o->components()) {
        result = c->ScriptClick();
        if (result != engine::ClickResult::NotClickable) break;
    }
    return result;
}

// Clicks the action button `label` of the shown tab.
inline engine::ClickResult ClickAction(engine::testing::BareRunner& runner,
                                       const std::string& label) {
    return ClickInList(runner, Tavrel::ApiTestEditor::Instance()->buttonScroll(), label);
}

// Switches the tab `id` on.
inline bool OpenTab(engine::testing::BareRunner& runner, const std::string& id) {
    auto* console = Tavrel::ApiTestEditor::Instance();
    engine::SceneObject* tab = console ? ContentChild(console->tabScroll(), id) : nullptr;
    auto* toggle = tab ? tab->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) return false;
    toggle->SetIsOn(true);
    runner.Step();
    return true;
}

}  // namespace console_test
