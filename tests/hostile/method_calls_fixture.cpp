/*
 * Builds one usual call for each listed method and turns such a call into the argument vector for
 * the registered method. method_calls() returns a table built on first use. find_method() reads a
 * method's declaration from the registry, so the classes must already be registered.
 * build_arguments() walks the declared parameters in order and picks each value by a fixed
 * precedence: a `named` entry first, then the sdsn, arp, prop and rsunage names, then Connection
 * typed parameters, then the declared default, then a zero of the type. Options stay text pairs
 * until build time, when "$DSN" is replaced by the descriptor.
 */
#include "tests/hostile/method_calls.h"

#include <stdexcept>

#include "platform/connection_object.h"
#include "platform/currency.h"
#include "platform/db/connection.h"
#include "platform/recordset.h"
#include "platform/registry.h"
#include "platform/text.h"

namespace qomar::hostile {
namespace {

// With kDemoYear at 2026 these are "2026" and "2025". They are the text form the options need.
const std::string kYear = std::to_string(kDemoYear);
const std::string kLastYear = std::to_string(kDemoYear - 1);

// Options of the usual period range, with the keys a report family spells them with.
std::vector<std::pair<std::string, std::string>> periods(const std::string& prefix, int from, int to) {
  // Both years are the demo year and only the periods vary. For example, periods("int", 5, 8)
  // gives intStartYear=2026, intStartPeriod=5, intEndYear=2026, intEndPeriod=8.
  return {{prefix + "StartYear", kYear},
          {prefix + "StartPeriod", std::to_string(from)},
          {prefix + "EndYear", kYear},
          {prefix + "EndPeriod", std::to_string(to)}};
}

// Both lists are taken by value and `more` is appended after `options`, keeping the order. A key
// present in both lists stays twice, so callers pass disjoint keys.
std::vector<std::pair<std::string, std::string>> plus(std::vector<std::pair<std::string, std::string>> options,
                                                      std::vector<std::pair<std::string, std::string>> more) {
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

Variant text(const std::string& value) { return Variant(value); }

// The arguments of GetUnCkeckInit: the amounts it writes back, then what it sums.
std::map<std::string, std::function<Variant()>> un_check_init_arguments() {
  // The keys are lower case because build_arguments looks named values up by the parameter's name
  // lowered; a key with a capital letter would never match. Each lambda builds a new Variant, so
  // the four Currency zeros start at zero on every call even after an earlier call wrote into
  // them.
  return {{"mmustamount", [] { return Variant(Currency()); }},
          {"mmustamountfor", [] { return Variant(Currency()); }},
          {"mrpamount", [] { return Variant(Currency()); }},
          {"mrpamountfor", [] { return Variant(Currency()); }},
          {"ibilltype", [] { return Variant(int32_t{2}); }},
          {"customerid", [] { return Variant(int32_t{23}); }},
          {"departmentnumber", [] { return text(""); }},
          {"iyear", [] { return Variant(int32_t{kDemoYear}); }},
          {"iperiod", [] { return Variant(int32_t{2}); }},
          {"arp", [] { return Variant(true); }},
          {"bflag", [] { return Variant(true); }}};
}

// GetDataForReport2's Params: rows of questions, each row a Vector of Dictionaries.
Variant report_data_questions() {
  // The result is two rows, "begi" and "debi". Each row is a Vector holding one Dictionary, and
  // both ask for ARP true, the demo year and periods 1 to 6.
  auto rows = Vector::create();
  for (const char* data_type : {"begi", "debi"}) {
    auto question = Dictionary::create();
    question->set("ARP", Variant(true));
    question->set("DataType", text(data_type));
    question->set("Year", Variant(int32_t{kDemoYear}));
    question->set("StartPeriod", Variant(int32_t{1}));
    question->set("EndPeriod", Variant(int32_t{6}));
    auto row = Vector::create();
    row->add(Variant(question));
    rows->add(Variant(row));
  }
  return Variant(rows);
}

// The links of QOMBase.DataAccess.GetAccessDataSQL and the rules it applies.
Variant access_links() {
  // A single link joins t_Item under alias k on its FItemID to the FCustomer column of the bill
  // aliased b.
  auto link = Dictionary::create();
  link->set("DataTable", text("t_Item"));
  link->set("DataTableAs", text("k"));
  link->set("DataCol", text("FItemID"));
  link->set("BillTableAs", text("b"));
  link->set("BillCol", text("FCustomer"));
  auto links = Vector::create();
  links->add(Variant(link));
  return Variant(links);
}

Variant access_rules() {
  // The rules name user 1 and list a single table, spelt in lower case "t_item" unlike the link's
  // "t_Item".
  auto tables = Vector::create();
  tables->add(text("t_item"));
  auto rules = Dictionary::create();
  rules->set("UserID", Variant(int32_t{1}));
  rules->set("Tables", Variant(tables));
  return Variant(rules);
}

Variant tables_asked() {
  // A Vector of one Dictionary asking about t_Item only.
  auto table = Dictionary::create();
  table->set("Table", text("t_Item"));
  auto tables = Vector::create();
  tables->add(Variant(table));
  return Variant(tables);
}

// The resource loader reads its file name and language from earlier calls.
void open_resources(AutomationObject& loader) {
  // Used as the `prepare` of LoadString. Both calls go to the same loader object before LoadString
  // runs, the base name first and the language second, each with its one argument. The language
  // given here differs from the "chs" of the plain LanguageID entry.
  std::vector<Variant> base_name = {text("QomArAp")};
  loader.invoke("ResFileBaseName", base_name);
  std::vector<Variant> language = {text("en")};
  loader.invoke("LanguageID", language);
}

Variant ado_error() {
  // The fields are set as a Dictionary of plain values that IsError receives as its object
  // argument. The values are taken as given.
  auto error = Dictionary::create();
  error->set("Number", Variant(int32_t{-2147217900}));
  error->set("Description", text("Invalid object name 'x'."));
  error->set("NativeError", Variant(int32_t{208}));
  error->set("SQLState", text("42S02"));
  return Variant(error);
}

// "$DSN" in an option stands for the descriptor of the database: the group
// methods read their branches from it.
constexpr std::string_view kDescriptorMark = "$DSN";

// A zero of the declared type, for a parameter that nothing supplies.
Variant zero_of(const ParamInfo& param) {
  // Type names match without regard to case. Long becomes a 32-bit zero and Integer a 16-bit zero.
  // Every other type, Date and Variant included, falls through to a null object, that is Nothing.
  if (iequals(param.type, "Long")) return Variant(int32_t{0});
  if (iequals(param.type, "Integer")) return Variant(int16_t{0});
  if (iequals(param.type, "Boolean")) return Variant(false);
  if (iequals(param.type, "Currency")) return Variant(Currency());
  if (iequals(param.type, "String")) return text("");
  return Variant(std::shared_ptr<Object>());  // an object: Nothing
}

}  // namespace

const std::vector<MethodCall>& method_calls() {
  // A function-local static is initialised once, on the first call, and later calls return the
  // same vector. Each entry gives the progid, the method, the text options, and the named
  // arguments. Only the LoadString entry adds a fifth member, its `prepare`. Where two entries
  // share a progid and method, the sweeps that search the table take the first.
  static const std::vector<MethodCall> calls = {
      {"QomArAdjustRate.clsAdjustRateInfo", "GetIsCheckAccount", {}, {}},
      {"qomarAna.RPAgeGroup",
       "GetList2",
       {},
       {{"ikind", [] { return Variant(int16_t{0}); }}, {"sschemename", [] { return text("按季度"); }}}},
      {"qomarLedger.clsBillAgaAna",
       "GetContactAge",
       {{"DateFrom", kLastYear + "-01-01"},
        {"DateTo", kYear + "-06-30"},
        {"DateAga", kYear + "-06-30"},
        {"OptFincDate", "false"},
        {"ProjectName", "按季度"}},
       {}},
      {"qomarLedger.clsBillAgaAna",
       "GetGroupContactAge",
       {{"SonCompanyInfo", "Branch 1||$DSN"}, {"DateTo", kYear + "-06-30"}, {"bAnaByCustomer", "false"}},
       {}},
      {"qomarLedger.clsStmt", "GetCur", {}, {}},
      {"qomarLedger.clsStmt",
       "GetContactStmt",
       {{"DateFrom", kYear + "-04-01"},
        {"DateTo", kYear + "-06-30"},
        {"optBill", "true"},
        {"chkHx", "true"},
        {"ItemNoStart", "04.001"},
        {"ItemNoEnd", "04.001"}},
       {}},
      {"qomarLedger.Contract", "AccessData", {}, {{"stralias", [] { return text("b"); }}}},
      {"qomarLedger.Contract",
       "GetGenLdg",
       // Level0 and Level1 count only once chkGroupBy is turned on.
       plus(periods("int", 5, 8),
            {{"CurrencyID", "0"}, {"FItemClassID", "1"}, {"chkOnSale", "1"}, {"Level0", "1"}, {"Level1", "2"}}),
       {}},
      {"qomarLedger.Contract",
       "GetSubLdg",
       plus(periods("int", 5, 6), {{"FItemClassID", "1"},
                                   {"sItemNoStart", "04.001"},
                                   {"sItemNoEnd", "04.001"},
                                   {"cmbBillType0", "5"},
                                   // The date range counts only once optDate or optFincDate is turned on.
                                   {"DateFrom", kYear + "-05-01"},
                                   {"DateTo", kYear + "-06-30"}}),
       {}},
      {"qomarLedger.Contract",
       "GetContractExeDetail",
       {{"bOrder", "1"}, {"bInOut", "1"}, {"bTicket", "1"}, {"bAccept", "1"}, {"SumByNo", "1"}},
       {}},
      // An item class in strItemClassID makes the report look at ItemClassID.
      {"qomarLedger.Contract", "GetContractExeSum", {{"SortKey", "Contract"}, {"strItemClassID", "1"}}, {}},
      {"qomarLedger.Contract", "GetContractReport", {{"bInOut", "1"}, {"bTicket", "1"}, {"SumByNo", "1"}}, {}},
      {"qomarLedger.Contract", "GetGenInitLdg", {{"SortBy", "1"}}, {}},
      {"qomarLedger.Contract", "GetSubInitLdg", {{"CurrencyID", "0"}}, {}},
      {"qomarLedger.Contract", "GetUnCkeckInit", {}, un_check_init_arguments()},
      {"qomarLedger.Contract",
       "GetOnSaleForGenLdg",
       {{"chkUnCheck", "1"}},
       // sFilter is a SQL fragment by contract (the caller's contact filter), so it is not swept.
       {{"sfilter", [] { return text(" join t_item k on b.FCustID=k.FItemID  where b.FRP=1"); }},
        {"strlanguage", [] { return text("chs"); }}}},
      {"qomarLedger.Contract",
       "GetGroupGenLdg",
       plus(periods("i", 1, 3), {{"SonCompanyInfo", "Branch 1||$DSN"}, {"CurrencyID", "0"}, {"FItemClassID", "1"}}),
       {}},
      {"qomarLedger.CRPDataLdg", "GetGenLdg", plus(periods("int", 1, 3), {{"GroupByClass", "0"}}), {}},
      {"qomarLedger.CRPDataLdg", "GetSMSGenLdg", {{"FEndPeriod", kYear + "06"}, {"FItemNumber", "04.001"}}, {}},
      {"qomarLedger.CRPDataLdg",
       "GetSubLdg",
       plus(periods("int", 5, 7), {{"sItemNoStart", "04.001"}, {"cmbBillType0", "5"}, {"chkStockUnBill", "True"}}),
       {}},
      {"qomarLedger.NewLedger",
       "ChkArapRight",
       {},
       {{"lobjecttype", [] { return Variant(int32_t{105}); }},
        {"lobjectid", [] { return Variant(int32_t{2}); }},
        {"laccesstype", [] { return Variant(int32_t{1048576}); }}}},
      {"qomarLedger.NewLedger",
       "GetGenLdg",
       plus(periods("i", 2, 3), {{"CurrencyID", "0"}, {"FItemClassID", "1"}}),
       {}},
      {"qomarLedger.NewLedger",
       "GetAdjustRate",
       {{"PeriodFrom", "1"}, {"Periodto", "6"}, {"CurrencyID", "0"}, {"FItemClassID", "1"}},
       {}},
      {"qomarLedger.NewLedger",
       "GetSubLdg",
       plus(periods("i", 1, 3),
            {{"DateFrom", kYear + "-01-01"}, {"DateTo", kYear + "-03-31"}, {"CustomerID", "23"}, {"CurrencyID", "-1"}}),
       {}},
      {"qomarLedger.NewLedger", "GetGenInitLdg", {{"SortBy", "1"}}, {}},
      {"qomarLedger.NewLedger", "GetSubInitLdg", {{"CurrencyID", "0"}}, {}},
      {"qomarLedger.NewLedger",
       "GetContactStmt",
       {{"DateFrom", kYear + "-04-01"},
        {"DateTo", kYear + "-06-30"},
        {"CustomerNumberFrom", "04.001"},
        {"CustomerNumberTo", "04.001"}},
       {}},
      {"qomarLedger.NewLedger",
       "GetContactStmt_Old",
       {{"DateFrom", kYear + "-04-01"},
        {"DateTo", kYear + "-06-30"},
        {"CustomerNumberFrom", "04.001"},
        {"CustomerNumberTo", "04.001"}},
       {}},
      {"qomarLedger.NewLedger", "GetTrendList", {{"ReportType", "0"}, {"YearFrom", kLastYear}, {"YearTo", kYear}}, {}},
      {"qomarLedger.NewLedger", "GetCompContact", {{"SortKey", "Number"}}, {}},
      {"qomarLedger.NewLedger", "GetCompContactQuy", {}, {}},
      {"qomarLedger.NewLedger",
       "GetARInt",
       {{"iBegDateType", "2"}, {"DateTo", kYear + "-12-31"}, {"bIncludeCheck", "True"}},
       {}},
      {"qomarLedger.NewLedger", "GetContractDetail", {{"bSumByContractNo", "True"}}, {}},
      {"qomarLedger.NewLedger",
       "GetContractDetailForGUI",
       {{"ChkOrder", "True"},
        {"ChkInOut", "True"},
        {"ChkTicket", "True"},
        {"ChkAccept", "True"},
        {"bSumByContractNo", "True"}},
       {}},
      {"qomarLedger.NewLedger", "GetCompContactForGUI", {{"SortKey", "Contract"}}, {}},
      {"qomarLedger.NewLedger",
       "GetCompContactQuyForGUI",
       {{"ChkOrder", "True"}, {"ChkTicket", "True"}, {"ChkAccept", "True"}, {"bSumByContractNo", "True"}},
       {}},
      {"qomarLedger.NewLedger",
       "GetDataForReport",
       {{"ARP", "True"}, {"DataType", "endb"}, {"Year", kYear}, {"StartPeriod", "1"}, {"EndPeriod", "12"}},
       {}},
      {"qomarLedger.NewLedger", "GetDataForReport2", {}, {{"params", report_data_questions}}},
      {"qomarLedger.NewLedger", "GetContactAge", {{"DateTo", kYear + "-06-30"}}, {}},
      {"qomarLedger.NewLedger",
       "GetGroupGenLdg",
       plus(periods("i", 1, 3), {{"SonCompanyInfo", "Branch 1||$DSN"}, {"CurrencyID", "0"}, {"FItemClassID", "10"}}),
       {}},
      {"qomarLedger.NewLedger",
       "GetGroupContactAge",
       {{"SonCompanyInfo", "Branch 1||$DSN"}, {"DateTo", kYear + "-06-30"}},
       {}},
      {"qomarLedger.NewLedger", "GetUnCkeckInit", {}, un_check_init_arguments()},
      {"qomarSystem.SystemProfile", "GetList", {}, {{"strfilter", [] { return text("FKey like 'Current%'"); }}}},
      {"qomarSystem.SystemProfile",
       "GetSysProfile",
       {},
       {{"scategory", [] { return text("AR"); }}, {"skey", [] { return text("CurrentYear"); }}}},
      {"QOMBase.DataAccess", "IsUsed", {}, {{"iuserid", [] { return Variant(int16_t{1}); }}}},
      {"QOMBase.DataAccess",
       "GetRowAccessInfo2",
       {},
       {{"iuserid", [] { return Variant(int16_t{1}); }}, {"vtables", tables_asked}}},
      {"QOMBase.DataAccess", "GetAccessDataSQL", {}, {{"vlinks", access_links}, {"objrowaccess", access_rules}}},
      {"QOMBase.SecurityInfo",
       "AccessCheck",
       {},
       {{"lobjecttype", [] { return Variant(int32_t{105}); }},
        {"lobjectid", [] { return Variant(int32_t{2}); }},
        {"laccesstype", [] { return Variant(int32_t{1048576}); }},
        {"braiseerror", [] { return Variant(false); }},
        {"ssource", [] { return text("NewLedger"); }}}},
      {"QOMBase.SecurityInfo", "GetCurrentUserID", {}, {}},
      {"QOMBase.SecurityInfo", "IsAdministrator", {}, {}},
      {"QomPeriod.clsPeriodInfo",
       "GetPeriod",
       {},
       {{"ddate", [] { return Variant(Date::from_ymd(kDemoYear, 3, 15)); }},
        {"lperiod", [] { return Variant(int32_t{0}); }}}},
      {"QOMRESLOADER.Loader", "ResFileBaseName", {}, {{"sbasename", [] { return text("QomArAp"); }}}},
      {"QOMRESLOADER.Loader", "LanguageID", {}, {{"slanguage", [] { return text("chs"); }}}},
      {"QOMRESLOADER.Loader", "LoadString", {}, {{"skey", [] { return text("1001"); }}}, open_resources},
      {"QOMRESLOADER.Loader", "Unload", {}, {}},
      {"WTErrorHandle.CheckADOError", "IsError", {}, {{"objerror", ado_error}}},
  };
  return calls;
}

MethodInfo find_method(const std::string& progid, const std::string& method) {
  // The first class whose progid matches without regard to case is searched for the method. If it
  // has none, the scan goes on with the remaining classes before giving up. The declaration is
  // returned by value.
  for (const Registry::ClassInfo& info : Registry::instance().classes()) {
    if (!iequals(info.progid, progid)) continue;
    for (const MethodInfo& candidate : info.methods) {
      if (iequals(candidate.name, method)) return candidate;
    }
  }
  // The error is a std::invalid_argument and not an AutomationError. A test that catches only
  // AutomationError lets it through, and gtest reports it as an error of the test itself.
  throw std::invalid_argument("no method " + progid + "." + method + " in the registry");
}

std::vector<Variant> build_arguments(const MethodCall& call, const MethodInfo& method, const CallSetting& setting) {
  std::vector<Variant> args;
  for (const ParamInfo& param : method.params) {
    const std::string name = to_lower_ascii(param.name);
    // A named entry wins over every rule below, so it can even replace the descriptor for sdsn or
    // the options for prop. Its lambda is called anew for every build.
    if (auto named = call.named.find(name); named != call.named.end()) {
      args.push_back(named->second());
    } else if (name == "sdsn") {
      args.emplace_back(setting.descriptor);
    } else if (name == "arp") {
      // Without a named entry, arp is always true.
      args.emplace_back(true);
    } else if (name == "prop") {
      auto prop = Dictionary::create();
      for (const auto& [key, value] : call.options) {
        std::string given = value;
        // Only the first "$DSN" in a value is replaced. For example, "Branch 1||$DSN" becomes
        // "Branch 1||ConnectString={...};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR".
        if (auto mark = given.find(kDescriptorMark); mark != std::string::npos) {
          given.replace(mark, kDescriptorMark.size(), setting.descriptor);
        }
        prop->set(key, Variant(given));
      }
      args.emplace_back(prop);
    } else if (name == "rsunage") {
      // The recordset has one Integer field, FMaxDay, with the rows 30, 60 and 90. move_first puts
      // the cursor back on the 30 row after the appends, so the method reads from the first group.
      auto groups = Recordset::create();
      groups->append_field("FMaxDay", FieldType::Integer);
      groups->open();
      for (int32_t days : {30, 60, 90}) {
        groups->add_new();
        groups->set_value("FMaxDay", Variant(days));
        groups->update();
      }
      groups->move_first();
      args.emplace_back(groups);
    } else if (iequals(param.type, "Connection")) {
      // Every Connection parameter gets a connection of its own, opened anew from the connection
      // string on each build.
      args.emplace_back(ConnectionObject::create(db::open_connection(setting.connection_string)));
    } else if (param.optional) {
      // An optional parameter gets the default its declaration gives. The zero of the type is used
      // only for a required parameter that nothing above supplies.
      args.push_back(param.default_value);
    } else {
      args.push_back(zero_of(param));
    }
  }
  return args;
}

}  // namespace qomar::hostile
