#pragma once

#include "app/compare_sides.h"

namespace kiremo::app {

// The window that shows two plans side by side.
class CompareWindow {
 public:
  virtual ~CompareWindow() = default;
  // Opens the window with the two plans, or shows them in the window
  // already open.
  virtual void ShowComparison(const ComparedPlans& plans) = 0;
};

}  // namespace kiremo::app
