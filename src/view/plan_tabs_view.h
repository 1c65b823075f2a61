#pragma once

#include <string>
#include <vector>

namespace kiremo::ui {

// The plans open in the window, one tab each. The bar is hidden while one
// plan is open, so that the window is as it always was.
class PlanTabsView {
 public:
  virtual ~PlanTabsView() = default;
  // Each plan's title ("Plan 1", a file's name, with "*" while unsaved) and
  // the plan shown.
  virtual void ShowTabs(const std::vector<std::string>& titles, int current) = 0;
};

}  // namespace kiremo::ui
