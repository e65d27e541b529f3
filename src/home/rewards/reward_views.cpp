/*
 * Drops a chest, then shows a page of rewards and sends its items up as floats when it closes. The
 * chest asks RewardsUILogic for the page once it has reached its place. The page builds a node for
 * each listed item when the template arrives, and takes no tap until the longest opening clip has
 * run; a None page closes on timers instead. Before closing, the page takes out positions, claim
 * callback and popup task, because floats and timers outlast it. Nodes, items and counts share one
 * index.
 */
#include "home/rewards/reward_views.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "engine/animation/animator.h"
#include "engine/animation/components.h"
#include "engine/scene/template.h"
#include "engine/ui/layout_group.h"
#include "framework/audio/audio_manager.h"
#include "framework/utility/animation_util.h"
#include "framework/utility/ugui_util.h"
#include "platform/ads/daily_first_ad_bonus_manager.h"
#include "player/panel_names.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "RewardsUIView";
constexpr char kItemFolder[] = "UITemplate/RewardsUI";
constexpr char kItemTemplate[] = "Item.template";
constexpr char kCome[] = "come";
constexpr char kOut[] = "out";

// Rows of the page: the first row's height, and the spacing of a row of two.
constexpr float kRowHeightFew = 100;
constexpr float kRowHeightMany = 233;
// Negative, so a row of two stands closer together than other rows, which get 0.
constexpr float kPairSpacing = -250;
// Applied on top of the page's scale: a lone coin is drawn at 0.9 * 0.9 = 0.81.
constexpr float kCoinScale = 0.9f;

RewardsUILogic* Logic() { return LogicManager::Find<RewardsUILogic>(); }

void EnableButton(Ref<Button> button, bool enabled) {
  if (button) button->SetEnabled(enabled);
}

bool IsCoin(int item) { return item == ResourceIdConfig::Coin; }

// A missing animator counts as 0, so it does not lengthen the wait in WaitForOpening.
float ClipLength(Ref<Animator> animator, std::string_view clip) {
  return animator ? AnimationUtil::GetAnimationClipTime(animator, clip, 0) : 0;
}

}  // namespace

// ---- Chest

void RewardChestUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  if (auto rewards = std::dynamic_pointer_cast<RewardsData>(data)) {
    _data = rewards;
    _startPos = rewards->StartPos;
    _isFly = rewards->IsFly;
  }
  _chest = Find("Chest");
  // Without the node the page still follows, after the second that the move would have taken.
  if (!_chest) {
    DebugUtility::LogError(kTag, "RewardsUI_skeleton 缺少 Chest 节点");
    timers.Delay(MoveSeconds, [this] { OnOpened(); });
    return;
  }
  _chest->SetLocalPosition(_startPos);
  AnimationUtil::PlaySkeleton(_chest->GetComponentInChildren<SkeletonGraphic>(), "start");
  // The sound falls inside the move, 0.22 s into its 1 s. The end of the move, not of the clip,
  // leads on to the page.
  timers.Delay(ChestLandsSeconds, [] { AudioManager::Instance().PlaySound(AudioConst::CHEST_DROP); });
  Tween::MoveLocal(_chest, {0, 0}, MoveSeconds).OnComplete([this] { OnOpened(); });
}

void RewardChestUIView::OnOpened() {
  // The page is asked for before the chest closes: ShowPageAfterChest copies the record this panel
  // was given, and the panel's deletion empties it.
  if (RewardsUILogic* logic = Logic()) logic->ShowPageAfterChest();
  CloseSelf();
}

// ---- Page

void RewardsUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(data);
  m_RewardsPanel = Find("Rewards");
  m_RewardsPanelSecond = Find("RewardsSecond");
  m_MaskBtn = Find<Button>("CloseBtn");
  m_CollectBtn = Find<Button>("CollectBtn");
  UGUIUtil::SetButtonClick(m_MaskBtn, this, [this] { CloseBtn(); });
  m_RewardData = std::dynamic_pointer_cast<RewardsData>(data);
  // Must come before the template is loaded, since BuildItems takes its count from the record,
  // bonus items included.
  AppendPendingBonusItems();
  // Needs the record and both buttons in place. Input then stays off until WaitForOpening turns it
  // on.
  SetCloseInteraction(false);
  UGUIUtil::BindButton(m_CollectBtn, this, [this] { CloseBtn(); });
  FlyReward = m_RewardData && m_RewardData->IsFly;
  ShowNodesOfType();

  LoadPageAsset<Template>(kItemFolder, kItemTemplate, [this](std::shared_ptr<Template> item) {
    // Without its items the page still opens and closes as ever, so the presentation ends.
    if (!item)
      DebugUtility::LogError(kTag, Format("奖励条目模板加载失败：{0}/{1}", kItemFolder, kItemTemplate));
    m_ItemTemplate = item;
    BuildItems(item.get());
  });
}

