// What the workbench page reads from a result beyond its rows: the drills
// that hold for the call (and following one), the chart, a statement's PDF
// for one contact, and the rights and row access of the signed-in user,
// which are exactly the library's for that user.
#include <nlohmann/json.hpp>

#include <set>

#include "call/call_result.h"
#include "call/drill.h"
#include "call/late_call.h"
#include "call/method_description.h"
#include "platform/registry.h"
#include "server/result_json.h"
#include "tests/server/server_fixture.h"

namespace qomar::server {
namespace {

using nlohmann::json;

class WorkbenchApiTest : public ServerTest {
 protected:
  // Signs alice in before every test; the ASSERT stops the test if the sign-in fails, so later
  // tests can rely on alice_ holding a valid session.
  void SetUp() override {
    ServerTest::SetUp();
    alice_ = sign_in("alice", kAlicePassword);
    ASSERT_EQ(alice_.status, 200);
  }

  // POSTs as `session` and answers the parsed body of a 200.
  json run(const SignedIn& session, const std::string& method, const json& options) const {
    // Every call asks for English captions, and the options go as a JSON object under "options".
    const httplib::Result answer =
        post_as(session, "/api/reports/" + method, {{"language", "en"}, {"options", options}});
    EXPECT_TRUE(answer);
    // When no answer came back at all, the failure is already recorded and an empty json is
    // returned, so the missing body is never parsed.
    if (!answer) return json();
    // Only the first 300 characters of a refused body are shown, which keeps failure messages
    // short.
    EXPECT_EQ(answer->status, 200) << method << ": " << answer->body.substr(0, 300);
    return json::parse(answer->body);
  }

  // Finds the index of a column by its name in the rowset's "columns" array. When no column has
  // that name, the failure is recorded and 0 is returned, so the caller reads the first column
  // rather than indexing past the end.
  static std::size_t column(const json& rowset, const std::string& name) {
    const json& columns = rowset["columns"];
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c]["name"] == name) return c;
    }
    ADD_FAILURE() << "no column " << name;
    return 0;
  }

  json statement_options() const {
    // The first quarter of the demo books' current year: a year Y gives DateFrom Y-01-01 and
    // DateTo Y-03-31.
    const std::string year = std::to_string(demo_books().current_year);
    return {{"DateFrom", year + "-01-01"}, {"DateTo", year + "-03-31"}};
  }

  SignedIn alice_;
};

TEST_F(WorkbenchApiTest, ARowAccessUserSeesThroughTheApiExactlyWhatTheLibraryGivesThatUser) {
  const SignedIn clerk = sign_in("clerk", kClerkPassword);
  ASSERT_EQ(clerk.status, 200);
  // This is the clerk's result as the server gives it, to be matched cell by cell against a direct
  // library call below.
  const json through_api = run(clerk, "NewLedger.GetContactStmt", statement_options());
  ASSERT_EQ(through_api["rowsets"].size(), 1u);
  const json& rowset = through_api["rowsets"][0];

  const call::Target target = call::find_target("NewLedger.GetContactStmt");
  call::CallInputs inputs;
  // The library call gets the clerk's own user ID and name in the connection string, on the demo
  // SQLite file. Row access therefore applies to the same user as in the API call.
  inputs.sdsn = "ConnectString={Provider=SQLite;Data Source=" + demo_books().db.path().string() +
                "};UserID=" + std::to_string(kClerkUser) + ";UserName=clerk;LANGUAGE=en;SubID=AR";
  // The same options are used, passed through the same JSON-to-options conversion the server
  // applies.
  inputs.prop = call::options_from_json(statement_options().dump());
  inputs.unage = call::unage_groups("");
  std::shared_ptr<AutomationObject> object = Registry::instance().create(target.progid);
  // Only the rowsets the method returns under its own name are compared, and there must be exactly
  // one, as through the API.
  const std::vector<call::NamedRowset> library =
      call::result_tables(call::call_method(*object, target, inputs).result, target.method.name);
  ASSERT_EQ(library.size(), 1u);
  const db::Rowset& expected = library[0].rowset;
  // Row counts must match first, so the cell loop below cannot index past the API's rows. Each
  // cell is then compared through cell_json, which means the API neither drops, reorders nor
  // reformats anything.
  ASSERT_EQ(rowset["rows"].size(), expected.rows.size());
  for (std::size_t r = 0; r < expected.rows.size(); ++r) {
    for (std::size_t c = 0; c < expected.columns.size(); ++c) {
      ASSERT_EQ(rowset["rows"][r][c], cell_json(expected.rows[r][c])) << expected.columns[c].name << " row " << r;
    }
  }
  // Only the clerk's two customers (none on the total rows), where the administrator sees more.
  const auto customers_in = [](const json& rows, std::size_t field) {
    std::set<int64_t> seen;
    for (const json& row : rows) {
      if (row[field].is_number() && row[field].get<int64_t>() > 0) seen.insert(row[field].get<int64_t>());
    }
    return seen;
  };
  const std::set<int64_t> clerks = customers_in(rowset["rows"], column(rowset, "FCustomer"));
  const std::set<int64_t> allowed(demo_books().clerk_customers.begin(), demo_books().clerk_customers.end());
  // A non-empty set keeps the subset check below from passing on no rows at all.
  EXPECT_FALSE(clerks.empty());
  for (int64_t customer : clerks) EXPECT_TRUE(allowed.contains(customer)) << customer;
  const json all = run(alice_, "NewLedger.GetContactStmt", statement_options())["rowsets"][0];
  // The administrator must see strictly more distinct customers; otherwise the clerk's restriction
  // would not be shown to narrow anything.
  EXPECT_GT(customers_in(all["rows"], column(all, "FCustomer")).size(), clerks.size());

  // A report the clerk has no right to, and a user with no rights at all, are refused.
  const httplib::Result ledger = post_as(clerk, kGenLdg, {{"options", ledger_options()}});
  ASSERT_TRUE(ledger);
  EXPECT_EQ(ledger->status, 403) << ledger->body;
  const SignedIn guest = sign_in("guest", kGuestPassword);
  const httplib::Result refused =
      post_as(guest, "/api/reports/NewLedger.GetContactStmt", {{"options", statement_options()}});
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  // The refusal carries its error number as a string under error.number in the JSON body.
  EXPECT_EQ(json::parse(refused->body)["error"]["number"], "0x80070005");
}

