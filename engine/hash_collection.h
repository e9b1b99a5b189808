// Named collections with a 256-bucket name index: the picture collection of the
// image lists and the wave collection of the wave list both derive from these.
//
// The bucket of a name is (L * 16 + code of its second-to-last char + code of its first char)
// mod 256 over the lower-cased name of length L (the characters only when L >= 2).
// A new or renamed item goes to the head of its chain, and a lookup returns the
// first item of the chain whose name matches without regard to case, so among equal
// names the one named last wins.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class THashCollection;

class THashCollectionItem {
 public:
  virtual ~THashCollectionItem() = default;
  const std::string& Name() const { return name_; }
  // Renaming to a different text moves the item to the head of its new bucket.
  void SetName(const std::string& name);
  int Index() const { return index_; }

 private:
  friend class THashCollection;
  THashCollection* owner_ = nullptr;
  std::string name_;
  int index_ = -1;
};

class THashCollection {
 public:
  THashCollection() = default;
  THashCollection(const THashCollection&) = delete;
  THashCollection& operator=(const THashCollection&) = delete;
  virtual ~THashCollection() = default;

  static int Bucket(std::string_view name);

  int Count() const { return int(items_.size()); }
  // Index of the item named name (any case), or -1.
  int IndexOfName(std::string_view name) const;
  void Delete(int index);
  void Clear();

 protected:
  // Appends an item (with an empty name, at the head of that name's chain).
  THashCollectionItem& AddItem(std::unique_ptr<THashCollectionItem> item);
  THashCollectionItem& ItemAt(int index) const { return *items_.at(size_t(index)); }

 private:
  friend class THashCollectionItem;
  struct Node {
    int index;
    std::string name;
  };
  void Link(int index, const std::string& name);
  void Unlink(int index, const std::string& name);

  std::vector<std::unique_ptr<THashCollectionItem>> items_;
  std::array<std::vector<Node>, 256> buckets_;  // each chain head first
};

// The typed face of a hash collection.
template <class Item>
class TTypedHashCollection : public THashCollection {
 public:
  Item& Add() { return static_cast<Item&>(AddItem(std::make_unique<Item>())); }
  Item& Items(int index) const { return static_cast<Item&>(ItemAt(index)); }
  Item& operator[](int index) const { return Items(index); }
  // The item named name (any case), or null.
  Item* FindOrNull(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? nullptr : &Items(i);
  }
};

}  // namespace engine
