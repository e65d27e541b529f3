// What a player could see and touch at this moment.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace purlwick {

// Active, and neither faded out nor scaled to nothing.
bool IsVisible(const Node& node);

// A panel's touch mask or the scene's, which are clear and stop every touch while they are up.
bool IsTouchMask(const Node& node);

// By name, or by "A/B": a node named B anywhere below one named A. Of several, the first; null for none.
Node* FindVisible(std::string_view name);

// Every one of that name or path, those of a higher sorting order first (the upper of two popups), and in
// the order of the tree within one.
std::vector<Node*> FindAllVisible(std::string_view name);
// A point of the screen at which a touch reaches the node, if there is one.
std::optional<Vec2> ReachablePoint(const Node& node);
// Of the foremost node of that name or path that a touch reaches.
std::optional<Vec2> ReachablePoint(std::string_view name);
std::string DescribeWhatIsOver(const Node& node);

// The text of the first visible label on or below the node.
std::optional<std::string> TextOf(Node& node);

// The visible nodes from this one down, a line each: name, rectangle in pixels from the top left, and text.
std::string DescribeTree(const Node& top);

}  // namespace purlwick
