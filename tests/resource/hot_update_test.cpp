// The start-up and the update, end to end: real packer, real HTTP.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/packages/package.h"
#include "engine/scene/asset_faults.h"
#include "engine/scene/template.h"
#include "resource/hot_update/download_analytics.h"
#include "resource/hot_update/hot_update_runtime.h"
#include "resource/hot_update/persistent_state.h"
#include "resource_fixture.h"
#include "support/failing_reads.h"
#include "support/full_disk.h"
#include "support/loopback_server.h"

namespace purlwick {
namespace {

namespace fs = std::filesystem;
using test::Await;
using test::kNoTime;
using test::StepUntil;
using testing::HasSubstr;
using Bootstrap = ResourceRuntimeBootstrap;
using Kind = HotUpdatePackageKind;
using Source = HotUpdateVersionSource;
using Store = HotUpdatePersistentStateStore;

class StartUpTest : public test::ResourceFixture {
 protected:
  // Gives the summary line.
  std::string WaitOnLoadingPage(double frameSeconds = kNoTime) {
    const Routine wait =
        StartRoutine(Owner::Forever(), Bootstrap::WaitForLoadingPageRemoteCatalogAsync(Time::Realtime()));
    StepUntil([&] { return !wait; }, frameSeconds);
    const auto summary = std::ranges::find_if(
        console.lines, [](auto& line) { return line.text.find("wait=") != std::string::npos; });
    return summary == console.lines.end() ? "" : summary->text;
  }
};

TEST_F(StartUpTest, OfflineEverythingIsThereAtOnce) {
  ASSERT_EQ(project.Build(), "");
  EXPECT_FALSE(HotUpdateRuntime::CanOpenFeature("Hat"));
  const auto result = Launch();
  EXPECT_TRUE(result.Succeeded() && !result.SharedDegraded());
  EXPECT_THAT(WaitOnLoadingPage(), HasSubstr("wait=skipped 0.0s  catalog=no [run="));
  EXPECT_EQ(Store::Load().appVersion, Application::Version());
  EXPECT_TRUE(HotUpdateRuntime::CanOpenFeature("Hat") && HotUpdateRuntime::CanOpenFeature("Spin"));
  EXPECT_FALSE(HotUpdateRuntime::CanOpenFeature("hat"));
  EXPECT_FALSE(Await(Bootstrap::RefreshRemotePackagesAsync()));
}

// A durable write costs a flush to the disk on the main thread; a start that changes nothing needs none.
TEST_F(StartUpTest, AStartThatChangesNothingLeavesTheStateFileAsItIs) {
  ASSERT_EQ(project.Build(), "");
  ASSERT_TRUE(Launch().Succeeded());
  Bootstrap::ConfirmStartupContent();
  // A second name for the file as it is: a write puts a new file in its place.
  const fs::path held = project.Path("held state");
  fs::create_hard_link(Store::GetDefaultPath(), held);
  ASSERT_TRUE(Launch().Succeeded());
  Bootstrap::ConfirmStartupContent();
  EXPECT_TRUE(fs::equivalent(Store::GetDefaultPath(), held));

  HotUpdatePersistentState changed = Store::Load();
  changed.appPackageSetAside = {"7"};
  Store::Save(changed);
  EXPECT_FALSE(fs::equivalent(Store::GetDefaultPath(), held));
  EXPECT_THAT(Store::Load().appPackageSetAside, testing::ElementsAre("7"));
}

TEST_F(StartUpTest, ContentOfAnotherAppVersionStopsItButAnUnwritableDiskDoesNot) {
  ASSERT_EQ(project.Run("--out game --app-version 0.9"), "");
  EXPECT_FALSE(Launch().Succeeded());
  EXPECT_EQ(console.Count("[HotUpdate] 双 Package 初始化失败：资源启动配置 appVersion=0.9"), 1);
  EXPECT_THROW(AssetServiceRuntime::Initialize(), AssetUsageError);
  EXPECT_FALSE(fs::exists(Store::GetDefaultPath()));

  project.SetServer("http://127.0.0.1:1");
  ASSERT_EQ(project.Build(), "");
  WriteFileAtomically(project.Path("data"), "a file where the folder should be");
  EXPECT_TRUE(Await(Bootstrap::InitializeAsync()).Succeeded());
  EXPECT_EQ(console.Count("Cannot save the state file"), 1);
}

// The game is built, and the server started, with edition 1.
class HotUpdateTest : public StartUpTest {
 protected:
  void SetUp() override {
    project.SetServer(server.Url());
    ASSERT_EQ(project.Run("--out game --publish server"), "");
    Reporter::Instance() = Reporter(HotUpdateRuntime::AreRemoteAutoTargetsReady);
    ResourceHooks::Current().track_hot_update_result = [this](const auto& outcome) {
      outcomes.push_back(outcome);
    };
  }

