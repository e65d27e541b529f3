// Lays a rope's sprites out along its path.
#pragma once

namespace purlwick {

class BoardContext;
class Node;
class RopeModel;

// Makes "Rope_{id}" with a "Layer_{k}" for each strand left, named inside as the dissolve expects. The rope
// must have two cells or more. Throws std::logic_error for a broken path or template.
Node& BuildRope(const BoardContext& board, const RopeModel& rope);

}  // namespace purlwick
