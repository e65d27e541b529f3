/*
 * Opens, updates and closes the UI's panels, kept in one ordered list per layer. Open checks a
 * request and loads the panel's template; FinishOpening then has CreatePanel build the panel, on
 * the shipped template if the downloaded one fails, and answers the opener. Close takes a panel
 * off its list at once and lets its hide animation run on, up to a deadline that OnUpdate
 * enforces. BindRoot has to come first, since a panel is refused while its layer does not exist.
 * Callbacks may open or close other panels, so loops that call into panels work from copies.
 */
#include "framework/ui/ugui_manager.h"

#include "base/debug_utility.h"
#include "base/guard.h"
#include "base/time.h"
#include "engine/animation/ambient_hold.h"
#include "engine/scene/asset_faults.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "framework/assets/asset_manager.h"
#include "framework/core/hooks.h"
#include "framework/utility/localization_helper.h"
#include "resource/asset_service_runtime.h"
#include "resource/resource_performance_diagnostics.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "UGUIManager";

void LogError(std::string_view pattern, const auto&... args) {
  DebugUtility::LogError(kTag, Format(pattern, args...));
}

std::string TemplatePath(const UIConfigMsg& config) {
  return AssetUtility::GetUITemplateAsset(config.m_FolderName, config.m_TemplateName);
}

bool IsGone(const Ref<UIPanelBase>& panel) { return !panel || panel->IsDelete(); }

}  // namespace

void UGUIManager::BindRoot(Node* uiRoot) {
  if (!uiRoot) return LogError("BindRoot 失败，uiRoot 为空");
  root_ = uiRoot;
  camera_ = uiRoot->Find<Camera>("UICamera");
  if (!GetUICamera()) LogError("未找到可用的 UI Camera");

  using enum ELayers;
  // Rebinding forgets the panels each layer listed and ends the life of any Layer pointer that
  // FindLayer has given out.
  layers_.clear();
  for (const ELayers id : {DEFAULT, NOTICE, FEATURE, TAB, EFFECT, TRANSITION, BACKGROUND})
    layers_.push_back({id});
  for (const ELayers id : {DEFAULT, FEATURE, TAB, NOTICE, EFFECT, TRANSITION}) {
    // A layer whose node is missing stays in the list with a null node, and CreatePanel refuses to
    // put a panel there.
    if (!(FindLayer(id)->node = uiRoot->Find(EnumName(id)))) LogError("未找到 UI 层节点：{0}", id);
  }
  Node* background = uiRoot->Find("BACKGROUND");
  // This layer may also sit beside the root instead of under it.
  if (!background && uiRoot->Parent()) background = uiRoot->Parent()->Find("BACKGROUND");
  if (!background) LogError("未找到 BACKGROUND 层节点");
  FindLayer(BACKGROUND)->node = background;
}

Camera* UGUIManager::GetUICamera() const {
  if (camera_) return camera_.Get();
  return Camera::Main() ? Camera::Main() : Scene::Root().GetComponentInChildren<Camera>();
}

Canvas* UGUIManager::GetUICanvas() const { return root_ ? root_->GetComponent<Canvas>() : nullptr; }

void UGUIManager::RegisterUIConfig(const std::string& uiName, UIConfigMsg config) {
  // Registering a name again makes a new object, so an opening already under way keeps the config
  // it started with.
  const Config stored = configs_[uiName] = std::make_shared<UIConfigMsg>(std::move(config));
  if (stored->m_PreLoad) Preload(stored, nullptr);
}

UGUIManager::Config UGUIManager::FindConfig(std::string_view uiName) const {
  const auto found = configs_.find(uiName);
  return found == configs_.end() ? nullptr : found->second;
}

const UGUIManager::Layer* UGUIManager::FindLayer(ELayers id) const {
  const auto found = std::ranges::find(layers_, id, &Layer::id);
  return found == layers_.end() ? nullptr : &*found;
}

