// qledger demo --db FILE [--scale N] [--seed S] [--group N] [--force]: a demo
// accounting database with the books of a small trading company; with
// --group, FILE is a group's database and N branch databases beside it hold
// the books, each of its own seed.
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
#include "schema/demo/demo.h"

namespace qomar::cli {
namespace {

namespace fs = std::filesystem;

struct DemoCommandOptions {
  std::string db;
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

schema::demo::DemoSummary create_demo(const fs::path& file, double scale, uint64_t seed, bool force) {
  schema::demo::DemoSummary summary;
  create_database(file, force, schema::demo::kFirstYear, [&](db::Connection& cn) {
    ProgressBar bar;
    summary = schema::demo::generate_demo(
        cn, {.scale = scale, .seed = seed},
        [&bar](std::string_view stage, int64_t done, int64_t total) { bar.update(stage, done, total); });
  });
  return summary;
}

void print_summary(const std::string& file, const schema::demo::DemoSummary& summary) {
  std::cout << "created demo database " << file << ": " << summary.customers << " customers, " << summary.suppliers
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

// The k-th branch of the group database `group`: "group-branchK.db" beside it.
fs::path branch_file(const fs::path& group, int k) {
  fs::path file = group;
  file.replace_filename(group.stem().string() + "-branch" + std::to_string(k) + group.extension().string());
  return file;
}

// The group's database (no books of its own: a consolidation reads only its
// aging scheme) and its branches, then the "SonCompanyInfo" that lists them.
int run_group_demo(const DemoCommandOptions& options) {
  const fs::path group = options.db;
  create_database(group, options.force, schema::demo::kFirstYear, [](db::Connection&) {});
  std::cout << "created group database " << options.db << "\n";
  std::string branches;
  for (int k = 1; k <= options.group; ++k) {
    const fs::path file = branch_file(group, k);
    print_summary(file.string(), create_demo(file, options.scale, options.seed + k, options.force));
    call::DescriptorFacts facts;
    facts.db_file = fs::absolute(file).string();
    if (!branches.empty()) branches += "&&";
    branches += "Branch " + std::to_string(k) + "||" + call::build_descriptor(facts);
  }
  std::cout << "SonCompanyInfo=" << branches << "\n";
  return 0;
}

int run_demo(const DemoCommandOptions& options) {
  if (options.group > 0) return run_group_demo(options);
  print_summary(options.db, create_demo(options.db, options.scale, options.seed, options.force));
  return 0;
}

}  // namespace

void add_demo_command(CLI::App& app, Commands& commands) {
  auto options = std::make_shared<DemoCommandOptions>();
  CLI::App* demo = app.add_subcommand("demo", "Create a demo accounting database (embedded backend)");
  demo->add_option("--db", options->db, "Database file to create")->required();
  demo->add_option("--scale", options->scale, "Size: 1 is about 200 contacts and 20,000 documents")
      ->check(CLI::Range(0.001, 1000.0));
  demo->add_option("--seed", options->seed, "Random seed; the same seed gives the same database");
  demo->add_option("--group", options->group,
                   "FILE is a group's database; N branch databases FILE-branchK.db beside it hold the books")
      ->check(CLI::Range(1, 99));
  demo->add_flag("--force", options->force, "Replace the file when it exists");
  commands.push_back({demo, [options] { return run_demo(*options); }});
}

}  // namespace qomar::cli
