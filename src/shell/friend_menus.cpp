/*
 * Builds the friends' menu and the item that adds a friend, and turns their clicks into calls on
 * the App. AddFriendMenus creates both once; FillFriendsMenu then rebuilds the menu's content from
 * the App each time it is about to open. The App is captured by reference, so it must outlive the
 * menus.
 */
#include "shell/friend_menus.h"

#include "shell/qt_text.h"
#include "text/cp1254.h"

namespace kiremo::shell {

namespace {

// The menu as the friends are now; its items raise the App's events.
void FillFriendsMenu(QMenu& menu, QAction* add, app::App& app) {
  // clear() drops the submenus' actions but not the QMenu children themselves, which would
  // otherwise pile up with each opening.
  for (QMenu* mate : menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) mate->deleteLater();
  // `add` survives this because the file menu owns it; the other plain items belong to this menu
  // and are deleted.
  menu.clear();
  menu.addAction(add);
  const auto& members = app.Friends().Members();
  if (!members.empty()) menu.addSeparator();
  for (int k = 0; k < static_cast<int>(members.size()); ++k) {
    QMenu* mate = menu.addMenu(ToQString(members[static_cast<std::size_t>(k)].plan.name));
    // `k` is a position in Members() at filling time, so it holds only while that list is
    // unchanged.
    QAction* shown = mate->addAction(ToQString("Göster"_w), &menu, [&app, k] { app.FriendShownClick(k); });
    shown->setCheckable(true);
    shown->setChecked(members[static_cast<std::size_t>(k)].shown);
    mate->addAction(ToQString("Adını değiştir…"_w), &menu, [&app, k] { app.FriendRenameClick(k); });
    mate->addAction(ToQString("Kaldır"_w), &menu, [&app, k] { app.FriendRemoveClick(k); });
  }
  menu.addSeparator();
  QAction* common = menu.addAction(ToQString("Ortak boş saatler"_w), &menu, [&app] { app.CommonFreeClick(); });
  common->setObjectName(QStringLiteral("menuOrtakBos"));
  common->setCheckable(true);
  common->setChecked(app.Friends().CommonFree());
}

}  // namespace

QMenu* AddFriendMenus(QMenuBar& bar, QAction* next, QMenu& file, QAction* before, app::App& app) {
  auto* add = new QAction(ToQString("Arkadaş planı ekle…"_w), &file);
  add->setObjectName(QStringLiteral("menuArkadasEkle"));
  QObject::connect(add, &QAction::triggered, &file, [&app] { app.AddFriendClick(); });
  file.insertAction(before, add);
  auto* menu = new QMenu(ToQString("Arkadaşlar"_w), &bar);
  menu->setObjectName(QStringLiteral("menuArkadaslar"));
  bar.insertMenu(next, menu);
  FillFriendsMenu(*menu, add, app);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, add, &app] { FillFriendsMenu(*menu, add, app); });
  return menu;
}

}  // namespace kiremo::shell
