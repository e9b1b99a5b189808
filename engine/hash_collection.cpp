/*
 * Keeps items in index order plus a 256-bucket name index of (index, name) nodes. AddItem, SetName
 * and Delete keep both in step through Link and Unlink, and lookups compare names without regard
 * to case.
 */
#include "engine/hash_collection.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

unsigned char Lower(char c) {
  return static_cast<unsigned char>(std::tolower((unsigned char)c));
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

void THashCollectionItem::SetName(const std::string& name) {
  if (name == name_) return;
  // Unlink finds the bucket from the old name, so it must run before name_ changes.
  if (owner_) owner_->Unlink(index_, name_);
  name_ = name;
  if (owner_) owner_->Link(index_, name_);
}

int THashCollection::Bucket(std::string_view name) {
  int length = int(name.size());
  int hash = length * 16;
  // Example: "Ab" has length 2, so hash = 32 + 'a' (97) + 'a' (97) = 226, bucket 226; a one-letter
  // name lands in bucket 16.
  if (length >= 2) hash += Lower(name[size_t(length) - 2]) + Lower(name[0]);
  return hash % 256;
}

int THashCollection::IndexOfName(std::string_view name) const {
  for (const Node& node : buckets_[size_t(Bucket(name))])
    if (SameText(node.name, name)) return node.index;
  return -1;
}

THashCollectionItem& THashCollection::AddItem(std::unique_ptr<THashCollectionItem> item) {
  item->owner_ = this;
  item->index_ = Count();
  items_.push_back(std::move(item));
  THashCollectionItem& added = *items_.back();
  Link(added.index_, added.name_);
  return added;
}

void THashCollection::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  Unlink(index, items_[size_t(index)]->name_);
  items_.erase(items_.begin() + index);
  // Deleting shifts later items down one, so both the items' stored indices and the nodes' indices
  // are renumbered to match.
  for (int i = index; i < Count(); ++i)
    items_[size_t(i)]->index_ = i;
  for (auto& chain : buckets_)
    for (Node& node : chain)
      if (node.index > index) --node.index;
}

void THashCollection::Clear() {
  items_.clear();
  for (auto& chain : buckets_)
    chain.clear();
}

void THashCollection::Link(int index, const std::string& name) {
  auto& chain = buckets_[size_t(Bucket(name))];
  chain.insert(chain.begin(), Node{index, name});
}

void THashCollection::Unlink(int index, const std::string& name) {
  auto& chain = buckets_[size_t(Bucket(name))];
  // Matches by index, not name, since equal names can share a chain.
  auto it =
      std::find_if(chain.begin(), chain.end(), [&](const Node& n) { return n.index == index; });
  if (it != chain.end()) chain.erase(it);
}

}  // namespace engine
