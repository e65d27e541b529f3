/*
 * Takes a panel from setup through showing and sliding to teardown. OnInit stores the data early,
 * because layer, name and sorting order are read from it, and calls RegisterUIEvent last, when
 * canvas, touch mask, animator and button reporters are in place. Showing and hiding end in
 * OnOpenFinish or OnCloseFinish, reached from the parameter component's actions, the end of a
 * slide, or directly when no clip can play. OnDelete works once: Teardown lets go of timers,
 * events and data, then the node is destroyed and the asset scope closed.
 */
#include "framework/ui/ui_panel_base.h"

#include "base/debug_utility.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/scene/screen.h"
#include "framework/core/hooks.h"
#include "framework/tasks/task_item.h"
#include "framework/ui/button_click_reporter.h"
#include "framework/ui/ugui_manager.h"
#include "framework/ui/ui_parameter.h"
#include "framework/utility/ugui_util.h"
#include "resource/asset_service_runtime.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "UIPanelBase";
constexpr int kOrdersPerLayer = 1000;
constexpr Color kVisibleTouchMask{1, 0, 0, 0.9f};

bool HasUnfinishedTask(const UIDataPtr& data) {
  return data && data->m_TaskItem && !data->m_TaskItem->CheckTaskFinish();
}

}  // namespace

ELayers UIPanelBase::Layer() const {
  return m_DataBase && m_DataBase->m_UIConfig ? m_DataBase->m_UIConfig->m_Elayer : ELayers::NONE;
}

std::string UIPanelBase::UIName() const {
  return m_DataBase && m_DataBase->m_UIConfig ? m_DataBase->m_UIConfig->m_Name : "DefaultUI";
}

void UIPanelBase::OnInit(UIDataPtr data) {
  // OnDelete clears initialised_, but deleted_ stays set, so a deleted panel can't be set up
  // again.
  if (deleted_ || std::exchange(initialised_, true)) return;
  InitParameter();
  m_DataBase = std::move(data);
  RefreshCanvas();
  // Comes after RefreshCanvas because the mask's order is worked out from the canvas's
  // sortingOrder.
  CreateTouchMask();
  timers.Init();
  EnsurePopupScaffoldIfPop();
  m_Animator = GetViewAnimator();
  GetComponent();
  for (Button* button : GetNode().GetComponentsInChildren<Button>()) {
    button->GetNode().GetOrAddComponent<UGUIButtonClickReporter>();
  }
  RegisterUIEvent();
}

void UIPanelBase::InitParameter() {
  // A template needs to name no references for its clips' events to be heard.
  if (GetComponent<Animator>() && !GetComponent<UIParameterBase>()) GetNode().AddComponent<UIParameter>();
  m_Parameter = GetComponent<UIParameterBase>();
  if (!m_Parameter) return;
  m_Parameter->InitDictionary();
  m_Parameter->SetAction(Bound(this, [this] { OnOpenFinish(); }), Bound(this, [this] { OnCloseFinish(); }));
}

Animator* UIPanelBase::GetViewAnimator() { return m_Animator ? m_Animator.Get() : GetComponent<Animator>(); }

Node* UIPanelBase::FindNode(std::string_view pathOrName) const {
  return UGUIUtil::FindPathOrDeepChild(ContentRoot(), {pathOrName}).Get();
}

Ref<Button> UIPanelBase::BindButton(std::string_view pathOrName, std::function<void()> action) {
  const Ref<Button> button = Find<Button>(pathOrName);
  UGUIUtil::BindButton(button, this, std::move(action));
  return button;
}

Node* UIPanelBase::GetObject(std::string_view key) const {
  return m_Parameter ? m_Parameter->GetObject(key) : nullptr;
}

void UIPanelBase::SetCustomAction(std::function<void(int)> action) {
  if (m_Parameter) m_Parameter->SetCustomAction(std::move(action));
}

void UIPanelBase::RefreshCanvas() {
  m_Canvas = GetNode().GetOrAddComponent<Canvas>();
  // In FEATURE (3) with order 2 the panel sorts at 3002. An order of 1000 would land on 4000,
  // where TAB begins, so orders have to stay below that. Without data the result is 0.
  m_Canvas->SortAt(static_cast<int>(Layer()) * kOrdersPerLayer +
                   (m_DataBase ? m_DataBase->m_CurrentOrder : 0));
  m_GraphicRaycaster = GetNode().GetOrAddComponent<GraphicRaycaster>();
  // The mask has its own canvas, so it must be moved along whenever the panel's order changes. On
  // the first call, from OnInit, there is no mask yet.
  if (touch_mask_canvas_) touch_mask_canvas_->SortAt(m_Canvas->sortingOrder + TouchMaskSortingOrderOffset);
}

