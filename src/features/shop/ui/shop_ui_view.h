// The shop page: the products that may be shown, in three sections (bundles, the no-ads offer, coin packs),
// each under a title row with its own coloured band, with the coin counter and a close button. The page takes
// its rows from a pool per kind, and ShopListItem binds one row object to one entry. ShopUILogic opens it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/signal.h"
#include "engine/animation/tween.h"
#include "features/shop/model/shop_catalogue.h"
#include "framework/ui/popup_base.h"
#include "framework/utility/ugui_scroll_view.h"

namespace purlwick {

class AssetScope;
class Label;
class ScrollView;
class UGUIScrollView;
struct Message;

// The content of a product row.
class IShopListNode {
 public:
  virtual ~IShopListNode() = default;
  virtual void GetComponents(Node& root) = 0;
  virtual void Refresh(const ProductConfig& cfg) = 0;
};

class ShopUIView;

class ShopListItem {
 public:
  using GetObjFn = std::function<Ref<Node>(ShopItemType)>;
  using ReleaseObjFn = std::function<void(ShopItemType, Ref<Node>)>;

  class BundleItem : public IShopListNode {
   public:
    enum class AwardType { Coin = 0, Magnet = 1, Claw = 2, Shrinker = 3 };
    // The sale tip's text, with the discount's figure.
    static constexpr char SaleTermKey[] = "shop_sale_off";

    // One award of a bundle, as drawn.
    class AwardItem {
     public:
      AwardItem(Ref<Node> obj, UIPanelBase* panel);
      void Refresh(int group_count, AwardType type, int count);
      Ref<Node> obj;

     private:
      Ref<Image> icon_;
      Ref<Label> cnt_txt_;
      UIPanelBase* panel_;
    };

    explicit BundleItem(UIPanelBase* panel) : panel_(panel) {}
    void GetComponents(Node& root) override;
    void Refresh(const ProductConfig& cfg) override;
    static std::string GetAwardIconName(AwardType type);

   private:
    void RefreshAwards(const ProductConfig& cfg);

    UIPanelBase* panel_;
    Ref<Node> sale_tip_, only_one_tip_, left_chest_, awards_root_, award_template_;
    Ref<Node> sale_tips_[3];
    Ref<Node> chests_[3];
    Ref<Label> sale_text_, name_;
    std::map<int, std::vector<Vec2>> awards_pos_;
    std::vector<std::unique_ptr<AwardItem>> award_items_;
  };

  class CoinItem : public IShopListNode {
   public:
    void GetComponents(Node& root) override;
    void Refresh(const ProductConfig& cfg) override;

   private:
    Ref<Label> cnt_text_;
  };

  class RemoveADsItem : public IShopListNode {
   public:
    void GetComponents(Node&) override {}
    void Refresh(const ProductConfig&) override {}
  };

  ShopListItem(UIPanelBase* parent, GetObjFn get_obj, ReleaseObjFn release_obj)
      : parent_(parent), get_obj_(std::move(get_obj)), release_obj_(std::move(release_obj)) {}

  // A row of another kind gives its object back to the pool of the old kind.
  void UpdateData(const ShopListItemData& data);
  // 0 when filled, -1 when the row stays without its content.
  int Refresh();
  void Release();

  const ShopListItemData& Data() const { return data_; }
  Ref<Node> Obj() const { return obj_; }

 private:
  // The row's price button: the store's price of the product, and its purchase.
  void RefreshBuyButton(const ProductConfig& cfg);

  UIPanelBase* parent_;
  GetObjFn get_obj_;
  ReleaseObjFn release_obj_;
  ShopListItemData data_;
  Ref<Node> obj_;
  std::unique_ptr<BundleItem> bundle_item_;
  std::unique_ptr<RemoveADsItem> remove_ads_item_;
  std::unique_ptr<CoinItem> coin_item_;
};

class ShopUIView : public PopupBase {
 public:
  static constexpr float RowRevealInterval = 0.04f;
  static constexpr float BandHeight = 2000;

  ~ShopUIView() override;

  void OnInit(UIDataPtr data) override;
  void DoShowAnimation(const std::string& openAni) override;
  void DoHideAnimation(const std::string& closeAni) override;
  void OnDelete() override;

  void ClickCloseBtn();
  void RefreshShopList();
  void RefreshCoinCnt();
  void OnNormalResChanged(const Message& message);

  const std::vector<ShopListItemData>& Entries() const { return data_list_; }
  const std::vector<std::unique_ptr<ShopListItem>>& Rows() const { return shop_list_items_; }

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;
  Animator* GetViewAnimator() override;
  Color PopupMaskColor() const override { return {0, 0, 0, 0}; }
  bool UsePopupTween() const override { return false; }
  bool CloseOnBackKey() const override { return true; }
  void OnBackKeyClick() override { ClickCloseBtn(); }

 private:
  struct BandPoint {
    ShopItemType type;
    float y;
  };

  void InitShopList();
  void RefreshShopItems();
  // Replaces the page's running sequence (its open, its close or an earlier reveal) with one that shows the
  // rows one by one; an open appends its end to it.
  void RevealRows();
  void RefreshBg(const std::vector<BandPoint>& points);
  Vec2 SizeGetter(int index) const;
  Ref<Node> GetShopItemObj(ShopItemType type);
  void ReleaseShopItemObj(ShopItemType type, Ref<Node> obj);
  Ref<Node> PoolNode(ShopItemType type);
  Ref<Node> TemplateOf(ShopItemType type) const;
  void PlayRowState(Ref<Node> row, std::string_view state);

  Tween anim_seq_;
  Ref<Animator> animator_;
  Ref<Label> coin_cnt_txt_;
  Ref<ScrollView> scroll_rect_;
  std::unique_ptr<UGUIScrollView> scroll_view_;
  Ref<Node> shop_list_content_, template_root_, pool_root_, temp_node_;
  std::map<ShopItemType, Ref<Node>> templates_;
  Ref<Node> bg_blue_, bg_purple_, bg_red_, bg_orange_;
  std::map<ShopItemType, Vec2> item_sizes_;
  std::map<ShopItemType, Ref<Node>> pool_nodes_;
  std::vector<std::unique_ptr<ShopListItem>> shop_list_items_;
  std::vector<ShopListItemData> data_list_;
  // A product bought from the page may leave the list (a bundle sold once, the no-ads offer).
  Connection owned_;
};

}  // namespace purlwick
