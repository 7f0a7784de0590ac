// Dictionary and Vector, the collections options and results travel in.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/variant.h"

namespace qomar {

// A keyed bag of Variants. Key lookup ignores ASCII letter case, since callers
// spell keys inconsistently ("DateFrom", "datefrom"); a key keeps the spelling
// it was first set with. Keys are kept in insertion order.
class Dictionary : public Object {
 public:
  static std::shared_ptr<Dictionary> create() { return std::make_shared<Dictionary>(); }

  std::string type_name() const override { return "Dictionary"; }

  // The value under `key`; the invalid-argument error names the key when it is absent.
  const Variant& get(std::string_view key) const;
  // The value under `key`, or `default_value` when the key is absent.
  Variant get_or(std::string_view key, const Variant& default_value) const;
  // Sets or replaces; a replaced key keeps its place and first spelling.
  void set(std::string_view key, Variant value);
  void set_object(std::string_view key, std::shared_ptr<Object> object) { set(key, Variant(std::move(object))); }
  // Adds a new key; the duplicate-key error when it is present already.
  void add(std::string_view key, Variant value);
  bool exists(std::string_view key) const;
  // Removes the key; false when it was absent.
  bool remove(std::string_view key);
  void clear();

  std::size_t count() const { return entries_.size(); }
  std::vector<std::string> keys() const;
  // Key and value pairs in insertion order.
  const std::vector<std::pair<std::string, Variant>>& entries() const { return entries_; }

  // Called with every key looked up (get, get_or, exists) in any Dictionary,
  // when set. A test hook: the option sweep learns from it which options a
  // method reads. The engine never sets it.
  using LookupObserver = void (*)(const Dictionary& dictionary, std::string_view key);
  static void set_lookup_observer(LookupObserver observer);

 private:
  const Variant* find(std::string_view key) const;

  std::vector<std::pair<std::string, Variant>> entries_;
  std::unordered_map<std::string, std::size_t> index_;  // lower-cased key -> position in entries_
};

// An ordered list of Variants with 1-based positions: items run from
// first_index() (always 1) to last_index() (the count, 0 when empty), so
// `for (i = v.first_index(); i <= v.last_index(); ++i)` visits each item.
class Vector : public Object {
 public:
  static std::shared_ptr<Vector> create() { return std::make_shared<Vector>(); }

  std::string type_name() const override { return "Vector"; }

  void add(Variant value) { items_.push_back(std::move(value)); }
  // Inserts before position `index` (1..count+1).
  void insert(std::size_t index, Variant value);
  // Subscript-out-of-range error outside first_index()..last_index().
  const Variant& item(std::size_t index) const;
  Variant& item(std::size_t index);
  void set_item(std::size_t index, Variant value) { item(index) = std::move(value); }
  void remove(std::size_t index);
  void clear() { items_.clear(); }

  std::size_t first_index() const { return 1; }
  std::size_t last_index() const { return items_.size(); }
  std::size_t count() const { return items_.size(); }

 private:
  std::vector<Variant> items_;
};

}  // namespace qomar
