/*
 * Drives the application object through its menu and button handlers and reads the outcome back
 * from the view's widgets, its dialog record and the state kept for each tab. Rows are filled with
 * Commit and written with SaveAs, and the current tab decides which plan a handler acts on.
 * Answers for dialogs are queued before the handler that opens them, so the order of those two
 * lines matters. Tab indexes count from 0, while the rows asked for through Ders count from 1. The
 * last test needs no window and calls the title function directly.
 */
#include "app/plan_tabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/ini_file.h"

// Several plans in one window: each tab keeps its own plan, history, file
// and results; the window's close asks once for all of them, and the plans
// come back at the next start.
namespace kiremo::app::testing {
namespace {

using Titles = std::vector<std::string>;

class PlanTabsTest : public AppTest {
 protected:
  // Queues the name first, because the click opens the dialog and takes the name within the same
  // call.
  void Open(const std::string& file) {
    view.Dialog().next_open_names.push_back(file);
    app->menuAcClick();
  }
};

TEST_F(PlanTabsTest, AChangeInOneTabLeavesEveryOtherAsItWas) {
  Start();
  EXPECT_EQ(TabTitles(), Titles{"Plan 1"}) << "one plan: the bar is hidden";
  Commit(1, "ELK", "ELK 101");
  // Boxes 4 and 5 belong to row 2. The course is chosen but no section is committed, so the search
  // still has something to place.
  Pick(4, "ELK");
  Pick(5, "ELK 102");
  // ELK 101 starts at 08:30, so the lower hour limit has to come down to 8 for the search to
  // accept it.
  view.EditSt().SetText("8");
  app->btnYerlestirClick();
  ASSERT_EQ(view.ComboBox31().Count(), 2);
  view.ComboBox31().SetItemIndex(1);
  // Taken while this is the sole tab, so the comparisons further down show whether work in the
  // second tab leaks into it.
  const PlanState first = app->StateOfTab(0);
  const std::string first_undo = view.MenuGeriAl().Text();

  app->menuYeniPlanClick();
  EXPECT_EQ(TabTitles(), (Titles{"Plan 1*", "Plan 2"}));
  EXPECT_EQ(view.Tabs().current, 1);
  EXPECT_EQ(view.ComboBox31().Count(), 0) << "the new plan has no results";
  EXPECT_FALSE(app->History().CanUndo()) << "nor steps";
  EXPECT_EQ(app->Plan().Ders(1).CRN, "");
  Commit(1, "MAT", "MAT 101");
  Commit(2, "ELK", "ELK 102");
  // Undoes the ELK 102 commit alone: this tab is left with MAT 101 in row 1, an empty row 2 and
  // one step that can be redone. The state saved below is that one.
  app->menuGeriAlClick();
  EXPECT_EQ(app->StateOfTab(0), first) << "the plan put aside is untouched";
  const PlanState second = app->StateOfTab(1);

  app->TabChosen(0);
  EXPECT_EQ(app->StateOfTab(0), first);
  EXPECT_EQ(app->Plan().Ders(1).CRN, "21001");
  EXPECT_EQ(app->StateOfTab(1), second);
  EXPECT_EQ(view.MenuGeriAl().Text(), first_undo) << "its own history";
  EXPECT_EQ(view.ComboBox31().Count(), 2) << "its own results, as they were listed";
  EXPECT_EQ(view.ComboBox31().ItemIndex(), 1);
  // The list kept with the tab must be more than text: choosing its second entry still has to put
  // section 21002 into row 2.
  view.ComboBox31().SetItemIndex(1);
  app->ComboBox31Change();
  EXPECT_EQ(app->Plan().Ders(2).CRN, "21002") << "and they still apply";

  app->TabChosen(1);
  EXPECT_EQ(app->StateOfTab(1), second);
  app->menuYineleClick();
  EXPECT_EQ(app->Plan().Ders(2).CRN, "21002") << "the step undone there comes back there";
  // Tab 0 has 21002 in row 2 because a search result was applied there, not because of the redo in
  // tab 1. rows[1] is the row that Ders(2) names.
  EXPECT_EQ(app->StateOfTab(0).plan.rows[1]->CRN, "21002");
}

TEST_F(PlanTabsTest, ACopyIsUnsavedAndHasItsOwnSteps) {
  Start();
  Commit(1, "ELK", "ELK 101");
  SaveAs(folder / "a.dkf");
  // The source was just saved and shows no star, yet its copy is starred before anything is
  // changed in it, since it belongs to no file so far.
  app->menuCogaltClick();
  EXPECT_EQ(TabTitles(), (Titles{"a.dkf", "a.dkf (kopya)*"}));
  EXPECT_EQ(app->StateOfTab(1).plan, app->StateOfTab(0).plan);
  EXPECT_FALSE(app->History().CanUndo());
  Commit(2, "MAT", "MAT 101");
  // A row without a section tests as false, so this says that MAT 101 reached the copy's second
  // row and not the source's.
  EXPECT_FALSE(app->StateOfTab(0).plan.rows[1]) << "the original keeps its rows";
  SaveAs(folder / "b.dkf");
  EXPECT_EQ(TabTitles(), (Titles{"a.dkf", "b.dkf"}));
}

TEST_F(PlanTabsTest, OpeningUsesABlankTabOrANewOneAndShowsAFileAlreadyOpen) {
  Start();
  Commit(1, "ELK", "ELK 101");
  SaveAs(folder / "a.dkf");
  app->menuPlaniKapatClick();
  EXPECT_EQ(TabTitles(), Titles{"Plan 1"}) << "the last plan closed leaves an empty one";
  Open(folder / "a.dkf");
  EXPECT_EQ(TabTitles(), Titles{"a.dkf"}) << "into the blank plan";
  EXPECT_TRUE(view.Dialog().save_questions.empty());

  // The tab that held a.dkf now becomes b.dkf, with one row more. After this a.dkf is open in no
  // tab, and the tab in use is not blank, so the click on the recent plan has to add a second tab.
  Commit(2, "MAT", "MAT 101");
  SaveAs(folder / "b.dkf");
  app->RecentPlanClick(folder / "a.dkf");
  EXPECT_EQ(TabTitles(), (Titles{"b.dkf", "a.dkf"}));
  // a.dkf was written before MAT 101 was added, so an empty row 2 proves that the file was read
  // and not the neighbouring tab copied.
  EXPECT_EQ(app->Plan().Ders(2).CRN, "");
  EXPECT_TRUE(view.Caption().Text().ends_with(" - " + (folder / "a.dkf")));

  // b.dkf sits in tab 0 while tab 1 is shown. Opening it again moves to tab 0 and leaves the count
  // at two.
  Open(folder / "b.dkf");
  EXPECT_EQ(TabTitles(), (Titles{"b.dkf", "a.dkf"})) << "not opened twice";
  EXPECT_EQ(view.Tabs().current, 0);
  EXPECT_EQ(app->Plan().Ders(2).CRN, "31001");

  // A file that cannot be read opens nothing.
  std::filesystem::create_directory(folder / "c.dkf");
  // The name exists but is a directory, so the dialog returns a path whose reading then fails.
  // Neither the number of tabs nor the shown one may change.
  Open(folder / "c.dkf");
  EXPECT_EQ(app->Tabs().Count(), 2);
  EXPECT_EQ(view.Tabs().current, 0);
}

TEST_F(PlanTabsTest, ClosingAPlanAsksForItsChangesAndShowsItsNeighbour) {
  Start();
  Commit(1, "ELK", "ELK 101");
  app->menuYeniPlanClick();
  Commit(1, "MAT", "MAT 101");
  app->menuYeniPlanClick();
  // The middle one of three plans is shown, so that there is a neighbour on both sides when it
  // closes.
  app->TabChosen(1);

  view.Dialog().next_save_choices = {ui::SaveChoice::Cancel};
  app->menuPlaniKapatClick();
  EXPECT_EQ(app->Tabs().Count(), 3) << "Vazgeç";
  view.Dialog().next_save_choices = {ui::SaveChoice::Discard};
  app->menuPlaniKapatClick();
  // Plan 3 keeps its number after Plan 2 has gone: titles are not counted anew. It moves from
  // index 2 to index 1 and is the one shown.
  EXPECT_EQ(TabTitles(), (Titles{"Plan 1*", "Plan 3"}));
  EXPECT_EQ(view.Tabs().current, 1) << "the next one";
  app->TabCloseClick(1);
  EXPECT_EQ(TabTitles(), Titles{"Plan 1*"}) << "an empty plan closes without a question";
  // One question for the cancelled close and one for the discarded one; the empty Plan 3 added
  // none.
  EXPECT_EQ(view.Dialog().save_questions.size(), 2u);
  EXPECT_EQ(app->Plan().Ders(1).CRN, "21001");
}

// Rows 1 and 3 of the first plan are filled and row 2 is not, yet its two numbers stand on
// adjacent lines. A blank line parts the plans, and nothing follows the last number.
TEST_F(PlanTabsTest, EveryOpenPlansCrnsAreCopiedUnderItsTitle) {
  Start();
  Commit(1, "ELK", "ELK 101");
  Commit(3, "ELK", "ELK 102");
  app->menuYeniPlanClick();
  app->menuYeniPlanClick();
  Commit(2, "MAT", "MAT 101");
  app->TumCRNListeKopyalaClick();
  EXPECT_EQ(view.Clip().Text(), "Plan 1\r\n21001\r\n21002\r\n\r\nPlan 3\r\n31001") << "an empty plan is left out";
}

TEST_F(PlanTabsTest, ATabsMenuComparesItsPlanWithAnotherOpenOne) {
  Start();
  Commit(1, "ELK", "ELK 101");
  SaveAs(folder / "a.dkf");
  app->menuYeniPlanClick();
  Commit(1, "MAT", "MAT 101");
  const MenuEntries menu = app->TabMenu(0);
  // Two plans are open, so the menu has one comparison, with the other plan, followed by the close
  // entry.
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].text, std::string("Karşılaştır: Plan 2"_w));
  EXPECT_EQ(menu[1].text, std::string("Planı kapat"_w));
  // The menu belongs to tab 0 although tab 1 is shown. The tab whose menu it is becomes side a and
  // the plan named in the entry becomes side b.
  menu[0].run();
  ASSERT_TRUE(app->Compared().Shown());
  const ComparedPlans& shown = *app->Compared().Shown();
  EXPECT_EQ(shown.a.name, "a.dkf");
  EXPECT_EQ(shown.b.name, "Plan 2");
  EXPECT_EQ(shown.comparison.only_a, std::vector<std::string>{"ELK 101"});
  EXPECT_EQ(shown.comparison.only_b, std::vector<std::string>{"MAT 101"});
  EXPECT_EQ(view.Tabs().current, 1) << "comparing shows no other plan";
}

