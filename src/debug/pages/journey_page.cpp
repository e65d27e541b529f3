// The journey's page: previews of the four themed maps and welcomes and of the win panel, all on made-up
// data that touches no saved progress, then the jumps of the classic line and the themed cycle.
#include "base/format.h"
#include "base/strings.h"
#include "debug/debug_args.h"
#include "debug/pages/debug_pages.h"
#include "features/journey/model/journey_data_manager.h"
#include "features/journey/model/journey_new_data_manager.h"
#include "features/journey/ui/journey_complete.h"
#include "features/journey/ui/journey_themes.h"
#include "features/journey/ui/journey_ui_logic.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

using Item = DebugMethodItem;

void Toast(const std::string& text) { DebugUILogic::ShowDebugToast(text); }

// The map's two numbers: Arg1 the level reached (37 when blank), Arg2 the level count (20 when blank); the
// level is kept within the count, so the blank defaults show the last level of twenty.
struct PreviewLevels {
  int current = 37;
  int count = 20;
};

// Blank text keeps a default, while text that does not parse or is below 1 shows a toast and gives
// nullopt, on which the caller stops. Each argument is judged alone: Arg1 5 with Arg2 blank gives
// level 5 of 20, and Arg1 blank with Arg2 50 gives level 37 of 50.
std::optional<PreviewLevels> ReadPreviewLevels(const std::string& arg1, const std::string& arg2) {
  PreviewLevels levels;
  if (!IsBlank(arg1)) {
    const std::optional<int> current = debug_args::Int(arg1);
    // The empty optional is tested first, since reading the value of an empty one is undefined.
    if (!current || *current <= 0) {
      Toast("Arg1请输入大于0的当前关卡");
      return std::nullopt;
    }
    levels.current = *current;
  }
  if (!IsBlank(arg2)) {
    const std::optional<int> count = debug_args::Int(arg2);
    if (!count || *count < 1) {
      Toast("Arg2请输入大于0的关卡总数");
      return std::nullopt;
    }
    levels.count = *count;
  }
  // std::clamp needs a lower bound no higher than the upper one; the check above, or the default
  // of 20, keeps count at 1 or more. Level 30 with a count of 12 becomes 12.
  levels.current = std::clamp(levels.current, 1, levels.count);
  return levels;
}

// Levels behind the one reached hold 1, 2, 3, 1... stars; the rest none.
int PreviewStars(int level, int current) { return level < current ? (level - 1) % 3 + 1 : 0; }

// Builds the menu entry only; the panel opens when the callback runs, after this function has
// returned. The theme is therefore captured by copy, while logic is held by reference and panel as
// a bare pointer, so both must outlive the entry.
template <class Panel>
Item MapPreview(DebugUILogic& logic, std::string theme, const char* panel) {
  return {"预览 " + theme + " (Arg1=当前关, Arg2=关卡总数)", true,
          [&logic, theme, panel](const std::string& arg1, const std::string& arg2) {
            const std::optional<PreviewLevels> levels = ReadPreviewLevels(arg1, arg2);
            if (!levels) return;
            const auto* journey = LogicManager::Find<JourneyUILogic>();
            // A logic that is not found does not block the preview; only a new main panel already
            // open or opening does. The arguments are read first, so a bad one is reported ahead
            // of this.
            if (journey && journey->IsAnyNewMainOpenOrOpening()) return Toast("已有 JourneyNew 界面打开");
            auto data = std::make_shared<JourneyBaseMainUIData>();
            data->IsDebugPreview = true;
            data->DebugCurrentLevelId = levels->current;
            data->DebugMaxLevelId = levels->count;
            // The level is copied into the lambda because levels is a local of the click callback,
            // and the panel may ask for stars after that has ended. With level 5 reached, levels 1
            // to 5 get 1, 2, 3, 1 and 0 stars.
            data->DebugGetStarCount = [current = levels->current](int level) {
              return PreviewStars(level, current);
            };
            // A click on a level answers with a toast alone, so no real level is started from
            // made-up data.
            data->DebugOnLevelClick = [theme](int level) {
              Toast(Format("{0} 假数据：点击第 {1} 关", theme, level));
            };
            // A null view is taken as a failed opening. The callback holds its own copy of theme,
            // as it may run after the click has been handled.
            UGUIManager::Instance().ShowUI<Panel>(panel, std::move(data), logic, [theme](Panel* view) {
              if (!view) Toast(theme + " 打开失败");
            });
          }};
}

// Works as MapPreview does, with the same lifetimes for logic and panel, but reads neither
// argument and does not look for a panel already open.
template <class Panel>
Item WelcomePreview(DebugUILogic& logic, std::string theme, const char* panel) {
  return {"预览 " + theme, true, [&logic, theme, panel](auto&, auto&) {
            auto data = std::make_shared<JourneyWelcomeUIData>();
            data->IsDebugPreview = true;
            data->Source = JourneyWelcomeSource::Home;
            UGUIManager::Instance().ShowUI<Panel>(panel, std::move(data), logic, [theme](Panel* view) {
              if (!view) Toast(theme + " 打开失败");
            });
          }};
}