  void PublishEdition(int edition) {
    SetEdition(edition);
    ASSERT_EQ(project.Publish(), "");
  }

  // Frames of a second each.
  static void Step(int seconds) {
    for (int second = 0; second < seconds; ++second) Scene::Step(1);
  }

  // A start on whose loading page the main thread is stuck: no frame runs while the game's real clock, here
  // six hundred times the machine's, passes the hang's minute. Gives whether the start left its record.
  bool LaunchStuck() {
    Time::SetRealtimeSource([start = SteadySeconds()] { return (SteadySeconds() - start) * 600; });
    Launch();
    const fs::path record = Store::GetDefaultPath().parent_path() / "failed_start";
    for (const double until = SteadySeconds() + 10; !fs::exists(record) && SteadySeconds() < until;)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Time::SetRealtimeSource(nullptr);
    return fs::exists(record);
  }

  void WaitForLog(std::string_view piece, int count = 1, double frameSeconds = kNoTime) {
    StepUntil([&] { return console.Count(piece) >= count; }, frameSeconds);
  }

  static HotUpdatePackageSnapshot App() { return Bootstrap::RuntimeState()->GetPackage(Kind::App); }

  using Reporter = HotUpdateDownloadAnalyticsReporter;
  test::LoopbackServer server{project.Path("server")};
  std::vector<HotUpdateOutcome> outcomes;
};

TEST_F(HotUpdateTest, ANewVersionIsActivatedAndKeptWhenTheServerGoesDown) {
  PublishEdition(2);
  Launch();
  EXPECT_THAT(WaitOnLoadingPage(), HasSubstr("wait=activated"));
  EXPECT_EQ(App().VersionSource, Source::Remote);
  EXPECT_EQ(Text(kHome), "2");
  StepUntil([&] { return !outcomes.empty(); }, kNoTime);
  EXPECT_THAT(outcomes, testing::ElementsAre(HotUpdateOutcome{"success", "", 1, 0}));

  server.Answer("", 503);
  Launch();
  EXPECT_THAT(WaitOnLoadingPage(0.25), HasSubstr("wait=timeout 15.0s keep=Remote"));
  EXPECT_EQ(Text(kHome), "2");
  EXPECT_TRUE(HotUpdateRuntime::CanOpenFeature("Hat"));
  // As the game does once the first screen is up.
  Bootstrap::ConfirmStartupContent();
  Launch();
  EXPECT_THAT(WaitOnLoadingPage(0.25), HasSubstr("wait=timeout 15.0s keep=LastKnownGood"));
  EXPECT_EQ(Text(kHome), "2");
}

// A version that is downloaded and checked may still not load (a broken build published by mistake): it is
// tried at the next start, and counts as good only once a start has loaded it.
TEST_F(HotUpdateTest, AVersionIsGoodOnlyOnceAStartHasLoadedItAndOneThatFailedIsSetAside) {
  PublishEdition(2);
  Launch();
  EXPECT_THAT(WaitOnLoadingPage(), HasSubstr("wait=activated"));
  const std::string broken = App().ActiveVersion;
  EXPECT_EQ(Store::Load().appPackageLastKnownGood, "");
  EXPECT_EQ(Store::Load().appPackageCandidate, broken);
  // It was activated after this start had begun on the built-in content, which is what loaded.
  Bootstrap::ConfirmStartupContent();
  EXPECT_EQ(Store::Load().appPackageLastKnownGood, "");

  Launch();
  EXPECT_EQ(App().ActiveVersion, broken);
  EXPECT_EQ(App().VersionSource, Source::Remote);
  EXPECT_TRUE(Bootstrap::SetAsideStartupContent("the tables do not read"));
  EXPECT_EQ(console.Count("启动未能加载下载的版本 " + broken), 1);
  EXPECT_THAT(Store::Load().appPackageSetAside, testing::ElementsAre(broken));
  EXPECT_EQ(Store::Load().appPackageCandidate, "");

  // The server still publishes it, and it is not taken again.
  Launch();
  EXPECT_EQ(App().VersionSource, Source::Builtin);
  WaitOnLoadingPage();
  EXPECT_EQ(console.Count("已被搁置"), 1);
  EXPECT_EQ(Text(kHome), "1");
  EXPECT_FALSE(Bootstrap::SetAsideStartupContent("the built-in content has nothing to set aside"));

  // A mended version is.
  PublishEdition(3);
  EXPECT_TRUE(Await(Bootstrap::RefreshRemotePackagesAsync(), kNoTime));
  Launch();
  EXPECT_EQ(Text(kHome), "3");
  Bootstrap::ConfirmStartupContent();
  EXPECT_EQ(Store::Load().appPackageLastKnownGood, App().ActiveVersion);
  EXPECT_EQ(Store::Load().appPackageCandidate, "");
}

// Once the version that the server names is set aside, the game stays on one that the server no longer names
// but still holds. What only the server gives is fetched for that one: the automatic content by itself, the
// rest on request, each openable at the next snapshot, and at once at the next start.
TEST_F(HotUpdateTest, WhatOnlyTheServerGivesIsFetchedForTheVersionInUseOnceTheNamedOneIsSetAside) {
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  Launch();
  ASSERT_EQ(App().VersionSource, Source::Remote);
  ASSERT_TRUE(Bootstrap::SetAsideStartupContent("the tables do not read"));

  const int hats = server.Requests("/hat_");
  Launch();
  EXPECT_THAT(WaitOnLoadingPage(), HasSubstr("catalog=yes"));
  EXPECT_EQ(App().VersionSource, Source::Builtin);
  EXPECT_EQ(console.Count("已被搁置"), 1);
  const HotUpdateTargetKey hat{Kind::App, HotUpdateTargetType::AssetTag, "Hat"};
  EXPECT_NE(HotUpdateRuntime::State()->GetTarget(hat).Status, HotUpdateTargetStatus::NotStarted);
  EXPECT_TRUE(
      Await(HotUpdateRuntime::PrepareTagAsync(Kind::App, "Hat", HotUpdateDownloadPriority::Background),
            kNoTime)
          .Succeeded);
  EXPECT_EQ(server.Requests("/hat_") - hats, 1);
  EXPECT_TRUE(Await(HotUpdateRuntime::PrepareFeatureAsync("Spin"), kNoTime).Succeeded);
  HotUpdateRuntime::RefreshBusinessStateSnapshot();
  EXPECT_TRUE(HotUpdateRuntime::CanOpenFeature("Hat") && HotUpdateRuntime::CanOpenFeature("Spin"));
  EXPECT_EQ(Text("Hat/Page.template"), R"({"name": "1"})");

  server.Answer("", 503);
  Launch();
  EXPECT_EQ(App().VersionSource, Source::Builtin);
  EXPECT_TRUE(HotUpdateRuntime::CanOpenFeature("Hat") && HotUpdateRuntime::CanOpenFeature("Spin"));
}

// Only a start that failed or hung counts against a candidate, not one that the player ended early (a phone's
// swipe, a closed window): a start on the loading page a minute long has hung, frames or none, and a crash is
// a failure.
TEST_F(HotUpdateTest, ACandidateOnWhichTwoStartsFailedOrHungIsSetAside) {
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  const std::string candidate = App().ActiveVersion;
  server.Answer("", 503);
  for (int start = 0; start < 2 * HotUpdatePersistentState::kMostCandidateStarts; ++start) {
    Launch();
    EXPECT_EQ(App().ActiveVersion, candidate);
    Step(50);
  }
  EXPECT_EQ(Store::Load().appPackageCandidateStarts, 0);

  // Stuck on the loading page, and killed.
  EXPECT_TRUE(LaunchStuck());
  Launch();
  EXPECT_EQ(console.Count("记为一次失败的启动"), 1);
  EXPECT_EQ(Store::Load().appPackageCandidateStarts, 1);
  // Then dead of a crash.
  // The record replaces what stands at its name, and writes through no link.
  const fs::path elsewhere = project.Path("elsewhere");
  WriteFileAtomically(elsewhere, "not the game's");
  fs::create_symlink(elsewhere, Store::GetDefaultPath().parent_path() / "failed_start");
  if (const pid_t child = fork(); child == 0)
    std::abort();
  else
    waitpid(child, nullptr, 0);
  EXPECT_EQ(ReadFile(elsewhere), "not the game's");

  Launch();
  EXPECT_EQ(App().VersionSource, Source::Builtin);
  EXPECT_THAT(Store::Load().appPackageSetAside, testing::ElementsAre(candidate));
  EXPECT_EQ(Text(kHome), "1");
}

// Whatever stands at the record's name is moved aside, so that each crash is recorded: a folder there, with a
// file in it, was never removed, and a candidate that crashed at every start was tried for good.
TEST_F(HotUpdateTest, ACandidateThatCrashesIsSetAsideWhateverStoodWhereItsRecordGoes) {
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  const std::string candidate = App().ActiveVersion;
  server.Answer("", 503);
  const fs::path record = Store::GetDefaultPath().parent_path() / "failed_start";
  fs::create_directories(record);
  WriteFileAtomically(record / "inside", "kept");
  for (int start = 0; start < HotUpdatePersistentState::kMostCandidateStarts; ++start) {
    Launch();
    EXPECT_EQ(App().ActiveVersion, candidate);
    if (const pid_t child = fork(); child == 0)
      std::abort();
    else
      waitpid(child, nullptr, 0);
  }
  Launch();
  EXPECT_EQ(App().VersionSource, Source::Builtin);
  EXPECT_THAT(Store::Load().appPackageSetAside, testing::ElementsAre(candidate));
  EXPECT_EQ(ReadFile(record.string() + ".damaged/inside"), "kept");
}

// A candidate that freezes the game on two starts is not tried on a third.
TEST_F(HotUpdateTest, ACandidateOnWhichTheMainThreadHungTwiceIsSetAside) {
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  const std::string candidate = App().ActiveVersion;
  server.Answer("", 503);
  for (int start = 0; start < HotUpdatePersistentState::kMostCandidateStarts; ++start) {
    EXPECT_TRUE(LaunchStuck());
    EXPECT_EQ(App().ActiveVersion, candidate);
  }
  Launch();
  EXPECT_EQ(App().VersionSource, Source::Builtin);
  EXPECT_THAT(Store::Load().appPackageSetAside, testing::ElementsAre(candidate));
}

// A start that reaches its first screen, late or not, leaves nothing against the version it loaded.
TEST_F(HotUpdateTest, AStartThatHungAndThenLoadedCountsForNothing) {
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  server.Answer("", 503);
  EXPECT_TRUE(LaunchStuck());
  const std::string candidate = App().ActiveVersion;
  Bootstrap::ConfirmStartupContent();
  Launch();
  EXPECT_EQ(App().ActiveVersion, candidate);
  EXPECT_EQ(Store::Load().appPackageLastKnownGood, candidate);
  EXPECT_EQ(Store::Load().appPackageCandidateStarts, 0);
}

// Content of a version in use that fails to load once the start has gone on (a template, a level's file, a
// sound) sets that version aside for good, even if the first screen then comes up. The game's own content has
// nothing to fall back on.
TEST_F(HotUpdateTest, ContentOfADownloadedVersionThatFailsLaterSetsTheVersionAside) {
  Launch();
  WaitOnLoadingPage();
  AssetFaults().Emit("UI/Panel.template", "does not parse");
  EXPECT_FALSE(Bootstrap::MustStartAgain());

  PublishEdition(2);
  Launch();
  EXPECT_THAT(WaitOnLoadingPage(), HasSubstr("wait=activated"));
  const std::string broken = App().ActiveVersion;
  // An address of neither package is no version's.
  AssetFaults().Emit("Nowhere/Nothing.template", "does not parse");
  EXPECT_FALSE(Bootstrap::MustStartAgain());
  for (int fault = 0; fault < 2; ++fault) AssetFaults().Emit("UI/Panel.template", "does not parse");
  EXPECT_TRUE(Bootstrap::MustStartAgain());
  EXPECT_EQ(console.Count("下载的版本 " + broken + " 中的内容无法加载"), 1);
  Bootstrap::ConfirmStartupContent();
  EXPECT_THAT(Store::Load().appPackageSetAside, testing::ElementsAre(broken));
  EXPECT_EQ(Store::Load().appPackageLastKnownGood, "");
  EXPECT_EQ(Store::Load().appPackageCandidate, "");

  Launch();
  EXPECT_EQ(App().VersionSource, Source::Builtin);
  EXPECT_FALSE(Bootstrap::MustStartAgain());
  EXPECT_EQ(Text(kHome), "1");
}

// A disk that refuses the record of a version set aside (full, or read-only): the version stays aside for the
// rest of the run, so the start that the run asks for goes on from the built-in content and the server's copy
// of it is not taken again; a later run, on the same disk, meets the fault anew and does the same.
TEST_F(HotUpdateTest, AVersionSetAsideWhereTheDiskRefusesTheRecordStaysAsideForTheRun) {
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  const std::string broken = App().ActiveVersion;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Launch();
    ASSERT_EQ(App().ActiveVersion, broken);
    const test::FullDisk full(16);
    AssetFaults().Emit("UI/Panel.template", "does not parse");
    EXPECT_EQ(console.Count("Cannot save the state file"), 1);
    EXPECT_TRUE(Bootstrap::MustStartAgain());
    StartAgain();
    EXPECT_EQ(App().VersionSource, Source::Builtin);
    EXPECT_THAT(WaitOnLoadingPage(), testing::Not(HasSubstr("wait=activated")));
    EXPECT_EQ(Text(kHome), "1");
    Bootstrap::ConfirmStartupContent();
    EXPECT_FALSE(Bootstrap::MustStartAgain());
    StartAgain();
    EXPECT_EQ(App().VersionSource, Source::Builtin);
    EXPECT_THAT(Store::Load().appPackageSetAside, testing::ElementsAre(broken));
  }
  // Nothing of it reached the disk.
  Store::ForgetKeptAside();
  EXPECT_EQ(Store::Load().appPackageCandidate, broken);
  EXPECT_TRUE(Store::Load().appPackageSetAside.empty());
}

// A state file that a failing disk or a busy system does not let be read at a start is left as it is: that
// start writes nothing of its own over it, and the next start takes up the downloaded version that it names.
TEST_F(HotUpdateTest, AStateFileThatCannotBeReadForNowIsLeftAsItIsForTheNextStart) {
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  const std::string version = App().ActiveVersion;
  Launch();
  WaitOnLoadingPage();
  Bootstrap::ConfirmStartupContent();
  ASSERT_EQ(App().ActiveVersion, version);
  ASSERT_NE(App().VersionSource, Source::Builtin);
  const std::optional<std::string> saved = ReadFile(Store::GetDefaultPath());
  ASSERT_TRUE(saved);
  for (const char* error : {"EIO", "EMFILE"}) {
    SCOPED_TRACE(error);
    {
      const test::FailingReads failing(std::string("hot_update_state.json:") + error + "*");
      Launch();
      WaitOnLoadingPage();
      EXPECT_EQ(console.Count("The state file cannot be read"), 1);
    }
    EXPECT_EQ(ReadFile(Store::GetDefaultPath()), saved);
    Launch();
    WaitOnLoadingPage();
    EXPECT_EQ(App().ActiveVersion, version);
  }
}

// What a panel that a downloaded template cannot set up is tried with: the shipped template, only where the
// version in use changed it. One it holds as shipped would meet whatever it met before, and a panel that
// failed for another reason and then, by chance, did not would give a sound version up. One that the game
// ships only for download, and never downloaded, or ships not at all, only the version brought.
TEST_F(HotUpdateTest, TheShippedFormOfAnAssetIsGivenOnlyWhereTheVersionInUseChangedIt) {
  project.Write("templates/Spin/Wheel/Page.json", "{}");
  ASSERT_EQ(project.Run("--out game --publish server"), "");
  Launch();
  WaitOnLoadingPage();
  EXPECT_EQ(AssetServiceRuntime::LoadBuiltin<Template>("UI/Panel.template").asset, nullptr);
  EXPECT_FALSE(AssetServiceRuntime::LoadBuiltin<Template>("UI/Panel.template").only_downloaded);
  project.Write("templates/UI/Panel.json", R"({"children": [{"name": "Titlx"}]})");
  project.Write("templates/Spin/Wheel/Page.json", R"({"children": [{"name": "Spokx"}]})");
  project.Write("templates/UI/New.json", "{}");
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  ASSERT_EQ(Text(kHome), "2");
  const BuiltinCopy shipped = AssetServiceRuntime::LoadBuiltin<Template>("UI/Panel.template");
  ASSERT_NE(shipped.asset, nullptr);
  EXPECT_NO_THROW(std::dynamic_pointer_cast<Template>(shipped.asset)->Root().Require("Title"));
  const struct {
    const char* path;
    bool only_downloaded;
  } none[] = {{"Spin/Page.template", false},
              {"Nowhere/Page.template", false},
              {"Spin/Wheel/Page.template", true},
              {"UI/New.template", true}};
  for (const auto& [path, only_downloaded] : none) {
    SCOPED_TRACE(path);
    const BuiltinCopy copy = AssetServiceRuntime::LoadBuiltin<Template>(path);
    EXPECT_EQ(copy.asset, nullptr);
    EXPECT_EQ(copy.only_downloaded, only_downloaded);
  }
}

TEST_F(HotUpdateTest, AVersionFoundDuringPlayIsStagedForTheNextStart) {
  Launch();
  EXPECT_THAT(WaitOnLoadingPage(), HasSubstr("wait=same-version"));
  PublishEdition(2);
  const auto refresh = Bootstrap::RefreshRemotePackagesAsync();
  Bootstrap::RefreshRemotePackagesAsync();
  EXPECT_TRUE(Await(refresh, kNoTime));
  EXPECT_EQ(server.Requests("AppPackage.version"), 2);
  EXPECT_EQ(Text(kHome), "1");

  server.Answer("", 503);
  Launch();
  EXPECT_EQ(Text(kHome), "2");
  EXPECT_EQ(Text("Hat/Page.template"), R"({"name": "2"})");
}

TEST_F(HotUpdateTest, AVersionFoundAfterTheLoadingPageGaveUpIsNotActivated) {
  PublishEdition(2);
  server.Answer("", 503);
  Launch();
  EXPECT_THAT(WaitOnLoadingPage(0.25), HasSubstr("wait=timeout 15.0s keep=Builtin"));
  server.SetTamper(nullptr);
  WaitForLog("版本变化，开始下载", 1, 0.01);
  WaitForLog("新版本已后台暂存");
  EXPECT_EQ(Text(kHome), "1");
  EXPECT_NE(Store::Load().appPackageLastKnownGood, App().ActiveVersion);
}

// A version set aside while a search is still fetching it, by a start on it that failed meanwhile, is not
// staged for the next start when the fetch ends.
TEST_F(HotUpdateTest, AVersionSetAsideWhileItIsFetchedIsNotTakenAgain) {
  PublishEdition(2);
  server.Answer("", 503);
  Launch();
  EXPECT_THAT(WaitOnLoadingPage(0.25), HasSubstr("wait=timeout"));
  server.SetTamper(nullptr);
  WaitForLog("版本变化，开始下载", 1, 0.01);
  const auto line = std::ranges::find_if(console.lines, [](const ConsoleLine& each) {
    return each.text.find("版本变化，开始下载") != std::string::npos;
  });
  const std::string& text = line->text;
  const size_t from = text.find("remote=") + std::string_view("remote=").size();
  const std::string version = text.substr(from, text.find("。", from) - from);
  Store::Change([&](HotUpdatePersistentState& state) { state.PutAside(Kind::App, version); });
  WaitForLog("新版本已后台暂存");
  EXPECT_EQ(Store::Load().appPackageCandidate, "");
  EXPECT_THAT(Store::Load().appPackageSetAside, testing::ElementsAre(version));
}

TEST_F(HotUpdateTest, NothingPublishedIsNotRetried) {
  for (const int status : {404, 403}) {
    const int before = server.Requests("");
    server.Answer("", status);
    Launch();
    EXPECT_THAT(WaitOnLoadingPage(), HasSubstr("wait=missing-catalog 0.0s keep=Builtin  catalog=no"));
    EXPECT_EQ(Await(HotUpdateRuntime::PrepareFeatureAsync("Spin")).FailedResource.ErrorCode,
              HotUpdatePrepareErrorCode::RemoteCatalogMissing);
    EXPECT_EQ(server.Requests("") - before, 2);
  }
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(HotUpdateTest, ADeadServerGetsTenAttemptsAndOneReport) {
  server.Answer("", 500);
  Device::Facts().reachability = NetworkReachability::NotReachable;
  Launch();
  std::vector<double> waits;
  for (int attempt = 1; attempt < 10; ++attempt) {
    WaitForLog(Format("第 {0} 次尝试失败", attempt), 2);
    const double failed_at = Time::Now();
    WaitForLog("[AppPackage] 开始下载 version", attempt + 1, 0.25);
    waits.push_back(std::round(Time::Now() - failed_at));
  }
  WaitForLog("远端对比流程结束");
  EXPECT_THAT(waits, testing::ElementsAre(2, 4, 8, 16, 32, 64, 128, 256, 300));
  EXPECT_EQ(server.Requests("AppPackage.version"), 10);
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].result + " " + outcomes[0].reason, "fail no_net");
}

