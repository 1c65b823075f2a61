// The main window's widgets: names, texts, places and sizes.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>

#include "shell/form1.h"
#include "shell/form1_menus.h"
#include "shell/look.h"
#include "shell/qt_text.h"
#include "shell/row_drop_down.h"
#include "text/cp1254.h"

namespace kiremo::shell {

namespace {

// Shared by the edits, the lists and the row buttons. It has to stay below the 24-pixel step
// between rows in BuildRows, which leaves a gap of 3.
constexpr int kRowHeight = 21;

// Joins prefix and number into an object name, so Name("ComboBox", 4) gives "ComboBox4". The
// prefix is read as Latin-1.
QString Name(const char* prefix, int number) { return QString::fromLatin1(prefix) + QString::number(number); }

// A label at its place; `room` is the width it may take at most.
QLabel* Label(QWidget* parent, std::string_view text, int left, int top, bool bold, int room = 0) {
  auto* label = new QLabel(ToQString(text), parent);
  // Without this QLabel guesses the format and could read a text that looks like markup as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  // Font and fitting both come before the resize below, because sizeHint measures the label as it
  // stands at that moment. A room of 0 skips the fitting.
  if (room > 0) FitText(label, label->text(), room);
  label->move(left, top);
  // The width follows the text, so geometry().right() marks where the caption ends. The generator
  // panel and the bottom bar place the next widget from it.
  label->resize(label->sizeHint().width(), 15);
  return label;
}

// Combo picks the class to create. It must derive from QComboBox and take a parent, as callers get
// only the base pointer. visible_items limits how many entries the opened list shows before it
// scrolls, not how many it holds.
template <typename Combo = QComboBox>
QComboBox* DropDownList(QWidget* parent, const QString& name, QRect place, int visible_items) {
  auto* combo = new Combo(parent);
  combo->setObjectName(name);
  combo->setMaxVisibleItems(visible_items);
  combo->setGeometry(place);
  return combo;
}

QLineEdit* Edit(QWidget* parent, const char* name, std::string_view text, QRect place) {
  auto* edit = new QLineEdit(ToQString(text), parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(place);
  return edit;
}

QCheckBox* CheckBox(QWidget* parent, const QString& name, std::string_view caption, QRect place) {
  auto* box = new QCheckBox(ToQString(caption), parent);
  box->setObjectName(name);
  box->setGeometry(place);
  return box;
}

// The caption gets the button's width less 8 pixels, so a 50-pixel button leaves 42 for its text.
// The font is set first, so that the fitting is handed the button with its final font.
QPushButton* Button(QWidget* parent, const QString& name, std::string_view caption, QRect place) {
  auto* button = new QPushButton(ToQString(caption), parent);
  button->setObjectName(name);
  button->setFont(ButtonFont());
  FitText(button, button->text(), place.width() - 8);
  button->setGeometry(place);
  return button;
}

QAction* Item(QMenu* menu, const char* name, std::string_view caption) {
  QAction* action = menu->addAction(ToQString(caption));
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// The parent given here owns the menu. QMenuBar::addMenu takes no ownership of a menu passed to
// it, so a menu made without a parent would be left without an owner.
QMenu* Menu(QWidget* parent, const char* name, std::string_view caption) {
  auto* menu = new QMenu(ToQString(caption), parent);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

}  // namespace

// Needs menus_ to exist already, since the panel, the bottom bar and BuildMenus store their
// buttons and actions in it. SetUpKeyboard reads what is filled in here and so has to run later.
void TForm1::BuildWidgets() {
  setObjectName(QStringLiteral("Form1"));
  widgets_.window = this;
  setFont(WindowFont());
  setStyleSheet(WindowStyleSheet());

  // The scroll area and the tab bar are both children of this plain widget. It has no layout, so
  // their places change only when code sets them.
  auto* client = new QWidget(this);
  setCentralWidget(client);
  scroll_box_ = new QScrollArea(client);
  scroll_box_->setObjectName(QStringLiteral("ScrollBox1"));
  scroll_box_->setFrameShape(QFrame::NoFrame);
  scroll_box_->setGeometry(0, 0, 813, 630);
  // Made without a parent, as setWidget below hands it to the scroll area, which then owns it and
  // everything built on it. Its size must hold the lowest and rightmost widgets: the bottom
  // buttons end at 596 + 31 = 627, the row buttons at 766 + 40 = 806.
  auto* area = new QWidget;
  area->setObjectName(QStringLiteral("ScrollBox1Area"));
  area->resize(813, 630);

  BuildRows(area);
  widgets_.grid = new GridWidget(area);
  widgets_.grid->setObjectName(QStringLiteral("Grid1"));
  widgets_.grid->setGeometry(34, 288, 549, 305);
  BuildGeneratorPanel(area);
  BuildBottomBar(area);
  scroll_box_->setWidget(area);
  growing_ = std::make_unique<GrowingArea>(area);
  // Above the rows once a second plan is open.
  widgets_.tabs = new QTabBar(client);
  widgets_.tabs->setObjectName(QStringLiteral("PlanTabs"));
  widgets_.tabs->setTabsClosable(true);
  // Tabs keep their own width instead of stretching across the whole bar.
  widgets_.tabs->setExpanding(false);
  widgets_.tabs->setDocumentMode(true);
  widgets_.tabs->hide();

  auto* status_bar = new QStatusBar(this);
  status_bar->setObjectName(QStringLiteral("StatusBar1"));
  status_bar->setSizeGripEnabled(false);
  status_bar->setFixedHeight(19);
  widgets_.status = new QLabel(status_bar);
  widgets_.status->setTextFormat(Qt::PlainText);
  // Stretch 1 gives this label the spare width, which keeps rows_note at the right end. As a
  // permanent widget, rows_note also stays visible while a temporary status message covers this
  // label.
  status_bar->addWidget(widgets_.status, 1);
  widgets_.rows_note = new QLabel(status_bar);
  widgets_.rows_note->setObjectName(QStringLiteral("RowsNote"));
  widgets_.rows_note->setTextFormat(Qt::PlainText);
  status_bar->addPermanentWidget(widgets_.rows_note);
  widgets_.rows_note->hide();
  setStatusBar(status_bar);

  BuildMenus();
}

// Rows count from 1 in the object names and from 0 in the arrays. The three lists of a row lie
// next to each other in combos, and SetUpKeyboard relies on that same 3 * i order for the Tab key.
void TForm1::BuildRows(QWidget* area) {
  Label(area, "Renk", 2, 8, true);
  Label(area, "Bölüm"_w, 52, 8, true);
  Label(area, "Ders Kodu", 122, 8, true);
  Label(area, "Açılan dersler"_w, 330, 8, true);
  Label(area, "Tercih Edilen Hoca", 568, 8, true);
  Label(area, "(Otomatik oluşturma içindir)"_w, 572, 24, false);

  for (int row = 1; row <= 10; ++row) {
    // Row 1 starts at 40 and row 10 at 40 + 24 * 9 = 256. The last row therefore ends at 277, just
    // above the grid at 288.
    const int top = 40 + 24 * (row - 1);
    const auto i = static_cast<std::size_t>(row - 1);
    auto* shape = new ShapeWidget(area);
    shape->setObjectName(Name("Shape", row));
    shape->setGeometry(7, top, 25, kRowHeight);
    widgets_.shapes[i] = shape;
    // Row 4 has i = 3 and fills combos[9] to combos[11], named ComboBox10 to ComboBox12.
    widgets_.combos[3 * i] =
        DropDownList<RowDropDown>(area, Name("ComboBox", 3 * row - 2), QRect(42, top, 65, kRowHeight), 20);
    widgets_.combos[3 * i + 1] =
        DropDownList<RowDropDown>(area, Name("ComboBox", 3 * row - 1), QRect(114, top, 89, kRowHeight), 20);
    widgets_.combos[3 * i + 2] =
        DropDownList<RowDropDown>(area, Name("ComboBox", 3 * row), QRect(210, top, 350, kRowHeight), 20);
    widgets_.teachers[i] =
        DropDownList<RowDropDown>(area, Name("HocaCombo", row), QRect(568, top, 137, kRowHeight), 20);
    widgets_.kaydet[i] = Button(area, Name("Kaydet", row), "Ekle", QRect(710, top, 50, kRowHeight));
    info_buttons_[i] = Button(area, Name("Button", row), "Bilgi", QRect(766, top, 40, kRowHeight));
  }
}

// Places inside the group box count from its own corner, not from the area's. The panel starts at
// 606, right of the grid, which ends at 34 + 549 = 583.
void TForm1::BuildGeneratorPanel(QWidget* area) {
  auto* panel = new QGroupBox(ToQString("Otomatik Oluştur"_w), area);
  panel->setObjectName(QStringLiteral("GroupBox1"));
  panel->setGeometry(606, 285, 179, 309);

  // The panel's width less 8 pixels on each side, 163 in all, is the most a caption may take.
  constexpr int kRoom = 179 - 2 * 8;
  Label(panel, "Şu saatlerin dışına çıkma"_w, 8, 20, false, kRoom);
  widgets_.edit_st = Edit(panel, "EditSt", "9", QRect(30, 38, 40, kRowHeight));
  QLabel* dash = Label(panel, "-", 80, 34, true);
  QFont large = dash->font();
  // Label has already sized the dash for the smaller font and a height of 15, so it is measured
  // again below once the larger font is set.
  large.setPointSize(14);
  dash->setFont(large);
  dash->resize(dash->sizeHint());
  widgets_.edit_end = Edit(panel, "EditEnd", "19", QRect(100, 38, 40, kRowHeight));

  Label(panel, "Seçili günleri boş bırak"_w, 8, 68, false, kRoom);
  const std::string_view days[] = {"Pazartesi", "Salı"_w, "Çarşamba"_w, "Perşembe"_w, "Cuma"};
  for (int day = 1; day <= 5; ++day) {
    // Day 1 lands in chk[0] as "chk1" at 84, day 5 in chk[4] at 84 + 16 * 4 = 148. The last box
    // ends at 165, above the next caption at 170.
    widgets_.chk[static_cast<std::size_t>(day - 1)] =
        CheckBox(panel, Name("chk", day), days[day - 1], QRect(16, 84 + 16 * (day - 1), 100, 17));
  }

  Label(panel, "İstenmeyen Binalar"_w, 8, 170, false, kRoom);
  widgets_.edit2 = Edit(panel, "Edit2", "MKB,ISB,MMB,GDB", QRect(10, 186, 159, kRowHeight));
  menus_->btnYerlestir = Button(panel, QStringLiteral("btnYerlestir"), "Oluştur"_w, QRect(10, 212, 159, 25));
  Label(panel, "Oluşturulan ders programları"_w, 8, 242, false, kRoom);
  // Its number follows on from the 30 lists of the rows, so a change in the number of rows would
  // make the names clash or leave a gap.
  widgets_.results =
      DropDownList<RowDropDown>(panel, QStringLiteral("ComboBox31"), QRect(10, 259, 159, kRowHeight), 10);
  // The order of the results, right under them.
  QLabel* order = Label(panel, "Sırala"_w, 8, 287, false);
  // The list starts 5 pixels after the measured caption and ends at 169, in line with the right
  // edge of the results list (10 + 159). A longer caption makes the list narrower instead of
  // pushing it out.
  const int order_left = order->geometry().right() + 5;
  widgets_.sirala = DropDownList<RowDropDown>(panel, QStringLiteral("Sirala"),
                                              QRect(order_left, 284, 169 - order_left, kRowHeight), 6);
}

void TForm1::BuildBottomBar(QWidget* area) {
  constexpr int kTop = 596;
  menus_->btnCikar = Button(area, QStringLiteral("btnCikar"), "Seçili dersi çıkar"_w, QRect(35, kTop, 105, 31));
  // Between the two buttons: the label, Edit1 and CheckBox1, one after the other.
  QLabel* label = Label(area, "Bölüm Kodum :"_w, 146, kTop + 8, true, 96);
  // Each place follows from the one before. A label 96 wide ends at 241, so the edit starts at
  // 246, the check box at 246 + 41 + 6 = 293, and the box is 478 - 4 - 293 = 181 wide. It thus
  // ends 4 pixels before btnReset whatever the label measures.
  const int edit_left = label->geometry().right() + 5;
  widgets_.edit1 = Edit(area, "Edit1", "ELK", QRect(edit_left, kTop + 5, 41, kRowHeight));
  const int box_left = edit_left + 41 + 6;
  widgets_.check_box1 = CheckBox(area, QStringLiteral("CheckBox1"), "Bölüm Kodunu dikkate al"_w,
                                 QRect(box_left, kTop + 7, 478 - 4 - box_left, 17));
  // The tick mark shares the width with the caption, so 28 pixels are held back: a box of 181
  // leaves 153 for text.
  FitText(widgets_.check_box1, widgets_.check_box1->text(), widgets_.check_box1->width() - 28);
  widgets_.check_box1->setChecked(true);
  menus_->btnReset = Button(area, QStringLiteral("btnReset"), "Sıfırla"_w, QRect(478, kTop, 105, 31));
  menus_->btnCRN =
      Button(area, QStringLiteral("btnCRN"), "CRN Listesiyle İlgili Birşeyler Yap"_w, QRect(606, kTop, 179, 31));
}

// Only undo and redo get their keys here; SetUpKeyboard sets the other shortcuts on the actions
// stored in menus_.
void TForm1::BuildMenus() {
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QStringLiteral("MainMenu1"));
  setMenuBar(bar);

  QMenu* file = Menu(bar, "menuDosya", "Dosya");
  menus_->menuAc = Item(file, "menuAc", "Aç"_w);
  menus_->menuKaydet = Item(file, "menuKaydet", "Kaydet");
  menus_->menuExcel = Item(file, "menuExcel", "Excel'e aktar");
  menus_->menuTakvim = Item(file, "menuTakvim", "Takvime aktar (.ics)…"_w);
  menus_->menuResim = Item(file, "menuResim", "Resim olarak kaydet…"_w);
  menus_->menuYazdir = Item(file, "menuYazdir", "Yazdır…"_w);
  menus_->menuCik = Item(file, "menuCik", "Çık"_w);
  bar->addMenu(file);

  QMenu* edit = Menu(bar, "menuDuzen", "Düzen"_w);
  menus_->menuGeriAl = Item(edit, "menuGeriAl", "Geri al");
  menus_->menuGeriAl->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  menus_->menuYinele = Item(edit, "menuYinele", "Yinele");
  // Either key triggers the action, and the menu shows the first one.
  menus_->menuYinele->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  bar->addMenu(edit);
  // These are second pointers to the same actions, so a change through widgets_ shows in the menu
  // at once.
  widgets_.menu_geri_al = menus_->menuGeriAl;
  widgets_.menu_yinele = menus_->menuYinele;

  QMenu* program = Menu(bar, "menuProgram", "Program");
  menus_->menuSifirla = Item(program, "menuSifirla", "Sıfırla"_w);
  menus_->menuVeriAl = Item(program, "menuVeriAl", "Veri Al/Güncelle"_w);
  menus_->menuOtomatik = Item(program, "menuOtomatik", "Otomatik güncelleme"_w);
  menus_->menuOtomatik->setCheckable(true);
  menus_->menuOndeKalsin = Item(program, "menuOndeKalsin", "Form önde kalsın"_w);
  // A click flips the tick by itself; menuOndeKalsinClick takes such a state as its argument.
  menus_->menuOndeKalsin->setCheckable(true);
  program->addSeparator();
  menus_->menuOlustur = Item(program, "menuOlustur", "Oluştur"_w);
  bar->addMenu(program);
  widgets_.menu_otomatik = menus_->menuOtomatik;

  QMenu* help = Menu(bar, "menuHelp", "Hakkında"_w);
  menus_->menuHakkinda = Item(help, "menuHakkinda", "Hakkında"_w);
  menus_->Yardim = Item(help, "Yardim", "Yardim");
  bar->addMenu(help);

  // Both popups belong to the window and are never added to the bar, so they appear only when code
  // opens them.
  menus_->PopupMenu1 = Menu(this, "PopupMenu1", {});
  menus_->popDers = Item(menus_->PopupMenu1, "popDers", "Seçili Ders Hakkında"_w);
  menus_->popHoca = Item(menus_->PopupMenu1, "popHoca", "Seçili Hoca Hakkında"_w);
  menus_->PopupMenu2 = Menu(this, "PopupMenu2", {});
  menus_->CRNListeKopyala = Item(menus_->PopupMenu2, "CRNListeKopyala",
                                 "CRN listesini belleğe kopyala (CTRL+V ile istediğin yere yapıştırabilirsin)"_w);
  menus_->CRNScriptKopyala = Item(menus_->PopupMenu2, "CRNScriptKopyala",
                                  "Add/Drop ekranındaki kutuları dolduracak JS kodunu belleğe kopyala (Anlayana)"_w);
  // Kept in widgets_ alone, unlike its two neighbours. It takes no room in the popup until it is
  // made visible.
  widgets_.all_crns = Item(menus_->PopupMenu2, "TumCRNListeKopyala", "Tüm planların CRN listesi"_w);
  widgets_.all_crns->setVisible(false);
}

}  // namespace kiremo::shell
