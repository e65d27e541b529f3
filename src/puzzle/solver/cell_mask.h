// A set of board cells in four machine words. The solver's boards have at most 254 cells, so
// "does this piece hit anything" is four ANDs.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace purlwick {

class CellMask {
 public:
  void Add(int cell) { words_[cell >> 6] |= uint64_t{1} << (cell & 63); }
  bool Contains(int cell) const { return (words_[cell >> 6] >> (cell & 63)) & 1; }

  bool Intersects(const CellMask& other) const {
    uint64_t common = 0;
    for (int i = 0; i < kWords; ++i) common |= words_[i] & other.words_[i];
    return common != 0;
  }

  CellMask& operator|=(const CellMask& other) {
    for (int i = 0; i < kWords; ++i) words_[i] |= other.words_[i];
    return *this;
  }

  CellMask operator&(const CellMask& other) const {
    CellMask common;
    for (int i = 0; i < kWords; ++i) common.words_[i] = words_[i] & other.words_[i];
    return common;
  }

  CellMask Without(const CellMask& other) const {
    CellMask rest;
    for (int i = 0; i < kWords; ++i) rest.words_[i] = words_[i] & ~other.words_[i];
    return rest;
  }

  // Calls visit(cell) in ascending order.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (int i = 0; i < kWords; ++i) {
      for (uint64_t word = words_[i]; word != 0; word &= word - 1) visit(i * 64 + std::countr_zero(word));
    }
  }

 private:
  static constexpr int kWords = 4;
  std::array<uint64_t, kWords> words_{};
};

}  // namespace purlwick