// Looks only in the layer named by the current config. A panel that is closing has already left
// its list, so it is not found even while its hide animation plays.
UIPanelBase* UGUIManager::FindPanel(std::string_view uiName) const {
  const Config config = FindConfig(uiName);
  const Layer* layer = config ? FindLayer(config->m_Elayer) : nullptr;
  if (!layer) return nullptr;
  for (const Ref<UIPanelBase>& panel : layer->panels) {
    if (!IsGone(panel) && panel->UIName() == uiName) return panel.Get();
  }
  return nullptr;
}

void UGUIManager::PreloadUI(const std::string& uiName, Owner owner, std::function<void(bool)> onComplete) {
  const auto report = [owner, onComplete](const std::shared_ptr<Template>& source) {
    if (owner && onComplete) onComplete(source != nullptr);
  };
  if (const Config config = FindConfig(uiName)) return Preload(config, report);
  LogError("UI {0} 缺少配置，无法预加载", uiName);
  report(nullptr);
}

// Loads a template once and keeps it by name. Calls that come during the load join its waiters,
// and later ones are answered from the cache before this returns.
void UGUIManager::Preload(const Config& config, TemplateCallback done) {
  const std::string name = config->m_Name;
  if (const auto cached = preloaded_.find(name); cached != preloaded_.end()) {
    DebugUtility::Log(kTag, "UI 预加载命中缓存：" + name);
    if (done) done(cached->second);
    return;
  }
  // The entry itself marks the load as in flight, so it is made even when there is no callback to
  // add.
  const auto [waiters, first] = preload_waiters_.try_emplace(name);
  if (done) waiters->second.push_back(std::move(done));
  if (!first) return;

  const std::string path = TemplatePath(*config);
  DebugUtility::Log(kTag, "UI 预加载开始：" + name + ", asset=" + path);
  const auto arrived = [=, this, start = Time::Realtime()](std::shared_ptr<Template> source) {
    // Stored before the waiters run, so that one which asks for the same name again hits the
    // cache. A failure is not stored, and the next call tries again.
    if (source) preloaded_.try_emplace(name, source);
    DebugUtility::Log(kTag, Format("UI 预加载完成：{0}, success={1}, elapsed={2:0.000}s, asset={3}", name,
                                   source != nullptr, Time::Realtime() - start, path));
    const auto waiting = preload_waiters_.extract(name);
    if (!waiting) return;
    // Each waiter is guarded on its own, so one that throws does not keep the template from the
    // rest.
    for (const TemplateCallback& waiter : waiting.mapped()) Guarded([&] { waiter(source); });
  };
  AssetManager::Instance().LoadAsset<Template>(this, path, arrived);
}

void UGUIManager::Open(Request request) {
  // Copied, because the request is moved into the opening below while the name is still needed.
  const std::string name = request.name;
  // Pages that slide in skip the duplicate test, the opening mark and the input block;
  // FinishOpening skips the matching release.
  const bool guarded = !request.slide;
  if (request.slide) DebugUtility::Log("导航页打开", Format("{0}-{1}", name, *request.slide));

  const Config config = FindConfig(name);
  const auto refuse = [&](std::string_view pattern, const auto& subject) {
    LogError(pattern, subject);
    request.Answer(nullptr);
  };
  if (!config) return refuse("UI {0} 缺少配置", name);
  if (!FindLayer(config->m_Elayer)) return refuse("缺少当前层的初始化{0}", config->m_Elayer);
  if (guarded && IsUIOpenOrOpening(name)) return refuse("UI {0} 重复打开或正在打开", name);

  // The request is moved from here on, so refuse, which refers to it, must not be called below
  // this line.
  const auto opening = std::make_shared<Opening>(Opening{std::move(request), config});
  // A preloaded template is shared by every opening of its name, so only other templates get a
  // scope that ends with one panel.
  if (!config->m_PreLoad && AssetServiceRuntime::IsReady()) {
    opening->scope = AssetServiceRuntime::CreateScope("UI:" + name);
  }
  // Both are taken before the load starts: a cached preload answers inside this call, and
  // FinishOpening must find them there to release.
  if (guarded) {
    opening_.insert(name);
    opening->blocker = FrameworkHooks::Current().input_blocker.acquire(0, "ShowUI:" + name);
  }
  opening->startTime = ResourcePerformanceDiagnostics::MarkUiOpenStart(name, config->m_PreLoad);

  // The callback shares ownership of the opening, which keeps the request, config and scope alive
  // until the template arrives.
  const auto arrived = [this, opening](std::shared_ptr<Template> source) {
    FinishOpening(*opening, source.get());
  };
  if (config->m_PreLoad) {
    Preload(config, arrived);
  } else if (opening->scope) {
    AssetManager::Instance().LoadAsset<Template>(this, TemplatePath(*config), opening->scope,
                                                 AssetManager::DefaultAssetPriority, arrived);
  } else {
    AssetManager::Instance().LoadAsset<Template>(this, TemplatePath(*config), arrived);
  }
}

