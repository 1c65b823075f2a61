#pragma once

#include <string>
#include <vector>

#include "app/ini_file.h"
#include "planner/friends.h"
#include "planner/plan_snapshot.h"
#include "view/friends_view.h"

// The friends whose plans the window shows beside one's own, kept in
// config.ini ("[arkadaslar]": dosya1..4, ad1..4, goster1..4, ortak_bos) so
// that they come back at the next start.
namespace kiremo::app {

class FriendsList {
 public:
  struct Member {
    std::string file;  // as the open dialog named it
    planner::Friend plan;
    bool shown = true;
    // Its colour and its keys in config.ini, kept while it is on the list;
    // the list goes in this order.
    std::size_t slot = 0;
  };

  explicit FriendsList(IniFile& settings) : settings_(settings) {}

  // Reads the friends config.ini names; the files that cannot be read any
  // more are dropped and returned, in Windows-1254, each with why.
  std::vector<std::string> Load();

  // The file's plan as a new friend, shown; an error text when it is
  // refused (nothing changes then).
  std::string Add(const std::string& file);
  void Rename(int k, const std::string& name);
  void Remove(int k);
  void FlipShown(int k);
  void FlipCommonFree();

  const std::vector<Member>& Members() const { return members_; }
  bool CommonFree() const { return common_free_; }
  std::vector<planner::Friend> Shown() const;

  // What the window shows with one's own plan.
  ui::FriendsPicture Picture(const planner::PlanSnapshot& mine) const;

 private:
  // A settings file that cannot be written keeps the list it had: the
  // friends on screen stay for the session.
  void Store();

  IniFile& settings_;
  std::vector<Member> members_;
  bool common_free_ = false;
};

// The colour of the lane and legend swatch of the friend in slot k.
ui::Colour FriendColour(std::size_t k);

}  // namespace kiremo::app
