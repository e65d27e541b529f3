/*
 * Builds the scrolling shop page from a flat list of typed row data and reuses row nodes through
 * one pool per type. RefreshShopList fetches the list, hands each entry to a ShopListItem that
 * swaps its node when the type changes and fills it from the product config, then gives the nodes
 * to the scroll view. GetComponent has to come before OnInit, because templates and row sizes must
 * be known when the first list is built. Opening, refreshing and closing share one sequence,
 * anim_seq_, so whichever starts kills the one before it. A purchase rebuilds the rows.
 */
#include "features/shop/ui/shop_ui_view.h"

#include "app/widgets/coin_display.h"
#include "base/debug_utility.h"
#include "engine/animation/animator.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "features/shop/model/shop_purchases.h"
#include "features/shop/ui/store_purchase.h"
#include "framework/config/config_load_manager.h"
#include "framework/core/message_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/ugui_scroll_view.h"
#include "framework/utility/ugui_util.h"
#include "player/message_ids.h"
#include "player/messages.h"
#include "player/mission_progress.h"
#include "player/resource_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr char kViewTag[] = "ShopUIView";
constexpr char kItemTag[] = "ShopListItem";
constexpr char kBundleTag[] = "BundleItem";

constexpr const char* kAwardAtlas = TextureManager::ShopAtlasPath;

const char* KindName(ShopItemType type) {
  switch (type) {
    case ShopItemType::BundleTitle: return "BundleTitle";
    case ShopItemType::BundleItem: return "BundleItem";
    case ShopItemType::RemoveADsTitle: return "RemoveADsTitle";
    case ShopItemType::RemoveADsItem: return "RemoveADsItem";
    case ShopItemType::CoinTitle: return "CoinTitle";
    case ShopItemType::CoinItem: return "CoinItem";
    case ShopItemType::None: break;
  }
  return "None";
}

}  // namespace

// ---- Bundle rows

ShopListItem::BundleItem::AwardItem::AwardItem(Ref<Node> node, UIPanelBase* panel)
    : obj(node),
      icon_(UGUIUtil::FindChildImage(node, "Clip")),
      cnt_txt_(UGUIUtil::FindChildText(node, "Text")),
      panel_(panel) {}

// Larger groups get smaller icons and another height for the count. Only y is replaced, so the
// label's x is kept; sizes outside 3 to 5 change neither.
void ShopListItem::BundleItem::AwardItem::Refresh(int group_count, AwardType type, int count) {
  if (group_count == 4 || group_count == 5) {
    if (icon_) icon_->GetNode().SetLocalScale(0.7f);
    if (cnt_txt_) cnt_txt_->GetNode().SetLocalPosition({cnt_txt_->GetNode().LocalPosition().x, -36});
  } else if (group_count == 3) {
    if (icon_) icon_->GetNode().SetLocalScale(0.8f);
    if (cnt_txt_) cnt_txt_->GetNode().SetLocalPosition({cnt_txt_->GetNode().LocalPosition().x, -60});
  }
  // The count stays hidden until the sprite callback turns it on, so no number shows beside an
  // icon that isn't ready. Without an icon or panel nothing turns it on.
  UGUIUtil::SetActive(cnt_txt_, false);
  UGUIUtil::SetText(cnt_txt_, Format("x{0}", count));
  if (!icon_ || !panel_) return;
  // Copied out so that the callback captures the label and not this: the award item goes when its
  // row changes type, and a callback coming later must not touch it.
  const Ref<Label> text = cnt_txt_;
  panel_->SetScopedSprite(kAwardAtlas, GetAwardIconName(type), icon_, /*hide=*/true,
                          [text] { UGUIUtil::SetActive(text, true); });
}

std::string ShopListItem::BundleItem::GetAwardIconName(AwardType type) {
  switch (type) {
    case AwardType::Coin: return "Shop_ChestCoin";
    case AwardType::Magnet: return "Shop_Chest_magnet";
    case AwardType::Claw: return "Shop_Chest_Clip";
    case AwardType::Shrinker: return "Shop_Chest_Gun";
  }
  return "";
}

