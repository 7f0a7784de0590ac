// The statements of the interest report: the documents (or payment-plan
// lines) that earn interest, and the settlements that lower their base.
#pragma once

#include <cstdint>
#include <string>

#include "analysis/interest/options.h"

namespace qomar::analysis {

// The rights and company conditions the document statement appends.
struct InterestSqlParts {
  bool arp = true;
  std::string rights_conditions;  // contact, department and employee rights
  std::string company_filter;     // region and trade
};

// The documents with a rate, one row per document (or per plan line with the
// plan start), ordered by customer, number and document so that the lines of
// one document follow each other.
std::string interest_documents_sql(const InterestOptions& o, const InterestSqlParts& parts);

// The settlements of a document up to the end date, in date order.
std::string document_settlements_sql(int32_t document_id, const Date& date_to);

// The settlements of a document against its payment plan up to the end date.
std::string plan_settlements_sql(int32_t document_id, const Date& date_to);

}  // namespace qomar::analysis
