// The popups that introduce an obstacle and a booster: a picture, a few words, and three ways to close it.
#pragma once

#include <string>

#include "framework/ui/popup_base.h"
#include "puzzle/rules/obstacle_kinds.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {

struct ObstacleUIData : NormalTaskUIData {
  using NormalTaskUIData::NormalTaskUIData;

  PurlwickObstaclePresentationKind kind{};
  std::string Content;
  std::string Tip;
  std::string PicName;
};

struct ItemUnlockedUIData : NormalTaskUIData {
  using NormalTaskUIData::NormalTaskUIData;

  int PropId = 0;
  int UnlockLevel = 0;
  PurlwickToolKind ToolKind = PurlwickToolKind::None;
  std::string Content;
};

class IntroductionView : public PopupBase {
 protected:
  bool CloseOnBackKey() const override { return true; }
  void RegisterUIEvent() override;

  // Throws, naming the path, when the template lacks the node or its component.
  template <class T>
  Ref<T> Require(const std::string& path) const;
};

class ObstacleUIView : public IntroductionView {
 public:
  void OnInit(UIDataPtr data) override;
};

class ItemUnlockedUIView : public IntroductionView {
 public:
  void OnInit(UIDataPtr data) override;
};

}  // namespace purlwick
