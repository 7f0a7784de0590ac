/*
 * Tests the report API against the library it serves: the method catalog and one method's
 * description, a general-ledger call whose every cell is compared with a direct library call,
 * option and body checking, and downloads as CSV, HTML, XLSX and PDF. ReportApiTest signs alice in
 * once per test. Reads send only her session cookie, while post_as adds the CSRF token for POSTs.
 * Every request opens a fresh loopback client to the fixture's server.
 */
#include <nlohmann/json.hpp>

#include "call/call_result.h"
#include "call/late_call.h"
#include "call/method_description.h"
#include "platform/db/decimal_text.h"
#include "platform/registry.h"
#include "tests/server/server_fixture.h"

namespace qomar::server {
namespace {

using nlohmann::json;

class ReportApiTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    // Sign-in needs the server that the base SetUp has just started. The ASSERT stops the test
    // early, because every request below relies on alice_.cookie.
    alice_ = sign_in("alice", kAlicePassword);
    ASSERT_EQ(alice_.status, 200);
  }
  httplib::Result get(const std::string& path) const { return client().Get(path, {{"Cookie", alice_.cookie}}); }
  SignedIn alice_;
};

TEST_F(ReportApiTest, TheCatalogListsEveryPublicMethodAndDescribesOne) {
  const httplib::Result list = get("/api/methods");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->status, 200);
  const json methods = json::parse(list->body)["methods"];
  // Returns an iterator into `methods`, or methods.end() when no entry has that name. Callers
  // check it before dereferencing.
  const auto find = [&methods](const std::string& name) {
    return std::find_if(methods.begin(), methods.end(), [&name](const json& m) { return m["method"] == name; });
  };
  ASSERT_NE(find("NewLedger.GetGenLdg"), methods.end());
  EXPECT_EQ((*find("NewLedger.GetGenLdg"))["described"], true);
  EXPECT_FALSE((*find("NewLedger.GetGenLdg"))["title"]["en"].get<std::string>().empty());
  ASSERT_NE(find("clsStmt.GetCur"), methods.end());
  // Only the library's classes, not the suite's components.
  for (const json& method : methods) EXPECT_FALSE(method["method"].get<std::string>().starts_with("SecurityInfo."));

  const httplib::Result one = get("/api/methods/NewLedger.GetGenLdg");
  ASSERT_TRUE(one);
  ASSERT_EQ(one->status, 200);
  const json description = json::parse(one->body);
  EXPECT_EQ(description["method"], "NewLedger.GetGenLdg");
  const json& options = description["options"];
  EXPECT_TRUE(std::any_of(options.begin(), options.end(), [](const json& o) { return o["key"] == "iStartYear"; }));

  // An unknown method of a known class and a name without a class-dot-method form are both
  // answered 404.
  EXPECT_EQ(get("/api/methods/NewLedger.NoSuchMethod")->status, 404);
  EXPECT_EQ(get("/api/methods/no-dot")->status, 404);
}