void ShopListItem::BundleItem::GetComponents(Node& root) {
  sale_tip_ = UGUIUtil::FindDeepChild(root, "SaleTip");
  for (int i = 0; i < 3; ++i) {
    sale_tips_[i] = UGUIUtil::FindDeepChild(sale_tip_, Format("SaleTips{0}", i + 1));
    chests_[i] = UGUIUtil::FindDeepChild(root, Format("Chest{0}", i + 1));
  }
  sale_text_ = UGUIUtil::FindChildText(sale_tip_, "SaleText");
  left_chest_ = UGUIUtil::FindDeepChild(root, "LeftChest");
  only_one_tip_ = UGUIUtil::FindDeepChild(root, "OnlyOneTip");
  name_ = UGUIUtil::FindChildText(root, "Name");
  awards_root_ = UGUIUtil::FindDeepChild(root, "AwardsRoot");
  award_template_ = UGUIUtil::FindDeepChild(awards_root_, "AwardItem");
  UGUIUtil::SetActive(award_template_, false);
  if (!awards_root_) return;
  for (int group = 3; group <= 5; ++group) {
    std::vector<Vec2> positions;
    for (int i = 1; i <= group; ++i) {
      const std::string name = Format("pos{0}-{1}", group, i);
      Node* pos = awards_root_->Find("layout/" + name);
      if (!pos) pos = awards_root_->FindDeep(name);
      if (!pos) break;
      // A marker may sit under another parent, while the awards are direct children of
      // awards_root_. Its world position is therefore turned into awards_root_'s local space,
      // ready for SetLocalPosition.
      positions.push_back(awards_root_->InverseTransformPoint(pos->Position()));
    }
    // Only complete layouts are stored. RefreshAwards relies on this when it indexes the positions
    // by award number without a range check.
    if (std::ssize(positions) == group) awards_pos_[group] = std::move(positions);
  }
}

void ShopListItem::BundleItem::Refresh(const ProductConfig& cfg) {
  UGUIUtil::SetActive(sale_tip_, cfg.Discount > 0);
  if (cfg.Discount > 0) {
    UGUIUtil::SetTerm(sale_text_, SaleTermKey, cfg.Discount);
    // Color counts from 1: 2 shows SaleTips2 alone, and a value outside 1 to 3 shows none.
    for (int i = 0; i < 3; ++i) UGUIUtil::SetActive(sale_tips_[i], cfg.Color == i + 1);
  }
  for (int i = 0; i < 3; ++i) UGUIUtil::SetActive(chests_[i], cfg.ResourceId == Format("chest_{0}", i + 1));
  UGUIUtil::SetActive(only_one_tip_, cfg.OneOnly > 0);
  UGUIUtil::SetTerm(name_, cfg.ShopLanguageKey);
  RefreshAwards(cfg);
}

// Collects the amounts above zero in a fixed order, and their number picks the layout. Reward 500,
// Magnet 0, Claw 2 and Shrinker 1 give three awards: coin, claw and shrinker at pos3-1, pos3-2 and
// pos3-3.
void ShopListItem::BundleItem::RefreshAwards(const ProductConfig& cfg) {
  std::vector<std::pair<AwardType, int>> awards;
  if (cfg.Reward > 0) awards.emplace_back(AwardType::Coin, cfg.Reward);
  if (cfg.Magnet > 0) awards.emplace_back(AwardType::Magnet, cfg.Magnet);
  if (cfg.Claw > 0) awards.emplace_back(AwardType::Claw, cfg.Claw);
  if (cfg.Shrinker > 0) awards.emplace_back(AwardType::Shrinker, cfg.Shrinker);
  const int n = static_cast<int>(awards.size());
  // Award nodes are reused between products: going from four awards to three hides index 3 and
  // keeps it for later.
  for (int i = n; i < std::ssize(award_items_); ++i) UGUIUtil::SetActive(award_items_[i]->obj, false);
  if (!awards_root_ || !award_template_) return;
  const auto positions = awards_pos_.find(n);
  for (int i = 1; i <= n; ++i) {
    if (std::ssize(award_items_) < i)
      award_items_.push_back(
          std::make_unique<AwardItem>(&Instantiate(*award_template_, awards_root_.Get()), panel_));
    AwardItem& item = *award_items_[i - 1];
    UGUIUtil::SetActive(item.obj, true);
    item.obj->SetName(Format("AwardItem_{0}_{1}", n, i));
    item.Refresh(n, awards[i - 1].first, awards[i - 1].second);
    // A count without a stored layout, such as 2, hides its awards, since there is no position to
    // give them.
    if (positions == awards_pos_.end()) {
      UGUIUtil::SetActive(item.obj, false);
      DebugUtility::LogError(kBundleTag, Format("awardsPosDict 中没有 totalCnt: {0}", n));
      continue;
    }
    item.obj->SetLocalPosition(positions->second[i - 1]);
  }
}

