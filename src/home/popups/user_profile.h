// The player's avatar and name: the head button on home, and the popup that changes them.
#pragma once

#include <array>

#include "framework/ui/popup_base.h"

namespace purlwick {

class InputField;
class Template;

// The home screen owns it.
class UserProfileEntrance : public Tracked {
 public:
  UserProfileEntrance(Node& node, std::shared_ptr<AssetScope> scope);

  static void OpenView();

 private:
  void OnClick();
  void RefreshHeadImage(int id);

  Ref<Image> head_;
  std::shared_ptr<AssetScope> scope_;
};

// The avatar is saved as it is chosen, and the name as the popup closes.
class UserProfileView : public PopupBase {
 public:
  static constexpr std::array ProfileIds{1, 2, 3, 4, 5, 6, 7, 8};

  // Entries of TextureManager::UserProfileAvatarAtlasPath: the large picture and the small one.
  static std::string GetHeadAvatarName(int id);
  static std::string GetItemAvatarName(int id);
  static int GetRandomProfileId(int excluded = 0);

  void OnInit(UIDataPtr data) override;

 private:
  void BindName();
  void BuildCells(const Template& source);
  void ShowChosenAvatar();
  void SaveNameAndClose();

  Ref<InputField> input_;
  std::array<Ref<Node>, ProfileIds.size()> cells_;
  bool showing_placeholder_ = false;
};

}  // namespace purlwick
