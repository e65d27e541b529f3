// The UI that exists before any panel can open: the front of the loading page, and the one full-screen
// input blocker. Reached as `GameManager::Instance().BuiltinUI`.
//
//   blocker_ = GameManager::Instance().BuiltinUI->PushGlobalInputBlocker(0, "ChestClaim");
#pragma once

#include <functional>
#include <map>

#include "engine/scene/component.h"

namespace purlwick {

class BuiltinUIComponentBase;
class Image;
class LoadingCanvasLogic;

// Holds one request of the input blocker until it is released or destroyed.
class [[nodiscard]] GlobalInputBlockerHandle {
 public:
  GlobalInputBlockerHandle() = default;
  GlobalInputBlockerHandle(BuiltinUIComponentBase& owner, int request);
  GlobalInputBlockerHandle(GlobalInputBlockerHandle&& other) noexcept { *this = std::move(other); }
  GlobalInputBlockerHandle& operator=(GlobalInputBlockerHandle&& other) noexcept;
  ~GlobalInputBlockerHandle() { Release(); }

  bool IsValid() const { return owner_ && request_ > 0; }
  void Release();

 private:
  Ref<BuiltinUIComponentBase> owner_;
  int request_ = 0;
};

class BuiltinUIComponentBase : public Component {
 public:
  static constexpr char GlobalInputBlockerName[] = "__GlobalInputBlocker";
  static constexpr int GlobalInputBlockerSortingOrder = 7999;

  void PlayLoadingShow();
  void RefreshLoadingText();
  void BeginStartupLoading();
  // `on_complete` runs when the page has closed; at once when it already has, or when there is none.
  void FinishStartupLoading(std::function<void()> on_complete = nullptr);
  // Whether the start-up loading page still covers the screen.
  bool IsStartupLoadingShowing() const;

  // The blocker is up while any request is open, as dark as the darkest. Ids count from 1; 0 is a failure.
  int AcquireGlobalInputBlocker(float alpha, std::string reason);
  void ReleaseGlobalInputBlocker(int request);
  GlobalInputBlockerHandle PushGlobalInputBlocker(float alpha, std::string reason) {
    return {*this, AcquireGlobalInputBlocker(alpha, std::move(reason))};
  }

 private:
  struct Request {
    float alpha;
    std::string reason;
  };

  void OnDestroy() override;
  LoadingCanvasLogic* Page() const;
  bool EnsureBlocker();
  void RefreshBlocker();

  Ref<Image> blocker_;
  std::map<int, Request> requests_;
  int last_request_ = 0;
};

}  // namespace purlwick
