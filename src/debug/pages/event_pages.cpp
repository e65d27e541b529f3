// The cup's and the race's pages: their A/B switches, their read-out, and the debug operations of their data
// managers, which check that the event runs, clamp and save. Two entries finish the level in play through
// the level page, so that the race's settlement can be watched at once.
#include "app/popups/toast.h"
#include "base/debug_utility.h"
#include "base/format.h"
#include "debug/debug_args.h"
#include "debug/overlays/common_debug_overlay.h"
#include "debug/pages/debug_pages.h"
#include "features/events/cup/model/cup_data.h"
#include "features/events/cup/model/cup_ui_logic.h"
#include "features/events/race/model/race_data.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/time_utility.h"
#include "platform/ab/game_ab_data.h"
#include "player/panel_names.h"
#include "puzzle/page/game_page_controller.h"

namespace purlwick {
namespace {

using Item = DebugMethodItem;
constexpr char kFlightTag[] = "FennowFlightDebug";

void Toast(const std::string& text) { DebugUILogic::ShowDebugToast(text); }

// Null while no manager is bound. The entries look it up on each press and check it, and do not
// keep the pointer.
FennowCupDataManager* Cup() { return FennowCupDataManager::BoundOrNull(); }

FennowFlightDataManager* Flight() { return FennowFlightDataManager::BoundOrNull(); }

// A race operation that answers false while no race runs or the request is refused.
template <class Operation>
bool FlightDid(Operation operation) {
  // Without a manager the operation is not called at all and the answer is false. Callers
  // therefore cannot tell a missing race from a refused request, and their messages name both.
  FennowFlightDataManager* flight = Flight();
  return flight && operation(*flight);
}

// Puts the player at rank n of the current list (40, the last, when Arg1 is not a number): n - 1 opponents
// just above the player's 100000, the rest just below, in the order the rows are stored. Saves nothing: the
// next change of the list does.
void SetMyRank(FennowCupDataManager& cup, const std::string& arg1) {
  RankListData& list = cup.GetRankList();
  const int n = debug_args::Int(arg1).value_or(FennowCupDataManager::RANK_LIST_DATA_COUNT);
  // Below 1 counts as first place, and n is capped at the number of rows. For 40 rows, rank 3
  // gives 2 opponents ahead and rank 99 gives 39. An empty list gives -1, which no row reads.
  const int ahead = n < 1 ? 0 : std::min<int>(n, static_cast<int>(list.dataList.size())) - 1;
  constexpr int kMyScore = 100000;
  list.lastAddTime = TimeUtility::LocalTimeStamp();
  // The player's score is held twice, in myData and in the row marked isSelf, so both get the same
  // value.
  list.myData.value = kMyScore;
  int raised = 0;
  for (int i = 0; i < static_cast<int>(list.dataList.size()); ++i) {
    RankData& row = list.dataList[i];
    if (row.isSelf) {
      row.value = kMyScore;
    } else if (raised < ahead) {
      // Gives different scores without ties: for rank 3 the first two opponents get 100001 and
      // 100002, and then raised has reached ahead.
      row.value = kMyScore + 1 + raised++;
    } else {
      // Scores fall with the row's index, so they differ from each other and stay under the
      // player's: row 5 gets 99993. The floor of 0 matters only for a list of about 100000 rows.
      row.value = std::max(0, kMyScore - 2 - i);
    }
  }
  // Runs after all scores are set, as the order of the rows has to follow the new values.
  list.Sort();
}

void UpdateRankList(FennowCupDataManager& cup, const std::string& arg1) {
  // Adds 1 when Arg1 is not a number.
  const int value = debug_args::Int(arg1).value_or(1);
  RankListData& list = cup.GetRankList();
  cup.UpdateRankList(value, false, true);
  auto* logic = LogicManager::Find<FennowCupUILogic>();
  if (!logic) return;
  const RankData* me = list.SelfRow();
  // A list without a row for the player falls back to the separate copy of the player's data.
  if (!me) me = &list.myData;
  // A smaller rank is better. Moving from 5 to 3 opens the rank-up panel; an unchanged or worse
  // rank opens the ordinary one.
  if (me->rank < me->prevRank) {
    logic->OpenRankUpUI();
  } else {
    logic->OpenUI();
  }
}

void OpenLeagueReward(const std::string& arg1, const std::string& arg2) {
  const std::optional<int> old_league = debug_args::Int(arg1);
  const std::optional<int> new_league = debug_args::Int(arg2);
  // The old league may be 0 but the new one may not: 0 and 1 pass, 5 and 0 are refused. Each value
  // is tested for presence before it is read.
  if (!old_league || *old_league < 0 || *old_league > 5 || !new_league || *new_league < 1 || *new_league > 5)
    return Toast("Arg1请输入0-5，Arg2请输入1-5");
  auto data = std::make_shared<FennowCupRewardUIData>();
  // The rank is not asked for; the panel is opened as for first place.
  data->Rank = 1;
  data->OldLeague = *old_league;
  data->NewLeague = *new_league;
  UGUIManager::Instance().ShowUI(UIStringConfig::FENNOW_CUP_REWARD2, std::move(data));
}

// Lines the race up for a settlement, at the player's rank or at Arg1's, then wins the level in play; the
// win flow shows the settlement.
void CompleteAtRank(bool at_chosen_rank, const std::string& arg1) {
  // Checked before the race is touched, so that no settlement is prepared when there is no level
  // to win.
  auto* page = MvpGamePageController::InstanceOrNull();
  if (!page) return Toast("请先进入一个可完成的关卡");
  // Stays empty when the current rank is used, whatever Arg1 holds. The log text further down is
  // chosen by that.
  std::optional<int> rank;
  if (!at_chosen_rank) {
    if (!FlightDid([](auto& flight) { return flight.DebugPrepareSettlementAtCurrentRank(); }))
      return Toast("请先开启竞赛并设置玩家名次");
  } else {
    rank = debug_args::Int(arg1);
    // The rank is tested first, because the lambda reads it without a check.
    if (!rank || !FlightDid([&](auto& flight) { return flight.DebugPrepareSettlementAtRank(*rank); }))
      return Toast("请先开启竞赛，Arg1输入1~5");
  }
  std::string error;
  // Comes after the preparation, since winning the level is what brings the settlement up. If it
  // fails, nothing here takes the preparation back.
  if (page->TryCompleteCurrentLevelForDebug(error)) return;
  DebugUtility::LogError(kFlightTag, rank ? Format("指定名次一键过关失败：rank={0}, error={1}", *rank, error)
                                          : "按当前名次一键过关失败：" + error);
  Toast(error);
}

}  // namespace

std::vector<Item> DebugUILogic::DebugRankPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"机器人log", true,
       [](auto&, auto&) {
         FennowCupDataManager* cup = Cup();
         if (!cup) return;
         // Read before the switch is flipped, so the message reports the opposite of this value.
         const bool was_on = cup->BotLogSwitch();
         cup->SetBotLogSwitch(!was_on);
         ToastUILogic::ShowMsg(was_on ? "bot log off" : "bot log on", false);
       }},
      {"切换段位AB", true,
       [](auto&, auto&) {
         const int current = GameAbData::GetRankLeageAb();
         // Steps through 0, 1, 2 and back to 0: 1 becomes 2, while 2 or any other value becomes 0.
         // The result is stored as a local override, which also leaves overrides switched on.
         const int next = current == 0 || current == 1 ? current + 1 : 0;
         ForceLocalAbValue("rank_league_ab_1", Format("{0}", next));
         Toast(Format("ab={0}", next));
       }},
      {"清除段位进入状态", true,
       [](auto&, auto&) {
         if (FennowCupDataManager* cup = Cup()) cup->DebugClearEnteredLeague();
         Toast("已清除段位进入状态");
       }},
      {"重刷当前排行榜段位(参数1-5)", false,
       [](const std::string& arg1, auto&) {
         const std::optional<int> league = debug_args::Int(arg1);
         if (!league) return Toast("Arg1请输入段位1-5");
         FennowCupDataManager* cup = Cup();
         // The league is passed on as typed. The toast clamps it to the valid range, so a value
         // beyond LEAGUE_MAX is reported as LEAGUE_MAX.
         if (!cup || !cup->DebugRegenerateCurrentRankList(*league)) return Toast("请先打开/创建排行榜");
         Toast(Format("当前排行榜已按段位{0}重刷", std::clamp(*league, FennowCupDataManager::LEAGUE_MIN,
                                                              FennowCupDataManager::LEAGUE_MAX)));
       }},
      {"弹出新版段位结算(Arg1旧0-5,Arg2新1-5)", true,
       [](const std::string& arg1, const std::string& arg2) { OpenLeagueReward(arg1, arg2); }},
      {"清空排行榜", false,
       [](auto&, auto&) {
         if (FennowCupDataManager* cup = Cup()) cup->ResetData();
       }},
      {"更新排行榜", true,
       [](const std::string& arg1, auto&) {
         if (FennowCupDataManager* cup = Cup()) UpdateRankList(*cup, arg1);
       }},
      {"本关收集多少个", true,
       [](const std::string& arg1, auto&) {
         // Text that is not a number sets 0. The value is logged even when no cup is bound and
         // nothing was stored.
         const int value = debug_args::Int(arg1).value_or(0);
         if (FennowCupDataManager* cup = Cup()) cup->DebugTempAddValue = value;
         DebugUtility::Log(FennowCupDataManager::LogTag, Format("Debug 本关卡预计收集多少个：{0}", value));
       }},
      {"设置我的排名", true,
       [](const std::string& arg1, auto&) {
         if (FennowCupDataManager* cup = Cup()) SetMyRank(*cup, arg1);
       }},
  };
}

