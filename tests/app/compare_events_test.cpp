/*
 * Builds plans through the window's events, puts two of them side by side and checks the names,
 * the snapshots and the differences that come out. Pairs come either from the generator's result
 * list, where the first alternative added is held until a second completes the pair, or from the
 * plan in the window and a file. Keeping a side then makes it a plan of its own, in a new tab or
 * in a blank plan. Snapshots taken before each step show what it left untouched, so they must be
 * taken before the plan is browsed, reset or replaced.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/app_fixture.h"
#include "generator/plan_comparison.h"
#include "generator/timetable.h"
#include "text/program.h"

// Comparing two plans: two alternatives of the result list, or the plan in
// the window and a plan file; and either side kept as the new plan.
namespace kiremo::app::testing {
namespace {

using testing_support::Section;

// Copies the view that a _w literal gives into a std::string, for places that need one, such as
// concatenation and Section's arguments.
std::string W(std::string_view cp1254) { return std::string(cp1254); }

class CompareEventsTest : public AppTest {
 protected:
  // ELK 101 committed in row 1, MAT 101 (two sections, Thursday or Friday)
  // chosen in row 2, and the two alternatives listed.
  void Generate() {
    // The two sections meet on different days and neither meets on Monday, when ELK 101 does. Both
    // therefore fit, which gives exactly two alternatives. The refill comes before Start so that
    // the App reads these sections.
    catalogue.Refill("MAT",
                     {Section("31001", "MAT 101", "Can Er", "Cuma", "0930/1129", "EEB", "D2", W("TÜM"_w)),
                      Section("31002", "MAT 101", "Can Er", W("Perşembe"_w), "1330/1529", "EEB", "D2", W("TÜM"_w))});
    Start();
    Pick(1, "ELK");
    Pick(2, "ELK 101");
    Pick(3, view.ComboBox(3).Item(1));
    app->KaydetClick(1);
    // Row 2 stops at the course: no section is picked or committed, which leaves that choice to
    // the generator.
    Pick(4, "MAT");
    Pick(5, "MAT 101");
    // ELK 101 starts at 08:30, before the default lower hour of 9.
    view.EditSt().SetText("8");
    app->btnYerlestirClick();
    // Item 0 is the summary, so two alternatives make three items, and an item's index equals its
    // alternative's number.
    ASSERT_EQ(view.ComboBox31().Count(), 3);
  }

  // Both alternatives added, the first held until the second comes.
  void CompareBoth() {
    Generate();
    app->AddToComparisonClick(1);
    // The order of adding decides the sides: the first alternative becomes a, the second b.
    app->AddToComparisonClick(2);
    ASSERT_TRUE(app->Compared().Shown());
  }

  // The plan that choosing the item in the result list makes.
  planner::PlanSnapshot Browsed(int item) {
    // Selecting the item here does not by itself run the App's handler, so it is called
    // explicitly. Browsing changes the plan in the window, so checks that the plan is unchanged
    // must come earlier.
    view.ComboBox31().SetItemIndex(item);
    app->ComboBox31Change();
    return app->Plan().Snapshot();
  }
};

TEST_F(CompareEventsTest, TwoAlternativesAddedAreComparedAsTheRankingMeasuresThem) {
  Generate();
  const planner::PlanSnapshot before = app->Plan().Snapshot();
  EXPECT_TRUE(app->ResultMenu(0).empty()) << "the summary";
  ASSERT_EQ(app->ResultMenu(1).size(), 1u);
  EXPECT_EQ(app->ResultMenu(1)[0].text, W("Karşılaştırmaya ekle"_w));
  // Runs the menu entry itself for the first side, while the second side below calls the handler
  // directly. This ties the entry to the same holding step.
  app->ResultMenu(1)[0].run();
  ASSERT_TRUE(app->Compared().Held());
  EXPECT_FALSE(app->Compared().Shown());
  EXPECT_NE(view.StatusBar().Text().find(W("1. alternatif karşılaştırma için ayrıldı"_w)), std::string::npos)
      << view.StatusBar().Text();

  app->AddToComparisonClick(2);
  EXPECT_FALSE(app->Compared().Held());
  ASSERT_TRUE(app->Compared().Shown());
  const ComparedPlans& shown = *app->Compared().Shown();
  EXPECT_EQ(shown.a.name, "1. alternatif");
  EXPECT_EQ(shown.b.name, "2. alternatif");
  // The expected value is built from the generator's own items, not from the snapshots kept in the
  // pair, so the two are derived separately.
  const generator::Comparison expected = generator::Compare(generator::TimetableOfItem(app->Generator(), 1),
                                                            generator::TimetableOfItem(app->Generator(), 2));
  EXPECT_EQ(shown.comparison, expected);
  // ELK 101 has the same section on both sides, so only MAT 101, on Friday in one and Thursday in
  // the other, may be listed.
  ASSERT_EQ(expected.other_section.size(), 1u);
  EXPECT_EQ(expected.other_section[0].course, "MAT 101");
  EXPECT_EQ(app->Plan().Snapshot(), before) << "adding leaves the plan in the window alone";
  EXPECT_EQ(view.ComboBox31().Count(), 3) << "and the results listed";

  // A copy, because Browsed changes the App while `shown` refers to what the App holds.
  const ComparedPlans compared = shown;
  EXPECT_EQ(compared.a.plan, Browsed(1)) << "each side is the plan its alternative makes";
  EXPECT_EQ(compared.b.plan, Browsed(2));
}

TEST_F(CompareEventsTest, AKeptSideOpensBesideThePlanShownOrInABlankOneAsOneStep) {
  CompareBoth();
  const planner::PlanSnapshot before = app->Plan().Snapshot();
  // The plan has unsaved changes here; otherwise the missing save question below would prove
  // nothing.
  ASSERT_TRUE(app->PlanModified());

  app->KeepComparedSide(CompareSide::B);
  EXPECT_TRUE(view.Dialog().save_questions.empty()) << "the plan shown stays in its tab";
  EXPECT_EQ(view.Tabs().titles, (std::vector<std::string>{"Plan 1*", "2. alternatif*"}));
  EXPECT_EQ(app->Plan().Snapshot(), app->Compared().Shown()->b.plan);
  EXPECT_TRUE(app->PlanModified()) << "a new plan, unsaved";
  EXPECT_EQ(view.Caption().Text(), "*" + ProgramTitle()) << "and without a file";
  // Tab 0 is in the background now, so its plan is read from the tab's stored state instead of
  // from Plan().
  EXPECT_EQ(app->StateOfTab(0).plan, before);
  app->TabChosen(0);
  EXPECT_EQ(view.ComboBox31().Count(), 3) << "the results stay with their plan";

  // A blank plan takes the side itself, as one step of its history.
  app->menuYeniPlanClick();
  const planner::PlanSnapshot blank = app->Plan().Snapshot();
  app->KeepComparedSide(CompareSide::A);
  // The tabs are the first plan, the kept second alternative and the new plan. Side A went into
  // the blank one, so there is no fourth.
  EXPECT_EQ(app->Tabs().Count(), 3);
  EXPECT_EQ(app->Plan().Snapshot(), app->Compared().Shown()->a.plan);
  EXPECT_EQ(view.MenuGeriAl().Text(), "Geri al: 1. alternatif " + W("açma"_w));
  // A single undo has to bring back the whole blank plan, and a single redo the whole alternative.
  // Were the side applied row by row, one undo would leave part of it.
  app->menuGeriAlClick();
  EXPECT_EQ(app->Plan().Snapshot(), blank);
  app->menuYineleClick();
  EXPECT_EQ(app->Plan().Snapshot(), app->Compared().Shown()->a.plan);
  EXPECT_TRUE(view.Dialog().save_questions.empty());
}

TEST_F(CompareEventsTest, KeepingASideOfASavedPlanAsksNothing) {
  CompareBoth();
  view.Dialog().next_save_names.push_back(folder / "plan.dkf");
  app->menuKaydetClick();
  app->KeepComparedSide(CompareSide::A);
  EXPECT_TRUE(view.Dialog().save_questions.empty());
  EXPECT_EQ(app->Plan().Snapshot(), app->Compared().Shown()->a.plan);
  // The plan on screen was just saved, so this flag can only belong to the kept side, which no
  // file holds yet.
  EXPECT_TRUE(app->PlanModified());
}

TEST_F(CompareEventsTest, ThePlanInTheWindowIsComparedWithAPlanFile) {
  Start();
  Pick(4, "MAT");
  Pick(5, "MAT 101");
  Pick(6, view.ComboBox(6).Item(1));
  app->KaydetClick(2);
  const std::string other = folder / "other.dkf";
  ASSERT_TRUE(app->Files().SaveFile(other));
  // Taken before Sifirla empties the plan. The reset also keeps MAT 101 out of the plan built
  // next, so the two sides share no course and each lists one of its own.
  const planner::PlanSnapshot in_file = app->Plan().Snapshot();
  app->Sifirla();
  Pick(1, "ELK");
  Pick(2, "ELK 101");
  Pick(3, view.ComboBox(3).Item(1));
  app->KaydetClick(1);
  const planner::PlanSnapshot on_screen = app->Plan().Snapshot();

  view.Dialog().next_open_names = {other};
  app->menuKarsilastirClick();
  ASSERT_TRUE(app->Compared().Shown());
  const ComparedPlans& shown = *app->Compared().Shown();
  EXPECT_EQ(shown.a.name, "Ekrandaki plan");
  EXPECT_EQ(shown.b.name, "other.dkf");
  EXPECT_EQ(shown.a.plan, on_screen);
  EXPECT_EQ(shown.b.plan, in_file);
  // The window is side a and the file is side b, so ELK 101 must be in only_a and MAT 101 in
  // only_b; swapped arguments would fail here.
  EXPECT_EQ(shown.comparison,
            generator::Compare(generator::TimetableOfPlan(on_screen), generator::TimetableOfPlan(in_file)));
  EXPECT_EQ(shown.comparison.only_a, std::vector<std::string>{"ELK 101"});
  EXPECT_EQ(shown.comparison.only_b, std::vector<std::string>{"MAT 101"});
  EXPECT_EQ(app->Plan().Snapshot(), on_screen);
}

TEST_F(CompareEventsTest, ADamagedPlanFileIsRefusedAsOpeningItIs) {
  Start();
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"empty", ""}, {"text", "not a plan at all\n"}, {"cut", std::string(200, '\x01')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder / (std::string(c.name) + ".dkf");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the App reads it. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << c.bytes;
    view.Dialog().messages.clear();
    view.Dialog().next_open_names = {path};
    app->menuAcClick();
    ASSERT_EQ(view.Dialog().messages.size(), 1u);
    // Copied, because the comparison adds a second message to the same list, which may move its
    // elements.
    const ui::MemoryDialogs::Shown opening = view.Dialog().messages[0];

    // The answer is queued again because this is a second dialog. Afterwards the list holds two
    // messages, and equal texts show that both ways of reading a plan refuse it alike.
    view.Dialog().next_open_names = {path};
    app->menuKarsilastirClick();
    ASSERT_EQ(view.Dialog().messages.size(), 2u);
    EXPECT_EQ(view.Dialog().messages[1].caption, "HATA");
    EXPECT_EQ(view.Dialog().messages[1].text, opening.text);
    EXPECT_FALSE(app->Compared().Shown());
  }
}

}  // namespace
}  // namespace kiremo::app::testing
