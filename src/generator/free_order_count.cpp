// TimetableCounter's walk in the free order, built twice like the other
// walk: with the processor's population count and without it.
#include <bit>

#include "generator/count_arithmetic.h"
#include "generator/timetable_counter.h"

namespace kiremo::generator {

template <>
struct CountRun::FreeKernel<true> {
  [[gnu::target("popcnt")]] static std::uint64_t Count(CountRun& run, std::uint64_t remaining, int depth,
                                                       const std::uint64_t* open);
};

template <>
struct CountRun::FreeKernel<false> {
  static std::uint64_t Count(CountRun& run, std::uint64_t remaining, int depth, const std::uint64_t* open);
};

// The parts of the walk, inline into the two kernels. Open sets are one
// word per level, at the level's index.
class FreeOrderSteps {
 public:
  // The picks of level i and the last level among their open sections.
  template <bool kPopcnt>
  [[gnu::always_inline]] static std::uint64_t Pairs(const TimetableCounter& counter, int i, std::uint64_t open,
                                                    std::uint64_t last_open) {
    const TimetableCounter::Level& level = counter.levels_[i];
    const int bits = counter.pair_chunk_bits_;
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    const std::size_t planes = level.pair_planes;
    std::uint64_t total = 0;
    for (int q = 0; q < counter.pair_chunks_; ++q) {
      const std::size_t value = (q << bits) + ((last_open >> (q * bits)) & mask);
      const std::uint64_t* plane = level.pair_counts.data() + value * planes;
      if (planes == 4) {  // the usual: sections of weight 1, up to 15 per lookup
        total += Ones<kPopcnt>(open & plane[0]) + (Ones<kPopcnt>(open & plane[1]) << 1) +
                 (Ones<kPopcnt>(open & plane[2]) << 2) + (Ones<kPopcnt>(open & plane[3]) << 3);
        continue;
      }
      for (std::size_t k = 0; k < planes; ++k) total += Ones<kPopcnt>(open & plane[k]) << k;
    }
    return total;
  }

  // The timetables of the `remaining` levels (a set, holding the last one)
  // among their open sections.
  template <bool kPopcnt>
  [[gnu::always_inline]] static std::uint64_t Count(CountRun& run, std::uint64_t remaining, int depth,
                                                    const std::uint64_t* open) {
    const TimetableCounter& counter = run.counter_;
    const int m = counter.Levels();
    const int last = m - 1;
    const std::uint64_t others = remaining & ~(std::uint64_t{1} << last);
    if (others == 0) return Ones<kPopcnt>(open[last]);
    if ((others & (others - 1)) == 0) {
      ++run.steps_;
      const int i = std::countr_zero(others);
      return Pairs<kPopcnt>(counter, i, open[i], open[last]);
    }
    // The course with the fewest open sections branches least.
    int best = 0;
    std::uint64_t fewest = 65;
    for (std::uint64_t rest = others; rest != 0; rest &= rest - 1) {
      const int j = std::countr_zero(rest);
      const std::uint64_t n = Ones<kPopcnt>(open[j]);
      if (n < fewest) {
        fewest = n;
        best = j;
      }
    }
    const std::uint64_t below_levels = remaining & ~(std::uint64_t{1} << best);
    const TimetableCounter::Level& level = counter.levels_[best];
    std::uint64_t* below = run.avail_.data() + static_cast<std::size_t>(depth + 1) * m;
    std::uint64_t total = 0;
    for (std::uint64_t choices = open[best]; choices != 0; choices &= choices - 1) {
      const int x = std::countr_zero(choices);
      if (++run.steps_ >= run.next_poll_ && !run.Poll()) return 0;
      const std::uint64_t* fits = level.fits_any.data() + static_cast<std::size_t>(x) * m;
      bool any = true;
      for (std::uint64_t rest = below_levels; rest != 0; rest &= rest - 1) {
        const int j = std::countr_zero(rest);
        below[j] = open[j] & fits[j];
        any = any && below[j] != 0;
      }
      if (!any) continue;
      const std::uint64_t count = CountRun::FreeKernel<kPopcnt>::Count(run, below_levels, depth + 1, below);
      if (run.stopped_) return 0;
      total =
          AddHeld(total, level.unweighted ? count : MulHeld(level.weights[x], count, run.saturated_), run.saturated_);
    }
    return total;
  }
};

std::uint64_t CountRun::FreeKernel<true>::Count(CountRun& run, std::uint64_t remaining, int depth,
                                                const std::uint64_t* open) {
  return FreeOrderSteps::Count<true>(run, remaining, depth, open);
}

std::uint64_t CountRun::FreeKernel<false>::Count(CountRun& run, std::uint64_t remaining, int depth,
                                                 const std::uint64_t* open) {
  return FreeOrderSteps::Count<false>(run, remaining, depth, open);
}

std::uint64_t CountRun::FreeCount(int depth, const std::uint64_t* open) {
  const int m = counter_.Levels();
  const std::uint64_t remaining =
      (m == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << m) - 1) & ~((std::uint64_t{1} << depth) - 1);
  return popcnt_ ? FreeKernel<true>::Count(*this, remaining, depth, open)
                 : FreeKernel<false>::Count(*this, remaining, depth, open);
}

}  // namespace kiremo::generator