void UIPanelBase::RefreshOrder(int index) {
  // The canvas is sorted again only when the index differs from the stored one.
  if (m_DataBase && std::exchange(m_DataBase->m_CurrentOrder, index) != index) RefreshCanvas();
}

void UIPanelBase::CreateTouchMask() {
  Canvas& canvas = GetNode().GetOrAddComponent<Canvas>();
  Node& node = GetNode().CreateChild("ViewTouchMask");
  node.SetActive(false);
  // Twice the screen, so that it still covers it inside a popup at half size.
  node.SetSize(Screen::Size() / canvas.ScaleFactor());
  // On a screen 1080 pixels wide with a scale factor of 1.5, the node is 720 units wide, 1440 once
  // doubled, which is 2160 pixels, or 1080 in a half-size popup.
  node.SetLocalScale(2);
  node.AddComponent<Image>().color =
      FrameworkHooks::Current().ui.show_touch_masks() ? kVisibleTouchMask : Color::Clear();
  node.AddComponent<Button>().transition = Transition::None;
  touch_mask_canvas_ = node.AddComponent<Canvas>();
  touch_mask_canvas_->SortAt(canvas.sortingOrder + TouchMaskSortingOrderOffset);
  node.AddComponent<GraphicRaycaster>();
  touch_mask_.Init(node);
}

void UIPanelBase::SetTakesInput(bool takes) {
  if (m_GraphicRaycaster) m_GraphicRaycaster->SetEnabled(takes);
}

void UIPanelBase::OnOpen(const std::string& openAni) {
  ResetTouchMask();
  DoShowAnimation(openAni);
  PlaySound();
}

void UIPanelBase::OnClose(const std::string& closeAni) {
  PlayCloseSound();
  SetTakesInput(false);
  DoHideAnimation(closeAni);
}

// True means the clip runs and its end must be reported by the clip itself. False, for a missing
// state, an inactive animator or an empty name, tells the caller to finish at once, or the panel
// would wait for an end that never comes.
bool UIPanelBase::PlayClip(const std::string& name) {
  if (!m_Animator || name.empty()) return false;
  const bool plays = m_Animator->HasState(name) && m_Animator->IsActiveAndEnabled();
  m_Animator->Play(name);
  return plays;
}

void UIPanelBase::DoShowAnimation(const std::string& openAni) {
  if (!PlayClip(openAni)) OnOpenFinish();
}

void UIPanelBase::DoHideAnimation(const std::string& closeAni) {
  if (!PlayClip(closeAni)) OnCloseFinish();
}

void UIPanelBase::CloseSelf() {
  if (UGUIManager* manager = UGUIManager::InstanceOrNull()) return manager->CloseUI(this);
  // With no config UIName gives just "DefaultUI", so the node's name is logged instead.
  const std::string name = Layer() == ELayers::NONE ? GetNode().Name() : UIName();
  DebugUtility::LogWarning(kTag,
                           "CloseSelf skipped UGUIManager.CloseUI because UGUIManager is null. ui=" + name);
  OnDelete();
}

void UIPanelBase::TaskSetAsFinish() {
  // Holds its own pointer for the call, as finishing the task may lead to the data dropping
  // m_TaskItem.
  if (HasUnfinishedTask(m_DataBase)) TaskItemPtr(m_DataBase->m_TaskItem)->SetAsFinish();
}

void UIPanelBase::OnDelete() {
  // Set before anything else, so a hook in Teardown that calls OnDelete again returns here.
  if (std::exchange(deleted_, true)) return;
  initialised_ = false;
  // Read now, because Teardown moves the data away and the log would then say "DefaultUI".
  const std::string name = UIName();
  const std::shared_ptr<AssetScope> scope = std::move(asset_scope_);
  try {
    Teardown();
  } catch (const std::exception& error) {
    DebugUtility::LogError(kTag, Format("OnDelete 异常：{0}\n{1}", name, error.what()));
  }
  GetNode().Destroy();
  // The node lasts out the frame, so its assets are kept until the frame is over.
  if (scope) AssetServiceRuntime::CloseScopeAfterCurrentFrame(scope);
}

