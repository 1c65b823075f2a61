/*
 * Paints a small marker wholly from stored state: the setters record a colour, a flag or a note,
 * and paintEvent draws from these fields alone. A setter given the value it already holds returns
 * early, which spares a repaint; otherwise it schedules one, and those that take a note rebuild
 * the shared tooltip first.
 */
#include "shell/shape_widget.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QPainterPath>

#include "shell/qt_text.h"

namespace kiremo::shell {

namespace {

// A padlock drawn in the box: a shackle over a body with a keyhole. Drawn
// rather than a glyph, which the desktop's fonts may lack.
void PaintPadlock(QPainter& painter, const QRectF& box) {
  // A box of 30 by 25 gives a side of 20: the body is 16 by 11 and starts 9 below the top, the
  // shackle is 10 wide.
  const qreal side = std::min(box.width(), box.height()) * 0.8;
  const QRectF lock(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  const QRectF body(lock.left() + side * 0.1, lock.top() + side * 0.45, side * 0.8, side * 0.55);
  const QRectF shackle(lock.left() + side * 0.25, lock.top(), side * 0.5, side * 0.9);
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, std::max<qreal>(1.5, side * 0.12)));
  QPainterPath arc;
  arc.moveTo(shackle.left(), body.top());
  arc.lineTo(shackle.left(), shackle.top() + shackle.width() / 2);
  // Starts at the left (180 degrees) and sweeps clockwise, over the top; a positive sweep would
  // bend the shackle downwards.
  arc.arcTo(QRectF(shackle.left(), shackle.top(), shackle.width(), shackle.width()), 180, -180);
  arc.lineTo(shackle.right(), body.top());
  painter.drawPath(arc);
  // The body is painted after the shackle, so it covers the ends of its legs.
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(0xD4, 0xA0, 0x17));  // brass, readable on every row colour
  painter.drawRoundedRect(body, 1.5, 1.5);
  painter.setBrush(Qt::black);
  painter.drawEllipse(QPointF(body.center().x(), body.center().y()), side * 0.07, side * 0.07);
  painter.restore();
}

}  // namespace

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
  // Reached by Tab, so that the menu key opens its menu.
  setFocusPolicy(Qt::TabFocus);
}

void ShapeWidget::SetFill(ui::Colour colour) {
  if (colour == fill_) return;
  fill_ = colour;
  update();
}

void ShapeWidget::SetWarning(const std::string& reason) {
  if (reason == warning_) return;
  warning_ = reason;
  UpdateTip();
  update();
}

void ShapeWidget::SetLockNote(const std::string& note) {
  if (note == lock_note_) return;
  lock_note_ = note;
  UpdateTip();
  update();
}

void ShapeWidget::SetInCommon(bool same_section, const std::string& note) {
  if (same_section == same_section_ && note == in_common_) return;
  same_section_ = same_section;
  in_common_ = note;
  UpdateTip();
  update();
}

// Joins the notes that are not empty, one to a line with the warning first; with none left the
// tooltip becomes empty.
void ShapeWidget::UpdateTip() {
  std::string tip;
  for (const std::string* line : {&warning_, &lock_note_, &in_common_}) {
    if (!line->empty()) tip += (tip.empty() ? "" : "\n") + *line;
  }
  setToolTip(ToQString(tip));
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal pen = warning_.empty() ? 1 : 3;
  painter.setPen(QPen(warning_.empty() ? QColor(Qt::black) : QColor(0xFF, 0x8C, 0x00), pen));
  painter.setBrush(QColor(fill_.red, fill_.green, fill_.blue));
  // The outline is centred on the box's edge, so the box shrinks by half the pen (1.5 for the
  // thick one) to keep the stroke inside the widget.
  const QRectF box = QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);
  const qreal radius = std::min(box.width(), box.height()) / 4;
  painter.drawRoundedRect(box, radius, radius);
  if (!lock_note_.empty()) PaintPadlock(painter, box);
  // The flag alone decides the dot; the note that came with it only feeds the tooltip.
  if (same_section_) {
    const qreal side = std::min(box.width(), box.height()) * 0.45;
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawEllipse(QRectF(box.right() - side, box.top(), side, side));
  }
  if (hasFocus()) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // drawRect covers one pixel more than the width, hence -4 against 3: in a widget 40 wide the
    // frame runs from 3 to 36, three pixels clear on both sides.
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}

void ShapeWidget::contextMenuEvent(QContextMenuEvent* event) {
  emit menuAsked(event->globalPos());
  event->accept();
}

}  // namespace kiremo::shell
