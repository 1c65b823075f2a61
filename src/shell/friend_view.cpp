/*
 * Passes the friends' picture on to the grid and the course rows, and asks for a friend's new name
 * in a modal dialog.
 */
#include "shell/friend_view.h"

#include <QInputDialog>

#include "shell/qt_text.h"
#include "text/cp1254.h"

namespace kiremo::shell {

void QtFriendsView::Show(const ui::FriendsPicture& picture) {
  grid_->ShowFriends(picture);
  for (std::size_t row = 0; row < shapes_.size(); ++row) {
    shapes_[row]->SetInCommon(picture.rows[row].same_section, picture.rows[row].tip);
  }
}

std::optional<std::string> QtFriendsView::AskName(const std::string& name) {
  bool accepted = false;
  const QString chosen = QInputDialog::getText(window_, ToQString("Adını değiştir"_w), ToQString("Arkadaşının adı:"_w),
                                               QLineEdit::Normal, ToQString(name), &accepted);
  // Cancelling gives nullopt, while accepting an empty or blank field gives an empty string, so
  // callers must tell the two apart.
  if (!accepted) return std::nullopt;
  return FromQString(chosen.trimmed());
}

}  // namespace kiremo::shell
