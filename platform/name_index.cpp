#include "platform/name_index.h"

#include "platform/text.h"

namespace qomar {

void NameIndex::add(std::string_view name, std::size_t position) { positions_.emplace(name, position); }

int NameIndex::find(std::string_view name) const {
  auto it = positions_.find(name);
  return it == positions_.end() ? -1 : static_cast<int>(it->second);
}

// FNV-1a over the bytes with bit 5 set: names iequals takes as equal, which
// differ at most in the case of ASCII letters, hash alike.
std::size_t NameIndex::Hash::operator()(std::string_view name) const {
  std::size_t h = 14695981039346656037ULL;
  for (char c : name) h = (h ^ (static_cast<unsigned char>(c) | 0x20U)) * 1099511628211ULL;
  return h;
}

// Names are mostly looked up as they were written: the exact comparison
// settles those at once.
bool NameIndex::Equal::operator()(std::string_view a, std::string_view b) const { return a == b || iequals(a, b); }

}  // namespace qomar