// ---- Coin rows

void ShopListItem::CoinItem::GetComponents(Node& root) {
  cnt_text_ = UGUIUtil::FindChildText(root, "CntText");
}

void ShopListItem::CoinItem::Refresh(const ProductConfig& cfg) {
  UGUIUtil::SetText(cnt_text_, Format("x{0}", cfg.Reward));
}

// ---- A row

void ShopListItem::UpdateData(const ShopListItemData& data) {
  // A node belongs to its row type, so a change of type hands it back before data_ is overwritten,
  // while data_.type still names the pool it came from. The three wrappers go too, because they
  // hold references into that node. With an unchanged type the node stays and is only refilled.
  if (data_.type != data.type && obj_) {
    bundle_item_ = nullptr;
    remove_ads_item_ = nullptr;
    coin_item_ = nullptr;
    if (release_obj_) release_obj_(data_.type, obj_);
    obj_ = nullptr;
  }
  data_ = data;
}

// Takes a node if the row has none, then fills it. Titles need no product config and stop early.
// Returns 0 on success and -1 for an unsupported type or a missing config.
int ShopListItem::Refresh() {
  if (!obj_ && get_obj_) obj_ = get_obj_(data_.type);
  if (ShopUIExtensions::IsTitle(data_.type)) return 0;
  IShopListNode* content = nullptr;
  switch (data_.type) {
    case ShopItemType::BundleItem:
      // The child lookups are done once per wrapper; UpdateData drops the wrapper together with
      // the node, so they don't outlive it.
      if (!bundle_item_) {
        bundle_item_ = std::make_unique<BundleItem>(parent_);
        if (obj_) bundle_item_->GetComponents(*obj_);
      }
      content = bundle_item_.get();
      break;
    case ShopItemType::RemoveADsItem:
      if (!remove_ads_item_) remove_ads_item_ = std::make_unique<RemoveADsItem>();
      content = remove_ads_item_.get();
      break;
    case ShopItemType::CoinItem:
      if (!coin_item_) {
        coin_item_ = std::make_unique<CoinItem>();
        if (obj_) coin_item_->GetComponents(*obj_);
      }
      content = coin_item_.get();
      break;
    default:
      DebugUtility::LogError(kItemTag, Format("unsupported type: {0}", static_cast<int>(data_.type)));
      return -1;
  }
  const ProductConfig* cfg = nullptr;
  if (const cfg::Tables* tables = ConfigLoadManager::TablesOrNull())
    cfg = tables->TbProductConfig.GetOrDefault(data_.cfgID);
  if (!cfg) {
    DebugUtility::LogError(kItemTag, Format("cfg not found: {0}", data_.cfgID));
    return -1;
  }
  content->Refresh(*cfg);
  RefreshBuyButton(*cfg);
  return 0;
}

void ShopListItem::RefreshBuyButton(const ProductConfig& cfg) {
  const Ref<Node> button = obj_ ? UGUIUtil::FindDeepChild(obj_, "BtnBuy") : nullptr;
  if (!button) return;
  const int key = cfg.EProductKey;
  const ShopPurchases* purchases = ShopPurchases::InstanceOrNull();
  UGUIUtil::SetText(UGUIUtil::FindChildText(button, "Text (Label)"),
                    purchases ? purchases->PriceText(key) : "");
  // Rows are pooled: the button buys whatever product its row shows now.
  UGUIUtil::SetButtonClick(button->GetComponent<Button>(), button, [key] { BuyFromStore(key); });
}

// Gives the node back while the callback still exists, then drops both callbacks, which capture
// the page. The item can't fetch another node afterwards.
void ShopListItem::Release() {
  if (obj_ && release_obj_) release_obj_(data_.type, obj_);
  obj_ = nullptr;
  get_obj_ = nullptr;
  release_obj_ = nullptr;
  bundle_item_ = nullptr;
  remove_ads_item_ = nullptr;
  coin_item_ = nullptr;
}

