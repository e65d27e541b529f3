/*
 * Runs the debug panel: tabs for the groups of a page, a grid of action buttons and two argument
 * fields. Opening the dialog or changing the page rebuilds the tabs from DebugUILogic and selects
 * one. That calls CreateMethods, which replaces the action area with the group's buttons and the
 * extra items of its page handler. A click on an action hands it both argument texts. The
 * selection is kept as a group name, because the tab objects do not survive a rebuild.
 */
#include "debug/debug_canvas_view.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "base/format.h"
#include "debug/debug_ui_logic.h"
#include "debug/overlays/idle_timer_debug_display.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "framework/assets/asset_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/session/base_master.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

constexpr char kItemFolder[] = "UITemplate/DebugUI/Template";
const Color kTabColor{0.6f, 0.62f, 0.8f, 1};
const Color kSelectedTabColor{1, 1, 1, 1};

// A template without a "Text" label is left as it is.
void SetChildText(Node& root, std::string_view text) {
  if (Label* label = root.Find<Label>("Text")) label->SetText(text);
}

}  // namespace

DebugGroupBtn::DebugGroupBtn(Node& btn_object, DebugUICanvasView& debug_view,
                             std::shared_ptr<DebugGroup> debug_group)
    : m_DebugView(&debug_view),
      m_BtnObject(&btn_object),
      m_Btn(btn_object.GetComponent<Button>()),
      m_DebugGroup(std::move(debug_group)) {
  // Named for its page, so that a script can find it.
  btn_object.SetName(m_DebugGroup->GroupName);
  SetChildText(btn_object, m_DebugGroup->GroupName);
  SetSelected(false);
  if (m_Btn) {
    // Clears earlier connections, so that one click runs OnSelect once.
    m_Btn->onClick.DisconnectAll();
    m_Btn->onClick.Connect(this, [this] { OnSelect(); });
  }
}

void DebugGroupBtn::OnSelect() {
  // The tab does not colour itself here: CreateMethods recolours the whole row by name.
  if (m_DebugView) m_DebugView->CreateMethods(m_DebugGroup);
}

void DebugGroupBtn::SetSelected(bool selected) {
  if (m_BtnObject)
    UGUIUtil::SetImageColor(m_BtnObject->GetComponent<Image>(), selected ? kSelectedTabColor : kTabColor);
}

// The click handler captures `this`, so it is disconnected before the owner frees the object. With
// the references cleared, a second call finds nothing to do.
void DebugGroupBtn::OnDelete() {
  if (m_Btn) m_Btn->onClick.DisconnectAll();
  if (m_BtnObject) m_BtnObject->Destroy();
  m_BtnObject = {};
  m_Btn = {};
  m_DebugView = {};
  m_DebugGroup = nullptr;
}

DebugMethodBtn::DebugMethodBtn(Node& btn_object, DebugMethodItem method_item, DebugUICanvasView& debug_view)
    : m_DebugView(&debug_view),
      m_BtnObject(&btn_object),
      m_Btn(btn_object.GetComponent<Button>()),
      m_MethodItem(std::move(method_item)) {
  if (m_Btn) {
    m_Btn->onClick.DisconnectAll();
    m_Btn->onClick.Connect(this, [this] { OnClick(); });
  }
  // Named for its label, so that a script can find it; a path would take a slash for a step.
  std::string name = m_MethodItem.m_Name;
  // The label "Add/Remove" gives a node named "Add_Remove"; the visible text keeps its slash.
  std::ranges::replace(name, '/', '_');
  btn_object.SetName(name);
  SetChildText(btn_object, m_MethodItem.m_Name);
}