TEST_F(HotUpdateTest, ALyingServerChangesNothing) {
  PublishEdition(2);
  const struct {
    const char *file, *body, *complaint;
  } lies[] = {
      {"AppPackage.version", "../x", "not a version"},
      {"AppPackage.version", "<html>HttpCode=404</html>", "not a version"},
      {".manifest", "purlwick-manifest-1", "does not match its hash"},
      {"configjsondata", "3", "下载超过 15 秒"},
  };
  for (const auto& [file, body, complaint] : lies) {
    server.Answer(file, 200, body);
    Launch();
    WaitForLog("[AppPackage] 第 1 次尝试失败", 1, 0.002);
    EXPECT_GT(console.Count(complaint), 0) << body;
    EXPECT_EQ(Text(kHome), "1");
    EXPECT_EQ(Store::Load().appPackageLastKnownGood, "");
  }
}

TEST_F(HotUpdateTest, AFeatureDownloadsOnRequestAndOpensAtTheNextSnapshot) {
  Launch();
  WaitOnLoadingPage();
  EXPECT_FALSE(HotUpdateRuntime::CanOpenFeature("Spin"));

  Device::Facts().free_storage_bytes = 50 << 20;
  EXPECT_EQ(Await(HotUpdateRuntime::PrepareFeatureAsync("Spin")).FailedResource.ErrorCode,
            HotUpdatePrepareErrorCode::InsufficientDiskSpace);
  Device::Facts().free_storage_bytes = 51 << 20;
  server.Answer("/spin", 410);
  EXPECT_THAT(Await(HotUpdateRuntime::PrepareFeatureAsync("Spin"), kNoTime).Error,
              HasSubstr(".bundle: HttpCode=410"));
  server.SetTamper(nullptr);
  EXPECT_TRUE(Await(HotUpdateRuntime::PrepareFeatureAsync("Spin"), kNoTime).Succeeded);

  EXPECT_FALSE(HotUpdateRuntime::CanOpenFeature("Spin"));
  HotUpdateRuntime::RefreshBusinessStateSnapshot();
  EXPECT_TRUE(HotUpdateRuntime::CanOpenFeature("Spin"));
  EXPECT_EQ(Await(HotUpdateRuntime::PrepareFeatureAsync("Other")).Error, "功能未配置资源规则。");
}

