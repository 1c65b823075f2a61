/*
 * Tracks unsaved work by comparing the planner's snapshot with the one kept for the current
 * document. documents_ is never left empty here, and current_ indexes it.
 */
#include "app/unsaved_changes.h"

#include <utility>

namespace kiremo::app {

UnsavedChanges::UnsavedChanges(const planner::Planner& planner) : planner_(planner), documents_(1) {}

void UnsavedChanges::Kept() { documents_[static_cast<std::size_t>(current_)].kept = planner_.Snapshot(); }

void UnsavedChanges::Started(std::string file) {
  documents_.push_back({std::move(file), planner_.Snapshot()});
  current_ = static_cast<int>(documents_.size()) - 1;
}

void UnsavedChanges::Saved(std::string file) {
  Document& document = documents_[static_cast<std::size_t>(current_)];
  document.file = std::move(file);
  document.kept = planner_.Snapshot();
}

bool UnsavedChanges::Modified() const {
  // Compared by content, so a change that is taken back by hand leaves the plan unmodified.
  return planner_.Snapshot() != documents_[static_cast<std::size_t>(current_)].kept;
}

int UnsavedChanges::ForgetOthers() {
  // Moved out before clear(), which would destroy it.
  Document current = std::move(documents_[static_cast<std::size_t>(current_)]);
  documents_.clear();
  documents_.push_back(std::move(current));
  current_ = 0;
  return current_;
}

UnsavedChanges::Ledger UnsavedChanges::Take() {
  Ledger ledger{std::move(documents_), current_};
  // One blank document remains, because File() and Modified() index the list without a check.
  documents_.assign(1, Document{});
  current_ = 0;
  return ledger;
}

void UnsavedChanges::Put(Ledger ledger) {
  documents_ = std::move(ledger.documents);
  current_ = ledger.current;
}

}  // namespace kiremo::app
