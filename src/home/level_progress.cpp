/*
 * Shows a strip of levels from the last one shown to a few past the current one, and can animate
 * the advance between them. Refresh builds levels_, the list asks ProvideItem for nodes, and a
 * bound node keeps its LevelProgressItem in items_ under the node's id. The last level shown lives
 * in UserLevelDataModelManager, outside the strip, so PlayScrollAnimation can tell how far the
 * player has come since. Init must succeed before Refresh or PlayScrollAnimation does anything,
 * and Delete ends the strip for good.
 */
#include "home/level_progress.h"

#include <algorithm>

#include "base/debug_utility.h"
#include "config/tables.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_view.h"
#include "framework/config/config_load_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/ugui_util.h"
#include "platform/ab/ab_test_manager.h"
#include "player/config_helper.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_prop_data_manager.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/levels/asset_utility.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "LevelProgress";
constexpr char kItemTag[] = "LevelProgressItem";
constexpr char kItemTemplate[] = "LevelProgressItem";
constexpr char kBoosterAtlas[] = "UITexture/Common/Sprites/atlas_Common_Sprites";
constexpr char kElementAtlas[] = "UITexture/LevelComplete/NewSprite/atlas_LevelCompleteNew_Sprites";
constexpr float kBoosterIconScale = 0.23f;
constexpr float kElementIconScale = 0.3f;
constexpr float kOtherLevelScale = 0.8f;
constexpr float kFillSeconds = 0.2f;
constexpr float kScrollSeconds = 0.35f;
constexpr float kPauseBeforeAppear = 0.1f;
constexpr float kAppearSeconds = 0.25f;

// A reference, so assignments through it change the stored value. Refresh reads -1 as no level
// shown yet.
int& ShownProgress() { return UserLevelDataModelManager::Instance().CurLvProgress; }

// What a level brings first: a booster that unlocks there, else a board element met there first.
struct LevelIcon {
  std::string atlas;
  std::string sprite;
  float scale = 1;
};

std::optional<LevelIcon> IconOf(int level) {
  for (const PurlwickToolDefinition& tool : PurlwickToolConfig::AllDefinitions()) {
    if (!PurlwickToolConfig::IsAvailable(tool.Kind) || tool.UnlockLevel() != level) continue;
    // A tool without a usable prop id ends this search, and the elements are tried instead. An
    // empty sprite name below ends the whole lookup with no icon.
    if (tool.PropId < 1) break;
    std::string sprite = UserPropDataManager::GetPropPicname(tool.PropId);
    if (sprite.empty()) return std::nullopt;
    return LevelIcon{kBoosterAtlas, std::move(sprite), kBoosterIconScale};
  }
  const cfg::Tables* tables = ConfigLoadManager::TablesOrNull();
  if (!tables) return std::nullopt;
  for (const cfg::Pack::ElementLevel& row : tables->TbElementLevel.DataList()) {
    if (PurlwickAssetUtility::GetElementLevelStart(&row) != level) continue;
    if (row.Elements.empty()) return std::nullopt;
    return LevelIcon{kElementAtlas, row.Elements, kElementIconScale};
  }
  return std::nullopt;
}

}  // namespace

// ---- One node of the strip

class LevelProgressItem : public Tracked {
 public:
  // Null when a node that every item needs is missing.
  static std::unique_ptr<LevelProgressItem> Bind(Node* root) {
    if (!root) {
      DebugUtility::LogError(kItemTag, "绑定失败：列表项根节点为空");
      return nullptr;
    }
    auto item = std::make_unique<LevelProgressItem>();
    item->root_ = root;
    const auto find = [root](const char* name) { return UGUIUtil::FindChildTransform(root, name); };
    item->content_ = find("Content");
    item->bar_ = find("ProgressImg");
    item->icon_ = find("icon");
    item->backgrounds_ = {find("NormalBg"), find("HardBg"), find("SuperHardBg")};
    item->labels_ = {UGUIUtil::FindChildText(root, "NormalTxt"), UGUIUtil::FindChildText(root, "HardTxt"),
                     UGUIUtil::FindChildText(root, "SuperHardTxt")};
    item->selected_ = find("Selected");
    item->prop_ = find("Prop");
    item->prop_image_ = UGUIUtil::FindChildImage(root, "PropImg");
    // The backgrounds and the selection mark are left out of the check because they go through
    // UGUIUtil::SetActive, which accepts null; the others are used directly.
    const bool complete =
        item->content_ && item->bar_ && item->icon_ && item->prop_ && item->prop_image_ &&
        std::ranges::all_of(item->labels_, [](const Ref<Label>& label) { return bool(label); });
    if (!complete) {
      DebugUtility::LogError(kItemTag, "绑定失败：缺少节点 " + root->Path());
      return nullptr;
    }
    // Kept as the full size: FillBar starts from 0 and grows back to this x.
    item->bar_scale_ = item->bar_->LocalScale();
    return item;
  }

