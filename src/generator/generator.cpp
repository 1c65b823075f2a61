/*
 * Turns the chosen course rows into a list of timetables and applies the one picked from it to the
 * planner. btnYerlestirClick checks the input, collects and stores candidates, then calls FreeTree
 * and BuildTree; Listing or NothingFound words the outcome. Results holds positions in Candidates,
 * and metrics_ and order_ describe the same search, so a change to one has to keep the others in
 * step. List items count from 1 and reach a Results entry through order_. During a search SoFar
 * overwrites the same members before it tells the listener.
 */
#include "generator/generator.h"

#include "generator/clash_explanation.h"
#include "generator/constraint_note.h"
#include "generator/generator_messages.h"
#include "generator/hour_window.h"
#include "generator/result_order.h"
#include "generator/result_texts.h"
#include "planner/markers.h"

namespace kiremo::generator {

namespace {

Notice Tell(std::string_view caption, std::string text) {
  return {std::string(caption), std::move(text), Icon::Warning};
}

// "1. ve 2. satır", "1., 4. ve 9. satır".
std::string RowsText(const std::vector<int>& rows) {
  std::string text;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // The first row is tested before the last, so a single row gets no " ve ": {3} gives "3." and
    // {2, 5} gives "2. ve 5.".
    text += (k == 0 ? "" : k + 1 == rows.size() ? " ve " : ", ") + std::to_string(rows[k]) + ".";
  }
  return text + std::string(" satır"_w);
}

}  // namespace

std::vector<Notice> BoxesToShow(const Generation& generation) {
  std::vector<Notice> boxes = generation.notices;
  // Saying why nothing fits is information: nothing went wrong.
  if (generation.explanation && !boxes.empty()) {
    boxes.back() = {std::string(kBilgi), generation.explanation->text, Icon::Information};
  }
  return boxes;
}

Generator::Generator(planner::Planner& planner, catalogue::CatalogueQuery& query1)
    : planner_(planner), query1_(query1) {}

Generation Generator::btnYerlestirClick(const GeneratorPanel& panel) {
  // An hour window that no section can fit would be blamed on a course.
  if (auto fault = HourWindowFault(panel.first_hour, panel.end_hour)) throw HourWindowError(*fault);
  int rows_with_sections = 0;
  for (int row = 1; row <= planner::kRows; ++row) {
    if (planner_.Row(row).section.Count() > 0) ++rows_with_sections;
  }
  // A course chosen twice can only clash with itself or repeat a timetable:
  // said at once, however long the search would take to find that out.
  std::optional<Explanation> repeated;
  if (rows_with_sections >= 2) repeated = RepeatedCourse();
  // Everything that can fail on the student's input runs first, so that a
  // failure leaves the preview, the list and the old results in place.
  CandidateCollection collection;
  if (rows_with_sections >= 2 && !repeated) collection = CollectCandidates(planner_, panel, query1_);

  planner_.GeciciSil();
  // These three returns come before FreeTree, so Results and Candidates still hold the previous
  // generation, although the count of 0 leaves the list empty.
  if (rows_with_sections == 0) return {0, {Tell(kMesaj, std::string(kNoCourse))}, {}};
  if (rows_with_sections == 1) return {0, {Tell(kMesaj, std::string(kOneCourse))}, {}};
  if (repeated) return {0, {Tell(kMesaj, repeated->text)}, repeated};

  Generation generation;
  generation.explanation = std::move(collection.explanation);
  // Taken out before the next line moves the collection away; NothingFound needs the cuts after
  // the search.
  const std::map<std::string, ConstraintCut> cuts = std::move(collection.cuts);
  CandidateCount = UygunDersleriKaydet(std::move(collection), generation.notices);
  // On -1 the failure is already among the notices, and the old Results still match the untouched
  // Candidates.
  if (CandidateCount == -1) return generation;
  FreeTree();
  BuildTree();

  if (ResultCount == 0) return NothingFound(cuts);
  return Listing();
}

