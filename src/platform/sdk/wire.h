// The records that cross the bridge as JSON. Member names and their order are the native side's contract.
#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "base/record.h"

namespace purlwick {

// Envelopes.

struct OptimizedNativeRequest {
  // Every request is answered by the entry's return value, so none needs an id.
  int requestId = -1;
  std::string method;
  Json params;
  PURLWICK_FIELDS(OptimizedNativeRequest, requestId, method, params)
};

struct NativeResponse {
  int requestId = 0;
  int code = 0;
  std::string msg;
  Json data;
  PURLWICK_FIELDS(NativeResponse, requestId, code, msg, data)
};

// A message from the native side.
struct NativeRequest {
  std::string method;
  Json params;
  PURLWICK_FIELDS(NativeRequest, method, params)
};

// How an A/B reply says that it has no value. An empty text says the same.
struct MobileDefault {
  static constexpr int DefaultINT = -1;
  static constexpr float DefaultFloat = -1;
};

using AdShowId = std::optional<std::string>;

// Parameters.

struct ShowAdParam {
  std::string position;
  AdShowId adShowId;
  PURLWICK_FIELDS(ShowAdParam, position, adShowId)
};

struct ReadyAdParam {
  std::string position;
  bool sendEvent = false;
  AdShowId adShowId;
  PURLWICK_FIELDS(ReadyAdParam, position, sendEvent, adShowId)
};

struct BannerAdParam {
  std::string position;
  AdShowId adShowId;
  bool isTop = false;
  PURLWICK_FIELDS(BannerAdParam, position, adShowId, isTop)
};

struct AbIntParam {
  std::string paramKey;
  int defaultValue = 0;
  PURLWICK_FIELDS(AbIntParam, paramKey, defaultValue)
};

struct AbFloatParam {
  std::string paramKey;
  float defaultValue = 0;
  PURLWICK_FIELDS(AbFloatParam, paramKey, defaultValue)
};

struct AbStringParam {
  std::string paramKey;
  std::string defaultValue;
  PURLWICK_FIELDS(AbStringParam, paramKey, defaultValue)
};

struct AbBoolParam {
  std::string paramKey;
  bool defaultValue = false;
  PURLWICK_FIELDS(AbBoolParam, paramKey, defaultValue)
};

struct AbGroupParam {
  int abGroupId = 0;
  PURLWICK_FIELDS(AbGroupParam, abGroupId)
};

struct ABTestDyeingParam {
  std::string paramKey;
  PURLWICK_FIELDS(ABTestDyeingParam, paramKey)
};

struct BrazilConsentParam {
  bool hasShownConsentDialog = false;
  bool isConsentChoiceMade = false;
  PURLWICK_FIELDS(BrazilConsentParam, hasShownConsentDialog, isConsentChoiceMade)
};

struct UserBrazilConsentResultParam {
  bool isConsentChoiceMade = false;
  PURLWICK_FIELDS(UserBrazilConsentResultParam, isConsentChoiceMade)
};

struct AnalyticsEventData {
  std::string eventName;
  Json eventParams;
  PURLWICK_FIELDS(AnalyticsEventData, eventName, eventParams)
};

struct GrtThresholdData {
  double thresholdValue = 0;
  int thresholdType = 0;
  PURLWICK_FIELDS(GrtThresholdData, thresholdValue, thresholdType)
};

struct AdMessageParam {
  std::string adType;
  double accumulatedRevenue = 0;
  PURLWICK_FIELDS(AdMessageParam, adType, accumulatedRevenue)
};

// The same members; here the values may be numbers as well as texts.
using PlatformAnalyticsEventData = AnalyticsEventData;

// Replies. Each starts out as the answer to give when the reply carries no data.

struct AdReadyResponse {
  bool isReady = false;
  PURLWICK_FIELDS(AdReadyResponse, isReady)
};

struct AdShowIdResponse {
  AdShowId adShowId;
  PURLWICK_FIELDS(AdShowIdResponse, adShowId)
};

struct LanguageResponse {
  std::optional<std::string> language;
  PURLWICK_FIELDS(LanguageResponse, language)
};

struct MediaSourceResponse {
  std::optional<std::string> mediaSource;
  PURLWICK_FIELDS(MediaSourceResponse, mediaSource)
};

struct AbIntResponse {
  int success = MobileDefault::DefaultINT;
  PURLWICK_FIELDS(AbIntResponse, success)
};

struct AbFloatResponse {
  float success = MobileDefault::DefaultFloat;
  PURLWICK_FIELDS(AbFloatResponse, success)
};

struct AbStringResponse {
  std::string success;
  PURLWICK_FIELDS(AbStringResponse, success)
};

struct AbBoolResponse {
  bool success = false;
  PURLWICK_FIELDS(AbBoolResponse, success)
};

struct BrazilConsentResponse {
  bool isBrazil = false;
  PURLWICK_FIELDS(BrazilConsentResponse, isBrazil)
};

struct UserBrazilConsentResultResponse {
  bool success = false;
  PURLWICK_FIELDS(UserBrazilConsentResultResponse, success)
};

}  // namespace purlwick
