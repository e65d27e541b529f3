// Chooses the line of praise that the win screen shows, by weight among those that fit the level just won.
#pragma once

#include <optional>
#include <string>

namespace purlwick {

struct CompleteLevelConfig;
struct MvpLevelConfig;

struct WinTextChoice {
  int id = 0;  // Of the row; 0 for no text.
  int type = 0;
  std::string key;
  std::string text;  // Localised and formatted.
  bool is_new_style = false;
};

class WinTextChooser {
 public:
  // Made before the saved progress moves on. The description may be null.
  WinTextChooser(const MvpLevelConfig* level, const CompleteLevelConfig& counters)
      : level_(level), counters_(counters) {}

  // Every row that fits takes part in the draw.
  std::optional<WinTextChoice> FromFirstTable() const;
  // Only the rows of the most pressing situation do.
  std::optional<WinTextChoice> FromSecondTable() const;

 private:
  const MvpLevelConfig* level_;
  const CompleteLevelConfig& counters_;
};

}  // namespace purlwick