void UIPanelBase::Teardown() {
  ReleasePopup();
  // The node lasts out the frame, and a delay that is due in it would find the data gone.
  timers.RemoveAll();
  touch_mask_.Destroy();
  touch_mask_canvas_ = nullptr;
  // The data lets go of its task whatever the hook does, or the popup queue would wait for ever.
  std::exception_ptr failure;
  try {
    UnRegisterUIEvent();
  } catch (...) {
    // Kept and rethrown at the end, so the remaining steps still run and OnDelete logs the error.
    failure = std::current_exception();
  }
  if (m_Parameter) m_Parameter->ClearAction();
  // Looks at m_TaskItem alone; a task held in NormalTaskUIData's m_TaskItemBase is finished by the
  // data's OnDelete below.
  if (!hands_data_on_ && HasUnfinishedTask(m_DataBase)) {
    DebugUtility::LogError("UITask", "当前UI是由Task打开的，请确保UI关闭后不会导致任务链阻塞");
  }
  released_data_ = std::move(m_DataBase);
  m_GraphicRaycaster = nullptr;
  m_Canvas = nullptr;
  m_Parameter = nullptr;
  // Skipped when the data is handed on, since it must keep its task and action for its next user.
  if (released_data_ && !hands_data_on_) released_data_->OnDelete();
  if (failure) std::rethrow_exception(failure);
}

// For a panel 1080 wide, -1080 on the left and 1080 on the right.
float UIPanelBase::OffscreenX(bool left) const { return GetNode().Size().x * (left ? -1 : 1); }

void UIPanelBase::Slide(float toX, std::function<void()> done) {
  // Callbacks passed in capture a bare this, so the tween is linked to the panel.
  Tween::MoveAnchored(GetNode(), {toX, 0}, slideTime)
      .SetEase(slideEase)
      .SetLink(this)
      .OnComplete(std::move(done));
}

void UIPanelBase::OnOpenMove(bool fromLeft) {
  GetNode().SetAnchoredPosition({OffscreenX(fromLeft), 0});
  Slide(0, [this] { OnOpenFinish(); });
}

void UIPanelBase::OnCloseMove(bool toLeft) {
  SetTakesInput(false);
  Slide(OffscreenX(toLeft), [this] { OnCloseFinish(); });
}

void UIPanelBase::OnMoveIn(bool fromLeft) {
  GetNode().SetAnchoredPosition({OffscreenX(fromLeft), 0});
  PreMoveInDealAction();
  Slide(0, nullptr);
}

void UIPanelBase::OnMoveOut(bool toLeft) {
  SetTakesInput(false);
  // The panel is only moved aside, not closed: OnCloseFinish isn't called, and input comes back
  // once the slide ends.
  Slide(OffscreenX(toLeft), [this] { SetTakesInput(true); });
}

void UIPanelBase::ShowAdShow(std::string_view placement) {
  // The flag is set before the hook runs, so a panel offers an ad once, whatever placement later
  // calls name.
  if (!std::exchange(ad_offered_, true)) FrameworkHooks::Current().ui.pre_show_ad(placement);
}

void UIPanelBase::BindAssetScope(std::shared_ptr<AssetScope> scope) {
  // Binding the same scope twice is allowed; a different one, or null, throws while one is bound.
  if (asset_scope_ && asset_scope_ != scope) {
    throw std::logic_error("UI " + UIName() + " 已绑定资源作用域，不能重复绑定。");
  }
  asset_scope_ = std::move(scope);
}

std::shared_ptr<AssetScope> UIPanelBase::GetAssetScope() const {
  // A scope that has been closed counts as none.
  return asset_scope_ && asset_scope_->IsOpen() ? asset_scope_ : nullptr;
}

void UIPanelBase::SetScopedSprite(std::string_view atlasPath, std::string_view imageName, Ref<Image> image,
                                  bool hide, std::function<void()> done) {
  TextureManager::Instance().SetScopedSprite(atlasPath, imageName, image, GetAssetScope(), hide,
                                             {this, std::move(done)});
}

void UIPanelBase::SetScopedTargetSprite(std::string_view spritePath, Ref<Image> image, bool hide,
                                        std::function<void()> done) {
  TextureManager::Instance().SetScopedTargetSprite(spritePath, image, GetAssetScope(), hide,
                                                   {this, std::move(done)});
}

}  // namespace purlwick
