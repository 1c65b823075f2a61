#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "view/widgets.h"

// Friends' plans as the window shows them beside one's own: the "Arkadaşlar"
// menu, the legend under the grid, the lanes and marks in the grid's cells
// and the marks on the course rows' colour markers.
namespace kiremo::ui {

inline constexpr int kMostFriends = 4;

struct FriendEntry {
  std::string name;
  Colour colour;
  bool shown = true;
  friend bool operator==(const FriendEntry&, const FriendEntry&) = default;
};

// One grid body cell: a lane per shown friend, in the order of the shown
// friends (nothing where that friend is free), who is in class and in what,
// and whether everyone is free then (marked only while common free hours
// are asked for).
struct FriendCell {
  std::vector<std::optional<Colour>> lanes;
  std::string tip;
  bool common_free = false;
  friend bool operator==(const FriendCell&, const FriendCell&) = default;
};

// A course row whose committed section a shown friend takes too, or whose
// course a friend takes in another section.
struct RowInCommon {
  bool same_section = false;  // a mark on the colour marker
  std::string tip;            // empty: nothing in common
  friend bool operator==(const RowInCommon&, const RowInCommon&) = default;
};

struct FriendsPicture {
  std::vector<FriendEntry> friends;  // every friend, shown or hidden
  bool common_free = false;          // "Ortak boş saatler" is checked
  // [column 1..5 at 0..4][hour row 1..14 at 0..13]
  std::array<std::array<FriendCell, kGridRows - 1>, kGridColumns - 1> cells;
  std::array<RowInCommon, 10> rows;  // course rows 1..10
  friend bool operator==(const FriendsPicture&, const FriendsPicture&) = default;
};

class FriendsView {
 public:
  virtual ~FriendsView() = default;
  virtual void Show(const FriendsPicture& picture) = 0;
  // Asks for a friend's new name, offering the current one; nothing when
  // the student cancels.
  virtual std::optional<std::string> AskName(const std::string& name) = 0;
};

// Keeps what it was shown; names are answered from a queue (an empty one
// cancels).
class MemoryFriendsView : public FriendsView {
 public:
  void Show(const FriendsPicture& picture) override {
    picture_ = picture;
    ++shown;
  }
  std::optional<std::string> AskName(const std::string& name) override {
    names_asked.push_back(name);
    if (next_names.empty()) return std::nullopt;
    std::string answer = next_names.front();
    next_names.erase(next_names.begin());
    return answer;
  }
  const FriendsPicture& Picture() const { return picture_; }

  int shown = 0;
  std::vector<std::string> names_asked;
  std::vector<std::string> next_names;

 private:
  FriendsPicture picture_;
};

}  // namespace kiremo::ui
