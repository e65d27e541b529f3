/*
 * Lets callers that ask during a load share that one load, and runs their callbacks in order when
 * it ends.
 */
#include "puzzle/hud/panel/lazy_template.h"

#include "engine/scene/template.h"
#include "framework/assets/asset_manager.h"

namespace purlwick {

void LazyTemplate::Load(std::function<void()> done) {
  if (template_ || !AssetManager::HasInstance()) return done();
  waiting_.push_back(std::move(done));
  if (waiting_.size() > 1) return;
  AssetManager::Instance().LoadAsset<Template>(
      this, folder_, name_ + ".template",
      [this](std::shared_ptr<Template> loaded) { Finish(std::move(loaded)); });
}

void LazyTemplate::Finish(std::shared_ptr<Template> loaded) {
  template_ = std::move(loaded);
  // The list is emptied before the calls, so a callback may call Load again.
  for (const auto& done : std::exchange(waiting_, {})) done();
}

}  // namespace purlwick
