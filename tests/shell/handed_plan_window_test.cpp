#include <QDialog>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "shell/gui_fixture.h"
#include "shell/single_instance.h"

// A second start with a plan file: the window that runs comes up from the
// task bar and opens the file beside its plan.
namespace kiremo::shell::testing {
namespace {

class HandedPlanWindowTest : public GuiTest {
 protected:
  // The window listens as the program's does; "a.dkf" is its plan's file and
  // "b.dkf" a copy to hand over.
  void SetUp() override {
    Start();
    window.Listen([this](const std::string& file) { form->OpenHandedPlan(file); });
    dialogs.next_save_names = {folder / "a.dkf"};
    form->Application().menuKaydetClick();
    std::filesystem::copy_file(folder / "a.dkf", folder / "b.dkf");
  }
  bool Opened() {
    return QTest::qWaitFor([&] { return Find<QTabBar>("PlanTabs")->count() == 2; }, 3000);
  }

  SingleInstance window{QString::fromStdString(folder / "kiremo.sock")};
  const QString address = QString::fromStdString(folder / "kiremo.sock");
};

TEST_F(HandedPlanWindowTest, TheMinimisedWindowComesUpWithTheFileInANewTab) {
  form->showMaximized();
  form->showMinimized();
  ASSERT_TRUE(SingleInstance::HandOver(address, folder / "b.dkf"));
  ASSERT_TRUE(Opened());
  auto* tabs = Find<QTabBar>("PlanTabs");
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("b.dkf"));
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_FALSE(form->isMinimized());
  EXPECT_TRUE(form->isMaximized()) << "as it was before it went to the task bar";
}

TEST_F(HandedPlanWindowTest, TheFileWaitsForABoxThatWaitsForAnAnswer) {
  form->show();
  QDialog box(form.get());
  box.setModal(true);
  box.show();
  ASSERT_TRUE(SingleInstance::HandOver(address, folder / "b.dkf")) << "the sender need not wait";
  QTest::qWait(700);
  EXPECT_EQ(Find<QTabBar>("PlanTabs")->count(), 1) << "nothing opens under the box";
  box.close();
  ASSERT_TRUE(Opened());
  EXPECT_EQ(form->Application().Tabs().Current(), 1);
}

}  // namespace
}  // namespace kiremo::shell::testing