// The opener is answered while the name still counts as opening and input is still blocked.
void UGUIManager::FinishOpening(Opening& opening, const Template* source) {
  const Request& request = opening.request;
  // Runs after the opener has been answered, and also if that answer throws. The scope is still
  // set only when no panel took it over, and is then closed so that its loads are let go.
  const Finally release([&] {
    if (opening.scope) opening.scope->Close();
    if (request.slide) return;
    opening_.erase(request.name);
    FrameworkHooks::Current().input_blocker.release(opening.blocker);
  });
  UIPanelBase* panel = nullptr;
  // If creation throws, the panel stays null and the opener is still answered.
  Guarded([&] { panel = CreatePanel(opening, source); });
  ResourcePerformanceDiagnostics::MarkUiOpenComplete(request.name, opening.startTime, panel != nullptr,
                                                     opening.config->m_PreLoad);
  request.Answer(panel);
}

UIPanelBase* UGUIManager::CreatePanel(Opening& opening, const Template* source) {
  const Request& request = opening.request;
  const UIConfigMsg& config = *opening.config;
  // The opener may change its mind during the load. That is not an error, so it gets null without
  // a log, as it does when the owner has gone and the test cannot be run.
  if (request.canOpen && !(request.owner && request.canOpen())) return nullptr;

  const auto fail = [](std::string_view pattern, const auto&... args) {
    LogError(pattern, args...);
    return nullptr;
  };
  const PanelFactory factory = config.m_Factory ? config.m_Factory : request.factory;
  Layer* layer = FindLayer(config.m_Elayer);
  if (!source) {
    return fail("UI {0} 模板加载失败，asset={1}，请查看此前的资源加载错误", request.name,
                TemplatePath(config));
  }
  // Tested again although Open did so, because sliding pages skip that test and another opening
  // may have finished during the load.
  if (FindPanel(config.m_Name)) return fail("UI {0} 重复打开", request.name);
  if (!layer || !layer->node) return fail("未找到 UI 层节点：{0}", config.m_Elayer);
  if (!factory) return fail("UI {0} 缺少面板类", request.name);
  BuiltinCopy shipped_copy;
  std::shared_ptr<const Template> shipped;
  bool decoded = true;
  // SetUpPanel calls this only after a failure, so the shipped template is not loaded on a normal
  // opening. Its results live in this function, because the second attempt needs them after the
  // first has returned.
  const auto set_up_again = [&] {
    decoded = Guarded([&] {
      shipped_copy = AssetManager::Instance().LoadShipped<Template>(TemplatePath(config));
      shipped = std::dynamic_pointer_cast<const Template>(shipped_copy.asset);
    });
    return shipped != nullptr;
  };
  if (UIPanelBase* panel = SetUpPanel(opening, *source, factory, *layer, set_up_again)) return panel;

  // A downloaded template that its panel cannot be set up with (a node renamed or gone) is that version's
  // fault when the one the game ships sets it up: the panel opens on that, and the version is given up. So
  // it is where there is none to try, since only the version brought it (one that the game downloads when
  // it is needed, and never did, among them): the panel stays shut, as on content that does not load. One
  // that the game ships, or that the version holds as shipped, is the code's fault: a panel that failed for
  // another reason and then, by chance, did not would otherwise give a sound version up.
  const std::string address = AssetServiceRuntime::ToAddress(TemplatePath(config)).Value();
  // When loading the shipped copy threw, decoded is false. This branch and the next are then
  // passed over, and the opening ends at the last refusal, with no fault reported.
  if (decoded && shipped_copy.only_downloaded) {
    LogError("UI {0} 初始化失败：下载的模板不能，游戏没有自带的可以改用", request.name);
    AssetFaults().EmitGuarded(address, Format("UI {0} 无法用下载的模板初始化，游戏没有自带的", request.name));
    return nullptr;
  }
  if (decoded && !shipped) return fail("UI {0} 初始化失败：模板是游戏自带的，这是代码的错误", request.name);
  // The empty function stops a second failure from asking for a third attempt, and makes that
  // panel let go of its data.
  UIPanelBase* panel = shipped ? SetUpPanel(opening, *shipped, factory, *layer, {}) : nullptr;
  if (!panel) return fail("UI {0} 初始化失败：游戏自带的模板同样不能，这是代码的错误", request.name);
  // Reported only once the shipped template has produced a panel, which shows that the downloaded
  // one was at fault.
  AssetFaults().EmitGuarded(address,
                            Format("UI {0} 无法用下载的模板初始化，已改用游戏自带的模板", request.name));
  return panel;
}

