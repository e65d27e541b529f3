// The base of every page, panel and popup. The UI manager attaches one to a fresh copy of its template
// and calls OnInit, OnOpen, OnUpdate each frame and OnClose; the panel then deletes itself.
//
//   void ShopUIView::GetComponent() {
//     coins_ = Find<Label>("Coins");
//     BindButton("BtnClose", [this] { CloseSelf(); });
//   }
//
// Its `timers` end with its deletion, and whatever else names it as its owner with that frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/ease.h"
#include "engine/scene/component.h"
#include "framework/assets/asset_manager.h"
#include "framework/timers/timer_group.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/touch_mask.h"
#include "framework/ui/ui_config.h"
#include "framework/ui/ui_data.h"

namespace purlwick {

class Animator;
class Button;
class Canvas;
class GraphicRaycaster;
class UIParameterBase;

class UIPanelBase : public Component {
 public:
  static constexpr int TouchMaskSortingOrderOffset = 900;

  // ---- Life. An override calls its base. An empty animation name means none.

  // Builds the canvas and the touch mask, then calls GetComponent and RegisterUIEvent.
  virtual void OnInit(UIDataPtr data);
  virtual void OnOpen(const std::string& openAni);
  virtual void OnUpdate() {}
  virtual void OnClose(const std::string& closeAni);
  // Calls UnRegisterUIEvent, lets go of the data and destroys the node.
  virtual void OnDelete();
  virtual void CloseSelf();
  // Lets the popup queue go on, if the data's m_TaskItem opened this panel.
  virtual void TaskSetAsFinish();

  // A clip ends these two by raising "Enter" and "Exit".
  virtual void DoShowAnimation(const std::string& openAni);
  virtual void DoHideAnimation(const std::string& closeAni);
  virtual void OnOpenFinish() {}
  virtual void OnCloseFinish() { OnDelete(); }

  virtual void OnOpenMove(bool fromLeft);
  virtual void OnCloseMove(bool toLeft);
  // Slides without opening or closing.
  virtual void OnMoveIn(bool fromLeft);
  virtual void OnMoveOut(bool toLeft);

  // ---- What it is

  ELayers Layer() const;
  std::string UIName() const;
  // Whether it is open and lays a dimming sheet over the whole screen beneath it, fully shown, and takes
  // the touches meant for what lies there. The UI manager then holds still what moves for ever beneath.
  virtual bool DimsTheScreenBeneath() const { return false; }
  bool IsDelete() const { return deleted_; }
  // The open argument; null when it is of another type, and after deletion.
  template <class T = UIDataBase>
  T* Data() const {
    return dynamic_cast<T*>(m_DataBase.get());
  }
  Animator* GetAnimator() const { return m_Animator.Get(); }
  Canvas* GetCanvas() const { return m_Canvas.Get(); }

  // ---- Its nodes

  // By a path from the template's root, or by a name at any depth. Null when missing.
  template <class T = Node>
  Ref<T> Find(std::string_view pathOrName) const {
    Node* node = FindNode(pathOrName);
    if constexpr (std::same_as<T, Node>) {
      return node;
    } else {
      return node ? node->GetComponent<T>() : nullptr;
    }
  }
  // Finds a button and makes this the panel's one action on it. Does nothing when it is missing.
  Ref<Button> BindButton(std::string_view pathOrName, std::function<void()> action);
  // The references that the template's UIParameter names.
  virtual Node* GetObject(std::string_view key) const;
  template <class T>
  T* GetObjectCpnt(std::string_view key) const {
    const Node* node = GetObject(key);
    return node ? node->GetComponent<T>() : nullptr;
  }
  // Hears the number of every "Custom" event of the panel's clips.
  virtual void SetCustomAction(std::function<void(int)> action);

  // ---- Sorting and input

  virtual void RefreshCanvas();
  void RefreshOrder(int index);
  void ShowTouchMask() { touch_mask_.ShowTouchMask(); }
  void ShowTouchMask(float seconds) { touch_mask_.ShowTouchMask(seconds); }
  void HideTouchMask() { touch_mask_.HideTouchMask(); }
  void ResetTouchMask() { touch_mask_.Reset(); }
  bool IsTouchMaskVisible() const { return touch_mask_.IsMaskVisble(); }

  // Tells the ad manager, once for the panel's life, that it is about to offer a rewarded ad.
  void ShowAdShow(std::string_view placement);
  // Lets ShowAdShow tell the ad manager again, as after a spin that used up the offer.
  void ClearAdShow() { ad_offered_ = false; }

  // ---- Assets, which are released with the panel

  // Throws std::logic_error when another is already bound.
  void BindAssetScope(std::shared_ptr<AssetScope> scope);
  // Null unless it is open.
  std::shared_ptr<AssetScope> GetAssetScope() const;
  template <class T>
  void LoadPageAsset(std::string_view folder, std::string_view asset, AssetManager::Callback<T> done) {
    if (const auto scope = GetAssetScope()) {
      AssetManager::Instance().LoadAsset<T>(this, folder, asset, scope, std::move(done));
    } else {
      AssetManager::Instance().LoadAsset<T>(this, folder, asset, std::move(done));
    }
  }
  void SetScopedSprite(std::string_view atlasPath, std::string_view imageName, Ref<Image> image,
                       bool hide = false, std::function<void()> done = nullptr);
  void SetScopedTargetSprite(std::string_view spritePath, Ref<Image> image, bool hide = false,
                             std::function<void()> done = nullptr);

  TimerGroup timers;
  // Of the slides.
  Ease slideEase = Ease::OutQuart;
  float slideTime = 0.4f;

  using Component::GetComponent;

 protected:
  // ---- Hooks

  virtual void GetComponent() {}
  virtual void RegisterUIEvent() {}
  virtual void UnRegisterUIEvent() {}
  virtual void PlaySound() {}
  virtual void PlayCloseSound() {}
  virtual void PreMoveInDealAction() {}
  virtual void InitParameter();
  virtual void EnsurePopupScaffoldIfPop() {}
  virtual Animator* GetViewAnimator();
  // The node that holds the template's children.
  virtual Node& ContentRoot() const { return GetNode(); }
  // The first step of the teardown, which happens once and however the panel ends.
  virtual void ReleasePopup() {}

  bool IsInit() const { return initialised_; }

  UIDataPtr m_DataBase;
  Ref<UIParameterBase> m_Parameter;
  Ref<Canvas> m_Canvas;
  Ref<GraphicRaycaster> m_GraphicRaycaster;
  Ref<Animator> m_Animator;

 private:
  friend class UGUIManager;

  Node* FindNode(std::string_view pathOrName) const;
  void CreateTouchMask();
  void SetTakesInput(bool takes);
  // Answers whether the clip is there to end the wait.
  bool PlayClip(const std::string& name);
  void Slide(float toX, std::function<void()> done);
  float OffscreenX(bool left) const;
  void Teardown();

  ViewTouchMask touch_mask_;
  Ref<Canvas> touch_mask_canvas_;
  std::shared_ptr<AssetScope> asset_scope_;
  // Keeps what Data() gave valid in the call that deletes the panel.
  UIDataPtr released_data_;
  // The data goes on to a panel set up again in its place, task, action and all: deletion leaves it as it is.
  bool hands_data_on_ = false;
  bool initialised_ = false;
  bool deleted_ = false;
  bool ad_offered_ = false;
};

}  // namespace purlwick
