/*
 * Checks the list of recent plans twice: on its own, over a settings file in a temporary folder,
 * and through the application's open, save and recent-plan handlers. The list lives in the
 * settings, so a second list object or a second start sees what the first one stored. Dialog names
 * are queued before the click that uses them, and the view records the path at which each save
 * dialog started.
 */
#include "app/recent_plans.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"

// Saving like a desktop program: the save dialog starts at the plan's own
// file, the caption names the file at once, and "Son açılanlar" lists the
// plans used last.
namespace kiremo::app::testing {
namespace {

// Turns the converted literal into a std::string, the type that the texts read from the view are
// searched with.
std::string W(std::string_view cp1254) { return std::string(cp1254); }

class RecentPlansTest : public AppTest {
 protected:
  // The name must be waiting before the click, since the handler asks for it at once.
  void SaveAs(const std::string& file) {
    view.Dialog().next_save_names.push_back(file);
    app->menuKaydetClick();
  }
};

TEST(RecentPlansList, KeepsTheLastEightNewestFirstEachOnce) {
  testing_support::TempFolder folder;
  IniFile settings(folder / "config.ini");
  RecentPlans recent(settings);
  EXPECT_TRUE(recent.Files().empty());
  // Nine names go into a list of eight, so p1 drops out. Adding p5 again then moves it to the
  // front and pushes out no other: p5, p9, p8, p7, p6, p4, p3, p2.
  for (int k = 1; k <= 9; ++k) recent.Add("/plans/p" + std::to_string(k) + ".dkf");
  recent.Add("/plans/p5.dkf");
  const std::vector<std::string> expected{"/plans/p5.dkf", "/plans/p9.dkf", "/plans/p8.dkf", "/plans/p7.dkf",
                                          "/plans/p6.dkf", "/plans/p4.dkf", "/plans/p3.dkf", "/plans/p2.dkf"};
  EXPECT_EQ(recent.Files(), expected);
  EXPECT_EQ(RecentPlans(settings).Files(), expected) << "kept in the settings file";
  recent.Remove("/plans/p9.dkf");
  EXPECT_EQ(recent.Files().size(), 7u);
  EXPECT_EQ(recent.Files()[1], "/plans/p8.dkf");
  // A name that the settings file could not give back is not kept.
  recent.Add("/plans/two\nlines.dkf");
  recent.Add("/plans/ends in a blank.dkf ");
  EXPECT_EQ(recent.Files().size(), 7u);
  // The fallback coming back shows that the key is absent, so storing the list did not fill in
  // other settings.
  EXPECT_EQ(settings.ReadString("ayarlar", "bolum_kodu", "none"), "none") << "nothing else written";
}

TEST_F(RecentPlansTest, TheSaveDialogStartsAtThePlansFileOrTheLastFolder) {
  Start();
  Commit(1, "ELK", "ELK 101");
  SaveAs(folder / "a.dkf");
  EXPECT_EQ(view.Dialog().save_starts.back(), "") << "nothing used yet";
  EXPECT_EQ(view.Caption().Text(), app->Plan().Caption());
  EXPECT_TRUE(view.Caption().Text().ends_with(" - " + (folder / "a.dkf"))) << view.Caption().Text();

  SaveAs(folder / "b.dkf");
  EXPECT_EQ(view.Dialog().save_starts.back(), folder / "a.dkf");
  EXPECT_TRUE(view.Caption().Text().ends_with(" - " + (folder / "b.dkf"))) << "the new name at once";

  // The reset takes the file name from the plan but leaves the last folder known, which is where
  // the next dialog starts.
  app->Sifirla();
  SaveAs(folder / "c.dkf");
  EXPECT_EQ(view.Dialog().save_starts.back(), folder.Path()) << "no file: the last folder";

  // A new session starts in the folder of the plan used last.
  Start();
  // No name is queued here; the dialog still records where it started before it is cancelled.
  app->menuKaydetClick();  // cancelled
  EXPECT_EQ(view.Dialog().save_starts.back(), folder.Path());
}

TEST_F(RecentPlansTest, OpenedAndSavedPlansAreListedAndOneThatIsGoneIsToldAndDropped) {
  Start();
  Commit(1, "ELK", "ELK 101");
  SaveAs(folder / "a.dkf");
  Commit(2, "ELK", "ELK 102");
  SaveAs(folder / "b.dkf");
  app->Sifirla();
  view.Dialog().next_open_names.push_back(folder / "a.dkf");
  app->menuAcClick();
  // a.dkf was saved first, but opening it afterwards puts it ahead of b.dkf.
  EXPECT_EQ(app->RecentPlanFiles(), (std::vector<std::string>{folder / "a.dkf", folder / "b.dkf"}));

  app->RecentPlanClick(folder / "b.dkf");
  EXPECT_EQ(app->Plan().Ders(2).CRN, "21002");
  EXPECT_TRUE(view.Caption().Text().ends_with(" - " + (folder / "b.dkf")));
  EXPECT_EQ(app->Tabs().Count(), 2) << "beside a.dkf, in a tab of its own";
  EXPECT_EQ(app->RecentPlanFiles().front(), folder / "b.dkf");

  // a.dkf goes from the disk while b.dkf is on screen. The click must then report it, take its
  // entry out of the list and leave the snapshot below unchanged.
  std::filesystem::remove(folder / "a.dkf");
  const planner::PlanSnapshot before = app->Plan().Snapshot();
  app->RecentPlanClick(folder / "a.dkf");
  ASSERT_EQ(view.Dialog().messages.size(), 1u);
  EXPECT_NE(view.Dialog().messages[0].text.find(W("artık yok"_w)), std::string::npos);
  EXPECT_EQ(app->Plan().Snapshot(), before) << "the plan on screen stays";
  EXPECT_EQ(app->RecentPlanFiles(), (std::vector<std::string>{folder / "b.dkf"}));
}

}  // namespace
}  // namespace kiremo::app::testing