Animator* RewardsUIView::GetViewAnimator() {
  // Looked up once: the exchange yields false on the first call and true afterwards, so a page
  // without an animator does not search again either.
  if (!std::exchange(animator_looked_up_, true)) view_animator_ = GetComponent<Animator>();
  return view_animator_.Get();
}

// Without a record the page counts as Normal, which lets the full-screen button close it.
RewardUIType RewardsUIView::Type() const { return m_RewardData ? m_RewardData->Type : RewardUIType::Normal; }

void RewardsUIView::AppendPendingBonusItems() {
  DailyFirstAdBonusManager* bonus = DailyFirstAdBonusManager::InstanceOrNull();
  // Tested before anything is consumed, so a page without a record leaves the pending bonus alone.
  if (!m_RewardData || !bonus) return;
  for (const cfg::AwardItem& item : bonus->TryConsumePendingDisplayRewards()) {
    if (!m_RewardData->ExtraRewardIndices) m_RewardData->ExtraRewardIndices.emplace();
    // The index is the list's size before the push: with two items listed, the first bonus gets
    // index 2.
    m_RewardData->ExtraRewardIndices->insert(static_cast<int>(m_RewardData->RewardItems.size()));
    m_RewardData->RewardItems.push_back(item.ItemID);
    m_RewardData->RewardCounts.push_back(item.ItemCnt);
  }
}

void RewardsUIView::ShowNodesOfType() {
  const RewardUIType type = Type();
  const bool normal = type == RewardUIType::Normal;
  const bool collect = type == RewardUIType::Collect;
  const bool with_button = collect || type == RewardUIType::Spin;
  const Ref<Label> tap = Find<Label>("TapText");
  UGUIUtil::SetActive(tap, normal);
  if (normal && m_RewardData) {
    if (!m_RewardData->TapTextOverride.empty()) {
      UGUIUtil::SetText(tap, m_RewardData->TapTextOverride);
    } else {
      UGUIUtil::SetTerm(tap, m_RewardData->TapTextLocalizationKey);
    }
  }
  UGUIUtil::SetActive(m_CollectBtn, with_button);
  UGUIUtil::SetActive(Find("CollectTitle"), collect);
  UGUIUtil::SetActive(Find("NormalTitle"), normal);
  // This title and the next are only switched on here, so for other types they keep the state they
  // came with.
  if (collect) UGUIUtil::SetActive(Find("ColorTitle"), true);
  if (type == RewardUIType::Spin) UGUIUtil::SetActive(Find("SpinTitle"), true);
}

void RewardsUIView::DoShowAnimation(const std::string&) {
  ShowTouchMask();
  Animator* animator = GetViewAnimator();
  // Nothing to play, so the page counts as open at once. The touch mask has to come off on this
  // path too.
  if (!animator || Type() == RewardUIType::None) {
    HideTouchMask();
    return OnOpenFinish();
  }
  AnimationUtil::PlayAnimator(animator, kCome);
  // A fixed time, whereas WaitForOpening measures the clips, so the page may finish opening before
  // or after it starts to take taps.
  timers.Delay(ComeSeconds, [this] {
    HideTouchMask();
    OnOpenFinish();
  });
}

// Always "out", whatever the caller named.
void RewardsUIView::DoHideAnimation(const std::string&) {
  ShowTouchMask();
  Animator* animator = GetViewAnimator();
  if (!animator || Type() == RewardUIType::None) return OnCloseFinish();
  AnimationUtil::PlayAnimator(animator, kOut);
  timers.Delay(OutSeconds, [this] { OnCloseFinish(); });
}

