// The arguments of `qledger run`: the connection descriptor, the option
// dictionary and the argument list of a late-bound call.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation_object.h"
#include "platform/dictionary.h"
#include "platform/recordset.h"

namespace qomar::call {

struct DescriptorFacts {
  std::string db_file;
  std::string connection_string;  // when given, the database instead of db_file
  int user_id = 1;
  std::string user_name = "administrator";
  std::string language = "chs";
  std::string sub_id = "AR";
};

// "ConnectString={Provider=SQLite;Data Source=FILE};UserID=...;UserName=...;LANGUAGE=...;SubID=...",
// or with a connection string "ConnectString={STRING};...". A file name that
// the descriptor cannot carry (with ';', '{' or '}'), or a connection string
// with '{' or '}', is refused (the message never shows a password).
std::string build_descriptor(const DescriptorFacts& facts);

// A JSON document (an object) as an option dictionary with typed values:
// strings, integers (Long, or Double beyond 32 bits), other numbers (Double),
// true/false, null; nested objects and arrays become Dictionary and Vector.
std::shared_ptr<Dictionary> options_from_json(const std::string& json_text);

// "KEY=VALUE" split at the first '='; the value stays text.
std::pair<std::string, std::string> split_assignment(const std::string& text, const std::string& option_name);

// The not-due groups for the aging methods: one row per day count, in order,
// with an integer FMaxDay. "30,60,90"; an empty text gives no rows.
std::shared_ptr<Recordset> unage_groups(const std::string& days);

// What the command line supplies for the parameters of a method.
struct CallInputs {
  std::string sdsn;
  bool arp = true;
  std::shared_ptr<Dictionary> prop;
  std::shared_ptr<Recordset> unage;
  std::map<std::string, std::string> named;  // --arg NAME=VALUE, names in lower case
};

// The argument list for `method` in declaration order: sdsn, arp, prop,
// rsUnage and cnn (a connection to the descriptor's database) from the
// inputs, every other parameter from --arg as text (the method converts it).
// A required parameter that nothing supplies, or an --arg that names no
// parameter, raises std::invalid_argument. Trailing optional parameters that
// nothing supplies are left out.
std::vector<Variant> build_arguments(const std::string& class_method, const MethodInfo& method, CallInputs& inputs);

}  // namespace qomar::call
