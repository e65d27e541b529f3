/*
 * Matches a view to its request by comparing the shared PlayVideoData pointer with current_data_.
 * A request goes from OpenInternal to Show; the view reports back from OnInit, where a mismatch
 * closes it, and from OnDelete, where the result decides whether m_AdsCallback runs. While no view
 * exists, the logic ends the request itself. current_data_ is cleared before the callback runs, so
 * the callback can open a new request.
 */
#include "home/ads/video_loading.h"

#include "app/flow/scene_singletons.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "base/names.h"
#include "base/scheduler.h"
#include "engine/animation/animator.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/animation_util.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "AdVideoUIView";

void Run(std::function<void()> action) {
  if (action) action();
}

}  // namespace

void PlayVideoData::OnDelete() {
  m_AdsCallback = nullptr;
  m_CancelCallback = nullptr;
  UIDataBase::OnDelete();
}

// ---- Logic

void AdVideoUILogic::ShowVideoLoading() {
  auto data = std::make_shared<PlayVideoData>();
  data->m_AutoClose = false;
  OpenInternal(std::move(data));
}

void AdVideoUILogic::OpenUI(Action callback) {
  auto data = std::make_shared<PlayVideoData>();
  data->m_AdsCallback = std::move(callback);
  OpenInternal(std::move(data));
}

void AdVideoUILogic::OpenRewardLoadUI(Action on_completed) {
  auto data = std::make_shared<PlayVideoData>();
  data->m_AutoClose = false;
  data->m_AutoCloseDelay = 0;
  data->m_AdsCallback = std::move(on_completed);
  OpenInternal(std::move(data));
}

void AdVideoUILogic::OnDelete() {
  // Silent, so a waiting callback is dropped rather than run during teardown.
  CloseCurrentRequest(AdVideoCloseResult::Silent);
  BaseLogic::OnDelete();
}

void AdVideoUILogic::OpenInternal(std::shared_ptr<PlayVideoData> data) {
  CloseCurrentRequest(AdVideoCloseResult::Silent);
  if (!data) data = std::make_shared<PlayVideoData>();
  current_view_ = nullptr;
  current_data_ = data;
  // The UI manager would refuse a second open while the first is loading.
  if (UGUIManager::Instance().IsUIOpening(UIStringConfig::AD_VIDEO)) {
    // Example: B is asked for while A loads. B becomes current_data_ and the flag is set; when A's
    // answer comes it no longer matches, so A's view closes and ShowPendingRequest opens B.
    open_after_loading_ = true;
    return;
  }
  Show(data);
}

void AdVideoUILogic::Show(const std::shared_ptr<PlayVideoData>& data) {
  const auto on_loaded = [this, data](AdVideoUIView* view) {
    if (data != current_data_) {
      if (view) view->CloseSilently();
      // The name counts as opening until this answer returns.
      if (std::exchange(open_after_loading_, false)) After(this, 0, [this] { ShowPendingRequest(); });
      return;
    }
    // Refused: a request that would have closed by itself ends as if it had; one that waits to be
    // closed stays current until it is.
    if (!view && data->m_AutoClose) {
      current_data_ = nullptr;
      Run(std::exchange(data->m_AdsCallback, nullptr));
    }
  };
  UGUIManager::Instance().ShowUI<AdVideoUIView>(UIStringConfig::AD_VIDEO, data, this, on_loaded);
}

void AdVideoUILogic::ShowPendingRequest() {
  // By now the waiting request may have ended or got a view, or the panel may be in use, so all
  // three are checked.
  if (current_data_ && !current_view_ && !UGUIManager::Instance().IsUIOpenOrOpening(UIStringConfig::AD_VIDEO))
    Show(current_data_);
}

void AdVideoUILogic::CloseCurrentRequest(AdVideoCloseResult result) {
  if (!current_data_) return;
  // With a view, closing goes through it, and NotifyViewClosed finishes the request once the view
  // is deleted.
  if (AdVideoUIView* view = current_view_.Get()) {
    return result == AdVideoCloseResult::Completed ? view->CloseAsCompleted() : view->CloseSilently();
  }
  const std::shared_ptr<PlayVideoData> data = std::exchange(current_data_, nullptr);
  if (result == AdVideoCloseResult::Completed) Run(std::exchange(data->m_AdsCallback, nullptr));
}