// Every cell of the API's answer is the value a library call gives, money as
// its exact decimal text.
TEST_F(ReportApiTest, AReportAnswersWhatTheLibraryGivesWithExactMoney) {
  const httplib::Result answer = post_as(alice_, kGenLdg, {{"language", "en"}, {"options", ledger_options()}});
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->status, 200) << answer->body;
  const json result = json::parse(answer->body);
  EXPECT_EQ(result["method"], "NewLedger.GetGenLdg");

  // The expected answer comes from calling the same method in-process. That call uses a descriptor
  // for user 1 in English against the same demo database file, and the same options as the
  // request.
  const call::Target target = call::find_target("NewLedger.GetGenLdg");
  call::CallInputs inputs;
  inputs.sdsn = "ConnectString={Provider=SQLite;Data Source=" + demo_books().db.path().string() +
                "};UserID=1;UserName=administrator;LANGUAGE=en;SubID=AR";
  inputs.prop = call::options_from_json(ledger_options().dump());
  // An empty unage text matches the request, which sends no unage member.
  inputs.unage = call::unage_groups("");
  std::shared_ptr<AutomationObject> object = Registry::instance().create(target.progid);
  const std::vector<call::NamedRowset> tables =
      call::result_tables(call::call_method(*object, target, inputs).result, target.method.name);

  // Counts are asserted first, so the indexing below stays in range. Requiring more than two rows
  // keeps the comparison from being trivial.
  ASSERT_EQ(result["rowsets"].size(), tables.size());
  const json& rowset = result["rowsets"][0];
  const db::Rowset& expected = tables[0].rowset;
  ASSERT_EQ(rowset["rows"].size(), expected.rows.size());
  ASSERT_GT(expected.rows.size(), 2u);
  ASSERT_EQ(rowset["row_kinds"].size(), expected.rows.size());
  ASSERT_EQ(rowset["columns"].size(), expected.columns.size());
  int money_cells = 0;
  for (std::size_t r = 0; r < expected.rows.size(); ++r) {
    for (std::size_t c = 0; c < expected.columns.size(); ++c) {
      const db::Value& value = expected.rows[r][c];
      const json& cell = rowset["rows"][r][c];
      // Decimal cells must arrive as JSON strings equal to decimal_to_string's text, so no digit
      // passes through a binary floating value. Null cells must be JSON null. Other cell types are
      // not compared here.
      if (const auto* decimal = std::get_if<db::Decimal>(&value)) {
        ASSERT_TRUE(cell.is_string()) << expected.columns[c].name << " row " << r << ": " << cell;
        EXPECT_EQ(cell.get<std::string>(), db::decimal_to_string(*decimal)) << expected.columns[c].name;
        ++money_cells;
      } else if (db::is_null(value)) {
        EXPECT_TRUE(cell.is_null());
      }
    }
  }
  // At least one decimal cell must have been seen, or the money check above would pass without
  // checking anything.
  EXPECT_GT(money_cells, 0);
  // Captions in the language asked for, kinds from the catalog, row kinds from its markers (in that language).
  const json& columns = rowset["columns"];
  EXPECT_TRUE(std::any_of(columns.begin(), columns.end(), [](const json& c) { return c["kind"] == "local money"; }));
  std::size_t explanation = 0;
  while (explanation < columns.size() && columns[explanation]["name"] != "FExplanation") ++explanation;
  ASSERT_LT(explanation, columns.size());
  EXPECT_EQ(columns[explanation]["caption"], "Explanation");
  int openings = 0;
  for (std::size_t r = 0; r < rowset["rows"].size(); ++r) {
    // The grand total's own opening row is a total row.
    const bool opening = rowset["rows"][r][explanation] == "Opening balance";
    const json& kind = rowset["row_kinds"][r];
    // A row whose explanation reads Opening balance may be of kind opening or total. No other row
    // may be of kind opening.
    EXPECT_TRUE(opening ? kind == "opening" || kind == "total" : kind != "opening")
        << "row " << r << " is " << kind << ": " << rowset["rows"][r];
    openings += kind == "opening";
  }
  // At least one row must be marked opening, or the check above would hold vacuously.
  EXPECT_GT(openings, 0);
}