  void Refresh(int level, const std::shared_ptr<AssetScope>& scope) {
    level_ = level;
    prop_image_->GetNode().SetActive(false);
    const int difficulty = PurlwickAssetUtility::GetLevelDifficulty(level);
    // 0 or less is normal, 1 is hard, and 2 or more is super hard; the result indexes the three
    // backgrounds and labels.
    const int style = difficulty < 1 ? 0 : difficulty == 1 ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
      UGUIUtil::SetActive(backgrounds_[i], i == style);
      labels_[i]->GetNode().SetActive(i == style);
      labels_[i]->SetText(ToText(level));
    }
    const bool current = level == UserLevelDataModelManager::CurrentLevelOrFirst();
    UGUIUtil::SetActive(selected_, current);
    icon_->SetLocalScale(current ? 1 : kOtherLevelScale);
    ShowIcon(level, scope);
    bar_tween_.Kill();
    bar_->SetActive(level <= UserLevelDataModelManager::CurrentLevelOrFirst());
    bar_->SetLocalScale(bar_scale_);
    root_->SetActive(true);
  }

  // From empty to full.
  Tween FillBar() {
    bar_tween_.Kill();
    bar_->SetActive(true);
    bar_->SetLocalScale({0, bar_scale_.y});
    return Tween::ScaleX(bar_, bar_scale_.x, kFillSeconds);
  }

  int Level() const { return level_; }
  Ref<Node> Content() const { return content_; }

 private:
  void ShowIcon(int level, const std::shared_ptr<AssetScope>& scope) {
    // Counted up even when there is no icon, so a load for the former level is refused. Example:
    // level 7 takes request 1, the item turns to level 12 and takes request 2, and the check for
    // request 1 then fails.
    const int request = ++requests_;
    const std::optional<LevelIcon> icon = IconOf(level);
    prop_->SetActive(icon.has_value());
    if (!icon || !TextureManager::InstanceOrNull()) return;
    prop_image_->GetNode().SetLocalScale(icon->scale);
    const int item_id = root_->Id();
    TextureManager::Instance().SetScopedSprite(
        icon->atlas, icon->sprite, prop_image_, scope, true,
        {this, nullptr,
         [this, request, item_id] { return request == requests_ && root_ && root_->Id() == item_id; }});
  }

  Ref<Node> root_;
  Ref<Node> content_;
  Ref<Node> bar_;
  Vec2 bar_scale_{1, 1};
  Ref<Node> icon_;
  std::array<Ref<Node>, 3> backgrounds_;
  std::array<Ref<Label>, 3> labels_;
  Ref<Node> selected_;
  Ref<Node> prop_;
  Ref<Image> prop_image_;
  Tween bar_tween_;
  int level_ = 0;
  int requests_ = 0;
};

// ---- The strip

LevelProgress::LevelProgress() = default;
// Defined here, where LevelProgressItem is a complete type, because items_ owns the items through
// unique_ptr.
LevelProgress::~LevelProgress() = default;

bool LevelProgress::IsUnlock() const {
  if (!AbTestManager::InstanceOrNull() || !GameAbData::IsOpenMiniLevelMap()) return false;
  return UserLevelDataModelManager::CurrentLevelOrFirst() >=
         ConfigHelper::GetConstTabValueByKey("win_page_after", 4);
}

