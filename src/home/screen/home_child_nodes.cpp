/*
 * Creates the home screen's child nodes, refreshes them and tears them down. Each call into a node
 * is guarded on its own, so a standard exception from one is logged and the others still get their
 * turn.
 */
#include "home/screen/home_child_nodes.h"

#include <exception>

#include "base/debug_utility.h"
#include "base/names.h"

namespace purlwick {
namespace {

constexpr char kTag[] = "HomeUIView";

std::string NameOf(const IHomeChildNode& node) { return TypeName(typeid(node)); }
// As the exception would describe itself: its type, then its message.
std::string Describe(const std::exception& error) { return TypeName(typeid(error)) + ": " + error.what(); }

}  // namespace

void HomeChildNodes::InitHomeChildNodes(Node& home, const std::vector<HomeChildNodeFactory>& factories) {
  // A repeated call does nothing until DestroyHomeChildNodes has emptied the list.
  if (!nodes_.empty()) return;
  for (const HomeChildNodeFactory& factory : factories) {
    std::unique_ptr<IHomeChildNode> node;
    try {
      node = factory();
    } catch (const std::exception& error) {
      DebugUtility::LogError(kTag, Format("主页子节点创建失败：{0}", Describe(error)));
      continue;
    }
    if (!node) continue;
    try {
      // A locked node is dropped here and gets no other call.
      if (!node->IsUnlock()) continue;
    } catch (const std::exception& error) {
      DebugUtility::LogError(kTag,
                             Format("主页子节点解锁条件检查失败：{0}，{1}", NameOf(*node), Describe(error)));
      continue;
    }
    // Stored before its init, so a node whose init throws is still refreshed and later deleted.
    IHomeChildNode& kept = *nodes_.emplace_back(std::move(node));
    try {
      kept.OnHomeInit(home);
    } catch (const std::exception& error) {
      DebugUtility::LogError(kTag, Format("主页子节点初始化失败：{0}，{1}", NameOf(kept), Describe(error)));
    }
  }
}

void HomeChildNodes::RefreshHomeChildNodes(bool is_periodic) {
  for (const auto& node : nodes_) {
    try {
      // Only periodic refreshes ask NeedUpdate; others reach every node.
      if (!is_periodic || node->NeedUpdate()) node->OnHomeRefresh();
    } catch (const std::exception& error) {
      DebugUtility::LogError(kTag, Format("主页子节点刷新失败：{0}，{1}", NameOf(*node), Describe(error)));
    }
  }
}

void HomeChildNodes::DestroyHomeChildNodes() {
  // Last created, first deleted, so a node goes before those made ahead of it.
  for (auto node = nodes_.rbegin(); node != nodes_.rend(); ++node) {
    try {
      (*node)->OnHomeDelete();
    } catch (const std::exception& error) {
      DebugUtility::LogError(kTag, Format("主页子节点销毁失败：{0}，{1}", NameOf(**node), Describe(error)));
    }
  }
  nodes_.clear();
}

}  // namespace purlwick