// Builds a panel on the given template, lists it in its layer and runs its OnInit and opening. If
// any of that throws, the panel is torn down and null is returned, with set_up_again called before
// the teardown to learn whether another attempt follows.
UIPanelBase* UGUIManager::SetUpPanel(Opening& opening, const Template& source, const PanelFactory& factory,
                                     Layer& layer, const std::function<bool()>& set_up_again) {
  const Request& request = opening.request;
  const UIConfigMsg& config = *opening.config;
  Node& node = Instantiate(source, layer.node.Get());
  node.SetName(request.name);
  if (node.Size() == Vec2{}) node.Stretch();
  LocalizationHelper::RefreshLang(node);
  UIPanelBase& panel = factory(node);

  const UIDataPtr data = request.data ? request.data : std::make_shared<UIDataBase>();
  // Drops deleted panels first, so that the list's size is the new panel's index: with three
  // listed and one of them deleted, the new panel gets order 2.
  Renumber(config.m_Elayer);
  data->m_UIConfig = opening.config;
  data->m_CurrentOrder = static_cast<int>(layer.panels.size());
  // Listed before OnInit runs, so that the panel can be found and closed from inside it.
  layer.panels.push_back(panel);
  // Ahead of OnInit, so that a panel that fails there can still be torn down.
  panel.m_DataBase = data;

  const bool opened = Guarded([&] {
    // The panel takes the scope over here. Letting go of the opening's reference keeps
    // FinishOpening from closing a scope that the panel still uses.
    panel.BindAssetScope(opening.scope);
    opening.scope.reset();
    panel.OnInit(data);
    // It may find that it has nothing to show.
    if (FindPanel(config.m_Name) != &panel) return;
    request.slide ? panel.OnOpenMove(*request.slide == 0) : panel.OnOpen(request.animation);
  });
  if (opened) return &panel;
  // The panel set up again has all it was opened with: the task the popup queue waits on, the opener's
  // action. Only one that is not lets it go.
  panel.hands_data_on_ = set_up_again && set_up_again();
  Discard(panel);
  return nullptr;
}

