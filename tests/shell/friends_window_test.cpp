// Friends' plans on the window's grid: a lane of the friend's colour beside
// the cell's own colour, the common free hours' hatch, the legend and the
// menus.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "shell/friend_marks.h"
#include "shell/grid_widget.h"
#include "shell/gui_fixture.h"
#include "shell/qt_text.h"
#include "shell/shape_widget.h"
#include "text/cp1254.h"

namespace kiremo::shell::testing {
namespace {

// The colour expected in the lane of the first friend added.
const QColor kFirstFriend(214, 39, 40);

// Starts a window for each test and keeps its grid at hand. The grid belongs to that window, so
// the pointer dangles if a test calls Start again.
class FriendsWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    Start();
    grid = Find<GridWidget>("Grid1");
  }

  // Commits ELK 101's 21001 (Monday 08:30-10:29) in row 1.
  void CommitElk101() {
    // Picked from left to right, each item looked up by its text only after the box before it has
    // been set.
    Pick(Find<QComboBox>("ComboBox1"), Find<QComboBox>("ComboBox1")->findText("ELK"));
    Pick(Find<QComboBox>("ComboBox2"), Find<QComboBox>("ComboBox2")->findText("ELK 101"));
    Pick(Find<QComboBox>("ComboBox3"), 1);
    QTest::mouseClick(Find<QPushButton>("Kaydet1"), Qt::LeftButton);
  }

  void AddFriend(const std::string& file) {
    dialogs.next_open_names.push_back(file);
    Find<QAction>("menuArkadasEkle")->trigger();
  }

  QAction* CommonFreeItem() {
    QMenu* menu = Find<QMenu>("menuArkadaslar");
    // The signal stands for opening the menu, so the item is looked up in the state the student
    // would see. Callers ask for it anew each time instead of keeping the pointer.
    emit menu->aboutToShow();
    return menu->findChild<QAction*>("menuOrtakBos");
  }

  // Takes the column first, like the plan's day and hour, whereas the table's own item() takes the
  // row first.
  QRect Cell(int column, int row) const { return grid->visualItemRect(grid->item(row, column)); }

  // The pixels of the cell's inside in the colour.
  static int PixelsOf(const QImage& shown, const QRect& cell, const QColor& colour) {
    // The outermost pixels are left out, so grid lines and neighbours do not count. QRect's right
    // and bottom are inclusive, hence the strict comparisons. The colour must match exactly.
    int count = 0;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
      for (int x = cell.left() + 1; x < cell.right(); ++x) count += QColor(shown.pixel(x, y)) == colour;
    }
    return count;
  }

  GridWidget* grid = nullptr;
};

TEST_F(FriendsWindowTest, WithoutFriendsTheGridIsAsEverAndTheMenusOfferThem) {
  EXPECT_TRUE(Find<QWidget>("FriendLegend")->isHidden());
  EXPECT_EQ(grid->rowHeight(14), 20);
  const QList<QAction*> bar = form->menuBar()->actions();
  QStringList titles;
  for (const QAction* menu : bar) titles.push_back(menu->text());
  const qsizetype edit = titles.indexOf(ToQString("Düzen"_w));
  // A missing title gives -1, and the next check would then look at the first menu.
  ASSERT_GE(edit, 0);
  EXPECT_EQ(titles.value(edit + 1), ToQString("Arkadaşlar"_w));
  EXPECT_EQ(Find<QAction>("menuArkadasEkle")->text(), ToQString("Arkadaş planı ekle…"_w));
}

TEST_F(FriendsWindowTest, AFriendsLaneKeepsTheCellsColourAndCommonFreeHoursAreHatched) {
  CommitElk101();
  // The window's own plan is saved and added as the friend's, so both hold section 21001 and the
  // same-section mark must appear.
  ASSERT_TRUE(form->Application().Files().SaveFile(folder / "ayse.dkf"));
  AddFriend(folder / "ayse.dkf");
  ASSERT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(Find<QWidget>("FriendLegend")->isHidden());
  EXPECT_TRUE(Find<ShapeWidget>("Shape1")->SameSectionMarked());
  EXPECT_TRUE(Find<ShapeWidget>("Shape1")->toolTip().contains(ToQString("ayse ile aynı şube"_w)));

  ASSERT_NE(CommonFreeItem(), nullptr);
  EXPECT_FALSE(CommonFreeItem()->isChecked());
  CommonFreeItem()->trigger();
  EXPECT_TRUE(CommonFreeItem()->isChecked());

  // The image is of the viewport because visualItemRect gives its rectangles in viewport
  // coordinates.
  const QImage shown = grid->viewport()->grab().toImage();
  const QColor own = grid->item(1, 1)->background().color();
  // On a white cell the checks below could not tell a kept colour from an empty background.
  ASSERT_NE(own, QColor(Qt::white));
  const QRect monday = Cell(1, 1);
  EXPECT_EQ(QColor(shown.pixel(monday.center())), own) << "the cell's own colour in its middle";
  EXPECT_EQ(QColor(shown.pixel(monday.left() + 3, monday.center().y())), kFirstFriend) << "the friend's lane";
  EXPECT_EQ(PixelsOf(shown, Cell(2, 1), kFirstFriend), 0) << "Tuesday: the friend is free";
  for (int column = 1; column <= 5; ++column) {
    for (int row = 1; row <= 14; ++row) {
      // 08:30-10:29 fills the first two hour rows of Monday, so 68 of the 70 cells must show the
      // hatch and these two must not.
      const bool busy = column == 1 && row <= 2;
      EXPECT_EQ(PixelsOf(shown, Cell(column, row), kCommonFreeHatch) > 0, !busy) << column << "," << row;
    }
  }

  CommonFreeItem()->trigger();
  const QImage plain = grid->viewport()->grab().toImage();
  EXPECT_EQ(PixelsOf(plain, Cell(3, 5), kCommonFreeHatch), 0);
}

}  // namespace
}  // namespace kiremo::shell::testing