void DebugMethodBtn::OnClick() {
  if (!m_MethodItem.m_ClickMethod || !m_DebugView) return;
  // The action may rebuild the method area, and this button with it: keep what follows it on the stack.
  const Ref<DebugUICanvasView> view = m_DebugView;
  const DebugMethodItem::Action action = m_MethodItem.m_ClickMethod;
  const bool close = m_MethodItem.m_ClosePanel;
  const auto [arg1, arg2] = view->GetArgs();
  // From here on only the locals may be used. If the action rebuilds the area, OnDelete clears
  // m_MethodItem and m_DebugView, and ClearMethods then frees this object.
  action(arg1, arg2);
  if (close && view) view->OnCloseBtnClick();
}

void DebugMethodBtn::OnDelete() {
  if (m_Btn) m_Btn->onClick.DisconnectAll();
  if (m_BtnObject) m_BtnObject->Destroy();
  m_BtnObject = {};
  m_Btn = {};
  m_DebugView = {};
  m_MethodItem = {};
}

// Finds the parts by name, connects the buttons and requests the three item templates. A part that
// is not found stays empty, which is why the later methods test before use.
void DebugUICanvasView::OnInit(UIDataPtr data) {
  UIPanelBase::OnInit(std::move(data));
  m_DialogPanel = Find("DebugPanel");
  UGUIUtil::SetActive(m_DialogPanel, false);
  m_CloseBtn = Find<Button>("DebugPanel/CloseBtn");
  m_DebugBtn = Find<Button>("DebugBtn");
  m_LevelBtn = Find<Button>("LevelBtn");
  m_DebugBtnCanvasGroup = Find<CanvasGroup>("DebugBtn");
  m_LevelBtnCanvasGroup = Find<CanvasGroup>("LevelBtn");
  UGUIUtil::SetActive(m_DebugBtn, BaseMaster::IsDebug);
  // The level tools stand beside the debug button in a debug build.
  UGUIUtil::SetActive(m_LevelBtn, BaseMaster::IsDebug);
  m_GroupContent = Find("GroupContent");
  m_MethodContent = Find("MethodContent");
  m_MethodGridLayout = Find<GridLayoutGroup>("MethodContent");
  m_MethodContentSizeFitter = Find<ContentSizeFitter>("MethodContent");
  m_Arg1 = Find<InputField>("Arg1");
  m_Arg2 = Find<InputField>("Arg2");
  m_Dropdown = Find<Button>("Dropdown");
  m_DropdownLabel = Find<Label>("DebugPanel/Dropdown/Label");

  // Drops earlier connections first, so that a repeated OnInit would not make a click act twice.
  for (const Ref<Button>& button : {m_CloseBtn, m_DebugBtn, m_LevelBtn, m_Dropdown}) {
    if (button) button->onClick.DisconnectAll();
  }
  if (m_CloseBtn) m_CloseBtn->onClick.Connect(this, [this] { OnCloseBtnClick(); });
  if (m_DebugBtn) m_DebugBtn->onClick.Connect(this, [this] { OnDebugBtnClick(); });
  if (m_LevelBtn) m_LevelBtn->onClick.Connect(this, [this] { OpenLevel(); });
  if (m_Dropdown) {
    // Each click moves one page on and wraps from DropdownPageCount - 1 to 0. A negative page,
    // meaning none chosen yet, counts as 0.
    m_Dropdown->onClick.Connect(
        this, [this] { DropdownValue((std::max(m_CurrentPage, 0) + 1) % DropdownPageCount); });
  }
  RefreshDropdownLabel();

  AssetManager& assets = AssetManager::Instance();
  // The members are set when the callbacks run. Until then they are null, and CreateItem returns
  // null for them.
  assets.LoadAsset<Template>(this, kItemFolder, "ButtonItem.template",
                             [this](auto item) { m_BtnItem = std::move(item); });
  assets.LoadAsset<Template>(this, kItemFolder, "InputItem.template",
                             [this](auto item) { m_InputItem = std::move(item); });
  assets.LoadAsset<Template>(this, kItemFolder, "ToggleItem.template",
                             [this](auto item) { m_ToggleItem = std::move(item); });
}

void DebugUICanvasView::RefreshCanvas() {
  UIPanelBase::RefreshCanvas();
  // Set after the base call, so that this order is the last one written.
  if (m_Canvas) m_Canvas->SortAt(DebugCanvasSortingOrder);
}