std::vector<Item> DebugUILogic::DebugFennowFlightPage::CreateDebugMethodItems(DebugUILogic&) {
  return {
      {"切换调试HUD显示", false,
       [](auto&, auto&) {
         // Compares the overlay that Toggle returns with the race's own to tell whether the
         // read-out has just been switched on or off.
         Toast(CommonDebugOverlay::Toggle(CommonDebugOverlay::OverlayFlight) ==
                       CommonDebugOverlay::OverlayFlight
                   ? "调试HUD已开启on"
                   : "调试HUD已关闭off");
       }},
      {"本地开启race_switch_1并解锁", true,
       [](auto&, auto&) {
         // The manager is looked up after the record has been rebuilt with the switch on. The
         // state is set after the reset, which could otherwise undo the unlock, and Save comes
         // last to cover both.
         ForceLocalAbValue("race_switch_1", "1");
         if (FennowFlightDataManager* flight = Flight()) {
           flight->ResetData();
           flight->SetState(FennowFlightState::UnLock);
           flight->Save();
         }
       }},
      {"重置FennowFlight数据", true,
       [](auto&, auto&) {
         if (FennowFlightDataManager* flight = Flight()) flight->ResetData();
       }},
      {"随机竞赛进度(测开启动画)", true,
       [](auto&, auto&) { FlightDid([](auto& flight) { return flight.DebugRandomizeProgress(); }); }},
      {"当前轮模拟老版本", false,
       [](auto&, auto&) {
         Toast(FlightDid([](auto& flight) { return flight.DebugDisableBotCorrection(); })
                   ? "当前轮已设为老版本，不启用Bot修正"
                   : "请先开启竞赛");
       }},
      {"设置玩家名次(Arg1=1~5)", false,
       [](const std::string& arg1, auto&) {
         const std::optional<int> rank = debug_args::Int(arg1);
         // One message serves both a text that is not a number and a rank the race refuses. The
         // first test must stay first, because the lambda reads the rank unchecked.
         if (!rank || !FlightDid([&](auto& flight) { return flight.DebugSetMyRank(*rank); }))
           return Toast("请先开启竞赛，Arg1输入1~5");
         Toast(Format("玩家已设置为第{0}名", *rank));
       }},
      {"玩家距离目标1关", false,
       [](auto&, auto&) {
         Toast(FlightDid([](auto& flight) { return flight.DebugSetMyProgressOneBeforeGoal(); })
                   ? "玩家已距离目标1关"
                   : "请先开启竞赛");
       }},
      {"按当前名次一键过关结算", true, [](const std::string& arg1, auto&) { CompleteAtRank(false, arg1); }},
      {"指定名次一键过关结算(Arg1=1~5)", true,
       [](const std::string& arg1, auto&) { CompleteAtRank(true, arg1); }},
      {"增加机器人进度(Arg1=序号,Arg2=增量)", false,
       [](const std::string& arg1, const std::string& arg2) {
         const std::optional<int> index = debug_args::Int(arg1);
         const std::optional<int> delta = debug_args::Int(arg2);
         // Both numbers must be present before the lambda reads them. Their ranges are left to the
         // race, whose refusal leads to the same toast.
         if (!index || !delta ||
             !FlightDid([&](auto& flight) { return flight.DebugAddBotProgress(*index, *delta); }))
           return Toast("请先开启竞赛；Arg1输入1~4，Arg2输入正数");
         Toast(Format("机器人{0}进度+{1}", *index, *delta));
       }},
      {"设置进度(Arg1=序号0~4,Arg2=进度)", false,
       [](const std::string& arg1, const std::string& arg2) {
         const std::optional<int> index = debug_args::Int(arg1);
         const std::optional<int> progress = debug_args::Int(arg2);
         if (!index || !progress ||
             !FlightDid([&](auto& flight) { return flight.DebugSetProgress(*index, *progress); }))
           return Toast("请先开启竞赛；Arg1输入0(玩家)或1~4(机器人)，Arg2输入进度");
         // Index 0 is the player and 1 to 4 are the bots, so the two cases need different texts.
         Toast(*index == 0 ? Format("玩家进度设为{0}", *progress)
                           : Format("机器人{0}进度设为{1}", *index, *progress));
       }},
      {"打印当前状态和奖励", false,
       [](auto&, auto&) {
         // May be null; the log then says so, and the toast appears in either case.
         FennowFlightDataManager* flight = Flight();
         DebugUtility::Log(kFlightTag,
                           flight ? flight->DebugBuildStateAndRewardText() : "FennowFlight race=null");
         Toast("飞机竞速状态已输出到Console");
       }},
  };
}

}  // namespace purlwick