TEST_F(HotUpdateTest, JobsAreSharedLimitedAndPromoted) {
  for (const char name : std::string_view("abcdef"))
    project.Write(Format("templates/Spin/{0}/x.json", name), "{}");
  ASSERT_EQ(project.Publish(), "");
  ResourceHooks::Current().tables_loaded = [] { return false; };
  Launch();
  WaitOnLoadingPage();

  std::string started;
  const Connection watch = HotUpdateRuntime::State()->TargetChanged.Connect([&](const auto& target) {
    if (target.Status == HotUpdateTargetStatus::Downloading) started += target.Key.Value[5];
  });
  std::vector<CompletionSource<HotUpdatePrepareResult>> results;
  const auto ask = [&](char name, HotUpdateDownloadPriority priority) {
    results.push_back(
        HotUpdateRuntime::PrepareAddressAsync(Kind::App, Format("Spin/{0}/x.template", name), priority));
  };
  HotUpdateRuntime::PauseDownloads();
  for (const char name : std::string_view("abcdefa")) ask(name, HotUpdateDownloadPriority::Background);
  ask('f', HotUpdateDownloadPriority::Interactive);
  ask('e', HotUpdateDownloadPriority::Interactive);
  EXPECT_EQ(started, "");
  HotUpdateRuntime::ResumeDownloads();
  EXPECT_EQ(started, "eabc");

  for (const auto& result : results) EXPECT_TRUE(Await(result, kNoTime).Succeeded);
  EXPECT_EQ(started.size(), 6u);
  EXPECT_EQ(server.Requests("/spin_"), 6);
}

