// The comparison window: two alternatives added from the result list's
// context menu, shown side by side, and one kept as the new plan.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "shell/gui_fixture.h"
#include "shell/qt_text.h"
#include "text/cp1254.h"

namespace kiremo::shell::testing {
namespace {

using testing_support::Section;

class CompareWindowTest : public GuiTest {
 protected:
  // FIZ 101 on Monday for an hour or on Tuesday for two, FIZ 102 on
  // Wednesday: two alternatives.
  void SetUp() override {
    const std::string all(std::string("TÜM"_w));
    // The three classes lie on different days, so nothing clashes and both FIZ 101 sections pair
    // with the one FIZ 102 section. 41001 with 41003 makes 1 + 1 = 2 hours a week, 41002 with
    // 41003 makes 2 + 1 = 3.
    catalogue.Department(
        "FIZ", {Section("41001", "FIZ 101", "Ali Veli", "Pazartesi", "0930/1029", "EEB", "D1", all),
                Section("41002", "FIZ 101", "Can Er", std::string("Salı"_w), "1330/1529", "EEB", "D1", all),
                Section("41003", "FIZ 102", "Nur Su", std::string("Çarşamba"_w), "0930/1029", "EEB", "D1", all)});
    Start();
    // Row 1 is ComboBox1 and 2, row 2 is ComboBox4 and 5. The department comes first because its
    // pick fills the course list that findText() then searches.
    Pick(Find<QComboBox>("ComboBox1"), Find<QComboBox>("ComboBox1")->findText("FIZ"));
    Pick(Find<QComboBox>("ComboBox2"), Find<QComboBox>("ComboBox2")->findText("FIZ 101"));
    Pick(Find<QComboBox>("ComboBox4"), Find<QComboBox>("ComboBox4")->findText("FIZ"));
    Pick(Find<QComboBox>("ComboBox5"), Find<QComboBox>("ComboBox5")->findText("FIZ 102"));
    Find<QLineEdit>("Edit2")->setText("");
    QTest::mouseClick(Find<QPushButton>("btnYerlestir"), Qt::LeftButton);
    results = Find<QComboBox>("ComboBox31");
  }

  // Chooses the alternative and adds it from its context menu.
  void AddToComparison(int k) {
    // Picking also puts the alternative into the plan, so CommittedCrn() read after this call
    // gives its FIZ 101 section.
    Pick(results, k);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), results->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(results, &event);
    // The menu is looked up after sendEvent() has returned, so it must not be run with a blocking
    // exec().
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), ToQString("Karşılaştırmaya ekle"_w));
    // Unlike a click, trigger() leaves the menu open; without close() it would remain the active
    // popup.
    menu->actions()[0]->trigger();
    menu->close();
  }

  // Row 1 is the only row where the alternatives differ: 41001 or 41002. Row 2 holds 41003 in
  // both.
  std::string CommittedCrn() { return form->Application().Plan().Ders(1).CRN; }

  QComboBox* results = nullptr;
};

TEST_F(CompareWindowTest, TwoAlternativesAddedOpenTheWindowAndOneIsKeptAsTheNewPlan) {
  ASSERT_EQ(results->count(), 3);
  AddToComparison(1);
  EXPECT_EQ(form->findChild<QDialog*>(QStringLiteral("CompareDialog")), nullptr) << "the first one is held";
  const std::string first = CommittedCrn();
  AddToComparison(2);
  auto* window = Find<QDialog>("CompareDialog");
  ASSERT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_NE(first, CommittedCrn());

  auto* differences = window->findChild<QPlainTextEdit*>(QStringLiteral("CompareDifferences"));
  ASSERT_NE(differences, nullptr);
  auto* measures = window->findChild<QTableWidget*>(QStringLiteral("CompareMeasures"));
  ASSERT_NE(measures, nullptr);
  ASSERT_EQ(measures->rowCount(), 6);
  EXPECT_EQ(measures->item(0, 0)->text(), QStringLiteral("Gün"));
  // The weekly hours, 2 and 3, judge nothing; the last class, at 10:29 or
  // 15:29, is better earlier: the better value is bold and named.
  const QStringList hours = {measures->item(5, 1)->text(), measures->item(5, 2)->text()};
  // Which alternative is A is left open, so the two hours are accepted in either order.
  EXPECT_TRUE(hours.contains(QStringLiteral("2")) && hours.contains(QStringLiteral("3")));
  EXPECT_EQ(measures->item(5, 3)->text(), QString());
  EXPECT_EQ(measures->item(3, 0)->text(), QStringLiteral("Son ders"));
  // If A ends at 10:29 it holds 41001, column 1 is bold and column 3 reads A; if it ends at 15:29,
  // the same three checks turn over to B.
  const bool a_better = measures->item(3, 1)->text() == QStringLiteral("10:29");
  EXPECT_EQ(measures->item(3, 1)->font().bold(), a_better);
  EXPECT_EQ(measures->item(3, 2)->font().bold(), !a_better);
  EXPECT_EQ(measures->item(3, 3)->text(), a_better ? QStringLiteral("A") : QStringLiteral("B"));
  // The text stops before the last digit, so it matches a change to 41001 as well as one to 41002.
  EXPECT_TRUE(differences->toPlainText().contains(QStringLiteral(" -> 4100")))
      << differences->toPlainText().toStdString();

  // The plan shows the second alternative at this point, so keeping A has to bring the first one
  // back.
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("KeepA")), Qt::LeftButton);
  EXPECT_EQ(CommittedCrn(), first);
  EXPECT_TRUE(dialogs.save_questions.empty()) << "the browsed plan stays in its own tab";
  EXPECT_TRUE(form->windowTitle().startsWith(u'*')) << form->windowTitle().toStdString();
  auto* tabs = form->findChild<QTabBar*>(QStringLiteral("PlanTabs"));
  ASSERT_NE(tabs, nullptr);
  EXPECT_FALSE(tabs->isHidden());
  // The browsed plan keeps tab 0; the kept alternative gets tab 1 and becomes the current one.
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_TRUE(tabs->tabText(1).endsWith(u'*'));
}

}  // namespace
}  // namespace kiremo::shell::testing
