#pragma once

#include <optional>
#include <string>

#include "generator/generator.h"
#include "generator/plan_comparison.h"
#include "generator/timetable.h"
#include "planner/plan_snapshot.h"
#include "planner/planner.h"

// Two plans weighed against each other: the window's plan and a plan file,
// or two alternatives of the result list. Each side is a plan as a file
// would keep it, so that either can become the plan in the window.
namespace kiremo::app {

enum class CompareSide { A, B };

struct ComparedSide {
  std::string name;  // Windows-1254: "3. alternatif", a file's name
  planner::PlanSnapshot plan;
  generator::Timetable timetable;
};

struct ComparedPlans {
  ComparedSide a;
  ComparedSide b;
  generator::Comparison comparison;
};

ComparedPlans ComparePlans(ComparedSide a, ComparedSide b);

// A plan of a file or of the window.
ComparedSide SideOfPlan(std::string name, planner::PlanSnapshot plan);

// List item `item` (1..ResultCount) of the last generation as a plan:
// `scratch`, a planner of its own, takes the rows of `rows` and commits the
// alternative's sections there as choosing it in the list would.
ComparedSide SideOfAlternative(const generator::Generator& generator, int item, const planner::PlanSnapshot& rows,
                               planner::Planner& scratch);

// The held alternative and the pair the window shows.
class Comparisons {
 public:
  // The first side added is held; the second makes a pair with it, which is
  // returned, and nothing is held any more.
  std::optional<ComparedPlans> Add(ComparedSide side);
  const std::optional<ComparedSide>& Held() const { return held_; }
  // The pair shown last, if any.
  void Show(ComparedPlans plans) { shown_ = std::move(plans); }
  const std::optional<ComparedPlans>& Shown() const { return shown_; }

 private:
  std::optional<ComparedSide> held_;
  std::optional<ComparedPlans> shown_;
};

}  // namespace kiremo::app
