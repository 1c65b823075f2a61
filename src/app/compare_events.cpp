#include "acquisition/hosts.h"
#include "app/app.h"
#include "files/plan_io.h"
#include "text/cp1254.h"
#include "text/program.h"

// The events of comparing two plans: the result list's context menu,
// "Karşılaştır…" in the menu "Dosya" and the comparison window's buttons.
namespace kiremo::app {

namespace {

constexpr std::string_view kAddToComparison = "Karşılaştırmaya ekle"_w;
// After the alternative's name.
constexpr std::string_view kHeld =
    " karşılaştırma için ayrıldı; bir alternatif daha ekleyince ikisi yan yana açılır."_w;
// The side of the plan in the window when it has no file.
constexpr std::string_view kWindowPlan = "Ekrandaki plan";
// The name of the step in the "Düzen" menu, after the side's name.
constexpr std::string_view kKeepStep = " açma"_w;

std::string BaseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

MenuEntries App::ResultMenu(int item) {
  // The summary and the empty space under the list compare nothing.
  if (item < 1 || item >= view_.ComboBox31().Count()) return {};
  return {{std::string(kAddToComparison), true, [this, item] { AddToComparisonClick(item); }}};
}

void App::AddToComparisonClick(int item) {
  Guarded([&] {
    // Alternatives of rows that have changed since would name other sections.
    if (freshness_.Stale()) return view_.ComboBox31().Clear();
    if (item < 1 || item > generator_.ResultCount) return;
    // The alternative is committed in a planner of its own: the plan in the
    // window stays as it is.
    planner::Planner scratch(query1_, options_.program_folder, ForumUrl(), ProgramTitle());
    scratch.SetDepartmentFilter([this] {
      return planner::DepartmentFilter{view_.CheckBox1().Checked(), view_.Edit1().Text()};
    });
    ComparedSide side = SideOfAlternative(generator_, item, planner_.Snapshot(), scratch);
    const std::string name = side.name;
    std::optional<ComparedPlans> pair = comparisons_.Add(std::move(side));
    if (pair) return ShowComparison(std::move(*pair));
    planner_.SetStatus(name + std::string(kHeld));
  });
}

void App::menuKarsilastirClick() {
  Guarded([&] {
    const auto path = view_.Dialog().AskOpenFile(std::string(files::kPlanFilter));
    if (!path) return;
    std::optional<planner::PlanSnapshot> plan = plan_commands_.ReadFile(*path);
    if (!plan) return;
    const std::string own =
        changes_.File().empty() ? std::string(kWindowPlan) : BaseName(Utf8ToCp1254(changes_.File()));
    ShowComparison(ComparePlans(SideOfPlan(own, planner_.Snapshot()),
                                SideOfPlan(BaseName(Utf8ToCp1254(*path)), std::move(*plan))));
  });
}

void App::ShowComparison(ComparedPlans plans) {
  comparisons_.Show(std::move(plans));
  if (compare_window_) compare_window_->ShowComparison(*comparisons_.Shown());
}

void App::KeepComparedSide(CompareSide which) {
  if (!comparisons_.Shown()) return;
  // A copy: saving the plan first must not touch the side.
  const ComparedSide side = which == CompareSide::A ? comparisons_.Shown()->a : comparisons_.Shown()->b;
  if (!TabsHeld() && !Blank()) {
    // The plan shown stays in its tab; the side becomes a tab of its own.
    Guarded([&] {
      tabs_.Add(PutAside(), side.name);
      KeepSide(side);
      anchor_ = CurrentState();
    });
    return;
  }
  Step([&](std::string& name) {
    if (!MayDiscardPlan()) return;
    name = side.name + std::string(kKeepStep);
    KeepSide(side);
  });
}

void App::KeepSide(const ComparedSide& side) {
  // A plan without a file whose every change is unsaved, as one begun after a reset.
  planner_.Sifirla();
  changes_.Started({});
  planner_.Restore(side.plan, {});
  planner_.SetCaption(CaptionOf({}));
  previewed_row_ = 0;
  stale_plan_.Check();
}

}  // namespace kiremo::app