TEST_F(WorkbenchApiTest, TheDrillsThatHoldAndTheChartComeWithTheResult) {
  const json ledger = run(alice_, "NewLedger.GetGenLdg", ledger_options());
  const json& rowset = ledger["rowsets"][0];
  // The general ledger's rowset offers exactly one drill that holds. It runs from the FName cell
  // into the subsidiary ledger, taking CustomerID from the row's FCustomer field.
  ASSERT_EQ(rowset["drills"].size(), 1u);
  const json& drill = rowset["drills"][0];
  EXPECT_EQ(drill["cell"], "FName");
  EXPECT_EQ(drill["method"], "NewLedger.GetSubLdg");
  EXPECT_EQ(drill["options"], json::parse(R"([{"key": "CustomerID", "field": "FCustomer"}])"));
  ASSERT_TRUE(rowset.contains("chart_svg"));
  const std::string chart = rowset["chart_svg"];
  // The chart is inline SVG with a line drawn as a polyline, and it must carry no script element.
  EXPECT_NE(chart.find("<polyline class=\"line\""), std::string::npos) << chart.substr(0, 200);
  EXPECT_EQ(chart.find("<script"), std::string::npos);

  // Following it from a contact's row opens that contact's subsidiary ledger for the same range.
  const frame::ReportDescription* general = call::find_method_description(call::find_target("NewLedger.GetGenLdg"));
  const frame::ReportDescription* sub = call::find_method_description(call::find_target("NewLedger.GetSubLdg"));
  ASSERT_TRUE(general && sub);
  // The drill under test is the first drill of the first rowset in the general ledger's
  // description, the one the API reported above.
  const frame::Drill& described = general->rowsets.front().drills.front().drill;
  std::vector<db::Column> columns;
  // Columns are rebuilt from their names alone, and each row's cells default except FCustomer.
  // That is all this drill reads from a row.
  for (const json& c : rowset["columns"]) columns.push_back({c["name"].get<std::string>()});
  const std::size_t customer = column(rowset, "FCustomer");
  std::shared_ptr<Dictionary> opened;
  for (const json& row : rowset["rows"]) {
    // Total rows have no positive customer and are skipped. Only the first contact row is
    // followed.
    if (row[customer].get<int64_t>() <= 0) continue;
    std::vector<db::Value> cells(columns.size());
    cells[customer] = row[customer].get<int64_t>();
    // drill_options combines the drill, the target's description, the ledger's own options and the
    // row's cells into the options of the subsidiary ledger call.
    opened = call::drill_options(described, *sub, *call::options_from_json(ledger_options().dump()), columns, cells);
    break;
  }
  ASSERT_NE(opened, nullptr);
  // The end period of the ledger's range carries over into the drilled call unchanged.
  EXPECT_EQ(opened->get("iEndPeriod").to_long(), 3);
  json sub_options = json::object();
  // Every option is sent as a string, just as a page would post it.
  for (const auto& [key, value] : opened->entries()) sub_options[key] = value.to_string();
  const json subsidiary = run(alice_, "NewLedger.GetSubLdg", sub_options);
  EXPECT_GT(subsidiary["rowsets"][0]["rows"].size(), 0u);

  // An aging row opens its contact's documents only in the layout of one line per contact.
  const json date = {{"DateTo", statement_options()["DateTo"]}};
  // In the default layout of one line per contact, the aging drills back into itself, and it also
  // carries a chart.
  const json per_contact = run(alice_, "NewLedger.GetContactAge", date)["rowsets"][0];
  ASSERT_EQ(per_contact["drills"].size(), 1u);
  EXPECT_EQ(per_contact["drills"][0]["method"], "NewLedger.GetContactAge");
  EXPECT_TRUE(per_contact.contains("chart_svg"));
  json per_document = date;
  // With bAnaByCustomer false the result lists documents instead of contacts, and no drill holds.
  per_document["bAnaByCustomer"] = false;
  EXPECT_EQ(run(alice_, "NewLedger.GetContactAge", per_document)["rowsets"][0]["drills"].size(), 0u);
}

