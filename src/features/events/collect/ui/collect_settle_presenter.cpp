/*
 * Keeps at most one chip top bar on screen, held in a single static record that the presenter's
 * functions share. A first request loads the template and Create builds the bar from it, while
 * later requests restart the bar or are answered straight away. When the bar ends it calls
 * CloseChipTopBar and then the caller's on_end, so the record is already empty if on_end asks for
 * a new bar.
 */
#include "features/events/collect/ui/collect_settle_presenter.h"

#include <memory>
#include <utility>

#include "base/scheduler.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "features/events/collect/model/collect_ui_logic.h"
#include "features/events/collect/ui/collect_chip_top_bar.h"
#include "framework/assets/asset_manager.h"
#include "framework/ui/ugui_manager.h"

namespace purlwick {
namespace {

struct Showing : Tracked {
  Ref<Node> root;
  std::unique_ptr<CollectChipTopBar> bar;
  bool loading = false;
};

Showing& Current() {
  static Showing showing;
  return showing;
}

// Gives the UI canvas node itself when it has no NOTICE child, and null when there is no manager
// or canvas. Create answers null by calling on_end, so the caller is not left waiting.
Node* NoticeLayer() {
  if (!UGUIManager::HasInstance()) return nullptr;
  Canvas* canvas = UGUIManager::Instance().GetUICanvas();
  if (!canvas) return nullptr;
  Node& ui = canvas->GetNode();
  Node* notice = ui.Find("NOTICE");
  return notice ? notice : &ui;
}

void Create(const Template& source, std::function<void()> on_end) {
  Node* parent = NoticeLayer();
  if (!parent) {
    if (on_end) on_end();
    return;
  }
  Showing& showing = Current();
  Node& root = Instantiate(source, parent);
  root.SetName(CollectUILogic::CollectChipTopBarTemplate);
  root.Stretch();
  root.SetLocalScale(1);
  root.GetOrAddComponent<Canvas>().SortAt(CollectSettlePresenter::SortingOrder);
  auto& runner = root.GetOrAddComponent<CollectChipTopBarRunner>();
  showing.root = &root;
  showing.bar = std::make_unique<CollectChipTopBar>(&runner, &root, nullptr, [on_end = std::move(on_end)] {
    // The bar ends from inside its own routine: it goes at the end of the frame.
    CollectSettlePresenter::CloseChipTopBar();
    if (on_end) on_end();
  });
  showing.bar->Init();
  showing.bar->RestartPlay();
}

}  // namespace

bool CollectSettlePresenter::IsChipTopBarShowing() {
  const Showing& showing = Current();
  // A bar counts only while its root node exists; a bar whose root is gone is replaced by the next
  // request.
  return showing.loading || (showing.bar && showing.root);
}

void CollectSettlePresenter::PlayChipTopBar(std::function<void()> on_end) {
  Showing& showing = Current();
  if (showing.bar && showing.root) {
    showing.bar->RestartPlay();
    if (on_end) on_end();
    return;
  }
  if (showing.loading || !AssetManager::HasInstance()) {
    if (on_end) on_end();
    return;
  }
  // Raised before the load starts, because the callback takes a lowered flag as a sign that the
  // bar was closed meanwhile.
  showing.loading = true;
  AssetManager::Instance().LoadAsset<Template>(
      &showing, TemplateFolder, std::string(CollectUILogic::CollectChipTopBarTemplate) + ".template",
      [on_end = std::move(on_end)](std::shared_ptr<Template> source) mutable {
        // A close while the template loaded (the game going) leaves nothing to show.
        if (!std::exchange(Current().loading, false) || !source) {
          if (on_end) on_end();
          return;
        }
        Create(*source, std::move(on_end));
      });
}

void CollectSettlePresenter::CloseChipTopBar() {
  Showing& showing = Current();
  showing.loading = false;
  if (showing.root) showing.root->Destroy();
  showing.root = nullptr;
  if (!showing.bar) return;
  showing.bar->Dispose();
  // The bar may be calling from inside its own routine: it is deleted in a later frame.
  std::shared_ptr<CollectChipTopBar> closing = std::move(showing.bar);
  // The lambda does nothing but hold the bar, which is deleted when the scheduler lets go of it.
  After(Owner::Forever(), 0, [closing] {});
}

}  // namespace purlwick
