/*
 * Builds the escaped copy byte by byte after reserving the input's size; only &, <, > and "
 * change, so UTF-8 sequences pass through intact.
 */
#include "outputs/markup.h"

namespace qomar::outputs {

std::string markup_escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

}  // namespace qomar::outputs
