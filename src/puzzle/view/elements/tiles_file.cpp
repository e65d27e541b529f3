// Reads a `.tiles` file into a SuperCell.
#include "puzzle/view/elements/stitching.h"

namespace purlwick {
namespace {

// `when` is a pattern for ReadPattern, and `show` becomes the rule's tileType.
struct RuleSource {
  std::string when;
  int show = 0;
  PURLWICK_FIELDS(RuleSource, when, show)
};

struct VariantSource {
  std::string name, sprite;
  float rotation = 0;
  bool flipX = false, flipY = false;
  int sortingOrder = 0;
  PURLWICK_FIELDS(VariantSource, name, sprite, rotation, flipX, flipY, sortingOrder)
};

struct PartSource {
  std::string name;
  Vec2 position;
  bool destroyUnusedTiles = true;
  std::vector<RuleSource> rules;
  std::vector<VariantSource> variants;
  PURLWICK_FIELDS(PartSource, name, position, destroyUnusedTiles, rules, variants)
};

struct FileSource {
  std::string include, layer;
  std::set<std::string> without;
  int sortingOrder = 0;
  std::vector<PartSource> parts;
  PURLWICK_FIELDS(FileSource, include, layer, without, sortingOrder, parts)
};

// Three rows of three, such as ".-. -o. ...", with the cell itself in the middle.
std::vector<GridNeighborState> ReadPattern(const std::string& pattern) {
  // A character's index here is the number of its GridNeighborState: '.' is 0, DontCare, and '+'
  // is 4, Framed. The two orders must change together.
  constexpr std::string_view kConditions = ".-#D+";
  std::vector<GridNeighborState> neighbors;
  if (pattern.size() == 11 && pattern[5] == 'o') {
    // Skips the separators at 3 and 7 and the cell at 5. The order is that of NeighborPositions,
    // so place 4 becomes neighbour 3, {-1, 0}.
    for (const int place : {0, 1, 2, 4, 6, 8, 9, 10}) {
      const size_t condition = kConditions.find(pattern[place]);
      if (condition != kConditions.npos) neighbors.push_back(static_cast<GridNeighborState>(condition));
    }
  }
  // A wrong length, a missing 'o' or an unknown character each leaves the list short, so this one
  // check catches them all.
  if (neighbors.size() != RuleTile::NeighborPositions.size())
    throw JsonError("\"" + pattern + "\" is no pattern");
  return neighbors;
}

std::shared_ptr<Sprite> LoadSprite(const AssetData& data, const FileSource& file,
                                   const VariantSource& variant) {
  // A variant listed in `without` loses its sprite but keeps its entry, so the variants after it
  // keep their indices.
  if (variant.sprite.empty() || file.without.contains(variant.name)) return nullptr;
  constexpr std::string_view kLayer = "{layer}";
  std::string address = variant.sprite;
  if (const size_t at = address.find(kLayer); at != address.npos)
    address.replace(at, kLayer.size(), file.layer);
  return data.Load<Sprite>(address);
}

}  // namespace

std::shared_ptr<SuperCell> SuperCell::Decode(const AssetData& data) {
  FileSource file;
  data.Read(file);
  if (!file.include.empty()) {
    const auto cut =
        FromJson<FileSource>(Json::Parse(data.Load<TextAsset>(file.include)->text), kAuthoredContent);
    // Included parts come before the file's own. Nothing else is taken from the included file, so
    // its parts are decoded with this file's layer, `without` and sortingOrder.
    file.parts.insert(file.parts.begin(), cut.parts.begin(), cut.parts.end());
  }

  auto cell = std::make_shared<SuperCell>();
  // Starts empty rather than at 0, so that negative orders count: with -3 and -5 alone the highest
  // is -3.
  std::optional<int> highest;
  for (const PartSource& part : file.parts) {
    RuleTile& tile = cell->tiles.emplace_back();
    tile.name = part.name;
    tile.destroyUnusedTiles = part.destroyUnusedTiles;
    for (const RuleSource& rule : part.rules) tile.rules.push_back({rule.show, ReadPattern(rule.when)});
    for (const VariantSource& variant : part.variants) {
      const int order = file.sortingOrder + variant.sortingOrder;
      tile.variants.push_back({variant.name, LoadSprite(data, file, variant), part.position, variant.rotation,
                               variant.flipX, variant.flipY, order});
      highest = std::max(highest.value_or(order), order);
    }
  }
  cell->highestSortingOrder = highest.value_or(0);
  return cell;
}

}  // namespace purlwick
