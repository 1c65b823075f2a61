// Friends' plans beside one's own: added from files, drawn as lanes and
// marks, kept in config.ini across a restart, and offered to "Sırala".
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_fixture.h"
#include "catalogue/file_system.h"

namespace kiremo::app::testing {
namespace {

// Makes two friends' plan files out of the window's own plan and adds them through the same click
// handler that the user reaches.
class FriendsTest : public AppTest {
 protected:
  // ayse.dkf holds ELK 101 (Monday 08:30-10:29); can.dkf holds it and MAT
  // 101 (Friday 09:30-11:29). My own plan holds both.
  void WriteFriendPlans() {
    // The commits add up, so the order of saving decides what each file holds. Row 2 stays empty,
    // and the window is left with can.dkf as its own plan.
    Start();
    Commit(1, "ELK", "ELK 101");
    ASSERT_TRUE(app->Files().SaveFile(ayse));
    Commit(3, "MAT", "MAT 101");
    ASSERT_TRUE(app->Files().SaveFile(can));
  }

  void AddFriend(const std::string& file) {
    // The name is queued first because the open dialog takes its answer from this list during the
    // click.
    view.Dialog().next_open_names.push_back(file);
    app->AddFriendClick();
  }

  const ui::FriendsPicture& Picture() { return view.Friends().Picture(); }

  // The base class is constructed before these members, so its folder can be used here.
  const std::string ayse = folder / "ayse.dkf";
  const std::string can = folder / "can.dkf";
};

// Written out rather than read from the program, so a changed colour or a changed order shows up
// as a failure.
constexpr ui::Colour kFirst{214, 39, 40};
constexpr ui::Colour kSecond{31, 119, 180};

// Goes through adding, renaming, hiding and the common-free switch, then opens a second App to see
// that all of it was stored.
TEST_F(FriendsTest, FriendsAreDrawnBesideThePlanAndComeBackAfterARestart) {
  WriteFriendPlans();
  EXPECT_TRUE(Picture().friends.empty());
  AddFriend(ayse);
  AddFriend(can);
  ASSERT_TRUE(view.Dialog().messages.empty());
  ASSERT_EQ(Picture().friends.size(), 2u);
  // The name comes from the file's name without its extension, and a new friend starts out shown.
  EXPECT_EQ(Picture().friends[0], (ui::FriendEntry{"ayse", kFirst, true}));
  EXPECT_EQ(Picture().friends[1], (ui::FriendEntry{"can", kSecond, true}));
  // Monday 08:30: both in ELK 101; Friday 09:30: Can alone, in the second lane.
  EXPECT_EQ(Picture().cells[0][0].lanes, (std::vector<std::optional<ui::Colour>>{kFirst, kSecond}));
  EXPECT_EQ(Picture().cells[0][0].tip, "ayse: ELK 101\ncan: ELK 101");
  // Cells are indexed by day and then hour, so [4][1] is Friday 09:30. The empty first lane is
  // kept, which leaves Can in the same lane all over the week.
  EXPECT_EQ(Picture().cells[4][1].lanes, (std::vector<std::optional<ui::Colour>>{std::nullopt, kSecond}));
  EXPECT_EQ(Picture().cells[4][1].tip, "can: MAT 101");
  EXPECT_EQ(Picture().cells[2][5].tip, "");

  view.Friends().next_names.push_back("Can");
  app->FriendRenameClick(1);
  EXPECT_EQ(view.Friends().names_asked, std::vector<std::string>{"can"});
  app->FriendShownClick(0);
  app->CommonFreeClick();
  // A hidden friend gives up the lane altogether, unlike a shown friend who is merely free at that
  // hour.
  EXPECT_EQ(Picture().cells[0][0].lanes, (std::vector<std::optional<ui::Colour>>{kSecond}));
  EXPECT_EQ(Picture().cells[0][0].tip, "Can: ELK 101");

  // The first App is still open and FormClose was not called, so the friends must have been stored
  // as they were changed.
  ui::MemoryView next;
  App reopened(next, dispatcher, Options());
  reopened.FormCreate();
  EXPECT_TRUE(next.Dialog().messages.empty());
  const auto& members = reopened.Friends().Members();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].file, ayse);
  // A hidden friend is still a member after the restart, with the hidden state kept.
  EXPECT_FALSE(members[0].shown);
  EXPECT_EQ(members[1].plan.name, "Can");
  EXPECT_TRUE(members[1].shown);
  const ui::FriendsPicture& picture = next.Friends().Picture();
  EXPECT_TRUE(picture.common_free);
  EXPECT_EQ(picture.friends[1], (ui::FriendEntry{"Can", kSecond, true}));
  // My plan is empty now: common free wherever Can is free.
  EXPECT_FALSE(picture.cells[0][0].common_free);
  // Friday 10:30 is the second hour of MAT 101, which runs until 11:29. Monday 10:30, below, is
  // free because ELK 101 ends at 10:29.
  EXPECT_FALSE(picture.cells[4][2].common_free);
  EXPECT_TRUE(picture.cells[0][2].common_free);
  EXPECT_TRUE(picture.cells[4][13].common_free);
}

