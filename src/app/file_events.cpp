/*
 * Opens, saves and exports plans while keeping the tabs, the recent files and the record of
 * unsaved changes in step. A file to open leads to the tab that already holds it, into the tab
 * shown, or into a new tab. Whichever way a file is loaded, PlanOpened does the bookkeeping
 * afterwards.
 */
#include <filesystem>
#include <system_error>

#include "app/app.h"
#include "files/plan_io.h"
#include "text/cp1254.h"
#include "text/program.h"

// The events of the menu "Dosya" and of the CRN list's popup.
namespace kiremo::app {

namespace {

constexpr std::string_view kUnsavedQuestion =
    "Ekrandaki ders programında kaydedilmemiş değişiklikler var. Önce kaydetmek ister misin?"_w;
// The name of the step in the "Düzen" menu, after the file's name.
constexpr std::string_view kOpenStep = " açma"_w;
// After the file's name.
constexpr std::string_view kRecentPlanGone = "\" artık yok; son açılanlar listesinden çıkarıldı."_w;

// Without a slash, npos + 1 wraps to 0 and the whole text is the name.
std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

void App::CRNListeKopyalaClick() {
  Guarded([&] { plan_commands_.CRNListeKopyalaClick(); });
}

void App::CRNScriptKopyalaClick() {
  Guarded([&] { plan_commands_.CRNScriptKopyalaClick(); });
}

void App::menuAcClick() {
  if (!TabsHeld() && !Blank()) {
    // The plan shown stays in its tab; the file opens in a tab of its own.
    Guarded([&] {
      if (const auto path = view_.Dialog().AskOpenFile(std::string(files::kPlanFilter))) OpenPlanFile(*path);
    });
    return;
  }
  Step([&](std::string& name) {
    // The question comes first, so nothing is loaded over changes the student wants to keep.
    if (!MayDiscardPlan() || !plan_commands_.Load(options_.startup_file)) return;
    PlanOpened(name);
  });
}

void App::RecentPlanClick(const std::string& file) {
  // With an error code exists() does not raise, which matters here outside Guarded; a failed check
  // counts as a missing file.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    Guarded([&] {
      recent_.Remove(file);
      view_.Dialog().Message("HATA", "\"" + Utf8ToCp1254(file) + std::string(kRecentPlanGone), Icon::Warning);
    });
    return;
  }
  OpenPlanFile(file);
}

void App::OpenPlanFile(const std::string& file) {
  const int open = TabOfFile(file);
  if (open >= 0 && open != tabs_.Current() && !TabsHeld()) return TabChosen(open);
  // A file already open in the tab shown is loaded there again, after the question about unsaved
  // changes.
  if (TabsHeld() || Blank() || open == tabs_.Current()) {
    // Into the tab shown, as one step of its history.
    Step([&](std::string& name) {
      if (!MayDiscardPlan() || !plan_commands_.LoadFile(file)) return;
      PlanOpened(name);
    });
    return;
  }
  Guarded([&] {
    // Read before the tabs are touched: without a plan they stay as they were.
    const std::optional<planner::PlanSnapshot> plan = plan_commands_.ReadFile(file);
    if (!plan) return;
    tabs_.Add(PutAside(), {});
    plan_commands_.ShowRead(*plan, file);
    // No Step runs on this path, so the name is dropped and the anchor is set here, once the new
    // plan is in place.
    std::string name;
    PlanOpened(name);
    anchor_ = CurrentState();
  });
}

// Call it only after a load has succeeded, since it takes the file from LastFile().
void App::PlanOpened(std::string& name) {
  const std::string& file = plan_commands_.LastFile();
  name = BaseName(Utf8ToCp1254(file)) + std::string(kOpenStep);
  changes_.Started(file);
  recent_.Add(file);
  stale_plan_.Check();
}

void App::menuKaydetClick() {
  Guarded([&] { SavePlan(); });
}

bool App::SavePlan() {
  if (!plan_commands_.Save(SaveStart())) return false;
  // Must come before the lines below, which read the file back from changes_.
  changes_.Saved(plan_commands_.LastFile());
  recent_.Add(changes_.File());
  planner_.SetCaption(CaptionOf(changes_.File()));
  anchor_ = CurrentState();
  return true;
}

// Gives the plan's own file, or else just a folder with its slash: "/a/b.x" becomes "/a/". With no
// earlier file at all the result is empty.
std::string App::SaveStart() const {
  if (!changes_.File().empty()) return changes_.File();
  std::string last = plan_commands_.LastFile();
  if (last.empty()) {
    const std::vector<std::string> recent = recent_.Files();
    if (!recent.empty()) last = recent.front();
  }
  return last.substr(0, last.find_last_of('/') + 1);
}

void App::menuExcelClick() {
  Guarded([&] { plan_commands_.ExcelExport(); });
}

void App::menuTakvimClick() {
  Guarded([&] { export_commands_.CalendarExport(); });
}

void App::menuResimClick() {
  Guarded([&] { export_commands_.PictureExport(); });
}

void App::menuYazdirClick() {
  Guarded([&] { export_commands_.PrintWeek(); });
}

bool App::MayDiscardPlan() {
  if (!changes_.Modified()) return true;
  // Stays false on cancel, on a save that was not carried out and on an error caught by
  // RunGuarded, so the plan is kept.
  bool may = false;
  RunGuarded(view_.Dialog(), [&] {
    switch (view_.Dialog().AskSaveChanges(ProgramTitle(), std::string(kUnsavedQuestion))) {
      case ui::SaveChoice::Save: may = SavePlan(); break;
      case ui::SaveChoice::Discard: may = true; break;
      case ui::SaveChoice::Cancel: break;
    }
  });
  return may;
}

}  // namespace kiremo::app
