/*
 * Answers each question by walking the parsed JSON tree, without building a level. Nearly
 * everything rests on two forgiving readers, Objects and ReadInt, so an absent or mistyped field
 * counts as an empty list or zero instead of an error. HasKind judges a whole level and
 * HasPieceKind a single piece or crate; both lean on PieceTest, so a piece feature has one
 * definition. Only the two map-hole checks run the game's loader, on a text dump of the same tree.
 * Nothing is kept between calls.
 */
#include "debug/levels/level_json_rules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/format.h"
#include "base/strings.h"
#include "puzzle/rules/level_config.h"
#include "puzzle/rules/level_loader.h"
#include "puzzle/rules/piece_lock_rules.h"

namespace purlwick::level_json {
namespace {

// The object entries of an array member; none when it is absent or no array.
std::vector<const Json*> Objects(const Json& root, std::string_view field) {
  // The pointers refer into root, so it must outlive them unchanged. Entries that are no objects
  // are dropped, so an index here may differ from the index in the file.
  std::vector<const Json*> objects;
  const Json* array = root.Find(field);
  if (!array || !array->IsArray()) return objects;
  for (const Json& item : array->Items()) {
    if (item.IsObject()) objects.push_back(&item);
  }
  return objects;
}

// Null in gives null out, and ReadInt takes null as 0, so nested fields can be read in one
// expression without checks.
const Json* ObjectMember(const Json* object, std::string_view field) {
  const Json* member = object ? object->Find(field) : nullptr;
  return member && member->IsObject() ? member : nullptr;
}

bool AnyPiece(const Json& root, const std::function<bool(const Json&)>& test) {
  return std::ranges::any_of(Objects(root, "pieces"), [&](const Json* piece) { return test(*piece); });
}

// Flattens the cats of all dispensers, whatever their type. The cats on the board are a separate
// array, "cats" at the root.
std::vector<const Json*> DispenserCats(const Json& root) {
  std::vector<const Json*> cats;
  for (const Json* dispenser : Objects(root, "dispensers")) {
    for (const Json* cat : Objects(*dispenser, "cats")) cats.push_back(cat);
  }
  return cats;
}

// A dispenser without a type reads as 0 and so matches neither of the two types that HasKind asks
// for.
bool HasDispenser(const Json& root, int type) {
  return std::ranges::any_of(Objects(root, "dispensers"), [type](const Json* dispenser) {
    return ReadInt(dispenser, "dispenserType") == type;
  });
}

bool HasDispenserCatAccessory(const Json& root, std::string_view direct_field,
                              std::string_view nested_field) {
  // An empty nested_field means that the flag sits on the cat itself; otherwise it is read from
  // that member object, as with hasKey inside catKeyConfig.
  return std::ranges::any_of(DispenserCats(root), [&](const Json* cat) {
    return nested_field.empty() ? ReadBool(cat, direct_field)
                                : ReadBool(ObjectMember(cat, nested_field), direct_field);
  });
}

// The single-piece tests; a crate passes only the crate kind.
bool PieceTest(const Json& piece, int kind, const std::set<int>& connected) {
  switch (kind) {
    case 2: return ReadInt(&piece, "orientationConstraint") != 0;
    case 3: return ReadInt(ObjectMember(&piece, "innerLayerConfig"), "doesPieceHaveInnerLayer") != 0;
    // A piece without an id reads as 0, which is never in the set, because AddConnectedPieceIds
    // admits positive ids only.
    case 4: return connected.contains(ReadInt(&piece, "id"));
    case 5: return ReadInt(ObjectMember(&piece, "lockConfig"), "hasLock") != 0;
    case 7: return ReadInt(&piece, "hasStar") != 0;
    case 8: return ReadInt(&piece, "iceCount") > 0;
    case 9: return ReadInt(&piece, "isObstacle") != 0;
    case 12: return ReadInt(&piece, "mysteryCount") > 0;
    case 13: {
      const Json* gates = piece.Find("catGates");
      return gates && HasArray(*gates);
    }
    default: return false;
  }
}

std::set<Cell> CellsOf(const std::vector<Cell>& cells) { return {cells.begin(), cells.end()}; }

MvpLevelConfig LoadForMapHole(const Json& root, int map_hole) {
  MvpLevelConfig config = MvpLevelLoader::Load(root.Dump());
  // The mode must be set before the prepare step. Set afterwards, it could not influence the cells
  // that the two checks look at.
  config.mapHole = map_hole;
  MvpPieceLockRules::PrepareLoadedConfig(config);
  return config;
}

}  // namespace

// The case numbers in the switches of this file depend on this order: kind 13, tested through
// catGates, takes its name from index 12. Moving an entry would mislabel toggles and reports.
const std::array<const char*, KindCount> KindNames = {
    "出球机", "单向块",   "双层块", "链接块", "锁链块", "出球机2",      "星星块",       "冰冻块",      "石头",
    "木箱",   "彩色地板", "问号块", "大门",   "绳子",   "出球机内钥匙", "出球机内锤子", "出球机内剪刀"};

int ReadInt(const Json* object, std::string_view field) {
  const Json* value = object && object->IsObject() ? object->Find(field) : nullptr;
  if (!value) return 0;
  switch (value->GetKind()) {
    case Json::Kind::Bool: return value->AsBool() ? 1 : 0;
    case Json::Kind::Integer:
      // Clamped rather than cut to 32 bits: 4294967296 would otherwise become 0 and read as "not
      // set"; this way it becomes 2147483647.
      return static_cast<int>(std::clamp<int64_t>(value->AsInt64(), INT32_MIN, INT32_MAX));
    case Json::Kind::Fraction: {
      // Rounds halves away from zero, so 2.5 gives 3 and 0.4 gives 0, which ReadBool then takes as
      // false. NaN and infinity have no integer value and give 0.
      const double number = std::round(value->AsDouble());
      return std::isfinite(number) ? static_cast<int>(std::clamp<double>(number, INT32_MIN, INT32_MAX)) : 0;
    }
    case Json::Kind::String: return ParseInt(value->AsString()).value_or(0);
    default: return 0;
  }
}

bool ReadBool(const Json* object, std::string_view field) { return ReadInt(object, field) != 0; }

bool HasArray(const Json& value) { return value.IsArray() && value.Size() > 0; }

// Must list the cases of PieceTest plus 10, the crate. The other kinds describe dispensers, the
// floor or ropes, which no single piece can carry.
bool CanMatchSinglePieceKind(int kind) {
  switch (kind) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13: return true;
    default: return false;
  }
}

