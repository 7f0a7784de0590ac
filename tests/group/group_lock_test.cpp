// The work table of a consolidation is its lock: a second consolidation of the
// same kind while one runs is refused and leaves the first unharmed; a table
// left behind by a run that died refuses every later one and stays in place.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classes/cls_bill_aga_ana.h"
#include "frame/cparse.h"
#include "group/consolidation/work_table.h"
#include "platform/connection_object.h"
#include "platform/db/connection.h"
#include "tests/group/group_fixture.h"

namespace qomar::group {
namespace {

// One kind of consolidation and how to run it on the group database.
struct Kind {
  std::string name;
  std::string table;
  std::string source;
  std::string busy_line;
  // Runs the consolidation over `branches` and answers its row count.
  std::function<int64_t(const std::string& group_descriptor, const std::string& branches)> run;
};

std::shared_ptr<Dictionary> ledger_options(const std::string& branches) {
  auto prop = Dictionary::create();
  prop->set("SonCompanyInfo", branches);
  prop->set("iStartYear", 2024);
  prop->set("iStartPeriod", 1);
  prop->set("iEndYear", 2024);
  prop->set("iEndPeriod", 1);
  prop->set("CurrencyID", 0);
  prop->set("FItemClassID", 1);
  return prop;
}

std::shared_ptr<Dictionary> aging_options(const std::string& branches) {
  auto prop = Dictionary::create();
  prop->set("SonCompanyInfo", branches);
  prop->set("DateTo", Date::parse("2024-03-31"));
  prop->set("bBillDate", true);
  return prop;
}

std::shared_ptr<Recordset> not_due_groups() {
  auto rs = Recordset::create();
  rs->append_field("FMaxDay", FieldType::Integer);
  rs->open();
  rs->add_new();
  rs->set_value("FMaxDay", Variant(30));
  rs->update();
  return rs;
}

// Every prop a kind ran with, to check that none keeps a connection.
std::vector<std::shared_ptr<Dictionary>> g_props;

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"NewLedger.GetGroupGenLdg", "tmpArGroupGenLdg", "qomarLedger.NewLeder.GetGroupGenLdg",
       "1.其它用户正在读取集团汇总表，请稍后再操作",
       [](const std::string& group, const std::string& branches) {
         auto prop = ledger_options(branches);
         g_props.push_back(prop);
         return classes::NewLedger().GetGroupGenLdg(group, true, prop)->record_count();
       }},
      {"NewLedger.GetGroupContactAge", "tmpArGroupAgeLdg", "qomarLedger.NewLeder.GetGroupContactAge",
       "1.其它用户正在读取集团帐龄分析表，请稍后再操作",
       [](const std::string& group, const std::string& branches) {
         auto prop = aging_options(branches);
         g_props.push_back(prop);
         std::shared_ptr<Recordset> unage = not_due_groups();
         return classes::NewLedger().GetGroupContactAge(group, true, unage, prop)->record_count();
       }},
      {"clsBillAgaAna.GetGroupContactAge", "tmpArGroupAgeLdg", "qomarLedger.NewLeder.GetGroupContactAge",
       "1.其它用户正在读取集团账龄分析表，请稍后再操作",
       [](const std::string& group, const std::string& branches) {
         auto prop = aging_options(branches);
         g_props.push_back(prop);
         std::shared_ptr<Recordset> unage = not_due_groups();
         // The caller's own connection to the group database.
         frame::CParse parse;
         parse.ParseString(group);
         auto cnn = ConnectionObject::create(db::open_connection(parse.ConStr()));
         return classes::clsBillAgaAna().GetGroupContactAge(group, true, unage, prop, cnn)->record_count();
       }},
  };
  return all;
}

// A qomarLedger.NewLedger whose report methods first run `before` (once),
// then the real method: a way in while a consolidation is between its
// branches.
class InterceptedLedger : public AutomationObject {
 public:
  explicit InterceptedLedger(std::function<void()>& before) : before_(before) {}
  std::string type_name() const override { return "NewLedger"; }
  Variant invoke(std::string_view method, std::vector<Variant>& args) override {
    if (before_) std::exchange(before_, nullptr)();
    return ledger_.invoke(method, args);
  }

 private:
  std::function<void()>& before_;
  classes::NewLedger ledger_;
};

class GroupLockTest : public GroupTest {
 protected:
  void SetUp() override {
    g_props.clear();
    branch_.item(11, "01", "Acme");
    branch_.books.balance({.period = 1, .customer = 11, .debit = money(10, 1), .ytd_debit = money(10, 1)});
    branch_.books.document({.type = 3, .number = "INV", .date = "2024-03-10", .customer = 11, .amount = money(1, 1)});
  }

  void TearDown() override {
    for (const auto& prop : g_props) EXPECT_FALSE(prop->exists("cnn")) << "prop keeps the group connection";
  }

  std::string branches() { return branch_entry("North", branch_) + "&&" + branch_entry("South", branch_); }

  Books& branch_ = add_branch();
};

TEST_F(GroupLockTest, ASecondConsolidationWhileOneRunsIsRefusedAndTheFirstCompletes) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    const int64_t alone = kind.run(group_.descriptor(), branches());
    ASSERT_GT(alone, 0);

    std::optional<AutomationError> second;
    bool table_held_meanwhile = false;
    std::function<void()> before = [&] {
      table_held_meanwhile = group_table_exists(kind.table);
      second = error_of([&] { kind.run(group_.descriptor(), branches()); });
    };
    ScopedRegistration intercept(
        "qomarLedger.NewLedger", [&] { return std::make_shared<InterceptedLedger>(before); },
        classes::NewLedger::method_table().methods());

    EXPECT_EQ(kind.run(group_.descriptor(), branches()), alone) << "the first run gives all its rows";
    EXPECT_TRUE(table_held_meanwhile);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->number(), kGroupConsolidationError);
    EXPECT_EQ(second->source(), kind.source);
    EXPECT_EQ(second->description(), busy_message(kind.busy_line, kind.table));
    EXPECT_FALSE(group_table_exists(kind.table)) << "the first run drops its table";
  }
}

TEST_F(GroupLockTest, ATableLeftBehindRefusesEveryRunAndStaysInPlace) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    group_.db.execute("create table " + kind.table + "(FSonCompany varchar(255))");
    group_.db.execute("insert into " + kind.table + "(FSonCompany) values('left over')");
    for (int attempt = 0; attempt < 2; ++attempt) {
      const AutomationError error = error_of([&] { kind.run(group_.descriptor(), branches()); });
      EXPECT_EQ(error.number(), kGroupConsolidationError);
      EXPECT_EQ(error.source(), kind.source);
      EXPECT_EQ(error.description(), busy_message(kind.busy_line, kind.table));
      EXPECT_EQ(frame::query_first_value(group_.db.connection(), "select FSonCompany from " + kind.table)->to_string(),
                "left over");
    }
    group_.db.execute("drop table " + kind.table);
    EXPECT_GT(kind.run(group_.descriptor(), branches()), 0) << "runs again once the table is dropped";
  }
}

TEST_F(GroupLockTest, TheLockMessageFollowsTheCallersLanguage) {
  group_.db.execute("create table tmpArGroupGenLdg(FSonCompany varchar(255))");
  const AutomationError error = error_of([&] { kinds()[0].run(group_.descriptor("en"), branches()); });
  EXPECT_EQ(error.description(),
            "The operation failed for the following reasons:\r\n"
            "1. Another user is reading the group summary; please try again later.\r\n"
            "2. Or the last run ended abnormally: then drop the table tmpArGroupGenLdg in the database.");
}

}  // namespace
}  // namespace qomar::group
