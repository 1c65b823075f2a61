#pragma once

#include <QPainter>
#include <QWidget>

#include "shell/week_painter.h"
#include "view/friends_view.h"

// The friends' part of the screen grid: their lanes at the left of each
// cell, the common free hours' hatch, and the legend under the grid.
namespace kiremo::shell {

// The width of one friend's lane.
inline constexpr int kFriendLaneWidth = 5;
// Green lines leaning the other way from the busy hours' grey hatch.
inline const QColor kCommonFreeHatch(20, 150, 80);

// Over the painted cells; the cells' own colour and text show beside them.
void PaintFriendMarks(QPainter& painter, const ui::FriendsPicture& picture, const GridLines& lines);

// A swatch and a name per shown friend, in one line.
class FriendLegend : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 18;
  explicit FriendLegend(QWidget* parent);
  void Show(const ui::FriendsPicture& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui::FriendsPicture picture_;
};

}  // namespace kiremo::shell
