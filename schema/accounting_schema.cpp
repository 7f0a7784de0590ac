#include "schema/accounting_schema.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "schema/embedded_sql.h"

namespace qomar::schema {
namespace {

// The largest repeat count of a GO line.
constexpr int64_t kMaxGoCount = 100000;

// The number of times a GO line runs the batch before it: "GO" once, "GO 3"
// three times (any case, blanks around); 0 when the line is not a GO line.
// A count that is 0 or too large to mean anything is refused, as sqlcmd does.
int64_t go_count(std::string_view line) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
  if (line.size() < 2 || std::toupper(static_cast<unsigned char>(line[0])) != 'G' ||
      std::toupper(static_cast<unsigned char>(line[1])) != 'O') {
    return 0;
  }
  std::string_view rest = line.substr(2);
  if (rest.empty()) return 1;
  if (!std::isspace(static_cast<unsigned char>(rest.front()))) return 0;  // "goto", "go_x": text
  while (std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
  int64_t count = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return 0;  // "go on": text, which the server will refuse
    count = count * 10 + (c - '0');
    if (count > kMaxGoCount) break;
  }
  if (count < 1 || count > kMaxGoCount) {
    throw std::invalid_argument("GO takes a count from 1 to " + std::to_string(kMaxGoCount) +
                                ", not: " + std::string(line));
  }
  return count;
}

bool is_blank(std::string_view text) {
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::vector<std::string> split_batches(std::string_view script) {
  std::vector<std::string> batches;
  std::string current;
  while (!script.empty()) {
    const size_t end = script.find('\n');
    std::string_view line = script.substr(0, end == std::string_view::npos ? script.size() : end + 1);
    script.remove_prefix(line.size());
    if (const int64_t count = go_count(line); count > 0) {
      if (!is_blank(current)) batches.insert(batches.end(), count, current);
      current.clear();
    } else {
      current.append(line);
    }
  }
  if (!is_blank(current)) batches.push_back(std::move(current));
  return batches;
}

void run_embedded_script(db::Connection& cn, std::string_view file_name) {
  auto script = embedded_sql(file_name);
  if (!script) throw std::invalid_argument("no embedded SQL script named '" + std::string(file_name) + "'");
  for (const std::string& batch : split_batches(*script)) cn.execute(batch);
}

void create_accounting_schema(db::Connection& cn) {
  run_embedded_script(cn, "accounting.sql");
  run_embedded_script(cn, "components.sql");
}

}  // namespace qomar::schema
