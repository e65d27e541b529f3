// The video loading overlay, which covers the screen while the ad manager waits before a full-screen ad.
// AdVideoUILogic keeps one request live at a time: a new one ends the last one silently first, and a view
// that turns up for a request that has ended closes itself.
#pragma once

#include <functional>

#include "base/task.h"
#include "framework/core/logic_manager.h"
#include "framework/ui/popup_base.h"

namespace purlwick {

class PlayVideoData : public UIDataBase {
 public:
  void OnDelete() override;

  // Runs once, when the request ends as Completed.
  std::function<void()> m_AdsCallback;
  std::function<void()> m_CancelCallback;
  bool m_AutoClose = true;
  float m_AutoCloseDelay = 1.5f;
};

enum class AdVideoCloseResult { Silent, Completed, Canceled };

class AdVideoUIView;

class AdVideoUILogic : public BaseLogic {
 public:
  using Action = std::function<void()>;

  // Until CloseVideoLoading.
  void ShowVideoLoading();
  void CloseVideoLoading() { CloseCurrentRequest(AdVideoCloseResult::Silent); }
  // For 1.5 s, then `callback`.
  void OpenUI() override { OpenUI(nullptr); }
  void OpenUI(Action callback);
  // Until CompleteRewardLoadUI, which runs `on_completed`, or CloseRewardLoadUISilently.
  void OpenRewardLoadUI(Action on_completed);
  void CompleteRewardLoadUI() { CloseCurrentRequest(AdVideoCloseResult::Completed); }
  void CloseRewardLoadUISilently() { CloseCurrentRequest(AdVideoCloseResult::Silent); }
  void CloseUI() override { CloseCurrentRequest(AdVideoCloseResult::Silent); }
  void OnDelete() override;

  void NotifyViewInitialized(AdVideoUIView& view, const std::shared_ptr<PlayVideoData>& data);
  void NotifyViewClosed(AdVideoUIView& view, const std::shared_ptr<PlayVideoData>& data,
                        AdVideoCloseResult result);

  bool IsIdle() const { return !current_data_; }

 private:
  void OpenInternal(std::shared_ptr<PlayVideoData> data);
  void Show(const std::shared_ptr<PlayVideoData>& data);
  void ShowPendingRequest();
  void CloseCurrentRequest(AdVideoCloseResult result);

  Ref<AdVideoUIView> current_view_;
  std::shared_ptr<PlayVideoData> current_data_;
  // The panel was still on its way for an earlier request, and is opened again once that one has come.
  bool open_after_loading_ = false;
};

class AdVideoUIView : public PopupBase {
 public:
  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string&) override;
  void DoHideAnimation(const std::string&) override { OnCloseFinish(); }
  void OnDelete() override;

  // The first of the two counts.
  void CloseAsCompleted() { CloseWith(AdVideoCloseResult::Completed); }
  void CloseSilently() { CloseWith(AdVideoCloseResult::Silent); }

 protected:
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }
  Animator* GetViewAnimator() override;

 private:
  static Task<> AutoClose(Ref<AdVideoUIView> view, float seconds);
  void CloseWith(AdVideoCloseResult result);
  std::string Describe(std::string_view message, bool with_auto_close = true) const;

  std::shared_ptr<PlayVideoData> m_PlayVideoData;
  Routine auto_close_;
  AdVideoCloseResult m_CloseResult = AdVideoCloseResult::Silent;
  bool m_IsClosing = false;
  std::string data_type_ = "null";
  Ref<Animator> animator_;
  bool animator_looked_up_ = false;
};

}  // namespace purlwick
