/*
 * Hands plan files to a running window and checks which tab ends up showing them. A file that is
 * already open is brought to the front, a blank plan is filled, and otherwise a new tab is opened;
 * a missing file only brings a warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"

// A plan file handed over by a second start of the program opens in the
// window that runs, as "Aç" would open it there.
namespace kiremo::app::testing {
namespace {

using Titles = std::vector<std::string>;

using HandedPlanTest = AppTest;

TEST_F(HandedPlanTest, AFileOpensBesideThePlanShownOrInABlankOneAndOnlyOnce) {
  Start();
  Commit(1, "MAT", "MAT 101");
  SaveAs(folder / "b.dkf");
  // Same content under another path, so it later opens as a plan of its own.
  std::filesystem::copy_file(folder / "b.dkf", folder / "c.dkf");
  // Closes b.dkf, so the first handover has to open it anew.
  app->menuPlaniKapatClick();
  Commit(1, "ELK", "ELK 101");
  SaveAs(folder / "a.dkf");

  EXPECT_TRUE(app->PlanHandedOver(folder / "b.dkf"));
  EXPECT_EQ(TabTitles(), (Titles{"a.dkf", "b.dkf"}));
  EXPECT_EQ(view.Tabs().current, 1);
  EXPECT_EQ(app->Plan().Ders(1).CRN, "31001");
  EXPECT_EQ(app->RecentPlanFiles().front(), folder / "b.dkf") << "among the plans opened last";

  EXPECT_TRUE(app->PlanHandedOver(folder / "a.dkf"));
  EXPECT_EQ(TabTitles(), (Titles{"a.dkf", "b.dkf"})) << "a file open already is shown, not opened again";
  EXPECT_EQ(view.Tabs().current, 0);

  // The blank plan comes right after the current tab, a.dkf, which is why c.dkf lands between the
  // other two.
  app->menuYeniPlanClick();
  EXPECT_TRUE(app->PlanHandedOver(folder / "c.dkf"));
  EXPECT_EQ(TabTitles(), (Titles{"a.dkf", "c.dkf", "b.dkf"})) << "into the blank plan";
  EXPECT_TRUE(view.Dialog().save_questions.empty());
  EXPECT_TRUE(view.Dialog().messages.empty());
}

TEST_F(HandedPlanTest, AFileThatIsNotThereIsToldAndNothingElseChanges) {
  Start();
  Commit(1, "ELK", "ELK 101");
  std::filesystem::create_directory(folder / "klasor.dkf");
  // A folder with a plan's name gets the same "not found" message as a missing file.
  for (const std::string& file : {folder / "yok.dkf", folder / "klasor.dkf"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(app->PlanHandedOver(file)) << "handled: the file does not wait";
    ASSERT_FALSE(view.Dialog().messages.empty());
    EXPECT_EQ(view.Dialog().messages.back().text, "\"" + file + std::string("\" açılamadı: dosya bulunamadı."_w));
    EXPECT_EQ(view.Dialog().messages.back().icon, ui::Icon::Warning);
  }
  EXPECT_EQ(TabTitles(), Titles{"Plan 1*"});
  EXPECT_EQ(app->Plan().Ders(1).CRN, "21001");
}

}  // namespace
}  // namespace kiremo::app::testing
