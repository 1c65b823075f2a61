#pragma once

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <functional>

#include "app/app.h"
#include "view/plan_tabs_view.h"

namespace kiremo::shell {

// The open plans on the real window: a tab bar above the course rows,
// hidden while one plan is open, and "Tüm planların CRN listesi", offered
// only with several plans.
class QtPlanTabsView : public ui::PlanTabsView {
 public:
  QtPlanTabsView(QTabBar* bar, QAction* all_crns) : bar_(bar), all_crns_(all_crns) {}

  void ShowTabs(const std::vector<std::string>& titles, int current) override;
  // Runs when the bar appears or goes, so that the window makes room for it.
  std::function<void(bool shown)> on_shown;

 private:
  QTabBar* bar_;
  QAction* all_crns_;
};

// The bar's own height while it is shown, and 0 while it is hidden.
int PlanTabsHeight(const QTabBar& bar);

// "Yeni plan" before `open`, "Planı çoğalt" and "Planı kapat" before
// `close_program` in the menu "Dosya", and the bar's events.
void AddPlanTabs(QMenu& file, QAction* open, QAction* close_program, QTabBar& bar, QAction* all_crns, app::App& app,
                 QWidget* window);

}  // namespace kiremo::shell
