/*
 * Shows two plans side by side, with a table of measures between them and the differences in words
 * below. AddComparison puts the menu entry in place and hands the App a CompareWindowOnDemand,
 * which makes the dialog at the first comparison and fills the same one again later. The buttons
 * under the weeks report the chosen side back to the App.
 */
#include "shell/compare_dialog.h"

#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>

#include "generator/comparison_texts.h"
#include "shell/context_menu.h"
#include "shell/qt_text.h"
#include "shell/week_painter.h"
#include "text/cp1254.h"

namespace kiremo::shell {

namespace {

// The measure's name, its value for A, its value for B, and which side is better.
constexpr int kMeasureColumns = 4;

// The item is made without an owner; the table takes it over in setItem. Being enabled only, it
// can be neither selected nor edited.
QTableWidgetItem* Cell(const std::string& cp1254, bool bold = false) {
  auto* item = new QTableWidgetItem(ToQString(cp1254));
  item->setFlags(Qt::ItemIsEnabled);
  if (bold) {
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
  }
  return item;
}

}  // namespace

void WeekPictureView::Show(files::WeekPicture picture) {
  picture_ = std::move(picture);
  // Both calls are needed: this one tells the layout that sizeHint may have changed with the
  // picture, and update asks for the repaint.
  updateGeometry();
  update();
}

QSize WeekPictureView::sizeHint() const { return WeekSize(picture_).toSize(); }

void WeekPictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintWeek(painter, picture_, QRectF(rect()));
}

CompareDialog::CompareDialog(app::App& app, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CompareDialog"));
  setWindowTitle(ToQString("Karşılaştırma"_w));
  setModal(false);
  auto* layout = new QGridLayout(this);
  measures_ = new QTableWidget(0, kMeasureColumns, this);
  measures_->setObjectName(QStringLiteral("CompareMeasures"));
  measures_->setHorizontalHeaderLabels(
      {ToQString("Ölçü"_w), QStringLiteral("A"), QStringLiteral("B"), ToQString("Daha iyi"_w)});
  measures_->verticalHeader()->hide();
  measures_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  measures_->setSelectionMode(QAbstractItemView::NoSelection);
  measures_->setFocusPolicy(Qt::NoFocus);
  measures_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  layout->addWidget(measures_, 1, 1, Qt::AlignTop);
  const std::array<const char*, 2> keep_names = {"KeepA", "KeepB"};
  for (int side = 0; side < 2; ++side) {
    // Side 0 goes to column 0 and side 1 to column 2, which leaves column 1 to the table of
    // measures.
    const int column = side * 2;
    auto* title = new QLabel(this);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    titles_[side] = title;
    weeks_[side] = new WeekPictureView(this);
    auto* keep = new QPushButton(ToQString("Bunu yeni plan olarak aç"_w), this);
    keep->setObjectName(QString::fromLatin1(keep_names[side]));
    const app::CompareSide which = side == 0 ? app::CompareSide::A : app::CompareSide::B;
    // The side is captured by value because it is a local of this loop pass. The App is captured
    // by reference and must still exist when the button is clicked.
    connect(keep, &QPushButton::clicked, this, [&app, which] { app.KeepComparedSide(which); });
    layout->addWidget(title, 0, column);
    layout->addWidget(weeks_[side], 1, column);
    layout->addWidget(keep, 2, column, Qt::AlignLeft);
    // Only the two week columns get a stretch factor, so extra width goes to the pictures and not
    // to the table.
    layout->setColumnStretch(column, 1);
  }
  layout->addWidget(new QLabel(QStringLiteral("Farklar:"), this), 3, 0, 1, 3);
  differences_ = new QPlainTextEdit(this);
  differences_->setObjectName(QStringLiteral("CompareDifferences"));
  differences_->setReadOnly(true);
  differences_->setMaximumHeight(140);
  layout->addWidget(differences_, 4, 0, 1, 3);
}

void CompareDialog::ShowComparison(const app::ComparedPlans& plans) {
  // Index 0 is A and 1 is B, the same order as in titles_ and weeks_.
  const std::array<const app::ComparedSide*, 2> sides = {&plans.a, &plans.b};
  for (int side = 0; side < 2; ++side) {
    titles_[side]->setText(ToQString(std::string(side == 0 ? "A: " : "B: ") + sides[side]->name));
    weeks_[side]->Show(files::PictureOf(sides[side]->plan));
  }
  ShowMeasures(plans.comparison);
  QString lines;
  for (const std::string& line : generator::DifferenceLines(plans.comparison)) lines += ToQString(line) + u'\n';
  // Each line was added with a line break after it; trimming drops the last one, which would show
  // as an empty line.
  differences_->setPlainText(lines.trimmed());
  // The size is fitted only while the window is hidden and after it has been filled. A window
  // already open keeps the size the student gave it.
  if (!isVisible()) {
    adjustSize();
    show();
  }
  // An open window may lie behind the main one, so it is brought to the front for a new comparison
  // too.
  raise();
  activateWindow();
}

void CompareDialog::ShowMeasures(const generator::Comparison& comparison) {
  const std::vector<generator::MeasureLine> lines = generator::MeasureLines(comparison);
  // The rows must exist before setItem can fill them. A shorter comparison drops the surplus rows,
  // and setItem deletes the item it replaces.
  measures_->setRowCount(static_cast<int>(lines.size()));
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    const generator::MeasureLine& line = lines[static_cast<std::size_t>(row)];
    measures_->setItem(row, 0, Cell(line.name));
    // Bold marks the better value; when neither side is better, both stay plain.
    measures_->setItem(row, 1, Cell(line.a, line.better == generator::Better::A));
    measures_->setItem(row, 2, Cell(line.b, line.better == generator::Better::B));
    measures_->setItem(row, 3, Cell(generator::BetterText(line.better)));
  }
  measures_->resizeColumnsToContents();
}

void CompareWindowOnDemand::ShowComparison(const app::ComparedPlans& plans) {
  // The main window is the parent and deletes the dialog, so the pointer is kept for reuse and not
  // deleted here.
  if (!dialog_) dialog_ = new CompareDialog(app_, window_);
  dialog_->ShowComparison(plans);
}

void AddComparison(QMenu& file, QAction* before, RowDropDown& results, app::App& app, QWidget* window) {
  auto* item = new QAction(ToQString("Karşılaştır…"_w), &file);
  item->setObjectName(QStringLiteral("menuKarsilastir"));
  file.insertAction(before, item);
  QObject::connect(item, &QAction::triggered, &file, [&app] { app.menuKarsilastirClick(); });
  // The main window is the receiver, so the connection ends with it. The entries are asked for at
  // the click and fit the result under the pointer at that moment.
  QObject::connect(&results, &RowDropDown::itemMenuAsked, window,
                   [window, &app](int k, const QPoint& at) { PopupEntries(window, app.ResultMenu(k), at); });
  // Owned by the main window through its QObject parent; the App is only given the pointer.
  app.SetCompareWindow(new CompareWindowOnDemand(app, window));
}

}  // namespace kiremo::shell