void LevelProgress::OnHomeInit(Node& home) {
  Ref<Node> container = UGUIUtil::FindPathOrDeepChild(home, {RootPath, "LevelProgress"});
  if (!container) {
    DebugUtility::LogError(kTag, Format("初始化失败：未找到节点 {0}", RootPath));
    return;
  }
  Init(container, false, nullptr);
}

void LevelProgress::Init(Ref<Node> container, bool play_scroll_animation, std::shared_ptr<AssetScope> scope) {
  if (initialised_ || deleted_) return;
  if (!container) {
    DebugUtility::LogError(kTag, "初始化失败：容器节点为空");
    return;
  }
  const Ref<Node> layout = UGUIUtil::FindChildTransform(container, "Layout");
  // A null layout gives a null result here, so without Layout both names appear in the log.
  const Ref<Node> scroll_node = UGUIUtil::FindChildTransform(layout, "ScrollView");
  const Ref<ScrollView> scroll = scroll_node ? scroll_node->GetComponent<ScrollView>() : nullptr;
  const Ref<RecyclingList> list = scroll_node ? scroll_node->GetComponent<RecyclingList>() : nullptr;
  if (!layout || !scroll_node || !scroll || !list) {
    std::vector<std::string> missing;
    if (!layout) missing.emplace_back("Layout");
    if (!scroll_node) missing.emplace_back("ScrollView");
    if (scroll_node && !scroll) missing.emplace_back("ScrollRect");
    if (scroll_node && !list) missing.emplace_back("RecyclingList");
    DebugUtility::LogError(kTag, "初始化失败：缺少 " + JoinText(missing, ", "));
    return;
  }
  // Members are set only once everything is found, so a failed Init leaves the strip uninitialised
  // and can be tried again.
  container_ = container;
  list_ = list;
  scope_ = std::move(scope);
  animates_ = play_scroll_animation;
  list_->Init(this, 0, [this](int index) { return ProvideItem(index); });
  // It moves only when the screen moves it.
  for (Graphic* graphic : scroll_node->GetComponentsInChildren<Graphic>()) graphic->raycastTarget = false;
  scrolls_ = scroll->onValueChanged.Connect([this](Vec2) { ReorderItems(); });
  initialised_ = true;
  Refresh();
}

void LevelProgress::Refresh() {
  // A running animation relies on the present levels_ and positions, so they are left alone;
  // EndScrollAnimation refreshes afterwards.
  if (!initialised_ || deleted_ || !list_ || animation_.IsActive()) return;
  const int current = UserLevelDataModelManager::CurrentLevelOrFirst();
  int& progress = ShownProgress();
  // Example: last shown 5, current 7. An animated strip keeps 5 and lists from there, so that the
  // advance can be played; a still one moves to 7. A value above the current level is pulled back
  // to it.
  if (progress == -1 || current < progress || (progress < current && !animates_)) progress = current;
  levels_.clear();
  for (int level = progress; level <= current + PreviewLevelCount; ++level) levels_.push_back(level);
  list_->SetItemCount(static_cast<int>(levels_.size()));
  list_->RefreshShownItems();
  ReorderItems();
  SetActive(true);
}

void LevelProgress::SetActive(bool active) { UGUIUtil::SetActive(container_, active); }

Node* LevelProgress::ProvideItem(int index) {
  if (index < 0 || index >= std::ssize(levels_)) return nullptr;
  Node& node = list_->NewItem(kItemTemplate);
  auto found = items_.find(node.Id());
  if (found == items_.end()) {
    std::unique_ptr<LevelProgressItem> item = LevelProgressItem::Bind(&node);
    // A failed bind still returns the node, so the list has something to show, and is tried again
    // the next time the node is provided.
    if (!item) return &node;
    found = items_.emplace(node.Id(), std::move(item)).first;
  }
  LevelProgressItem& item = *found->second;
  item.Refresh(levels_[index], scope_);
  // The list may ask for the last item again in mid-animation, and it has to stay hidden until
  // PopInLastItem.
  if (animation_.IsActive() && item.Level() == appear_level_) item.Content()->SetLocalScale(0);
  return &node;
}

