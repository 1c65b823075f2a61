// kiremo-screenshot OUT.png [WIDTHxHEIGHT | --compare | --friends | --tabs]: starts the
// window on the demo catalogue, adds three courses that fit together, previews
// a fourth section that clashes with one of them, and draws the window into
// OUT.png; at its default size, or grown to the size given. With --compare it
// lets the generator place the four courses, adds alternatives 1 and 2 to the
// comparison and draws the comparison window instead. With --friends, two
// friends' plans made from the demo catalogue are shown beside the three
// courses instead, with their common free hours; config.ini is left as it was.
// With --tabs, the three courses are copied into a second plan that gets a
// fourth course, a third plan is opened empty, and the copy is shown.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/program_folder.h"
#include "catalogue/file_system.h"
#include "files/plan_io.h"
#include "planner/markers.h"
#include "shell/form1.h"
#include "shell/qt_dialogs.h"
#include "shell/qt_widgets.h"
#include "text/cp1254.h"
#include "view/memory_view.h"

namespace {

using kiremo::app::App;

bool Selectable(const std::string& item) { return item != kiremo::planner::kSecin && item != kiremo::planner::kYok; }

bool HasClash(App& app) {
  for (int day = 1; day <= 5; ++day) {
    for (int hour = 1; hour <= 14; ++hour) {
      if (app.Plan().Cell(day, hour) >= 16) return true;
    }
  }
  return false;
}

// Tries the courses of a department in row `row` until a section previews
// as the caller wants: fitting (and then added) or clashing (left previewed).
bool PlanRow(App& app, int row, const std::string& department, bool want_clash) {
  auto& view = app.View();
  const int d = view.DepartmentCombo(row).IndexOf(department);
  if (d < 0) return false;
  view.DepartmentCombo(row).SetItemIndex(d);
  app.DepartmentChosen(row);
  for (int c = 1; c < view.CourseCombo(row).Count(); ++c) {
    view.CourseCombo(row).SetItemIndex(c);
    app.CourseChosen(row);
    for (int s = 1; s < view.SectionCombo(row).Count(); ++s) {
      if (!Selectable(view.SectionCombo(row).Item(s))) continue;
      view.SectionCombo(row).SetItemIndex(s);
      app.SectionChosen(row);
      bool blocks = !view.Kaydet(row).Enabled();
      int painted = 0;
      for (int day = 1; day <= 5; ++day) {
        for (int hour = 1; hour <= 14; ++hour) painted += app.Plan().Cell(day, hour) >= 15 ? 1 : 0;
      }
      if (painted < 2) continue;  // something with a visible preview
      if (want_clash && blocks && HasClash(app)) return true;
      if (!want_clash && !blocks) {
        app.KaydetClick(row);
        return true;
      }
    }
  }
  return false;
}

// The demo plan's courses placed by the generator, and its first two
// alternatives compared; the comparison window, or nothing.
QWidget* CompareAlternatives(kiremo::shell::TForm1& form) {
  App& app = form.Application();
  app.View().Edit2().SetText("");
  app.btnYerlestirClick();
  if (app.View().ComboBox31().Count() < 3) return nullptr;
  app.AddToComparisonClick(1);
  app.AddToComparisonClick(2);
  return form.findChild<QDialog*>(QStringLiteral("CompareDialog"));
}

// The plan without the rows given (1..10).
kiremo::planner::PlanSnapshot Without(kiremo::planner::PlanSnapshot plan, std::initializer_list<int> rows) {
  for (const int row : rows) {
    const auto k = static_cast<std::size_t>(row - 1);
    plan.rows[k].reset();
    plan.committed[k].clear();
    for (std::size_t combo = 3 * k; combo < 3 * k + 3; ++combo) plan.combos[combo].clear();
  }
  return plan;
}

// Two friends' plans in `folder`, made from the window's three courses and
// two more: Ayşe shares ELK, Mehmet MAT and FIZ. The window keeps its three.
bool WriteFriendPlans(App& app, const std::filesystem::path& folder) {
  const kiremo::planner::PlanSnapshot mine = app.Plan().Snapshot();
  // Two more rows, from the first departments with a section that fits.
  int row = 4;
  for (const char* department : {"INS", "BLG", "EKO", "TAR", "ING", "MAK", "JEO", "KIM"}) {
    if (row <= 5 && PlanRow(app, row, department, false)) ++row;
  }
  if (row <= 5) return false;
  const kiremo::planner::PlanSnapshot more = app.Plan().Snapshot();
  kiremo::files::WritePlanFile((folder / "Ayşe.dkf").string(), Without(more, {2, 3, 5}));
  kiremo::files::WritePlanFile((folder / "Mehmet.dkf").string(), Without(more, {1, 4}));
  app.Plan().Restore(mine, "");
  return true;
}

// Adds the friends through the window's own command, answering its open
// dialog, and marks the common free hours.
void ShowFriends(App& app, const std::filesystem::path& folder) {
  kiremo::ui::MemoryDialogs answers;
  answers.next_open_names = {(folder / "Ayşe.dkf").string(), (folder / "Mehmet.dkf").string()};
  kiremo::shell::QtDialogs::SetStandIn(&answers);
  app.AddFriendClick();
  app.AddFriendClick();
  kiremo::shell::QtDialogs::SetStandIn(nullptr);
  app.CommonFreeClick();
}

}  // namespace

