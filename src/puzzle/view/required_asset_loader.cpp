/*
 * Loads a fixed table of templates and shares one load among all who ask meanwhile. A request is
 * answered at once when the set is cached or there is no asset manager; otherwise it joins the
 * waiting signal, and the first one starts LoadSet. That runs several lanes, which draw entries
 * from a shared Progress until the table is used up or the timeout passes. Only a complete set is
 * cached, and the waiting callbacks then receive the cached pointer, which is null after a
 * failure.
 */
#include "puzzle/view/required_asset_loader.h"

#include <array>

#include "app/device/device_performance.h"
#include "base/debug_utility.h"
#include "base/scheduler.h"
#include "base/signal.h"
#include "engine/scene/template.h"
#include "framework/assets/asset_manager.h"
#include "puzzle/levels/asset_utility.h"

namespace purlwick {
namespace {

using Folders = PurlwickAssetUtility;
using Set = BoardTemplateSet;

constexpr char kTag[] = "PurlwickRequiredAssetLoader";

// The member pointer lets the same table drive both the loading and the check for completeness.
struct Definition {
  std::shared_ptr<Template> Set::* slot;
  const char* folder;
  const char* name;
};

// In the order of loading.
constexpr std::array<Definition, PurlwickRequiredAssetLoader::RequiredTemplateCount> kDefinitions{{
    {&Set::CellTemplate, Folders::TemplateBaseFolder, "CellTemplate"},
    {&Set::PieceTemplate, Folders::TemplateBaseFolder, "PieceTemplate"},
    {&Set::CatTemplate, Folders::TemplateBaseFolder, "CatTemplate"},
    {&Set::ObstacleTemplate, Folders::TemplateBaseFolder, "ObstacleTemplate"},
    {&Set::PinataTemplate, Folders::TemplateMainFolder, "PinataTemplate"},
    {&Set::SegmentViewTemplate, Folders::TemplateBaseFolder, "SegmentView"},
    {&Set::FirstLevelGuideTemplate, Folders::UiFolder, "FirstLevelGuide"},
    {&Set::PieceCombineTemplate, Folders::TemplateMainFolder, "PieceCombineTemplate"},
    {&Set::CardBoxTemplate, Folders::TemplateMainFolder, "CardBoxTemplate"},
    {&Set::TowerTemplate, Folders::TemplateMainFolder, "TowerTemplate"},
    {&Set::RopeVisualTemplate, Folders::TemplateMainFolder, "RopeVisualTemplate"},
}};

// Lanes hold this through a shared pointer, so it stays valid for a lane still waiting on a
// template after LoadSet has ended.
struct Progress {
  double Elapsed() const { return Time::Realtime() - started; }

