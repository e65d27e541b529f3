/*
 * Turns replay actions and their start record into JSON and back, and into text for logs.
 * FieldsOfKind and StartFields pair each JSON key with a member, and both Read and Write walk
 * these lists, so a key changed there changes for both directions at once. ToString does not use
 * the lists and spells out its own labels, so a new field has to be added there separately.
 */
#include "puzzle/page/replay/session_replay_data.h"

#include "base/format.h"
#include "base/strings.h"
#include "puzzle/rules/tool_kind.h"

namespace purlwick {
namespace {

using Action = PurlwickSessionAction;
using Kind = PurlwickSessionActionKind;
using Start = PurlwickSessionReplayStart;

// Calls field(key, member) for the fields that a kind of action uses.
void FieldsOfKind(Kind kind, auto&& field) {
  // The keys are the saved format, so renaming a member here also renames its key, and recordings
  // already in a save would no longer match it.
  switch (kind) {
    case Kind::Step:
      PURLWICK_RESCAN(
          PURLWICK_FIELD(Action, Index, PieceId, StartElapsedMs, ExitElapsedMs, FromX, FromY, ToX, ToY, Path))
      break;
    case Kind::MapHole:
      PURLWICK_RESCAN(
          PURLWICK_FIELD(Action, MapHoleIncentive, MapHoleBoardMode, BetweenStepFrom, BetweenStepTo))
      break;
    case Kind::LevelAdjust: PURLWICK_RESCAN(PURLWICK_FIELD(Action, DidRemoveBlocks, RemovedPieceId)) break;
    case Kind::ToolUse:
      PURLWICK_RESCAN(PURLWICK_FIELD(Action, ToolKind, ToolTargetKind, ToolTargetId, ToolSecondaryTargetId,
                                     ToolTargetX, ToolTargetY, ToolElapsedMs))
      break;
    case Kind::BombIgnite: field("BombElapsedMs", &Action::BombElapsedMs); break;
    case Kind::BombExplode: PURLWICK_RESCAN(PURLWICK_FIELD(Action, BombElapsedMs, BombCats)) break;
    case Kind::None: break;
  }
}

// MapHoleMode is stored under the shorter key "MapHole". SessionId is optional too, but it belongs
// to the first group and is written even when it has no value.
void StartFields(auto&& always, auto&& when_present) {
  always("SessionId", &Start::SessionId);
  always("Level", &Start::Level);
  always("Replay", &Start::Replay);
  when_present("MapHole", &Start::MapHoleMode);
  when_present("HasPinata", &Start::HasPinata);
  when_present("PinataX", &Start::PinataX);
  when_present("PinataY", &Start::PinataY);
  when_present("HasBomb", &Start::HasBomb);
  when_present("Bombs", &Start::Bombs);
}

// The pattern picks by number which of the five values appear: the explosion text uses {0} to {2},
// the start text all five.
std::string DescribeCats(const std::vector<PurlwickSessionReplayBombCat>& cats, const char* pattern) {
  std::vector<std::string> texts;
  for (const auto& cat : cats) {
    texts.push_back(Format(pattern, cat.CatId, cat.X, cat.Y, cat.AngrySeconds, cat.RemainingMs));
  }
  return texts.empty() ? "无" : Join(texts, "; ");
}

}  // namespace

void JsonCodec<Action>::Read(const Json& json, Action& action, JsonReader& reader) {
  action = {};
  if (json.IsNull()) return;
  if (!json.IsObject()) throw JsonError("expected an object");
  const auto read = [&](std::string key, auto member) {
    // The key as listed wins. If it is missing, its first letter is lowered, so "PieceId" is
    // looked up as "pieceId". A key that is absent or null leaves the default set by the reset
    // above.
    if (!json.Find(key)) key.replace(0, 1, ToLower(key.substr(0, 1)));
    if (!json[key].IsNull()) reader.ReadMember(json, key, action.*member);
  };
  read("Kind", &Action::Kind);
  // BombIgnite is not listed because its one key, BombElapsedMs, is also in the BombExplode group.
  for (const Kind kind : {Kind::Step, Kind::MapHole, Kind::LevelAdjust, Kind::ToolUse, Kind::BombExplode}) {
    FieldsOfKind(kind, read);
  }
}

Json JsonCodec<Action>::Write(const Action& action) {
  Json json;
  json.Set("Kind", ToJson(action.Kind));
  FieldsOfKind(action.Kind, [&](const char* key, auto member) { json.Set(key, ToJson(action.*member)); });
  // An empty path is dropped to shorten the text; reading an action without the key gives an empty
  // path again.
  if (action.Path.empty()) json.Erase("Path");
  return json;
}

void JsonCodec<Start>::Read(const Json& json, Start& start, JsonReader& reader) {
  const auto read = [&](const char* key, auto member) { reader.ReadMember(json, key, start.*member); };
  StartFields(read, read);
}

Json JsonCodec<Start>::Write(const Start& start) {
  Json json;
  const auto write = [&](const char* key, auto member) { json.Set(key, ToJson(start.*member)); };
  // The test is for presence, not value: HasPinata holding false is still written, and so is a
  // MapHoleMode of 0.
  StartFields(write, [&](const char* key, auto member) {
    if (start.*member) write(key, member);
  });
  return json;
}

std::string PurlwickSessionAction::ToString() const {
  switch (Kind) {
    case Kind::Step:
      return Format(
          "index={0} pieceId={1} startElapsedMs={2} exitElapsedMs={3} from=({4},{5}) to=({6},{7}) path={8}",
          Index, PieceId, StartElapsedMs, ExitElapsedMs, FromX, FromY, ToX, ToY, Path);
    case Kind::MapHole:
      return Format("incentive={0} boardMode={1} betweenStep=({2},{3})", MapHoleIncentive, MapHoleBoardMode,
                    BetweenStepFrom, BetweenStepTo);
    case Kind::LevelAdjust:
      return Format("didRemoveBlocks={0} removedPieceId={1}", DidRemoveBlocks, RemovedPieceId);
    case Kind::ToolUse:
      return Format(
          "tool={0} targetKind={1} targetId={2} secondaryTargetId={3} targetCell=({4},{5}) elapsedMs={6}",
          ToolKind, ToolTargetKind, ToolTargetId, ToolSecondaryTargetId, ToolTargetX, ToolTargetY,
          ToolElapsedMs);
    case Kind::BombIgnite: return Format("elapsedMs={0}", BombElapsedMs);
    case Kind::BombExplode:
      return Format("elapsedMs={0} 爆炸消失的棋子={1}", BombElapsedMs,
                    DescribeCats(BombCats, "catId={0} cell=({1},{2})"));
    default: return Format("kind={0}", Kind);
  }
}

std::string PurlwickSessionReplayStart::ToString() const {
  const std::string unrecorded = "未记录";
  // There are three states. No value prints as not recorded, false prints as none, and true is
  // replaced by the cell on the next line.
  std::string pinata = HasPinata ? "无" : unrecorded;
  if (HasPinata == true) pinata = Format("({0}, {1})", PinataX, PinataY);
  std::string bombs = HasBomb ? "无" : unrecorded;
  // If HasBomb is true but the list itself is absent, the text stays at none.
  if (HasBomb == true && Bombs) bombs = DescribeCats(*Bombs, "catId={0} cell=({1},{2}) {3}s remainingMs={4}");
  return Format("sessionId={0} level={1} replay={2} mapHoleMode={3} pinata={4} bomb={5}", SessionId, Level,
                Replay, MapHoleMode ? ToText(*MapHoleMode) : unrecorded, pinata, bombs);
}

}  // namespace purlwick
