/*
 * Packs session actions into one short line of text and parses such a line back, tolerating what
 * copying does to it. Writer and Reader mirror each other: ';' parts the actions, ',' their
 * fields, the first field is the kind's number, and a time is stored as its difference from the
 * last one. Both carry a running clock, so actions must pass in order through a single instance
 * per text. Decoding normalizes the characters, refuses stray ones, and only then parses.
 */
#include "puzzle/page/replay/session_replay_compact.h"

#include <stdexcept>

#include "base/format.h"
#include "base/strings.h"

namespace purlwick {
namespace {

using Action = PurlwickSessionAction;
using Kind = PurlwickSessionActionKind;

constexpr char ActionSeparator = ';';
constexpr char FieldSeparator = ',';

// Pasted numbers can be anything, so sums wrap instead of overflowing.
int Sum(int a, int b) { return static_cast<int>(int64_t{a} + b); }
// Undoes Sum under the same wrap-around, so even a difference too large for an int decodes to the
// time it came from.
int Difference(int a, int b) { return static_cast<int>(int64_t{a} - b); }

std::optional<Cell> TryResolveStepDestination(const Action& step) {
  if (step.Path.empty()) return std::nullopt;
  Cell travelled{};
  for (const char letter : step.Path) {
    // The letter's place in "URDL" is its index into kMoveOffsets, so the two orders must agree: R
    // takes kMoveOffsets[1].
    const size_t direction = std::string_view("URDL").find(letter);
    if (direction == std::string_view::npos) return std::nullopt;
    travelled += kMoveOffsets[direction];
  }
  return Cell{Sum(step.FromX, travelled.x), Sum(step.FromY, travelled.y)};
}

class Writer {
 public:
  void Write(const Action& action) {
    if (!text.empty()) text += ActionSeparator;
    text += ToText(static_cast<int>(action.Kind));
    switch (action.Kind) {
      case Kind::Step:
        // The exit is written as a duration and does not move the clock: after an action at 1200,
        // a step from 1500 to 1900 writes 300 and 400, and the next action counts from 1500.
        Fields(action.PieceId, Advance(action.StartElapsedMs),
               Difference(action.ExitElapsedMs, action.StartElapsedMs), action.FromX, action.FromY,
               action.Path);
        // The end cell is left out when the path leads to it. An empty or unreadable path resolves
        // to nothing, which equals no cell, so the end is then written as fields 7 and 8.
        if (TryResolveStepDestination(action) != Cell{action.ToX, action.ToY}) Fields(action.ToX, action.ToY);
        break;
      case Kind::MapHole: Fields(action.MapHoleIncentive, action.MapHoleBoardMode); break;
      case Kind::LevelAdjust: Fields(action.RemovedPieceId); break;
      case Kind::ToolUse:
        Fields(static_cast<int>(action.ToolKind), static_cast<int>(action.ToolTargetKind),
               action.ToolTargetId, action.ToolSecondaryTargetId, action.ToolTargetX, action.ToolTargetY,
               Advance(action.ToolElapsedMs));
        break;
      case Kind::BombIgnite: Fields(Advance(action.BombElapsedMs)); break;
      case Kind::BombExplode:
        Fields(Advance(action.BombElapsedMs));
        for (const auto& cat : action.BombCats) Fields(cat.CatId, cat.X, cat.Y);
        break;
      default: break;
    }
  }

  std::string text;

 private:
  void Fields(const auto&... values) { ((text += FieldSeparator + ToText(values)), ...); }
  // Returns the time since the last call and moves the clock, so it may be called only once per
  // action.
  int Advance(int time) { return Difference(time, std::exchange(cursor_, time)); }

  int cursor_ = 0;
};

// Throws std::invalid_argument with the reason.
class Reader {
 public:
  Action Read(std::string_view text) {
    fields_ = Split(text, FieldSeparator);
    Action action{.Kind = static_cast<Kind>(Int(0))};
    switch (action.Kind) {
      case Kind::Step: ReadStep(action); break;
      case Kind::MapHole:
        action.MapHoleIncentive = Int(1);
        action.MapHoleBoardMode = Int(2);
        // The text holds no step numbers, so the place comes from the steps read so far: after two
        // steps it lies between 2 and 3.
        action.BetweenStepFrom = step_count_;
        action.BetweenStepTo = step_count_ + 1;
        break;
      case Kind::LevelAdjust:
        action.RemovedPieceId = Int(1);
        action.DidRemoveBlocks = action.RemovedPieceId > 0;
        break;
      case Kind::ToolUse: ReadToolUse(action); break;
      case Kind::BombIgnite: action.BombElapsedMs = Time(1); break;
      case Kind::BombExplode: ReadExplosion(action); break;
      default: throw std::invalid_argument(Format("未知行为类型 {0}。", Int(0)));
    }
    return action;
  }

 private:
  void ReadStep(Action& step) {
    step.Index = ++step_count_;
    step.PieceId = Int(1);
    step.StartElapsedMs = Time(2);
    step.ExitElapsedMs = Sum(step.StartElapsedMs, Int(3));
    step.FromX = Int(4);
    step.FromY = Int(5);
    step.Path = Text(6);
    // With nine fields the end cell was written out and takes precedence over the path; with
    // fewer, the path must yield it or the step is refused.
    const std::optional<Cell> to =
        fields_.size() >= 9 ? Cell{Int(7), Int(8)} : TryResolveStepDestination(step);
    if (!to) throw std::invalid_argument("步骤缺少终点，且路径 \"" + step.Path + "\" 推不出终点。");
    step.ToX = to->x;
    step.ToY = to->y;
  }

