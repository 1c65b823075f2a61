#include <filesystem>
#include <system_error>

#include "app/app.h"
#include "text/cp1254.h"
#include "text/errors.h"

// The plans open when the window closed come back at the next start. Only a
// window closed with several plans stores them: with one plan the program
// starts as it always did, empty.
namespace kiremo::app {

namespace {

constexpr std::string_view kSection = "oturum";
constexpr std::string_view kCount = "planlar";
constexpr std::string_view kShown = "etkin";
constexpr std::string_view kPlansGone = "Geçen oturumda açık olan şu planlar artık yok, açılamadı:"_w;

std::string PlanKey(int k) { return "plan" + std::to_string(k + 1); }

// A line break would end the key's line; a value is read trimmed.
bool Storable(const std::string& file) {
  return !file.empty() && file.find_first_of("\r\n") == std::string::npos &&
         static_cast<unsigned char>(file.front()) > ' ' && static_cast<unsigned char>(file.back()) > ' ';
}

}  // namespace

void App::StoreSession() {
  std::vector<std::string> files;
  int shown = 0;
  if (tabs_.Count() > 1) {
    for (int k = 0; k < tabs_.Count(); ++k) {
      const std::string& file =
          k == tabs_.Current() ? changes_.File() : UnsavedChanges::FileIn(tabs_.Tab(k).aside->ledger);
      if (!Storable(file)) continue;
      if (k == tabs_.Current()) shown = static_cast<int>(files.size());
      files.push_back(file);
    }
  }
  const int stored = settings_.ReadInteger(kSection, kCount, 0);
  // A program that never had several plans leaves the file as it was.
  if (files.empty() && stored <= 0) return;
  try {
    for (std::size_t k = 0; k < files.size(); ++k)
      settings_.WriteString(kSection, PlanKey(static_cast<int>(k)), files[k]);
    for (int k = static_cast<int>(files.size()); k < stored; ++k) settings_.WriteString(kSection, PlanKey(k), "");
    settings_.WriteInteger(kSection, kCount, static_cast<int>(files.size()));
    settings_.WriteInteger(kSection, kShown, shown + 1);
  } catch (const Error&) {
    // The settings' own writing has told of a file that cannot be written.
  }
}

void App::RestoreSession() {
  const int stored = std::min(settings_.ReadInteger(kSection, kCount, 0), 100);
  if (stored <= 0) return;
  const int shown = settings_.ReadInteger(kSection, kShown, 1) - 1;
  // A plan named on the command line stays the one shown.
  const int startup_tab = changes_.File().empty() ? -1 : tabs_.Current();
  int shown_tab = -1;
  std::string gone;
  for (int k = 0; k < stored; ++k) {
    const std::string file = settings_.ReadString(kSection, PlanKey(k), "");
    if (file.empty()) continue;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
      gone += "\n    " + Utf8ToCp1254(file);
      continue;
    }
    OpenPlanFile(file);
    if (k == shown && TabOfFile(file) >= 0) shown_tab = TabOfFile(file);
  }
  if (startup_tab >= 0) shown_tab = startup_tab;
  if (shown_tab >= 0) TabChosen(shown_tab);
  if (!gone.empty()) {
    Guarded([&] { view_.Dialog().Message("Bilgi", std::string(kPlansGone) + gone, Icon::Warning); });
  }
}

}  // namespace kiremo::app
