/*
 * Swaps plans between the window and its tabs: the caller hands in the plan leaving the window,
 * and Switch and CloseCurrent return the one to show. The tab at current_ holds no plan while
 * every other tab does, so each operation has to restore that.
 */
#include "app/plan_tabs.h"

#include <utility>

namespace kiremo::app {

void PlanTabs::Add(PutAsidePlan aside, std::string name) {
  tabs_[static_cast<std::size_t>(current_)].aside = std::move(aside);
  if (name.empty()) name = NextName();
  current_ += 1;
  tabs_.insert(tabs_.begin() + current_, PlanTab{std::move(name), std::nullopt});
}

PutAsidePlan PlanTabs::Switch(int k, PutAsidePlan aside) {
  // Stored before tab k is read, so switching to the tab already shown returns the same plan.
  tabs_[static_cast<std::size_t>(current_)].aside = std::move(aside);
  current_ = k;
  PutAsidePlan back = std::move(*Tab(k).aside);
  Tab(k).aside.reset();
  return back;
}

PutAsidePlan PlanTabs::CloseCurrent() {
  tabs_.erase(tabs_.begin() + current_);
  // Closing the last of three tabs leaves current_ 2 equal to the count 2, so it drops to 1;
  // otherwise the next tab has moved into the same position.
  if (current_ == Count()) current_ -= 1;
  PutAsidePlan back = std::move(*Tab(current_).aside);
  Tab(current_).aside.reset();
  return back;
}

std::string PlanTabs::Title(const std::string& name, const std::string& file, bool modified) {
  std::string title = file.empty() ? name : file.substr(file.find_last_of('/') + 1);
  return modified ? title + "*" : title;
}

}  // namespace kiremo::app
