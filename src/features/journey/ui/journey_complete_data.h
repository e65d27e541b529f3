// The journey win panel's argument: the won level's settlement record and what the level page adds to it.
#pragma once

#include <memory>
#include <vector>

#include "features/journey/model/journey_records.h"
#include "framework/ui/ui_data.h"
#include "puzzle/rules/board_types.h"

namespace purlwick {

class JourneyCompleteUIData : public UIDataBase {
 public:
  std::shared_ptr<JourneyTempData> SettlementData;
  std::vector<JourneyRewardItem> PreviewRewards;
  int ChestTarget = 20;
  bool IsDebugPreview = false;
  int CoinCount = 0;
  using CupType = purlwick::FennowCupType;
  CupType FennowCupType = CupType::None;
  int FennowCupCatCount = 0;
};

// The chest popup's argument: one chest the level paid. Its m_Action runs when the popup has gone.
class JourneyCompleteBoxPopUIData : public UIDataBase {
 public:
  JourneyRewardBatch RewardBatch;
};

}  // namespace purlwick