TEST_F(FriendsTest, ClassesInCommonMarkTheRowsSwatch) {
  WriteFriendPlans();
  AddFriend(ayse);
  AddFriend(can);
  // The picture's rows count from 0: rows[0] is the window's row 1 with ELK 101, rows[2] is row 3
  // with MAT 101, and rows[1] is the empty row 2, which has nothing in common.
  EXPECT_TRUE(Picture().rows[0].same_section);
  EXPECT_EQ(Picture().rows[0].tip, "ayse ile aynı şube\ncan ile aynı şube"_w);
  EXPECT_EQ(Picture().rows[2].tip, "can ile aynı şube"_w);
  EXPECT_EQ(Picture().rows[1], ui::RowInCommon{});
  app->FriendRemoveClick(0);
  EXPECT_EQ(Picture().rows[0].tip, "can ile aynı şube"_w);
  EXPECT_EQ(Picture().friends.size(), 1u);
  // The removed friend's key is emptied and Can stays under dosya2 instead of moving up. The
  // default "yok" tells an emptied key from a missing one.
  EXPECT_EQ(IniFile(SettingsFile()).ReadString("arkadaslar", "dosya1", "yok"), "");
  EXPECT_EQ(IniFile(SettingsFile()).ReadString("arkadaslar", "dosya2", ""), can);
}

// Lanes are told apart by colour: removing a friend recolours nobody, and
// the next friend takes the colour that came free, here and after a restart.
TEST_F(FriendsTest, FriendsKeepTheirColoursWhenOneIsRemoved) {
  constexpr ui::Colour kThird{44, 160, 44};
  WriteFriendPlans();
  const std::string deniz = folder / "deniz.dkf";
  // A copy under another path counts as another friend, and it shares ELK 101 with Ayşe's plan, so
  // Monday's cell needs a lane for each.
  std::filesystem::copy_file(ayse, deniz);
  AddFriend(ayse);
  AddFriend(can);
  AddFriend(deniz);
  app->FriendRemoveClick(0);
  ASSERT_EQ(Picture().friends.size(), 2u);
  // The list closes up, so Can is now at index 0 but still has the second colour.
  EXPECT_EQ(Picture().friends[0], (ui::FriendEntry{"can", kSecond, true}));
  EXPECT_EQ(Picture().friends[1], (ui::FriendEntry{"deniz", kThird, true}));
  EXPECT_EQ(Picture().cells[0][0].lanes, (std::vector<std::optional<ui::Colour>>{kSecond, kThird}));

  // Ayşe takes the freed first place, not the end of the list, and with it the first colour.
  AddFriend(ayse);
  ASSERT_EQ(Picture().friends.size(), 3u);
  EXPECT_EQ(Picture().friends[0], (ui::FriendEntry{"ayse", kFirst, true}));
  // Leaves a gap between the two remaining friends, which the restart must read past without
  // shifting Deniz to the second colour.
  app->FriendRemoveClick(1);  // can
  ui::MemoryView next;
  App reopened(next, dispatcher, Options());
  reopened.FormCreate();
  const auto& friends = next.Friends().Picture().friends;
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0], (ui::FriendEntry{"ayse", kFirst, true}));
  EXPECT_EQ(friends[1], (ui::FriendEntry{"deniz", kThird, true}));
}