// Why nothing is listed: proven impossible (the box of the window's first
// version, whose text the explanation replaces), or stopped before anything
// was found, with the courses that could not be placed together so far.
Generation Generator::NothingFound(const std::map<std::string, ConstraintCut>& cuts) const {
  const bool stopped = last_end_ == SearchEnd::Stopped;
  // A stopped search has proven nothing, so ExplainClash gets false for it.
  std::optional<Explanation> why = ExplainClash(Candidates, !stopped);
  if (why) why->text += ConstraintNote(why->courses, cuts);
  if (!stopped) return {0, {Tell(kEdebiMesaj, std::string(kImpossible))}, std::move(why)};
  std::string text = StoppedEmptyText(OutOfTime());
  if (why) {
    // The notice takes the same text as the explanation, so the box reads alike whichever of them
    // BoxesToShow uses.
    why->text = text + " " + why->text;
    text = why->text;
  }
  return {0, {Tell(kMesaj, text)}, std::move(why)};
}

// Compares course texts and reports the repeated course with the lowest row: a code in rows 2, 5
// and 7 returns at row 2 with all three. kBos and kSecin are skipped, or several rows holding them
// would count as one repeated course.
std::optional<Explanation> Generator::RepeatedCourse() const {
  for (int row = 1; row <= planner::kRows; ++row) {
    const std::string code = planner_.Row(row).course.Text();
    if (code.empty() || code == planner::kBos || code == planner::kSecin) continue;
    std::vector<int> rows;
    for (int other = 1; other <= planner::kRows; ++other) {
      if (planner_.Row(other).course.Text() == code) rows.push_back(other);
    }
    if (rows.size() > 1 && rows.front() == row) {
      return Explanation{{code}, {}, code + std::string(kSameCourse) + RowsText(rows) + std::string(kSameCourseAfter)};
    }
  }
  return std::nullopt;
}

Generation Generator::Listing() const {
  Generation generation;
  generation.listed = ResultCount;
  // Goes by the keys the search ran with, since they decided which timetables were kept. last_end_
  // has one value, so at most one box follows, and none after a complete search.
  const Listed which = searched_by_.empty() ? Listed::First : Listed::Best;
  if (last_end_ == SearchEnd::LimitReached) {
    generation.notices.push_back(Tell(kMesaj, LimitReachedText(ResultCount, Total, which)));
  }
  if (last_end_ == SearchEnd::Stopped) {
    generation.notices.push_back(Tell(kMesaj, StoppedText(ResultCount, Total, which, OutOfTime())));
  }
  return generation;
}

int Generator::UygunDersleriKaydet(CandidateCollection collection, std::vector<Notice>& notices) {
  if (!collection.failure.empty()) {
    notices.push_back(Tell(kHata, collection.failure));
    return -1;
  }
  Candidates = std::move(collection.candidates);
  return static_cast<int>(Candidates.size());
}

Generator::Kept Generator::TakeResults() {
  // The values follow the order of Kept's fields; the two int counts could be swapped without a
  // compile error.
  Kept kept{std::move(Candidates), CandidateCount,      std::move(Results), ResultCount, Total, last_end_,
            searched_by_,          std::move(metrics_), std::move(order_)};
  // Moving leaves containers with unspecified contents and numbers unchanged, so the members are
  // reset by hand. keys_ and friends_ stay, as they serve the next search.
  Candidates.clear();
  CandidateCount = 0;
  Results = {};
  ResultCount = 0;
  Total = 0;
  last_end_ = SearchEnd::Complete;
  searched_by_.clear();
  metrics_ = {};
  order_.clear();
  return kept;
}

void Generator::PutResults(Kept kept) {
  Candidates = std::move(kept.candidates);
  CandidateCount = kept.candidate_count;
  Results = std::move(kept.results);
  ResultCount = kept.result_count;
  Total = kept.total;
  last_end_ = kept.end;
  searched_by_ = std::move(kept.searched_by);
  metrics_ = std::move(kept.metrics);
  order_ = std::move(kept.order);
}