// ---- The page

ShopUIView::~ShopUIView() = default;

void ShopUIView::GetComponent() {
  PopupBase::GetComponent();
  animator_ = Find<Animator>("Content");
  coin_cnt_txt_ = Find<Label>("CoinCntTxt");
  scroll_rect_ = Find<ScrollView>("ScrollView");
  shop_list_content_ = Find("ShopListContent");
  template_root_ = Find("TemplateRoot");
  pool_root_ = Find("PoolRoot");
  temp_node_ = Find("TempNode");
  const std::pair<ShopItemType, const char*> rows[] = {
      {ShopItemType::BundleTitle, "BundlesTitle"},  {ShopItemType::BundleItem, "ShopBundle"},
      {ShopItemType::RemoveADsTitle, "BundlesADS"}, {ShopItemType::RemoveADsItem, "Tip_ADS"},
      {ShopItemType::CoinTitle, "BundlesCoins"},    {ShopItemType::CoinItem, "Tip_Coin"}};
  for (const auto& [type, name] : rows) {
    const Ref<Node> row = UGUIUtil::FindDeepChild(template_root_, name);
    templates_[type] = row;
    // The template's size stands for the rows of its type; SizeGetter reads it, and falls back to
    // 1 by 1 for a type without a template.
    if (row) item_sizes_[type] = row->Size();
  }
  bg_blue_ = Find("BgBlue");
  bg_purple_ = Find("BgPurple");
  bg_red_ = Find("BgRed");
  bg_orange_ = Find("BgOrange");
  // With the holders inactive, templates, pooled rows and rows not yet placed stay out of sight
  // beneath them, whatever their own active flags say.
  for (const Ref<Node>& holder : {template_root_, pool_root_, temp_node_}) UGUIUtil::SetActive(holder, false);
}

Animator* ShopUIView::GetViewAnimator() { return animator_.Get(); }

void ShopUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  RefreshCoinCnt();
  InitShopList();
  // Needs the scroll view that InitShopList has just made; without one it returns at once.
  RefreshShopList();
  ReportMissionProgress(MissionType::OpenShop, 1);
}

void ShopUIView::RegisterUIEvent() {
  BindButton("BtnClose", [this] { ClickCloseBtn(); });
  MessageManager::Instance().RegisterMessage(MessageIdConfig::EVENT_NORMALRES_CHANGE, this,
                                             &ShopUIView::OnNormalResChanged);
  if (ShopPurchases* purchases = ShopPurchases::InstanceOrNull())
    owned_ = purchases->ProductOwned.Connect([this](int) {
      // The delivery may come inside the buy button's own click: the rows are rebuilt after it.
      Tween::DelayedCall(this, 0, [this] { RefreshShopList(); });
    });
}

void ShopUIView::UnRegisterUIEvent() {
  owned_.Disconnect();
  if (MessageManager::HasInstance())
    MessageManager::Instance().UnregisterMessage(MessageIdConfig::EVENT_NORMALRES_CHANGE, this);
}

void ShopUIView::ClickCloseBtn() {
  if (auto* logic = LogicManager::Find<ShopUILogic>()) {
    logic->CloseUI();
  } else {
    CloseSelf();
  }
}

void ShopUIView::RefreshCoinCnt() {
  if (!UserPropDataManager::InstanceOrNull()) return;
  TopBarCoinDisplayHelper::RefreshCoinText(
      coin_cnt_txt_, UserPropDataManager::Instance().GetRemainCount(ResourceIdConfig::Coin));
}

void ShopUIView::OnNormalResChanged(const Message& message) {
  const auto* change = dynamic_cast<const ResChangeMsg*>(&message);
  if (change && change->m_ResId == ResourceIdConfig::Coin) RefreshCoinCnt();
}

void ShopUIView::InitShopList() {
  if (!scroll_rect_) {
    DebugUtility::LogError(kViewTag, "scrollRect is null");
    return;
  }
  scroll_view_ = std::make_unique<UGUIScrollView>(scroll_rect_, UGUIScrollDirection::Vertical);
  scroll_view_->SetLayout({1, 1}, 5, 0, 0);
  scroll_view_->SetScrollable(true);
  scroll_view_->SetItemSizeGetter([this](int index) { return SizeGetter(index); });
}

