/*
 * Decides when the no-ads popup and the three-in-one bundle popup may appear, and opens them
 * directly or through the task queue. Queued popups test their condition twice, once as the task's
 * condition and again in its action, and take the task along in their UI data. The rest is
 * arithmetic on product keys: which single bundles a product covers, and which one product covers
 * what is still unbought. The offer state itself lives in ShopDataManager.
 */
#include "features/shop/model/shop_offers.h"

#include <algorithm>

#include "config/pack.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/ugui_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/shop/shop_data_manager.h"
#include "player/panel_names.h"
#include "player/task_names.h"

namespace purlwick {
namespace {

using Key = cfg::Pack::EProductKey;
constexpr int K(Key key) { return static_cast<int>(key); }

bool IsOpen(std::string_view panel) {
  return UGUIManager::HasInstance() && UGUIManager::Instance().IsUIOpen(panel);
}

void Show(const char* panel, UIDataPtr data) {
  if (UGUIManager::HasInstance()) UGUIManager::Instance().ShowUI(panel, std::move(data));
}

}  // namespace

void MoveADSUILogic::CloseUI() {
  if (UGUIManager::HasInstance()) UGUIManager::Instance().CloseUI(UIStringConfig::MOVEADS_UI);
}

bool MoveADSUILogic::CanShowIcon() { return ShopDataManager::Instance().IsUnlockAdsPop(); }

bool MoveADSUILogic::CanGuideMovesAd() {
  // The guide needs the feature unlocked and the guide still due, while the icon needs only the
  // unlock.
  return ShopDataManager::Instance().IsUnlockAdsPop() && ShopDataManager::Instance().CanGuideAdsPop();
}

void MoveADSUILogic::AddMoveAdsGuideTask() {
  if (!TaskLinkManager::HasInstance()) return;
  TaskLinkManager::Instance().InsertTask(std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_MOVES_ADS_GUIDE, GuideTaskPriority,
      [] { return CanGuideMovesAd() && !IsOpen(UIStringConfig::MOVEADS_UI); },
      [this](const std::shared_ptr<TaskItemBase>& task) {
        // The state may have changed since the task was queued; finishing it here ends the task
        // without a popup.
        if (!CanGuideMovesAd()) return task->SetAsFinish();
        OpenMoveAdsGuidePop(task);
      }));
}

void MoveADSUILogic::OpenMoveAdsPop() {
  // Opening the popup by hand is recorded like a guided opening, so both count toward the same
  // guide state.
  ShopDataManager::Instance().OnGuideAdsPop();
  Show(UIStringConfig::MOVEADS_UI, std::make_shared<UIDataBase>());
}

void MoveADSUILogic::OpenMoveAdsGuidePop(std::shared_ptr<TaskItemBase> task) {
  ShopDataManager::Instance().OnGuideAdsPop();
  auto data = std::make_shared<UIDataBase>();
  // The task is not finished here but travels with the panel's data, so its end is left to the
  // panel's side.
  data->m_TaskItem = std::move(task);
  Show(UIStringConfig::MOVEADS_UI, std::move(data));
}

bool IapBundle3In1UILogic::CanShowIcon() { return ShopDataManager::Instance().Is3In1InPeriod(); }

bool IapBundle3In1UILogic::CanShowPop() {
  return ShopDataManager::Instance().Is3In1InPeriod() && ShopDataManager::Instance().NeedPop3In1;
}

void IapBundle3In1UILogic::OpenUI() { ShowPop(nullptr); }

void IapBundle3In1UILogic::ShowPop(UIDataPtr data) {
  if (AnalyticsManager::HasInstance())
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgName3in1Dlg,
                                         analyze::DlgShow::SourceEnum::SourceHomepageScr);
  // Callers without a task pass null and get plain UI data, so the panel receives a data object
  // either way.
  Show(UIStringConfig::IAP_BUNDLE_3IN1_UI, data ? std::move(data) : std::make_shared<UIDataBase>());
}