void DebugUICanvasView::OnUpdate() {
  UIPanelBase::OnUpdate();
  // The entries answer in toasts, which would otherwise show under the dialog.
  if (UIPanelBase* toast = UGUIManager::Instance().GetUIPanelItem(UIStringConfig::TOAST)) {
    // Raises the toast only when it sits too low, so a higher order is kept and SortAt is not
    // repeated each frame.
    if (Canvas* canvas = toast->GetCanvas(); canvas && canvas->sortingOrder < ToastSortingOrder)
      canvas->SortAt(ToastSortingOrder);
  }
  // Runs with each update of the panel, whether or not the dialog is open.
  PurlwickIdleTimerDebugDisplay::Tick();
}

// The tabs, actions and click handlers go before the base class cleans up, and the templates after
// the items made from them.
void DebugUICanvasView::OnDelete() {
  ClearGroups();
  ClearMethods();
  for (const Ref<Button>& button : {m_CloseBtn, m_DebugBtn, m_LevelBtn, m_Dropdown}) {
    if (button) button->onClick.DisconnectAll();
  }
  UIPanelBase::OnDelete();
  m_BtnItem = m_InputItem = m_ToggleItem = nullptr;
  m_SelectGroup.clear();
}

void DebugUICanvasView::ShowDebugButton() {
  if (!m_DebugBtn) return;
  // Activates the buttons even where OnInit switched them off because BaseMaster::IsDebug was
  // false.
  m_DebugBtn->GetNode().SetActive(true);
  UGUIUtil::SetActive(m_LevelBtn, true);
  if (m_DebugBtnCanvasGroup) {
    m_DebugBtnCanvasGroup->alpha = 1;
    m_DebugBtnCanvasGroup->interactable = true;
    m_DebugBtnCanvasGroup->blocksRaycasts = true;
  }
}

// Clears the colours of the button and its icon alone: the node stays active and its click handler
// connected.
void DebugUICanvasView::HideBtn() {
  if (m_DebugBtn) UGUIUtil::SetImageColor(m_DebugBtn->GetNode().GetComponent<Image>(), Color{0, 0, 0, 0});
  if (m_DebugBtn) {
    if (Node* icon = m_DebugBtn->GetNode().Find("Icon"))
      UGUIUtil::SetImageColor(icon->GetComponent<Image>(), Color{0, 0, 0, 0});
  }
}

// Changes alpha only; `interactable` and `blocksRaycasts` keep their values.
void DebugUICanvasView::HideDebugButtons() {
  if (m_DebugBtnCanvasGroup) m_DebugBtnCanvasGroup->alpha = 0;
  if (m_LevelBtnCanvasGroup) m_LevelBtnCanvasGroup->alpha = 0;
}

// Opens the dialog, and also redraws it after a page change. Without the button template there is
// nothing to build tabs from, so a click before it has loaded does nothing.
void DebugUICanvasView::OnDebugBtnClick() {
  if (!m_BtnItem) return;
  // Without this, every opening would add a second set of tabs to the first.
  ClearGroups();
  UGUIUtil::SetActive(m_DialogPanel, true);
  if (m_CurrentPage < 0) m_CurrentPage = 0;
  RefreshDropdownLabel();
  CreateGroups();
  DebugGroupBtn* selected = nullptr;
  if (!m_SelectGroup.empty()) {
    for (const auto& button : m_DebugGroupBtns) {
      // There is no early exit, so the last of several groups with the same name is selected.
      if (button->GetName() == m_SelectGroup) selected = button.get();
    }
  }
  // The remembered group may belong to another page; the first tab then takes over. A page without
  // groups leaves nothing selected.
  if (!selected && !m_DebugGroupBtns.empty()) {
    selected = m_DebugGroupBtns.front().get();
    m_SelectGroup = selected->GetName();
  }
  // Runs even if the same group was open before, so its actions and extra items are rebuilt at
  // each opening.
  if (selected) selected->OnSelect();
}