// Lower levels are drawn over higher ones, so that a bar runs under the next plate.
void LevelProgress::ReorderItems() {
  if (!list_) return;
  std::vector<std::pair<int, Node*>> shown;
  list_->ForEachShownItem([&](int index, Node& node) { shown.emplace_back(levels_[index], &node); });
  // Highest first: levels 5, 6, 7 get sibling indexes 2, 1, 0, and later siblings are drawn on
  // top.
  std::ranges::sort(shown, std::greater{}, &std::pair<int, Node*>::first);
  for (size_t i = 0; i < shown.size(); ++i) shown[i].second->SetSiblingIndex(static_cast<int>(i));
}

void LevelProgress::PlayScrollAnimation() {
  if (!initialised_ || deleted_ || !animates_ || !list_ || animation_.IsActive()) return;
  const int previous = ShownProgress();
  const int current = UserLevelDataModelManager::CurrentLevelOrFirst();
  if (previous < 0 || previous >= current) return;
  const int steps = current - previous;
  if (steps >= std::ssize(levels_)) return;

  pending_level_ = current;
  animation_ = Tween::Sequence(this);
  for (int index = 0; index <= steps; ++index) {
    const Node* node = list_->ShownItem(index);
    const auto found = node ? items_.find(node->Id()) : items_.end();
    // FillBar empties its bar at once, so the bars wait empty while the sequence fills them one
    // after another.
    if (found != items_.end()) animation_.Append(found->second->FillBar());
  }
  appear_level_ = levels_.back();
  if (LevelProgressItem* last = ItemOfLevel(appear_level_)) last->Content()->SetLocalScale(0);
  Node& content = list_->Content();
  const Vec2 start = content.AnchoredPosition();
  // The list is moved only to learn where its content ends up; the content is then put back so the
  // tween can cover the distance.
  list_->MoveToItem(steps);
  const Vec2 target = content.AnchoredPosition();
  content.SetAnchoredPosition(start);
  // From 5 to 7 with those nodes shown, three bars take 0.6 s, then scroll 0.35, pause 0.1 and
  // pop-in 0.25: 1.3 s in all. The pop-in is a tween of its own, so the closing interval keeps the
  // sequence going until it ends.
  animation_.Append(Tween::MoveAnchored(&content, target, kScrollSeconds))
      .AppendInterval(kPauseBeforeAppear)
      .AppendCallback([this] { PopInLastItem(); })
      .AppendInterval(kAppearSeconds)
      .OnComplete([this] { EndScrollAnimation(); });
}

LevelProgressItem* LevelProgress::ItemOfLevel(int level) const {
  LevelProgressItem* result = nullptr;
  list_->ForEachShownItem([&](int index, Node& node) {
    const auto found = items_.find(node.Id());
    if (levels_[index] == level && found != items_.end()) result = found->second.get();
  });
  return result;
}

void LevelProgress::PopInLastItem() {
  // Looked up anew, since the level may have another node by now.
  if (LevelProgressItem* last = ItemOfLevel(appear_level_))
    Tween::Scale(last->Content(), 1, kAppearSeconds).SetEase(Ease::OutBack);
}

void LevelProgress::EndScrollAnimation() {
  if (deleted_) return;
  appear_level_ = -1;
  ShownProgress() = std::exchange(pending_level_, -1);
  // Cleared before Refresh, which does nothing during an animation. The stored level is already
  // the one reached, so the list is rebuilt from there.
  animation_ = {};
  Refresh();
}

void LevelProgress::Delete() {
  if (deleted_) return;
  initialised_ = false;
  // Set before the animation is killed, so that EndScrollAnimation returns at once if it is still
  // called.
  deleted_ = true;
  // An interrupted advance counts as shown and is not played again.
  if (pending_level_ >= 0 && UserLevelDataModelManager::InstanceOrNull()) ShownProgress() = pending_level_;
  // Needs levels_ and items_, so it comes before they are cleared.
  if (LevelProgressItem* last = list_ ? ItemOfLevel(appear_level_) : nullptr)
    last->Content()->SetLocalScale(1);
  animation_.Kill();
  scrolls_.Disconnect();
  items_.clear();
  levels_.clear();
  container_ = nullptr;
  list_ = nullptr;
}

}  // namespace purlwick