TEST_F(HotUpdateTest, ALastKnownGoodThatCannotServeGivesWayToTheBuiltInVersion) {
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  // A start on it has loaded.
  Launch();
  Bootstrap::ConfirmStartupContent();
  const HotUpdatePersistentState good = Store::Load();
  ASSERT_EQ(good.appPackageLastKnownGood, App().ActiveVersion);
  server.Answer("", 503);
  const auto source_with = [&](auto change) {
    HotUpdatePersistentState state = good;
    change(state);
    Store::Save(state);
    return Launch().App.VersionSource;
  };
  EXPECT_EQ(source_with([](auto&) {}), Source::LastKnownGood);
  EXPECT_EQ(source_with([](auto& state) { state.schemaVersion = 2; }), Source::Builtin);
  EXPECT_EQ(source_with([](auto& state) { state.appPackageLastKnownGood = "unheard-of"; }), Source::Builtin);
  EXPECT_EQ(source_with([](auto& state) { state.appPackageLastKnownGood = "../x"; }), Source::Builtin);
  EXPECT_EQ(Store::Load().appPackageLastKnownGood, "");
  EXPECT_EQ(source_with([](auto& state) { state.appVersion = "0.9"; }), Source::Builtin);
  EXPECT_EQ(Bootstrap::RuntimeState()->GetPackage(Kind::Shared).VersionSource, Source::LastKnownGood);

  fs::remove_all(project.Path("data/Packages/AppPackage/Bundles"));
  EXPECT_EQ(source_with([](auto&) {}), Source::Builtin);
  EXPECT_EQ(Text(kHome), "1");
}

