/*
 * Builds the settings popup from its template, fits it to home or to a level, and handles its
 * buttons. OnInit looks up the nodes first and throws if a required one is missing, so the later
 * steps use those without null checks. The switches change their setting at once. Feedback,
 * restart and quit instead store an action through CloseThen, and OnCloseFinish runs it once the
 * popup has closed. OnDelete unbinds the buttons and drops an action that has not run.
 */
#include "home/popups/settings.h"

#include <stdexcept>

#include "app/flow/main_game_base.h"
#include "app/legal_pages.h"
#include "base/debug_utility.h"
#include "engine/storage/application.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "home/popups/feedback_logic.h"
#include "platform/analytics/analytics_manager.h"
#include "player/config_helper.h"
#include "player/panel_names.h"
#include "player/user_level_data_model_manager.h"
#include "player/user_settings_data_manager.h"
#include "puzzle/page/game_page_controller.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "[SettingsUIView]";
constexpr char kBackgroundPath[] = "Content/bg";
// The space at the end is part of the path that RequireButton looks up, so the two must change
// together with the template.
constexpr char kQuitPath[] = "GameGroup/Button (quit) ";

[[noreturn]] void Missing(std::string_view what, std::string_view path) {
  throw std::runtime_error(Format("{0} {1}{2}", kTag, what, path));
}

void ClickSound() { AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK); }

// Must run before ShowSwitchStates. For a setting that is off, that method hides the marker's
// siblings, and the first inactive child would then be the wrong one.
Ref<Node> FirstInactiveChild(const Button& button) {
  for (Node& child : button.GetNode().Children()) {
    if (!child.ActiveSelf()) return child;
  }
  return nullptr;
}

void SwitchToHome() {
  MainGameBase::Instance().SwitchGame(MainScreen::MainBuildingState, EStartFrom::LEVEL_GAME_FAIL,
                                      GamePlayType::MainLine);
}

void HideBlackMask() {
  if (const MainGameBase* root = MainGameBase::InstanceOrNull())
    UGUIUtil::SetActive(root->BlackMask(), false);
}

}  // namespace

void SettingsUILogic::OpenUI(SettingsPopupSource source) {
  // A second tap on a gear while it opens.
  if (UGUIManager::Instance().IsUIOpenOrOpening(UIStringConfig::SETTING_UI)) return;
  const auto data = std::make_shared<SettingsUIData>();
  data->Source = source;
  UGUIManager::Instance().ShowUI<SettingsUIView>(UIStringConfig::SETTING_UI, data);
}

void SettingsUILogic::CloseUI() { UGUIManager::Instance().CloseUI(UIStringConfig::SETTING_UI, "out"); }

void SettingsUIView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  // With data of another type, or none, the source keeps its default, Home.
  if (const auto* settings = Data<SettingsUIData>()) source_ = settings->Source;
  FindNodes();
  BindButtons();
  ApplyLayout();
  ShowSwitchStates();
  ShowVersion();
  // Comes last, so that a popup whose lookup throws is not reported as shown.
  ReportShown();
}

void SettingsUIView::FindNodes() {
  background_ =
      PopupContentRoot() ? PopupContentRoot()->Find(kBackgroundPath) : GetNode().Find(kBackgroundPath);
  // The message says "missing node"; the next one says that the node lacks an Image component.
  if (!background_) Missing("缺少节点：", kBackgroundPath);
  if (!background_->GetComponent<Image>()) Missing("节点缺少 Image 组件：", kBackgroundPath);

  close_ = RequireButton("closebtn");
  // The order must match the Switch enum, whose values index this array and off_markers_.
  switches_ = {RequireButton("musicbtn"), RequireButton("soundbtn"), RequireButton("Vibrationbtn")};
  for (int which = 0; which < SwitchCount; ++which)
    off_markers_[which] = FirstInactiveChild(*switches_[which]);
  game_feedback_ = RequireButton("GameGroup/Button (feedback)");
  home_feedback_ = RequireButton("HomeGroup/Button (feedback)");
  restart_ = RequireButton("GameGroup/Button (restart)");
  quit_ = RequireButton(kQuitPath);
  game_group_ = RequireNode("GameGroup");
  home_group_ = RequireNode("HomeGroup");
  privacy_ = RequireButton("Button(privacy)");
  terms_ = RequireButton("Button (term)");

  // The version label may sit in either place, and the first one found wins. A search by name is
  // the last resort before giving up.
  for (const char* path : {"Version", "Button/Version"}) {
    if (const Node* node = background_->Find(path); node && !version_) version_ = node->GetComponent<Label>();
  }
  if (!version_) version_ = UGUIUtil::FindChildText(background_, "Version");
  if (!version_) Missing("缺少节点：", "Version");
}

