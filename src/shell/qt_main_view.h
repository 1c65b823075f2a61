/*
 * Joins the Qt window to the logic, which reaches the widgets through abstract interfaces. The
 * window's widgets are collected in a MainWidgets, from which QtMainView builds its adapters; the
 * getters then return references to these members or to the widgets themselves. The view holds
 * plain pointers to widgets it does not delete, so they have to outlive its use.
 */
#pragma once

#include <array>
#include <memory>

#include "shell/friend_view.h"
#include "shell/grid_widget.h"
#include "shell/plan_tab_bar.h"
#include "shell/qt_dialogs.h"
#include "shell/qt_widgets.h"
#include "shell/result_list.h"
#include "shell/shape_widget.h"
#include "view/main_view.h"

namespace kiremo::shell {

// The widgets of the main window that the logic reads and sets.
struct MainWidgets {
  // Serves three members of the view: the caption, the dialogs and the friends view. Like the
  // other pointers it starts as null, and the view's constructor does not check for that.
  QWidget* window = nullptr;
  // Element 0 is ComboBox 1. The size is repeated as the bound 30 in QtMainView::ComboBox, so the
  // two have to change together.
  std::array<QComboBox*, 30> combos{};  // ComboBox1..30
  QComboBox* results = nullptr;         // ComboBox31
  QComboBox* sirala = nullptr;          // the order of the results
  // In this array and the next two, element r - 1 belongs to row r; all three must be filled in
  // the same row order.
  std::array<QComboBox*, 10> teachers{};
  std::array<QPushButton*, 10> kaydet{};
  std::array<ShapeWidget*, 10> shapes{};
  QLineEdit* edit1 = nullptr;
  QLineEdit* edit2 = nullptr;
  QLineEdit* edit_st = nullptr;
  QLineEdit* edit_end = nullptr;
  QCheckBox* check_box1 = nullptr;
  std::array<QCheckBox*, 5> chk{};
  QAction* menu_otomatik = nullptr;
  // This action and the next must be set before the view is built, because its constructor reads
  // their shortcuts.
  QAction* menu_geri_al = nullptr;
  QAction* menu_yinele = nullptr;
  GridWidget* grid = nullptr;
  QLabel* status = nullptr;
  QLabel* rows_note = nullptr;  // beside the status line: why the rows are read-only
  QTabBar* tabs = nullptr;      // the open plans
  QAction* all_crns = nullptr;  // "Tüm planların CRN listesi"
};

// ui::MainView over the real window.
class QtMainView : public ui::MainView {
 public:
  // The shortcut texts of the two menu commands are read here once; shortcuts changed later do not
  // show in the menu texts.
  explicit QtMainView(const MainWidgets& widgets);

  // Takes 1 to 30 and throws std::out_of_range otherwise; the 31st box has a getter of its own
  // because it is a different kind of list.
  ui::ChoiceList& ComboBox(int number) override;
  ui::ResultList& ComboBox31() override { return results_; }
  ui::ChoiceList& Sirala() override { return sirala_; }
  ui::ChoiceList& HocaCombo(int row) override;
  ui::Button& Kaydet(int row) override;
  ui::Swatch& Shape(int row) override;
  ui::TextField& Edit1() override { return edit1_; }
  ui::TextField& Edit2() override { return edit2_; }
  ui::TextField& EditSt() override { return edit_st_; }
  ui::TextField& EditEnd() override { return edit_end_; }
  ui::CheckMark& CheckBox1() override { return check_box1_; }
  ui::CheckMark& Chk(int day) override;
  ui::CheckMark& MenuOtomatik() override { return menu_otomatik_; }
  ui::MenuCommand& MenuGeriAl() override { return menu_geri_al_; }
  ui::MenuCommand& MenuYinele() override { return menu_yinele_; }
  ui::Grid& Grid1() override { return *grid_; }
  ui::TextLine& StatusBar() override { return status_; }
  ui::TextLine& Caption() override { return caption_; }
  void SetRowsReadOnly(const std::string& why) override;
  ui::Dialogs& Dialog() override { return dialogs_; }
  ui::Clipboard& Clip() override { return clipboard_; }
  ui::Launcher& Browser() override { return launcher_; }
  ui::FriendsView& Friends() override { return friends_; }
  // Returns the concrete type instead of the interface, so the window can reach `on_shown` through
  // the view.
  QtPlanTabsView& Tabs() override { return tabs_; }

 private:
  template <typename Adapter, typename Widget, std::size_t N>
  static std::vector<Adapter> Adapt(const std::array<Widget*, N>& widgets);

  // The getters give out references to elements of the adapter vectors. These are filled at
  // construction and must not grow afterwards, as a reallocation would leave such references
  // dangling.
  std::vector<QtChoiceList> combos_;
  QtResultList results_;
  QtChoiceList sirala_;
  std::vector<QtChoiceList> teachers_;
  std::vector<QtButton> kaydet_;
  std::array<ShapeWidget*, 10> shapes_;
  QtTextField edit1_;
  QtTextField edit2_;
  QtTextField edit_st_;
  QtTextField edit_end_;
  QtCheckBoxMark check_box1_;
  std::vector<QtCheckBoxMark> chk_;
  QtActionMark menu_otomatik_;
  QtMenuCommand menu_geri_al_;
  QtMenuCommand menu_yinele_;
  GridWidget* grid_;
  QtLabelLine status_;
  // The results and their order are not in this list, so they stay usable while the rows are
  // read-only.
  std::vector<QComboBox*> row_lists_;  // the rows' lists and teacher lists
  QLabel* rows_note_;
  QtWindowCaption caption_;
  QtDialogs dialogs_;
  // The clipboard and the launcher belong to no widget, which is why MainWidgets has no entry for
  // them.
  QtClipboard clipboard_;
  QtLauncher launcher_;
  QtFriendsView friends_;
  QtPlanTabsView tabs_;
};

}  // namespace kiremo::shell
