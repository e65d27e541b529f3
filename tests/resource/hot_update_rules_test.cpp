/*
 * Checks the parts of a hot update that need neither a packed game nor a server: reading the
 * release configuration, building URLs from it, sizing and ordering downloads, logging, and
 * reporting results. Configurations pass through the real parser as JSON text, and the URL test
 * builds on what it returns. Log lines and outcomes are caught in memory. The log mode and the
 * resource hooks are set through static calls, so a setting can outlast the test that made it.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "base/time.h"
#include "resource/hot_update/download_analytics.h"
#include "resource/hot_update/hot_update_log.h"
#include "resource/hot_update/hot_update_profile.h"
#include "resource/hot_update/release_config.h"
#include "resource/hot_update/remote_service.h"
#include "resource/resource_hooks.h"
#include "support/console_capture.h"

namespace purlwick {
namespace {

using testing::ElementsAre;
using Kind = HotUpdatePackageKind;

// Lays the given members over a configuration that parses, so a test names only what it changes.
// The result is turned back into text because the loader reads text.
HotUpdateReleaseConfigLoadResult ConfigWith(std::string_view members) {
  Json config = Json::Parse(R"({"remoteEnabled": true, "appVersion": "1.2.3-rc_1", "environment": "release",
      "platform": "Linux", "fileNameStyle": "BundleName_HashName", "primaryCdnBaseUrl": " HTTP://a.test/c// ",
      "appBuiltinPackageVersion": "a", "sharedBuiltinPackageVersion": "s"})");
  config.Merge(Json::Parse(Format("{{{0}}}", members)));
  return HotUpdateReleaseConfigLoader::Parse(config.Dump());
}

TEST(HotUpdateReleaseConfig, NamesTheFirstProblem) {
  for (const auto& [members, error] : {
           // Two faults in one row: the schema version is complained of, not the empty appVersion.
           std::pair(R"("schemaVersion": 1, "appVersion": "")", "必须为 2，当前为 1。"),
           {R"("appVersion": "1..2")", "appVersion 非法：1..2。"},
           {R"("environment": "Debug")", "当前为：Debug。"},
           {R"("platform": null)", "platform 非法：<null>。"},
           {R"("sharedBuiltinPackageVersion": " ")", "缺少"},
           {R"("appBuiltinPackageVersion": "a/b")", "PackageVersion 非法"},
           {R"("fileNameStyle": "HashName")", "当前为 HashName。"},
           {R"("primaryCdnBaseUrl": "")", "primaryCdnBaseUrl 为空"},
           {R"("primaryCdnBaseUrl": "https://a.test/?x")", "primaryCdnBaseUrl 必须是"},
           {R"("primaryCdnBaseUrl": "https:///path")", "primaryCdnBaseUrl 必须是"},
           {R"("remoteEnabled": false, "fallbackCdnBaseUrl": "ftp://b.test")", "fallbackCdnBaseUrl 必须是"},
           {R"("schemaVersion": [])", "JSON 无法解析"},
       }) {
    EXPECT_THAT(ConfigWith(members).Error, testing::HasSubstr(error));
  }
  // With remote off an empty primary address passes, though a malformed fallback above still
  // fails. An unknown key and an absent schemaVersion are accepted too.
  EXPECT_TRUE(ConfigWith(R"("remoteEnabled": false, "primaryCdnBaseUrl": "", "unknown": 1)").Succeeded());
}

TEST(HotUpdateRemoteService, ListsEachDistinctServerOnce) {
  // The primary loses its outer spaces and trailing slashes, and then differs from the fallback
  // only in letter case, so one URL is left, in the primary's spelling.
  EXPECT_THAT(
      HotUpdateRemoteService(*ConfigWith(R"("fallbackCdnBaseUrl": "http://A.test/c")").Config, Kind::App)
          .GetRemoteUrls("/f"),
      ElementsAre("HTTP://a.test/c/v1/AppPackage/1.2.3-rc_1/f"));
  // Shared content has no app version in its path, unlike the app's.
  EXPECT_THAT(
      HotUpdateRemoteService(*ConfigWith(R"("fallbackCdnBaseUrl": "https://b.test")").Config, Kind::Shared)
          .GetRemoteUrls("f"),
      ElementsAre("HTTP://a.test/c/v1/SharedPackage/f", "https://b.test/v1/SharedPackage/f"));
}

TEST(HotUpdateConstants, TheDiskMarginIsAFifthButAtLeast50MiB) {
  // A fifth of 10 MiB is 2 MiB, so the 50 MiB floor applies: 10 + 50 = 60.
  EXPECT_EQ(HotUpdateConstants::CalculateRequiredFreeBytes(10 << 20), 60 << 20);
  // The odd byte makes the fifth round up to 100 MiB + 1, hence the 2 extra bytes in the sum.
  EXPECT_EQ(HotUpdateConstants::CalculateRequiredFreeBytes((500 << 20) + 1), (600 << 20) + 2);
}

TEST(ResourceHotUpdateProfile, OrdersBackgroundTargetsByPriorityThenName) {
  const auto profile = FromJson<ResourceHotUpdateProfile>(Json::Parse(R"({"ResourceRules": [
      {"DeliveryMode": "RemoteAuto", "AssetTag": "Zebra"},
      {"DeliveryMode": "RemoteAuto", "AssetTag": "Apple"},
      {"DeliveryMode": "RemoteOnDemand", "AssetTag": "Asked"},
      {"DeliveryMode": "RemoteAuto", "RuleName": "Loose", "CriticalAssetAddresses": ["y", " ", "x"]},
      {"DeliveryMode": "RemoteAuto", "AssetTag": " Urgent ", "RuleName": "Loose"},
      {"DeliveryMode": "RemoteAuto", "AssetTag": "Apple"}]})"));
  std::vector<std::string> values;
  // The lower number goes first, and unlisted names follow alphabetically. "Urgent" takes its
  // tag's 2, not its rule's 5; the untagged rule yields its addresses in written order without the
  // blank one.
  for (const auto& target : profile.BackgroundTargets({{"Loose", 5}, {"Urgent", 2}}))
    values.push_back(target.Value);
  EXPECT_THAT(values, ElementsAre("Urgent", "y", "x", "Apple", "Zebra"));
}

TEST(HotUpdateLog, AReleaseShowsOnlyErrorsAndProgressComesInTenths) {
  test::ConsoleCapture console;
  HotUpdateLog::Configure("release");
  HotUpdateLog::Warning("quiet");
  HotUpdateLog::Error("loud");
  HotUpdateLog::Configure("debug");
  int bucket = 0;
  // The tenths are 0, 1, 1 and 10: only a rise above the one held in bucket writes a line, so 10%
  // and 100% appear.
  for (const float progress : {0.05f, 0.15f, 0.12f, 1.f})
    HotUpdateLog::TraceProgress("s", progress, bucket, "d");
  ASSERT_EQ(console.lines.size(), 3u);
  EXPECT_THAT(console.lines[0].text, testing::MatchesRegex(R"(loud \[run=[0-9a-f]{8}, app=.+\])"));
  EXPECT_EQ(console.Count("s 10% d") + console.Count("s 100% d"), 2);
}

TEST(HotUpdateDownloadAnalyticsReporter, ReportsSuccessOnceAndFailureEveryTenMinutes) {
  test::ConsoleCapture console;
  std::vector<HotUpdateOutcome> outcomes;
  ResourceHooks::Current().track_hot_update_result = [&](const auto& outcome) {
    outcomes.push_back(outcome);
  };
  HotUpdateDownloadAnalyticsReporter reporter([] { return true; });
  const auto lifecycle = [&](std::initializer_list<bool> tries, double idleSeconds) {
    reporter.BeginPendingWork();
    for (const bool succeeded : tries) {
      reporter.MarkStarted("task");
      Time::BeginFrame(0.75);
      reporter.ReportCompleted("task", {}, succeeded, 1001);
      // Work is still pending here, so the failed first try of {false, true} yields no report of
      // its own.
      reporter.TryCompleteLifecycle();
    }
    reporter.EndPendingWork();
    Time::BeginFrame(idleSeconds);
  };
  lifecycle({false, true}, 0);
  lifecycle({true}, 0);
  lifecycle({false}, 300);
  // About 301 seconds after the last reported failure, so this one is silent. The next comes over
  // 660 seconds after that report and is sent: a silent failure does not restart the ten minutes.
  lifecycle({false, false}, 360);
  lifecycle({false, false, false}, 0);
  // The hook holds a reference to the local outcomes and must go before they do.
  ResourceHooks::Current() = {};
  EXPECT_THAT(outcomes,
              ElementsAre(HotUpdateOutcome{"success", "", 3, 2}, HotUpdateOutcome{"fail", "time_out", 2, 1},
                          HotUpdateOutcome{"fail", "time_out", 4, 3}));
}

}  // namespace
}  // namespace purlwick