TEST_F(HotUpdateTest, TheGameStartsFromWhateverAKillLeavesOnDisk) {
  project.Write("tables/padding.json", '"' + std::string(3 << 20, 'x') + '"');
  PublishEdition(2);
  // A copy of the data folder whenever it has changed, checked at every frame and every log line.
  std::vector<fs::path> remains;
  std::string last;
  const auto kill = [&] {
    if (!fs::exists(project.Path("data"))) return;
    std::string listing;
    for (const auto& entry : fs::recursive_directory_iterator(project.Path("data"))) {
      if (entry.is_regular_file()) listing += entry.path().string() + ToText(entry.file_size());
    }
    if (std::exchange(last, listing) == listing) return;
    fs::copy(project.Path("data"), remains.emplace_back(project.Path(ToText(remains.size()))),
             fs::copy_options::recursive);
  };
  {
    const ConsoleListener at_each_line([&](const ConsoleLine&) { kill(); });
    Launch();
    StepUntil([&] { return kill(), !outcomes.empty(); }, kNoTime);
  }

  server.Answer("", 503);
  std::string editions;
  for (const fs::path& data : remains) {
    Application::SetPersistentDataPath(data);
    ASSERT_TRUE(Launch().Succeeded());
    editions += Text(kHome);
  }
  EXPECT_THAT(editions, testing::MatchesRegex("1111+22+"));
}

TEST_F(HotUpdateTest, TheDebugButtonClearsEveryDownload) {
  PublishEdition(2);
  Launch();
  WaitOnLoadingPage();
  HotUpdateRuntime::ClearDownloadedContentAndQuitForTesting();
  StepUntil(Application::IsQuitRequested, kNoTime);
  EXPECT_FALSE(fs::exists(Store::GetDefaultPath()));
  EXPECT_TRUE(fs::is_empty(project.Path("data/Packages/AppPackage")));
}

}  // namespace
}  // namespace purlwick