void IapBundle3In1UILogic::CloseUI() {
  if (UGUIManager::HasInstance()) UGUIManager::Instance().CloseUI(UIStringConfig::IAP_BUNDLE_3IN1_UI);
}

void IapBundle3In1UILogic::TryShowPop() {
  if (!CanShowPop() || !TaskLinkManager::HasInstance()) return;
  TaskLinkManager& queue = TaskLinkManager::Instance();
  // This may be called again while the popup is still waiting; the name check keeps a second copy
  // out of the queue.
  if (queue.HasTask(TaskNameStringConfig::TASK_IAP_BUNDLE_3_IN_1)) return;
  queue.InsertTask(std::make_shared<TaskItemBase>(
      this, TaskNameStringConfig::TASK_IAP_BUNDLE_3_IN_1, PopTaskPriority,
      [] { return CanShowPop() && !IsOpen(UIStringConfig::IAP_BUNDLE_3IN1_UI); },
      [this](const std::shared_ptr<TaskItemBase>& task) {
        if (!CanShowPop()) return task->SetAsFinish();
        // Clearing the request before showing makes CanShowPop false, so one request leads to one
        // popup until the flag is set again.
        ShopDataManager::Instance().NeedPop3In1 = false;
        auto data = std::make_shared<UIDataBase>();
        data->m_TaskItem = task;
        ShowPop(std::move(data));
      }));
}

// This order, 1, 2, 3, is the one CoveredBundleKeys lists its keys in, and BuyAllProductKey
// compares the two lists element by element.
const std::vector<int>& IapBundle3In1UILogic::SingleBundleKeys() {
  static const std::vector<int> keys = {K(Key::Bundle3In1_1), K(Key::Bundle3In1_2), K(Key::Bundle3In1_3)};
  return keys;
}

std::vector<int> IapBundle3In1UILogic::CoveredBundleKeys(int product_key) {
  switch (static_cast<Key>(product_key)) {
    case Key::Bundle3In1: return SingleBundleKeys();
    case Key::Bundle3In1_1:
    case Key::Bundle3In1_2:
    case Key::Bundle3In1_3: return {product_key};
    case Key::Bundle3In1_23: return {K(Key::Bundle3In1_2), K(Key::Bundle3In1_3)};
    case Key::Bundle3In1_13: return {K(Key::Bundle3In1_1), K(Key::Bundle3In1_3)};
    case Key::Bundle3In1_12: return {K(Key::Bundle3In1_1), K(Key::Bundle3In1_2)};
    // A key outside the offer covers nothing.
    default: return {};
  }
}

// Expects single bundle keys: a combined key in `bought_keys` matches none of them and removes
// nothing, so it has to be expanded with CoveredBundleKeys first.
int IapBundle3In1UILogic::BuyAllProductKey(const std::vector<int>& bought_keys) {
  std::vector<int> left;
  for (const int key : SingleBundleKeys()) {
    if (std::ranges::find(bought_keys, key) == bought_keys.end()) left.push_back(key);
  }
  for (const int key :
       {K(Key::Bundle3In1), K(Key::Bundle3In1_23), K(Key::Bundle3In1_13), K(Key::Bundle3In1_12),
        K(Key::Bundle3In1_1), K(Key::Bundle3In1_2), K(Key::Bundle3In1_3)}) {
    // The covered list must equal what is left exactly, so nothing is bought twice. With
    // Bundle3In1_1 bought, 2 and 3 are left and Bundle3In1_23 is returned; with all three bought
    // the result is 0.
    if (!left.empty() && CoveredBundleKeys(key) == left) return key;
  }
  return 0;
}

bool IapBundle3In1UILogic::IsOfferProduct(int product_key) {
  // Relies on the enum numbering the offer's keys from Bundle3In1 to Bundle3In1_12 with no other
  // product between; a new combination must fall inside that range to count.
  return product_key >= K(Key::Bundle3In1) && product_key <= K(Key::Bundle3In1_12);
}

}  // namespace purlwick
