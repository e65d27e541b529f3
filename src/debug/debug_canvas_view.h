// The debug panel "DebugCanvas", drawn above every layer: a floating button that opens the dialog, and
// the dialog with its argument fields, page drop-down, one tab per page and the selected page's entries.
// It shares the groups and pages of DebugUILogic, so that a rebuild of the registry frees nothing it uses.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/math.h"
#include "debug/debug_page.h"
#include "framework/ui/ui_panel_base.h"

namespace purlwick {

class Button;
class CanvasGroup;
class ContentSizeFitter;
class GridLayoutGroup;
class InputField;
class Label;
class Template;
class DebugUICanvasView;

// A tab: selecting it builds its page's entries.
class DebugGroupBtn : public Tracked {
 public:
  DebugGroupBtn(Node& btn_object, DebugUICanvasView& debug_view, std::shared_ptr<DebugGroup> debug_group);
  void OnSelect();
  const std::string& GetName() const { return m_DebugGroup->GroupName; }
  void SetSelected(bool selected);
  void OnDelete();

 private:
  Ref<DebugUICanvasView> m_DebugView;
  Ref<Node> m_BtnObject;
  Ref<Button> m_Btn;
  std::shared_ptr<DebugGroup> m_DebugGroup;
};

// An entry's button: runs its action with the two argument texts as typed.
class DebugMethodBtn : public Tracked {
 public:
  DebugMethodBtn(Node& btn_object, DebugMethodItem method_item, DebugUICanvasView& debug_view);
  void OnClick();
  void OnDelete();

 private:
  Ref<DebugUICanvasView> m_DebugView;
  Ref<Node> m_BtnObject;
  Ref<Button> m_Btn;
  DebugMethodItem m_MethodItem;
};

class DebugUICanvasView : public UIPanelBase {
 public:
  static constexpr int DebugCanvasSortingOrder = 9000;
  // The toast, while this panel is open.
  static constexpr int ToastSortingOrder = 9100;
  // The page numbers the drop-down offers.
  static constexpr int DropdownPageCount = 2;

  void OnInit(UIDataPtr data) override;
  void RefreshCanvas() override;
  void OnUpdate() override;
  void OnDelete() override;

  void ShowDebugButton();
  // The button's picture goes clear; it stays where it is and answers taps.
  void HideBtn();
  // Both buttons go clear; both still answer taps.
  void HideDebugButtons();
  void OnDebugBtnClick();
  void OnCloseBtnClick();
  void OpenLevel();
  void DropdownValue(int value);
  std::pair<std::string, std::string> GetArgs() const;

  void CreateGroups();
  void ClearGroups();
  void CreateMethods(const std::shared_ptr<DebugGroup>& group);
  void ClearMethods();

  // Copies placed under the method area, owned by the caller; null while the template is loading.
  Node* CreateDebugButtonItem();
  Node* CreateDebugInputItem();
  Node* CreateDebugToggleItem();
  Node* GetMethodContentTransform() const { return m_MethodContent.Get(); }
  float GetMethodContentWidth() const;
  float GetMethodContentLayoutWidth() const { return GetMethodContentWidth(); }
  void SetMethodContentLogListMode(bool enabled);
  void SetMethodContentLayoutHeight(float height);

  const std::string& SelectedGroup() const { return m_SelectGroup; }
  bool IsDialogShown() const;

 protected:
  void PlaySound() override {}
  void PlayCloseSound() override {}

 private:
  Node* CreateItem(const std::shared_ptr<Template>& item);
  void RefreshDropdownLabel();
  void CaptureOriginalMethodGridLayout();

  std::shared_ptr<Template> m_BtnItem;
  std::shared_ptr<Template> m_InputItem;
  std::shared_ptr<Template> m_ToggleItem;
  Ref<Node> m_DialogPanel;
  Ref<Button> m_CloseBtn;
  Ref<Button> m_DebugBtn;
  Ref<Button> m_LevelBtn;
  Ref<CanvasGroup> m_DebugBtnCanvasGroup;
  Ref<CanvasGroup> m_LevelBtnCanvasGroup;
  int m_CurrentPage = -1;
  std::string m_SelectGroup;
  Ref<Node> m_GroupContent;
  Ref<Node> m_MethodContent;
  Ref<InputField> m_Arg1;
  Ref<InputField> m_Arg2;
  Ref<Button> m_Dropdown;
  Ref<Label> m_DropdownLabel;
  Ref<GridLayoutGroup> m_MethodGridLayout;
  Ref<ContentSizeFitter> m_MethodContentSizeFitter;
  bool m_MethodLogListMode = false;
  bool m_HasOriginalMethodGridLayout = false;
  std::array<float, 4> m_OriginalMethodGridPadding{};
  Vec2 m_OriginalMethodGridCellSize;
  Vec2 m_OriginalMethodGridSpacing;
  int m_OriginalMethodGridColumns = 2;
  std::shared_ptr<DebugPageBase> m_CurrentDebugPage;
  std::vector<std::unique_ptr<DebugGroupBtn>> m_DebugGroupBtns;
  std::vector<std::unique_ptr<DebugMethodBtn>> m_DebugMethodBtns;
};

}  // namespace purlwick
