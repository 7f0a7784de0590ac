// The frame every public report method runs before its own work.
//
//   qomar::ObjectContext::current().set_complete();
//   frame::ReportCall call = state_.begin_call(sdsn, "NewLedger.GetGenLdg", arp);
//   ... read options, build SQL with call.data_source and call.language ...
//
// A public class embeds one ReportObjectState: its parsed descriptor and data
// source, replaced at the start of every call, are all it keeps between calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/cparse.h"
#include "frame/data_source.h"
#include "platform/dictionary.h"

namespace qomar::frame {

// Asks QOMBase.SecurityInfo (created through the object context) whether the
// descriptor's user may run the object; a refusal is the component's error,
// passed on unchanged.
void CheckAccess(const CDataSource& data_source, int32_t object_type, int32_t object_id, int32_t access_type,
                 std::string_view source);

// One report call: the data source of the call (kept alive for the call even
// when the report object starts another), its caption language, and a private
// context in which the report's building blocks hand SQL fragments and values
// to each other. The caller's option dictionary never carries them.
struct ReportCall {
  std::shared_ptr<CDataSource> data_source;
  std::string language;
  Dictionary context;

  const CDataSource& ds() const { return *data_source; }
  const CParse& parse() const { return data_source->ParseObject(); }
};

class ReportObjectState {
 public:
  ReportObjectState() = default;
  // Releases the data source first, then the parsed descriptor.
  ~ReportObjectState();
  ReportObjectState(const ReportObjectState&) = delete;
  ReportObjectState& operator=(const ReportObjectState&) = delete;

  // Parses `sdsn` into a new CParse and makes a new CDataSource over it,
  // replacing the earlier ones. A descriptor that does not parse raises
  // 0x80044044 with source "ParseString"; an error of the parse itself (a
  // duplicate key) passes unchanged. After a failure the object holds no
  // data source.
  void InitDataSource(std::string_view sdsn);

  // InitDataSource, the caption language and the access check of
  // `class_method` ("NewLedger.GetGenLdg") for the side `arp`. A method
  // without an entry in the access table is a programming error.
  ReportCall begin_call(std::string_view sdsn, std::string_view class_method, bool arp);
  // InitDataSource and the caption language, for the methods without an access check.
  ReportCall begin_call_unchecked(std::string_view sdsn);

  // The data source left by the last call (null before the first one).
  const std::shared_ptr<CDataSource>& data_source() const { return data_source_; }
  const std::shared_ptr<CParse>& parse() const { return parse_; }

  // Used by tests to open connections through a double.
  void set_connection_opener(CDataSource::Opener opener) { opener_ = std::move(opener); }

 private:
  std::shared_ptr<CParse> parse_;
  std::shared_ptr<CDataSource> data_source_;
  CDataSource::Opener opener_;
};

}  // namespace qomar::frame
