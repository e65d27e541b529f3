#include "drive/board_player.h"

#include "base/files.h"
#include "base/format.h"
#include "base/time.h"
#include "drive/screen_query.h"
#include "engine/scene/camera.h"
#include "framework/tasks/task_link_manager.h"
#include "player/user_level_data_model_manager.h"
#include "puzzle/page/game_page_controller.h"
#include "puzzle/page/input/input_controller.h"
#include "puzzle/rules/headless_player.h"
#include "puzzle/solver/engine_route.h"
#include "puzzle/solver/pipelines.h"

namespace purlwick {
namespace {

using Page = MvpGamePageController;

constexpr int kMostAttempts = 4;
constexpr int kFramesBetweenTaps = 6;
constexpr double kLongestDetour = 90;

// What a player who just wants to get on would tap, the foremost first.
constexpr const char* kWaysOn[] = {
    "HostAllow",
    "HostAdClose",
    "ButtonBig",
    "PushPop/OkBtn",
    "ObstacleUI/Btn_Level",
    "ItemUnlockedUI/Btn_Level",
    "CloseBtn",
    "ToolScreenMask",
    "chestpop/BG",
    "LevelComplete/Btn_Level",
    "MainUI/Btn_Level/Btn_Level",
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

bool IsBoardReady() {
  const MvpLevelRuntime* board = BoardInPlay();
  return board && !Page::Instance().IsLevelWon() && Page::Instance().AcceptsBoardInput() &&
         !TaskLinkManager::Instance().HasTask() &&
         !Page::Instance().InputController()->IsOperationInProgress() && IsSettled(*board) &&
         std::ranges::any_of(board->Pieces(),
                             [](const PieceModel* piece) { return FreeCellOf(*piece).has_value(); });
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

}  // namespace

Vec2 CellOnScreen(Cell cell) { return WorldToScreenPoint(Page::Instance().CellToWorld(cell)); }

bool BoardPlayer::TapWhatIsInTheWay() {
  for (const char* name : kWaysOn) {
    const Node* node = FindVisible(name);
    if (const std::optional<Vec2> point = node ? ReachablePoint(*node) : std::nullopt) {
      driver_.TapAt(*point);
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
      throw DriveError("found no way on to a board from:\n" + DescribeTree(*FindVisible("Canvas")));
    if (Time::FrameCount() % kFramesBetweenTaps != 0 || !TapWhatIsInTheWay()) driver_.Step();
  }
}

bool BoardPlayer::WaitUntilSettled() {
  return driver_.TryUntil(
             [] { return !BoardInPlay() || IsSettled(*BoardInPlay()) || BoardInPlay()->IsLevelCompleted(); },
             20) &&
         BoardInPlay();
}

bool BoardPlayer::Drag(std::span<const RouteStep> moves) {
  const Ref<MvpLevelRuntime> board = BoardInPlay();
  const PieceModel* piece = board->FindPiece(moves.front().id);
  std::optional<Cell> finger = piece ? FreeCellOf(*piece) : std::nullopt;
  if (!finger) return false;

  driver_.Press(CellOnScreen(*finger));
  bool followed = true;
  for (size_t i = 0; i < moves.size() && followed && board; ++i) {
    const Cell goal = piece->Position() + moves[i].cell;
    driver_.MoveTo(CellOnScreen(*finger += moves[i].cell));
    followed =
        driver_.TryUntil([&] { return !board || piece->Position() == goal; }, 0.5) && WaitUntilSettled();
  }
  driver_.Release();
  return followed;
}

bool BoardPlayer::Follow(const Route& route) {
  for (auto from = route.begin(); from != route.end();) {
    if (from->kind != RouteStep::Kind::Move) throw DriveError("only moves can be dragged");
    const auto to = std::find_if(from, route.end(), [&](const RouteStep& step) {
      return step.kind != from->kind || step.id != from->id;
    });
    ReachBoard();
    if (!Drag({from, to})) return false;
    from = to;
  }
  return true;
}

void BoardPlayer::Restart() {
  Page::Instance().RestartCurrentLevel();
  driver_.Step();
}

void BoardPlayer::WinLevel() {
  ReachBoard();
  const int level = UserLevelDataModelManager::Instance().GetLevelId();
  const auto won = [level] { return UserLevelDataModelManager::Instance().GetLevelId() > level; };
  for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
    ReachBoard();
    const MvpLevelConfig board = BoardInPlay()->BuildSnapshotConfig();
    std::optional<Route> route = StoredRoute(board);
    if (!route) route = SolvedRoute(board);
    if (!route) {
      Restart();
    } else if (Follow(*route) ? driver_.TryUntil(won, 10) : won()) {
      return;
    }
  }
  throw DriveError(Format("could not win level {0}", level));
}

}  // namespace purlwick
