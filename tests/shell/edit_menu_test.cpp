/*
 * Checks the undo and redo menu: its place in the menu bar, the captions and keys of its two
 * items, and that both the items and the keys step the plan back and forth. AddElk101() makes the
 * one step the tests work with, by picking the first section of ELK 101 in row 1 and committing it
 * with Kaydet1, and Plan() reads the result. Start() comes first in each test, as the widgets are
 * looked up in the window it sets up.
 */
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "shell/gui_fixture.h"
#include "shell/qt_text.h"
#include "text/cp1254.h"

namespace kiremo::shell::testing {
namespace {

// The menu "Düzen": undo and redo named after their steps, with their keys.
class EditMenuTest : public GuiTest {
 protected:
  void AddElk101() {
    Pick(Find<QComboBox>("ComboBox1"), Find<QComboBox>("ComboBox1")->findText("ELK"));
    Pick(Find<QComboBox>("ComboBox2"), Find<QComboBox>("ComboBox2")->findText("ELK 101"));
    Pick(Find<QComboBox>("ComboBox3"), 1);
    QTest::mouseClick(Find<QPushButton>("Kaydet1"), Qt::LeftButton);
  }
  const planner::Planner& Plan() { return form->Application().Plan(); }
};

TEST_F(EditMenuTest, DuzenFollowsDosyaAndArkadaslarComesBeforeProgram) {
  Start();
  QStringList titles;
  for (QAction* menu : form->menuBar()->actions()) titles.push_back(menu->text());
  const QString duzen = ToQString("Düzen"_w);
  // Asserted first because indexOf() gives -1 for a missing title, which would spoil the sums
  // below.
  ASSERT_TRUE(titles.contains(duzen)) << titles.join(u',').toStdString();
  EXPECT_EQ(titles.indexOf(duzen), titles.indexOf(QStringLiteral("Dosya")) + 1);
  EXPECT_EQ(titles.indexOf(ToQString("Arkadaşlar"_w)), titles.indexOf(duzen) + 1);
  EXPECT_EQ(titles.indexOf(QStringLiteral("Program")), titles.indexOf(duzen) + 2);
}

TEST_F(EditMenuTest, ItemsNameTheStepAndShowTheirKeys) {
  Start();
  auto* geri_al = Find<QAction>("menuGeriAl");
  auto* yinele = Find<QAction>("menuYinele");
  EXPECT_FALSE(geri_al->isEnabled());
  EXPECT_FALSE(yinele->isEnabled());
  EXPECT_EQ(geri_al->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
  // The outer parentheses keep the comma between the braces from splitting the macro's arguments.
  EXPECT_EQ(yinele->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                      QKeySequence(QStringLiteral("Ctrl+Y"))}));

  AddElk101();
  ASSERT_EQ(Plan().Ders(1).CRN, "21001");
  EXPECT_TRUE(geri_al->isEnabled());
  // Qt draws what follows the tab in a menu text as the shortcut column.
  EXPECT_EQ(geri_al->text(), QStringLiteral("Geri al: ELK 101 ekleme\tCtrl+Z"));

  geri_al->trigger();
  EXPECT_EQ(Plan().Ders(1).CRN, "");
  EXPECT_FALSE(geri_al->isEnabled());
  EXPECT_TRUE(yinele->isEnabled());
  EXPECT_EQ(yinele->text(), QStringLiteral("Yinele: ELK 101 ekleme\tCtrl+Shift+Z, Ctrl+Y"));
  yinele->trigger();
  EXPECT_EQ(Plan().Ders(1).CRN, "21001");
  EXPECT_EQ(Find<QComboBox>("ComboBox3")->currentText().toStdString().substr(0, 5), "21001");
}

TEST_F(EditMenuTest, TheKeysUndoAndRedo) {
  Start();
  form->show();
  form->activateWindow();
  // A window's shortcuts work only while it is active, so the keys could be lost without this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  AddElk101();
  form->setFocus();
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Plan().Ders(1).CRN, "");
  QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Plan().Ders(1).CRN, "21001");
  // The step is undone once more so that the second redo key, Ctrl+Shift+Z, is tried as well as
  // Ctrl+Y.
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Plan().Ders(1).CRN, "21001");
}

}  // namespace
}  // namespace kiremo::shell::testing
