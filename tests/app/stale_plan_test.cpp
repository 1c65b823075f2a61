/*
 * Saves a plan that agrees with the catalogue, changes the catalogue or the served pages beneath
 * it, and looks at what loading or updating then reports. Differences that can be taken over
 * arrive as an apply question, while closed sections alone arrive as a plain message; the rows
 * concerned carry a warning in both cases. Answers and file names are queued before the call that
 * opens the dialog. The full-update tests also run the dispatcher, because the update works in the
 * background and hands its result back through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acquisition/addresses.h"
#include "app/app_fixture.h"
#include "cli/page_fixture.h"
#include "planner/colours.h"
#include "planner/grid.h"
#include "planner/plan_check.h"

// A saved plan that the catalogue has moved on from: the box after loading
// it and after an update, the marked rows, and taking the new data.
namespace kiremo::app::testing {
namespace {

using testing_support::PageRow;
using testing_support::Section;

std::string W(std::string_view cp1254) { return std::string(cp1254); }

// Row 1 ELK 101 (Monday), row 2 ELK 102 (Tuesday), row 3 MAT 101 (Friday
// 09:30-11:29), committed and saved; the caption then names the file.
class StalePlanTest : public AppTest {
 protected:
  void SetUp() override {
    Start();
    Commit(1, "ELK", "ELK 101");
    Commit(2, "ELK", "ELK 102");
    Commit(3, "MAT", "MAT 101");
    view.Dialog().next_save_names.push_back(plan);
    app->menuKaydetClick();
    // Later checks of the modified flag mean something only if the plan starts out as saved.
    ASSERT_FALSE(app->PlanModified());
  }

  // The second term: ELK 101 moved onto MAT 101's Friday, ELK 102 in another room.
  void SecondTerm() {
    // The refill stands for the department's whole new list. ELK 101 now runs 09:30-10:29 on
    // Friday, inside MAT 101's 09:30-11:29, so its new hours cannot be taken without a clash. ELK
    // 102 keeps its hours and goes from D1 to D7, which can be.
    catalogue.Refill("ELK", {Section("21001", "ELK 101", "Ali Veli", "Cuma", "0930/1029"),
                             Section("21002", "ELK 102", W("Ayşe Kaya"_w), W("Salı"_w), "1030/1229", "EEB", "D7")});
  }

  void Load() {
    view.Dialog().next_open_names.push_back(plan);
    app->menuAcClick();
  }

  // The warning held by the row's shape; an empty text means that the row is not marked.
  std::string Warning(int row) { return view.Shape(row).Warning(); }

  // Built from the base class's folder, which exists before this member is initialised.
  std::string plan = folder / "plan.dkf";
};

TEST_F(StalePlanTest, AnUnchangedPlanGivesNoBox) {
  Load();
  EXPECT_TRUE(view.Dialog().apply_questions.empty());
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(Warning(row), "");
}

TEST_F(StalePlanTest, LoadingAStalePlanTellsAndMarksUntilTheRowIsRepickedOrRemoved) {
  SecondTerm();
  // An empty list closes each MAT section, so the three rows now show the three kinds of
  // difference: moved, other room, closed.
  catalogue.Refill("MAT", {});
  Load();
  ASSERT_EQ(view.Dialog().apply_questions.size(), 1u);
  const std::string& text = view.Dialog().apply_questions[0].text;
  // The lines are looked for one at a time, since the box may hold further text around them.
  for (const std::string_view line : {"ELK 101 (21001): Pazartesi 08:30-10:29 -> Cuma 09:30-10:29"_w,
                                      "ELK 102 (21002): derslik D1 -> D7"_w, "MAT 101 (31001) artık açılmıyor"_w}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(Warning(2), W("ELK 102 (21002): derslik D1 -> D7"_w));
  EXPECT_NE(Warning(1), "");
  EXPECT_NE(Warning(3), "");
  // "Tamam": nothing taken.
  EXPECT_EQ(app->Plan().Ders(2).Derslikler, std::vector<std::string>{"D1"});
  EXPECT_FALSE(app->PlanModified());

  // Selecting the cell is what tells the remove button which course is meant.
  app->Grid1SelectCell(5, planner::SlotOfHour(9));  // MAT 101 on Friday
  app->btnCikarClick();
  EXPECT_EQ(Warning(3), "") << "removed";
  Pick(5, "ELK 102");
  EXPECT_NE(Warning(2), "") << "only chosen, not yet added";
  // Course and section are both chosen now, but the plan still holds the old data. Only the commit
  // of row 2 takes over D7 and clears the mark.
  Pick(6, view.ComboBox(6).Item(1));
  app->KaydetClick(2);
  EXPECT_EQ(Warning(2), "") << "re-picked";
  EXPECT_EQ(app->Plan().Ders(2).Derslikler, std::vector<std::string>{"D7"});
  // Settling rows 2 and 3 does not settle row 1, which still differs from the catalogue.
  EXPECT_NE(Warning(1), "");
}

TEST_F(StalePlanTest, OnlyClosedSectionsGiveABoxWithNothingToApply) {
  // A closed section has no newer data to take over, so the box must not be a question and its
  // text must not offer to apply anything.
  catalogue.Refill("MAT", {});
  Load();
  EXPECT_TRUE(view.Dialog().apply_questions.empty());
  ASSERT_EQ(view.Dialog().messages.size(), 1u);
  EXPECT_NE(view.Dialog().messages[0].text.find(W("MAT 101 (31001) artık açılmıyor"_w)), std::string::npos);
  EXPECT_EQ(view.Dialog().messages[0].text.find(W("Güncel bilgileri uygula"_w)), std::string::npos);
  EXPECT_NE(Warning(3), "");
  EXPECT_EQ(Warning(1), "");
}

TEST_F(StalePlanTest, ApplyingTakesTheChangedSectionsAndShowsANewClashInRed) {
  SecondTerm();
  // The answer has to be queued before loading, as the question is asked while the plan loads.
  view.Dialog().next_apply_answers = {true};
  Load();
  ASSERT_EQ(view.Dialog().apply_questions.size(), 1u);
  EXPECT_NE(
      view.Dialog().apply_questions[0].text.find(W("ELK 101 ile MAT 101 yeni bilgilerle aynı saatlere düşüyor"_w)),
      std::string::npos);
  EXPECT_EQ(app->Plan().Ders(2).Derslikler, std::vector<std::string>{"D7"});
  // Row 2 differed in its room alone, so taking D7 leaves nothing to warn about.
  EXPECT_EQ(Warning(2), "");
  // ELK 101's new Friday hour is MAT 101's: shown in red, not committed, still marked.
  EXPECT_EQ(app->Plan().Ders(1).Gunler, std::vector<std::string>{"1"});
  EXPECT_EQ(view.Grid1().CellColour(5, planner::SlotOfHour(9)), (ui::Colour{255, 0, 0}));
  EXPECT_NE(Warning(1), "");
  // Taking the room for ELK 102 is already a change against the saved file.
  EXPECT_TRUE(app->PlanModified());
}

// Hours kept free do not keep the catalogue's data out: the plan takes the
// new hours, they show red, and the plan is as the catalogue has it.
TEST_F(StalePlanTest, ApplyingTakesNewHoursThatFallInHoursKeptFreeAndShowsThemRed) {
  // A slot named by an hour begins at half past it, so hours 13 and 14 on day 4 cover 13:30-15:29
  // on Thursday, exactly the time ELK 102 moves to below.
  const std::vector<planner::GridCell> thursday = {{4, planner::SlotOfHour(13)}, {4, planner::SlotOfHour(14)}};
  app->BusyCellsClick(thursday, true);
  // Saved again so that the hours kept free are part of the file that Load opens.
  view.Dialog().next_save_names.push_back(plan);
  app->menuKaydetClick();
  // ELK 101 is listed just as the plan has it. ELK 102 alone moves, from Tuesday 10:30 to the
  // Thursday hours kept free.
  catalogue.Refill("ELK", {Section("21001", "ELK 101", "Ali Veli", "Pazartesi", "0830/1029"),
                           Section("21002", "ELK 102", W("Ayşe Kaya"_w), W("Perşembe"_w), "1330/1529")});
  view.Dialog().next_apply_answers = {true};
  Load();

  ASSERT_EQ(view.Dialog().apply_questions.size(), 1u);
  const std::string& text = view.Dialog().apply_questions[0].text;
  EXPECT_NE(text.find(W("ELK 102 (21002) artık boş tutmak istediğin Perşembe 13:30–15:29'a denk geliyor"_w)),
            std::string::npos)
      << text;
  EXPECT_EQ(app->Plan().Ders(2).Gunler, std::vector<std::string>{"4"});
  for (const auto& [day, slot] : thursday) {
    EXPECT_EQ(view.Grid1().CellColour(day, slot), (ui::Colour{255, 0, 0}));
    EXPECT_EQ(view.Grid1().CellText(day, slot), "ELK 102");
  }
  EXPECT_EQ(view.Grid1().CellText(2, planner::SlotOfHour(10)), "") << "the old Tuesday hours are gone";
  EXPECT_EQ(Warning(2), "");
  // Unlike a clash between two courses, this move is committed in full, so a fresh check against
  // the catalogue finds no difference left.
  EXPECT_FALSE(planner::CheckPlan(app->Plan().Snapshot(), app->Query1().Db()).AnythingChanged());

  // The choice is the student's: freeing the hours leaves the course in its colour.
  app->BusyCellsClick(thursday, false);
  // The red came from the kept hours alone; with them freed the cell goes back to the colour of
  // row 2.
  EXPECT_EQ(view.Grid1().CellColour(4, planner::SlotOfHour(13)), WidgetColour(*planner::CellColour(2)));
}

// A locked section that closed: the box names the lock, and "Oluştur" says
// what stands in its way instead of asking for a course code.
TEST_F(StalePlanTest, ALockedSectionThatClosedIsNamedByTheBoxAndByOlustur) {
  // The plan is saved after locking, because the lock has to come back with the file for the box
  // to mention it.
  app->SwatchLockClick(3);
  view.Dialog().next_save_names.push_back(plan);
  app->menuKaydetClick();
  // MAT 101 is still offered, but as section 31002. The course itself remains known, and what is
  // missing is the one section that the lock insists on.
  catalogue.Refill("MAT",
                   {Section("31002", "MAT 101", "Can Er", W("Perşembe"_w), "0930/1129", "MKB", "D2", W("TÜM"_w))});
  Load();
  ASSERT_EQ(view.Dialog().messages.size(), 1u);
  EXPECT_NE(view.Dialog().messages[0].text.find(W("MAT 101 (31001) artık açılmıyor; bu şubeyi sabitlemiştin: "
                                                  "sabitlemeyi kaldır ya da başka bir şube seç"_w)),
            std::string::npos)
      << view.Dialog().messages[0].text;

  view.EditSt().SetText("8");  // so that ELK 101, at 08:30, passes before row 3 is reached
  app->btnYerlestirClick();
  // The first message came from loading and the second from the search, which names the locked
  // section.
  ASSERT_EQ(view.Dialog().messages.size(), 2u);
  EXPECT_EQ(view.Dialog().messages[1].caption, "Bilgi");
  EXPECT_EQ(view.Dialog().messages[1].text,
            W("MAT 101 dersine sabitlediğin 31001 şubesi artık açılmıyor; sabitlemeyi kaldır ya da başka bir şube "
              "seç."_w));
}

TEST_F(StalePlanTest, AnAutomaticUpdateTellsOnlyWhatIsNew) {
  Load();
  app->menuOtomatikClick();
  // The catalogue itself is left alone here. The new room is on the served ELK page and arrives
  // through the automatic update that choosing the department sets off.
  pages.pages[acquisition::SchedulePageUrl(kSchedule, "ELK")] = testing_support::SchedulePageBytes(
      {{"21001", "ELK 101", "Ders", "Ali Veli", "EEB", "Pazartesi", "0830/1029", "D1", "ELK"},
       {"21002", "ELK 102", "Ders", W("Ayşe Kaya"_w), "EEB", W("Salı"_w), "1030/1229", "D7", "ELK"}});
  Pick(4, "ELK");
  Settle();
  ASSERT_EQ(view.Dialog().apply_questions.size(), 1u);
  EXPECT_NE(view.Dialog().apply_questions[0].text.find("ELK 102 (21002): derslik D1 -> D7"), std::string::npos);
  EXPECT_NE(Warning(2), "");
  // Box 7 is the first box of row 3. Choosing ELK there meets the same difference again: the count
  // of questions stays at one, but the mark on row 2 remains.
  Pick(7, "ELK");
  Settle();
  EXPECT_EQ(view.Dialog().apply_questions.size(), 1u) << "the student knows of it already";
  EXPECT_NE(Warning(2), "");
}

class FullUpdateTest : public StalePlanTest {
 protected:
  // The server's term: ELK 102 in room D7, the rest as before.
  void ServeNewTerm() {
    const auto page = [](std::vector<PageRow> rows) { return testing_support::SchedulePageBytes(rows); };
    pages.pages[acquisition::DepartmentIndexUrl(kSchedule)] = testing_support::IndexPageBytes({"ELK", "MAT"});
    const std::string elk =
        page({{"21001", "ELK 101", "Ders", "Ali Veli", "EEB", "Pazartesi", "0830/1029", "D1", "ELK"},
              {"21002", "ELK 102", "Ders", W("Ayşe Kaya"_w), "EEB", W("Salı"_w), "1030/1229", "D7", "ELK"}});
    const std::string mat =
        page({{"31001", "MAT 101", "Ders", "Can Er", "MKB", "Cuma", "0930/1129", "D2", W("TÜM"_w)}});
    // The page is stored under both spellings of each code, so the update finds it whichever of
    // them it asks for.
    for (const char* code : {"ELK", "elk"}) pages.pages[acquisition::SchedulePageUrl(kSchedule, code)] = elk;
    for (const char* code : {"MAT", "mat"}) pages.pages[acquisition::SchedulePageUrl(kSchedule, code)] = mat;
  }
  void WaitForTheEnd() {
    // To be called once the update is under way, since the wait ends as soon as none is running.
    // The pending work is run afterwards, so that what the end of the update posted, such as the
    // box, has happened before the checks.
    ASSERT_TRUE(dispatcher.RunUntil([&] { return !app->Updates().Full().Running(); }, std::chrono::seconds(20)));
    dispatcher.RunPending();
  }
};

TEST_F(FullUpdateTest, GivesThePlanBackAndChecksIt) {
  ServeNewTerm();
  // Kept from before the update, because the plan is reset on the way and must come back under the
  // same file name.
  const std::string caption = view.Caption().Text();
  app->menuVeriAlClick();
  WaitForTheEnd();

  ASSERT_EQ(app->Updates().Full().Outcome(), acquisition::UpdateOutcome::Succeeded);
  EXPECT_EQ(app->Plan().Ders(1).CRN, "21001");
  EXPECT_EQ(view.Caption().Text(), caption);
  EXPECT_FALSE(app->PlanModified()) << "the plan is the saved one";
  ASSERT_EQ(view.Dialog().apply_questions.size(), 1u);
  EXPECT_NE(view.Dialog().apply_questions[0].text.find(W("ELK 102 (21002): derslik D1 -> D7"_w)), std::string::npos);
  EXPECT_EQ(Warning(1), "");
  EXPECT_NE(Warning(2), "");
}

TEST_F(FullUpdateTest, APlanOpenedMeanwhileIsNotReplacedButChecked) {
  // Another plan: ELK 101 and ELK 102 only.
  const std::string other = folder / "other.dkf";
  // With MAT 101 removed and the rest saved under another name, the two files differ in row 3,
  // which later tells them apart.
  app->Grid1SelectCell(5, planner::SlotOfHour(9));  // MAT 101 on Friday
  app->btnCikarClick();
  view.Dialog().next_save_names.push_back(other);
  app->menuKaydetClick();
  Load();
  // Makes sure that the three-row plan is the one the update starts from; otherwise an empty row 3
  // at the end would prove nothing.
  ASSERT_EQ(app->Plan().Ders(3).CRN, "31001");

  ServeNewTerm();
  app->menuVeriAlClick();
  // An empty row 1 marks the moment at which the update has reset the plan. Opening the other file
  // before that would not test an open in the middle of the update.
  ASSERT_TRUE(dispatcher.RunUntil([&] { return app->Plan().Ders(1).CRN.empty(); }, std::chrono::seconds(20)))
      << "the update resets the plan once its workers run";
  view.Dialog().next_open_names.push_back(other);
  app->menuAcClick();
  WaitForTheEnd();
  EXPECT_EQ(app->Plan().Ders(1).CRN, "21001");
  EXPECT_EQ(app->Plan().Ders(3).CRN, "") << "the plan opened meanwhile stays";
  // The opened plan also holds ELK 102 with room D1, so it gets the same check against the new
  // data, and one box.
  ASSERT_EQ(view.Dialog().apply_questions.size(), 1u);
  EXPECT_NE(view.Dialog().apply_questions[0].text.find(W("ELK 102 (21002): derslik D1 -> D7"_w)), std::string::npos);
}

}  // namespace
}  // namespace kiremo::app::testing
