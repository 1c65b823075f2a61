/*
 * Draws friends' plans over an already painted week grid, and a one-line legend that explains the
 * colours. Both parts read a ui::FriendsPicture: PaintFriendMarks takes it as an argument for one
 * painting, while FriendLegend keeps its own copy from Show and draws from that whenever Qt asks
 * for a repaint.
 */
#include "shell/friend_marks.h"

#include <QFontMetrics>

#include "shell/qt_text.h"
#include "text/cp1254.h"

namespace kiremo::shell {

namespace {

QColor QtColour(ui::Colour colour) { return {colour.red, colour.green, colour.blue}; }

}  // namespace

void PaintFriendMarks(QPainter& painter, const ui::FriendsPicture& picture, const GridLines& lines) {
  for (int column = 1; column < ui::kGridColumns; ++column) {
    for (int row = 1; row < ui::kGridRows; ++row) {
      // Row and column 0 are headers and have no entry in `cells`, so grid cell (1, 1) is
      // cells[0][0].
      const ui::FriendCell& cell =
          picture.cells[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)];
      const QRectF rect = GridCellRect(column, row, lines).adjusted(1, 1, -1, -1);
      // The hatch goes down first, so the lanes cover it where both fall in one cell.
      if (cell.common_free) painter.fillRect(rect, QBrush(kCommonFreeHatch, Qt::FDiagPattern));
      for (std::size_t lane = 0; lane < cell.lanes.size(); ++lane) {
        if (!cell.lanes[lane]) continue;
        // An empty lane keeps its width, so a friend's strip does not shift from cell to cell:
        // lane 2 starts 10 pixels in, even when lanes 0 and 1 are empty.
        const QRectF strip(rect.left() + static_cast<qreal>(lane * kFriendLaneWidth), rect.top(), kFriendLaneWidth,
                           rect.height());
        painter.fillRect(strip, QtColour(*cell.lanes[lane]));
      }
    }
  }
}

FriendLegend::FriendLegend(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FriendLegend"));
  setAutoFillBackground(true);
  hide();
}

void FriendLegend::Show(const ui::FriendsPicture& picture) {
  picture_ = picture;
  setVisible(!picture.friends.empty());
  update();
}

void FriendLegend::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  int x = 4;
  for (const ui::FriendEntry& entry : picture_.friends) {
    const QRect swatch(x, (height() - 10) / 2, 10, 10);
    painter.fillRect(swatch, entry.shown ? QtColour(entry.colour) : QColor(Qt::white));
    painter.setPen(entry.shown ? QColor(Qt::black) : QColor(Qt::gray));
    painter.drawRect(swatch);
    const QString name = ToQString(entry.name);
    painter.drawText(QRect(x + 14, 0, metrics.horizontalAdvance(name) + 2, height()), Qt::AlignVCenter, name);
    // A name 30 pixels wide after a swatch at x = 4 puts the next swatch at 4 + 14 + 30 + 14 = 62.
    x += 14 + metrics.horizontalAdvance(name) + 14;
  }
  if (!picture_.common_free) return;
  const QRect hatch(x, (height() - 10) / 2, 10, 10);
  painter.fillRect(hatch, QBrush(kCommonFreeHatch, Qt::FDiagPattern));
  painter.setPen(Qt::black);
  painter.drawRect(hatch);
  painter.drawText(QRect(x + 14, 0, width() - x - 14, height()), Qt::AlignVCenter, ToQString("Ortak boş saatler"_w));
}

}  // namespace kiremo::shell