TEST_F(PlanTabsTest, TheCloseAsksOnceAndTheSessionComesBackWithoutAPlanThatIsGone) {
  Start();
  Commit(1, "ELK", "ELK 101");
  SaveAs(folder / "a.dkf");
  app->menuYeniPlanClick();
  Commit(1, "ELK", "ELK 102");
  SaveAs(folder / "b.dkf");
  app->menuYeniPlanClick();
  Commit(1, "MAT", "MAT 101");
  SaveAs(folder / "c.dkf");
  Commit(2, "ELK", "ELK 101");  // unsaved in c.dkf
  app->menuYeniPlanClick();
  Commit(1, "MAT", "MAT 101");  // a plan of no file
  // Tab 2 is c.dkf. Being shown at the close, it is the one the next session has to show again.
  app->TabChosen(2);

  view.Dialog().next_save_choices = {ui::SaveChoice::Cancel};
  EXPECT_FALSE(app->MayCloseAll());
  ASSERT_EQ(view.Dialog().save_questions.size(), 1u);
  const std::string& question = view.Dialog().save_questions[0].text;
  // The question names the two plans with something to lose: c.dkf, changed since its save, and
  // Plan 4, which has no file. a.dkf is unchanged and stays out of it.
  EXPECT_NE(question.find("c.dkf"), std::string::npos) << question;
  EXPECT_NE(question.find("Plan 4"), std::string::npos) << question;
  EXPECT_EQ(question.find("a.dkf"), std::string::npos) << question;
  view.Dialog().next_save_choices = {ui::SaveChoice::Discard};
  EXPECT_TRUE(app->MayCloseAll());
  EXPECT_EQ(view.Dialog().save_questions.size(), 2u) << "once for all of them";
  ASSERT_TRUE(app->FormClose());

  // Removed between the sessions, so the stored list names a file that cannot come back. c.dkf
  // therefore returns at index 1 instead of 2, and the single message names b.dkf.
  std::filesystem::remove(folder / "b.dkf");
  Start();
  app->FormShown();
  EXPECT_EQ(TabTitles(), (Titles{"a.dkf", "c.dkf"}));
  EXPECT_EQ(view.Tabs().current, 1) << "the plan shown at the close";
  EXPECT_FALSE(app->Plan().Ders(2).CRN.size()) << "as saved: its unsaved change is gone";
  EXPECT_EQ(app->StateOfTab(0).plan.rows[0]->CRN, "21001");
  ASSERT_EQ(view.Dialog().messages.size(), 1u);
  EXPECT_NE(view.Dialog().messages[0].text.find(folder / "b.dkf"), std::string::npos);

  // Closed with one plan: the next start is empty, as it always was.
  app->menuPlaniKapatClick();
  ASSERT_TRUE(app->FormClose());
  Start();
  app->FormShown();
  EXPECT_EQ(TabTitles(), Titles{"Plan 1"});
  // The fallback -1 tells a missing key from a stored 0: the close did write the count.
  EXPECT_EQ(IniFile(SettingsFile()).ReadInteger("oturum", "planlar", -1), 0);
}