bool DebugUICanvasView::IsDialogShown() const { return m_DialogPanel && m_DialogPanel->ActiveSelf(); }

// Only hides the dialog. Its tabs, actions and extra items stay until the next opening or
// OnDelete.
void DebugUICanvasView::OnCloseBtnClick() { UGUIUtil::SetActive(m_DialogPanel, false); }

void DebugUICanvasView::OpenLevel() {
  UGUIManager::Instance().ShowUI(UIStringConfig::DEBUG_LEVEL, std::make_shared<UIDataBase>());
}

void DebugUICanvasView::DropdownValue(int value) {
  m_CurrentPage = value;
  DebugUtility::Log("DebugUICanvasView", Format("CurrentPage={0}", value));
  // Needed for a page without groups: no tab is selected there, so CreateMethods would not run to
  // remove the old page's buttons.
  ClearMethods();
  OnDebugBtnClick();
}

// A missing field gives an empty text. The texts are passed on as typed, and the actions do the
// parsing.
std::pair<std::string, std::string> DebugUICanvasView::GetArgs() const {
  return {m_Arg1 ? m_Arg1->Text() : "", m_Arg2 ? m_Arg2->Text() : ""};
}

void DebugUICanvasView::CreateGroups() {
  auto* logic = LogicManager::Find<DebugUILogic>();
  if (!logic || !m_GroupContent) return;
  for (const auto& group : logic->GetDebugGroups(m_CurrentPage)) {
    if (m_SelectGroup.empty()) m_SelectGroup = group->GroupName;
    // Relies on m_BtnItem being loaded, which OnDebugBtnClick checks before it calls this method.
    Node& copy = Instantiate(*m_BtnItem, m_GroupContent.Get());
    m_DebugGroupBtns.push_back(std::make_unique<DebugGroupBtn>(copy, *this, group));
  }
}

void DebugUICanvasView::ClearGroups() {
  // OnDelete destroys the scene nodes; clearing the list then frees the objects that wrapped them.
  for (const auto& button : m_DebugGroupBtns) button->OnDelete();
  m_DebugGroupBtns.clear();
}

void DebugUICanvasView::CreateMethods(const std::shared_ptr<DebugGroup>& group) {
  if (!group) return;
  m_SelectGroup = group->GroupName;
  for (const auto& button : m_DebugGroupBtns) button->SetSelected(button->GetName() == m_SelectGroup);
  // Must come before the new page handler is stored. ClearMethods clears the extra items of
  // whatever m_CurrentDebugPage holds and resets it, so in the other order the old page's items
  // would remain.
  ClearMethods();
  m_CurrentDebugPage = group->PageHandler;
  // The page handler adds items on both sides of the loop, so the order of creation places them
  // before and after the action buttons.
  if (m_CurrentDebugPage) m_CurrentDebugPage->CreateExtraItemsBeforeMethods(*this);
  for (const DebugMethodItem& item : group->m_DebugMethodItems) {
    if (Node* copy = CreateItem(m_BtnItem))
      m_DebugMethodBtns.push_back(std::make_unique<DebugMethodBtn>(*copy, item, *this));
  }
  if (m_CurrentDebugPage) m_CurrentDebugPage->CreateExtraItemsAfterMethods(*this);
}

void DebugUICanvasView::ClearMethods() {
  // The handler leaves the member before it is called, so a nested ClearMethods would not clear it
  // twice. The local pointer keeps it alive meanwhile.
  if (const std::shared_ptr<DebugPageBase> page = std::exchange(m_CurrentDebugPage, nullptr))
    page->ClearExtraItems();
  for (const auto& button : m_DebugMethodBtns) button->OnDelete();
  m_DebugMethodBtns.clear();
}

// Gives null while the template is not loaded or when there is no method area, so callers have to
// test the result.
Node* DebugUICanvasView::CreateItem(const std::shared_ptr<Template>& item) {
  if (!item || !m_MethodContent) return nullptr;
  return &Instantiate(*item, m_MethodContent.Get());
}