Ref<Node> SettingsUIView::RequireNode(std::string_view path) const {
  Node* node = background_->Find(path);
  if (!node) Missing("缺少节点：", path);
  return node;
}

Ref<Button> SettingsUIView::RequireButton(std::string_view path) const {
  const Ref<Button> button = RequireNode(path)->GetComponent<Button>();
  if (!button) Missing("节点缺少 Button 组件：", path);
  return button;
}

// A button bound here must also stand in OnDelete's list, since callbacks that capture `this` must
// not outlive the view.
void SettingsUIView::BindButtons() {
  UGUIUtil::BindButton(switches_[Music], this, [this] { Toggle(Music); });
  UGUIUtil::BindButton(switches_[Sound], this, [this] { Toggle(Sound); });
  UGUIUtil::BindButton(switches_[Vibration], this, [this] { Toggle(Vibration); });
  UGUIUtil::BindButton(game_feedback_, this, [this] { OpenFeedback(); });
  UGUIUtil::BindButton(home_feedback_, this, [this] { OpenFeedback(); });
  UGUIUtil::BindButton(restart_, this, [this] { Restart(); });
  UGUIUtil::BindButton(quit_, this, [this] { Quit(); });
  UGUIUtil::BindButton(privacy_, this, [] {
    ClickSound();
    LegalPages::OpenPrivacyPolicy();
  });
  UGUIUtil::BindButton(terms_, this, [] {
    ClickSound();
    LegalPages::OpenTerms();
  });
  UGUIUtil::BindButton(close_, this, [this] {
    ClickSound();
    CloseSelf();
  });
}

void SettingsUIView::ApplyLayout() {
  const bool in_level = source_ == SettingsPopupSource::Game;
  UGUIUtil::SetActive(game_group_, in_level);
  UGUIUtil::SetActive(home_group_, !in_level);
  // From home the quit and restart buttons need no placing, because their group is hidden.
  float height = HomeHeight;
  if (in_level) {
    // The main-line level decides, also inside a journey level.
    const int level = UserLevelDataModelManager::Instance().GetLevelId();
    // If the constant were 5, level 4 would get no quit button and a height of 1200, while level 5
    // would get one and 1446.
    const bool offers_quit = level >= ConfigHelper::GetConstTabValueByKey("win_page_after", 0);
    UGUIUtil::SetActive(quit_, offers_quit);
    // Restart moves up by 246, from -25 to 221, which is also how much the background grows from
    // 1200 to 1446.
    restart_->GetNode().SetLocalPosition(offers_quit ? RestartAboveQuitPosition : RestartPosition);
    height = offers_quit ? GameWithQuitHeight : GameHeight;
  }
  background_->SetSize({background_->Size().x, height});
}

void SettingsUIView::ShowSwitchStates() {
  const UserSettingsDataManager& settings = UserSettingsDataManager::Instance();
  // In the order of Switch, because `which` indexes this array as well as the buttons.
  const std::array<bool, SwitchCount> on = {settings.GetMusicState(), settings.GetSoundState(),
                                            settings.GetVibrateState()};
  for (int which = 0; which < SwitchCount; ++which) {
    const Ref<Node>& marker = off_markers_[which];
    // A switch without a marker still works, but its look does not change.
    if (!marker) continue;
    // The marker's siblings are the switch's on look, which its own knob would show through.
    for (Node& child : switches_[which]->GetNode().Children())
      child.SetActive(&child == marker.Get() ? !on[which] : on[which]);
  }
}

void SettingsUIView::ShowVersion() {
  const std::string& version = Application::Version();
  // An empty version shows as "Ver 0.0.0".
  UGUIUtil::SetText(version_, "Ver " + (version.empty() ? std::string("0.0.0") : version));
}

void SettingsUIView::ReportShown() const {
  using Source = analyze::DlgShow::SourceEnum;
  const UGUIManager& ui = UGUIManager::Instance();
  std::optional<Source> source;
  // The first match wins, so the win screen is named even if home or the game panel is open too.
  // With none of the three open, nothing is reported.
  if (ui.IsUIOpen(UIStringConfig::LEVEL_COMPLETE)) {
    source = Source::SourceGameEndScr;
  } else if (ui.IsUIOpen(UIStringConfig::MAIN_UI)) {
    source = Source::SourceHomepageScr;
  } else if (ui.IsUIOpen(UIStringConfig::GameUIPanel)) {
    source = Source::SourceGameScr;
  }
  if (source)
    AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameSettingsDlg, *source);
}

