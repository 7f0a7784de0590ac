// qledger demo (--db FILE | --script FILE.sql | --connect STRING) [--scale N]
// [--seed S] [--group N] [--force]: a demo accounting database with the books
// of a small trading company; with --group, FILE is a group's database and N
// branch databases beside it hold the books, each of its own seed. --script
// writes each database as a T-SQL script for SQL Server's tools instead;
// --connect writes the books into a server's database.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "call/call_arguments.h"
#include "cli/command.h"
#include "cli/database_file.h"
#include "cli/progress.h"
#include "platform/db/connection_string.h"
#include "schema/accounting_schema.h"
#include "schema/demo/demo.h"
#include "schema/initial_data.h"

namespace qomar::cli {
namespace {

namespace fs = std::filesystem;

struct DemoCommandOptions {
  std::string db;  // with `as_script`, the script's file
  bool as_script = false;
  std::string connect;  // a server's database to write the books into, instead of a file
  double scale = 1.0;
  uint64_t seed = schema::demo::DemoOptions{}.seed;
  int group = 0;  // branches; 0: FILE holds the books itself
  bool force = false;
};

// The demo's progress: a bar, its percentage and the table being written.
class ProgressBar {
 public:
  void update(std::string_view stage, int64_t done, int64_t total) {
    if (total <= 0) return;
    const int percent = static_cast<int>(std::clamp<int64_t>(done * 100 / total, 0, 100));
    constexpr int kWidth = 30;
    const int filled = percent * kWidth / 100;
    char text[96];
    std::snprintf(text, sizeof text, "[%s%s] %3d%% %-24.*s", std::string(filled, '#').c_str(),
                  std::string(kWidth - filled, '.').c_str(), percent, static_cast<int>(stage.size()), stage.data());
    line_.show(text);
  }

