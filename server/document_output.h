// The result of a report call as a file to download (?format=...).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "call/call_result.h"

namespace qomar::server {

struct DownloadFacts {
  std::string method;                                           // "NewLedger.GetGenLdg"
  std::string language;                                         // of the captions
  std::vector<std::pair<std::string, std::string>> parameters;  // as the call was given them
};

struct Download {
  std::string content_type;
  std::string extension;  // of the file name, without the dot
  std::string body;
};

// "json" (or no format) is answered as the API's JSON; "csv" and the
// document formats here.
bool is_download_format(std::string_view format);

// The file of `tables` in `format`: csv with the rowsets one after another
// as `qledger sql --format csv` prints them; html, xlsx and pdf by the
// document writers. nullopt for a document
// format this build has no writer for (the caller answers 501).
std::optional<Download> write_download(std::string_view format, const std::vector<call::NamedRowset>& tables,
                                       const DownloadFacts& facts);

}  // namespace qomar::server
