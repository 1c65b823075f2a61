// TimetableCounter's free order: which sections of every course fit each
// section, and the tables that count the last two courses at once.
#include <algorithm>
#include <bit>

#include "generator/timetable_counter.h"

namespace kiremo::generator {

namespace {

// A lookup covers up to this many of the last course's sections: 2^12
// entries of a few words, so that the tables stay in the processor's cache.
constexpr int kMostChunkBits = 12;
// The courses are told apart by the bits of a word.
constexpr int kMostLevels = 64;

}  // namespace

void TimetableCounter::PlanFreeOrder() {
  const int m = Levels();
  if (tail_.split >= 0 || !single_words_ || m < 2 || m > kMostLevels) return;
  free_order_ = true;
  for (int i = 0; i < m; ++i) {
    Level& level = levels_[i];
    level.class_of_byte = {};  // nothing below a level is remembered in this order
    level.fits_any.assign(static_cast<std::size_t>(level.sections) * m, 0);
    for (int x = 0; x < level.sections; ++x) {
      for (int j = 0; j < m; ++j) {
        if (j == i) continue;
        const Level& other = levels_[j];
        std::uint64_t& fits = level.fits_any[static_cast<std::size_t>(x) * m + j];
        for (int y = 0; y < other.sections; ++y) {
          bool apart = true;
          for (std::size_t w = 0; w < words_; ++w)
            apart = apart && !(level.masks[x * words_ + w] & other.masks[y * words_ + w]);
          if (apart) fits |= std::uint64_t{1} << y;
        }
      }
    }
  }
  const int last_sections = levels_.back().sections;
  pair_chunks_ = std::max(1, (last_sections + kMostChunkBits - 1) / kMostChunkBits);
  pair_chunk_bits_ = (last_sections + pair_chunks_ - 1) / pair_chunks_;
  const std::size_t values = std::size_t{1} << pair_chunk_bits_;
  for (int i = 0; i + 1 < m; ++i) {
    Level& level = levels_[i];
    const std::uint64_t heaviest =
        level.weights.empty() ? 1 : *std::max_element(level.weights.begin(), level.weights.end());
    level.pair_planes =
        std::max<std::size_t>(1, std::bit_width(heaviest * static_cast<std::uint64_t>(pair_chunk_bits_)));
    level.pair_counts.assign(pair_chunks_ * values * level.pair_planes, 0);
    for (int q = 0; q < pair_chunks_; ++q) {
      for (std::size_t v = 0; v < values; ++v) {
        std::uint64_t* planes = level.pair_counts.data() + (q * values + v) * level.pair_planes;
        const std::uint64_t chunk = static_cast<std::uint64_t>(v) << (q * pair_chunk_bits_);
        for (int x = 0; x < level.sections; ++x) {
          const std::uint64_t fitting = std::popcount(chunk & level.fits_any[static_cast<std::size_t>(x) * m + m - 1]);
          const std::uint64_t count = fitting * level.weights[x];
          for (std::size_t k = 0; k < level.pair_planes; ++k) {
            if (count >> k & 1) planes[k] |= std::uint64_t{1} << x;
          }
        }
      }
    }
  }
}

}  // namespace kiremo::generator