TEST_F(WorkbenchApiTest, AStatementIsSentToOneContactAsItsPdf) {
  const json statement = run(alice_, "NewLedger.GetContactStmt", statement_options())["rowsets"][0];
  // The statement's rowset names FCustomer as its contact column and GetContactAge as that
  // contact's aging method.
  ASSERT_TRUE(statement.contains("contact"));
  EXPECT_EQ(statement["contact"]["id"], "FCustomer");
  EXPECT_EQ(statement["contact"]["aging"]["method"], "NewLedger.GetContactAge");
  const std::size_t id = column(statement, "FCustomer");
  const std::size_t number = column(statement, "FCustNumber");
  std::string contact;
  std::string contact_number;
  // The first row with a positive numeric customer gives the contact id for the query and its
  // FCustNumber for the file name.
  for (const json& row : statement["rows"]) {
    if (row[id].is_number() && row[id].get<int64_t>() > 0) {
      contact = std::to_string(row[id].get<int64_t>());
      contact_number = row[number];
      break;
    }
  }
  ASSERT_FALSE(contact.empty());
  const std::string path = "/api/reports/NewLedger.GetContactStmt";
  const json request = {{"language", "en"}, {"options", statement_options()}};
  // The contact is chosen by id in the query string, while the body holds the same options as the
  // JSON call.
  const httplib::Result pdf = post_as(alice_, path + "?format=pdf&contact=" + contact, request);
  ASSERT_TRUE(pdf);
  ASSERT_EQ(pdf->status, 200) << pdf->body.substr(0, 300);
  EXPECT_EQ(pdf->get_header_value("Content-Type"), "application/pdf");
  EXPECT_TRUE(pdf->body.starts_with("%PDF-"));
  // The attachment's file name is built from the method name and the contact's number, not from
  // its id.
  EXPECT_NE(pdf->get_header_value("Content-Disposition").find("GetContactStmt-" + contact_number + ".pdf"),
            std::string::npos)
      << pdf->get_header_value("Content-Disposition");

  struct Refused {
    std::string path;
    int status;
  };
  // The cases are: an id with no rows answers 404; a format other than pdf answers 400; a contact
  // without a format answers 400; and an empty contact answers 400.
  for (const Refused& refused :
       {Refused{path + "?format=pdf&contact=999999", 404}, Refused{path + "?format=html&contact=" + contact, 400},
        Refused{path + "?contact=" + contact, 400}, Refused{path + "?format=pdf&contact=", 400}}) {
    const httplib::Result answer = post_as(alice_, refused.path, request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, refused.status) << refused.path << ": " << answer->body;
  }
  // Asking for a per-contact PDF of the general ledger is refused with 400.
  const httplib::Result ledger = post_as(alice_, kGenLdg + "?format=pdf&contact=1", {{"options", ledger_options()}});
  ASSERT_TRUE(ledger);
  EXPECT_EQ(ledger->status, 400) << ledger->body;
}