Vec2 ShopUIView::SizeGetter(int index) const {
  if (index < 0 || index >= std::ssize(data_list_)) return {1, 1};
  const auto size = item_sizes_.find(data_list_[index].type);
  return size == item_sizes_.end() ? Vec2{1, 1} : size->second;
}

void ShopUIView::RefreshShopList() {
  // A page on its way out keeps the rows it is fading: rebuilding them would cut its close short.
  if (!scroll_view_ || IsClosing()) return;
  // Replaced before SetItems is called, because SizeGetter looks up row types by index in this
  // list.
  data_list_ = ShopUILogic::RefreshShopListData();
  while (shop_list_items_.size() > data_list_.size()) {
    shop_list_items_.back()->Release();
    shop_list_items_.pop_back();
  }
  for (std::size_t i = 0; i < data_list_.size(); ++i) {
    if (i == shop_list_items_.size())
      shop_list_items_.push_back(std::make_unique<ShopListItem>(
          this, [this](ShopItemType type) { return GetShopItemObj(type); },
          [this](ShopItemType type, Ref<Node> obj) { ReleaseShopItemObj(type, obj); }));
    // Every row gets its new data before the loop below refreshes any, so a node given up by a row
    // that changed type can be taken by another. If row 2 goes from bundle to coin and row 3 from
    // coin to bundle, each finds a node in the pool and no new copy is needed.
    shop_list_items_[i]->UpdateData(data_list_[i]);
  }
  std::vector<Ref<Node>> rects;
  for (const auto& row : shop_list_items_) {
    row->Refresh();
    rects.push_back(row->Obj());
  }
  scroll_view_->SetItems(rects);
  RefreshShopItems();
}

void ShopUIView::RefreshShopItems() {
  std::vector<BandPoint> points;
  const Node* content = shop_list_content_.Get();
  for (std::size_t i = 0; i < shop_list_items_.size(); ++i) {
    const Ref<Node> row = shop_list_items_[i]->Obj();
    if (!row) continue;
    row->SetSiblingIndex(static_cast<int>(i) + 1);
    row->SetActive(false);
    const ShopItemType type = shop_list_items_[i]->Data().type;
    if (ShopUIExtensions::IsTitle(type) && content) {
      if (const Node* bg = row->Find("bg")) {
        const Rect rect = content->LocalRect();
        // Distance from the content's top edge down to the title's background. With rect.y -1000,
        // height 1000 and the background at local y -300, it is -1000 + 1000 + 300 = 300.
        points.push_back({type, rect.y + rect.height - content->InverseTransformPoint(bg->Position()).y});
      }
    }
  }
  // The open, when it is still running, ends once the new rows are in, as it would have with the old ones.
  const bool opening = IsPopupAnimating();
  RevealRows();
  if (opening) anim_seq_.AppendCallback([this] { OnOpenFinish(); });
  RefreshBg(points);
}

// Shows the rows one after another. The loop hides each row now and queues its appearance, so row
// i, counted from 0, appears after i intervals. An interval also follows the last row: whatever
// the caller appends runs after n intervals for n rows, or with no wait for an empty list.
void ShopUIView::RevealRows() {
  anim_seq_.Kill();
  anim_seq_ = Tween::Sequence(this);
  for (const auto& item : shop_list_items_) {
    const Ref<Node> row = item->Obj();
    UGUIUtil::SetActive(row, false);
    anim_seq_.AppendCallback([this, row] {
      UGUIUtil::SetActive(row, true);
      PlayRowState(row, "come");
    });
    anim_seq_.AppendInterval(RowRevealInterval);
  }
}

