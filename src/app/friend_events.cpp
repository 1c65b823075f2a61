#include "app/app.h"
#include "app/result_browsing.h"
#include "files/plan_io.h"
#include "generator/preference_metrics.h"
#include "generator/sort_keys.h"

// The friends' plans in the window: "Arkadaş planı ekle…" in the menu
// "Dosya", and the menu "Arkadaşlar".
namespace kiremo::app {

namespace {

// The friends key is the last choice of "Sırala".
int FriendsChoice() { return static_cast<int>(generator::SortChoices().size()) - 1; }

}  // namespace

void App::LoadFriends() {
  RunGuarded(view_.Dialog(), [&] {
    const std::vector<std::string> dropped = friends_.Load();
    std::string text;
    for (const std::string& line : dropped) text += (text.empty() ? "" : "\n\n") + line;
    if (!text.empty()) view_.Dialog().Message("HATA", text, Icon::Warning);
  });
}

void App::AddFriendClick() {
  Guarded([&] {
    const auto file = view_.Dialog().AskOpenFile(std::string(files::kPlanFilter));
    if (!file) return;
    const std::string refused = friends_.Add(*file);
    if (!refused.empty()) view_.Dialog().Message("HATA", refused, Icon::Error);
  });
}

void App::FriendShownClick(int k) {
  Guarded([&] { friends_.FlipShown(k); });
}

void App::FriendRenameClick(int k) {
  Guarded([&] {
    const auto name = view_.Friends().AskName(friends_.Members().at(k).plan.name);
    if (name) friends_.Rename(k, *name);
  });
}

void App::FriendRemoveClick(int k) {
  Guarded([&] { friends_.Remove(k); });
}

void App::CommonFreeClick() {
  Guarded([&] { friends_.FlipCommonFree(); });
}

void App::ShowFriends() {
  ui::FriendsPicture picture = friends_.Picture(planner_.Snapshot());
  if (!(picture == friends_picture_)) {
    view_.Friends().Show(picture);
    friends_picture_ = std::move(picture);
  }
  const std::vector<planner::Friend> shown = friends_.Shown();
  std::vector<planner::PlanSnapshot> plans;
  for (const planner::Friend& mate : shown) plans.push_back(mate.plan);
  if (plans.empty()) {
    generator_.ClearFriends();
  } else {
    generator_.SetFriends(generator::FriendWeeksOf(plans));
  }
  // Sorting by friends means nothing without them: the choice comes and
  // goes with the shown friends, after the others, whose places stay.
  ui::ChoiceList& sirala = view_.Sirala();
  const int friends_choice = FriendsChoice();
  const bool listed = sirala.Count() > friends_choice;
  if (plans.empty() == !listed) return;
  if (listed) {
    const bool chosen = sirala.ItemIndex() == friends_choice;
    std::vector<std::string> items;
    for (int k = 0; k < friends_choice; ++k) items.push_back(sirala.Item(k));
    sirala.Show(items, chosen ? 0 : sirala.ItemIndex());
    if (chosen) ReorderResults(view_, generator_);
  } else if (sirala.Count() == friends_choice) {
    sirala.Add(std::string(generator::SortChoices()[friends_choice].text));
  }
}

}  // namespace kiremo::app
