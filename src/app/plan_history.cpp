/*
 * Keeps the plan's steps for undo and redo as whole states, before and after. done_ splits the
 * list: Undo moves it back, Redo forward, and Record cuts off what lies beyond it before adding a
 * step.
 */
#include "app/plan_history.h"

#include <utility>

#include "text/text_helpers.h"

namespace kiremo::app {

bool operator==(const generator::GeneratorPanel& a, const generator::GeneratorPanel& b) {
  return a.first_hour == b.first_hour && a.end_hour == b.end_hour && a.free_days == b.free_days &&
         a.unwanted_buildings == b.unwanted_buildings && a.own_department_only == b.own_department_only &&
         a.own_department == b.own_department;
}

bool operator==(const PlanState& a, const PlanState& b) {
  return a.plan == b.plan && a.teachers == b.teachers && a.panel == b.panel && a.document == b.document;
}

void PlanHistory::Record(std::string name, PlanState before, PlanState after, bool joins) {
  // Tested before the cut below, so a step that changes nothing leaves the undone steps to redo.
  if (before == after) return;
  steps_.resize(done_);
  if (joins && !steps_.empty() && steps_.back().joins) {
    steps_.back().name = std::move(name);
    // A to B, then B to C, becomes A to C.
    steps_.back().after = std::move(after);
    return;
  }
  if (steps_.size() == kMostSteps) steps_.erase(steps_.begin());
  steps_.push_back({std::move(name), std::move(before), std::move(after), joins});
  done_ = steps_.size();
}

const PlanState& PlanHistory::Undo() {
  // The returned reference holds until the next Record or Clear.
  --done_;
  return steps_[done_].before;
}

const PlanState& PlanHistory::Redo() {
  ++done_;
  return steps_[done_ - 1].after;
}

void PlanHistory::Clear() {
  steps_.clear();
  done_ = 0;
}

bool HistoryNames(const PlanHistory& history, const std::string& department) {
  bool named = false;
  history.ForEachState([&](const PlanState& state) {
    // Three combos a row: row 2 reads combos[3].
    for (int row = 1; row <= planner::kRows; ++row)
      named = named || SameTextIgnoringCase(state.plan.combos[3 * row - 3], department);
  });
  return named;
}

}  // namespace kiremo::app