void RewardsUIView::BuildItems(const Template* item) {
  // Old nodes go first, so that m_RewardItems holds one node per item at the item's own index, as
  // CollectFlyRequests expects.
  for (const Ref<Node>& node : m_RewardItems) {
    if (node) node->DestroyImmediate();
  }
  m_RewardItems.clear();

  const RewardsData* data = m_RewardData.get();
  const int count = item && data ? static_cast<int>(data->RewardItems.size()) : 0;
  if (m_RewardsPanel) {
    const Vec2 at = m_RewardsPanel->LocalPosition();
    m_RewardsPanel->SetLocalPosition({at.x, count < 3 ? kRowHeightFew : kRowHeightMany});
  }
  // Each further pair shrinks all items by 0.1: 1 or 2 items give 0 and scale 0.9, 3 or 4 give 1
  // and 0.8, 5 or 6 give 2 and 0.7. With no items, -1 / 2 rounds toward zero and gives 0.
  const int pairs_beyond_first = (count - 1) / 2;
  const float scale = 0.9f - 0.1f * static_cast<float>(pairs_beyond_first);
  const bool shown = Type() != RewardUIType::None;
  for (int i = 0; i < count; ++i) {
    // The first row takes the larger half: of 5 items, indices 0 to 2 go there, 3 and 4 to the
    // second row.
    const bool first_row = count <= 2 || i <= (count - 1) / 2;
    Node* row = (first_row ? m_RewardsPanel : m_RewardsPanelSecond).Get();
    if (!row) row = &ContentRoot();
    const int id = data->RewardItems[i];
    // An item without a count gets 0, which is shown as no text.
    const int amount = i < static_cast<int>(data->RewardCounts.size()) ? data->RewardCounts[i] : 0;

    Node& node = Instantiate(*item, row);
    node.SetLocalScale(IsCoin(id) ? scale * kCoinScale : scale);
    RewardFloats::ApplyRewardItemCountDisplay(&node, amount, data->IsExtraReward(i), "x");
    if (shown) AudioManager::Instance().PlaySound(IsCoin(id) ? AudioConst::COIN_GET : AudioConst::GIFT_GET);

    const Ref<Image> image = node.GetComponent<Image>();
    // Off until the item's picture arrives. On a None page it stays off, and the item is seen only
    // as a float.
    if (image) image->SetEnabled(false);
    const Ref<Node> alive = &node;
    SetScopedSprite(TextureManager::CommonSpritePath, UserPropDataManager::GetPropPicname(id), image, false,
                    [alive, image, shown] {
                      if (alive && image && shown) image->SetEnabled(true);
                    });
    m_RewardItems.push_back(alive);
  }

  for (const Ref<Node>& row : {m_RewardsPanel, m_RewardsPanelSecond}) {
    // Children are counted, which is why old items had to be destroyed immediately: one still
    // awaiting removal would spoil the test for two.
    if (auto* layout = row ? row->GetComponent<HorizontalLayoutGroup>() : nullptr)
      layout->spacing = row->ChildCount() == 2 ? kPairSpacing : 0;
  }
  for (const Ref<Node>& node : m_RewardItems) {
    node->SetActive(true);
    AnimationUtil::PlayAnimator(node->GetComponent<Animator>(), kCome);
  }

  if (Type() == RewardUIType::None) return CloseByItself();
  WaitForOpening();
}

void RewardsUIView::WaitForOpening() {
  // The longest opening clip decides: 0.5 s for the page and 0.8 s for an item make 0.8 s. With no
  // clips the wait is 0, and RunLater unlocks the page within this call.
  float wait = ClipLength(GetViewAnimator(), kCome);
  for (const Ref<Node>& node : m_RewardItems)
    wait = std::max(wait, ClipLength(node->GetComponent<Animator>(), kCome));
  // RunLater is not tied to the page, so its action checks that the page lives, is not closing,
  // and has not been through here again. If a second call raises the number to 2, the timer that
  // holds 1 does nothing.
  const int version = ++m_OpenAnimationVersion;
  const Ref<RewardsUIView> self = this;
  RunLater(wait, [self, version] {
    if (self && self->m_OpenAnimationVersion == version && !self->m_IsClosing)
      self->SetCloseInteraction(true);
  });
}

// No caller asks for this kind. It ends as a tapped page would, so that nothing is left waiting.
void RewardsUIView::CloseByItself() {
  // Only the looks are switched off. The nodes stay, since CollectFlyRequests reads their
  // positions below.
  for (const Ref<Node>& node : m_RewardItems) {
    UGUIUtil::SetActive(UGUIUtil::FindChildObject(node, "Text"), false);
    UGUIUtil::SetActive(UGUIUtil::FindChildObject(node, "Text2"), false);
    if (auto* image = node->GetComponent<Image>()) image->SetEnabled(false);
    if (auto* sparks = node->GetComponentInChildren<ParticleGraphic>()) sparks->GetNode().SetActive(false);
  }
  EnableButton(m_MaskBtn, false);
  m_IsClosing = true;
  const std::shared_ptr<RewardsData> data = m_RewardData;
  const TaskItemPtr task = Logic() ? Logic()->TaskItem : nullptr;
  // Taken out now, because the record's deletion clears the callback without running it.
  std::function<void()> claimed = data ? std::exchange(data->OnClaimed, nullptr) : nullptr;
  // The requests are collected here, not 0.3 s later. These floats do not depend on IsFly, and
  // with nothing to float PlayFloats runs the callback itself.
  RunLater(SelfFloatDelay, [requests = CollectFlyRequests(), data, claimed] {
    PlayFloats(requests, data && data->SkipCoinFloatFeedback, !data || data->UseFloatFade, claimed);
  });
  // Both delays count from now: floats start at 0.3 s, and the page closes at 2.1 s whether or not
  // they have ended.
  RunLater(SelfCloseDelay, [data, task] {
    if (RewardsUILogic* logic = Logic()) logic->CloseRewardPage(kOut, !data || data->CloseMaskOnExit);
    FinishTaskLater(task, 0);
  });
}

