// Opens and closes every panel by its registered name, and keeps each layer's panels in order.
//
//   UGUIManager::Instance().ShowUI<ShopUIView>("ShopUI");
//   UGUIManager::Instance().ShowUI<GiftView>("Gift", data, this, [this](GiftView* view) { ... });
#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/ui/ui_config.h"
#include "framework/ui/ui_panel_base.h"

namespace purlwick {

class Camera;
class Template;

class UGUIManager : public Singleton<UGUIManager> {
 public:
  // Gets null when the panel could not be opened.
  template <class T>
  using OnLoaded = std::function<void(std::type_identity_t<T>*)>;

  // The root is the outermost canvas, with a child named after each layer.
  void BindRoot(Node* uiRoot);

  void RegisterUIConfig(const std::string& uiName, UIConfigMsg config);
  void UnRegisterUIConfig(const std::string& uiName) { configs_.erase(uiName); }
  void ClearUIConfig() { configs_.clear(); }
  // Null for an unknown name.
  UIConfigMsg* GetUIConfig(std::string_view uiName) const { return FindConfig(uiName).get(); }
  void PreloadUI(const std::string& uiName, Owner owner = {}, std::function<void(bool)> onComplete = nullptr);

  // Without data the panel gets a plain UIDataBase. `openAni` names a clip of the panel's animator.
  template <class T = UIPanelBase>
  void ShowUI(std::string uiName, UIDataPtr data = nullptr, std::string openAni = {}) {
    ShowUI<T>(std::move(uiName), std::move(data), Owner(), nullptr, std::move(openAni));
  }
  // If the owner has gone by the time the template arrives, `onLoaded` is not called and
  // `canOpenAfterLoad`, when given, counts as having said no.
  template <class T = UIPanelBase>
  void ShowUI(std::string uiName, UIDataPtr data, Owner owner, OnLoaded<T> onLoaded, std::string openAni = {},
              std::function<bool()> canOpenAfterLoad = nullptr) {
    Request request = MakeRequest<T>(std::move(uiName), std::move(data), owner, std::move(onLoaded));
    request.animation = std::move(openAni);
    request.canOpen = std::move(canOpenAfterLoad);
    Open(std::move(request));
  }
  // Slides in: from the left when `left` is 0, else from the right.
  template <class T = UIPanelBase>
  void ShowUIMove(std::string uiName, UIDataPtr data, Owner owner, OnLoaded<T> onLoaded, int left) {
    Request request = MakeRequest<T>(std::move(uiName), std::move(data), owner, std::move(onLoaded));
    request.slide = left;
    Open(std::move(request));
  }

  // The panel stops counting as open at once, and deletes itself after its hide animation. One whose hide
  // has not ended after MostClosingSeconds is an error, and is finished then, so that no panel that has gone
  // from the lists can stay on the screen taking touches.
  static constexpr double MostClosingSeconds = 10;
  void CloseUI(std::string_view uiName, std::string_view closeAni = {});
  void CloseUI(Ref<UIPanelBase> panel, std::string_view closeAni = {});
  // Every panel open in the layer, the foremost first.
  void CloseLayer(ELayers layer);
  // Slides out: to the left when `left` is 0, else to the right.
  void CloseUIMove(std::string_view uiName, int left);
  void CloseUIMove(Ref<UIPanelBase> panel, int left);

  // The open panel of that name, if it is a T.
  template <class T = UIPanelBase>
  T* GetUIPanelItem(std::string_view uiName) const {
    return dynamic_cast<T*>(FindPanel(uiName));
  }
  bool IsUIOpen(std::string_view uiName) const { return FindPanel(uiName) != nullptr; }
  bool IsUIOpening(std::string_view uiName) const { return opening_.contains(uiName); }
  bool IsUIOpenOrOpening(std::string_view uiName) const { return IsUIOpen(uiName) || IsUIOpening(uiName); }
  bool IsAnyUIOpening() const { return !opening_.empty(); }

