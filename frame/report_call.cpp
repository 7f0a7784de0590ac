/*
 * Sets up each report call. It parses the connection descriptor, builds a new data source over it
 * and reads the caption language. For checked methods, it also looks up the method's access rule
 * and asks the security component before the report's own work starts. Between calls the object
 * keeps only the last descriptor, the last data source and the connection opener.
 */
#include "frame/report_call.h"

#include <utility>

#include "frame/access_rules.h"
#include "frame/frame_errors.h"
#include "frame/suite_components.h"
#include "platform/automation_error.h"

namespace qomar::frame {

void CheckAccess(const CDataSource& data_source, int32_t object_type, int32_t object_id, int32_t access_type,
                 std::string_view source) {
  auto security = create_component<SecurityInfo>();
  security->AccessCheck(data_source.ParseObject().PropsString(), object_type, object_id, access_type, true,
                        std::string(source));
}

ReportObjectState::~ReportObjectState() {
  data_source_.reset();
  parse_.reset();
}

void ReportObjectState::InitDataSource(std::string_view sdsn) {
  // Both are dropped before parsing. A descriptor that fails to parse then leaves the object with
  // no data source, not with the previous call's.
  data_source_.reset();
  parse_.reset();
  auto parse = std::make_shared<CParse>();
  if (!parse->ParseString(sdsn))
    throw AutomationError(kParseStringError, std::string(kParseStringSource),
                          "the connection descriptor could not be parsed");
  // parse_ is assigned only after a successful parse. The new data source shares it and uses the
  // opener, which tests may have replaced.
  parse_ = std::move(parse);
  data_source_ = std::make_shared<CDataSource>(parse_, opener_);
}

ReportCall ReportObjectState::begin_call_unchecked(std::string_view sdsn) {
  InitDataSource(sdsn);
  ReportCall call;
  call.data_source = data_source_;
  call.language = parse_->LanguageID();
  return call;
}

ReportCall ReportObjectState::begin_call(std::string_view sdsn, std::string_view class_method, bool arp) {
  std::optional<AccessRule> rule = find_access_rule(class_method);
  if (!rule) {
    throw AutomationError(hresult::kInvalidArgument, std::string(kLibrarySource),
                          "no access rule for the report method " + std::string(class_method));
  }
  ReportCall call = begin_call_unchecked(sdsn);
  // The rule chooses the object type from `arp`, so the same method name is checked against a
  // different object on the receivable and payable sides.
  CheckAccess(call.ds(), rule->object_type(arp), rule->object_id, kReportAccessType, rule->source);
  return call;
}

}  // namespace qomar::frame
