// What is registered under a panel's name: where it opens, what it is made from, and of which class.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace purlwick {

class UIPanelBase;

// A panel sorts at its layer's value times 1000, plus its place in the layer.
enum class ELayers {
  NONE = 0,
  DEFAULT = 1,
  FEATURE = 3,
  TAB = 4,
  NOTICE = 5,
  EFFECT = 6,
  TRANSITION = 7,
  BACKGROUND = 8
};

enum class ELoadMode { GAME_FRAME_WORK };

using PanelFactory = UIPanelBase& (*)(Node& node);

template <class T>
UIPanelBase& AttachPanel(Node& node) {
  return node.AddComponent<T>();
}

struct UIConfigMsg {
  ELayers m_Elayer = ELayers::NONE;
  std::string m_Name;
  ELoadMode m_LoadMode = ELoadMode::GAME_FRAME_WORK;
  std::string m_FolderName;
  std::string m_TemplateName;
  // The template is loaded once and kept for the whole run; such a panel gets no asset scope.
  bool m_PreLoad = false;
  // &AttachPanel<ShopUIView>. Without one, the panel is of the class that ShowUI<T> names.
  PanelFactory m_Factory = nullptr;
};

}  // namespace purlwick
