/*
 * Checks which paths the asset manager passes on to its loader, and that a finished load answers
 * only an owner that still exists, through both the callback and the coroutine form.
 */
#include "support/framework_fixture.h"

namespace purlwick {
namespace {

class AssetManagerTest : public test::FrameworkFixture {
 protected:
  AssetManager& loads = AssetManager::Instance();
  Lifetime owner;
};

TEST_F(AssetManagerTest, APathThatLeavesTheContentNeverReachesTheService) {
  std::vector<AssetManager::Request> requests;
  // This loader records requests and never answers them, so a null asset counted below can only
  // come from the manager's own refusal, given before LoadAsset returns.
  loads.SetLoader([&](AssetManager::Request request) { requests.push_back(std::move(request)); });
  int missing = 0;
  const auto count = [&](std::shared_ptr<TextAsset> asset) { missing += !asset; };

  const std::pair<const char*, const char*> escapes[] = {
      {"..", "a"}, {"Levels", "../../a"}, {"Levels", "..\\..\\a"}, {"/etc", "a"}, {"", "a"}};
  for (const auto& [folder, name] : escapes) loads.LoadAsset<TextAsset>(owner, folder, name, count);
  EXPECT_EQ(missing, 5);

  // Two dots inside a file name are no step to a parent folder, so this one passes; its priority
  // of -5 is raised to 0.
  loads.LoadAsset<TextAsset>(owner, "Levels", "a..b.json", -5, count);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, "Assets/BundleData/Levels/a..b.json");
  EXPECT_EQ(requests[0].priority, 0u);
}

Task<> Read(std::string name, std::string* text) {
  const auto asset = co_await AssetManager::Instance().LoadAssetAsync<TextAsset>("Notes", name);
  *text += asset ? asset->text : "(none)";
}

TEST_F(AssetManagerTest, AnswersOnlyThoseWhoAreStillThere) {
  assets.files["Notes/a.txt"] = "meow";
  loads.LoadAsset<TextAsset>(owner, "Notes/a.txt",
                             [](auto) { ADD_FAILURE() << "called after its owner had gone"; });
  // The load is still pending here, as no frame has run since it was asked for. The same owner
  // then serves the two routines.
  owner.Reset();
  std::string text;
  StartRoutine(owner, Read("a.txt", &text));
  StartRoutine(owner, Read("b.txt", &text));
  Step();
  EXPECT_EQ(text, "meow(none)");
}

}  // namespace
}  // namespace purlwick
