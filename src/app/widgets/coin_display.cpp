/*
 * Finds the coin button and its label under a screen's root, and shortens coin counts for display.
 * Counts stay whole below 100000, then turn into K and M with one decimal, worked out in integer
 * tenths. Lookups share one search, which falls back to the usual button places when no candidates
 * are given.
 */
#include "app/widgets/coin_display.h"

#include <cstdint>

#include "base/format.h"
#include "player/resource_ids.h"
#include "player/user_prop_data_manager.h"

namespace purlwick {
namespace {

constexpr int64_t kThousandsFrom = 100'000;
constexpr int64_t kMillionsFrom = 1'000'000;
constexpr int64_t kMillionsUpTo = 999'999'999;
constexpr char kCapped[] = "999.9M+";

// In tenths of `unit`, halves away from zero. Counted in integers, so that 150050 is 150.1K and not
// whatever the nearest double of 150.05 rounds to.
int64_t Tenths(int64_t count, int64_t unit) {
  const int64_t tenth = unit / 10;
  // Adding half a tenth first makes the division round: 123450 in thousands gives (123450 + 50) /
  // 100 = 1235, shown as 123.5K.
  return (count + tenth / 2) / tenth;
}

std::string WithOneDecimal(int64_t tenths, std::string_view suffix) {
  return Format("{0}.{1}{2}", tenths / 10, tenths % 10, suffix);
}

}  // namespace

std::string TopBarCoinDisplayHelper::GetCoinTxt(int count) {
  const int64_t value = count;
  // Negative counts leave here too, so the rounding below sees only positive values.
  if (value < kThousandsFrom) return Format("{0}", value);
  // No cap here: 999950 and above read "1000.0K".
  if (value < kMillionsFrom) return WithOneDecimal(Tenths(value, 1000), "K");
  if (value > kMillionsUpTo) return kCapped;
  const int64_t tenths = Tenths(value, kMillionsFrom);
  // Rounding can reach a thousand millions below the limit above: 999950000 gives 10000 tenths,
  // which would read "1000.0M", so it is capped as well.
  return tenths >= 10'000 ? kCapped : WithOneDecimal(tenths, "M");
}

int TopBarCoinDisplayHelper::GetLiveCoinCount() {
  const UserPropDataManager* props = UserPropDataManager::InstanceOrNull();
  // Zero also stands for a manager that does not exist yet.
  return props ? props->GetRemainCount(ResourceIdConfig::Coin) : 0;
}

Ref<Node> TopBarCoinDisplayHelper::FindPathOrDeepChild(NodeArg root, Candidates candidates) {
  if (candidates.size() == 0) return UGUIUtil::FindPathOrDeepChild(root, {DefaultCoinButtonPath, "Btn_Coin"});
  return UGUIUtil::FindPathOrDeepChild(root, candidates);
}

Ref<Button> TopBarCoinDisplayHelper::ResolveCoinButton(NodeArg root, Candidates candidates) {
  const Ref<Node> node = FindPathOrDeepChild(root, candidates);
  return node ? node->GetComponent<Button>() : nullptr;
}

bool TopBarCoinDisplayHelper::TryBind(NodeArg root, Ref<Button>& button, Ref<Label>& text,
                                      Candidates candidates) {
  // Both outputs are overwritten even on failure, and the button may be set while the label is
  // null, so callers must go by the result.
  button = ResolveCoinButton(root, candidates);
  text = ResolveCoinText(button);
  return button && text;
}

bool TopBarCoinDisplayHelper::TryBindAddFlag(NodeArg root, Ref<Node>& add_flag, Candidates candidates) {
  add_flag = FindPathOrDeepChild(root, candidates);
  return static_cast<bool>(add_flag);
}

}  // namespace purlwick
