// The player's avatar and name: the head button on home, the popup that changes them, and the avatar set
// that the events' simulated opponents draw from.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/popup_base.h"

namespace purlwick {

class AssetScope;
class InputField;
class Template;

// The home panel makes one for its node "Btn_Head" and drops it with itself.
class UserProfileEntrance : public Tracked {
 public:
  // Shows the node, binds its click and follows the avatar.
  UserProfileEntrance(Node& node, std::shared_ptr<AssetScope> scope);

  void OnShow() { RefreshHeadImage(current_id()); }
  // Unless it is open; "profile_dlg" goes out as it opens.
  static void OpenView();

 private:
  static int current_id();
  void OnClick();
  void OnUserHeadIdChanged(int id) { RefreshHeadImage(id); }
  void RefreshHeadImage(int id);

  Ref<Node> node_;
  Ref<Button> button_;
  Ref<Image> head_;
  std::shared_ptr<AssetScope> scope_;
};

// One cell of the avatar list.
class UserProfileItem : public Tracked {
 public:
  void OnInit(Node& node, int id, std::function<void(int)> on_click, std::shared_ptr<AssetScope> scope);
  void SetSelected(bool selected);
  int Id() const { return id_; }
  void Release();

 private:
  Ref<Node> node_;
  int id_ = 0;
  Ref<Button> button_;
  Ref<Node> choose_;
  Ref<Node> unchoose_;
  Ref<Image> picture_;
  std::function<void(int)> on_click_;
};

// The avatar is saved as it is chosen, and the name as the popup closes by either button.
class UserProfileView : public PopupBase {
 public:
  static constexpr char ProfileTemplatePath[] = "UITemplate/Prolile";
  static constexpr char ProfileTemplateName[] = "ProfileItem";
  static constexpr char DefaultNameText[] = "input...";
  static constexpr std::array ProfileIds{1, 2, 3, 4, 5, 6, 7, 8};

  // Entries of TextureManager::UserProfileAvatarAtlasPath: the large picture and the small one.
  static std::string GetHeadAvatarName(int id);
  static std::string GetItemAvatarName(int id);
  static int GetRandomProfileId();
  // Any other id when `excluded` is one of several; any id otherwise.
  static int GetRandomProfileId(int excluded);

  void OnInit(UIDataPtr data) override;
  void OnCloseFinish() override;

 protected:
  void GetComponent() override;
  void RegisterUIEvent() override;
  void UnRegisterUIEvent() override;

 private:
  void ShowHead(int id);
  void BuildCells();
  void ClearCells();
  void ChooseAvatar(int id);
  void OnNameChanged(const std::string& text);
  void SaveNameAndClose();

  Ref<Button> close_;
  Ref<Button> save_;
  Ref<Image> head_;
  Ref<InputField> input_;
  Ref<Node> list_;
  std::shared_ptr<Template> item_template_;
  std::vector<Ref<Node>> item_nodes_;
  std::vector<std::unique_ptr<UserProfileItem>> items_;
  bool showing_default_name_ = false;
};

}  // namespace purlwick
