/*
 * Turns the list of friends into the picture the window draws beside one's own plan. Picture lists
 * every member for the legend but collects only the shown ones, with their colours in a parallel
 * vector. PaintFriends then fills the week's cells, MarkRowsInCommon the course rows, and the
 * common free hours come last, when they are switched on and a friend is shown.
 */
#include "app/friends_list.h"
#include "planner/common_free.h"
#include "planner/plan_week.h"

// What the window shows of the friends: the lanes, tooltips and common free
// hours of the grid, and the classes in common on the course rows.
namespace kiremo::app {

namespace {

// "Ayşe: MAT 103" for each shown friend in class in the cell, one a line.
void AddTip(std::string& tip, const planner::Friend& mate, int row) {
  const planner::StoredRow* stored = planner::CommittedRow(mate.plan, row);
  if (!tip.empty()) tip += "\n";
  tip += mate.name + ": " + (stored ? stored->DersKodu : std::string());
}

void PaintFriends(ui::FriendsPicture& picture, const std::vector<planner::Friend>& shown,
                  const std::vector<ui::Colour>& colours) {
  for (std::size_t f = 0; f < shown.size(); ++f) {
    const planner::WeekRows rows = planner::RowsOfWeek(shown[f].plan);
    for (int day = 0; day < planner::kDays; ++day) {
      for (int slot = 0; slot < planner::kSlots; ++slot) {
        ui::FriendCell& cell = picture.cells[day][slot];
        // Every cell gets a lane for each friend, left empty when that friend has no class, so
        // lane f belongs to shown[f] all over the week.
        cell.lanes.emplace_back();
        if (rows[day][slot] == 0) continue;
        cell.lanes.back() = colours[f];
        AddTip(cell.tip, shown[f], rows[day][slot]);
      }
    }
  }
}

void MarkRowsInCommon(ui::FriendsPicture& picture, const planner::PlanSnapshot& mine,
                      const std::vector<planner::Friend>& shown) {
  for (const planner::ClassInCommon& shared : planner::ClassesInCommon(mine, shown)) {
    // Rows count from 1: shared.row 1 lands in rows[0]. One friend in the same section is enough
    // to keep the mark, whatever later friends add.
    ui::RowInCommon& row = picture.rows[shared.row - 1];
    row.same_section = row.same_section || shared.SameSection();
    if (!row.tip.empty()) row.tip += "\n";
    row.tip += planner::InCommonText(shared);
  }
}

}  // namespace

ui::FriendsPicture FriendsList::Picture(const planner::PlanSnapshot& mine) const {
  ui::FriendsPicture picture;
  picture.common_free = common_free_;
  std::vector<planner::Friend> shown;
  std::vector<ui::Colour> colours;
  for (const Member& member : members_) {
    picture.friends.push_back({member.plan.name, FriendColour(member.slot), member.shown});
    if (!member.shown) continue;
    shown.push_back(member.plan);
    colours.push_back(FriendColour(member.slot));
  }
  PaintFriends(picture, shown, colours);
  MarkRowsInCommon(picture, mine, shown);
  if (!common_free_ || shown.empty()) return picture;
  // One's own plan counts too: with two friends shown, three plans are compared.
  std::vector<planner::PlanSnapshot> plans{mine};
  for (const planner::Friend& mate : shown) plans.push_back(mate.plan);
  const planner::WeekCells free = planner::CommonFreeCells(plans);
  for (int day = 0; day < planner::kDays; ++day) {
    for (int slot = 0; slot < planner::kSlots; ++slot) picture.cells[day][slot].common_free = free[day][slot];
  }
  return picture;
}

}  // namespace kiremo::app
