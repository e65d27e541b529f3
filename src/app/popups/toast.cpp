/*
 * Puts short messages and longer notices on one shared toast card. The static calls find the open
 * panel and hand the text to its view. A message takes the card at once, while a notice joins
 * waiting_ and is brought out by OnUpdate, which polls the animator to learn when the clip before
 * it has ended. A non-empty notice_ means that the card belongs to a notice, so each path that
 * gives the card up must empty it.
 */
#include "app/popups/toast.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"

namespace purlwick {
namespace {

ToastUIView* OpenToast() {
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  return ui ? ui->GetUIPanelItem<ToastUIView>(UIStringConfig::TOAST) : nullptr;
}

}  // namespace

void ToastUILogic::ShowMsg(std::string_view message, bool is_key) {
  if (ToastUIView* view = OpenToast()) view->ShowMsg(message, is_key);
}

void ToastUILogic::ShowNotice(std::string_view text) {
  if (ToastUIView* view = OpenToast()) view->ShowNotice(text);
}

void ToastUILogic::OpenUI() { UGUIManager::Instance().ShowUI<ToastUIView>(UIStringConfig::TOAST); }

void ToastUILogic::CloseUI() { UGUIManager::Instance().CloseUI(UIStringConfig::TOAST); }

Node& ToastUIView::RequireNode(const char* path) const {
  // Throws the path that failed, so a panel built without the node stops in OnInit and not at a
  // later use.
  const Ref<Node> node = Find(path);
  if (!node) throw std::runtime_error(Format("[ToastUIView] 缺少节点：{0}", path));
  return *node;
}

void ToastUIView::OnInit(UIDataPtr data) {
  constexpr char kTextPath[] = "root/Text";
  PopupBase::OnInit(std::move(data));
  m_Prompt = RequireNode("root/Common_Panel_Prompt");
  m_Text = RequireNode(kTextPath).GetComponent<Label>();
  if (!m_Text) throw std::runtime_error(Format("[ToastUIView] 节点缺少组件 Label：{0}", kTextPath));
  // The group sits on the parent of the card and may be absent, hence the null tests wherever it
  // is used.
  group_ = m_Prompt->Parent()->GetComponent<CanvasGroup>();
  m_Prompt->SetActive(false);
  m_Text->GetNode().SetActive(false);
  BindButton("root/Common_Panel_Prompt", [this] { PutNoticeAway(); });
}

void ToastUIView::PlayCome() {
  if (auto* animator = GetNode().GetComponentInChildren<Animator>()) animator->Play("come");
}

// False once the clip has run to its end, and also without an animator; a notice then lasts only
// until the next OnUpdate.
bool ToastUIView::Playing(std::string_view clip) const {
  const auto* animator = GetNode().GetComponentInChildren<Animator>();
  if (!animator) return false;
  const Animator::State state = animator->CurrentState();
  return state.name == clip && state.normalizedTime < 1;
}

void ToastUIView::DoShowAnimation(const std::string&) {
  ResetRuntimeLayout();
  PlayCome();
  // Opening counts as finished at once, without waiting for the clip.
  OnOpenFinish();
}

void ToastUIView::Show(bool as_notice) {
  m_Prompt->SetActive(true);
  m_Text->GetNode().SetActive(true);
  // Only a notice stops taps, on its card alone, which puts it away.
  if (group_) group_->blocksRaycasts = as_notice;
}

void ToastUIView::ShowMsg(std::string_view message, bool is_key) {
  // The interrupted notice goes to the front, so it returns before those that were already
  // waiting. Emptying notice_ also keeps OnUpdate from taking the end of "stay" for the end of
  // this notice.
  if (!notice_.empty()) waiting_.push_front(std::exchange(notice_, {}));
  PlayCome();
  Show(false);
  // A notice turns markup off on the same label, so each message has to turn it on again.
  m_Text->richText = true;
  if (is_key) {
    m_Text->SetTerm(message);
  } else {
    m_Text->SetText(message);
  }
}

void ToastUIView::ShowNotice(std::string_view text) {
  // An empty text could not be told from "no notice" in notice_.
  if (text.empty() || text == notice_ || std::ranges::find(waiting_, text) != waiting_.end()) return;
  waiting_.emplace_back(text);
  // Shows the notice in this very call if the card is free.
  OnUpdate();
}

void ToastUIView::PutNoticeAway() {
  // The button covers messages too; without a notice there is nothing to put away.
  if (notice_.empty()) return;
  notice_.clear();
  if (group_) group_->blocksRaycasts = false;
  if (auto* animator = GetNode().GetComponentInChildren<Animator>()) animator->Play("leave");
}

void ToastUIView::OnUpdate() {
  PopupBase::OnUpdate();
  // Either "stay" has run out or another clip has replaced it. The code then goes on, so the next
  // notice can follow in the same call.
  if (!notice_.empty() && !Playing("stay")) {
    notice_.clear();
    if (group_) group_->blocksRaycasts = false;
  }
  // A message still in "come", or a card still in "leave", is left to finish before the next
  // notice takes over.
  if (!notice_.empty() || waiting_.empty() || Playing("come") || Playing("leave")) return;
  notice_ = std::move(waiting_.front());
  waiting_.pop_front();
  if (auto* animator = GetNode().GetComponentInChildren<Animator>()) animator->Play("stay");
  Show(true);
  // The words are the player's own folder's, not markup.
  m_Text->richText = false;
  m_Text->SetText(notice_);
}

}  // namespace purlwick
