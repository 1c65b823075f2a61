/*
 * Builds the sides of a plan comparison, from a plan or from one of the generator's alternatives,
 * and pairs two of them with the result of comparing their timetables.
 */
#include "app/compare_sides.h"

#include <utility>

namespace kiremo::app {

ComparedPlans ComparePlans(ComparedSide a, ComparedSide b) {
  // Must run before the sides are moved into the result.
  generator::Comparison comparison = generator::Compare(a.timetable, b.timetable);
  return {std::move(a), std::move(b), std::move(comparison)};
}

ComparedSide SideOfPlan(std::string name, planner::PlanSnapshot plan) {
  generator::Timetable timetable = generator::TimetableOfPlan(plan);
  return {std::move(name), std::move(plan), std::move(timetable)};
}

ComparedSide SideOfAlternative(const generator::Generator& generator, int item, const planner::PlanSnapshot& rows,
                               planner::Planner& scratch) {
  ComparedSide side{std::to_string(item) + ". alternatif", {}, generator::TimetableOfItem(generator, item)};
  // The alternative's section indexes refer to these rows, so they are restored before its
  // sections are selected.
  scratch.Restore(rows, {});
  for (int row = 1; row <= planner::kRows; ++row) scratch.RemoveRow(row);
  // In the order choosing the alternative in the list commits its sections.
  for (auto section = side.timetable.rbegin(); section != side.timetable.rend(); ++section) {
    scratch.SelectSection(section->Row, section->SectionIndex);
    scratch.BilgiKaydet(section->Row);
    scratch.KaliciBoya(section->Row);
  }
  side.plan = scratch.Snapshot();
  return side;
}

std::optional<ComparedPlans> Comparisons::Add(ComparedSide side) {
  if (!held_) {
    held_ = std::move(side);
    return std::nullopt;
  }
  ComparedPlans plans = ComparePlans(std::move(*held_), std::move(side));
  // A moved-from optional still holds a value: without the reset a third side would be paired at
  // once instead of waiting for a fourth.
  held_.reset();
  return plans;
}

}  // namespace kiremo::app
