/*
 * Stores text of up to 15 bytes inside the object, with its length in the last byte. Longer text
 * goes in an exact-size heap block; its pointer and 32-bit length fill the first bytes, and the
 * last byte holds kOnHeap. Copies allocate anew, while moves hand the block over and leave the
 * source empty.
 */
#include "platform/compact_text.h"

#include <stdexcept>
#include <string>

namespace qomar {

CompactText::CompactText(std::string_view text) {
  if (text.size() <= kInline) {
    // An empty view may hold no pointer at all, which memcpy must not be given.
    if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());
    // A length of 0 to 15 never equals kOnHeap, so the tag byte alone tells the two layouts apart.
    // For example, "hello" fills bytes 0 to 4 and sets the tag to 5.
    bytes_[kTag] = static_cast<unsigned char>(text.size());
    return;
  }
  // The heap layout keeps the length in 32 bits, so longer text is refused before anything is
  // allocated.
  if (text.size() > UINT32_MAX) {
    throw std::length_error("a text of " + std::to_string(text.size()) + " bytes is too long for a Variant");
  }
  char* data = new char[text.size()];
  std::memcpy(data, text.data(), text.size());
  const auto size = static_cast<uint32_t>(text.size());
  std::memcpy(bytes_, &data, sizeof data);
  std::memcpy(bytes_ + sizeof data, &size, sizeof size);
  bytes_[kTag] = kOnHeap;
}

CompactText& CompactText::operator=(const CompactText& other) {
  if (this != &other) {
    // Copying before releasing leaves this object unchanged if the allocation throws.
    CompactText copy(other);
    release();
    take(copy);
  }
  return *this;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept {
  if (this != &other) {
    release();
    // take zeroes the other object's tag, so its destructor frees nothing.
    take(other);
  }
  return *this;
}

std::string_view CompactText::view() const noexcept {
  if (!on_heap()) return {reinterpret_cast<const char*>(bytes_), bytes_[kTag]};
  uint32_t size;
  std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
  return {heap(), size};
}

}  // namespace qomar