void RewardsUIView::SetCloseInteraction(bool can_close) {
  m_CanClose = can_close;
  // Only a Normal page closes on a tap anywhere; elsewhere the full-screen button stays off.
  EnableButton(m_MaskBtn, can_close && Type() == RewardUIType::Normal);
  UGUIUtil::SetInteractable(m_CollectBtn, can_close);
}

std::vector<RewardFlyRequest> RewardsUIView::CollectFlyRequests() const {
  std::vector<RewardFlyRequest> requests;
  if (!m_RewardData) return requests;
  const RewardsData& data = *m_RewardData;
  // An item without a count makes no float: 3 items with 2 counts give at most 2 requests.
  const size_t listed = std::min(data.RewardItems.size(), data.RewardCounts.size());
  for (size_t i = 0; i < m_RewardItems.size() && i < listed; ++i) {
    if (!m_RewardItems[i]) continue;
    requests.push_back({data.RewardItems[i], data.RewardCounts[i], m_RewardItems[i]->Position(),
                        data.IsExtraReward(static_cast<int>(i))});
  }
  return requests;
}

void RewardsUIView::CloseBtn() {
  // The first flag keeps out taps during the opening, the second a repeated tap, which would close
  // the page and finish the task twice.
  if (!m_CanClose || m_IsClosing) return;
  m_IsClosing = true;
  EnableButton(m_MaskBtn, false);
  UGUIUtil::SetInteractable(m_CollectBtn, false);

  // Everything the floats and the task need is taken now: the page and its record go before they end,
  // and a later presentation may have its own task by then.
  std::vector<RewardFlyRequest> requests;
  if (FlyReward) requests = CollectFlyRequests();
  for (const Ref<Node>& node : m_RewardItems)
    AnimationUtil::PlayAnimator(node->GetComponent<Animator>(), kOut);
  const std::shared_ptr<RewardsData> data = m_RewardData;
  std::function<void()> claimed = data ? std::exchange(data->OnClaimed, nullptr) : nullptr;
  const bool skip_coins = data && data->SkipCoinFloatFeedback;
  const bool use_fade = !data || data->UseFloatFade;
  RewardsUILogic* logic = Logic();
  const TaskItemPtr task = logic ? logic->TaskItem : nullptr;

  if (logic) logic->CloseRewardPage(kOut, !data || data->CloseMaskOnExit);
  // With nothing to float the callback runs within this call; otherwise it waits 0.12 s and then
  // for the last float to end.
  if (requests.empty()) {
    if (claimed) claimed();
  } else {
    RunLater(RewardFlyStartDelayAfterClose, [requests = std::move(requests), skip_coins, use_fade, claimed] {
      PlayFloats(requests, skip_coins, use_fade, claimed);
    });
  }
  // The task does not wait for the floats. It ends 1 s from now, possibly while they are still
  // rising.
  FinishTaskLater(task, RewardsUILogic::TaskFinishDelaySeconds);
}

void RewardsUIView::PlayFloats(std::vector<RewardFlyRequest> requests, bool skip_coins, bool use_fade,
                               std::function<void()> on_done) {
  const auto done = [on_done] {
    if (on_done) on_done();
  };
  std::vector<std::pair<size_t, RewardFlyRequest>> counted;
  for (size_t k = 0; k < requests.size(); ++k) {
    // The original position is kept, so a skipped coin leaves its gap: for a coin and two other
    // items, the floats start after 0.08 s and 0.16 s.
    if (!(skip_coins && IsCoin(requests[k].RewardId))) counted.emplace_back(k, requests[k]);
  }
  if (counted.empty()) return done();

  // Set to the full number before any float starts, because an item that cannot be shown may
  // report at once. A killed float does not report, and then on_done does not run.
  const auto remaining = std::make_shared<int>(static_cast<int>(counted.size()));
  const auto one_ended = [remaining, done] {
    if (--*remaining == 0) done();
  };
  for (const auto& [k, request] : counted) {
    RewardFloatAnimationConfig config;
    config.StartPos = request.StartPos;
    config.Delay = RewardFlyItemStaggerDelay * static_cast<float>(k);
    config.UseFade = use_fade;
    config.ShowExtraBadge = request.ShowExtraBadge;
    RewardFloats::FlyReward(request.RewardId, request.Count, config, one_ended);
  }
}

void RewardsUIView::OnDelete() {
  m_RewardItems.clear();
  UGUIUtil::UnbindButton(m_MaskBtn, this);
  UGUIUtil::UnbindButton(m_CollectBtn, this);
  // Drops only the page's own hold; delayed actions carry what they need.
  m_RewardData.reset();
  PopupBase::OnDelete();
}

}  // namespace purlwick
