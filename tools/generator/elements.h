// The fifteen elements: where each is introduced, and which of them a level holds.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "puzzle/rules/level_config.h"
#include "puzzle/rules/obstacle_kinds.h"

namespace purlwick::generator {

using Element = PurlwickObstaclePresentationKind;

struct Introduction {
  Element element;
  std::string_view name;  // the key of its row in pack_tbelementlevel
  int level;
};

// In the order of Element.
inline constexpr std::array<Introduction, 15> kIntroductions{{
    {Element::CardBox, "elevator", 6},
    {Element::ArrowHole, "arrow", 10},
    {Element::Layer, "layer", 13},
    {Element::CombinedHoles, "combine", 17},
    {Element::LockedHoleAndKeys, "lock", 21},
    {Element::Tower, "tower", 26},
    {Element::StarHole, "star", 33},
    {Element::FrozenHole, "frozen", 40},
    {Element::Stone, "stone", 46},
    {Element::Crates, "crates", 53},
    {Element::ColorFloor, "floor", 60},
    {Element::MysteryBlock, "secret", 68},
    {Element::CatGates, "gate", 76},
    {Element::Ropes, "rope", 85},
    {Element::Bomb, "bomb", 94},
}};

constexpr const Introduction& IntroductionOf(Element element) {
  return kIntroductions[static_cast<int>(element) - 1];
}
bool IsIntroduction(int level);

std::vector<Element> ElementsOf(const MvpLevelConfig& level);

// The level with the element's restrictions lifted. Elements that only supply cats, or a deadline, stay.
MvpLevelConfig Without(MvpLevelConfig level, Element element);

// Those on the board, then those in dispensers.
std::vector<MvpCatConfig> AllCats(const MvpLevelConfig& level);

}  // namespace purlwick::generator