// Level 10 won with three stars, carrying the chest bar from 8 to 11 of 20.
void PreviewComplete(DebugUILogic& logic) {
  // The figures are written by hand and must agree: 8 plus the 3 added stars is 11, which stays
  // under 20, so the chest target is the same before and after. Changing one of them means
  // changing the others.
  auto settlement = std::make_shared<JourneyTempData>();
  settlement->LevelId = 10;
  settlement->StarNum = 3;
  settlement->AddedStarNum = 3;
  settlement->BoxProgressBefore = 8;
  settlement->BoxProgressAfter = 11;
  settlement->BoxTargetBefore = 20;
  settlement->BoxTargetAfter = 20;
  auto data = std::make_shared<JourneyCompleteUIData>();
  data->IsDebugPreview = true;
  data->ChestTarget = 20;
  // The settlement is filled in before this line, because the move leaves the local pointer empty.
  data->SettlementData = std::move(settlement);
  UGUIManager::Instance().ShowUI<JourneyComplete>(UIStringConfig::JOURNEY_COMPLETE, std::move(data), logic,
                                                  [](JourneyComplete* view) {
                                                    if (!view) Toast("新 Journey 结束弹窗打开失败");
                                                  });
}

}  // namespace

// Each preview entry pairs a panel type with a panel name by hand. The name is a plain string, so
// the compiler cannot notice a pair that does not match.
std::vector<Item> DebugUILogic::DebugJourneyPage::CreateDebugMethodItems(DebugUILogic& logic) {
  using Panels = UIStringConfig;
  return {
      MapPreview<JourneyBeachMain>(logic, "JourneyBeach", Panels::JOURNEY_NEW_MAIN),
      MapPreview<JourneyDesertMain>(logic, "JourneyDesert", Panels::JOURNEY_NEW_DESERT_MAIN),
      MapPreview<JourneyGardenMain>(logic, "JourneyGarden", Panels::JOURNEY_NEW_GARDEN_MAIN),
      MapPreview<JourneyWanjuMain>(logic, "JourneyWanju", Panels::JOURNEY_NEW_WANJU_MAIN),
      WelcomePreview<JourneyBeachWelcome>(logic, "JourneyBeach Welcome", Panels::JOURNEY_NEW_BEACH_WELCOME),
      WelcomePreview<JourneyDesertWelcome>(logic, "JourneyDesert Welcome",
                                           Panels::JOURNEY_NEW_DESERT_WELCOME),
      WelcomePreview<JourneyGardenWelcome>(logic, "JourneyGarden Welcome",
                                           Panels::JOURNEY_NEW_GARDEN_WELCOME),
      WelcomePreview<JourneyWanjuWelcome>(logic, "JourneyWanju Welcome", Panels::JOURNEY_NEW_WANJU_WELCOME),
      {"预览新 Journey 结束弹窗", true, [&logic](auto&, auto&) { PreviewComplete(logic); }},
      {"老 Journey 跳到 M 关 (Arg1=M)", false,
       [](const std::string& arg1, auto&) {
         // The jumps have no default level, unlike the map previews: without a number above 0 they
         // stop here.
         const std::optional<int> level = debug_args::Int(arg1);
         if (!level || *level <= 0) return Toast("Arg1请输入大于0的老 Journey 关卡");
         // The manager can still refuse the jump, so the success toast comes only after it has
         // answered true.
         if (!JourneyDataManager::Instance().DebugJumpToLevel(*level)) return Toast("老 Journey 跳关失败");
         Toast(Format("老 Journey 已跳到第 {0} 关", *level));
       }},
      {"新 Journey 跳到 M 关 (Arg1=M)", false,
       [](const std::string& arg1, auto&) {
         const std::optional<int> level = debug_args::Int(arg1);
         if (!level || *level <= 0) return Toast("Arg1请输入大于0的新 Journey 关卡");
         JourneyNewDataManager& journey = JourneyNewDataManager::Instance();
         // The cycle is checked before its top level is read, so a closed cycle is reported as
         // closed and not as a level out of range.
         if (!journey.IsCycleActive()) return Toast("新 Journey 当前未开启");
         // The top level itself is allowed: with a maximum of 20, level 20 goes on and 21 is
         // turned away with the limit in the toast.
         if (*level > journey.MaxLevel())
           return Toast(Format("新 Journey 当前最大为第 {0} 关", journey.MaxLevel()));
         if (!journey.DebugJumpToLevel(*level)) return Toast("新 Journey 跳关失败");
         Toast(Format("新 Journey 已跳到第 {0} 关", *level));
       }},
      {"清除所有 Journey 数据", false,
       [](auto&, auto&) {
         // The classic line's record only, as the entry always did.
         JourneyDataManager::Instance().ClearData();
         Toast("Journey 数据已全部清除");
       }},
  };
}

}  // namespace purlwick
