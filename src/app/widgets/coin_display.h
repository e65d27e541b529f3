// What every screen with a coin button shares: finding the button and its label, and the short text of a
// count. It keeps nothing and animates nothing.
#pragma once

#include <string>

#include "framework/utility/ugui_util.h"

namespace purlwick {

class TopBarCoinDisplayHelper {
 public:
  // Paths from the root, or names at any depth. An empty list stands for the usual places of the button.
  using Candidates = UGUIUtil::Candidates;

  static constexpr char DefaultCoinButtonPath[] = "TopBar/Btn_Coin";

  // True when both were found.
  static bool TryBind(NodeArg root, Ref<Button>& button, Ref<Label>& text, Candidates candidates = {});
  static bool TryBindAddFlag(NodeArg root, Ref<Node>& add_flag, Candidates candidates = {});
  static Ref<Button> ResolveCoinButton(NodeArg root, Candidates candidates = {});
  static Ref<Label> ResolveCoinText(Ref<Button> button) { return UGUIUtil::ResolveCoinText(button); }
  static Ref<Node> FindPathOrDeepChild(NodeArg root, Candidates candidates);

  static void RefreshCoinText(Ref<Label> text, int count) { UGUIUtil::SetText(text, GetCoinTxt(count)); }
  // "99999", "123.5K", "1.3M", "999.9M+".
  static std::string GetCoinTxt(int count);
  static int GetLiveCoinCount();
};

}  // namespace purlwick
