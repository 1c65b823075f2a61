/*
 * Turns the student's sort keys into numbers that can be compared. ParseSortKeys reads the key
 * words, the Needs functions tell which measurements those keys use, and the Add functions fill in
 * the ones that come from the day hours and friends. KeyValue makes each measurement a number
 * where smaller is better, and Rank joins them with earlier keys weighing more. RankFloor does the
 * same for an unfinished timetable, giving a rank that its completions cannot beat. Measurements
 * must be filled in before Rank reads them.
 */
#include "generator/sort_keys.h"

#include <algorithm>

#include "generator/preference_metrics.h"
#include "text/cp1254.h"
#include "text/text_helpers.h"

namespace kiremo::generator {

namespace {

// KeyWords lists the keys in this order and ParseSortKeys searches here, so a key left out cannot
// be entered.
constexpr SortKey kAllKeys[] = {SortKey::Days,  SortKey::Gaps,  SortKey::Late,   SortKey::Early,
                                SortKey::Walks, SortKey::Lunch, SortKey::Streak, SortKey::Friends};
// Above any number of sections or of free hours in a week.
constexpr int kManyHours = 63;
// Twelve bits hold 0 to 4095. The friends key reaches that top value: 63 * 64 + 63 = 4095.
constexpr int kKeyBits = 12;  // kMaxKeyValue fits

}  // namespace

std::string_view KeyWord(SortKey key) {
  switch (key) {
    case SortKey::Days: return "days";
    case SortKey::Gaps: return "gaps";
    case SortKey::Late: return "late";
    case SortKey::Early: return "early";
    case SortKey::Walks: return "walks";
    case SortKey::Lunch: return "lunch";
    case SortKey::Streak: return "streak";
    case SortKey::Friends: return "friends";
  }
  return {};
}

std::string KeyWords() {
  std::string words;
  for (const SortKey key : kAllKeys) words += (words.empty() ? "" : ", ") + std::string(KeyWord(key));
  return words;
}

// One unknown word rejects the whole list. A returned list has at least one key, in the order
// written.
std::optional<SortKeys> ParseSortKeys(std::string_view words) {
  SortKeys keys;
  for (const std::string& word : Explode(std::string(words), ",")) {
    const auto* key = std::find_if(std::begin(kAllKeys), std::end(kAllKeys),
                                   [&](SortKey k) { return KeyWord(k) == Trim(LowerAscii(word)); });
    if (key == std::end(kAllKeys)) return std::nullopt;
    // A repeated key keeps its first place: "days, Gaps, days" gives Days, Gaps. A second copy
    // could not change the order.
    if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
  }
  if (keys.empty()) return std::nullopt;
  return keys;
}

bool NeedsWalks(const SortKeys& keys) { return std::find(keys.begin(), keys.end(), SortKey::Walks) != keys.end(); }

bool NeedsSpan(const SortKeys& keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [](SortKey k) { return k == SortKey::Gaps || k == SortKey::Late || k == SortKey::Early; });
}

bool NeedsFriends(const SortKeys& keys) { return std::find(keys.begin(), keys.end(), SortKey::Friends) != keys.end(); }

bool NeedsPreferences(const SortKeys& keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [](SortKey k) { return k == SortKey::Lunch || k == SortKey::Streak || k == SortKey::Friends; });
}

namespace {

void AddFriends(Metrics& metrics, const MetricsTable& table, const int* path, int levels,
                const MetricsTable::DayHours& hours) {
  // Without friends there are no sections to share, so the table is not asked.
  metrics.shared = table.HasFriends() ? table.Shared(path, levels) : 0;
  metrics.common_free = CommonFreeHours(hours, table.FriendsBusy());
}

}  // namespace

// Fills in just what the keys ask for and leaves the other fields as they were, which spares the
// work for each timetable ranked.
void AddPreferences(Metrics& metrics, const MetricsTable& table, const int* path, int levels,
                    const MetricsTable::DayHours& hours, const SortKeys& keys) {
  for (const SortKey key : keys) {
    switch (key) {
      case SortKey::Lunch: metrics.lunch = LunchlessDays(hours); break;
      case SortKey::Streak: metrics.streak = LongestStreak(hours); break;
      case SortKey::Friends: AddFriends(metrics, table, path, levels, hours); break;
      default: break;
    }
  }
}

// Does not depend on the keys. The friends' fields are left alone when the table has no friends.
void AddAllPreferences(Metrics& metrics, const MetricsTable& table, const int* path, int levels,
                       const MetricsTable::DayHours& hours) {
  metrics.lunch = LunchlessDays(hours);
  metrics.streak = LongestStreak(hours);
  if (table.HasFriends()) AddFriends(metrics, table, path, levels, hours);
}