void Generator::FreeTree() {
  Results = Alternatives();
  ResultCount = 0;
  Total = 0;
  order_.clear();
}

void Generator::BuildTree() {
  // The results so far are listed with the search's keys and metrics.
  searched_by_ = keys_;
  const FriendWeeks* friends = friends_ ? &*friends_ : nullptr;
  metrics_ = RankingTable(Candidates, friends);
  // While this is set, SummaryText uses the running wording, which the listener may ask for during
  // the call below.
  searching_ = true;
  SearchOutcome outcome = SearchCombinations(Candidates, {.limit = kResultLimit,
                                                          .keys = keys_,
                                                          .monitor = monitor_,
                                                          .so_far = so_far_listener_ ? &so_far_ : nullptr,
                                                          .friends = friends});
  searching_ = false;
  Results = std::move(outcome.alternatives);
  ResultCount = Results.Count();
  Total = outcome.total;
  last_end_ = outcome.end;
  // An empty order_ means the order found. With {2, 0, 1}, list item 1 shows Results entry 2.
  order_ = keys_.empty() ? std::vector<int>() : OrderByRank(outcome.ranks);
}

// BuildTree passes this observer only when a listener is set; calling an empty std::function would
// throw. The listener runs last because it reads the members filled before it.
void Generator::SoFar::Show(SearchOutcome so_far) {
  Generator& g = generator_;
  g.Results = std::move(so_far.alternatives);
  g.ResultCount = g.Results.Count();
  g.Total = so_far.total;
  g.order_ = g.keys_.empty() ? std::vector<int>() : OrderByRank(so_far.ranks);
  g.so_far_listener_();
}

void Generator::SetSortKeys(const SortKeys& keys) {
  if (keys == keys_) return;
  keys_ = keys;
  // Reorders what the last search kept and brings in no other timetable, so WhichListed may change
  // from Best to Some.
  order_ = keys_.empty() ? std::vector<int>() : OrderBy(Results, metrics_, keys_);
}

// PathOf fills in the candidate positions of one result, from which the table works out the
// metrics. The item must lie in 1..ResultCount, as ResultOfItem does not check it.
Metrics Generator::MetricsOfItem(int item) const {
  std::vector<int> path;
  PathOf(Results, ResultOfItem(item), path);
  Metrics metrics = metrics_.Of(path.data(), Results.Levels());
  AddAllPreferences(metrics, metrics_, path.data(), Results.Levels(), metrics_.HoursOf(path.data(), Results.Levels()));
  return metrics;
}

// Best holds only while the list's keys equal those of the search. Sorting after a search without
// keys gives Some, because that search did not choose by them.
Listed Generator::WhichListed() const {
  if (searched_by_.empty()) return keys_.empty() ? Listed::First : Listed::Some;
  return searched_by_ == keys_ ? Listed::Best : Listed::Some;
}

std::string Generator::SummaryText() const {
  if (searching_) return RunningSummaryText(ResultCount, Total, WhichListed());
  return generator::SummaryText(ResultCount, Total, last_end_ == SearchEnd::Stopped, WhichListed());
}

std::string Generator::ItemText(int k) const {
  if (k == 0) return SummaryText();
  return AlternativeText(k, MetricsOfItem(k), NeedsWalks(keys_));
}

void Generator::ComboBox31Change(int item) {
  // The reset empties the candidates (and the list) but keeps the results.
  if (item <= 0 || item > ResultCount || Candidates.empty()) return;
  // Clears every row first, so a row that the alternative does not use keeps no older section.
  OtomatikSifirla();
  const int k = ResultOfItem(item);
  for (int level = Results.Levels() - 1; level >= 0; --level) {
    const TTreeDers& c = Candidates[Results.Candidate(k, level)];
    planner_.SelectSection(c.Row, c.SectionIndex);
    planner_.BilgiKaydet(c.Row);
    planner_.KaliciBoya(c.Row);
  }
}

void Generator::OtomatikSifirla() {
  for (int row = 1; row <= planner::kRows; ++row) planner_.RemoveRow(row);
}

}  // namespace kiremo::generator
