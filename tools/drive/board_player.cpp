#include "drive/board_player.h"

#include "base/files.h"
#include "base/format.h"
#include "base/time.h"
#include "drive/screen_query.h"
#include "engine/scene/camera.h"
#include "features/missions/ui/mission_rewards_logic.h"
#include "framework/core/logic_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "home/rewards/rewards_logic.h"
#include "home/screen/home_ui_view.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/rules/headless_player.h"
#include "puzzle/solver/engine_route.h"
#include "puzzle/solver/pipelines.h"
#include "puzzle/view/binder/level_view_binder.h"

namespace purlwick {
namespace {

using Page = MvpGamePageController;

constexpr int kMostAttempts = 4;
constexpr int kFramesBetweenTaps = 6;
constexpr char kBubbleClose[] = "ChestBubbleBtn";
constexpr double kBubbleCloseSeconds = 1;
constexpr double kLongestDetour = 90;
constexpr int kQuietFrames = 60;
// How long a player waits for the next button of a sequence to come.
constexpr double kButtonPatienceSeconds = 2;

// What a player who just wants to get on would tap, the foremost first.
constexpr const char* kWaysOn[] = {
    "HostAllow",
    "HostAdClose",
    "ButtonBig",
    "PushPop/OkBtn",
    "ObstacleUI/Btn_Level",
    "ItemUnlockedUI/Btn_Level",
    "CollectWelcomeUI/Button",
    "CollectTimeTipsUI/Btn_Level",
    "CollectRewardUI/RewardBtn",
    "Achievement/BtnContinue",
    "MissionsHelp/ButtonContinue",
    "MissionsPaper/ButtonContinue",
    // The journey's welcome and its first-time road: home's journey button under its guide, then Go.
    "FennowFlightWelcome/ButtonBuy",
    "JourneyCompleteBoxPop/RewardBtn",
    "JourneyMissionsPaper/ButtonContinue",
    "CloseBtn",
    "closebtn",
    "BtnClose",
    "btnClose",
    "ToolScreenMask",
    "ToolHintBar/CloseButton",
    "chestpop/BG",
    // The piggy bank's settlement and the pinata's reward.
    "PiggyCompelet/ContinueBtn",
    "PinataGiftPackUIView/Item1Btn",
    "PinataGiftPackUIView/ContinueBtn",
    "LevelComplete/Btn_PinataLevel",
    "RewardBtn",
    "BtnContinue",
    "ButtonContinue",
    "BtnGuide",
    "BtnNewRoundContinue",
    "LevelComplete/Btn_Level",
    "MainUI/Btn_Level/Btn_PinataLevel",
    "MainUI/Btn_Level/Btn_Level",
    // The timed activities' popups and the win streak's.
    "Btn_Close",
    "KeepGoingBtn",
    "ButtonContinue",
    "MainUI/Btn_Journey/Btn_Journey",
    "JourneyMain/Btn_Go",
    "JourneyComplete/Btn_Level",
    // The journey's Go and Continue when the next journey level holds the pinata.
    "JourneyMain/Btn_PinataLevel",
    "JourneyComplete/Btn_PinataLevel",
    // The themed cycles: each theme's welcome and map, and the end of a cycle.
    "JourneyNewDesertWelcome/ButtonBuy",
    "JourneyNewWanjuWelcome/ButtonBuy",
    "JourneyNewGardenWelcome/ButtonBuy",
    "JourneyNewBeachWelcome/ButtonBuy",
    "JourneyNewDesertMain/Btn_Go",
    "JourneyNewWanjuMain/Btn_Go",
    "JourneyNewGardenMain/Btn_Go",
    "JourneyNewMain/Btn_Go",
    "JounreyEndedPanel/Btn_Level",
    // Where the monkey wanders and a player closes again: the collect event's page and the sandbox store.
    "CollectUI/Close",
    "HostStoreCancel",
    // A chest's preview bubble (missions, streak, piggy bank), which any tap closes.
    kBubbleClose,
};

MvpLevelRuntime* BoardInPlay() { return Page::InstanceOrNull() ? Page::Instance().Runtime() : nullptr; }

// The rules wait for the view at three points, and routes assume that each wait is over.
bool IsSettled(const MvpLevelRuntime& board) {
  return !board.HasPendingDispenserCollects() &&
         std::ranges::none_of(board.Pieces(), &PieceModel::IsWaitingInnerLayerClearAnim) &&
         std::ranges::all_of(board.Ropes(), [](const RopeModel* rope) {
           return rope->IsActive() || !rope->IsVisuallyActive();
         });
}

std::optional<Cell> FreeCellOf(const PieceModel& piece) {
  for (const Cell local : piece.Locals()) {
    const Cell cell = piece.Position() + local;
    if (!MvpInputController::IsBoardInputBlockedAtScreenPosition(CellOnScreen(cell))) return cell;
  }
  return std::nullopt;
}

std::optional<Route> StoredRoute(const MvpLevelConfig& board) {
  const int file = Page::Instance().CurrentLoadedJsonLevelId();
  const std::optional<std::string> text = ReadFile(Format("{0}/{1}.route", PURLWICK_ROUTES_FOLDER, file));
  if (!text) return std::nullopt;
  Route route = ParseRoute(*text);
  HeadlessPlayer trial(board);
  if (!trial.Play(route) || !trial.Won()) return std::nullopt;
  return route;
}

std::optional<Route> SolvedRoute(const MvpLevelConfig& board) {
  std::string error;
  const auto level = PurlwickSolverLevel::TryCompile(board, error);
  if (!level) throw DriveError("the solver refused the board: " + error);
  WorkClock clock;
  const PurlwickSolveResult result = PurlwickDebugCompleteRouteSolver::Solve(
      *level, level->CreateInitialState(), PurlwickSolverOptions::DebugAutoSolve(),
      SearchBudget(20'000, clock));
  if (result.Status != PurlwickSolveStatus::Solved) return std::nullopt;
  return ToEngineRoute(result.Route);
}

// Where a touch would give the booster something to act on, the likeliest first.
std::vector<Vec2> BoosterTargets(const MvpLevelRuntime& board, PurlwickToolKind kind, int level) {
  std::vector<Vec2> points;
  if (kind == PurlwickToolKind::Claw) {
    for (const CatModel* cat : board.Cats()) {
      const Vec2 point = CellOnScreen(cat->Position());
      if (board.CanApplyClawToCat(*cat) && !MvpInputController::IsBoardInputBlockedAtScreenPosition(point))
        points.push_back(point);
    }
    return points;
  }
  for (const PieceModel* piece : board.Pieces()) {
    const bool fits = kind == PurlwickToolKind::Magnet ? board.CanApplyMagnetToPiece(*piece)
                                                       : board.CanApplyShrinkerToPiece(*piece, level);
    if (const std::optional<Cell> cell = fits ? FreeCellOf(*piece) : std::nullopt)
      points.push_back(CellOnScreen(*cell));
  }
  return points;
}

}  // namespace

Vec2 CellOnScreen(Cell cell) { return WorldToScreenPoint(Page::Instance().CellToWorld(cell)); }

bool IsBoardReady() {
  const MvpLevelRuntime* board = BoardInPlay();
  return board && !Page::Instance().IsLevelWon() && Page::Instance().AcceptsBoardInput() &&
         !TaskLinkManager::Instance().HasTask() &&
         !Page::Instance().InputController()->IsOperationInProgress() && IsSettled(*board) &&
         std::ranges::any_of(board->Pieces(),
                             [](const PieceModel* piece) { return FreeCellOf(*piece).has_value(); });
}

// What a guide points at while it shows: the one thing it lets through.
constexpr std::pair<const char*, const char*> kGuidedTaps[] = {{"MissionsGuide", "MissionsIcon"}};

std::string DescribeQueues() {
  std::string held;
  const TaskLinkManager& queue = TaskLinkManager::Instance();
  if (queue.HasTask())
    held += queue.IsTaskRunning() ? "a popup task running; " : "popup tasks waiting, not started; ";
  if (const int popups = UGUIManager::Instance().GetPopCount()) held += Format("{0} popup(s) open; ", popups);
  if (const auto* rewards = LogicManager::Find<RewardsUILogic>(); rewards && rewards->IsPresenting())
    held += "a reward presentation on show; ";
  if (const auto* pages = LogicManager::Find<MissionRewardsUILogic>(); pages && pages->IsPlaying())
    held += "the missions' reward pages on show; ";
  return held;
}

bool BoardPlayer::TapWhatIsInTheWay(bool may_leave_home) {
  for (const auto& [guide, target] : kGuidedTaps) {
    if (const std::optional<Vec2> point = FindVisible(guide) ? ReachablePoint(target) : std::nullopt) {
      driver_.TapAt(*point);
      return true;
    }
  }
  // Two popups over one another may each have a button of the name: the upper one's is the way on.
  for (const char* name : kWaysOn) {
    if (!may_leave_home && std::string_view(name).starts_with("MainUI/")) continue;
    if (const std::optional<Vec2> point = ReachablePoint(name)) {
      driver_.TapAt(*point);
      // A bubble shrinks away for a moment after the tap; a player watches it go rather than tapping on.
      if (name == std::string_view(kBubbleClose))
        driver_.TryUntil([] { return !ReachablePoint(kBubbleClose); }, kBubbleCloseSeconds);
      return true;
    }
  }
  return false;
}

void BoardPlayer::ReachBoard() {
  driver_.GetGame();
  const double deadline = Time::UnscaledNow() + kLongestDetour;
  while (driver_.GetGame().Host().IsCoveringGame() || !IsBoardReady()) {
    if (Time::UnscaledNow() > deadline)
      throw DriveError("found no way on to a board (" + DescribeQueues() + "nothing else queued) from:\n" +
                       DescribeTree(*FindVisible("Canvas")));
    if (Time::FrameCount() % kFramesBetweenTaps != 0 || !TapWhatIsInTheWay()) driver_.Step();
  }
}

size_t BoardPlayer::Drag(std::span<const RouteStep> steps) {
  const Ref<MvpLevelRuntime> board = BoardInPlay();
  const PieceModel* piece = board->FindPiece(steps.front().id);
  std::optional<Cell> finger = piece ? FreeCellOf(*piece) : std::nullopt;
  if (!finger) return 0;

  driver_.Press(CellOnScreen(*finger));
  size_t done = 0;
  for (; done < steps.size() && board && steps[done].id == piece->Id(); ++done) {
    if (steps[done].kind != RouteStep::Kind::Move) throw DriveError("only moves can be dragged");
    const Cell goal = piece->Position() + steps[done].cell;
    driver_.MoveTo(CellOnScreen(*finger += steps[done].cell));
    if (!driver_.TryUntil([&] { return !board || piece->Position() == goal; }, 0.2)) break;
    driver_.Until("the board to settle",
                  [&] { return !board || board->IsLevelCompleted() || IsSettled(*board); });
  }
  driver_.Release();
  return done;
}

bool BoardPlayer::Follow(const Route& route) {
  for (size_t at = 0; at < route.size();) {
    ReachBoard();
    size_t done = Drag(std::span(route).subspan(at));
    if (done == 0) {
      // The piece may still be coming out of its crate, or its lock opening.
      driver_.TryUntil([] { return !BoardInPlay() || !Page::Instance().ViewBinder()->HasPendingVisuals(); });
      ReachBoard();
      done = Drag(std::span(route).subspan(at));
    }
    if (done == 0) {
      trouble_ = Format("step {0}, \"{1}\", could not be dragged", at + 1, FormatRouteStep(route[at]));
      return false;
    }
    at += done;
  }
  return true;
}

void BoardPlayer::GetPast(const std::string& target, double seconds, bool until_quiet) {
  driver_.GetGame();
  const double deadline = Time::UnscaledNow() + seconds;
  bool uncovered = false;
  int quiet_frames = 0;
  // Shown and not covered: a button under a popup is not there yet for a player.
  const auto arrived = [&] {
    uncovered = ReachablePoint(target).has_value();
    const TaskLinkManager* tasks = TaskLinkManager::InstanceOrNull();
    const UGUIManager* panels = UGUIManager::InstanceOrNull();
    const bool quiet = tasks && !tasks->HasTask() && panels && !panels->IsAnyUIOpening();
    quiet_frames = uncovered && quiet ? quiet_frames + 1 : 0;
    return uncovered && (!until_quiet || quiet_frames >= kQuietFrames);
  };
  while (!arrived()) {
    if (Time::UnscaledNow() > deadline) {
      throw DriveError(Format(uncovered ? "waited {0} s in vain for the popups to stop coming over {1}"
                                        : "waited {0} s in vain to get past everything to {1}",
                              seconds, target));
    }
    // Once there, a player waits for what is still on its way rather than tapping on.
    if (uncovered || Time::FrameCount() % kFramesBetweenTaps != 0) {
      driver_.Step();
    } else if (until_quiet && IsBoardReady()) {
      if (!LeaveLevel()) driver_.Step();
    } else if (!TapWhatIsInTheWay()) {
      driver_.Step();
    }
  }
}

bool BoardPlayer::LeaveLevel() {
  const auto tap_when_reachable = [this](const char* name) {
    std::optional<Vec2> point;
    const bool reachable =
        driver_.TryUntil([&] { return (point = ReachablePoint(name)).has_value(); }, kButtonPatienceSeconds);
    if (reachable) driver_.TapAt(*point);
    return reachable;
  };
  if (!tap_when_reachable("GameUIPanel/Btn_Setting") || !tap_when_reachable("SettingUI/Button (quit) "))
    return false;
  // The collect event warns of the chips a quit gives up; without chips at stake there is no warning.
  driver_.TryUntil([] { return FindVisible("COLLECT_LEVEL_QUIT") || !BoardInPlay(); },
                   kButtonPatienceSeconds);
  return !FindVisible("COLLECT_LEVEL_QUIT") || tap_when_reachable("COLLECT_LEVEL_QUIT/BtnOk");
}

void BoardPlayer::ReachIdleHome(double seconds) {
  // The home chain queues some popups only once home has been still for a moment, and the queue pauses
  // between its tasks: home counts as idle once it has stayed so for this long.
  constexpr double kStillSeconds = 2;
  driver_.GetGame();
  const double deadline = Time::UnscaledNow() + seconds;
  const auto idle = [this] {
    const HomeUIView* home = HomeUIView::Current();
    return home && home->CanStartRuntimeActivityTasks() && !driver_.GetGame().Host().IsCoveringGame() &&
           DescribeQueues().empty();
  };
  for (double still_since = -1;;) {
    const double now = Time::UnscaledNow();
    if (!idle()) {
      still_since = -1;
    } else if (still_since < 0) {
      still_since = now;
    } else if (now - still_since >= kStillSeconds) {
      return;
    }
    if (now > deadline) {
      const Node* canvas = FindVisible("Canvas");
      throw DriveError(Format("home was not idle within {0} s ({1}home {2})", seconds, DescribeQueues(),
                              HomeUIView::Current() ? "open" : "not open") +
                       (canvas ? ":\n" + DescribeTree(*canvas) : ""));
    }
    if (still_since >= 0 || Time::FrameCount() % kFramesBetweenTaps != 0 || !TapWhatIsInTheWay(false))
      driver_.Step();
  }
}

std::string BoardPlayer::UseBooster(std::span<const PurlwickToolKind> kinds) {
  ReachBoard();
  PurlwickToolController* tools = PurlwickToolController::InstanceOrNull();
  if (!tools) throw DriveError("the board has no boosters");
  const Ref<MvpLevelRuntime> board = BoardInPlay();
  const int level = tools->CurrentLevelOneBased();
  for (const PurlwickToolKind kind : kinds) {
    const PurlwickToolDefinition& tool = *PurlwickToolConfig::GetDefinition(kind);
    const bool in_stock = PurlwickToolConfig::GetCurrentCount(kind) >= 1;
    if (!PurlwickToolConfig::IsUnlocked(kind, level) ||
        (!in_stock && PurlwickToolConfig::GetCoinCount() < tool.CoinPrice))
      continue;
    const std::vector<Vec2> targets = BoosterTargets(*board, kind, level);
    const Node* button = targets.empty() ? nullptr : FindVisible(Format("ToolBar/Tool_{0}", kind));
    const std::optional<Vec2> press = button ? ReachablePoint(*button) : std::nullopt;
    if (!press) continue;
    // A touch that misses puts the booster back unused: it is armed again for the next target.
    for (const Vec2 target : targets) {
      if (tools->ActiveTool() != kind) driver_.TapAt(*press);
      if (!driver_.TryUntil([&] { return tools->ActiveTool() == kind; }, kButtonPatienceSeconds))
        throw DriveError(Format("the {0} did not arm", kind));
      const int armed = PurlwickToolConfig::GetCurrentCount(kind);
      driver_.TapAt(target);
      if (!driver_.TryUntil([&] { return !board || PurlwickToolConfig::GetCurrentCount(kind) < armed; },
                            kButtonPatienceSeconds))
        continue;
      driver_.TryUntil([&] { return !board || Page::Instance().IsLevelWon() || IsBoardReady(); });
      return Format("{0} from {1}", kind, in_stock ? "stock" : "coins");
    }
    if (tools->ActiveTool() == kind) driver_.TapAt(*press);
    return Format("{0} found no target that took it", kind);
  }
  return "none that could be used";
}

void BoardPlayer::Restart() {
  Page::Instance().RestartCurrentLevel();
  driver_.Step();
}

void BoardPlayer::WinLevel() {
  ReachBoard();
  const int level = UserLevelDataModelManager::Instance().GetLevelId();
  // A journey level leaves the main-line level as it is; its page knows it was won.
  const auto won = [level] {
    const Page* page = Page::InstanceOrNull();
    return UserLevelDataModelManager::Instance().GetLevelId() > level ||
           (page && page->IsJourney() && page->IsLevelWon());
  };
  for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
    ReachBoard();
    const MvpLevelConfig board = BoardInPlay()->BuildSnapshotConfig();
    std::optional<Route> route = StoredRoute(board);
    if (!route) route = SolvedRoute(board);
    if (!route) {
      trouble_ = "the solver found no route";
      Restart();
    } else if (Follow(*route) ? driver_.TryUntil(won, 10) : won()) {
      return;
    }
  }
  throw DriveError(Format("could not win level {0}: {1}", level, trouble_));
}

}  // namespace purlwick