  Set set;
  size_t next = 0;
  int remaining = PurlwickRequiredAssetLoader::RequiredTemplateCount;
  double started = Time::Realtime();
};

struct State {
  std::shared_ptr<const Set> cached;
  Signal<std::shared_ptr<const Set>> waiting;
  Lifetime life;
  bool loading = false;
};

State& TheState() {
  static State state;
  return state;
}

// Takes the definition by value, so the coroutine has its own copy across the wait. A failed load
// gives null rather than an exception, and the lane goes on to its next entry.
Task<std::shared_ptr<Template>> LoadTemplate(Definition definition) {
  const std::string file = Format("{0}.template", definition.name);
  const std::string path = Format("Assets/BundleData/{0}/{1}", definition.folder, file);
  const double started = Time::Realtime();
  DebugUtility::Log(kTag, "Purlwick template 开始加载：" + path);
  // Turns the callback into something to await: the lambda's copy sets the result that this one
  // waits for.
  const CompletionSource<std::shared_ptr<Template>> loaded;
  AssetManager::Instance().LoadAsset<Template>(
      Owner::Forever(), definition.folder, file,
      [loaded](std::shared_ptr<Template> asset) { loaded.SetResult(std::move(asset)); });
  const std::shared_ptr<Template> asset = co_await loaded;
  DebugUtility::Log(kTag, Format("Purlwick template 加载回调：asset={0}, success={1}, elapsed={2:0.000}s",
                                 path, asset != nullptr, Time::Realtime() - started));
  if (!asset) DebugUtility::LogError(kTag, "Purlwick template 加载失败：" + path);
  co_return asset;
}

// Several of these share the list.
Task<> LoadInTurn(std::shared_ptr<Progress> progress) {
  while (progress->next < kDefinitions.size()) {
    // The index moves on before the wait, so no other lane takes the same entry. With four lanes,
    // entries 0 to 3 go first, and whichever lane finishes first takes entry 4.
    const Definition& definition = kDefinitions[progress->next++];
    progress->set.*definition.slot = co_await LoadTemplate(definition);
    // Counts failed loads too, so zero means that every entry was answered, not that every
    // template is there.
    --progress->remaining;
    DebugUtility::Log(kTag, Format("Purlwick required template set 进度：remaining={0}, elapsed={1:0.000}s",
                                   progress->remaining, progress->Elapsed()));
  }
}

Task<> LoadSet() {
  DebugUtility::Log(kTag, "Purlwick required template set 开始加载。");
  const DevicePerformanceLevel level = DevicePerformanceManager::CurrentLevel();
  const int concurrency = PurlwickRequiredAssetLoader::GetTemplateLoadConcurrency(level);
  DebugUtility::Log(
      kTag, Format("Purlwick required template set 并发：level={0}, concurrency={1}", level, concurrency));

  const auto progress = std::make_shared<Progress>();
  std::vector<Task<>> lanes;
  for (int i = 0; i < concurrency; ++i) lanes.push_back(LoadInTurn(progress));
  co_await WhenAny(WhenAll(std::move(lanes)), DelayRealtime(PurlwickRequiredAssetLoader::TaskTimeoutSeconds));

  State& state = TheState();
  // After a timeout nothing is cached, however many templates did arrive, so a later request loads
  // the whole table again.
  if (progress->remaining > 0) {
    DebugUtility::LogWarning(
        kTag, Format("Purlwick required template set 加载超时，继续进入后续流程：elapsed={0:0.000}s",
                     progress->Elapsed()));
  } else {
    // Needed even with nothing remaining, as a failed load leaves its slot null.
    if (PurlwickRequiredAssetLoader::IsTemplateSetComplete(&progress->set))
      state.cached = std::make_shared<Set>(progress->set);
    DebugUtility::Log(kTag, Format("Purlwick required template set 完成：success={0}, total={1:0.000}s",
                                   state.cached != nullptr, progress->Elapsed()));
  }
  // The flag is cleared and the signal swapped out before the callbacks run. A callback that asks
  // again therefore starts a new load and joins a fresh signal, not the one being emitted.
  state.loading = false;
  std::exchange(state.waiting, {}).EmitGuarded(state.cached);
}

}  // namespace

void PurlwickRequiredAssetLoader::LoadPurlwickRequiredTemplateSet(Owner owner, Callback callback) {
  State& state = TheState();
  if (state.cached) {
    DebugUtility::Log(kTag, "Purlwick required template set 命中缓存。");
  } else if (!AssetManager::HasInstance()) {
    DebugUtility::LogWarning(kTag, "Purlwick required template set 加载失败：AssetManager 不存在。");
  } else {
    // Connects before the load starts, so that this caller is answered even if the load ends at
    // once.
    state.waiting.Connect(owner, std::move(callback));
    // The exchange gives the old flag, so only the first request of a load starts the routine.
    if (!std::exchange(state.loading, true)) StartRoutine(state.life, LoadSet());
    return;
  }
  // Reached without waiting: from the cache with the set, or without an asset manager with null.
  if (owner && callback) callback(state.cached);
}

Task<> PurlwickRequiredAssetLoader::WaitForRequiredTemplateSet() {
  if (IsRequiredTemplateSetReady()) co_return;
  const CompletionSource<> answered;
  // The answer itself is dropped, so a caller must check afterwards whether the set is ready.
  LoadPurlwickRequiredTemplateSet(Owner::Forever(), [answered](const auto&) { answered.SetResult(); });
  co_await answered;
}

bool PurlwickRequiredAssetLoader::IsRequiredTemplateSetReady() { return TheState().cached != nullptr; }

bool PurlwickRequiredAssetLoader::IsTemplateSetComplete(const BoardTemplateSet* set) {
  return set && std::ranges::all_of(kDefinitions,
                                    [set](const Definition& one) { return set->*one.slot != nullptr; });
}

// High takes one lane for each of the 11 templates, Medium takes 4, and any other level loads them
// one by one.
int PurlwickRequiredAssetLoader::GetTemplateLoadConcurrency(DevicePerformanceLevel level) {
  if (level == DevicePerformanceLevel::High) return RequiredTemplateCount;
  return level == DevicePerformanceLevel::Medium ? 4 : 1;
}

void PurlwickRequiredAssetLoader::Reset() {
  State& state = TheState();
  state.life.Reset();
  state.waiting.DisconnectAll();
  state.cached = nullptr;
  state.loading = false;
}

}  // namespace purlwick