// A field no description names is shown by its SQL type, money as money in
// the local currency (as the documents show it); a '#' column's caption
// takes the digits the '#' stands for.
TEST(ResultJsonTest, KindsOfUndescribedFieldsAndCaptionsOfNumberedColumns) {
  // Only F#Balance is described. FAmount, FCount and FWhen must take their kinds from their SQL
  // types alone.
  const frame::ReportDescription description = {
      .method = "X.Y",
      .title = {"甲", "甲", "X"},
      .options = {},
      .rowsets = {{.name = "",
                   .caption = {"甲", "甲", "X"},
                   .columns = {{"F#Balance", {"余额%1", "餘額%1", "Balance %1"}, frame::ColumnKind::LocalMoney}}}},
  };
  // Four columns and no rows, since only the column metadata is checked.
  const std::vector<call::NamedRowset> tables = {{"Y", db::Rowset{{{"FAmount", db::SqlType::Money},
                                                                   {"FCount", db::SqlType::Int},
                                                                   {"FWhen", db::SqlType::DateTime},
                                                                   {"F12Balance", db::SqlType::Money}},
                                                                  {}}}};
  const json described = result_json(tables, &description, "X.Y", "en")["rowsets"][0]["columns"];
  const json plain = result_json(tables, nullptr, "X.Y", "en")["rowsets"][0]["columns"];
  // A Money field is shown as local money, an Int as number, and a DateTime as date.
  EXPECT_EQ(described[0]["kind"], "local money");
  EXPECT_EQ(described[1]["kind"], "number");
  EXPECT_EQ(described[2]["kind"], "date");
  // F12Balance matches F#Balance, so "%1" in the English caption becomes the digits 12.
  EXPECT_EQ(described[3]["caption"], "Balance 12");
  EXPECT_EQ(plain[0]["kind"], "local money");
  // Without a description the SQL type still decides the kind, but the caption falls back to the
  // field name.
  EXPECT_EQ(plain[3]["caption"], "F12Balance");
}

// A column that means something only with a Boolean option of the call is
// shown by default only when the call sets that option so (given, or by the
// option's default); a condition of another form is not read.
TEST(ResultJsonTest, OptionDependentColumnsAreShownWhenTheCallSetsTheirOption) {
  // Each column pairs its default "shown" flag with a condition. FItem needs chkDetail true, and
  // FDocument needs OptItem False. FRate's "CurrencyID above 0" has a form that is not read, and
  // FNote is hidden by default anyway.
  const frame::ReportDescription description = {
      .method = "X.Y",
      .title = {"甲", "甲", "X"},
      .options = {{.key = "chkDetail", .type = frame::OptionType::Boolean, .meaning = "item lines"},
                  {.key = "OptItem", .type = frame::OptionType::Boolean, .default_value = "True", .meaning = "by item"},
                  {.key = "CurrencyID", .type = frame::OptionType::Long, .meaning = "currency"}},
      .rowsets = {{.name = "",
                   .caption = {"甲", "甲", "X"},
                   .columns = {{"FItem", {"甲", "甲", "Item"}, frame::ColumnKind::Text, true, "chkDetail"},
                               {"FDocument", {"甲", "甲", "Document"}, frame::ColumnKind::Text, true, "OptItem False"},
                               {"FRate", {"甲", "甲", "Rate"}, frame::ColumnKind::Number, true, "CurrencyID above 0"},
                               {"FNote", {"甲", "甲", "Note"}, frame::ColumnKind::Text, false, "chkDetail"}}}},
  };
  const std::vector<call::NamedRowset> tables = {{"Y", db::Rowset{{{"FItem", db::SqlType::NVarChar},
                                                                   {"FDocument", db::SqlType::NVarChar},
                                                                   {"FRate", db::SqlType::Int},
                                                                   {"FNote", db::SqlType::NVarChar}},
                                                                  {}}}};
  // The first case gives nothing. FItem is hidden because chkDetail is unset. FDocument is hidden
  // because OptItem defaults to True. FRate is shown because its condition is ignored, and FNote
  // stays hidden.
  const struct {
    std::vector<std::pair<std::string, Variant>> given;
    std::vector<bool> shown;  // FItem, FDocument, FRate, FNote
  } cases[] = {
      {{}, {false, false, true, false}},
      {{{"chkDetail", Variant(true)}}, {true, false, true, false}},
      {{{"chkdetail", Variant("1")}, {"OptItem", Variant(false)}}, {true, true, true, false}},
      {{{"chkDetail", Variant("")}, {"OptItem", Variant("False")}}, {false, true, true, false}},
      {{{"CurrencyID", Variant(int32_t{0})}}, {false, false, true, false}},
  };
  for (const auto& c : cases) {
    const auto options = Dictionary::create();
    for (const auto& [key, value] : c.given) options->set(key, value);
    // The call's options go in alongside the description; only the first member of that pair is
    // set here.
    const json columns = result_json(tables, &description, "X.Y", "en", {options.get(), {}})["rowsets"][0]["columns"];
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(columns[i]["shown"], c.shown[i])
          << columns[i]["name"] << " with " << c.given.size() << " options given";
    }
  }
  // Without the call's options every column is shown as described.
  const json columns = result_json(tables, &description, "X.Y", "en")["rowsets"][0]["columns"];
  EXPECT_EQ(columns[0]["shown"], true);
  EXPECT_EQ(columns[3]["shown"], false);
}

}  // namespace
}  // namespace qomar::server