void UGUIManager::Discard(UIPanelBase& panel) {
  // Read first, because the panel may not be able to tell once it has been deleted.
  const ELayers layer = panel.Layer();
  // The class's own teardown may trip over what was never built, and not reach the base's.
  Guarded([&] { panel.OnDelete(); });
  // The qualified name bypasses the override and runs the base's teardown directly. An override
  // that did reach the base has it run twice, so the base's version must allow for that.
  panel.UIPanelBase::OnDelete();
  Renumber(layer);
}

// Logs a missing config or layer, but a panel that is simply not open gives null without a
// message.
UIPanelBase* UGUIManager::FindPanelToClose(std::string_view uiName) const {
  const Config config = FindConfig(uiName);
  if (!config) {
    LogError("{0}配置遗漏", uiName);
  } else if (!FindLayer(config->m_Elayer)) {
    LogError("{0} Layer层初始化异常", uiName);
  }
  return FindPanel(uiName);
}

void UGUIManager::CloseUI(std::string_view uiName, std::string_view closeAni) {
  CloseUI(FindPanelToClose(uiName), closeAni);
}

void UGUIManager::CloseUI(Ref<UIPanelBase> panel, std::string_view closeAni) {
  // The panel is dereferenced without a test because Close calls this only after finding its
  // layer. A null panel maps to NONE, which BindRoot does not list.
  Close(panel, [&] { panel->OnClose(std::string(closeAni)); });
}

void UGUIManager::CloseLayer(ELayers id) {
  const Layer* layer = FindLayer(id);
  if (!layer) return;
  // From a copy: each close changes the list, and a panel's close may open or close others.
  const std::vector<Ref<UIPanelBase>> open = layer->panels;
  // The newest goes first. A panel that an earlier close has already deleted or taken off the list
  // is skipped.
  for (auto panel = open.rbegin(); panel != open.rend(); ++panel) {
    if (!IsGone(*panel) && std::ranges::count(FindLayer(id)->panels, *panel)) CloseUI(*panel);
  }
}

void UGUIManager::CloseUIMove(std::string_view uiName, int left) {
  DebugUtility::Log("导航页关闭", Format("{0}-{1}", uiName, left));
  CloseUIMove(FindPanelToClose(uiName), left);
}

void UGUIManager::CloseUIMove(Ref<UIPanelBase> panel, int left) {
  Close(panel, [&] { panel->OnCloseMove(left == 0); });
}

void UGUIManager::Close(Ref<UIPanelBase> panel, const std::function<void()>& hide) {
  const ELayers id = panel ? panel->Layer() : ELayers::NONE;
  Layer* layer = FindLayer(id);
  if (!layer) return;
  // Taken off before the hide starts, so OnUpdate no longer updates the panel and FindPanel can
  // find a new one of the same name while this one animates.
  std::erase(layer->panels, panel);
  // Runs after the hide, even if that throws, so the remaining panels get gapless orders and the
  // cover no longer counts this one.
  const Finally renumber([&] {
    Renumber(id);
    HoldBeneathSheets();
  });
  // Closing a panel again keeps its first time, so repeated calls cannot push the deadline back.
  if (std::ranges::find(closing_, panel, &std::pair<Ref<UIPanelBase>, double>::first) == closing_.end())
    closing_.emplace_back(panel, Time::Now());
  hide();
}

void UGUIManager::FinishOverdueCloses() {
  std::erase_if(closing_, [](const auto& closing) { return IsGone(closing.first); });
  const double now = Time::Now();
  // Walks a copy, because finishing one close may start others and change the list. Each panel is
  // tested again, since an earlier finish may have deleted it.
  for (const auto& [panel, since] : std::vector(closing_)) {
    if (IsGone(panel) || now - since < MostClosingSeconds) continue;
    LogError("UI {0} 关闭动画 {1:0.#} 秒未结束，强制关闭", panel->UIName(), now - since);
    Guarded([&] { panel->OnCloseFinish(); });
    // An override may throw or fail to delete the panel, so the base's teardown makes sure of it.
    // The entry itself is swept out on the next call.
    if (!IsGone(panel)) panel->UIPanelBase::OnDelete();
  }
}

