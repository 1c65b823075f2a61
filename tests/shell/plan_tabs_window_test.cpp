/*
 * Opens, copies and closes plans through the window's own menu actions and follows the effect on
 * the tab bar, the window and the rows. The sizes measured with a single plan are the reference
 * for all later ones, so no absolute window size is fixed. Where plans are switched, the plan set
 * behind the window is asked as well, so that a tab cannot be shown as current while another plan
 * is in use.
 */
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

#include "shell/gui_fixture.h"
#include "shell/qt_text.h"
#include "text/cp1254.h"

// The tab bar of the open plans: hidden with one plan, so that the window is
// exactly as before; shown above the rows with two, the window growing by it.
namespace kiremo::shell::testing {
namespace {

class PlanTabsWindowTest : public GuiTest {};

TEST_F(PlanTabsWindowTest, TheBarComesWithASecondPlanAndGoesWithIt) {
  Start();
  form->show();
  auto* tabs = Find<QTabBar>("PlanTabs");
  auto* scroll = Find<QScrollArea>("ScrollBox1");
  auto* all_crns = Find<QAction>("TumCRNListeKopyala");
  ASSERT_TRUE(tabs && scroll && all_crns);
  const QSize size = form->size();
  const QRect rows = scroll->geometry();
  EXPECT_TRUE(tabs->isHidden());
  EXPECT_FALSE(all_crns->isVisible());
  EXPECT_EQ(rows.topLeft(), QPoint(0, 0));

  Find<QAction>("menuYeniPlan")->trigger();
  EXPECT_FALSE(tabs->isHidden());
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Plan 1"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Plan 2"));
  // A new plan goes to the end and becomes the current one at once.
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_TRUE(all_crns->isVisible());
  // The height is read once the bar is shown. With a bar of 30, the window must be 30 taller and
  // the rows must start at y = 30 instead of 0, their size unchanged.
  const int bar = tabs->height();
  EXPECT_GT(bar, 10);
  EXPECT_EQ(form->height(), size.height() + bar) << "the window grows by the bar";
  EXPECT_EQ(scroll->geometry(), rows.translated(0, bar)) << "the rows keep their size under it";

  // A click on the first tab shows its plan; the copy's name says whose it is.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_EQ(form->Application().Tabs().Current(), 0);
  Find<QAction>("menuCogalt")->trigger();
  ASSERT_EQ(tabs->count(), 3);
  // The copy of plan 0 lands at index 1, right beside its source and not at the end.
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Plan 1 (kopya)"));

  // Two closings bring three plans down to one, which is the state the sizes were measured in.
  Find<QAction>("menuPlaniKapat")->trigger();
  Find<QAction>("menuPlaniKapat")->trigger();
  EXPECT_TRUE(tabs->isHidden());
  EXPECT_FALSE(all_crns->isVisible());
  EXPECT_EQ(form->size(), size) << "and shrinks back";
  EXPECT_EQ(scroll->geometry(), rows);
  EXPECT_TRUE(dialogs.save_questions.empty()) << "nothing to lose in empty plans";
}

TEST_F(PlanTabsWindowTest, CtrlTabGoesRoundThePlans) {
  Start();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Find<QAction>("menuYeniPlan")->trigger();
  Find<QAction>("menuYeniPlan")->trigger();
  auto* tabs = Find<QTabBar>("PlanTabs");
  ASSERT_EQ(tabs->currentIndex(), 2);
  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int shown;
  };
  // Each key starts from the plan the one before it left: 2 goes round to 0, then 1, back to 0,
  // and from 0 round to 2. Changing the order of the entries changes the expected numbers. Shift
  // with Tab reaches Qt as Backtab.
  for (const Key& k : {Key{Qt::Key_Tab, Qt::ControlModifier, 0}, Key{Qt::Key_PageDown, Qt::ControlModifier, 1},
                       Key{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
                       Key{Qt::Key_PageUp, Qt::ControlModifier, 2}}) {
    // Sent to the focused widget, which could otherwise use Tab or the page keys itself.
    QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
    EXPECT_EQ(form->Application().Tabs().Current(), k.shown);
    EXPECT_EQ(tabs->currentIndex(), k.shown);
  }
}

}  // namespace
}  // namespace kiremo::shell::testing
