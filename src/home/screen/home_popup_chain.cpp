#include "home/screen/home_popup_chain.h"

#include "home/hints/level_hint_logic.h"
#include "home/screen/home_ui_view.h"

namespace purlwick {
namespace {

using Step = void (*)(HomeUIView&);

// The order in which the features are asked. Before the level hint come, as their features are built: the
// timed activities' guides, achievements, the journey's period end, welcome and entrance guide, the collect
// welcome, the journey's story paper, the piggy bank, the cup, the race, the bundle offer and the missions'
// unlock guide.
const Step kSteps[] = {
    HomePopupChain::EnqueueLevelHint,
};

}  // namespace

void HomePopupChain::EnqueueHomeActivityGuideTasks(HomeUIView& home) {
  for (const Step step : kSteps) step(home);
}

void HomePopupChain::EnqueueLevelHint(HomeUIView& home) {
  auto* hints = LogicManager::Find<LevelHintUILogic>();
  if (!hints) return;
  hints->EnqueueHomeBubbleTask(
      home.GetNode(), home.ResolveHomeLevelHintAlignTarget(),
      [view = Ref<HomeUIView>(&home)] { return view && view->IsHomeLevelButtonReadyForLevelHint(); });
}

}  // namespace purlwick
