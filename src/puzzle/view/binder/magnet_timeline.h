// The magnet as a timeline on the HUD: it throws a line to each of up to five cats and reels them in.
// Touches are blocked while it plays.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/task.h"
#include "engine/scene/node.h"

namespace purlwick {

class BoardContext;

class PurlwickMagentAnimationVisual {
 public:
  static constexpr int MaxLineCount = 5;

  explicit PurlwickMagentAnimationVisual(BoardContext& board) : board_(board) {}

  // `on_ready` is called once, also when there is nothing to show; from then on cats can be attached.
  Task<> Play(Vec2 magnet_world, int expected_cats, std::function<void()> on_ready);
  // Takes the node, and answers what completes when the timeline is over; nothing when no line is free.
  std::optional<CompletionSource<>> TryAttachCat(Node& cat);
  bool IsPlaying() const { return playing_ > 0; }

 private:
  struct Line {
    Ref<Node> node;
    Ref<Node> hook;
    float length = 0;
  };
  struct Cast {
    Ref<Node> anchor;
    std::vector<Line> lines;
    int expected = 0;
    int attached = 0;
    bool reeling = false;
    CompletionSource<> over;
  };

  static std::shared_ptr<Cast> SetUp(Node& instance, Vec2 magnet_world);
  static void Reel(Cast& cast);

  BoardContext& board_;
  std::weak_ptr<Cast> latest_;
  int playing_ = 0;
};

// Where the HUD's timelines go: its panel, or else the board.
Node& TimelineParent(const BoardContext& board);

}  // namespace purlwick
