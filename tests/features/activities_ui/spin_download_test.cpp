// The lucky spin of a game whose wheel comes from its server: the home that opens while the wheel downloads
// marks its entrance, and takes the wheel in as soon as it is on the device.
#include <gtest/gtest.h>

#include "support/loopback_server.h"
#include "support/served_game.h"

namespace purlwick {
namespace {

class SpinDownloadTest : public testing::Test {
 protected:
  ~SpinDownloadTest() override { Application::Reset(); }

  test::TempFolder folder;
  std::filesystem::path data = folder.Path() / "data";
  std::filesystem::path served = folder.Path() / "server";
  test::LoopbackServer server{served};
};

TEST_F(SpinDownloadTest, TheEntranceTakesTheWheelInWhenItsDownloadEndsOnTheSameHome) {
  ASSERT_NO_FATAL_FAILURE(test::BuildWithServer(folder.Path(), server.Url()));
  // The wheel's bundles wait on the server until home shows.
  server.Hold("luckyspin");
  Driver driver{{.host = {.data_folder = data}}};
  driver.Run(R"(host {"notifications": "deny"})");
  driver.Run("level 20\n calm MainUI/Btn_Level 60\n until MainUI/LuckySpin/Download");
  // Meanwhile a tap asks for the wheel and says that it is on its way.
  driver.Run(
      "tap MainUI/LuckySpin\n"
      " expect-text TOAST \"Getting this ready for you… Try again in a moment!\"\n"
      " wait 3\n expect-hidden LuckySpinUI");
  EXPECT_GT(server.Requests("luckyspin"), 0);

  server.Release();
  ASSERT_NO_FATAL_FAILURE(
      test::UntilDownloaded(driver, served, data, test::PublishedVersion(served), "LuckySpin"));
  driver.Run(
      "gone MainUI/LuckySpin/Download 2\n expect-hidden MainUI/LuckySpin/ResourcePreparingClickBlocker\n"
      " tap MainUI/LuckySpin\n until LuckySpinUI/Btn_Green 5");
}

}  // namespace
}  // namespace purlwick
