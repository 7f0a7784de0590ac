// Positions of names, found without regard to ASCII letter case: the fields of
// a recordset, the columns of a rowset. A report reads each row's values by
// name, so a lookup must not scan and compare every name before it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qomar {

class NameIndex {
 public:
  // Adds `name` at `position`, unless an equal name is there already: the
  // first of equal names is found, as a search from the front finds it.
  void add(std::string_view name, std::size_t position);
  // The position of `name`, or -1.
  int find(std::string_view name) const;
  bool empty() const { return positions_.empty(); }
  void clear() { positions_.clear(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::unordered_map<std::string, std::size_t, Hash, Equal> positions_;
};

}  // namespace qomar
