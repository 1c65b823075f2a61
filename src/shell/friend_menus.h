#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/app.h"

namespace kiremo::shell {

// "Arkadaş planı ekle…" in the menu "Dosya", before `before`, and the menu
// "Arkadaşlar" in the bar before `next`: a submenu per friend ("Göster",
// "Adını değiştir…", "Kaldır") and "Ortak boş saatler", filled from the
// App's friends each time it opens.
QMenu* AddFriendMenus(QMenuBar& bar, QAction* next, QMenu& file, QAction* before, app::App& app);

}  // namespace kiremo::shell