TEST_F(PlanTabsTest, ASavingCloseSavesEachUnsavedPlanAndStopsAtOneNotSaved) {
  Start();
  Commit(1, "ELK", "ELK 101");
  app->menuYeniPlanClick();
  Commit(1, "MAT", "MAT 101");
  view.Dialog().next_save_choices = {ui::SaveChoice::Save, ui::SaveChoice::Save};
  // Only one name is queued for two plans that need one. The first plan becomes one.dkf and loses
  // its star; the second gets no name, so the close is refused.
  view.Dialog().next_save_names = {folder / "one.dkf"};  // the second save dialog is cancelled
  EXPECT_FALSE(app->MayCloseAll());
  EXPECT_EQ(TabTitles(), (Titles{"one.dkf", "Plan 2*"}));
  EXPECT_EQ(view.Tabs().current, 1) << "the window stays on the plan not saved";
}

// Without a file the plan's own name is the title. With one, the last part of the path replaces
// it, and unsaved changes add a star: "Plan 2" with a path ending in güz.dkf gives "güz.dkf*".
TEST(PlanTabTitles, NameFileAndUnsavedMark) {
  EXPECT_EQ(PlanTabs::Title("Plan 2", "", false), "Plan 2");
  EXPECT_EQ(PlanTabs::Title("Plan 2", "/home/ali/güz.dkf", true), "güz.dkf*");
}

}  // namespace
}  // namespace kiremo::app::testing