int main(int argc, char** argv) {
  QSize grown;
  const std::string mode = argc == 3 ? std::string(argv[2]) : std::string();
  const bool compare = mode == "--compare";
  const bool with_friends = mode == "--friends";
  const bool tabs = mode == "--tabs";
  if (argc == 3 && !compare && !with_friends && !tabs) {
    const QStringList sides = QString::fromLatin1(argv[2]).split(QLatin1Char('x'));
    if (sides.size() == 2) grown = QSize(sides[0].toInt(), sides[1].toInt());
  }
  if (argc < 2 || argc > 3 || (argc == 3 && !compare && !with_friends && !tabs && grown.isEmpty())) {
    std::fprintf(stderr,
                 "kullanım: kiremo-screenshot ÇIKTI.png [GENİŞLİKxYÜKSEKLİK | --compare | --friends | --tabs]\n");
    return 2;
  }
  QApplication application(argc, argv);
  const std::string xdg = (std::filesystem::temp_directory_path() / "kiremo-screenshot-xdg").string();
  kiremo::app::StartupOptions options{kiremo::app::ExecutableFolder(),
                                      kiremo::app::ExecutablePath(),
                                      "",
                                      {xdg + "/data", xdg + "/config"},
                                      std::nullopt};
  kiremo::shell::TForm1 form(std::move(options));
  form.ShowCentred();
  if (!grown.isEmpty()) form.resize(grown);
  App& app = form.Application();

  // The friends go to config.ini, which the next pictures must not see.
  const std::string settings = kiremo::app::ExecutableFolder() + "config.ini";
  const bool had_settings = std::filesystem::exists(settings);
  const std::string kept = had_settings ? kiremo::ReadWholeFile(settings) : std::string();
  const std::filesystem::path friends_folder = std::filesystem::temp_directory_path() / "kiremo-screenshot-friends";
  bool planned = PlanRow(app, 1, "ELK", false) && PlanRow(app, 2, "MAT", false) && PlanRow(app, 3, "FIZ", false);
  if (planned && with_friends) {
    std::filesystem::create_directories(friends_folder);
    planned = WriteFriendPlans(app, friends_folder);
  } else if (planned && tabs) {
    app.menuCogaltClick();
    for (const char* department : {"INS", "BLG", "EKO", "TAR", "ING", "MAK", "JEO", "KIM"}) {
      if (PlanRow(app, 4, department, false)) break;
    }
    app.menuYeniPlanClick();
    app.TabChosen(1);
  } else {
    planned = planned && PlanRow(app, 4, "KIM", true);
  }
  if (planned && with_friends) ShowFriends(app, friends_folder);
  std::filesystem::remove_all(xdg);
  std::filesystem::remove_all(friends_folder);
  if (had_settings) {
    kiremo::WriteFileAtomically(settings, kept);
  } else {
    std::filesystem::remove(settings);
  }
  if (!planned) {
    std::fprintf(stderr, "the demo catalogue gave no such plan\n");
    return 1;
  }
  QWidget* shown = &form;
  if (compare) shown = CompareAlternatives(form);
  if (!shown) {
    std::fprintf(stderr, "the generator gave fewer than two alternatives\n");
    return 1;
  }
  const QString path = QFile::decodeName(argv[1]);
  QTimer::singleShot(500, shown, [shown, path] {
    const bool saved = shown->grab().save(path, "PNG");
    QCoreApplication::exit(saved ? 0 : 1);
  });
  return application.exec();
}
