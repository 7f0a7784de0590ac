/*
 * Turns the parsed arguments of `run` into the inputs of one call. add_run_options declares the
 * arguments before parsing and refuses a command line that has neither or both of --db and --dsn.
 * make_inputs runs after parsing. With --db it checks the file, reads the user's name from it and
 * builds a descriptor; with --dsn it passes the descriptor through unchanged. It then gathers the
 * options and named arguments and refuses any key given twice.
 */
#include "cli/run_options.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/db/connection.h"
#include "platform/db/connection_string.h"
#include "platform/text.h"

namespace qomar::cli {
namespace {

// The name of a user as the database knows it, for the descriptor's UserName.
std::string user_name(const std::string& db_file, int user_id) {
  // Opens a connection of its own just for this lookup. A missing user, or a name that is not
  // text, gives "user" followed by the id; for example, user 7 becomes "user7".
  auto cn = db::open_connection(db::sqlite_connection_string(db_file));
  const db::Rowset rows =
      db::first_rowset(cn->execute("select FName from t_User where FUserID = ?", {int64_t{user_id}}));
  if (!rows.rows.empty()) {
    if (const auto* name = std::get_if<std::string>(&rows.rows.front().front())) return *name;
  }
  return "user" + std::to_string(user_id);
}

std::string read_file(const std::string& path, const std::string& option_name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(option_name + ": cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

call::CallInputs make_inputs(const RunOptions& options) {
  call::CallInputs inputs;
  // The receivable side unless --ap is given.
  inputs.arp = !options.ap;
  if (!options.db.empty()) {
    // Checked before anything connects, so a mistyped path gets this message and the hint to
    // create the file.
    if (!std::filesystem::exists(options.db)) {
      throw std::runtime_error(options.db + " does not exist (create it with: qledger init --db " + options.db + ")");
    }
    call::DescriptorFacts facts;
    facts.db_file = options.db;
    facts.user_id = options.user_id;
    facts.language = options.language;
    // An explicit --sub wins; otherwise the SubID follows the side: AR, or AP with --ap.
    facts.sub_id = options.sub_id.empty() ? (options.ap ? "AP" : "AR") : options.sub_id;
    call::build_descriptor(facts);  // refuses a file name the descriptor cannot carry, before the file is opened
    // Reading the user name opens the file, so it comes only after the check above has passed. The
    // second build carries the name.
    facts.user_name = user_name(options.db, options.user_id);
    inputs.sdsn = call::build_descriptor(facts);
  } else {
    // The whole descriptor is taken as given; --user, --lang and --sub are refused alongside it.
    inputs.sdsn = options.dsn;
  }
  // Options read from the --opts file come first and keep their JSON types. The --opt entries
  // below are added as text, so a key set in both places counts as given twice.
  inputs.prop = options.opts_file.empty() ? Dictionary::create()
                                          : call::options_from_json(read_file(options.opts_file, "--opts"));
  // Each key once (letter case ignored, as the engine reads keys): which of
  // two values would count is nothing a caller should have to guess.
  for (const std::string& opt : options.opts) {
    auto [key, value] = call::split_assignment(opt, "--opt");
    if (inputs.prop->exists(key)) throw std::invalid_argument("the option " + key + " is given twice");
    inputs.prop->set(key, Variant(value));
  }
  // The not-due groups are parsed from the comma-separated --unage text.
  inputs.unage = call::unage_groups(options.unage);
  for (const std::string& arg : options.args) {
    auto [name, value] = call::split_assignment(arg, "--arg");
    // Names are stored in lower case, so "Date=1" and "date=2" collide. emplace reports false for
    // a key that is already present.
    if (!inputs.named.emplace(to_lower_ascii(name), value).second) {
      throw std::invalid_argument("the argument " + name + " is given twice");
    }
  }
  return inputs;
}

void add_run_options(CLI::App& app, RunOptions& options) {
  app.add_option("method", options.class_method, "CLASS.METHOD, for example clsStmt.GetCur")->required();
  auto* db = app.add_option("--db", options.db, "Database file (the embedded backend)");
  auto* dsn = app.add_option("--dsn", options.dsn, "A whole connection descriptor");
  db->excludes(dsn);
  dsn->excludes(db);
  app.add_flag("--ap", options.ap, "The payable side (arp False, SubID AP)");
  auto* user = app.add_option("--user", options.user_id, "User id (default 1, the administrator)");
  // The language must be chs, cht or en, compared without regard to letter case.
  auto* lang = app.add_option("--lang,--language", options.language, "Caption language: chs, cht, en (default chs)")
                   ->check(CLI::IsMember({"chs", "cht", "en"}, CLI::ignore_case));
  auto* sub = app.add_option("--sub", options.sub_id, "Calling subsystem (default AR, or AP with --ap)");
  // These three only shape a descriptor built from --db, so each one is refused together with
  // --dsn.
  for (auto* descriptor_part : {user, lang, sub}) descriptor_part->excludes(dsn);
  app.add_option("--opt", options.opts, "An option KEY=VALUE, as text (repeatable)");
  app.add_option("--opts", options.opts_file, "A JSON file of options with typed values");
  app.add_option("--unage", options.unage, "Not-due groups for aging: DAYS,DAYS,...");
  app.add_option("--arg", options.args, "Another parameter NAME=VALUE (repeatable)");
  app.add_option("--trace-sql", options.trace_file, "Write every batch sent to the database to FILE");
  // Split at commas, so "--columns A,B" gives two fields.
  app.add_option("--columns", options.columns,
                 "Only these fields of a recordset, in this order; all: every field (a table or document shows those a "
                 "screen shows)")
      ->delimiter(',');
  app.add_option("--format", options.format, "Output format (default table)")
      ->check(CLI::IsMember({"csv", "json", "table", "xlsx", "html", "pdf"}));
  app.add_option("--out", options.out_file, "The file an xlsx, html or pdf document is written to");
  app.add_option("--split-by", options.split_by,
                 "contact: a statement as one document per contact, in the directory --out")
      ->check(CLI::IsMember({"contact"}));
  // Runs after parsing. The excludes above refuse both sources together, and this refuses neither,
  // so exactly one of --db and --dsn remains.
  app.callback([db, dsn] {
    if (db->count() == 0 && dsn->count() == 0) throw CLI::RequiredError("--db or --dsn");
  });
}

}  // namespace qomar::cli
