/*
 * Takes a plan file by its path and opens it, or warns that it is gone; false means it was not
 * taken because TabsHeld() was true.
 */
#include <filesystem>
#include <string>
#include <system_error>

#include "app/app.h"
#include "text/cp1254.h"
#include "text/program.h"

namespace kiremo::app {

namespace {

constexpr std::string_view kHandedPlanGone = "\" açılamadı: dosya bulunamadı."_w;

}  // namespace

bool App::PlanHandedOver(const std::string& file) {
  if (TabsHeld()) return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Guarded([&] {
      view_.Dialog().Message("HATA", "\"" + Utf8ToCp1254(file) + std::string(kHandedPlanGone), Icon::Warning);
    });
    // A missing file counts as handled once the message is shown.
    return true;
  }
  OpenPlanFile(file);
  return true;
}

}  // namespace kiremo::app
