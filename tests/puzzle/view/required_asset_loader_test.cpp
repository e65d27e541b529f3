/*
 * Checks that the required templates load as one set, shared by whoever asks. The asset loader is
 * replaced by one that only stores requests, so nothing arrives until AnswerAll, and each answer
 * is written down as the asker's letter with + for a complete set and - otherwise.
 */
#include "puzzle/view/required_asset_loader.h"

#include "app/device/device_performance.h"
#include "engine/scene/template.h"
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

using Loader = PurlwickRequiredAssetLoader;

class RequiredTemplates : public test::FrameworkFixture {
 protected:
  RequiredTemplates() {
    Loader::Reset();
    AssetManager::Instance().SetLoader(
        [this](AssetManager::Request request) { asked.push_back(std::move(request)); });
  }
  ~RequiredTemplates() override {
    Loader::Reset();
    DevicePerformanceManager::Reset();
  }

  void Ask(char who) {
    Loader::LoadPurlwickRequiredTemplateSet(Owner::Forever(), [this, who](const auto& set) {
      answers += {who, Loader::IsTemplateSetComplete(set.get()) ? '+' : '-'};
    });
  }
  void AnswerAll(std::string_view missing = "nothing") {
    // The list is emptied before the answers go out, because an answer can cause new requests,
    // which then wait for the next call.
    for (const auto& request : std::exchange(asked, {})) {
      request.done(Contains(request.path, missing) ? nullptr : assets.Make<Template>("{}"));
    }
  }

  std::vector<AssetManager::Request> asked;
  std::string answers;
};

TEST_F(RequiredTemplates, RequestsShareOneLoadAndThenItsSet) {
  Ask('a');
  Ask('b');
  EXPECT_EQ(asked.size(), 11u);
  AnswerAll();
  Ask('c');
  EXPECT_EQ(answers, "a+b+c+");
  EXPECT_TRUE(asked.empty());
}

TEST_F(RequiredTemplates, AFailedOrLateLoadAnswersWithNothingAndIsTriedAfresh) {
  Ask('a');
  AnswerAll("TowerTemplate");
  EXPECT_EQ(Logged("加载失败：Assets/BundleData/Purlwick/Templates/Main/TowerTemplate.template"), 1);
  Ask('b');
  StepSeconds(14.9);
  EXPECT_EQ(answers, "a-");
  // This passes 15 seconds, and b is answered with nothing; the templates that arrive afterwards
  // must not make the set ready.
  StepSeconds(0.2);
  AnswerAll();
  EXPECT_FALSE(Loader::IsRequiredTemplateSetReady());
  Ask('c');
  AnswerAll();
  EXPECT_EQ(answers, "a-b-c+");
}

TEST_F(RequiredTemplates, AWeakerDeviceLoadsFewerAtOnce) {
  DevicePerformanceManager::DebugForceLevel(DevicePerformanceLevel::Medium);
  Ask('a');
  // 4 + 4 + 3 makes up the same 11 templates.
  for (size_t in_flight : {4, 4, 3}) {
    EXPECT_EQ(asked.size(), in_flight);
    AnswerAll();
  }
  EXPECT_EQ(answers, "a+");
}

}  // namespace
}  // namespace purlwick