// Late is turned round by subtracting from 64: a first hour of 2 gives 62 and one of 5 gives 59,
// so the later start wins.
int KeyValue(const Metrics& metrics, SortKey key) {
  int value = 0;
  switch (key) {
    case SortKey::Days: value = metrics.days; break;
    case SortKey::Gaps: value = metrics.gaps; break;
    // Without classes a timetable starts as late and ends as early as any.
    case SortKey::Late: value = metrics.first_hour < 0 ? 0 : 64 - metrics.first_hour; break;
    case SortKey::Early: value = metrics.last_hour + 1; break;
    case SortKey::Walks: value = metrics.walks; break;
    case SortKey::Lunch: value = metrics.lunch; break;
    case SortKey::Streak: value = metrics.streak; break;
    // More shared sections first, then more common free hours.
    case SortKey::Friends:
      // The shared sections weigh 64 times as much as a free hour, and free hours stop at 63, so
      // they can only break ties. Two shared and 10 free give 61 * 64 + 53 = 3957; three shared
      // and none free give 60 * 64 + 63 = 3903, which is better.
      value = (kManyHours - std::min(metrics.shared, kManyHours)) * (kManyHours + 1) +
              (kManyHours - std::min(metrics.common_free, kManyHours));
      break;
  }
  // The cap keeps a value from spilling into the bits of the key before it.
  return std::min(value, kMaxKeyValue);
}

// With Days then Gaps, 3 days and 2 gaps give 3 * 4096 + 2 = 12290, while 2 days and 40 gaps give
// 8232 and rank better.
std::uint64_t Rank(const Metrics& metrics, const SortKeys& keys) {
  std::uint64_t rank = 0;
  for (const SortKey key : keys) rank = (rank << kKeyBits) | static_cast<std::uint64_t>(KeyValue(metrics, key));
  return rank;
}

// True when adding a section can never lower the key's value, so the value of a part is a lower
// bound for its completions.
bool KeyGrows(SortKey key) {
  switch (key) {
    case SortKey::Days:   // a day with a class keeps it
    case SortKey::Late:   // the first class can only move earlier
    case SortKey::Early:  // the last class can only move later
    case SortKey::Lunch:  // a class never frees an hour
    // More classes can lengthen the longest streak but not shorten it.
    case SortKey::Streak: return true;
    case SortKey::Gaps:     // a section can fill a gap
    case SortKey::Walks:    // grows too, but costs a walk over the cells
    case SortKey::Friends:  // a shared section makes it better
      return false;
  }
  return false;
}

// The first key decides: if it does not grow, RankFloor is 0 for any part and could rule nothing
// out.
bool KeysBound(const SortKeys& keys) { return !keys.empty() && KeyGrows(keys.front()); }

std::uint64_t RankFloor(const MetricsTable::DayHours& part, const SortKeys& keys) {
  Metrics metrics = MetricsTable::FromHours(part, NeedsSpan(keys));
  metrics.lunch = LunchlessDays(part);
  metrics.streak = LongestStreak(part);
  std::uint64_t rank = 0;
  bool bound = true;
  for (const SortKey key : keys) {
    // Once a key that can fall is met, it and all keys after it add 0. For Days, Gaps, Late and a
    // part with 2 days the floor is 2 << 24, with the lower 24 bits zero.
    bound = bound && KeyGrows(key);
    // The shift happens for unbounded keys too, so the floor lines up bit for bit with what Rank
    // returns.
    rank = (rank << kKeyBits) | (bound ? static_cast<std::uint64_t>(KeyValue(metrics, key)) : 0);
  }
  return rank;
}

const std::vector<SortChoice>& SortChoices() {
  // Converted at compile time, apart from the vector built at run time.
  static constexpr std::string_view kTexts[] = {
      "Oluşturma sırası"_w, "En az gün"_w,           "En az boşluk"_w,
      "En geç başlayan"_w,  "En erken biten"_w,      "En az bina değişikliği"_w,
      "Öğle arası olan"_w,  "En kısa ders dizisi"_w, "Arkadaşlarla en çok ortak"_w};
  // Built on the first call and kept, so the returned reference stays valid. The texts are matched
  // by index, so both lists must change together; the first choice has no keys and leaves the
  // order found.
  static const std::vector<SortChoice> choices = {
      {kTexts[0], "", {}},
      {kTexts[1], "days", {SortKey::Days}},
      {kTexts[2], "gaps", {SortKey::Gaps}},
      {kTexts[3], "late", {SortKey::Late}},
      {kTexts[4], "early", {SortKey::Early}},
      {kTexts[5], "walks", {SortKey::Walks}},
      {kTexts[6], "lunch", {SortKey::Lunch}},
      {kTexts[7], "streak", {SortKey::Streak}},
      {kTexts[8], "friends", {SortKey::Friends}},
  };
  return choices;
}

}  // namespace kiremo::generator
