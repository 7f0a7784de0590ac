// CompactText: the text a Variant holds, in 16 bytes. A recordset keeps one
// Variant per field and row, so the size of a Variant is what a large result
// costs: text of up to 15 bytes sits inside, longer text in one allocation
// of exactly its length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qomar {

class CompactText {
 public:
  CompactText() noexcept { bytes_[kTag] = 0; }
  explicit CompactText(std::string_view text);
  CompactText(const CompactText& other) : CompactText(other.view()) {}
  CompactText(CompactText&& other) noexcept { take(other); }
  CompactText& operator=(const CompactText& other);
  CompactText& operator=(CompactText&& other) noexcept;
  ~CompactText() { release(); }

  std::string_view view() const noexcept;

  friend bool operator==(const CompactText& a, const CompactText& b) { return a.view() == b.view(); }

 private:
  static constexpr std::size_t kInline = 15;
  // bytes_[kTag]: the length of inline text, or kOnHeap; then bytes_ start
  // with the heap pointer and the length as 32 bits.
  static constexpr std::size_t kTag = 15;
  static constexpr unsigned char kOnHeap = 0xFF;

  bool on_heap() const noexcept { return bytes_[kTag] == kOnHeap; }
  char* heap() const noexcept {
    char* data;
    std::memcpy(&data, bytes_, sizeof data);
    return data;
  }
  void take(CompactText& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kTag] = 0;
  }
  void release() noexcept {
    if (on_heap()) delete[] heap();
    bytes_[kTag] = 0;
  }

  alignas(8) unsigned char bytes_[16];
};

static_assert(sizeof(CompactText) == 16);

}  // namespace qomar
