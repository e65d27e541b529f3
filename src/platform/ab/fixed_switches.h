// The outcomes of finished experiments. GameAbData answers with these whatever the remote service says.
// The game never writes them; tests do, so that the code behind a switch is run too.
#pragma once

namespace purlwick {

struct FixedSwitches {
  bool IsFirstSessionNoAd = false;
  int AdTip = 0;
  bool ShouldMuteGameAudioForAd = false;
  bool IsGameplayEntryInterstitialTimeStartType = false;
  int AdSessionFirstAd = 1;
  bool IsTestInterCdRv = true;
  bool IsOpenFennowAnimation = false;
  bool IsOpenBallFighlight = false;
  bool IsOpenPinata = true;
  bool IsOpenLevel5NoTimerFennow = false;
  bool IsOpenRVBublle = true;
  bool IsRvBubbleWatchThreshold = false;
  bool IsOpenRank = true;
  bool IsOpenRankLeague = true;
  int GetRankLeageAb = 1;
  bool IsOpenDailyStreak = true;
  bool IsCollectSwitch2 = false;
  bool IsTestDropAudio = false;
  bool IsOpenJourney = true;
  bool IsOpenLoadingTextTest = true;
  bool IsOpenLoadingTextStress = false;
  bool IsOpenNoAds = true;
  bool IsOpenDc = false;
  bool IsGoodFrequency = false;
  bool IsOpenHalfwayPrompt = false;
  bool IsOpenLevelStartText = true;
  bool IsOpenLevelStartText2 = false;
  bool IsOpenStreakTips = false;
  bool IsOpenMiniLevelMap = false;
  bool IsDailyMissions = true;
  bool IsFourColumnBoosterHud = false;
  bool IsDailyFirstAdBonus = false;
  bool IsOpenWinText = true;
  bool IsOpenLevelEndText = false;
  bool CanShowCompleteWinText = true;
  int WinPage = 0;
  bool IsGameplayEntryInterstitialSettlementPosition = true;
  bool IsOpenDifficulty = true;
  int MapHole = 2;
  int PinataSwitch1 = 0;
  int GoodFrequencyIqab = 1;
  bool IsAndroid = true;

  static FixedSwitches& Current();
};

}  // namespace purlwick
