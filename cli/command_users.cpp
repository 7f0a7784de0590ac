// qledger users add NAME --accounting-user ID --users FILE
//   adds or replaces a user of `qledger serve`; the password is read from
//   standard input (asked twice, unechoed, at a terminal), never taken from
//   the command line where other users of the machine could see it.
// qledger users token NAME --users FILE
//   prints a new bearer token for NAME (Authorization: Bearer TOKEN); the
//   file keeps only its digest, and the user's earlier token stops working.
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "cli/command.h"
#include "server/user_directory.h"

namespace qomar::cli {
namespace {

struct UsersOptions {
  std::string name;
  int accounting_user = 0;
  std::string users;
};

// One line of standard input, without its line end.
std::string read_line(const char* prompt, bool terminal) {
  if (terminal) std::cerr << prompt << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) throw std::runtime_error("no password on standard input");
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (terminal) std::cerr << "\n";
  return line;
}

std::string read_password() {
  if (!::isatty(STDIN_FILENO)) return read_line("", false);
  termios saved{};
  ::tcgetattr(STDIN_FILENO, &saved);
  termios quiet = saved;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  struct Restore {
    termios mode;
    ~Restore() { ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &mode); }
  } restore{saved};
  std::string password = read_line("password: ", true);
  if (read_line("again: ", true) != password) throw std::runtime_error("the two passwords differ");
  return password;
}

int add_user(const UsersOptions& options) {
  server::UserDirectory users = server::UserDirectory::load_or_empty(options.users);
  users.set_user(options.name, options.accounting_user, read_password());
  users.save(options.users);
  std::cerr << "user " << options.name << " (accounting user " << options.accounting_user << ") written to "
            << options.users << "\n";
  return 0;
}

int new_token(const UsersOptions& options) {
  server::UserDirectory users = server::UserDirectory::load(options.users);
  const std::string token = users.new_token(options.name);
  users.save(options.users);
  std::cout << token << "\n";
  return 0;
}

}  // namespace

void add_users_command(CLI::App& app, Commands& commands) {
  auto options = std::make_shared<UsersOptions>();
  CLI::App* users_app = app.add_subcommand("users", "Manage the users of qledger serve");
  users_app->require_subcommand(1);
  CLI::App* add = users_app->add_subcommand("add", "Add or replace a user; the password is read from standard input");
  add->add_option("name", options->name, "The user's sign-in name")->required();
  add->add_option("--accounting-user", options->accounting_user, "The t_User id whose rights the user's calls get")
      ->required();
  add->add_option("--users", options->users, "The users file")->required();
  CLI::App* token = users_app->add_subcommand("token", "Print a new bearer token for a user");
  token->add_option("name", options->name, "The user's sign-in name")->required();
  token->add_option("--users", options->users, "The users file")->required();
  commands.push_back({add, [options] { return add_user(*options); }});
  commands.push_back({token, [options] { return new_token(*options); }});
}

}  // namespace qomar::cli
