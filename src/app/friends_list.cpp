/*
 * Keeps the friends' plans of the session and mirrors them in the settings under numbered keys.
 * Each friend holds a slot, which decides both its keys and its place in members_, so removing one
 * friend does not move the others. Load fills the list from the settings, and the methods that
 * change it call Store afterwards. A position k given to these methods counts within members_ and
 * may differ from the slot.
 */
#include "app/friends_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/friend_file.h"
#include "files/plan_io.h"
#include "text/cp1254.h"
#include "text/errors.h"

namespace kiremo::app {

namespace {

constexpr std::string_view kSection = "arkadaslar";
constexpr std::string_view kCommonFreeKey = "ortak_bos";

constexpr std::string_view kTooMany =
    "En çok 4 arkadaş planı eklenebilir. Yenisini eklemek için önce birini \"Arkadaşlar\" menüsünden kaldır."_w;
constexpr std::string_view kAlreadyThere = "Bu dosya zaten arkadaş planı olarak ekli."_w;
// After the file's name.
constexpr std::string_view kGone = "\" artık okunamıyor; arkadaşlar listesinden çıkarıldı."_w;

// Slots count from 0 and keys from 1: "dosya" with slot 0 gives "dosya1".
std::string Key(std::string_view name, std::size_t k) { return std::string(name) + std::to_string(k + 1); }

// A line break would end the key's line; a value is read trimmed.
bool Storable(const std::string& text) {
  // The empty text is ruled out before front() and back() are used. Without the casts, Turkish
  // letters above 127 would be negative where char is signed, and would fail the test.
  return !text.empty() && text.find_first_of("\r\n") == std::string::npos &&
         static_cast<unsigned char>(text.front()) > ' ' && static_cast<unsigned char>(text.back()) > ' ';
}

}  // namespace

ui::Colour FriendColour(std::size_t k) {
  static constexpr ui::Colour kColours[ui::kMostFriends] = {
      {214, 39, 40}, {31, 119, 180}, {44, 160, 44}, {148, 103, 189}};
  return kColours[k % ui::kMostFriends];
}

// Walks the slots in order, so members_ ends up sorted by slot, with gaps where no file is stored.
// Add relies on that order.
std::vector<std::string> FriendsList::Load() {
  std::vector<std::string> dropped;
  members_.clear();
  for (std::size_t k = 0; k < ui::kMostFriends; ++k) {
    const std::string file = settings_.ReadString(kSection, Key("dosya", k), "");
    if (file.empty()) continue;
    try {
      // A file that cannot be read raises before the push_back, so one bad file costs only its own
      // entry.
      Member member{file, files::ReadFriendFile(file), settings_.ReadBool(kSection, Key("goster", k), true), k};
      const std::string name = settings_.ReadString(kSection, Key("ad", k), "");
      if (!name.empty()) member.plan.name = name;
      members_.push_back(std::move(member));
    } catch (const Error& e) {
      dropped.push_back("\"" + Utf8ToCp1254(file) + std::string(kGone) + "\n" + e.what());
    }
  }
  common_free_ = settings_.ReadBool(kSection, kCommonFreeKey, false);
  // Empties the keys of the dropped files, so the next start does not tell of them again.
  if (!dropped.empty()) Store();
  return dropped;
}

std::string FriendsList::Add(const std::string& file) {
  if (members_.size() >= ui::kMostFriends) return std::string(kTooMany);
  const auto same = [&](const Member& member) { return member.file == file; };
  if (std::any_of(members_.begin(), members_.end(), same)) return std::string(kAlreadyThere);
  // The first slot no friend holds: the others keep their colours.
  std::size_t slot = 0;
  // In a sorted list the first mismatch is the gap: with slots 0, 1 and 3 the loop stops at slot
  // 2, pointing at the member of slot 3. Inserting there keeps the order, and the limit tested
  // above leaves at least one slot free.
  auto at = members_.begin();
  while (at != members_.end() && at->slot == slot) {
    ++at;
    ++slot;
  }
  try {
    members_.insert(at, {file, files::ReadFriendFile(file), true, slot});
  } catch (const files::FileCommandError& e) {
    return e.what();
  }
  Store();
  return {};
}

void FriendsList::Rename(int k, const std::string& name) {
  // A name the settings could not give back unchanged is ignored, and the old one stays.
  if (!Storable(name)) return;
  members_.at(k).plan.name = name;
  Store();
}

void FriendsList::Remove(int k) {
  members_.erase(members_.begin() + k);
  Store();
}

void FriendsList::FlipShown(int k) {
  members_.at(k).shown = !members_.at(k).shown;
  Store();
}

void FriendsList::FlipCommonFree() {
  common_free_ = !common_free_;
  Store();
}

std::vector<planner::Friend> FriendsList::Shown() const {
  std::vector<planner::Friend> shown;
  for (const Member& member : members_) {
    if (member.shown) shown.push_back(member.plan);
  }
  return shown;
}

// Writes a key only when its stored value differs. A slot without a friend gets an empty file, an
// empty name and "shown", which clears what a removed friend left behind.
void FriendsList::Store() {
  try {
    for (std::size_t k = 0; k < ui::kMostFriends; ++k) {
      const auto member = std::find_if(members_.begin(), members_.end(), [k](const Member& m) { return m.slot == k; });
      const bool there = member != members_.end();
      // A path that cannot be stored is saved as empty: the friend stays for the session, and the
      // next Load skips the slot.
      const std::string file = there && Storable(member->file) ? member->file : std::string();
      const std::string name = there ? member->plan.name : std::string();
      if (settings_.ReadString(kSection, Key("dosya", k), "") != file)
        settings_.WriteString(kSection, Key("dosya", k), file);
      if (settings_.ReadString(kSection, Key("ad", k), "") != name) settings_.WriteString(kSection, Key("ad", k), name);
      const bool shown = !there || member->shown;
      if (settings_.ReadBool(kSection, Key("goster", k), true) != shown)
        settings_.WriteBool(kSection, Key("goster", k), shown);
    }
    if (settings_.ReadBool(kSection, kCommonFreeKey, false) != common_free_)
      settings_.WriteBool(kSection, kCommonFreeKey, common_free_);
  } catch (const Error&) {
    // The friends stay on screen for the session.
  }
}

}  // namespace kiremo::app
