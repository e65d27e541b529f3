// The model of the debug panel: a page builds a group of entries, each a label and an action on the
// panel's two argument texts. DebugUILogic owns the groups and their pages; the panel's view shares them,
// so that rebuilding the registry while the dialog shows a page frees nothing the view still uses.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace purlwick {

class DebugUILogic;
class DebugUICanvasView;
class DebugPageBase;

struct DebugMethodItem {
  using Action = std::function<void(const std::string& arg1, const std::string& arg2)>;

  std::string m_Name;
  // The dialog hides once the action has run.
  bool m_ClosePanel = false;
  Action m_ClickMethod;
};

struct DebugGroup {
  int m_Page = 0;
  // Also its key in the registry.
  std::string GroupName;
  std::vector<DebugMethodItem> m_DebugMethodItems;
  std::shared_ptr<DebugPageBase> PageHandler;
};

class DebugPageBase : public std::enable_shared_from_this<DebugPageBase> {
 public:
  virtual ~DebugPageBase() = default;

  virtual int Page() const = 0;
  virtual std::string GroupName() const = 0;
  virtual std::vector<DebugMethodItem> CreateDebugMethodItems(DebugUILogic& logic) = 0;
  // Around the entry buttons, with the panel; the items made there are the page's until ClearExtraItems.
  virtual void CreateExtraItemsBeforeMethods(DebugUICanvasView&) {}
  virtual void CreateExtraItemsAfterMethods(DebugUICanvasView&) {}
  virtual void ClearExtraItems() {}

  std::shared_ptr<DebugGroup> CreateGroup(DebugUILogic& logic) {
    auto group = std::make_shared<DebugGroup>();
    group->m_Page = Page();
    group->GroupName = GroupName();
    group->m_DebugMethodItems = CreateDebugMethodItems(logic);
    group->PageHandler = shared_from_this();
    return group;
  }
};

}  // namespace purlwick
