/*
 * Exercises the JSON bridge in both directions. The fixture registers itself as the native
 * service, so outgoing requests land in `requests` and are answered with `reply`, while Message
 * feeds in what the native side would send. The tests cover the exact wire text, defaults and
 * logged errors for bad replies, and the order and number of callbacks when messages repeat, come
 * late or never come. Most of them need no launched game.
 */
#include "platform/ads/ad_objects.h"
#include "platform/analytics/feature_events.h"
#include "platform/fixture.h"
#include "platform/sdk/zu_ab.h"
#include "platform/sdk/zu_ad.h"
#include "platform/sdk/zu_base.h"
#include "platform/sdk/zu_sdk.h"

namespace purlwick {
namespace {

using testing::HasSubstr;

// The bridge against a native side that says whatever the test wants.
class BridgeTest : public PlatformTest, IAppBase {
 protected:
  BridgeTest() {
    NativeServices::Current().sdk = this;
    ZuBase::Init();
  }
  // The service pointer leads to this very object, so it has to be cleared before the object goes.
  ~BridgeTest() override { NativeServices::Current() = {}; }

  // `params` is pasted in as raw JSON, so it must be a complete value of its own.
  static void Message(const std::string& name, const std::string& params = R"({"adType":"rewarded"})") {
    NativeCallbackHandler::OnSendMessage(R"({"method":")" + name + R"(","params":)" + params + "}");
  }

  std::string reply = R"({"data":{"isReady":true}})";
  Texts requests;