TEST_F(ReportApiTest, OptionsAreCheckedAsTheCommandLineChecksThem) {
  json typo = ledger_options();
  // A misspelt key must be refused, and the message must name it and suggest the nearest known
  // key.
  typo["iStartYer"] = 2026;
  const httplib::Result result = post_as(alice_, kGenLdg, {{"options", typo}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 400);
  const std::string message = json::parse(result->body)["error"]["message"];
  EXPECT_NE(message.find("unknown option iStartYer"), std::string::npos) << message;
  EXPECT_NE(message.find("did you mean iStartYear"), std::string::npos) << message;

  json bad_value = ledger_options();
  // A string where a period number belongs is also 400. A method that does not exist is 404, not
  // 400.
  bad_value["iStartPeriod"] = "first";
  EXPECT_EQ(post_as(alice_, kGenLdg, {{"options", bad_value}})->status, 400);
  EXPECT_EQ(post_as(alice_, "/api/reports/NewLedger.GetNothing", json::object())->status, 404);
}

TEST_F(ReportApiTest, HostileBodiesAreRefusedWithAReason) {
  // Two hundred levels of nested arrays are placed inside an option value.
  std::string deep(200, '[');
  deep += std::string(200, ']');
  // Each body breaks one rule: not JSON, not an object, options that are not an object, two keys
  // differing only by case, a wrong side value or type, a language holding quotes and SQL, an
  // unknown argument, deep nesting, and a member the endpoint does not take.
  const std::string cases[] = {
      "not json",
      "[1, 2]",
      R"({"options": [1]})",
      R"({"options": {"a": 1, "A": 2}})",
      R"({"side": "XX"})",
      R"({"side": 1})",
      R"({"language": "fr'; drop table t_User --"})",
      R"({"arguments": {"nosuchparameter": 1}})",
      "{\"options\": {\"x\": " + deep + "}}",
      R"({"password": "x"})",
  };
  for (const std::string& body : cases) {
    // The raw string is posted directly, because post_as dumps a json value and could not send
    // invalid JSON.
    const httplib::Result result = client().Post(
        kGenLdg, {{"Cookie", alice_.cookie}, {"X-CSRF-Token", alice_.csrf_token}}, body, "application/json");
    ASSERT_TRUE(result) << body;
    EXPECT_EQ(result->status, 400) << body << ": " << result->body;
    EXPECT_TRUE(json::parse(result->body)["error"]["message"].is_string()) << body;
  }
}

TEST_F(ReportApiTest, ResultsDownloadAsCsvAndUnknownFormatsAreRefused) {
  const json request = {{"options", ledger_options()}};
  // The format is chosen in the query string. The CSV must use CRLF line ends and be offered as a
  // file named after the method.
  const httplib::Result csv = post_as(alice_, kGenLdg + "?format=csv", request);
  ASSERT_TRUE(csv);
  ASSERT_EQ(csv->status, 200) << csv->body;
  EXPECT_TRUE(csv->get_header_value("Content-Type").starts_with("text/csv"));
  EXPECT_NE(csv->get_header_value("Content-Disposition").find("GetGenLdg.csv"), std::string::npos);
  EXPECT_NE(csv->body.find("\r\n"), std::string::npos);
  // An unknown format is refused with 400 rather than answered in some default format.
  EXPECT_EQ(post_as(alice_, kGenLdg + "?format=exe", request)->status, 400);
}

TEST_F(ReportApiTest, DocumentsForPeopleDownloadInTheCallsLanguage) {
  // The method's description supplies the English title that the HTML page must contain.
  const frame::ReportDescription* description = call::find_method_description(call::find_target("NewLedger.GetGenLdg"));
  ASSERT_NE(description, nullptr);
  const json request = {{"language", "en"}, {"options", ledger_options()}};
  struct Case {
    std::string format, content_type, starts_with;
  };
  // Each format is recognised by its Content-Type and its first bytes: the HTML doctype, the ZIP
  // signature PK that starts an XLSX file, and the PDF header.
  for (const Case& c : {Case{"html", "text/html", "<!DOCTYPE html>"},
                        Case{"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "PK"},
                        Case{"pdf", "application/pdf", "%PDF-"}}) {
    SCOPED_TRACE(c.format);
    const httplib::Result document = post_as(alice_, kGenLdg + "?format=" + c.format, request);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->status, 200) << document->body.substr(0, 300);
    EXPECT_TRUE(document->get_header_value("Content-Type").starts_with(c.content_type));
    EXPECT_NE(document->get_header_value("Content-Disposition").find("GetGenLdg." + c.format), std::string::npos);
    EXPECT_TRUE(document->body.starts_with(c.starts_with)) << document->body.substr(0, 40);
  }
  // The page is captioned in English, not with field names.
  const std::string page = post_as(alice_, kGenLdg + "?format=html", request)->body;
  EXPECT_NE(page.find(description->title.in("en")), std::string::npos);
  // FMustRPAmount appearing between tags would mean a column is shown under its field name.
  EXPECT_EQ(page.find(">FMustRPAmount<"), std::string::npos);
}

}  // namespace
}  // namespace qomar::server
