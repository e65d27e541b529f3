/*
 * Draws one text block over the screens from the overlay id saved in the user settings. Tick
 * drives it: it reads the id, creates the nodes on first need, fits them to the safe area and sets
 * the text that the id's builder returns. When the id is off, has no builder or the build is not a
 * debug one, Tick takes the nodes down again. Builders, node references and the last applied
 * layout live in one static state. The built-in builders only read the data managers and give a
 * short status line when there is nothing to tell.
 */
#include "debug/overlays/common_debug_overlay.h"

#include <algorithm>
#include <climits>
#include <map>

#include "base/format.h"
#include "base/strings.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/events/race/model/race_data.h"
#include "features/shop/model/piggy_bank_data_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/ab_test_manager.h"
#include "platform/session/base_master.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_settings_data_manager.h"
#include "puzzle/page/game_page_controller.h"

namespace purlwick {
namespace {

constexpr int kSortingOrder = 8999;
// Neither value can match a real screen, since ApplySafeArea returns on sizes below 1 and replaces
// an empty area. Resetting to them therefore forces the next layout to be applied.
const Rect kNothingApplied{-1, -1, 0, 0};
const Vec2 kNoScreen{-1, -1};

struct OverlayState {
  // The built-in overlays are here from the first use, so they need no Register call. Register can
  // still replace one by its id.
  std::map<int, CommonDebugOverlay::Builder> builders{
      {CommonDebugOverlay::OverlayFlight, CommonDebugOverlay::BuildFlightText},
      {CommonDebugOverlay::OverlayPiggy, CommonDebugOverlay::BuildPiggyText},
      {CommonDebugOverlay::OverlayLevel, CommonDebugOverlay::BuildLevelText}};
  Ref<Node> root;
  Ref<Node> safe_area;
  Ref<Label> text;
  Rect applied_safe_area = kNothingApplied;
  Vec2 applied_screen = kNoScreen;
};

OverlayState& State() {
  // Built on the first call, so Register works however early it runs.
  static OverlayState state;
  return state;
}

UserSettingsDataManager* Settings() { return UserSettingsDataManager::BoundOrNull(); }

void Store(int overlay_id) {
  // Without bound settings the choice is dropped silently, while ApplyInput and Toggle still
  // return the id they chose.
  if (UserSettingsDataManager* settings = Settings()) settings->SetDebugOverlay(overlay_id);
}

const char* Bool(bool value) { return value ? "True" : "False"; }

// Tells what the next counted level settlement would do to the piggy bank, without doing it. The
// cases run in order: locked or no period yet, a closed period in cooldown, an expired period, and
// last a running period that gains progress.
std::string NextSettlementText(const PiggyBankData& data, bool unlock, bool expired, int cd_limit) {
  if (!unlock || data.periodIndex < 1) return unlock ? "有效→开第1期  Journey重玩不计" : "未解锁 不计";
  if (data.periodEnded) {
    // The coming settlement is counted in before the comparison. With a limit of 3, a count of 1
    // shows 1->2, and a count of 2 reaches 3 and opens a new period.
    if (data.cooldownCount + 1 >= cd_limit) return "有效→cd满 开新期  Journey重玩不计";
    return Format("有效→cd+1 ({0}->{1})  Journey重玩不计", data.cooldownCount, data.cooldownCount + 1);
  }
  // Reached only while the period is not marked as ended: its time has run out, but no settlement
  // has closed it yet.
  if (expired) return "有效→到期结束 cd=1  Journey重玩不计";
  int gold = ConfigHelper::GetConstTabValueByKey("piggy_gold_one_game",
                                                 PiggyBankDataManager::DefaultPiggyGoldOneGame);
  if (gold < 1) gold = PiggyBankDataManager::DefaultPiggyGoldOneGame;
  return Format("有效→进度+{0}  Journey重玩不计", gold);
}

}  // namespace

void CommonDebugOverlay::Register(int overlay_id, Builder builder) {
  // Turning away empty builders lets Tick call what it finds without a check, as calling an empty
  // std::function throws. Ids of 0 or less mean off.
  if (overlay_id <= 0 || !builder) return;
  State().builders[overlay_id] = std::move(builder);
}

bool CommonDebugOverlay::HasBuilder(int overlay_id) { return State().builders.contains(overlay_id); }

int CommonDebugOverlay::CurrentOverlayId() {
  const UserSettingsDataManager* settings = Settings();
  return settings ? settings->DebugOverlay() : 0;
}

// Knows only the built-in names, in upper or lower case. An overlay added through Register is
// reached by its number.
int CommonDebugOverlay::NameToId(const std::string& name) {
  const std::string lower = ToLower(name);
  if (lower == FeatureFlight) return OverlayFlight;
  if (lower == FeaturePiggy) return OverlayPiggy;
  if (lower == FeatureLevel) return OverlayLevel;
  return OverlayOff;
}

int CommonDebugOverlay::ResolveOverlayId(const std::string& input) {
  if (IsBlank(input)) return OverlayOff;
  const std::string trimmed(Trim(input));
  // Input that parses as a number is never tried as a name. "2" selects the piggy bank, a number
  // without a builder gives 0, and " Flight " goes on to the name lookup and gives 1.
  if (const std::optional<int> number = ParseInt(trimmed))
    return *number != 0 && HasBuilder(*number) ? *number : 0;
  return NameToId(trimmed);
}

int CommonDebugOverlay::ApplyInput(const std::string& input) {
  const int overlay = ResolveOverlayId(input);
  Store(overlay);
  return overlay;
}

int CommonDebugOverlay::Toggle(int overlay_id) {
  // An unknown id turns into 0, and from there the result is 0 whichever overlay is selected. So
  // Toggle with an unknown id switches the overlay off.
  if (overlay_id < 1 || !HasBuilder(overlay_id)) overlay_id = 0;
  // With 2 selected, Toggle(2) stores 0 and Toggle(3) stores 3.
  const int next = overlay_id == CurrentOverlayId() ? 0 : overlay_id;
  Store(next);
  return next;
}

void CommonDebugOverlay::Tick() {
  const int overlay = CurrentOverlayId();
  OverlayState& state = State();
  // Hiding here makes a change of the setting take effect on the next Tick, with no call from
  // whoever changed it. The HasBuilder test also keeps the lookup below from inserting an empty
  // builder into the map.
  if (!BaseMaster::IsDebug || overlay <= 0 || !HasBuilder(overlay)) return Hide();
  EnsureCreated();
  if (!state.root || !state.text) return;
  ApplySafeArea();
  // Repeated on each Tick, because siblings added since the last one would otherwise come after
  // this node.
  state.root->SetAsLastSibling();
  std::string text = state.builders[overlay]();
  if (text.empty()) text = Format("overlay {0} 暂无数据", overlay);
  state.text->SetText(text);
}

// Runs on each Tick while nothing is to be shown, so it must work with no nodes present. The
// layout memory is reset with the nodes, as new ones start without the safe-area anchors.
void CommonDebugOverlay::Hide() {
  OverlayState& state = State();
  if (state.root) state.root->Destroy();
  state.root = {};
  state.safe_area = {};
  state.text = {};
  state.applied_safe_area = kNothingApplied;
  state.applied_screen = kNoScreen;
}

bool CommonDebugOverlay::IsShown() { return static_cast<bool>(State().root); }

std::string CommonDebugOverlay::ShownText() {
  const OverlayState& state = State();
  return state.text ? state.text->Text() : "";
}

// Builds the tree once and returns at once while the root exists. The references are stored only
// after the whole tree is set up, and the layout is applied last because it needs the safe-area
// node.
void CommonDebugOverlay::EnsureCreated() {
  OverlayState& state = State();
  if (state.root) return;
  state.applied_safe_area = kNothingApplied;
  state.applied_screen = kNoScreen;
  Node& root = Node::Create("CommonDebugOverlay");
  root.AddComponent<Canvas>().SortAt(kSortingOrder);
  CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = 0.5f;
  Node& safe_area = root.CreateChild("SafeArea");
  safe_area.SetAnchors({0, 0}, {1, 1});
  safe_area.SetOffsets({0, 0}, {0, 0});
  Node& mask = safe_area.CreateChild("Mask");
  mask.SetAnchors({0, 1}, {0, 1});
  mask.SetPivot({0, 1});
  mask.SetAnchoredPosition({16, -16});
  // The shade extends 8 units past the text on each side: it starts at 16 against 24, and 776 by
  // 536 is 760 by 520 plus 16 each way.
  mask.SetSizeDelta({776, 536});
  Image& shade = mask.AddComponent<Image>();
  shade.color = Color{0, 0, 0, 0.75f};
  // Shade and text both ignore raycasts, so touches still reach the screen beneath.
  shade.raycastTarget = false;
  Node& text = safe_area.CreateChild("Text");
  text.SetAnchors({0, 1}, {0, 1});
  text.SetPivot({0, 1});
  text.SetAnchoredPosition({24, -24});
  text.SetSizeDelta({760, 520});
  Label& label = text.AddComponent<Label>();
  label.font = Font::Body;
  label.fontSize = 26;
  label.align = TextAlign::Left;
  label.verticalAlign = TextVerticalAlign::Top;
  label.wrap = false;
  label.bestFit = false;
  // Builder text is shown as it stands, so angle brackets in it are not taken as markup.
  label.richText = false;
  label.color = Color{0.2f, 1, 0.35f, 1};
  label.raycastTarget = false;
  state.root = &root;
  state.safe_area = &safe_area;
  state.text = &label;
  ApplySafeArea();
}

// Turns the safe area from pixels into anchor fractions of the screen. On a 1080 by 2400 screen
// with an area from y 100 and a height of 2200, the vertical anchors become about 0.042 and 0.958.
// It runs on each Tick, so a rotation or resize is picked up, and it returns early while nothing
// has changed.
void CommonDebugOverlay::ApplySafeArea() {
  OverlayState& state = State();
  const Vec2 screen = Screen::Size();
  if (!state.safe_area || screen.x < 1 || screen.y < 1) return;
  Rect area = Screen::SafeArea();
  // An empty safe area counts as the whole screen, otherwise the anchors would collapse to a
  // point.
  if (area.width <= 0 || area.height <= 0) area = {0, 0, screen.x, screen.y};
  const bool same = area.x == state.applied_safe_area.x && area.y == state.applied_safe_area.y &&
                    area.width == state.applied_safe_area.width &&
                    area.height == state.applied_safe_area.height;
  if (same && screen == state.applied_screen) return;
  const auto fraction = [](float value, float total) { return std::clamp(value / total, 0.f, 1.f); };
  state.safe_area->SetAnchors(
      {fraction(area.x, screen.x), fraction(area.y, screen.y)},
      {fraction(area.x + area.width, screen.x), fraction(area.y + area.height, screen.y)});
  // The offsets go back to zero after the anchors, so the node fills exactly the anchored area.
  state.safe_area->SetOffsets({0, 0}, {0, 0});
  state.applied_safe_area = area;
  state.applied_screen = screen;
}

std::string CommonDebugOverlay::BuildFlightText() {
  // The checks run from the outside in: manager, unlock, then race. CurRace is read only once
  // HasCurRace has confirmed one.
  auto* flight = FennowFlightDataManager::InstanceOrNull();
  if (!flight || !flight->IsBound()) return "飞机竞速  数据未初始化";
  const FennowFlightState state = flight->State();
  if (!flight->IsUnlock()) return Format("飞机竞速  状态:{0}  未解锁", state);
  if (!flight->HasCurRace()) return Format("飞机竞速  状态:{0}  无竞赛", state);
  const int64_t now = TimeUtility::LocalTimeStamp();
  RaceData& race = flight->CurRace();
  // The player may have no row in the race. Progress and rank then show as 0 instead of what
  // myData holds.
  const bool has_me = race.SelfRow() != nullptr;
  std::vector<std::string> lines{
      Format("飞机竞速  状态:{0}  轮次:{1} 档位:{2}", state, race.round, race.grade),
      "活动倒计时: " + TimerUtil::FormatActivityTime(flight->GetRemainingSeconds()),
      Format("玩家: {0}/{1}  排名:{2}", has_me ? race.myData.progress : 0, race.goalProgress,
             has_me ? race.myData.rank : 0)};
  int number = 1;
  for (const PlayerData* bot : race.BotsById()) {
    // The same time and the same shown progress go into both helpers, so a racer's count and its
    // countdown agree on one line.
    const int shown = GetFlightBotDisplayProgress(*bot, now, race.endTime, race.goalProgress);
    lines.push_back(Format("机器人{0}: {1}/{2}  ", number++, shown, race.goalProgress) +
                    Format("下次+1: {0}  间隔:{1}s",
                           GetFlightBotNextProgressText(*bot, now, race.endTime, race.goalProgress, shown),
                           bot->botAutoAddSeconds));
  }
  return JoinText(lines, "\n");
}

// Adds one step for each full interval since the last stored one, without writing to the racer.
// With progress 3, an interval of 60 and 150 seconds passed, it shows 3 + 2 = 5.
int CommonDebugOverlay::GetFlightBotDisplayProgress(const PlayerData& bot, int64_t now, int64_t end_time,
                                                    int goal_progress) {
  // Also guards the division below against an interval of 0.
  if (bot.botAutoAddSeconds <= 0 || bot.botLastAddTime <= 0) return bot.progress;
  // Steps stop at the end of the race, however long ago that was. An end time of 0 or less sets no
  // such bound.
  if (end_time > 0) now = std::min(now, end_time);
  // A last step that lies in the future counts as no time passed, so progress never drops below
  // the stored value on its account.
  const int64_t steps = std::max<int64_t>(0, now - bot.botLastAddTime) / bot.botAutoAddSeconds;
  int64_t shown = bot.progress + steps;
  if (goal_progress > 0) shown = std::min<int64_t>(shown, goal_progress);
  return static_cast<int>(std::min<int64_t>(shown, INT_MAX));
}

std::string CommonDebugOverlay::GetFlightBotNextProgressText(const PlayerData& bot, int64_t now,
                                                             int64_t end_time, int goal_progress,
                                                             int display_progress) {
  if (bot.botAutoAddSeconds <= 0 || bot.botLastAddTime <= 0) return "未开始";
  if (now >= end_time) return "活动已结束";
  if (goal_progress > 0 && display_progress >= goal_progress) return "已完成";
  // The time left in the current interval. After 150 seconds at an interval of 60, 30 have run and
  // 30 remain; exactly on a step, the full 60 are shown.
  const int64_t into_step = std::max<int64_t>(0, now - bot.botLastAddTime) % bot.botAutoAddSeconds;
  return Format("{0}s", bot.botAutoAddSeconds - into_step);
}

int CommonDebugOverlay::GetPiggyCooldownLimit() {
  const int limit = ConfigHelper::GetConstTabValueByKey(
      "piggy_bank_cd", PiggyBankDataManager::DefaultPiggyBankCooldownSettlementCount);
  // A configured limit below 1 falls back to the default.
  return limit < 1 ? PiggyBankDataManager::DefaultPiggyBankCooldownSettlementCount : limit;
}

std::string CommonDebugOverlay::BuildPiggyText() {
  auto* piggy = PiggyBankDataManager::InstanceOrNull();
  if (!piggy || !piggy->IsBound()) return "小猪银行  数据未初始化";
  const PiggyBankData& data = piggy->Data();
  // Without an A/B manager the feature counts as closed, and without bound level data the level is
  // 0. The read-out still appears in both cases.
  const bool ab = AbTestManager::HasInstance() && AbTestManager::Data()->IsOpenPiggyBank();
  const int unlock_level = ConfigHelper::GetConstTabValueByKey("piggy_level", 37);
  auto* levels = UserLevelDataModelManager::InstanceOrNull();
  const int level = levels && levels->IsBound() ? levels->GetLevelId() : 0;
  const bool unlock = ab && level >= unlock_level;
  const int64_t now = TimeUtility::LocalTimeStamp();
  bool active = false;
  bool expired = false;
  // Before the first period and after a closed one, both flags stay false. In an open period,
  // active also needs the unlock, while expired depends on time alone.
  if (data.periodIndex >= 1 && !data.periodEnded) {
    expired = now >= data.periodEndTime;
    active = unlock && now < data.periodEndTime;
  }
  const int cd_limit = GetPiggyCooldownLimit();
  // No end time gives a dash, and a past one gives the expired text, so the formatter only ever
  // gets a positive span.
  const std::string remain = data.periodEndTime < 1 ? "-"
                             : now >= data.periodEndTime
                                 ? "已到期"
                                 : TimerUtil::FormatActivityTime(data.periodEndTime - now);
  const std::optional<PiggyBankTierSnapshot> tier = piggy->TryGetCurrentPiggyBankTier();
  const std::string tier_text =
      tier ? Format("id={0} req={1} shop={2}", tier->id, tier->requiredProgress, tier->shopId) : "未达可购买";
  return JoinText(
      std::vector<std::string>{
          "小猪银行",
          Format("ab:{0} unlockLv:{1} curLv:{2} unlock:{3}", Bool(ab), unlock_level, level, Bool(unlock)),
          Format("period:{0} ended:{1} active:{2} expired:{3}", data.periodIndex, Bool(data.periodEnded),
                 Bool(active), Bool(expired)),
          Format("progress:{0}/{1} canBuy:{2}", data.progress, piggy->GetPiggyBankFullProgress(),
                 piggy->GetPiggyBankCanBuyProgress()),
          Format("cd:{0}/{1} left:{2} showCd:{3}/{4}", data.cooldownCount, cd_limit,
                 std::max(0, cd_limit - data.cooldownCount), data.settlementShowCooldown,
                 PiggyBankDataManager::SettlementShowCooldownLevels),
          "remain:" + remain, "next:" + NextSettlementText(data, unlock, expired, cd_limit),
          Format("welcome:{0} canBuyUi:{1} fullSettle:{2}", Bool(data.hasShownWelcome),
                 Bool(data.hasShownPurchasableMainUi), Bool(data.hasShownFullSettlement)),
          Format("pendingRV:{0} rvAdded:{1}", Bool(data.pendingRewardedProgress),
                 Bool(data.rewardedProgressAddedForSettlement)),
          "tier:" + tier_text},
      "\n");
}

std::string CommonDebugOverlay::BuildLevelText() {
  // The state comes by value with a default when no level is in play, so HasLevel must be tested
  // before the other fields mean anything.
  const LevelDebugState state = MvpGamePageController::GetLevelDebugStateOrDefault();
  if (!state.HasLevel) return "关卡统计  状态:未在关卡中";
  return Format("关卡统计  第{0}关  {1}  时间:{2}  步数:{3}", state.LevelOneBased,
                state.IsFrozen ? "状态:已冻结" : "状态:实时",
                TimerUtil::SecondsToHHMMSS(state.ElapsedSeconds), state.Moves);
}

}  // namespace purlwick