void AdVideoUILogic::NotifyViewInitialized(AdVideoUIView& view, const std::shared_ptr<PlayVideoData>& data) {
  if (data && data == current_data_) {
    current_view_ = &view;
  } else {
    view.CloseSilently();
  }
}

void AdVideoUILogic::NotifyViewClosed(AdVideoUIView& view, const std::shared_ptr<PlayVideoData>& data,
                                      AdVideoCloseResult result) {
  // A view of an ended request must not end the one that replaced it.
  if (!data || data != current_data_) return;
  if (current_view_.Get() == &view) current_view_ = nullptr;
  current_data_ = nullptr;
  // Taken out of the data, so it cannot run a second time; Silent and Canceled leave it unrun.
  if (result == AdVideoCloseResult::Completed) Run(std::exchange(data->m_AdsCallback, nullptr));
}

// ---- View

void AdVideoUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  if (const UIDataBase* given = data.get()) data_type_ = TypeName(typeid(*given));
  m_PlayVideoData = std::dynamic_pointer_cast<PlayVideoData>(data);
  // Data of another type is replaced with defaults that match no request, so the logic closes this
  // view.
  if (!m_PlayVideoData) m_PlayVideoData = std::make_shared<PlayVideoData>();

  if (!LogicManager::HasInstance()) {
    return DebugUtility::LogError(kTag, Describe("OnInit aborted: LogicManager is null."));
  }
  if (auto* logic = LogicManager::Find<AdVideoUILogic>()) {
    logic->NotifyViewInitialized(*this, m_PlayVideoData);
  } else {
    DebugUtility::LogWarning(kTag, Describe("OnInit: AdVideoUILogic is missing."));
  }
  // Told that its request has ended, it may be gone already.
  if (IsDelete() || m_IsClosing || !m_PlayVideoData->m_AutoClose) return;
  auto_close_ =
      StartRoutine(CoroutineManager::Instance(), AutoClose(this, m_PlayVideoData->m_AutoCloseDelay));
}

std::string AdVideoUIView::Describe(std::string_view message, bool with_auto_close) const {
  std::string line = Format("{0}; dataType={1}; ", message, data_type_);
  if (with_auto_close) line += Format("autoClose={0}; ", m_PlayVideoData && m_PlayVideoData->m_AutoClose);
  return line + Format("view={0}", GetNode().Name());
}

// Holds a Ref, not a bare pointer, because the view can be destroyed during the delay. A delay of
// 0 or less completes without waiting.
Task<> AdVideoUIView::AutoClose(Ref<AdVideoUIView> view, float seconds) {
  if (seconds > 0) co_await Delay(seconds);
  if (view && !view->m_IsClosing) view->CloseAsCompleted();
}

// Looked up once, even if the result is null.
Animator* AdVideoUIView::GetViewAnimator() {
  if (!std::exchange(animator_looked_up_, true)) animator_ = GetComponent<Animator>();
  return animator_.Get();
}

// The opening counts as finished at once; the animation plays on by itself.
void AdVideoUIView::DoShowAnimation(const std::string&) {
  AnimationUtil::PlayAnimator(GetViewAnimator(), "come");
  OnOpenFinish();
}

void AdVideoUIView::CloseWith(AdVideoCloseResult result) {
  if (std::exchange(m_IsClosing, true)) return;
  // Set before CloseSelf, since OnDelete passes it to the logic. A view deleted by another route
  // keeps the default, Silent.
  m_CloseResult = result;
  CloseSelf();
}

void AdVideoUIView::OnDelete() {
  if (IsDelete()) return;
  auto_close_.Stop();
  if (auto* logic = LogicManager::Find<AdVideoUILogic>()) {
    // Reported before the data is released, since the logic identifies the request by it.
    logic->NotifyViewClosed(*this, m_PlayVideoData, m_CloseResult);
  }
  m_PlayVideoData.reset();
  PopupBase::OnDelete();
}

}  // namespace purlwick