bool HasKind(const Json& root, int kind) {
  const auto non_empty = [&](std::string_view field) {
    const Json* array = root.Find(field);
    return array && HasArray(*array);
  };
  switch (kind) {
    case 1: return HasDispenser(root, 1);
    case 6: return HasDispenser(root, 2);
    // Asks only whether the array has entries, not whether they name a piece, so a level can have
    // this kind while no piece in it passes PieceTest for 4.
    case 4: return non_empty("connectedPieces");
    case 10: return non_empty("crates");
    case 11: return non_empty("coloredInGameObstacles");
    case 14: return non_empty("ropes");
    case 15: return HasDispenserCatAccessory(root, "hasKey", "catKeyConfig");
    case 16: return HasDispenserCatAccessory(root, "hasHand", "");
    case 17: return HasDispenserCatAccessory(root, "hasScissors", "");
    case 2:
    case 3:
    case 5:
    case 7:
    case 8:
    case 9:
    case 12:
    // The empty set does no harm: only kind 4 consults it, and that was answered above.
    case 13: return AnyPiece(root, [kind](const Json& piece) { return PieceTest(piece, kind, {}); });
    default: return false;
  }
}

bool HasPieceKind(const Json& piece, int kind, const std::set<int>& connected_piece_ids, bool is_crate) {
  // A crate is nothing but a crate, so asking for kind 10 together with another kind matches no
  // entry.
  if (is_crate) return kind == 10;
  if (kind == 10) return false;
  return PieceTest(piece, kind, connected_piece_ids);
}

void AddConnectedPieceIds(std::set<int>& ids, const Json& value) {
  switch (value.GetKind()) {
    case Json::Kind::String: {
      std::string text(Trim(value.AsString()));
      // All separators become commas. "3; 5" turns into "3,,5"; the empty part adds no id, and the
      // result is 3 and 5.
      std::ranges::replace(text, ';', ',');
      std::ranges::replace(text, ' ', ',');
      for (const std::string& part : Split(text, ',')) {
        if (const std::optional<int> id = ParseInt(part); id && *id > 0) ids.insert(*id);
      }
      break;
    }
    case Json::Kind::Integer: {
      // Two ids packed into one number, low half first. A negative number packs nothing.
      const int64_t packed = value.AsInt64();
      if (packed <= 0) break;
      // For example 21474836483 is 5 * 2^32 + 3 and gives the ids 3 and 5. A plain 7 has a zero
      // high half, which is skipped, so a single id works as well.
      const auto halves = static_cast<uint64_t>(packed);
      for (const uint64_t half : {halves & 0xFFFFFFFFu, halves >> 32}) {
        const auto id = static_cast<int32_t>(static_cast<uint32_t>(half));
        if (id > 0) ids.insert(id);
      }
      break;
    }
    case Json::Kind::Array:
      // Entries may take any of the accepted forms, nested arrays included.
      for (const Json& item : value.Items()) AddConnectedPieceIds(ids, item);
      break;
    default: break;
  }
}

std::set<int> GetConnectedPieceIds(const Json& root) {
  // One set for all groups: it tells that a piece is connected, not to which others.
  std::set<int> ids;
  for (const Json* group : Objects(root, "connectedPieces")) {
    if (const Json* value = group->Find("ConnectedPiecesIds")) AddConnectedPieceIds(ids, *value);
  }
  return ids;
}