  // Hiding spares the EFFECT layer.
  void HideAllUI();
  void ShowAllUI();

  Camera* GetUICamera() const;
  Canvas* GetUICanvas() const;
  Node* GetTouchMask() const { return root_ ? root_->Find("TOUCHMASK") : nullptr; }

  void AddPopCount();
  void RemovePopCount();
  int GetPopCount() const { return popPanelCount; }
  // The popups open, and every panel on its way to opening besides: the answer for whoever waits for none
  // to be open before opening one of its own, which would otherwise open over one that is still loading.
  int GetPopCountWithOpening() const { return popPanelCount + static_cast<int>(opening_.size()); }
  int popPanelCount = 0;

  bool NeedUpdate() const override { return true; }
  void OnUpdate() override;
  void OnRelease() override;

 private:
  using Config = std::shared_ptr<UIConfigMsg>;
  using TemplateCallback = std::function<void(std::shared_ptr<Template>)>;

  struct Layer {
    ELayers id;
    Ref<Node> node;
    std::vector<Ref<UIPanelBase>> panels;
  };
  struct Request {
    std::string name;
    UIDataPtr data;
    Owner owner;
    std::function<void(UIPanelBase*)> onLoaded;
    PanelFactory factory = nullptr;
    std::string animation;
    std::function<bool()> canOpen;
    std::optional<int> slide;

    void Answer(UIPanelBase* panel) const {
      if (owner && onLoaded) onLoaded(panel);
    }
  };
  // A request whose template is on its way.
  struct Opening {
    Request request;
    Config config;
    std::shared_ptr<AssetScope> scope;
    int blocker = 0;
    double startTime = 0;
  };

  template <class T>
  static Request MakeRequest(std::string name, UIDataPtr data, Owner owner, OnLoaded<T> onLoaded) {
    Request request{std::move(name), std::move(data), owner};
    if constexpr (std::is_default_constructible_v<T>) request.factory = &AttachPanel<T>;
    if (onLoaded) request.onLoaded = [onLoaded](UIPanelBase* panel) { onLoaded(dynamic_cast<T*>(panel)); };
    return request;
  }

  Config FindConfig(std::string_view uiName) const;
  const Layer* FindLayer(ELayers id) const;
  Layer* FindLayer(ELayers id) { return const_cast<Layer*>(std::as_const(*this).FindLayer(id)); }
  UIPanelBase* FindPanel(std::string_view uiName) const;
  UIPanelBase* FindPanelToClose(std::string_view uiName) const;

  void Preload(const Config& config, TemplateCallback done);
  void Open(Request request);
  void FinishOpening(Opening& opening, const Template* source);
  UIPanelBase* CreatePanel(Opening& opening, const Template* source);
  // Null when the panel could not be set up with it, and is gone again; the request's data is left as it was
  // where `set_up_again` says it will be tried again.
  UIPanelBase* SetUpPanel(Opening& opening, const Template& source, const PanelFactory& factory, Layer& layer,
                          const std::function<bool()>& set_up_again);
  void Discard(UIPanelBase& panel);
  void Close(Ref<UIPanelBase> panel, const std::function<void()>& hide);
  void Renumber(ELayers id);
  // Holds still what moves for ever beneath the highest panel that dims the screen.
  void HoldBeneathSheets();
  void FinishOverdueCloses();

  Ref<Node> root_;
  Ref<Camera> camera_;
  // In the order they are updated.
  std::vector<Layer> layers_;
  std::map<std::string, Config, std::less<>> configs_;
  std::map<std::string, std::shared_ptr<Template>> preloaded_;
  // A name is here while its preload is in flight.
  std::map<std::string, std::vector<TemplateCallback>> preload_waiters_;
  std::set<std::string, std::less<>> opening_;
  // The panels whose hide animation is running, with the game time it began.
  std::vector<std::pair<Ref<UIPanelBase>, double>> closing_;
  std::vector<Ref<UIPanelBase>> updating_;
};

}  // namespace purlwick
