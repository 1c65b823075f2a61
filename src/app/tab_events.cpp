/*
 * Moves whole plans between the live members and the tabs. PutAside gathers the state on screen,
 * the history, the ledger of changes_ and the generator's results into one value, and BringBack
 * spreads such a value out again; adding, copying, choosing and closing tabs rest on these two.
 * The shown tab's data is in the live members, the other tabs' in their aside, and StateOfTab and
 * TitleOfTab hide the difference. A plan must be put aside before the planner is reset, or its
 * state is lost.
 */
#include <utility>

#include "app/app.h"
#include "app/result_browsing.h"
#include "files/crn_texts.h"
#include "text/cp1254.h"
#include "text/program.h"

// The events of several plans in one window: each tab is one plan, and the
// window works on the tab shown.
namespace kiremo::app {

namespace {

// After a tab's name.
constexpr std::string_view kCopy = " (kopya)";
// Before another tab's title.
constexpr std::string_view kCompareWith = "Karşılaştır: "_w;
constexpr std::string_view kCloseTab = "Planı kapat"_w;
constexpr std::string_view kUnsavedPlans = "Şu planlarda kaydedilmemiş değişiklikler var:"_w;
constexpr std::string_view kSaveFirst = "Önce kaydetmek ister misin?"_w;
constexpr std::string_view kNoCrns = "Açık planların hiçbirinde eklenmiş ders yok."_w;
constexpr std::string_view kAllCrnsCopied = "Tüm planların CRN listesi belleğe kopyalandı."_w;

// Takes off the one trailing '*' that marks a modified plan: "Plan 1*" gives "Plan 1". An empty
// title is returned as it is.
std::string Untitled(const std::string& title) {
  return !title.empty() && title.back() == '*' ? title.substr(0, title.size() - 1) : title;
}

}  // namespace

PutAsidePlan App::PutAside() {
  PutAsidePlan aside;
  // CurrentState must run before changes_.Take(), which sets the current document back to 0; the
  // state would otherwise carry the wrong document number.
  aside.state = CurrentState();
  aside.history = std::exchange(history_, PlanHistory());
  aside.anchor = std::move(anchor_);
  aside.ledger = changes_.Take();
  // -1 records that no list was shown. A list with nothing selected is recorded as 0, so BringBack
  // selects its first item.
  aside.listed_item = view_.ComboBox31().Count() > 0 ? std::max(view_.ComboBox31().ItemIndex(), 0) : -1;
  aside.results = generator_.TakeResults();
  aside.fresh_inputs = freshness_.MadeFrom();
  view_.ComboBox31().Clear();
  previewed_row_ = 0;
  return aside;
}

void App::BringBack(PutAsidePlan plan) {
  // The ledger goes in before ShowState, which resumes state.document and reads that document's
  // file for the caption; the number only fits this plan's own documents.
  changes_.Put(std::move(plan.ledger));
  ShowState(plan.state);
  history_ = std::move(plan.history);
  anchor_ = std::move(plan.anchor);
  // After the plan: rebuilding it empties the candidates.
  generator_.PutResults(std::move(plan.results));
  freshness_.SetMadeFrom(std::move(plan.fresh_inputs));
  if (plan.listed_item < 0) return;
  ShowResults(view_, generator_);
  view_.ComboBox31().SetItemIndex(plan.listed_item);
}

bool App::Blank() const { return changes_.File().empty() && !changes_.Modified(); }

// While a search runs or rows wait for the update, the live members are in use, and PutAside would
// take them away from under that work.
bool App::TabsHeld() const { return rows_wait_for_update_ || generator_.Searching(); }

PlanState App::StateOfTab(int k) const { return k == tabs_.Current() ? CurrentState() : tabs_.Tab(k).aside->state; }

std::string App::TitleOfTab(int k) const {
  const PlanTab& tab = tabs_.Tab(k);
  if (k == tabs_.Current()) return PlanTabs::Title(tab.name, Utf8ToCp1254(changes_.File()), changes_.Modified());
  const PutAsidePlan& aside = *tab.aside;
  return PlanTabs::Title(tab.name, Utf8ToCp1254(UnsavedChanges::FileIn(aside.ledger)),
                         UnsavedChanges::ModifiedIn(aside.ledger, aside.state.plan));
}

int App::TabOfFile(const std::string& file) const {
  for (int k = 0; k < tabs_.Count(); ++k) {
    const std::string& own =
        k == tabs_.Current() ? changes_.File() : UnsavedChanges::FileIn(tabs_.Tab(k).aside->ledger);
    // Plans without a file are passed over, so an empty path matches no tab. Paths are compared as
    // text: two spellings of one file count as two files.
    if (!own.empty() && own == file) return k;
  }
  return -1;
}

void App::ForgetAsideSteps(const std::string& department) {
  for (int k = 0; k < tabs_.Count(); ++k) {
    if (k == tabs_.Current()) continue;
    PutAsidePlan& aside = *tabs_.Tab(k).aside;
    // An empty department means every tab put aside; otherwise only those whose history names it
    // lose their steps and results. The ledger and the plan stay.
    if (!department.empty() && !HistoryNames(aside.history, department)) continue;
    aside.history.Clear();
    aside.results = {};
    aside.listed_item = -1;
  }
}

void App::menuYeniPlanClick() {
  if (TabsHeld()) return;
  Guarded([&] {
    tabs_.Add(PutAside(), {});
    planner_.Sifirla();
    // Kept comes after the reset, so the empty plan is what later changes are measured against and
    // the new tab starts unmodified.
    changes_.Kept();
    planner_.SetCaption(CaptionOf({}));
    anchor_ = CurrentState();
  });
}

void App::menuCogaltClick() {
  if (TabsHeld()) return;
  Guarded([&] {
    // State and name are read before PutAside, which empties the ledger that both depend on.
    PlanState state = CurrentState();
    const std::string name = Untitled(TitleOfTab(tabs_.Current())) + std::string(kCopy);
    tabs_.Add(PutAside(), name);
    // The copy has no file: whatever it holds is unsaved, as after a reset.
    planner_.Sifirla();
    changes_.Kept();
    // The copied number belongs to the old ledger: a 2 would point past the single document the
    // new one holds. Since the empty plan was marked as kept, a copy with any content shows as
    // modified.
    state.document = changes_.Current();
    ShowState(state);
    anchor_ = CurrentState();
  });
}

void App::menuPlaniKapatClick() {
  if (TabsHeld()) return;
  Guarded([&] {
    if (!MayDiscardPlan()) return;
    // The closed plan is not put aside; BringBack overwrites its ledger, history, anchor and
    // results.
    if (tabs_.Count() > 1) return BringBack(tabs_.CloseCurrent());
    // The last plan closed leaves an empty one, as a new window has.
    PutAside();
    // PutAside was called only to empty the live members, and its value is dropped.
    planner_.Sifirla();
    changes_.Kept();
    planner_.SetCaption(CaptionOf({}));
    anchor_ = CurrentState();
  });
}

void App::TabChosen(int k) {
  if (k < 0 || k >= tabs_.Count() || k == tabs_.Current()) return;
  // Refused, the bar that moved at the click shows the plan that stays.
  if (TabsHeld()) return Guarded([] {});
  // PutAside is an argument, so the plan being left is captured before Switch hands over the
  // chosen one.
  Guarded([&] { BringBack(tabs_.Switch(k, PutAside())); });
}

void App::NextTabClick(int step) {
  const int count = tabs_.Count();
  // The remainder of a negative number is negative in C++, hence the added count: from tab 0 of 3,
  // step -1 gives -1, then 2, the last tab.
  TabChosen(((tabs_.Current() + step) % count + count) % count);
}

void App::TabCloseClick(int k) {
  TabChosen(k);
  // When the switch was refused, k is not the current tab, and the check keeps the wrong plan from
  // being closed.
  if (k == tabs_.Current()) menuPlaniKapatClick();
}

MenuEntries App::TabMenu(int k) {
  MenuEntries entries;
  if (k < 0 || k >= tabs_.Count()) return entries;
  for (int other = 0; other < tabs_.Count(); ++other) {
    if (other == k) continue;
    entries.push_back({std::string(kCompareWith) + Untitled(TitleOfTab(other)), true,
                       [this, k, other] { CompareTabsClick(k, other); }});
  }
  entries.push_back({std::string(kCloseTab), !TabsHeld(), [this, k] { TabCloseClick(k); }});
  return entries;
}

void App::CompareTabsClick(int a, int b) {
  Guarded([&] {
    // The menu's entries hold plain indices, so they are checked again when the entry is clicked.
    if (a < 0 || b < 0 || a >= tabs_.Count() || b >= tabs_.Count()) return;
    ShowComparison(ComparePlans(SideOfPlan(Untitled(TitleOfTab(a)), StateOfTab(a).plan),
                                SideOfPlan(Untitled(TitleOfTab(b)), StateOfTab(b).plan)));
  });
}

void App::TumCRNListeKopyalaClick() {
  Guarded([&] {
    std::string text;
    for (int k = 0; k < tabs_.Count(); ++k) {
      files::RowCrns crns;
      const planner::PlanSnapshot plan = StateOfTab(k).plan;
      for (std::size_t row = 0; row < crns.size(); ++row) {
        if (plan.rows[row]) crns[row] = plan.rows[row]->CRN;
      }
      std::string list = files::CrnListText(crns);
      while (list.ends_with("\r\n")) list.resize(list.size() - 2);
      // A plan whose list is empty once its line ends are gone is left out, title included.
      if (list.empty()) continue;
      if (!text.empty()) text += "\r\n\r\n";
      text += Untitled(TitleOfTab(k)) + "\r\n" + list;
    }
    // Whatever the student copied before stays when there is nothing to copy.
    if (text.empty()) return planner_.SetStatus(std::string(kNoCrns));
    view_.Clip().SetText(text);
    planner_.SetStatus(std::string(kAllCrnsCopied));
  });
}

bool App::MayCloseAll() {
  if (tabs_.Count() == 1) return MayDiscardPlan();
  std::vector<int> unsaved;
  std::string text(kUnsavedPlans);
  for (int k = 0; k < tabs_.Count(); ++k) {
    const std::string title = TitleOfTab(k);
    // A title that Untitled leaves unchanged has no '*', so that plan is not modified.
    if (title == Untitled(title)) continue;
    unsaved.push_back(k);
    text += "\n    " + Untitled(title);
  }
  if (unsaved.empty()) return true;
  text += "\n" + std::string(kSaveFirst);
  // Stays false on Cancel and when a save is given up: the return below leaves only the lambda,
  // and AfterEvent still runs.
  bool may = false;
  RunGuarded(view_.Dialog(), [&] {
    switch (view_.Dialog().AskSaveChanges(ProgramTitle(), text)) {
      case ui::SaveChoice::Save:
        // Each unsaved plan is shown while it is saved; a save given up keeps the window open on it.
        for (const int k : unsaved) {
          TabChosen(k);
          if (!SavePlan()) return;
        }
        may = true;
        break;
      case ui::SaveChoice::Discard: may = true; break;
      case ui::SaveChoice::Cancel: break;
    }
  });
  RunGuarded(view_.Dialog(), [this] { AfterEvent(); });
  return may;
}

}  // namespace kiremo::app
