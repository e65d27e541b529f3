// The whole real game in a test, with the driver's commands (docs/drive.md) beside the test's own checks.
// An error that the game logs fails the test, unless `allow-error` announced it.
//
//   Play("level 12\n until MainUI");
#pragma once

#include <gtest/gtest.h>

#include "drive/driver.h"
#include "drive/screen_query.h"
#include "platform/ab/fixed_switches.h"
#include "support/paths.h"

namespace purlwick::test {

class GameFixture : public testing::Test {
 protected:
  ~GameFixture() override { FixedSwitches::Current() = {}; }

  void Play(std::string_view script) { driver.Run(script); }

  TempFolder folder;
  Driver driver{{.host = {.data_folder = folder.Path() / "data"}}};
};

}  // namespace purlwick::test
