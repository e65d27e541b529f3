// Everything a move can change, as one short byte string of a fixed length per level; where each
// part lies in it; its hash; and the pool in which a search keeps its states side by side.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace purlwick {

// Byte offsets into a packed state, in byte order. Bit sets hold entry i in bit i % 8 of byte i / 8.
struct PurlwickStateLayout {
  PurlwickStateLayout() = default;
  PurlwickStateLayout(int pieces, int cats, int dispensers, int ropes, int barricades, int groups);

  int PiecePositionsOffset = 0;  // the anchor's cell; RemovedCell once the piece has left
  int PieceRemovedBitsOffset = 0;
  int PieceInnerLayerBitsOffset = 0;
  int PieceOuterProgressOffset = 0;
  int PieceInnerProgressOffset = 0;
  int PieceKeyProgressOffset = 0;
  int PieceIceProgressOffset = 0;
  int PieceMysteryProgressOffset = 0;  // counts down
  int PieceCrateProgressOffset = 0;
  int CatPositionsOffset = 0;         // RemovedCell when eaten or inside a dispenser
  int DispenserQueueHeadsOffset = 0;  // cats handed out so far
  int RopeRemainingOffset = 0;
  int BarricadeRemainingOffset = 0;
  int CombinedGroupActiveBitsOffset = 0;
  int RemainingGoalCountOffset = 0;  // two bytes, low first
  int StateStride = 0;

  static int BitsetByteCount(int count) { return (count + 7) / 8; }
  // Throws std::invalid_argument, naming the field, for a value that does not fit.
  static uint8_t ToByte(int value, std::string_view field_name);
};

struct PurlwickStateHasher {
  // FNV-1a: the hash that results, routes and reports carry.
  static uint64_t Compute(std::span<const uint8_t> bytes);
  // For tables inside one search only. It takes eight bytes at a time, where FNV-1a would cost more
  // than the move that made the state.
  static uint32_t ComputeForLookup(std::span<const uint8_t> bytes);
};

// A packed state that owns its bytes, with its hash. Equality compares the bytes too.
struct PurlwickCapturedState {
  PurlwickCapturedState() = default;
  explicit PurlwickCapturedState(std::span<const uint8_t> bytes)
      : Hash(PurlwickStateHasher::Compute(bytes)), Bytes(bytes.begin(), bytes.end()) {}

  uint64_t Hash = 0;
  std::vector<uint8_t> Bytes;

  bool operator==(const PurlwickCapturedState&) const = default;
};

// Nodes 0 to NodeCapacity - 1, then the scratch node, where a successor is written before the search
// knows whether to keep it. A node's bytes mean nothing until they are written.
class PurlwickStateArena {
 public:
  // Throws std::out_of_range for a size below 1 and std::overflow_error above 2 GB.
  PurlwickStateArena(int node_capacity, int state_stride);

  int NodeCapacity() const { return node_capacity_; }
  int StateStride() const { return stride_; }
  int ScratchNodeIndex() const { return node_capacity_; }

  std::span<uint8_t> State(int node) { return {states_.get() + node * stride_, size_t(stride_)}; }
  std::span<const uint8_t> State(int node) const { return {states_.get() + node * stride_, size_t(stride_)}; }
  std::span<uint8_t> Scratch() { return State(ScratchNodeIndex()); }

  // `state` must be one stride long.
  void CopyState(std::span<const uint8_t> state, int node) {
    std::memcpy(State(node).data(), state.data(), stride_);
  }
  bool StateEquals(int left, int right) const {
    return std::memcmp(State(left).data(), State(right).data(), stride_) == 0;
  }
  uint64_t ComputeHash(int node) const { return PurlwickStateHasher::Compute(State(node)); }

  // A node's generation grows each time it is given another state, and is never 0 again.
  uint32_t GetGeneration(int node) const { return generations_[node]; }
  void PrepareNodeForReuse(int node) {
    if (++generations_[node] == 0) generations_[node] = 1;
  }

 private:
  int node_capacity_;
  int stride_;
  std::unique_ptr<uint8_t[]> states_;  // left uninitialised, so that unused nodes cost no memory
  std::vector<uint32_t> generations_;
};

}  // namespace purlwick
