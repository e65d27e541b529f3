#include "app/popups/toast.h"

#include "engine/animation/animator.h"
#include "engine/ui/label.h"
#include "framework/ui/ugui_manager.h"
#include "player/panel_names.h"

namespace purlwick {

void ToastUILogic::ShowMsg(std::string_view message, bool is_key) {
  const UGUIManager* ui = UGUIManager::InstanceOrNull();
  if (auto* view = ui ? ui->GetUIPanelItem<ToastUIView>(UIStringConfig::TOAST) : nullptr)
    view->ShowMsg(message, is_key);
}

void ToastUILogic::OpenUI() { UGUIManager::Instance().ShowUI<ToastUIView>(UIStringConfig::TOAST); }

void ToastUILogic::CloseUI() { UGUIManager::Instance().CloseUI(UIStringConfig::TOAST); }

Node& ToastUIView::RequireNode(const char* path) const {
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
  m_Prompt->SetActive(false);
  m_Text->GetNode().SetActive(false);
}

void ToastUIView::PlayCome() {
  if (auto* animator = GetNode().GetComponentInChildren<Animator>()) animator->Play("come");
}

void ToastUIView::DoShowAnimation(const std::string&) {
  ResetRuntimeLayout();
  PlayCome();
  OnOpenFinish();
}

void ToastUIView::ShowMsg(std::string_view message, bool is_key) {
  PlayCome();
  m_Prompt->SetActive(true);
  m_Text->GetNode().SetActive(true);
  if (is_key) {
    m_Text->SetTerm(message);
  } else {
    m_Text->SetText(message);
  }
}

}  // namespace purlwick
