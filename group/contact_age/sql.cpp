/*
 * Builds the create statement for tmpArGroupAgeLdg from a GroupAgeShape, along with the select
 * that reads the table back.
 */
#include "group/contact_age/sql.h"

namespace qomar::group {

std::string create_group_age_table(const GroupAgeShape& shape) {
  std::string sql =
      " create table tmpArGroupAgeLdg("
      " FSonCompany varchar(255) not null default(''),"
      " FName varchar(80) not null default(''),"
      " FNumber varchar(255) not null default(''), ";
  if (shape.by_customer) {
    sql += " FCreditLimit money, FCreditLimitFor money, FCreditDays int,";
  } else {
    sql +=
        " FDate datetime null,"
        " FCustomerName varchar(80) not null default(''), "
        " FContractNo varchar(255) not null default(''), "
        " FExplanation varchar(255) not null default(''), ";
  }
  sql +=
      " FEndBalance money, FEndBalanceFor money,"
      " FSum money, FSumFor money,"
      " FTag varchar(20) not null default(''), ";
  // Numbering starts at 2: with 4 age groups the columns are FAge2 to FAge4, each with its For
  // twin. With 0 or 1 age groups no columns are added.
  for (std::size_t n = 2; n <= shape.age_groups; ++n) {
    sql += "FAge" + std::to_string(n) + " money,FAge" + std::to_string(n) + "For money,";
  }
  // Numbering starts at 1: with 2 groups the columns are FUnAge1, FUnAge1For, FUnAge2 and
  // FUnAge2For.
  for (std::size_t n = 1; n <= shape.not_due_groups; ++n) {
    sql += "FUnAge" + std::to_string(n) + " money,FUnAge" + std::to_string(n) + "For money, ";
  }
  // Each earlier fragment ends in a comma, so the FAgeToday pair always comes last and closes the
  // column list.
  sql += "FAgeToday money,FAgeTodayFor money  ) ";
  return sql;
}

std::string_view group_age_rows() { return " select * from tmpArGroupAgeLdg "; }

}  // namespace qomar::group
