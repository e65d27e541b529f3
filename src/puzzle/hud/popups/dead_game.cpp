/*
 * Shows one of two layouts for a stuck board and acts on the player's choice after the popup has
 * closed. GetComponent picks the layout by IsFirstShow and ties each button to an outcome.
 * CloseWith keeps the outcome and the help button's position, and OnDelete hands them to the level
 * page.
 */
#include "puzzle/hud/popups/dead_game.h"

#include "framework/utility/ugui_util.h"
#include "platform/analytics/analytics_manager.h"
#include "puzzle/hud/hud_hooks.h"

namespace purlwick {
namespace {

// Each row's names are tried in order; the first is the template's own spelling.
constexpr std::string_view kHelpNames[] = {"HelpeMeBtn", "HelpMeBtn"};
// The trailing space in the first name is part of the name that is looked up.
constexpr std::string_view kBackNames[] = {"BackBtn ", "BackBtn"};

}  // namespace

std::string_view DeadGameUIView::FirstPresent(std::span<const std::string_view> names) const {
  for (std::string_view name : names) {
    if (Find(name)) return name;
  }
  // With none present, the template's own spelling is returned, so `names` must not be empty.
  return names.front();
}

void DeadGameUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameStuckDeathToast,
                                       analyze::DlgShow::SourceEnum::SourceGameScr);
  LevelHudReports* page = HudHooks::Current().level();
  if (page && IsFirstShow()) page->HandleRewardDeadGamePopupOpened();
}

bool DeadGameUIView::IsFirstShow() const {
  return Data<DeadGameUIData>() && Data<DeadGameUIData>()->IsFirstShow;
}

void DeadGameUIView::GetComponent() {
  const bool first = IsFirstShow();
  help_ = Find(FirstPresent(kHelpNames));
  UGUIUtil::SetActive(help_, first);
  UGUIUtil::SetActive(Find("Text01"), first);
  UGUIUtil::SetActive(Find("Btn2"), !first);
  UGUIUtil::SetActive(Find("Text02"), !first);

  BindButton(FirstPresent(kHelpNames), [this] { CloseWith(Outcome::FlyMagnets); });
  BindButton(FirstPresent(kBackNames), [this] { CloseWith(Outcome::Nothing); });
  // On the first show, closing brings the magnets just as the help button does.
  BindButton("BtnClose", [this, first] { CloseWith(first ? Outcome::FlyMagnets : Outcome::Nothing); });
  BindButton("RestartBtn", [this] { CloseWith(Outcome::Restart); });
}

void DeadGameUIView::CloseWith(Outcome outcome) {
  // The first choice stands; presses after it, or while the popup is moving, are ignored.
  if (outcome_ || IsPopupAnimating()) return;
  outcome_ = outcome;
  // Measured now, as the magnets take off after the popup and its button have gone.
  if (help_) fly_start_ = help_->WorldRect().Center();
  CloseSelf();
}

void DeadGameUIView::OnDelete() {
  const std::optional<Outcome> outcome = std::exchange(outcome_, std::nullopt);
  PopupBase::OnDelete();
  LevelHudReports* page = HudHooks::Current().level();
  if (page && outcome == Outcome::FlyMagnets) page->PlayDeadGameMagnetFly(fly_start_);
  if (page && outcome == Outcome::Restart) page->RestartCurrentLevel();
}

}  // namespace purlwick
