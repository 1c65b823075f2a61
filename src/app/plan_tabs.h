#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/plan_history.h"
#include "app/unsaved_changes.h"
#include "generator/generator.h"

// The plans open in the window, one tab each. The window works on one plan
// at a time, the tab shown; every other tab keeps its plan as a value, with
// all the window showed of it, and gets it back when it is shown again.
namespace kiremo::app {

// A plan while another tab is shown.
struct PutAsidePlan {
  PlanState state;
  PlanHistory history;
  PlanState anchor;  // where undo of the next step goes back to
  UnsavedChanges::Ledger ledger;
  generator::Generator::Kept results;
  int listed_item = -1;  // the result list's selection; -1: the list was empty
  std::string fresh_inputs;
};

struct PlanTab {
  std::string name;                   // "Plan 2", "ders.dkf (kopya)": the title while there is no file
  std::optional<PutAsidePlan> aside;  // none for the tab shown
};

class PlanTabs {
 public:
  PlanTabs() { tabs_.push_back(PlanTab{NextName(), std::nullopt}); }

  int Count() const { return static_cast<int>(tabs_.size()); }
  int Current() const { return current_; }
  const PlanTab& Tab(int k) const { return tabs_[static_cast<std::size_t>(k)]; }
  PlanTab& Tab(int k) { return tabs_[static_cast<std::size_t>(k)]; }

  // A new tab after the one shown, which becomes shown; `aside` is the plan
  // of the tab that was shown. Empty names become "Plan N".
  void Add(PutAsidePlan aside, std::string name);
  // Shows tab k; `aside` is the plan of the tab that was shown. Returns
  // tab k's plan to bring back.
  PutAsidePlan Switch(int k, PutAsidePlan aside);
  // Closes the tab shown and shows its neighbour (the next one, else the
  // previous one), whose plan is returned. Only with more than one tab.
  PutAsidePlan CloseCurrent();
  // The title of a tab: the file's name, else its name; "*" while unsaved.
  static std::string Title(const std::string& name, const std::string& file, bool modified);

 private:
  std::string NextName() { return "Plan " + std::to_string(numbered_++); }

  int numbered_ = 1;
  std::vector<PlanTab> tabs_;
  int current_ = 0;
};

}  // namespace kiremo::app
