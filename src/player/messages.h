// The records that travel on the message bus.
#pragma once

#include "framework/core/message_manager.h"

namespace purlwick {

// EVENT_NORMALRES_CHANGE for a counted item.
struct ResChangeMsg : Message {
  int m_ResId = 0;
  // Negative for a use.
  int m_ChangeCount = 0;
  int m_CurrentCount = 0;
  bool m_IsFull = false;
};

// EVENT_NORMALRES_CHANGE for a time-limited item.
struct TimerResChangeMsg : Message {
  int m_ResId = 0;
  // The seconds added, and the length of the whole window in ticks.
  int64_t m_ChangeCount = 0;
  int64_t m_CurrentCount = 0;
  bool m_IsFull = false;
};

// ADS_REWARD1_REWAEDRESULT.
struct RewardResultMsg : Message {
  std::string m_AdUnit;
  bool m_ShowResult = false;
};

// The payloads of the other ad and build messages, which have no sender.
struct AdInterstitialShowMsg : Message {
  std::string m_AdUnit;
};
struct AdInterstitialShowResult : Message {
  std::string m_AdUnit;
  bool m_IsSuccess = false;
  std::string m_Reason;
};
struct AdInterstitialShowClose : Message {
  std::string m_AdUnit;
};
struct RewardShowMsg : Message {
  std::string m_AdUnit;
};
struct RewardShowResultMsg : Message {
  std::string m_AdUnit;
  bool m_ShowResult = false;
};
struct RewardCloseMsg : Message {
  std::string m_AdUnit;
};
struct BuildFinishMsg : Message {
  int m_ItemID = 0;
};

}  // namespace purlwick
