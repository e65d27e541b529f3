/*
 * Builds one button for each booster definition, places the available ones by unlock level, and
 * then refreshes their looks and sorting on request. The constructor fills the button list before
 * it lays anything out, because the later steps find buttons by kind in that list. Whether the
 * light booster is available picks the three or four column layout, and this is settled once, at
 * construction.
 */
#include "puzzle/hud/panel/booster_bar.h"

#include "base/debug_utility.h"
#include "puzzle/hud/boosters/tool_config.h"
#include "puzzle/hud/boosters/tool_controller.h"
#include "puzzle/hud/panel/hud_nodes.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "GameUIPanelBase";
// These tables are indexed by slot, so the available boosters must not outnumber the columns of
// the chosen layout.
constexpr float kThreeColumnToolSlotXs[] = {-283, -7.46f, 285};
constexpr Vec2 kFourColumnToolSlotPositions[] = {
    {-320.75f, 60.199f}, {-116, 64.2f}, {96.25f, 58.6f}, {326.2f, 58.599f}};
// The template's tags are narrower, to suit four columns.
constexpr float kThreeColumnToolVisualImageWidth = 200;

struct Look {
  PurlwickToolButtonVisualState state;
  int number = 0;
};

// The first match wins: locked, then in stock, then affordable, then the ad. The number changes
// meaning with the state: unlock level, count, price, or 0 for the ad states. With none in stock,
// a price of 100 and 120 coins give CoinPurchasable with 100, while 80 coins fall through to the
// ad check.
Look LookOf(const PurlwickToolDefinition& tool, int level, int coins) {
  using enum PurlwickToolButtonVisualState;
  if (!PurlwickToolConfig::IsUnlocked(tool.Kind, level)) return {Locked, tool.UnlockLevel()};
  if (const int count = PurlwickToolConfig::GetCurrentCount(tool.Kind); count >= 1) return {HasCount, count};
  // Without the test for a positive price, a booster priced at 0 would show as purchasable to a
  // player with no coins.
  if (tool.CoinPrice > 0 && coins >= tool.CoinPrice) return {CoinPurchasable, tool.CoinPrice};
  return {PurlwickToolController::IsRewardAdAvailableForTool(tool.Kind) ? RewardAdAvailable
                                                                        : RewardAdUnavailable};
}

}  // namespace

BoosterBar::BoosterBar(Node& tool_bar, int base_order, const std::function<void(PurlwickToolKind)>& on_click)
    : base_order_(base_order) {
  for (const PurlwickToolDefinition& tool : PurlwickToolConfig::AllDefinitions()) {
    auto& button = HudPart(tool_bar, Format("Tool_{0}", tool.Kind)).GetOrAddComponent<PurlwickToolButton>();
    button.Initialize(tool.Kind, on_click);
    // Unavailable boosters are hidden but stay in the list, so RefreshToolButtons can look up a
    // button for every definition.
    button.GetNode().SetActive(PurlwickToolConfig::IsAvailable(tool.Kind));
    buttons_.push_back(button);
  }
  const bool four_columns = PurlwickToolConfig::IsAvailable(PurlwickToolKind::Light);
  HudPart(tool_bar, "Image").SetActive(!four_columns);
  HudPart(tool_bar, "Image_4").SetActive(four_columns);
  ApplyToolOrderByUnlockLevel(four_columns);
  UpdateToolButtonSorting(PurlwickToolKind::None);
  DebugUtility::Log(kTag, "初始化道具栏布局：hint_booster_switch",
                    Format("columns={0}", four_columns ? 4 : 3));
}

void BoosterBar::ApplyToolOrderByUnlockLevel(bool four_columns) {
  std::vector<std::pair<int, PurlwickToolKind>> order;
  for (const PurlwickToolDefinition& tool : PurlwickToolConfig::AllDefinitions()) {
    if (PurlwickToolConfig::IsAvailable(tool.Kind)) order.emplace_back(tool.UnlockLevel(), tool.Kind);
  }
  // Pairs compare by unlock level first and by kind second, so boosters that unlock at the same
  // level still get a fixed order.
  std::ranges::sort(order);

  std::vector<std::string> entries;
  for (size_t slot = 0; slot < order.size(); ++slot) {
    const auto [unlock_level, kind] = order[slot];
    PurlwickToolButton& button = *ButtonOf(kind);
    // Four columns set both coordinates, while three columns set only x and keep the height that
    // the button already has.
    const Vec2 place = four_columns
                           ? kFourColumnToolSlotPositions[slot]
                           : Vec2{kThreeColumnToolSlotXs[slot], button.GetNode().AnchoredPosition().y};
    button.GetNode().SetAnchoredPosition(place);
    if (!four_columns) button.SetTagWidth(kThreeColumnToolVisualImageWidth);
    entries.push_back(
        Format("{0}(level={1},position=({2:0.##},{3:0.##}))", kind, unlock_level, place.x, place.y));
  }
  DebugUtility::Log(kTag, "道具解锁顺序：" + JoinText(entries, " -> "));
}

void BoosterBar::RefreshToolButtons(int level_one_based, int coin_count) {
  // A level of 0 or below counts as level 1.
  const int level = std::max(level_one_based, 1);
  for (const PurlwickToolDefinition& tool : PurlwickToolConfig::AllDefinitions()) {
    const Look look = LookOf(tool, level, coin_count);
    ButtonOf(tool.Kind)->Refresh(look.state, look.number);
    DebugUtility::Log("PurlwickHudPanelBase", Format("刷新按钮={0}", tool.Kind), Format("level={0}", level),
                      Format("coin={0}", coin_count),
                      Format("count={0}", PurlwickToolConfig::GetCurrentCount(tool.Kind)),
                      Format("price={0}", tool.CoinPrice),
                      Format("unlocked={0}", look.state != PurlwickToolButtonVisualState::Locked),
                      Format("state={0}", look.state));
  }
}

void BoosterBar::UpdateToolButtonSorting(PurlwickToolKind displayed) {
  for (const Ref<PurlwickToolButton>& button : buttons_) {
    // The offsets are added to the panel's base order: with a base of 1000, the displayed booster
    // sorts at 1300 and the others at 1100, on either side of the top canvas offset at 1200. The
    // constructor passes None to put them all at the lower height.
    button->SetSortingOrder(base_order_ + (button->ToolKind() == displayed
                                               ? HudOrder::ActiveToolButtonCanvasOffset
                                               : HudOrder::ToolButtonCanvasOffset));
  }
}

PurlwickToolButton* BoosterBar::ButtonOf(PurlwickToolKind kind) const {
  for (const Ref<PurlwickToolButton>& button : buttons_) {
    if (button->ToolKind() == kind) return button.Get();
  }
  return nullptr;
}

}  // namespace purlwick