void SettingsUIView::Toggle(Switch which) {
  using Name = analyze::SwitchClick::SwitchNameEnum;
  UserSettingsDataManager& settings = UserSettingsDataManager::Instance();
  // The setting changes first, so that switching sound off is silent and switching it on clicks.
  switch (which) {
    case Music:
      settings.ChangeMusic();
      AnalyticsManager::Instance().SwitchClick(Name::SwitchNameMusic);
      break;
    case Sound:
      settings.ChangeSound();
      AnalyticsManager::Instance().SwitchClick(Name::SwitchNameSound);
      break;
    case Vibration:
    // SwitchCount is the size of the arrays, not a switch, and BindButtons does not pass it.
    case SwitchCount:
      settings.ChangeVibrate();
      AnalyticsManager::Instance().SwitchClick(Name::SwitchNameVibration);
      break;
  }
  ClickSound();
  // The looks are read back from the settings, not flipped, so the two cannot drift apart.
  ShowSwitchStates();
}

void SettingsUIView::OpenFeedback() {
  ClickSound();
  // The form opens only after this popup has closed. Its logic is looked up at that moment, and
  // nothing happens if it is not registered then.
  CloseThen([] {
    if (auto* feedback = LogicManager::Find<FeedbackUILogic>()) feedback->OpenUI();
  });
}

void SettingsUIView::Restart() {
  ClickSound();
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameLevelRestart,
                                        analyze::BtnClick::SourceEnum::SourceGameScr);
  CloseThen([] {
    // Looked up after the close, because the page may have gone in the meantime.
    if (MvpGamePageController* page = MvpGamePageController::InstanceOrNull()) page->RestartCurrentLevel();
  });
}

// There are three ways out. A level that collects chips asks the guard, another level switches to
// home, and without a main game, or without a guard while collecting, the popup merely closes. The
// click is heard and reported in all of them.
void SettingsUIView::Quit() {
  if (!MainGameBase::InstanceOrNull()) DebugUtility::LogError("MainGameBase.Instance == null");
  ClickSound();
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameLevelQuit,
                                        analyze::BtnClick::SourceEnum::SourceGameScr);
  const MvpGamePageController* page = MvpGamePageController::InstanceOrNull();
  if (page && page->IsCollectingChips()) {
    // The collect event asks whether its chips may be given up; its popup decides, and leaves with
    // SwitchToHome and HideBlackMask. Without that event the player stays in the level.
    const auto& guard = SettingsUILogic::collecting_quit_guard;
    if (!guard || !MainGameBase::InstanceOrNull()) return CloseSelf();
    // `guard` is a reference to the static function, but the capture copies it, so the action does
    // not depend on what the static holds later.
    CloseThen([guard] {
      guard([] {
        SwitchToHome();
        HideBlackMask();
      });
    });
    return;
  }
  if (!MainGameBase::InstanceOrNull()) return CloseSelf();
  CloseThen(SwitchToHome);
  // Here the mask is hidden without waiting for OnCloseFinish; on the guard's path it stays until
  // the guard runs the callback.
  HideBlackMask();
}

void SettingsUIView::CloseThen(Action action) {
  // Stored before CloseSelf, so that OnCloseFinish finds it however soon the close ends. A second
  // call replaces the action of the first.
  pending_close_action_ = std::move(action);
  CloseSelf();
}

void SettingsUIView::OnCloseFinish() {
  // Moved to a local and cleared before the base call, so the action still runs if that call leads
  // to OnDelete, which empties the member. The actions stored in this class do not capture the
  // view, so they do not need it any more.
  const Action action = std::exchange(pending_close_action_, nullptr);
  PopupBase::OnCloseFinish();
  if (action) action();
}

void SettingsUIView::OnDelete() {
  for (const Ref<Button>& button : {close_, switches_[Music], switches_[Sound], switches_[Vibration],
                                    game_feedback_, home_feedback_, restart_, quit_, privacy_, terms_}) {
    UGUIUtil::UnbindButton(button, this);
  }
  // A view deleted before its close has finished must not restart or leave the level afterwards.
  pending_close_action_ = nullptr;
  background_ = game_group_ = home_group_ = nullptr;
  version_ = nullptr;
  PopupBase::OnDelete();
}

}  // namespace purlwick
