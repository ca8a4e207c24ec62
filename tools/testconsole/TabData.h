#pragma once
// A console tab as described by a test scene: its id, then its inputs and buttons in the order in
// which they were added. Misuse (no id, empty or repeated keys, no callback) is logged as an
// error naming the tab and adds nothing.

#include <string>
#include <vector>

#include "tools/testconsole/ActionData.h"
#include "tools/testconsole/ApiTestEditor.h"
#include "tools/testconsole/ParamData.h"

namespace Tavrel {

class ApiTestEditor::TabData {
  public:
    // An empty id is logged; the tab then refuses every parameter and action.
    explicit TabData(std::string inId);

    const std::string& Id() const { return _id; }

    TabData& AddParam(const std::string& inKey, const std::string& inValue,
                      const std::string& inDescription);
    TabData& AddAction(const std::string& inKey, ActionData::Callback inAction);

    const std::vector<ParamData>& GetParams() const { return _params; }
    const std::vector<ActionData>& GetActions() const { return _actions; }
    void Clear();

  private:
    // The first refusal for `inKey`, as "<message>." text, or empty when the key may be added.
    std::string KeyProblem(const std::string& inKey, bool exists) const;
    void Refuse(const char* operation, const std::string& problem) const;

    std::string _id;
    std::vector<ParamData> _params;
    std::vector<ActionData> _actions;
};

}  // namespace Tavrel
