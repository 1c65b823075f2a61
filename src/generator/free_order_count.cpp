// TimetableCounter's walk in the free order, built twice like the other
// walk: with the processor's population count and without it.
#include <bit>
#include <utility>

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
    const std::size_t chunk_values = std::size_t{1} << bits;
    const std::uint64_t* chunk = level.pair_counts.data();
    std::uint64_t total = 0;
    if (planes == 4) {  // the usual: sections of weight 1, up to 15 per lookup
      for (int q = 0; q < counter.pair_chunks_; ++q, chunk += chunk_values * 4, last_open >>= bits) {
        const std::uint64_t* plane = chunk + (last_open & mask) * 4;
        total += Ones<kPopcnt>(open & plane[0]) + (Ones<kPopcnt>(open & plane[1]) << 1) +
                 (Ones<kPopcnt>(open & plane[2]) << 2) + (Ones<kPopcnt>(open & plane[3]) << 3);
      }
      return total;
    }
    for (int q = 0; q < counter.pair_chunks_; ++q, chunk += chunk_values * planes, last_open >>= bits) {
      const std::uint64_t* plane = chunk + (last_open & mask) * planes;
      for (std::size_t k = 0; k < planes; ++k) total += Ones<kPopcnt>(open & plane[k]) << k;
    }
    return total;
  }

  // `total` and the `count` timetables below section x of `level`, each as
  // many times as the section's weight.
  [[gnu::always_inline]] static std::uint64_t AddPicks(CountRun& run, const TimetableCounter::Level& level, int x,
                                                       std::uint64_t count, std::uint64_t total) {
    return AddHeld(total, level.unweighted ? count : MulHeld(level.weights[x], count, run.saturated_), run.saturated_);
  }

  // The picks of levels i and j and the last level among their open
  // sections: the most frequent count, so it calls nothing deeper.
  template <bool kPopcnt>
  [[gnu::always_inline]] static std::uint64_t Triple(CountRun& run, int i, int j, std::uint64_t open_i,
                                                     std::uint64_t open_j, std::uint64_t open_last) {
    const TimetableCounter& counter = run.counter_;
    const std::size_t m = static_cast<std::size_t>(counter.Levels());
    if (Ones<kPopcnt>(open_j) < Ones<kPopcnt>(open_i)) {
      std::swap(i, j);
      std::swap(open_i, open_j);
    }
    const TimetableCounter::Level& level = counter.levels_[i];
    std::uint64_t total = 0;
    for (std::uint64_t choices = open_i; choices != 0; choices &= choices - 1) {
      const int x = std::countr_zero(choices);
      run.steps_ += 2;
      if (run.steps_ >= run.next_poll_ && !run.Poll()) return 0;
      const std::uint64_t* fits = level.fits_any.data() + static_cast<std::size_t>(x) * m;
      const std::uint64_t below_j = open_j & fits[j];
      const std::uint64_t below_last = open_last & fits[m - 1];
      total = AddPicks(run, level, x, Pairs<kPopcnt>(counter, j, below_j, below_last), total);
    }
    return total;
  }

  // Of the `levels`, the one with the fewest open sections: it branches least.
  template <bool kPopcnt>
  [[gnu::always_inline]] static int Fewest(std::uint64_t levels, const std::uint64_t* open) {
    int best = 0;
    std::uint64_t fewest = 65;
    for (std::uint64_t rest = levels; rest != 0; rest &= rest - 1) {
      const int j = std::countr_zero(rest);
      const std::uint64_t n = Ones<kPopcnt>(open[j]);
      if (n < fewest) {
        fewest = n;
        best = j;
      }
    }
    return best;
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
    if (Ones<kPopcnt>(others) == 2) {
      const int i = std::countr_zero(others);
      const int j = std::countr_zero(others & (others - 1));
      return Triple<kPopcnt>(run, i, j, open[i], open[j], open[last]);
    }
    const int best = Fewest<kPopcnt>(others, open);
    const std::uint64_t below_levels = remaining & ~(std::uint64_t{1} << best);
    const TimetableCounter::Level& level = counter.levels_[best];
    std::uint64_t* below = run.avail_.data() + static_cast<std::size_t>(depth + 1) * m;
    // Four levels: the three below are counted here, without a deeper call.
    const std::uint64_t below_others = below_levels & ~(std::uint64_t{1} << last);
    const bool triple_below = Ones<kPopcnt>(below_others) == 2;
    const int first_below = std::countr_zero(below_others);
    const int second_below = std::countr_zero(below_others & (below_others - 1));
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
      std::uint64_t count;
      if (triple_below) {
        count = Triple<kPopcnt>(run, first_below, second_below, below[first_below], below[second_below], below[last]);
      } else {
        count = CountRun::FreeKernel<kPopcnt>::Count(run, below_levels, depth + 1, below);
      }
      if (run.stopped_) return 0;
      total = AddPicks(run, level, x, count, total);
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
