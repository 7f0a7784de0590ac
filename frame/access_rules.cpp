/*
 * Maps a "Class.Method" name to the security object and source text its access check uses, by a
 * linear search over a fixed table of 30 entries. Several methods share another method's source
 * text, so Contract.GetSubLdg and CRPDataLdg.GetSubLdg are checked exactly as NewLedger.GetSubLdg.
 * Every method name appears once, so the order of the table does not change any result.
 */
#include "frame/access_rules.h"

#include <array>

namespace qomar::frame {

namespace {

// The views point at string literals, which keeps the whole table constexpr without owning any
// storage.
struct Entry {
  std::string_view method;
  AccessRule rule;
};

// 103/112 statements, 104/113 aging, 105/114 ledgers and ledger analyses,
// 106/115 company contact and contract reports. The initial-balance ledgers
// check like their main ledgers, the report data extracts like the general
// ledger: they hand back the same contact data.
constexpr std::array<Entry, 30> kRules = {{
    {"NewLedger.GetContactStmt", {103, 112, 1, "NewLedger.GetContactStmt"}},
    {"NewLedger.GetContactStmt_Old", {103, 112, 1, "NewLedger.GetContactStmt"}},
    {"clsStmt.GetContactStmt", {103, 112, 1, "NewLedger.GetContactStmt"}},
    {"NewLedger.GetContactAge", {104, 113, 1, "NewLedger.GetContactAge"}},
    {"clsBillAgaAna.GetContactAge", {104, 113, 1, "NewLedger.GetContactAge"}},
    {"NewLedger.GetSubLdg", {105, 114, 1, "NewLedger.GetSubLdg"}},
    {"Contract.GetSubLdg", {105, 114, 1, "NewLedger.GetSubLdg"}},
    {"CRPDataLdg.GetSubLdg", {105, 114, 1, "NewLedger.GetSubLdg"}},
    {"NewLedger.GetGenLdg", {105, 114, 2, "NewLedger.GetGenLdg"}},
    {"Contract.GetGenLdg", {105, 114, 2, "NewLedger.GetGenLdg"}},
    {"CRPDataLdg.GetGenLdg", {105, 114, 2, "NewLedger.GetGenLdg"}},
    {"CRPDataLdg.GetSMSGenLdg", {105, 114, 2, "NewLedger.GetGenLdg"}},
    {"NewLedger.GetARInt", {105, 114, 4, "NewLedger.GetARInt"}},
    {"NewLedger.GetAdjustRate", {105, 114, 5, "NewLedger.GetAdjustRate"}},
    {"NewLedger.GetTrendList", {105, 114, 6, "NewLedger.GetTrendList"}},
    {"NewLedger.GetContractDetail", {106, 115, 4, "NewLedger.GetContractDetail"}},
    {"NewLedger.GetContractDetailForGUI", {106, 115, 4, "NewLedger.GetContractDetailForGUI"}},
    {"Contract.GetContractExeDetail", {106, 115, 4, "Contract.GetContractExeDetail"}},
    {"NewLedger.GetCompContactQuy", {106, 115, 5, "NewLedger.GetCompContactQuy"}},
    {"NewLedger.GetCompContactQuyForGUI", {106, 115, 5, "NewLedger.GetCompContactQuyForGUI"}},
    {"Contract.GetContractReport", {106, 115, 5, "Contract.GetContractReport"}},
    {"NewLedger.GetCompContact", {106, 115, 6, "NewLedger.GetCompContact"}},
    {"NewLedger.GetCompContactForGUI", {106, 115, 6, "NewLedger.GetCompContactForGUI"}},
    {"Contract.GetContractExeSum", {106, 115, 6, "NewLedger.GetContractExeSum"}},
    {"NewLedger.GetGenInitLdg", {105, 114, 2, "NewLedger.GetGenInitLdg"}},
    {"Contract.GetGenInitLdg", {105, 114, 2, "Contract.GetGenInitLdg"}},
    {"NewLedger.GetSubInitLdg", {105, 114, 1, "NewLedger.GetSubInitLdg"}},
    {"Contract.GetSubInitLdg", {105, 114, 1, "Contract.GetSubInitLdg"}},
    {"NewLedger.GetDataForReport", {105, 114, 2, "NewLedger.GetDataForReport"}},
    {"NewLedger.GetDataForReport2", {105, 114, 2, "NewLedger.GetDataForReport2"}},
}};

}  // namespace

// The comparison is exact and case-sensitive, so "newledger.getsubldg" gives nullopt. Some pairs
// check the same object yet name different sources: Contract.GetGenInitLdg hands AccessCheck its
// own name, while Contract.GetGenLdg hands "NewLedger.GetGenLdg".
std::optional<AccessRule> find_access_rule(std::string_view class_method) {
  for (const Entry& entry : kRules) {
    if (entry.method == class_method) return entry.rule;
  }
  return std::nullopt;
}

}  // namespace qomar::frame