 private:
  ProgressLine line_;
};

schema::demo::DemoSummary fill_demo(db::Connection& cn, double scale, uint64_t seed) {
  ProgressBar bar;
  return schema::demo::generate_demo(
      cn, {.scale = scale, .seed = seed},
      [&bar](std::string_view stage, int64_t done, int64_t total) { bar.update(stage, done, total); });
}

// A database file, or with `as_script` the T-SQL script of one.
schema::demo::DemoSummary create_demo(const fs::path& file, bool as_script, double scale, uint64_t seed, bool force) {
  schema::demo::DemoSummary summary;
  const auto fill = [&](db::Connection& cn) { summary = fill_demo(cn, scale, seed); };
  if (as_script) {
    create_database_script(file, force, schema::demo::kFirstYear, fill);
  } else {
    create_database(file, force, schema::demo::kFirstYear, fill);
  }
  return summary;
}

// `what` is "database FILE", "database script FILE" or the like.
void print_summary(const std::string& what, const schema::demo::DemoSummary& summary) {
  std::cout << "created demo " << what << ": " << summary.customers << " customers, " << summary.suppliers
            << " suppliers, " << summary.documents << " documents, " << summary.settlements << " settlement rows, "
            << summary.balances << " balance rows\n"
            << "periods " << summary.first_year << "." << summary.first_period << " to " << summary.last_year << "."
            << summary.last_period << ", balances closed up to " << summary.current_year << "."
            << summary.current_period << "\n"
            << "busiest customer " << summary.busiest_customer_number << " " << summary.busiest_customer_name << " (id "
            << summary.busiest_customer_id << ", " << summary.busiest_customer_documents << " documents)\n"
            << "busiest supplier " << summary.busiest_supplier_number << " " << summary.busiest_supplier_name << " (id "
            << summary.busiest_supplier_id << ", " << summary.busiest_supplier_documents << " documents)\n";
}

std::string file_kind(bool as_script) { return as_script ? "database script " : "database "; }

// Whether the database holds the accounting schema: one loaded from the
// script of `qledger init --script` has it, an empty one has not.
bool has_accounting_schema(db::Connection& cn) {
  try {
    cn.execute("select count(*) from t_RP_Contact where 1 = 0");
    return true;
  } catch (const db::DbError&) {
    cn.clear_errors();
    return false;
  }
}

// The books written into a server's database through the connection the
// reports use: the schema and the initial rows first when it has none, then
// the demo's rows as batched INSERT statements. A database that holds
// documents already is refused: the demo's books must not mix with others.
int run_connected_demo(const DemoCommandOptions& options) {
  auto cn = db::open_connection(options.connect);
  if (has_accounting_schema(*cn)) {
    const db::Rowset documents = db::first_rowset(cn->execute("select count(*) from t_RP_Contact"));
    if (documents.rows.empty() || documents.rows[0][0] != db::Value{int64_t{0}}) {
      throw std::runtime_error("the database already holds documents (t_RP_Contact is not empty)");
    }
  } else {
    schema::create_accounting_schema(*cn);
    schema::create_initial_data(*cn, schema::demo::kFirstYear);
  }
  const schema::demo::DemoSummary summary = fill_demo(*cn, options.scale, options.seed);
  cn->close();
  print_summary("books in " + db::redact_connection_string(options.connect), summary);
  return 0;
}

// The k-th branch of the group database `group`: "group-branchK.db" beside it.
fs::path branch_file(const fs::path& group, int k) {
  fs::path file = group;
  file.replace_filename(group.stem().string() + "-branch" + std::to_string(k) + group.extension().string());
  return file;
}

// The group's database (no books of its own: a consolidation reads only its
// aging scheme) and its branches, then the "SonCompanyInfo" that lists them.
// As scripts, each database is loaded into a database of its own on the
// server, and the branches' descriptors are the caller's to write.
int run_group_demo(const DemoCommandOptions& options) {
  const fs::path group = options.db;
  if (options.as_script) {
    create_database_script(group, options.force, schema::demo::kFirstYear, [](db::Connection&) {});
  } else {
    create_database(group, options.force, schema::demo::kFirstYear, [](db::Connection&) {});
  }
  std::cout << "created group " << file_kind(options.as_script) << options.db << "\n";
  std::string branches;
  for (int k = 1; k <= options.group; ++k) {
    const fs::path file = branch_file(group, k);
    print_summary(file_kind(options.as_script) + file.string(),
                  create_demo(file, options.as_script, options.scale, options.seed + k, options.force));
    if (options.as_script) continue;
    call::DescriptorFacts facts;
    facts.db_file = fs::absolute(file).string();
    if (!branches.empty()) branches += "&&";
    branches += "Branch " + std::to_string(k) + "||" + call::build_descriptor(facts);
  }
  if (!options.as_script) std::cout << "SonCompanyInfo=" << branches << "\n";
  return 0;
}

int run_demo(const DemoCommandOptions& options) {
  if (!options.connect.empty()) return run_connected_demo(options);
  if (options.group > 0) return run_group_demo(options);
  print_summary(file_kind(options.as_script) + options.db,
                create_demo(options.db, options.as_script, options.scale, options.seed, options.force));
  return 0;
}

}  // namespace

void add_demo_command(CLI::App& app, Commands& commands) {
  auto options = std::make_shared<DemoCommandOptions>();
  CLI::App* demo = app.add_subcommand(
      "demo", "Create a demo accounting database (embedded backend), its T-SQL script, or its books on a server");
  auto* db = demo->add_option("--db", options->db, "Database file to create");
  auto* script = demo->add_option("--script", options->db, "T-SQL script to write that creates the database");
  auto* connect = demo->add_option("--connect", options->connect,
                                   "Connection string of a database (empty, or loaded from the script of "
                                   "`qledger init --script`) to write the books into");
  demo->add_option("--scale", options->scale, "Size: 1 is about 200 contacts and 20,000 documents")
      ->check(CLI::Range(0.001, 1000.0));
  demo->add_option("--seed", options->seed, "Random seed; the same seed gives the same database");
  demo->add_option("--group", options->group,
                   "FILE is a group's database; N branch databases FILE-branchK.db beside it hold the books")
      ->check(CLI::Range(1, 99));
  demo->add_flag("--force", options->force, "Replace the file when it exists");
  using Exclusive = std::pair<CLI::Option*, CLI::Option*>;
  for (const auto& [one, other] : {Exclusive{db, script}, Exclusive{db, connect}, Exclusive{script, connect}}) {
    one->excludes(other);
    other->excludes(one);
  }
  connect->excludes(demo->get_option("--group"));
  connect->excludes(demo->get_option("--force"));
  demo->callback([options, db, script, connect] {
    if (db->count() + script->count() + connect->count() == 0) throw CLI::RequiredError("--db, --script or --connect");
    options->as_script = script->count() > 0;
  });
  commands.push_back({demo, [options] { return run_demo(*options); }});
}

}  // namespace qomar::cli
