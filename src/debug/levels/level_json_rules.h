// The questions that the level-file scanner asks of one authored level file, read straight from its JSON:
// which board features it uses, which pieces carry a set of features, and five consistency checks. No
// view and no game state, so the tests feed them small files.
#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/json.h"

namespace purlwick::level_json {

constexpr int KindCount = 17;
// Toggle labels and report names; index = kind - 1.
extern const std::array<const char*, KindCount> KindNames;

int ReadInt(const Json* object, std::string_view field);
bool ReadBool(const Json* object, std::string_view field);
bool HasArray(const Json& value);

bool HasKind(const Json& root, int kind);
bool HasPieceKind(const Json& piece, int kind, const std::set<int>& connected_piece_ids, bool is_crate);
bool CanMatchSinglePieceKind(int kind);

std::set<int> GetConnectedPieceIds(const Json& root);
void AddConnectedPieceIds(std::set<int>& ids, const Json& value);
// "块{id}" for each piece and "木箱{n}" for each crate that has every kind.
std::vector<std::string> GetPiecesWithKinds(const Json& root, const std::vector<int>& kinds);
// One line per board cat with two accessories or more.
std::vector<std::string> DuplicateAccessoryLines(int level_id, const Json& root);
bool HasSameColorGatePieces(const Json& root);
// Empty when every colour's rope count matches its scissors.
std::string GetRopeScissorsMismatch(const Json& root);
// These two load the file with the game's own reader; they throw its error.
bool HasMapHole1PieceLock(const Json& root);
bool HasMapHole2Change(const Json& root);

}  // namespace purlwick::level_json
