// A BoardStage that hears the sounds played, and fails the test on any error logged or clip missing.
#pragma once

#include <gtest/gtest.h>

#include "base/format.h"
#include "engine/animation/missing.h"
#include "engine/audio/audio.h"
#include "engine/text/world_text.h"
#include "support/board_stage.h"
#include "support/boards.h"
#include "support/console_capture.h"

namespace purlwick::test {

// Routines end on the frame after their time, and a load takes a frame or two.
inline constexpr double kFewFrames = 0.07;

class BoardFixture : public testing::Test, protected ConsoleCapture, protected BoardStage {
 protected:
  void TearDown() override {
    for (const ConsoleLine& line : lines) {
      EXPECT_TRUE(line.kind == LogKind::Log || line.kind == LogKind::Warning) << line.text;
    }
  }

  int Heard(std::string_view sound) const { return static_cast<int>(std::ranges::count(sounds_, sound)); }
  // What a piece's badge or lock reads; empty when that is not shown.
  std::string TextOn(std::string_view piece, std::string_view label = "TextRemaining") const {
    const Node* text = Find(piece)->FindDeep(label);
    return text && text->ActiveInHierarchy() ? std::string(text->GetComponent<WorldText>()->Text()) : "";
  }
  double SecondsUntilShown(std::string_view name) {
    return SecondsUntil([&] { return Find(name) != nullptr; });
  }
  double SecondsUntilGone(std::string_view name) {
    return SecondsUntil([&] { return !Find(name); });
  }
  float PeakScale(std::string_view name, double seconds) {
    float peak = 0;
    for (double passed = 0; passed < seconds; passed += kFrame) {
      peak = std::max(peak, Find(name)->LocalScale().x);
      Wait(kFrame);
    }
    return peak;
  }
  static void UseBoosterTimelines() { AbTestManager::Data()->booster_anim_switch = 1; }

 private:
  std::vector<std::string> sounds_;
  Connection hearing_ =
      Audio::Played().Connect([this](const AudioClip& clip, float) { sounds_.emplace_back(clip.Name()); });
  Connection clips_ = MissingClipReported().Connect([](const std::string& what) { ADD_FAILURE() << what; });
};

}  // namespace purlwick::test
