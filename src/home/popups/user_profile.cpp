/*
 * Draws the head button on home and runs the popup that changes the player's avatar and name. A
 * tap on a cell saves the avatar at once and redraws the popup's head and the cells' marks, while
 * the button on home redraws on USER_HEAD_CHANGED. The name is trimmed to its rules as the player
 * types, but is saved only when the close or save button is tapped. The cells wait for a template
 * that is loaded on demand, so they may appear after the rest of the popup.
 */
#include "home/popups/user_profile.h"

#include "base/format.h"
#include "base/random.h"
#include "base/strings.h"
#include "engine/scene/template.h"
#include "engine/ui/input_field.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/message_manager.h"
#include "framework/tasks/task_link_manager.h"
#include "framework/ui/texture_manager.h"
#include "framework/ui/ugui_manager.h"
#include "framework/utility/ugui_util.h"
#include "home/popups/player_name.h"
#include "platform/analytics/analytics_manager.h"
#include "player/message_ids.h"
#include "player/panel_names.h"
#include "player/user_data_manager.h"

namespace purlwick {
namespace {

constexpr std::string_view kAtlas = TextureManager::UserProfileAvatarAtlasPath;

}  // namespace

// ---- The head button on home

UserProfileEntrance::UserProfileEntrance(Node& node, std::shared_ptr<AssetScope> scope)
    : node_(node), scope_(std::move(scope)) {
  node.SetActive(true);
  button_ = node.GetComponent<Button>();
  head_ = UGUIUtil::FindChildImage(node, "ImageHead");
  UGUIUtil::BindButton(button_, this, [this] { OnClick(); });
  MessageManager::Instance().RegisterMessage(MessageIdConfig::USER_HEAD_CHANGED, this,
                                             [this](int id) { OnUserHeadIdChanged(id); });
  // The message tells only of later changes, so the present head is drawn here.
  RefreshHeadImage(current_id());
}

int UserProfileEntrance::current_id() { return UserDataManager::Instance().UserHeadId(); }

void UserProfileEntrance::RefreshHeadImage(int id) {
  if (!head_ || !TextureManager::HasInstance()) return;
  TextureManager::Instance().SetScopedSprite(kAtlas, UserProfileView::GetHeadAvatarName(id), head_, scope_);
}

void UserProfileEntrance::OnClick() {
  // While the task queue is busy a tap does nothing, with no sound and no report. OpenView does
  // not test this itself.
  if (TaskLinkManager::Instance().HasTask()) return;
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  AnalyticsManager::Instance().BtnClick(analyze::BtnClick::BtnNameEnum::BtnNameProfileBtn,
                                        analyze::BtnClick::SourceEnum::SourceHomepageScr);
  OpenView();
}

void UserProfileEntrance::OpenView() {
  UGUIManager& ui = UGUIManager::Instance();
  // Returning here also keeps a second call from reporting the popup as shown twice.
  if (ui.IsUIOpenOrOpening(UIStringConfig::USER_PROFILE)) return;
  ui.ShowUI<UserProfileView>(UIStringConfig::USER_PROFILE, std::make_shared<UIDataBase>());
  AnalyticsManager::Instance().DlgShow(analyze::DlgShow::DlgNameEnum::DlgNameProfileDlg,
                                       analyze::DlgShow::SourceEnum::SourceHomepageScr);
}

// ---- One avatar cell

void UserProfileItem::OnInit(Node& node, int id, std::function<void(int)> on_click,
                             std::shared_ptr<AssetScope> scope) {
  node_ = node;
  id_ = id;
  on_click_ = std::move(on_click);
  button_ = UGUIUtil::FindChildButton(node, "Btn");
  choose_ = UGUIUtil::FindChildTransform(node, "Choose");
  unchoose_ = UGUIUtil::FindChildTransform(node, "Unchoose");
  picture_ = UGUIUtil::FindChildImage(node, "ProfilePic");
  UGUIUtil::BindButton(button_, this, [this] {
    if (on_click_) on_click_(id_);
  });
  if (picture_ && TextureManager::HasInstance()) {
    TextureManager::Instance().SetScopedSprite(kAtlas, UserProfileView::GetItemAvatarName(id), picture_,
                                               std::move(scope));
  }
}

void UserProfileItem::SetSelected(bool selected) {
  UGUIUtil::SetActive(choose_, selected);
  UGUIUtil::SetActive(unchoose_, !selected);
}

// Must run before the item is destroyed, because the button's callback holds its address. The
// button is unbound first, while its reference is still set.
void UserProfileItem::Release() {
  UGUIUtil::UnbindButton(button_, this);
  on_click_ = nullptr;
  node_ = choose_ = unchoose_ = nullptr;
  button_ = nullptr;
  picture_ = nullptr;
}

// ---- The popup

std::string UserProfileView::GetHeadAvatarName(int id) { return Format("Profile_Avatar{0}_{1}", id, id); }

// Id 3 gives "Profile_Avatar3" for the cell, while the large head uses "Profile_Avatar3_3".
std::string UserProfileView::GetItemAvatarName(int id) { return Format("Profile_Avatar{0}", id); }

int UserProfileView::GetRandomProfileId() { return Random::Global().Pick(ProfileIds); }

int UserProfileView::GetRandomProfileId(int excluded) {
  const int count = static_cast<int>(ProfileIds.size());
  if (count == 0) return 0;
  const auto found = std::ranges::find(ProfileIds, excluded);
  // An id that is not in the list excludes nothing. With a single id there is no other to give, so
  // the excluded one itself comes back.
  if (found == ProfileIds.end() || count == 1) return GetRandomProfileId();
  int index = Random::Global().Range(0, count - 1);
  // Steps over the excluded place: with four ids and the second one excluded, draws of 0, 1 and 2
  // become the indices 0, 2 and 3.
  if (index >= found - ProfileIds.begin()) ++index;
  return ProfileIds[index];
}

void UserProfileView::GetComponent() {
  close_ = Find<Button>("BtnClose");
  save_ = Find<Button>("BtnSave");
  head_ = Find<Image>("ImageHead");
  input_ = Find<InputField>("InputField");
  list_ = Find("ListItem");
  // The name's own rule cuts it; the field must not cut first.
  if (input_) input_->characterLimit = 0;
}

void UserProfileView::RegisterUIEvent() {
  UGUIUtil::BindButton(close_, this, [this] { SaveNameAndClose(); });
  UGUIUtil::BindButton(save_, this, [this] { SaveNameAndClose(); });
  if (input_) input_->onValueChanged.Connect(this, [this](const std::string& text) { OnNameChanged(text); });
}

void UserProfileView::UnRegisterUIEvent() {
  UGUIUtil::UnbindButton(close_, this);
  UGUIUtil::UnbindButton(save_, this);
}

void UserProfileView::OnInit(UIDataPtr data) {
  PopupBase::OnInit(std::move(data));
  const UserDataManager& user = UserDataManager::Instance();
  ShowHead(user.UserHeadId());

  const std::string& name = user.UserHeadName();
  // Remembered for SaveNameAndClose, as the field's text alone cannot tell the shown default from
  // a name that reads the same.
  showing_default_name_ = name.empty();
  // Set without notice, so that OnNameChanged does not edit a text the player has not touched.
  if (input_) input_->SetTextWithoutNotify(showing_default_name_ ? DefaultNameText : name);

  if (!list_) return;
  if (item_template_) return BuildCells();
  LoadPageAsset<Template>(ProfileTemplatePath, std::string(ProfileTemplateName) + ".template",
                          [this](std::shared_ptr<Template> loaded) {
                            // The load can end after the view is deleted, or bring nothing. No
                            // cells are built then, though the name can still be edited in an open
                            // popup.
                            if (IsDelete() || !loaded) return;
                            item_template_ = std::move(loaded);
                            BuildCells();
                          });
}

void UserProfileView::ShowHead(int id) { SetScopedSprite(kAtlas, GetHeadAvatarName(id), head_); }

void UserProfileView::BuildCells() {
  // Clearing first keeps a second build from doubling the list.
  ClearCells();
  const int chosen = UserDataManager::Instance().UserHeadId();
  for (const int id : ProfileIds) {
    Node& node = Instantiate(*item_template_, list_.Get());
    node.SetName(Format("ProfileItem_{0}", id));
    node.SetActive(true);
    // Held by pointer, because the button's callback captures the item's address, which must not
    // change as items_ grows.
    auto item = std::make_unique<UserProfileItem>();
    item->OnInit(node, id, Bound(this, [this](int chosen_id) { ChooseAvatar(chosen_id); }), GetAssetScope());
    item->SetSelected(id == chosen);
    item_nodes_.push_back(node);
    items_.push_back(std::move(item));
  }
}

void UserProfileView::ClearCells() {
  // Items let go of their buttons before the nodes below are destroyed.
  for (const auto& item : items_) item->Release();
  items_.clear();
  for (const Ref<Node>& node : item_nodes_) {
    if (node) node->Destroy();
  }
  item_nodes_.clear();
}

void UserProfileView::ChooseAvatar(int id) {
  AudioManager::Instance().PlaySound(AudioConst::BTN_CLICK);
  // Closing the popup does not undo the choice, as there is no later step that saves it.
  UserDataManager::Instance().SetUserHeadId(id);
  ShowHead(id);
  for (const auto& item : items_) item->SetSelected(item->Id() == id);
}

void UserProfileView::OnNameChanged(const std::string& text) {
  // The player may clear the field; saving it like that stores an empty name, and the next opening
  // shows the default text.
  if (text.empty()) return;
  const std::string edited = PlayerName::Edit(text);
  // Written back only if the rules changed something, and without notice, so that this handler
  // does not call itself.
  if (edited != text && input_) input_->SetTextWithoutNotify(edited);
}

void UserProfileView::SaveNameAndClose() {
  // Both buttons lead here, and a second tap during the close must not save again.
  if (IsClosing()) return;
  if (input_) {
    // While typing, the white space around the name is kept, so that a space before the next word
    // survives. It is trimmed only here.
    std::string name(Trim(input_->Text()));
    // An untouched default is stored as no name. If the popup opened with a real name, the same
    // text typed by the player is kept.
    if (showing_default_name_ && name == DefaultNameText) name.clear();
    UserDataManager::Instance().SetUserHeadName(std::move(name));
  }
  ShowTouchMask();
  CloseSelf();
}

void UserProfileView::OnCloseFinish() {
  // The cells go only now, so that the list stays in place until the popup has closed.
  ClearCells();
  PopupBase::OnCloseFinish();
}

}  // namespace purlwick