void ShopUIView::RefreshBg(const std::vector<BandPoint>& points) {
  // Hidden first, so a section no longer in the list leaves no band behind.
  for (const Ref<Node>& band : {bg_purple_, bg_red_, bg_orange_}) UGUIUtil::SetActive(band, false);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float y = points[i].y;
    if (i == 0 && bg_blue_) {
      bg_blue_->SetSizeDelta({bg_blue_->SizeDelta().x, BandHeight});
      bg_blue_->SetAnchoredPosition({0, BandHeight - y});
    }
    Ref<Node> band;
    switch (points[i].type) {
      case ShopItemType::BundleTitle: band = bg_purple_; break;
      case ShopItemType::RemoveADsTitle: band = bg_red_; break;
      case ShopItemType::CoinTitle: band = bg_orange_; break;
      default: continue;
    }
    if (!band) continue;
    band->SetActive(true);
    band->SetAnchoredPosition({0, -y});
    // A band reaches down to the next title: titles at 100 and 700 give a height of 600. The last
    // one has no title below to measure against and gets BandHeight.
    const float height = i + 1 < points.size() ? points[i + 1].y - y : BandHeight;
    band->SetSizeDelta({band->SizeDelta().x, height});
  }
}

void ShopUIView::PlayRowState(Ref<Node> row, std::string_view state) {
  if (!row) return;
  if (auto* animator = row->GetComponent<Animator>(); animator && animator->HasState(state)) {
    animator->SetEnabled(true);
    animator->Play(state);
  }
}

Ref<Node> ShopUIView::PoolNode(ShopItemType type) {
  // A reference into the map, so the node made on the first request is kept and found by later
  // ones.
  Ref<Node>& pool = pool_nodes_[type];
  if (!pool && pool_root_) {
    pool = &pool_root_->CreateChild(KindName(type));
    pool->SetLocalPosition({0, 0});
  }
  return pool;
}

Ref<Node> ShopUIView::TemplateOf(ShopItemType type) const {
  const auto found = templates_.find(type);
  return found == templates_.end() ? nullptr : found->second;
}

Ref<Node> ShopUIView::GetShopItemObj(ShopItemType type) {
  const Ref<Node> pool = PoolNode(type);
  if (pool && pool->ChildCount() > 0) {
    Node& obj = pool->Child(0);
    // Moving the node out of the pool is what marks it as taken; left there, it would be handed
    // out again.
    obj.SetParent(temp_node_.Get());
    return &obj;
  }
  const Ref<Node> source = TemplateOf(type);
  if (!source) return nullptr;
  Node& obj = Instantiate(*source, temp_node_.Get());
  obj.SetActive(true);
  return &obj;
}

void ShopUIView::ReleaseShopItemObj(ShopItemType type, Ref<Node> obj) {
  if (!obj) return;
  if (const Ref<Node> pool = PoolNode(type)) obj->SetParent(pool.Get());
}

void ShopUIView::DoShowAnimation(const std::string&) {
  ResetRuntimeLayout();
  RevealRows();
  // Must follow RevealRows, which replaces anim_seq_: a callback added earlier would be killed
  // with the old sequence. The page's own "come" animation runs alongside and isn't waited for.
  anim_seq_.AppendCallback([this] { OnOpenFinish(); });
  if (animator_ && animator_->HasState("come")) animator_->Play("come");
}

void ShopUIView::DoHideAnimation(const std::string&) {
  // A page on its way out takes no taps: a buy button tapped now would sell from a page that is gone.
  ShowTouchMask();
  if (animator_ && animator_->HasState("out")) animator_->Play("out");
  // Stops reveals still to come, so no row pops in during the close.
  anim_seq_.Kill();
  anim_seq_ = Tween::Sequence(this);
  anim_seq_.AppendCallback([this] {
    for (const auto& row : shop_list_items_) PlayRowState(row->Obj(), "out");
  });
  // A fixed wait, not tied to the clips: an "out" longer than this would still be running when
  // OnCloseFinish is called.
  anim_seq_.AppendInterval(0.5f);
  anim_seq_.AppendCallback([this] { OnCloseFinish(); });
}

void ShopUIView::OnDelete() {
  // Callbacks in the sequence capture this page, so they are stopped before anything is torn down.
  anim_seq_.Kill();
  // Has to run before pool_nodes_ is cleared: ReleaseShopItemObj asks PoolNode for the pool, which
  // would otherwise create new pool nodes.
  for (const auto& row : shop_list_items_) row->Release();
  shop_list_items_.clear();
  if (scroll_view_) scroll_view_->Dispose();
  scroll_view_ = nullptr;
  item_sizes_.clear();
  pool_nodes_.clear();
  data_list_.clear();
  PopupBase::OnDelete();
}

}  // namespace purlwick