std::vector<std::string> GetPiecesWithKinds(const Json& root, const std::vector<int>& kinds) {
  const std::set<int> connected = GetConnectedPieceIds(root);
  const auto matches = [&](const Json& entry, bool is_crate) {
    // With no kinds this is true for every entry, so callers should refuse an empty selection
    // first, as the view does.
    return std::ranges::all_of(kinds,
                               [&](int kind) { return HasPieceKind(entry, kind, connected, is_crate); });
  };
  std::vector<std::string> labels;
  for (const Json* piece : Objects(root, "pieces")) {
    if (matches(*piece, false)) labels.push_back(Format("块{0}", ReadInt(piece, "id")));
  }
  // Crates are labelled by their place among the object entries, counted from 1, not by an id. The
  // count rises for crates that don't match too.
  int number = 0;
  for (const Json* crate : Objects(root, "crates")) {
    ++number;
    if (matches(*crate, true)) labels.push_back(Format("木箱{0}", number));
  }
  return labels;
}

std::vector<std::string> DuplicateAccessoryLines(int level_id, const Json& root) {
  std::vector<std::string> lines;
  for (const Json* cat : Objects(root, "cats")) {
    // Each flag adds 0 or 1, so a cat with a key and scissors gives 2 and is reported. The key
    // flag is nested, the other two are direct.
    const int count = ReadBool(ObjectMember(cat, "catKeyConfig"), "hasKey") + ReadBool(cat, "hasHand") +
                      ReadBool(cat, "hasScissors");
    if (count < 2) continue;
    const Json* position = cat->Find("position");
    lines.push_back(Format("{0}：小球位置 {1} 同时挂载多个挂件", level_id, position ? position->Dump() : ""));
  }
  return lines;
}

bool HasSameColorGatePieces(const Json& root) {
  struct Group {
    int count = 0;
    bool gate = false;
  };
  std::map<std::pair<int, bool>, Group> groups;
  for (const Json* piece : Objects(root, "pieces")) {
    if (ReadInt(piece, "isObstacle") != 0) continue;
    // Starred and plain pieces of one colour form separate groups. A missing colour reads as 0 and
    // joins that colour's group.
    Group& group = groups[{ReadInt(piece, "color"), ReadInt(piece, "hasStar") != 0}];
    ++group.count;
    const Json* gates = piece->Find("catGates");
    group.gate = group.gate || (gates && HasArray(*gates));
  }
  // The gated piece counts towards the two: one gated and one plain piece of a colour are enough,
  // a gated piece alone is not.
  return std::ranges::any_of(groups,
                             [](const auto& entry) { return entry.second.count >= 2 && entry.second.gate; });
}

std::string GetRopeScissorsMismatch(const Json& root) {
  std::map<int, int> ropes;
  std::map<int, int> scissors;
  // A rope entry stands for "count" ropes, while each cat with scissors below counts as one pair.
  // Entries of the same colour add up.
  for (const Json* rope : Objects(root, "ropes")) ropes[ReadInt(rope, "color")] += ReadInt(rope, "count");
  std::vector<const Json*> cats = Objects(root, "cats");
  for (const Json* cat : DispenserCats(root)) cats.push_back(cat);
  for (const Json* cat : cats) {
    if (ReadBool(cat, "hasScissors")) ++scissors[ReadInt(cat, "scissorsColor")];
  }
  // The union of both sides, so a colour that has only ropes or only scissors is compared against
  // 0 and reported.
  std::set<int> colours;
  for (const auto& [colour, count] : ropes) colours.insert(colour);
  for (const auto& [colour, count] : scissors) colours.insert(colour);
  std::vector<std::string> parts;
  for (const int colour : colours) {
    const int rope_count = ropes.contains(colour) ? ropes[colour] : 0;
    const int scissor_count = scissors.contains(colour) ? scissors[colour] : 0;
    if (rope_count != scissor_count)
      parts.push_back(Format("颜色{0} 绳子{1}条/剪刀{2}把", colour, rope_count, scissor_count));
  }
  return Join(parts, "，");
}

bool HasMapHole1PieceLock(const Json& root) { return !LoadForMapHole(root, 1).pieceLockBlankCells.empty(); }

bool HasMapHole2Change(const Json& root) {
  const MvpLevelConfig plain = LoadForMapHole(root, 0);
  const MvpLevelConfig changed = LoadForMapHole(root, 2);
  // Cells where the plain load has a dispenser are taken out of both sides, so an empty cell at
  // such a position doesn't count as a change.
  std::set<Cell> dispensers;
  for (const MvpDispenserConfig& dispenser : plain.dispensers) dispensers.insert(dispenser.position);
  const auto comparable = [&](const MvpLevelConfig& config) {
    std::set<Cell> cells = CellsOf(config.emptyCells);
    for (const Cell cell : dispensers) cells.erase(cell);
    return cells;
  };
  // Compared as sets: a different order or a repeated cell is no change.
  return comparable(plain) != comparable(changed) ||
         CellsOf(plain.pieceLockBlankCells) != CellsOf(changed.pieceLockBlankCells);
}

}  // namespace purlwick::level_json
