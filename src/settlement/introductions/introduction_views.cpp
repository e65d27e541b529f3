/*
 * Fills the two popups from the data passed at opening, on top of a shared base that binds the
 * close buttons. The views look up their nodes through `Require`, so a template that lacks a part
 * fails with a message that names the view and the path. Both accept missing data and then show
 * empty text.
 */
#include "settlement/introductions/introduction_views.h"

#include <stdexcept>

#include "base/names.h"
#include "framework/audio/audio_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/utility/ugui_util.h"
#include "player/resource_ids.h"

namespace purlwick {
namespace {

constexpr char kPicture[] = "main/Item_Icon";
constexpr char kContent[] = "main/TextContent";

std::string_view BoosterPictureName(int item) {
  switch (item) {
    case ResourceIdConfig::PurlwickMagnet: return "Ball_tips4";
    case ResourceIdConfig::PurlwickClaw: return "Ball_tips3";
    case ResourceIdConfig::PurlwickShrinker: return "Ball_tips5";
    case ResourceIdConfig::PurlwickLight: return "Ball_tips8";
    default: return {};
  }
}

}  // namespace

// The plain lookup comes first; after it fails, a second one without a type tells a missing node
// from a node without the component, so the message can say which. `typeid(*this)` names the
// derived view, not this base.
template <class T>
Ref<T> IntroductionView::Require(const std::string& path) const {
  if (const Ref<T> part = Find<T>(path)) return part;
  const std::string view = TypeName(typeid(*this));
  constexpr bool is_button = std::same_as<T, Button>;
  if (!Find(path))
    throw std::logic_error(Format(is_button ? "[{0}] 缺少按钮节点：{1}" : "[{0}] 缺少节点：{1}", view, path));
  throw std::logic_error(Format(is_button ? "[{0}] 节点缺少 Button 组件：{1}" : "[{0}] 节点缺少组件 {2}：{1}",
                                view, path, TypeName<T>()));
}

void IntroductionView::RegisterUIEvent() {
  // Both buttons do the same; the back key is the third way out.
  for (const char* path : {"Btn_Level", "popcommon/closebtn"}) {
    UGUIUtil::BindButton(Require<Button>(path), this, [this] {
      AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
      CloseSelf();
    });
  }
}

void ObstacleUIView::OnInit(UIDataPtr data) {
  IntroductionView::OnInit(std::move(data));
  // Stands in for missing data, so that the lines below need no null checks.
  const ObstacleUIData none;
  const ObstacleUIData& obstacle = Data<ObstacleUIData>() ? *Data<ObstacleUIData>() : none;
  Require<Label>(kContent)->SetText(obstacle.Content);
  Require<Label>("main/Tip")->SetText(obstacle.Tip);
  const Ref<Image> picture = Require<Image>(kPicture);
  // Without a picture name the image is switched off, and no sprite is requested for a bare path.
  picture->SetEnabled(!obstacle.PicName.empty());
  if (picture->Enabled())
    SetScopedTargetSprite(TextureManager::ObstacleSpritePath + obstacle.PicName, picture, true);
}

void ItemUnlockedUIView::OnInit(UIDataPtr data) {
  IntroductionView::OnInit(std::move(data));
  const auto* booster = Data<ItemUnlockedUIData>();
  Require<Label>(kContent)->SetText(booster ? booster->Content : "");
  const Ref<Image> picture = Require<Image>(kPicture);
  // The picture is chosen by the item's id, not by the tool kind. Without a valid id the
  // template's own picture stays.
  if (booster && booster->PropId > 0)
    SetScopedSprite(TextureManager::GameUIAtlasPath, BoosterPictureName(booster->PropId), picture, true);
}

}  // namespace purlwick
