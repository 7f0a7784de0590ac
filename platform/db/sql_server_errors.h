// SQL Server's error numbers, as the backends raise and report them: the one
// place each number is written. The embedded backend raises them with SQL
// Server's own wording; a client sees them as the native error.
#pragma once

namespace qomar::db {

enum SqlServerError : int {
  // Syntax and names.
  kSyntaxError = 102,
  kSyntaxErrorNearKeyword = 156,
  kInvalidColumn = 207,
  kInvalidObject = 208,
  kAmbiguousColumn = 209,
  kMultiPartNotBound = 4104,
  kDuplicateExposedName = 1013,
  kAmbiguousTable = 8154,
  kNoColumnName = 1038,
  kUnknownDataType = 2715,
  kTypeTooLong = 131,
  kUnknownFunction = 195,
  kWrongArgumentCount = 174,
  kUnknownDatePart = 155,
  kInvalidDatePartParameter = 1023,
  kObjectNotFound = 1088,
  kNestedTooDeeply = 191,
  kNotSupported = 40517,  // a construct the embedded backend does not translate

  // Variables and parameters.
  kVariableAlreadyDeclared = 134,
  kMustDeclareVariable = 137,
  kParameterNotSupplied = 8178,

  // Queries.
  kOrderByNotInUnion = 104,
  kOrderByPositionOutOfRange = 108,
  kSubqueryNotOneColumn = 116,
  kUnionColumnCount = 205,
  kNoTableToSelectFrom = 263,
  kSubqueryMoreThanOneValue = 512,
  kAssignmentWithRetrieval = 141,
  kNotInGroupBy = 8120,
  kNotInGroupByOrderBy = 8127,
  kOrderByNotInDistinct = 145,
  kDerivedColumnUnnamed = 8155,
  kDuplicateDerivedColumn = 8156,

  // INSERT, UPDATE and DELETE.
  kInsertMoreColumnsThanValues = 109,
  kInsertFewerColumnsThanValues = 110,
  kInsertColumnMismatch = 213,
  kNullNotAllowed = 515,
  kDuplicateKey = 2627,
  kViewNotUpdatable = 4405,

  // Tables, views and indexes.
  kColumnNotInTable = 1911,
  kIndexExists = 1913,
  kSecondClusteredIndex = 1902,
  kDuplicateColumnName = 2705,
  kAlreadyExists = 2714,
  kCannotDrop = 3701,
  kViewColumnUnnamed = 4511,
  kViewFewerColumns = 8159,

  // Conversions and arithmetic.
  kMoneyConversion = 235,
  kDateConversion = 241,
  kDateOutOfRange = 242,
  kConversionFailed = 245,
  kIntOverflowFromText = 248,
  kInvalidDateStyle = 281,
  kConversionNotAllowed = 529,
  kCannotConstructDate = 289,
  kSmallIntegerOverflow = 220,
  kIntegerOverflowForType = 232,
  kSmallIntegerOverflowFromText = 244,
  kDateAddOverflow = 517,
  kDateDiffOverflow = 535,
  kDatePartNotSupported = 9810,
  kInvalidLeftRightLength = 536,
  kInvalidSubstringLength = 537,
  kInvalidFloatOperation = 3623,
  kIncompatibleTypes = 402,
  kOperandTypeClash = 206,
  kNumberOutOfRange = 1007,
  kNumericConversion = 8114,
  kArithmeticOverflow = 8115,
  kInvalidOperandType = 8117,
  kInvalidArgumentType = 8116,
  kDivideByZero = 8134,
  kStringTruncated = 8152,
  kPrecisionTooLarge = 2750,
  kScaleAbovePrecision = 192,
  kInvalidScale = 1002,  // datetime2, time or datetimeoffset with more than 7 fractional digits

  // Resources.
  kOutOfMemory = 701,

  // Locks.
  kLockRequestTimeout = 1222,  // a lock not granted within the session's LOCK_TIMEOUT

  // A message of no other number (RAISERROR's default).
  kUserError = 50000,
  kThrowOutsideCatch = 10704,    // THROW without arguments outside a CATCH block
  kThrowNumberTooSmall = 35100,  // THROW of an error number below 50000
};

// The text of kNestedTooDeeply.
inline const char* nested_too_deeply_message() {
  return "Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller "
         "queries.";
}

}  // namespace qomar::db
