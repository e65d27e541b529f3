/*
 * Forwards the start-up loading calls to the LoadingCanvasLogic on the same node, and shares one
 * full-screen input blocker among many requests. A successful acquire adds an entry to a map and a
 * release takes it out; after either, the blocker's darkness and visibility are worked out afresh
 * from what is left, so requests may end in any order. GlobalInputBlockerHandle ties one request
 * to a scope.
 */
#include "app/loading/builtin_ui_component.h"

#include "app/flow/main_game_base.h"
#include "app/loading/loading_canvas_logic.h"
#include "base/debug_utility.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "platform/hooks.h"

namespace purlwick {

GlobalInputBlockerHandle::GlobalInputBlockerHandle(BuiltinUIComponentBase& owner, int request)
    : owner_(owner), request_(request) {}

GlobalInputBlockerHandle& GlobalInputBlockerHandle::operator=(GlobalInputBlockerHandle&& other) noexcept {
  if (this == &other) return *this;
  Release();
  // The moved-from handle loses its owner and so turns invalid; otherwise both handles would
  // release the same request.
  owner_ = std::exchange(other.owner_, nullptr);
  request_ = other.request_;
  return *this;
}

void GlobalInputBlockerHandle::Release() {
  if (IsValid()) std::exchange(owner_, nullptr)->ReleaseGlobalInputBlocker(request_);
}

LoadingCanvasLogic* BuiltinUIComponentBase::Page() const {
  auto* page = GetComponent<LoadingCanvasLogic>();
  if (!page) DebugUtility::LogError("BuiltinUIComponentBase", "BuiltinUI 节点缺少 LoadingCanvasLogic 组件。");
  return page;
}

void BuiltinUIComponentBase::PlayLoadingShow() {
  if (LoadingCanvasLogic* page = Page()) page->PlayLoadingShow();
}

void BuiltinUIComponentBase::RefreshLoadingText() {
  if (LoadingCanvasLogic* page = Page()) page->RefreshLoadingText();
}

void BuiltinUIComponentBase::BeginStartupLoading() {
  if (LoadingCanvasLogic* page = Page()) page->BeginStartupLoading();
}

void BuiltinUIComponentBase::FinishStartupLoading(std::function<void()> on_complete) {
  StartupFlags::Current().IsFirstScreenReady = true;
  if (LoadingCanvasLogic* page = Page()) {
    page->FinishStartupLoading(std::move(on_complete));
  } else if (on_complete) {
    // Without a page there is nothing to wait for, so the caller still gets its callback and the
    // start-up goes on.
    on_complete();
  }
}

bool BuiltinUIComponentBase::IsStartupLoadingShowing() const {
  const LoadingCanvasLogic* page = Page();
  return page && page->IsShowing();
}

int BuiltinUIComponentBase::AcquireGlobalInputBlocker(float alpha, std::string reason) {
  if (!EnsureBlocker()) {
    DebugUtility::LogError("BuiltinUIComponentBase: 全局输入蒙层创建失败，无法屏蔽点击。");
    // A handle built on 0 counts as invalid and releases nothing.
    return 0;
  }
  requests_[++last_request_] = {Clamp01(alpha), std::move(reason)};
  RefreshBlocker();
  return last_request_;
}

void BuiltinUIComponentBase::ReleaseGlobalInputBlocker(int request) {
  if (requests_.erase(request)) RefreshBlocker();
}

void BuiltinUIComponentBase::OnDestroy() {
  // The blocker is a child of the canvas, so it has to be hidden here. Handles released later find
  // no entry and change nothing.
  requests_.clear();
  RefreshBlocker();
}

bool BuiltinUIComponentBase::EnsureBlocker() {
  if (blocker_) return true;
  const MainGameBase* root = MainGameBase::InstanceOrNull();
  Node* canvas = root ? root->FindGameObject("Canvas") : nullptr;
  if (!canvas) return false;

  // A blocker already under the canvas is taken over, so that there are never two of this name
  // made here.
  Node* adopted = canvas->Find(GlobalInputBlockerName);
  Node& node = adopted ? *adopted : canvas->CreateChild(GlobalInputBlockerName);
  node.SetActive(false);
  node.Stretch();
  node.GetOrAddComponent<Canvas>().SortAt(GlobalInputBlockerSortingOrder);
  node.GetOrAddComponent<GraphicRaycaster>();
  blocker_ = node.GetOrAddComponent<Image>();
  return true;
}

void BuiltinUIComponentBase::RefreshBlocker() {
  if (!blocker_) return;
  blocker_->color = Color::Clear();
  // With requests of alpha 0 and 0.6 the blocker shows 0.6; when the darker one ends it falls to
  // 0, yet the node stays active for the other.
  for (const auto& [id, request] : requests_) blocker_->color.a = std::max(blocker_->color.a, request.alpha);
  blocker_->GetNode().SetActive(!requests_.empty());
}

}  // namespace purlwick
