#include <QApplication>
#include <QTimer>
#include <string>

#include "shell/form1.h"

namespace kiremo::shell {

namespace {

// How often a handed file that waits is tried again.
constexpr int kHandedPlanRetryMs = 300;

}  // namespace

void TForm1::OpenHandedPlan(const std::string& file) {
  // Up from the task bar as it was left: a maximised window stays so.
  if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  raise();
  activateWindow();
  TryHandedPlan(file);
}

void TForm1::TryHandedPlan(const std::string& file) {
  if (QApplication::activeModalWidget() == nullptr && app_->PlanHandedOver(file)) return;
  QTimer::singleShot(kHandedPlanRetryMs, this, [this, file] { TryHandedPlan(file); });
}

}  // namespace kiremo::shell
