/*
 * Reads a whole xz-compressed file into memory and decompresses it with liblzma in one pass.
 * Decoder owns the lzma_stream, so lzma_end runs on every exit, including a throw from the
 * decoding loop.
 */
#include "cli/xz_file.h"

#include <lzma.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qomar::cli {
namespace {

// The most memory the decoder may take: far above what a recorded output needs.
constexpr uint64_t kDecoderMemoryLimit = uint64_t{256} << 20;

class Decoder {
 public:
  Decoder() {
    // The memory limit caps what the decoder may allocate; a file that needs more fails with a
    // decoder status instead.
    if (lzma_stream_decoder(&stream_, kDecoderMemoryLimit, 0) != LZMA_OK) {
      throw std::runtime_error("cannot start the xz decoder");
    }
  }
  ~Decoder() { lzma_end(&stream_); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;
  lzma_stream& stream() { return stream_; }

 private:
  lzma_stream stream_ = LZMA_STREAM_INIT;
};

}  // namespace

std::string read_xz_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  const std::string compressed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Decoder decoder;
  lzma_stream& stream = decoder.stream();
  stream.next_in = reinterpret_cast<const uint8_t*>(compressed.data());
  stream.avail_in = compressed.size();
  std::string out;
  // Output is collected in 64 KiB chunks, each appended as soon as it is decoded.
  char buffer[1 << 16];
  while (true) {
    stream.next_out = reinterpret_cast<uint8_t*>(buffer);
    stream.avail_out = sizeof buffer;
    // LZMA_FINISH is passed because all of the input is already supplied.
    const lzma_ret status = lzma_code(&stream, LZMA_FINISH);
    out.append(buffer, sizeof buffer - stream.avail_out);
    // LZMA_STREAM_END means the stream is fully decoded. LZMA_OK means more output may follow, so
    // the loop goes round again with an emptied buffer.
    if (status == LZMA_STREAM_END) return out;
    if (status != LZMA_OK) {
      throw std::runtime_error(path.string() + " is not a valid xz file (decoder status " + std::to_string(status) +
                               ")");
    }
  }
}

}  // namespace qomar::cli