Node* DebugUICanvasView::CreateDebugButtonItem() { return CreateItem(m_BtnItem); }
Node* DebugUICanvasView::CreateDebugInputItem() { return CreateItem(m_InputItem); }
Node* DebugUICanvasView::CreateDebugToggleItem() { return CreateItem(m_ToggleItem); }

// Tries the area's own width, then its parent's, then 820. A width of 1 or below is treated as
// unusable.
float DebugUICanvasView::GetMethodContentWidth() const {
  if (!m_MethodContent) return 820;
  if (m_MethodContent->Size().x > 1) return m_MethodContent->Size().x;
  if (const Node* parent = m_MethodContent->Parent(); parent && parent->Size().x > 1) return parent->Size().x;
  return 820;
}

void DebugUICanvasView::CaptureOriginalMethodGridLayout() {
  // Captures once, so that a later call can't replace the saved values with changed ones. Without
  // a grid the flag stays false, and the next call tries again.
  if (m_HasOriginalMethodGridLayout || !m_MethodGridLayout) return;
  m_OriginalMethodGridPadding = m_MethodGridLayout->padding;
  m_OriginalMethodGridCellSize = m_MethodGridLayout->cellSize;
  m_OriginalMethodGridSpacing = m_MethodGridLayout->spacing;
  m_OriginalMethodGridColumns = m_MethodGridLayout->columns;
  m_HasOriginalMethodGridLayout = true;
}

// Switches the method area between the button grid and a list whose items the grid does not place.
// Asking for the current mode again returns early, without a new layout pass.
void DebugUICanvasView::SetMethodContentLogListMode(bool enabled) {
  if (!m_MethodContent || m_MethodLogListMode == enabled) return;
  m_MethodLogListMode = enabled;
  if (enabled) {
    CaptureOriginalMethodGridLayout();
    if (m_MethodContentSizeFitter) {
      m_MethodContentSizeFitter->horizontal = FitMode::Unconstrained;
      // With the fitter unconstrained, the height given to SetMethodContentLayoutHeight is not
      // overridden by it.
      m_MethodContentSizeFitter->vertical = FitMode::Unconstrained;
    }
    if (m_MethodGridLayout) m_MethodGridLayout->SetEnabled(false);
  } else {
    if (m_MethodGridLayout) {
      // False when no grid was there to capture; its settings are then left alone, and it is only
      // enabled.
      if (m_HasOriginalMethodGridLayout) {
        m_MethodGridLayout->padding = m_OriginalMethodGridPadding;
        m_MethodGridLayout->cellSize = m_OriginalMethodGridCellSize;
        m_MethodGridLayout->spacing = m_OriginalMethodGridSpacing;
        m_MethodGridLayout->columns = m_OriginalMethodGridColumns;
      }
      m_MethodGridLayout->SetEnabled(true);
    }
    if (m_MethodContentSizeFitter) {
      m_MethodContentSizeFitter->horizontal = FitMode::Unconstrained;
      // Lets the area take its preferred height from the grid again. This is a fixed setting, as
      // the fitter's earlier modes are not saved.
      m_MethodContentSizeFitter->vertical = FitMode::Preferred;
    }
  }
  UiLayout::MarkDirty(*m_MethodContent);
}

// Changes the height and keeps the width; a negative height becomes 0.
void DebugUICanvasView::SetMethodContentLayoutHeight(float height) {
  if (!m_MethodContent) return;
  const Vec2 delta = m_MethodContent->SizeDelta();
  m_MethodContent->SetSizeDelta({delta.x, std::max(height, 0.f)});
}

void DebugUICanvasView::RefreshDropdownLabel() {
  // Pages are shown counting from 0, and a negative page shows as 0.
  UGUIUtil::SetText(m_DropdownLabel, Format("第 {0} 页", std::max(m_CurrentPage, 0)));
}

}  // namespace purlwick
