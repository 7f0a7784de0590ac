// currency_list DATABASE: the currencies of an accounting database, one
// "number<TAB>name" line each, read through the public class clsStmt.
#include <exception>
#include <iostream>
#include <string>

#include "classes/cls_stmt.h"
#include "classes/register_classes.h"
#include "platform/automation_error.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: currency_list DATABASE\n";
    return 2;
  }
  try {
    qomar::classes::register_all();  // the suite components the classes create by name
    qomar::classes::clsStmt statements;
    const std::string sdsn = "ConnectString={Provider=SQLite;Data Source=" + std::string(argv[1]) +
                             "};UserID=1;UserName=administrator;LANGUAGE=en;SubID=AR";
    std::shared_ptr<qomar::Recordset> currencies = statements.GetCur(sdsn);
    for (currencies->move_first(); !currencies->eof(); currencies->move_next()) {
      std::cout << currencies->value("FNumber").to_string() << "\t" << currencies->value("FName").to_string() << "\n";
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "currency_list: " << e.what() << "\n";
    return 1;
  }
}
