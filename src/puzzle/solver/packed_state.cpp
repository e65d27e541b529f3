/*
 * Lays out the packed state by adding up field sizes, hashes such states in two ways, and
 * allocates the arena that holds them. The layout's final stride is the length that the arena and
 * its copies and comparisons work with.
 */
#include "puzzle/solver/packed_state.h"

#include <limits>
#include <stdexcept>
#include <utility>

#include "base/format.h"

namespace purlwick {

PurlwickStateLayout::PurlwickStateLayout(int pieces, int cats, int dispensers, int ropes, int barricades,
                                         int groups) {
  // Returns the old end as the field's offset and moves the end on. With 10 pieces the positions
  // start at 0, the removed bits at 10, the inner layer bits at 12 and the outer progress at 14.
  const auto take = [this](int bytes) { return std::exchange(StateStride, StateStride + bytes); };
  PiecePositionsOffset = take(pieces);
  PieceRemovedBitsOffset = take(BitsetByteCount(pieces));
  PieceInnerLayerBitsOffset = take(BitsetByteCount(pieces));
  PieceOuterProgressOffset = take(pieces);
  PieceInnerProgressOffset = take(pieces);
  PieceKeyProgressOffset = take(pieces);
  PieceIceProgressOffset = take(pieces);
  PieceMysteryProgressOffset = take(pieces);
  PieceCrateProgressOffset = take(pieces);
  CatPositionsOffset = take(cats);
  DispenserQueueHeadsOffset = take(dispensers);
  RopeRemainingOffset = take(ropes);
  BarricadeRemainingOffset = take(barricades);
  CombinedGroupActiveBitsOffset = take(BitsetByteCount(groups));
  RemainingGoalCountOffset = take(2);
}

uint8_t PurlwickStateLayout::ToByte(int value, std::string_view field_name) {
  // Without this check 256 would be stored as 0.
  if (value < 0 || value > 255)
    throw std::invalid_argument(Format("{0}超出 byte 范围: {1}。", field_name, value));
  return static_cast<uint8_t>(value);
}

uint64_t PurlwickStateHasher::Compute(std::span<const uint8_t> bytes) {
  uint64_t hash = 0xcbf29ce484222325;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
  return hash;
}

uint32_t PurlwickStateHasher::ComputeForLookup(std::span<const uint8_t> bytes) {
  uint64_t hash = 0;
  const auto mix = [&hash](uint64_t word) {
    hash = (hash ^ word) * 0x9e3779b97f4a7c15;
    // Multiplying carries bits only upwards, so the high half is folded into the low half, which
    // is what gets returned.
    hash ^= hash >> 32;
  };
  size_t at = 0;
  // 20 bytes give two whole words and a tail of 4 bytes.
  for (uint64_t word; at + sizeof word <= bytes.size(); at += sizeof word) {
    std::memcpy(&word, bytes.data() + at, sizeof word);
    mix(word);
  }
  uint64_t tail = 0;
  for (; at < bytes.size(); ++at) tail = tail << 8 | bytes[at];
  mix(tail);
  // The tails {5} and {0, 5} both read as 5; the length tells them apart.
  mix(bytes.size());
  return static_cast<uint32_t>(hash);
}

PurlwickStateArena::PurlwickStateArena(int node_capacity, int state_stride)
    : node_capacity_(node_capacity), stride_(state_stride) {
  if (node_capacity < 1) throw std::out_of_range("nodeCapacity");
  if (state_stride < 1) throw std::out_of_range("stateStride");
  // The extra node is the scratch. The 64-bit product cannot wrap, and the limit below keeps the
  // int offsets in State from overflowing.
  const int64_t size = (int64_t{node_capacity} + 1) * state_stride;
  if (size > std::numeric_limits<int>::max())
    throw std::overflow_error("Arithmetic operation resulted in an overflow.");
  states_ = std::make_unique_for_overwrite<uint8_t[]>(size);
  generations_.resize(node_capacity);
}

}  // namespace purlwick
