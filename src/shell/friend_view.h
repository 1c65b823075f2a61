#pragma once

#include <QWidget>
#include <array>

#include "shell/grid_widget.h"
#include "shell/shape_widget.h"
#include "view/friends_view.h"

namespace kiremo::shell {

// The friends on the real window: the grid's lanes, legend and tooltips,
// and the course rows' colour markers.
class QtFriendsView : public ui::FriendsView {
 public:
  QtFriendsView(QWidget* window, GridWidget* grid, const std::array<ShapeWidget*, 10>& shapes)
      : window_(window), grid_(grid), shapes_(shapes) {}

  void Show(const ui::FriendsPicture& picture) override;
  std::optional<std::string> AskName(const std::string& name) override;

 private:
  QWidget* window_;
  GridWidget* grid_;
  std::array<ShapeWidget*, 10> shapes_;
};

}  // namespace kiremo::shell
