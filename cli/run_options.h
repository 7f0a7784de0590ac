// The arguments of one `qledger run` call: parsed from a command line, and
// turned into what the call passes to the method. `run` and `verify` share them.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "call/call_arguments.h"

namespace qomar::cli {

struct RunOptions {
  std::string class_method;
  std::string db;
  std::string dsn;
  bool ap = false;
  int user_id = 1;
  std::string language = "chs";
  std::string sub_id;
  std::vector<std::string> opts;
  std::string opts_file;
  std::string unage;
  std::vector<std::string> args;
  std::string trace_file;
  std::string format = "table";
  std::string out_file;
  std::vector<std::string> columns;
  std::string split_by;  // "contact": one document per contact into the directory --out
};

// Adds the arguments of `qledger run` to `app`, parsed into `options`.
void add_run_options(CLI::App& app, RunOptions& options);

// The descriptor, options and parameters of the call. Throws for a database
// file that does not exist, and for an option or argument given twice.
call::CallInputs make_inputs(const RunOptions& options);

}  // namespace qomar::cli