 private:
  std::string HandleRequest(const std::string& request) override {
    requests.push_back(request);
    // The text "throw" asks for a failure in place of an answer. The request has been recorded by
    // then.
    if (reply == "throw") throw std::runtime_error("no such method");
    return reply;
  }
};

TEST_F(BridgeTest, RequestsKeepTheirWireForm) {
  ZuAd::PresentPrivacyUpdateForm();
  ZuAd::SetBannerVisible("b", std::nullopt, true, false);
  ZuAnalytics::TrackCustomEvent(analyze::TutorialShow{});
  ZuAnalytics::TrackCampaignAndBiEvent("e", {{"value", 3}, {"kind", "x"}});
  // An unset text is dropped and an empty one is sent.
  ZuAnalytics::TrackCustomEvent(analyze::DlgShow{.Source = analyze::DlgShow::SourceEnum("")});
  ZuAnalytics::TrackCustomEvent(analyze::JourneyStart{analyze::JourneyStart::ThemeEnum::ThemeSea, 30, 2});

  const auto request = [](const std::string& method, const std::string& params) {
    return R"({"requestId":-1,"method":")" + method + R"(","params":)" + params + "}";
  };
  // Whole strings are compared, so key order and explicit nulls count. An event without fields
  // sends null and not an empty object. Numbers stay numbers in the free-form event but become
  // text in the typed one, where 30 is sent as "30".
  EXPECT_EQ(
      requests,
      (Texts{
          request("PresentPrivacyUpdateForm", "{}"),
          request("LoadAndShowBannerAd", R"({"position":"b","adShowId":null,"isTop":false})"),
          request("TrackEvent", R"({"eventName":"tutorial_show","eventParams":null})"),
          request("TrackCampaignAndBiEvent", R"({"eventName":"e","eventParams":{"value":3,"kind":"x"}})"),
          request("TrackEvent", R"({"eventName":"dlg_show","eventParams":{"source":""}})"),
          request(
              "TrackEvent",
              R"({"eventName":"journey_start","eventParams":{"theme":"sea","level_num":"30","season":"2"}})")}));
}

TEST_F(BridgeTest, EveryKindOfReplyGivesAnAnswer) {
  // The caller's default is 7. A 0 is a real answer, while -1 or a missing value gives the
  // default. An error code is logged, but the value that came with it, 3, is still used.
  const struct {
    const char* reply;
    int value;
    const char* error;
  } cases[] = {
      {R"({"data":{"success":0}})", 0, ""},
      {R"({"data":{"success":-1}})", 7, ""},
      {"{}", 7, ""},
      {R"({"code":5,"msg":"x","data":{"success":3}})", 3, "[ZuSdk]:Code: 5, Message: x"},
      {R"({"data":{"success":"many"}})", 7, "ZuBase.HandleRequest[GetIntValue](Sync)"},
      {"success", 7, "[ZuSdk]:Parse error: "},
      {"throw", 7, "HandleRequest error: no such method"},
  };
  for (const auto& c : cases) {
    // Sets the reply and labels any failure of this row with it.
    SCOPED_TRACE(reply = c.reply);
    EXPECT_EQ(ZuAb::GetAbIntValue("k", 7), c.value);
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, HasSubstr(c.error));
    // An empty expected text is found in any string, so this line is what catches an error in the
    // rows that should have none.
    EXPECT_EQ(errors.empty(), !*c.error);
  }
}

TEST_F(BridgeTest, OnlyAPaidMediaSourceIsABuyUser) {
  // The comparison minds case: "Organic" is not "organic" and so counts as paid.
  for (const auto& [source, paid] : {std::pair{"", false}, {"organic", false}, {"Organic", true}}) {
    // Doubled braces are how Format writes a single one; only {0} is replaced.
    reply = Format(R"({{"data":{{"mediaSource":"{0}"}} }})", source);
    EXPECT_EQ(ZuSDK::IsBuyUser(), paid) << source;
  }
}

TEST_F(BridgeTest, BadMessagesAreContained) {
  CallbackManager::AddMessageCallback("M", [&](const Json&) { calls.push_back("first"); });
  CallbackManager::AddMessageCallback("M", [](const Json&) { throw std::runtime_error("boom"); });
  // Names are matched by case, so "m" finds no callback and passes without an error.
  Message("m");
  EXPECT_EQ(TakeErrors(), "");
  Message("M");
  // The exception from the second callback neither undoes the first nor escapes to the sender; it
  // ends up in the log.
  EXPECT_EQ(calls, Texts{"first"});
  EXPECT_THAT(TakeErrors(), HasSubstr("Parse error: boom"));
  NativeCallbackHandler::OnSendMessage("{");
  EXPECT_THAT(TakeErrors(), HasSubstr("JSON: {"));
}

TEST_F(BridgeTest, RewardedMessagesReachTheShowOnce) {
  // Repeated rewards and closes count once, a reward after the close is not paid, and a failure
  // after the reward is not passed on. "loaded" comes even when the ad was never displayed, so
  // that the loading screen goes away.
  const struct {
    Texts messages, calls;
  } cases[] = {
      {{"AdDisplayed", "AdReceivedReward", "AdReceivedReward", "ADClosed", "ADClosed"},
       {"loaded", "reward", "close"}},
      {{"ADClosed", "AdReceivedReward"}, {"close", "loaded"}},
      {{"AdDisplayFailed", "ADClosed"}, {"fail", "loaded"}},
      {{"AdReceivedReward", "AdDisplayFailed"}, {"reward", "loaded"}},
  };
  RewardedAd earlier("earlier"), ad("ad");
  for (const auto& c : cases) {
    // This show is replaced by the next one, so a "wrong" in the list would mean that a message
    // still reached the old callbacks.
    earlier.ShowRewardAd(Note("wrong"), Note("wrong"), Note("wrong"), nullptr);
    ad.ShowRewardAd(Note("reward"), Note("fail"), Note("close"), Note("loaded"));
    // An unknown type counts as rewarded.
    for (const std::string& message : c.messages) Message(message, R"({"adType":"novel"})");
    EXPECT_EQ(TakeCalls(), c.calls);
  }
}

TEST_F(BridgeTest, ACloseDoesNotAlsoCloseTheAdStartedFromIt) {
  RewardedAd first("first"), second("second");
  // The second ad starts while the close message is still being handled. If that message went on
  // to the new show, "close" would be in the list, and the reward after it would be lost.
  first.ShowRewardAd(
      nullptr, nullptr, [&] { second.ShowRewardAd(Note("reward"), nullptr, Note("close"), nullptr); },
      nullptr);
  Message("ADClosed");
  Message("AdReceivedReward");
  EXPECT_EQ(calls, Texts{"reward"});
}

TEST_F(BridgeTest, TheLoadingScreenClosesEvenIfTheAdNeverShows) {
  InterstitialAd ad("ad");
  ad.CheckShow(Note("close"), Note("fail"), Note("loaded"));
  // The limit lies between 4.9 and 5.1 seconds. Once it has passed, a late display must not report
  // "loaded" again, but the close still has to arrive.
  Play(4.9);
  EXPECT_EQ(calls, Texts{});
  Play(0.2);
  EXPECT_EQ(calls, Texts{"loaded"});
  Message("AdDisplayed", R"({"adType":"interstitial"})");
  Message("ADClosed", R"({"adType":"interstitial"})");
  EXPECT_EQ(calls, (Texts{"loaded", "close"}));
}

TEST_F(BridgeTest, AConsentWaitIsAnsweredExactlyOnce) {
  const auto wait = [&] { ZuAd::WaitGameInEea([&](bool in_eea) { calls.push_back(ToText(in_eea)); }, 5); };
  wait();
  Message("NotifyGameInEea", R"({"INEEA":true})");
  // Six seconds go past the time-out of 5, which must not answer the first wait again. The second
  // wait is answered without a new message, because the answer is already known.
  Play(6);
  wait();
  EXPECT_EQ(TakeCalls(), (Texts{"True", "True"}));
  // The text "true" is not taken as a yes, and it also replaces the yes from before.
  Message("NotifyGameInEea", R"({"inEea":"true"})");
  EXPECT_FALSE(ZuAd::IsGameInEea());

  // At the time-out Brazil still counts.
  ZuBase::Init();
  reply = R"({"data":{"isBrazil":true}})";
  EXPECT_TRUE(ZuAd::HasBrazilConsentBeenAsked(false, false));
  wait();
  Play(4.9);
  EXPECT_EQ(calls, Texts{});
  Play(0.2);
  EXPECT_EQ(calls, Texts{"True"});
}

}  // namespace
}  // namespace purlwick
