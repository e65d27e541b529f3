/*
 * Fills in what sets one theme apart from another: the map panel's name, animations and sound, the
 * segment template with its class name, and the atlas sprites of the level nodes. Each map class
 * hands its set to the shared base through Theme(), and each welcome class reports its own dialog
 * name through Show.
 */
#include "features/journey/ui/journey_themes.h"

#include "platform/analytics/analytics_manager.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

using Panels = UIStringConfig;

// The folder goes into the atlas path twice and the name into the sprites, in the order completed,
// current, locked. Sprites("JouneryBeach", "New") gives the atlas
// "UITexture/Journey/JouneryBeach/Sprites/atlas_JouneryBeach_Sprites" and the sprites
// "Jounery_New_BtnBlue", "Jounery_New_BtnOrange" and "Jounery_New_BtnGrey".
JourneyThemeSprites Sprites(const char* folder, const char* name) {
  return {Format("UITexture/Journey/{0}/Sprites/atlas_{0}_Sprites", folder),
          Format("Jounery_{0}_BtnBlue", name), Format("Jounery_{0}_BtnOrange", name),
          Format("Jounery_{0}_BtnGrey", name)};
}

void Show(analyze::DlgShow::DlgNameEnum name, bool from_home) {
  using Dlg = analyze::DlgShow;
  AnalyticsManager::Instance().DlgShow(
      name, from_home ? Dlg::SourceEnum::SourceHomepageScr : Dlg::SourceEnum::SourceGameEndScr);
}

}  // namespace

const JourneyTheme& JourneyBeachMain::Theme() const {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold it.
  static const JourneyTheme theme{
      {Panels::JOURNEY_NEW_MAIN, "JourneyMain_Beach_come", "JourneyMain_Beach_out", "JourneyNew"},
      "UITemplate/Journey/JouneryBeach",
      "JourneyBeachItem",
      Sprites("JouneryBeach", "New")};
  return theme;
}

const JourneyTheme& JourneyDesertMain::Theme() const {
  static const JourneyTheme theme{
      {Panels::JOURNEY_NEW_DESERT_MAIN, "JourneyMain_Desert_come", "JourneyMain_Desert_out", "JourneyNew"},
      "UITemplate/Journey/JouneryDesert",
      "JourneyDesertItem",
      Sprites("JouneryDesert", "Desert")};
  return theme;
}

const JourneyTheme& JourneyGardenMain::Theme() const {
  static const JourneyTheme theme{
      {Panels::JOURNEY_NEW_GARDEN_MAIN, "JourneyMain_Garden_come", "JourneyMain_Garden_out", "JourneyNew"},
      "UITemplate/Journey/JouneryGarden",
      "JourneyGardenItem",
      Sprites("JouneryGarden", "Garden")};
  return theme;
}

const JourneyTheme& JourneyWanjuMain::Theme() const {
  // Letter case differs within this theme: "wanju" in the folder, template and animations, "Wanju"
  // in the sprites.
  static const JourneyTheme theme{
      {Panels::JOURNEY_NEW_WANJU_MAIN, "JourneyMain_wanju_come", "JourneyMain_wanju_out", "JourneyNew"},
      "UITemplate/Journey/Jounerywanju",
      "JourneywanjuItem",
      Sprites("Jounerywanju", "Wanju")};
  return theme;
}

void JourneyBeachWelcome::OnDlgShow(bool from_home) {
  Show(analyze::DlgShow::DlgNameEnum::DlgNameJourneyWelcomeSea, from_home);
}
void JourneyDesertWelcome::OnDlgShow(bool from_home) {
  Show(analyze::DlgShow::DlgNameEnum::DlgNameJourneyWelcomeDessert, from_home);
}
void JourneyGardenWelcome::OnDlgShow(bool from_home) {
  Show(analyze::DlgShow::DlgNameEnum::DlgNameJourneyWelcomeGrass, from_home);
}
void JourneyWanjuWelcome::OnDlgShow(bool from_home) {
  Show(analyze::DlgShow::DlgNameEnum::DlgNameJourneyWelcomeToy, from_home);
}

}  // namespace purlwick