  void ReadToolUse(Action& use) {
    use.ToolKind = static_cast<PurlwickToolKind>(Int(1));
    use.ToolTargetKind = static_cast<PurlwickSessionToolTargetKind>(Int(2));
    use.ToolTargetId = Int(3);
    use.ToolSecondaryTargetId = Int(4);
    use.ToolTargetX = Int(5);
    use.ToolTargetY = Int(6);
    use.ToolElapsedMs = Time(7);
  }

  void ReadExplosion(Action& explosion) {
    explosion.BombElapsedMs = Time(1);
    // Kind and time come first, then three fields a cat: 2 fields are an explosion without cats, 8
    // one with two, and 7 an error.
    if (fields_.size() % 3 != 2) throw std::invalid_argument("炸弹爆炸缺少成组的球ID/格坐标。");
    for (size_t i = 2; i < fields_.size(); i += 3)
      explosion.BombCats.push_back({Int(i), Int(i + 1), Int(i + 2)});
  }

  std::string Text(size_t index) const { return index < fields_.size() ? fields_[index] : ""; }

  // A missing or empty field is 0.
  int Int(size_t index) const {
    const std::string text = Text(index);
    if (const std::optional<int> value = text.empty() ? 0 : ParseInt(text)) return *value;
    throw std::invalid_argument(Format("第 {0} 位 \"{1}\" 不是整数。", index + 1, text));
  }

  int Time(size_t index) { return cursor_ = Sum(cursor_, Int(index)); }

  std::vector<std::string> fields_;
  int cursor_ = 0;
  int step_count_ = 0;
};

std::u32string NormalizeActionsText(std::string_view text) {
  constexpr std::u32string_view kDropped = U"\t\n\r \"'\\\u200B\u200C\u200D\uFEFF";
  // Matched to kTo by position, so an entry added to one needs its partner at the same index in
  // the other.
  constexpr std::u32string_view kFrom = U"dlru，－；０１２３４５６７８９";
  constexpr std::u32string_view kTo = U"DLRU,-;0123456789";
  std::u32string normal;
  for (const char32_t character : DecodeUtf8(text)) {
    if (kDropped.find(character) != kDropped.npos) continue;
    const size_t replaced = kFrom.find(character);
    normal += replaced == kFrom.npos ? character : kTo[replaced];
  }
  return normal;
}

// Empty when every character belongs.
std::string DescribeStrayCharacter(std::u32string_view text) {
  const size_t at = text.find_first_not_of(U"0123456789,-;DLRU");
  if (at == text.npos) return {};
  // The excerpt reaches up to 15 characters either way: a stray at index 20 shows 5 to 35, one at
  // index 3 shows 0 to 18.
  const size_t from = at - std::min<size_t>(at, 15);
  return Format(
      "第 {0} 个字符是 '{1}'，紧凑行为串里不该出现它。\n"
      "出错位置：…{2}…\n"
      "合法字符只有：数字、L/R/U/D、','、';'、'-'。\n"
      "空格、换行、引号、反斜杠和全角标点会自动清掉，其余字符不会自动删除："
      "夹在数字中间删掉会把两个数字粘成一个，解析出一份步骤全错的回放。\n"
      "请确认这一段是从 step 里完整复制出来的，没有混进别的内容。",
      at + 1, EncodeUtf8(text.substr(at, 1)), EncodeUtf8(text.substr(from, at + 16 - from)));
}

}  // namespace

std::string PurlwickSessionReplayCompact::EncodeActions(std::span<const Action> actions) {
  Writer writer;
  for (const Action& action : actions) writer.Write(action);
  return std::move(writer.text);
}

std::optional<std::vector<Action>> PurlwickSessionReplayCompact::TryDecodeActions(std::string_view text,
                                                                                  std::string& error) {
  const std::u32string normal = NormalizeActionsText(IsBlank(text) ? "" : text);
  error = DescribeStrayCharacter(normal);
  if (!error.empty()) return std::nullopt;

  std::vector<Action> actions;
  Reader reader;
  int number = 0;
  for (const std::string& piece : Split(EncodeUtf8(normal), ActionSeparator)) {
    // Counted before empty pieces are skipped, so the number in an error is the piece's true place
    // between the separators.
    ++number;
    if (piece.empty()) continue;
    try {
      actions.push_back(reader.Read(piece));
    } catch (const std::invalid_argument& problem) {
      error = Format("第 {0} 个行为 \"{1}\" 解析失败：{2}", number, piece, problem.what());
      return std::nullopt;
    }
  }
  return actions;
}

// A cheap guess that parses nothing: "1,5" passes, while a bare "15" or an empty text does not.
// TryDecodeActions may still refuse what passes here.
bool PurlwickSessionReplayCompact::LooksLikeCompactActions(std::string_view text) {
  const std::u32string normal = NormalizeActionsText(text);
  return normal.find_first_of(U"0123456789") == 0 && normal.find_first_of(U",;") != normal.npos;
}

}  // namespace purlwick
