/*
 * Keeps a case-insensitive, insertion-ordered map in two structures: entries_ holds each key's
 * first spelling with its value, and index_ maps the lower-cased key to that entry's position.
 * Every lookup goes through find, which first reports the key to the process-wide observer, while
 * set and remove search index_ directly. Vector wraps a std::vector behind checked 1-based
 * positions.
 */
#include "platform/dictionary.h"

#include <atomic>

#include "platform/automation_error.h"
#include "platform/text.h"

namespace qomar {
namespace {
// Atomic so that setting the observer while other threads look up keys is not a data race.
std::atomic<Dictionary::LookupObserver> lookup_observer{nullptr};
}  // namespace

void Dictionary::set_lookup_observer(LookupObserver observer) { lookup_observer.store(observer); }

const Variant* Dictionary::find(std::string_view key) const {
  // Reported before the search, so absent keys are seen too; add reaches here through exists.
  if (LookupObserver observer = lookup_observer.load(std::memory_order_relaxed)) observer(*this, key);
  auto it = index_.find(to_lower_ascii(key));
  // The pointer aims into entries_ and stops being valid once a new key is set, a key is removed
  // or the dictionary is cleared.
  return it == index_.end() ? nullptr : &entries_[it->second].second;
}

const Variant& Dictionary::get(std::string_view key) const {
  if (const Variant* value = find(key)) return *value;
  throw AutomationError(hresult::kInvalidArgument, "Dictionary", "key not found: \"" + std::string(key) + "\"");
}

Variant Dictionary::get_or(std::string_view key, const Variant& default_value) const {
  const Variant* value = find(key);
  return value ? *value : default_value;
}

void Dictionary::set(std::string_view key, Variant value) {
  // A new key's position is entries_.size(), where emplace_back then puts it; for an existing key
  // only the value changes, so its place and spelling stay.
  auto [it, inserted] = index_.emplace(to_lower_ascii(key), entries_.size());
  if (inserted) {
    entries_.emplace_back(std::string(key), std::move(value));
  } else {
    entries_[it->second].second = std::move(value);
  }
}

void Dictionary::add(std::string_view key, Variant value) {
  if (exists(key))
    throw AutomationError(hresult::kDuplicateKey, "Dictionary", "duplicate key: \"" + std::string(key) + "\"");
  set(key, std::move(value));
}

bool Dictionary::exists(std::string_view key) const { return find(key) != nullptr; }

bool Dictionary::remove(std::string_view key) {
  auto it = index_.find(to_lower_ascii(key));
  if (it == index_.end()) return false;
  size_t position = it->second;
  index_.erase(it);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  // Erasing shifts later entries down one, so their positions in index_ follow: with a, b, c at 0,
  // 1, 2, removing b moves c to 1.
  for (auto& [lowered, index] : index_)
    if (index > position) --index;
  return true;
}

void Dictionary::clear() {
  entries_.clear();
  index_.clear();
}

std::vector<std::string> Dictionary::keys() const {
  std::vector<std::string> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back(entry.first);
  return result;
}

namespace {
[[noreturn]] void out_of_range(size_t index, size_t count) {
  throw AutomationError(hresult::kSubscriptOutOfRange, "Vector",
                        "subscript out of range: item " + std::to_string(index) + " of a Vector holding " +
                            std::to_string(count) + " items (positions start at 1)");
}
}  // namespace

void Vector::insert(size_t index, Variant value) {
  // count+1 appends, so insert(1, v) works on an empty Vector; 0 is always out of range.
  if (index < 1 || index > items_.size() + 1) out_of_range(index, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index - 1), std::move(value));
}

const Variant& Vector::item(size_t index) const {
  if (index < 1 || index > items_.size()) out_of_range(index, items_.size());
  return items_[index - 1];
}

Variant& Vector::item(size_t index) {
  if (index < 1 || index > items_.size()) out_of_range(index, items_.size());
  return items_[index - 1];
}

void Vector::remove(size_t index) {
  if (index < 1 || index > items_.size()) out_of_range(index, items_.size());
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index - 1));
}

}  // namespace qomar
