/*
 * Looks a method's description up in the report catalog as "progid.method".
 */
#include "call/method_description.h"

#include "classes/report_catalog.h"

namespace qomar::call {

const frame::ReportDescription* find_method_description(const Target& target) {
  return classes::find_report_description(target.progid + "." + target.method.name);
}

}  // namespace qomar::call