TEST_F(FriendsTest, FilesThatCannotBeReadAndAFifthFriendAreRefused) {
  WriteFriendPlans();
  // Thirty bytes end the file in the middle of the course choices, which is what the first case's
  // message reports.
  WriteFileAtomically(folder / "bozuk.dkf", ReadWholeFile(ayse).substr(0, 30));
  std::filesystem::create_directory(folder / "klasor.dkf");
  for (const char* name : {"b.dkf", "c.dkf", "d.dkf", "e.dkf"}) std::filesystem::copy_file(ayse, folder / name);
  AddFriend(ayse);
  struct Case {
    std::string file;
    std::string says;
  };
  const Case cases[] = {{folder / "bozuk.dkf", std::string("ders seçimleri yarıda kesilmiş"_w)},
                        {folder / "yok.dkf", std::string(" dosyası okunamadı: "_w)},
                        {folder / "klasor.dkf", std::string("Bu bir klasör"_w)},
                        {ayse, std::string("zaten")}};
  for (const Case& c : cases) {
    // Taken anew for each case, so a refusal must leave config.ini unchanged to the byte.
    const std::string settings = ReadWholeFile(SettingsFile());
    view.Dialog().messages.clear();
    AddFriend(c.file);
    ASSERT_EQ(view.Dialog().messages.size(), 1u) << c.file;
    EXPECT_EQ(view.Dialog().messages[0].caption, "HATA");
    EXPECT_NE(view.Dialog().messages[0].text.find(c.says), std::string::npos)
        << c.file << ": " << Cp1254ToUtf8(view.Dialog().messages[0].text);
    EXPECT_EQ(app->Friends().Members().size(), 1u) << c.file;
    EXPECT_EQ(ReadWholeFile(SettingsFile()), settings) << c.file;
  }
  // With ayse.dkf these make four, the limit. They have the same content as hers and are still
  // accepted, so only the same file is refused as a duplicate.
  for (const char* name : {"b.dkf", "c.dkf", "d.dkf"}) AddFriend(folder / name);
  view.Dialog().messages.clear();
  AddFriend(folder / "e.dkf");
  ASSERT_EQ(view.Dialog().messages.size(), 1u);
  EXPECT_NE(view.Dialog().messages[0].text.find("En çok 4 arkadaş"_w), std::string::npos);
  EXPECT_EQ(app->Friends().Members().size(), 4u);
  EXPECT_EQ(Picture().friends.size(), 4u);
}

TEST_F(FriendsTest, AFriendsFileGoneAtStartIsToldOnceAndDropped) {
  WriteFriendPlans();
  AddFriend(folder / "gidecek.dkf");  // refused: not there yet
  std::filesystem::copy_file(ayse, folder / "gidecek.dkf");
  AddFriend(folder / "gidecek.dkf");
  AddFriend(can);
  // Removed only after it was added and stored, so the next start finds an entry whose file is
  // gone.
  std::filesystem::remove(folder / "gidecek.dkf");
  view.Dialog().messages.clear();
  Start();
  ASSERT_EQ(view.Dialog().messages.size(), 1u);
  EXPECT_NE(view.Dialog().messages[0].text.find("gidecek.dkf\" artık okunamıyor"_w), std::string::npos);
  ASSERT_EQ(app->Friends().Members().size(), 1u);
  EXPECT_EQ(app->Friends().Members()[0].file, can);
  view.Dialog().messages.clear();
  // The second start is silent only because the first one also dropped the entry from the
  // settings.
  Start();
  EXPECT_TRUE(view.Dialog().messages.empty());
  EXPECT_EQ(app->Friends().Members().size(), 1u);
}

TEST_F(FriendsTest, TheFriendsOrderIsOfferedWhileFriendsAreShown) {
  const std::string friends_choice("Arkadaşlarla en çok ortak"_w);
  WriteFriendPlans();
  // Eight orders are offered without friends; the friends' order is appended as the ninth, at
  // index 8.
  EXPECT_EQ(view.Sirala().Count(), 8);
  EXPECT_FALSE(app->Generator().HasFriends());
  AddFriend(can);
  ASSERT_EQ(view.Sirala().Count(), 9);
  EXPECT_EQ(view.Sirala().Item(8), friends_choice);
  EXPECT_TRUE(app->Generator().HasFriends());
  view.Sirala().SetItemIndex(8);
  app->SiralaChange();
  EXPECT_EQ(app->Generator().SortKeysInUse(), generator::SortKeys{generator::SortKey::Friends});
  // Closing stores the chosen order, and as a word rather than a list index. It must come before
  // the restart below.
  ASSERT_TRUE(app->FormClose());
  EXPECT_EQ(IniFile(SettingsFile()).ReadString("ayarlar", "siralama", ""), "friends");

  Start();  // the choice comes back with the friend
  EXPECT_EQ(view.Sirala().ItemIndex(), 8);
  EXPECT_EQ(app->Generator().SortKeysInUse(), generator::SortKeys{generator::SortKey::Friends});

  // The entry disappears while it is the chosen one, so the choice falls back to index 0 and no
  // sort key is left.
  app->FriendShownClick(0);  // hidden: nothing to sort by
  EXPECT_EQ(view.Sirala().Count(), 8);
  EXPECT_EQ(view.Sirala().ItemIndex(), 0);
  EXPECT_TRUE(app->Generator().SortKeysInUse().empty());
  EXPECT_FALSE(app->Generator().HasFriends());
}

}  // namespace
}  // namespace kiremo::app::testing
