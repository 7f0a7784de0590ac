// CParse: the connection descriptor every report call receives.
//
// A descriptor is a list of `key=value` entries separated by ';', blanks
// around keys and values ignored, a value optionally between '{' and '}' so
// that it may hold ';' and '=' (but not '}'):
//   ConnectString={Provider=SQLite;Data Source=a.db};UserID=1;LANGUAGE=en;SubID=AR
// Keys ignore letter case; a key given twice fails the parse. The descriptor
// may carry a password inside its connection string: no error message ever
// quotes the descriptor or a value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dictionary.h"

namespace qomar::frame {

class CParse {
 public:
  // Splits `sToParse` into its entries, replacing those of an earlier call.
  // Returns true; a key present twice (letter case ignored) raises the
  // duplicate-key error.
  bool ParseString(std::string_view sToParse);

  // The descriptor exactly as given to ParseString.
  const std::string& PropsString() const { return props_string_; }

  // The value stored under `name` (letter case ignored); an absent key raises
  // the invalid-argument error naming the key.
  std::string GetProperty(std::string_view name) const;

  std::string UserName() const { return GetProperty("UserName"); }
  // "UserID" as a 16-bit integer (overflow or type mismatch when it is not one).
  int16_t UserID() const;
  std::string ConDBMSName() const { return GetProperty("DBMS Name"); }
  std::string ConDBMSVersion() const { return GetProperty("DBMS Version"); }
  // The provider connection string ("ConnectString").
  std::string ConStr() const { return GetProperty("ConnectString"); }
  // "LANGUAGE", or "chs" when it is absent.
  std::string LanguageID() const;
  // True when "AcctType" is "GY" in any letter case.
  bool IsIndustry() const;

 private:
  std::string props_string_;
  Dictionary properties_;
};

}  // namespace qomar::frame
