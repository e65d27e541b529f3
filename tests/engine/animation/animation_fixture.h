// An empty scene, a few sprites, and a console that must stay silent unless a test reads it.
#pragma once

#include <gtest/gtest.h>

#include "base/console.h"
#include "base/scheduler.h"
#include "engine/animation/tween.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "support/memory_assets.h"

namespace purlwick::test {

// Answers any ".png" address, except those that begin "missing", with a sprite 100 pixels square.
class AnimationAssets : public MemoryAssets {
 public:
  using AssetSource::Load;
  std::shared_ptr<Asset> Load(const AssetType& type, std::string_view address) override {
    if (!address.ends_with(".png") || address.starts_with("missing"))
      return MemoryAssets::Load(type, address);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::White();
    sprite->size = {100, 100};
    sprite->address = address;
    return sprite;
  }

  // Why the text does not load; empty if it does.
  template <class T>
  std::string Refusal(std::string text) {
    try {
      Make<T>(std::move(text));
      return "";
    } catch (const std::exception& error) {
      return error.what();
    }
  }
};

class AnimationTest : public testing::Test {
 protected:
  ~AnimationTest() override {
    Scene::Clear();
    Scheduler::StopAll();
    Tween::KillEverything();
    Time::Reset();
    EXPECT_EQ(logged, "");
  }

  // In frames of 0.05 s.
  static void RunFor(double seconds) {
    for (long frame = std::lround(seconds / 0.05); frame > 0; --frame) Scene::Step(0.05);
  }
  bool TakeLog(std::string_view expected) {
    return std::exchange(logged, "").find(expected) != std::string::npos;
  }
  auto Note(std::string what) {
    return [this, what] { story += what + " "; };
  }

  AnimationAssets assets;
  Node& node = Node::Create("Root");
  std::string story;
  std::string logged;
  ConsoleListener listener{[this](const ConsoleLine& line) { logged += line.text; }};
};

}  // namespace purlwick::test
