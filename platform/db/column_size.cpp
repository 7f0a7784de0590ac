/*
 * Maps each fixed-size SQL type to its storage bytes; precision matters only for decimal and the
 * time types with fractional seconds, and every other type falls to 0.
 */
#include "platform/db/column_size.h"

namespace qomar::db {

int fixed_size(SqlType type, int precision) {
  switch (type) {
    case SqlType::Int: return 4;
    case SqlType::SmallInt: return 2;
    case SqlType::TinyInt: return 1;
    case SqlType::BigInt: return 8;
    case SqlType::Bit: return 1;
    case SqlType::Money: return 8;
    case SqlType::SmallMoney: return 4;
    // Precision 1-9 gives 5, 10-19 gives 9, 20-28 gives 13 and more gives 17: decimal(19,4) takes
    // 9.
    case SqlType::Decimal: return precision <= 9 ? 5 : precision <= 19 ? 9 : precision <= 28 ? 13 : 17;
    case SqlType::Float: return 8;
    case SqlType::Real: return 4;
    case SqlType::DateTime: return 8;
    case SqlType::SmallDateTime: return 4;
    case SqlType::Date: return 3;
    // Here precision counts fractional-second digits: datetime2(7) takes 8 and datetime2(0) takes
    // 6.
    case SqlType::DateTime2: return precision <= 2 ? 6 : precision <= 4 ? 7 : 8;
    case SqlType::Time: return precision <= 2 ? 3 : precision <= 4 ? 4 : 5;
    case SqlType::DateTimeOffset: return precision <= 2 ? 8 : precision <= 4 ? 9 : 10;
    default: return 0;
  }
}

}  // namespace qomar::db
