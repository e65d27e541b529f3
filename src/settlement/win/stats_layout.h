// Fills the win screen's optional row of time and moves, and arranges the rows of its card around it.
#pragma once

namespace purlwick {

class UIPanelBase;
struct CurrentLevelData;

// Once, while the rows are still where the template put them. The record may be null.
void ApplySettlementStatsLayout(const UIPanelBase& screen, const CurrentLevelData* record, bool has_win_text);

}  // namespace purlwick
