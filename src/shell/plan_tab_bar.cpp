/*
 * Keeps a tab bar in step with the open plans and connects tabs, keys and menu entries to the
 * application. Control runs both ways: ShowTabs pushes titles and the current index into the bar,
 * while the connections made by AddPlanTabs carry the user's choices back to the app.
 */
#include "shell/plan_tab_bar.h"

#include <QSignalBlocker>

#include "shell/context_menu.h"
#include "shell/qt_text.h"
#include "text/cp1254.h"

namespace kiremo::shell {

void QtPlanTabsView::ShowTabs(const std::vector<std::string>& titles, int current) {
  {
    // Adding, removing and selecting tabs would emit currentChanged, which AddPlanTabs ties to
    // TabChosen; a mere refresh would then come back as a choice.
    const QSignalBlocker quiet(bar_);
    // Tabs are reused by position: going from three titles to two drops the last tab and retitles
    // the others, whichever plan was closed.
    const int count = static_cast<int>(titles.size());
    while (bar_->count() > count) bar_->removeTab(bar_->count() - 1);
    while (bar_->count() < count) bar_->addTab(QString());
    for (int k = 0; k < count; ++k) {
      const QString title = ToQString(titles[static_cast<std::size_t>(k)]);
      if (bar_->tabText(k) != title) bar_->setTabText(k, title);
    }
    bar_->setCurrentIndex(current);
  }
  const bool shown = titles.size() > 1;
  all_crns_->setVisible(shown);
  // isHidden is the bar's own flag and does not depend on the window being on screen yet.
  // `on_shown` runs only when that flag changes.
  if (shown == !bar_->isHidden()) return;
  bar_->setVisible(shown);
  if (on_shown) on_shown(shown);
}

int PlanTabsHeight(const QTabBar& bar) { return bar.isHidden() ? 0 : bar.sizeHint().height(); }

void AddPlanTabs(QMenu& file, QAction* open, QAction* close_program, QTabBar& bar, QAction* all_crns, app::App& app,
                 QWidget* window) {
  auto* added = new QAction(ToQString("Yeni plan"), &file);
  added->setObjectName(QStringLiteral("menuYeniPlan"));
  added->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  file.insertAction(open, added);
  QObject::connect(added, &QAction::triggered, &file, [&app] { app.menuYeniPlanClick(); });

  auto* copy = new QAction(ToQString("Planı çoğalt"_w), &file);
  copy->setObjectName(QStringLiteral("menuCogalt"));
  auto* close = new QAction(ToQString("Planı kapat"_w), &file);
  close->setObjectName(QStringLiteral("menuPlaniKapat"));
  close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  // Each insertion lands directly before `close_program`, so the order of these calls is the order
  // in the menu: copy, close, separator.
  file.insertAction(close_program, copy);
  file.insertAction(close_program, close);
  file.insertSeparator(close_program);
  QObject::connect(copy, &QAction::triggered, &file, [&app] { app.menuCogaltClick(); });
  QObject::connect(close, &QAction::triggered, &file, [&app] { app.menuPlaniKapatClick(); });

  // Keys only, as in a browser: the menu stays as it was.
  struct Move {
    QKeySequence key;
    int step;
  };
  // Qt reports Tab with Shift held as Key_Backtab, hence that key for the step back.
  for (const Move& move : {Move{Qt::CTRL | Qt::Key_Tab, 1}, Move{Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
                           Move{Qt::CTRL | Qt::Key_PageDown, 1}, Move{Qt::CTRL | Qt::Key_PageUp, -1}}) {
    auto* next = new QAction(window);
    next->setShortcut(move.key);
    window->addAction(next);
    QObject::connect(next, &QAction::triggered, window, [&app, step = move.step] { app.NextTabClick(step); });
  }
  QObject::connect(all_crns, &QAction::triggered, window, [&app] { app.TumCRNListeKopyalaClick(); });
  // tabBarClicked also reports a click on the tab that is already current, and currentChanged
  // covers changes without a click. One click can therefore call TabChosen twice, and either
  // signal can carry -1 for no tab.
  QObject::connect(&bar, &QTabBar::tabBarClicked, window, [&app](int k) { app.TabChosen(k); });
  QObject::connect(&bar, &QTabBar::currentChanged, window, [&app](int k) { app.TabChosen(k); });
  QObject::connect(&bar, &QTabBar::tabCloseRequested, window, [&app](int k) { app.TabCloseClick(k); });
  bar.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&bar, &QWidget::customContextMenuRequested, window, [&bar, &app, window](const QPoint& at) {
    // tabAt gives -1 beside the tabs, where no menu opens.
    const int k = bar.tabAt(at);
    if (k >= 0) PopupEntries(window, app.TabMenu(k), bar.mapToGlobal(at));
  });
}

}  // namespace kiremo::shell