// Also forgets the panels that were deleted without being closed.
void UGUIManager::Renumber(ELayers id) {
  Layer* layer = FindLayer(id);
  if (!layer) return;
  std::erase_if(layer->panels, IsGone);
  // Orders follow the list: if the first of three panels goes, those at 1 and 2 become 0 and 1.
  for (size_t i = 0; i < layer->panels.size(); ++i) layer->panels[i]->RefreshOrder(static_cast<int>(i));
}

void UGUIManager::HoldBeneathSheets() {
  std::optional<int> cover;
  for (const Layer& layer : layers_) {
    for (const Ref<UIPanelBase>& panel : layer.panels) {
      if (IsGone(panel) || !panel->GetCanvas() || !panel->DimsTheScreenBeneath()) continue;
      // The first sheet found supplies the starting value, not 0, so a lone sheet at order -5
      // gives -5. With sheets at 100 and 300 the cover is 300, and with none it stays empty.
      cover = std::max(cover.value_or(panel->GetCanvas()->sortingOrder), panel->GetCanvas()->sortingOrder);
    }
  }
  AmbientHold::Cover(cover);
}

// The holds are set before the frame's animations step, and let go as soon as a panel begins to close.
void UGUIManager::OnUpdate() {
  FinishOverdueCloses();
  HoldBeneathSheets();
  // By index and from a copy: panels open and close from inside their updates.
  for (size_t i = 0; i < layers_.size(); ++i) {
    updating_ = layers_[i].panels;
    for (size_t n = 0; n < updating_.size(); ++n) {
      const Ref<UIPanelBase> panel = updating_[n];
      // A panel closed by an earlier one's update is skipped. One opened during this loop waits
      // for the next frame if its layer has already been copied, but is updated in this one if its
      // layer comes later.
      if (IsGone(panel) || std::ranges::count(layers_[i].panels, panel) == 0) continue;
      Guarded([&] { panel->OnUpdate(); });
    }
  }
}

// Switches off the layers' nodes, not the panels, so every panel stays open and listed. The EFFECT
// layer stays visible.
void UGUIManager::HideAllUI() {
  for (const Layer& layer : layers_) {
    if (layer.node && layer.id != ELayers::EFFECT) layer.node->SetActive(false);
  }
}

// Restores more than HideAllUI takes away: it also enables the canvases of the root and the
// layers, whatever had disabled them.
void UGUIManager::ShowAllUI() {
  if (Canvas* canvas = GetUICanvas()) canvas->SetEnabled(true);
  for (const Layer& layer : layers_) {
    if (!layer.node) continue;
    layer.node->SetActive(true);
    if (Canvas* canvas = layer.node->GetComponent<Canvas>()) canvas->SetEnabled(true);
  }
}

void UGUIManager::AddPopCount() {
  // A count that has fallen below zero is raised to zero before adding, so -2 becomes 1 and not
  // -1.
  popPanelCount = std::max(popPanelCount, 0) + 1;
  DebugUtility::Log(Format("Add popPanelCount = {0}", popPanelCount));
}

void UGUIManager::RemovePopCount() {
  popPanelCount = std::max(popPanelCount - 1, 0);
  DebugUtility::Log(Format("Remove popPanelCount = {0}", popPanelCount));
}

void UGUIManager::OnRelease() {
  // The cover is held outside this object, so it has to be lifted here or it would outlast the
  // panels that caused it.
  AmbientHold::Cover(std::nullopt);
  updating_.clear();
  layers_.clear();
  preloaded_.clear();
  preload_waiters_.clear();
  opening_.clear();
  closing_.clear();
  camera_ = nullptr;
}

}  // namespace purlwick
