/*
 * Sets the heights of the win card's rows by whether the play statistics and the win text are
 * shown. ApplySettlementStatsLayout fills in the statistics, reads the authored heights, has
 * Arrange work out new ones, and moves the rows, the card and the level button to match. The
 * heights are read from the same nodes that are then moved, so it should run once per screen: a
 * second run would start from the moved rows.
 */
#include "settlement/win/stats_layout.h"

#include <algorithm>

#include "app/flow/main_game_base.h"
#include "app/flow/play_data.h"
#include "base/strings.h"
#include "framework/ui/ui_panel_base.h"
#include "framework/utility/time_utility.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/ab_test_manager.h"

namespace purlwick {
namespace {

constexpr int kFirstStatsLevel = 5;
constexpr int kMaxShownMoves = 9999;
constexpr float kStatsRowHeight = 200;
// The least room between the card's lower edge and the middle of the level button.
constexpr float kButtonClearance = 200;

struct RowHeights {
  float reward;
  float stats;
  float bar;
  float chest;
};

RowHeights Arrange(const RowHeights& authored, bool has_stats, bool has_win_text) {
  // With both present, the bar and the chest go 200 below their authored places, so a bar at -50
  // ends at -250. In the other cases the bar and the chest take fixed heights.
  if (has_stats && has_win_text)
    return {authored.reward, authored.stats, authored.bar - kStatsRowHeight,
            authored.chest - kStatsRowHeight};
  if (has_stats) return {268, 10, -210, -220};
  if (has_win_text) return {authored.reward, authored.stats, -135, -145};
  return {220, authored.stats, -125, -135};
}

bool HasStats(const CurrentLevelData* record) {
  // The record is tested first because the later terms read it. Level 5 is the first to have
  // statistics.
  return record && MainGameBase::CurrentPlayType() == GamePlayType::MainLine &&
         ParseInt(record->LevelId) >= kFirstStatsLevel && AbTestManager::Data()->IsOpenSettlementStats();
}

float HeightOf(Ref<Node> node) { return node ? node->AnchoredPosition().y : 0; }

void MoveTo(Ref<Node> node, float y) {
  if (node) node->SetAnchoredPosition({node->AnchoredPosition().x, y});
}

}  // namespace

void ApplySettlementStatsLayout(const UIPanelBase& screen, const CurrentLevelData* record,
                                bool has_win_text) {
  const bool has_stats = HasStats(record);
  UGUIUtil::SetActive(screen.Find("TimeAndStepNode"), has_stats);
  if (has_stats) {
    // A negative time is shown as zero.
    UGUIUtil::SetText(screen.Find<Label>("TimeTxt"),
                      TimerUtil::SecondsToHHMMSS(std::max(record->PlayTime, 0)));
    // Counts stay within four digits: 12000 shows as 9999.
    UGUIUtil::SetText(screen.Find<Label>("StepTxt"),
                      ToText(std::clamp(record->StepCount, 0, kMaxShownMoves)));
  }

  const Ref<Node> reward = screen.Find("RewardNode");
  const Ref<Node> stats = screen.Find("TimeAndStep");
  const Ref<Node> bar = screen.Find("Jindu");
  const Ref<Node> chest = screen.Find("Chest");
  // Read before anything moves, because the card's edges below shift by the difference between new
  // and authored heights.
  const RowHeights authored{HeightOf(reward), HeightOf(stats), HeightOf(bar), HeightOf(chest)};
  const RowHeights rows = Arrange(authored, has_stats, has_win_text);
  MoveTo(reward, rows.reward);
  MoveTo(stats, rows.stats);
  MoveTo(bar, rows.bar);
  // The golden bar takes the plain one's height, since it stands in for it on a chest level.
  MoveTo(screen.Find("JIndu"), rows.bar);
  MoveTo(chest, rows.chest);

  // The card follows its first and last rows, and pushes the button down if it must.
  const Ref<Node> card = screen.Find("Card");
  if (!card) return;
  // The lower edge moves with the bar and the upper edge with the reward row. A bar going from -50
  // to -210 lowers the bottom edge by 160.
  card->SetOffsets(card->OffsetMin() + Vec2{0, rows.bar - authored.bar},
                   card->OffsetMax() + Vec2{0, rows.reward - authored.reward});
  const Ref<Node> button = screen.Find("Btn_Level");
  // The lower edge is read after the card has been resized. Lower means smaller here: with the
  // edge at -400 the limit is -600, so a button at -500 moves to -600 and one at -700 stays.
  MoveTo(button, std::min(HeightOf(button), card->OffsetMin().y - kButtonClearance));
}

}  // namespace purlwick
