#include "schema/accounting_schema.h"

#include <cctype>
#include <stdexcept>

#include "schema/embedded_sql.h"

namespace qomar::schema {
namespace {

bool is_go_line(std::string_view line) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
  return line.size() == 2 && std::toupper(static_cast<unsigned char>(line[0])) == 'G' &&
         std::toupper(static_cast<unsigned char>(line[1])) == 'O';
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
    if (is_go_line(line)) {
      if (!is_blank(current)) batches.push_back(std::move(current));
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
