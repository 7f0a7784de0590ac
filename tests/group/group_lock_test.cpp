// The work table of a consolidation is its lock, held in the run's
// transaction: another consolidation while one runs waits for it, and is
// refused with its own message only past the busy timeout; the running one is
// left unharmed and its rows are seen by no one before it ends. A table left
// behind by a run that died is replaced. Tests that run consolidations in
// other threads say "Thread" in their names.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "classes/cls_bill_aga_ana.h"
#include "frame/cparse.h"
#include "group/consolidation/work_table.h"
#include "platform/connection_object.h"
#include "platform/db/connection.h"
#include "schema/vocabulary.h"
#include "tests/group/group_fixture.h"

namespace qomar::group {

namespace doc_kind = qomar::schema::doc_kind;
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

// Every prop a kind ran with, to check that none keeps a connection; kinds
// run in several threads at once.
std::mutex g_props_mutex;
std::vector<std::shared_ptr<Dictionary>> g_props;

void keep_prop(std::shared_ptr<Dictionary> prop) {
  std::lock_guard lock(g_props_mutex);
  g_props.push_back(std::move(prop));
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"NewLedger.GetGroupGenLdg", "tmpArGroupGenLdg", "qomarLedger.NewLeder.GetGroupGenLdg",
       "1.其它用户正在读取集团汇总表，请稍后再操作",
       [](const std::string& group, const std::string& branches) {
         auto prop = ledger_options(branches);
         keep_prop(prop);
         return classes::NewLedger().GetGroupGenLdg(group, true, prop)->record_count();
       }},
      {"NewLedger.GetGroupContactAge", "tmpArGroupAgeLdg", "qomarLedger.NewLeder.GetGroupContactAge",
       "1.其它用户正在读取集团帐龄分析表，请稍后再操作",
       [](const std::string& group, const std::string& branches) {
         auto prop = aging_options(branches);
         keep_prop(prop);
         std::shared_ptr<Recordset> unage = not_due_groups();
         return classes::NewLedger().GetGroupContactAge(group, true, unage, prop)->record_count();
       }},
      {"clsBillAgaAna.GetGroupContactAge", "tmpArGroupAgeLdg", "qomarLedger.NewLeder.GetGroupContactAge",
       "1.其它用户正在读取集团账龄分析表，请稍后再操作",
       [](const std::string& group, const std::string& branches) {
         auto prop = aging_options(branches);
         keep_prop(prop);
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

// A qomarLedger.NewLedger whose report methods first run `before` when it is
// set (and clear it), then the real method.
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

// While it lives, the first report method called on a qomarLedger.NewLedger
// runs `before` first: a way in while a consolidation is between its work
// table and its branches.
class Interception {
 public:
  explicit Interception(std::function<void()> before)
      : before_(std::move(before)),
        registration_(
            "qomarLedger.NewLedger", [this] { return std::make_shared<InterceptedLedger>(before_); },
            classes::NewLedger::method_table().methods()) {}

 private:
  std::function<void()> before_;  // outlives the registration
  ScopedRegistration registration_;
};

// error_of for a call in a thread of its own: any other exception (a
// database error that should have been a refusal) becomes an error numbered
// -1 with its text, so that the thread ends and the test fails cleanly.
AutomationError error_in_thread(const std::function<void()>& call) {
  try {
    return error_of(call);
  } catch (const std::exception& e) {
    return AutomationError(-1, "not an automation error", e.what());
  }
}

class GroupLockTest : public GroupTest {
 protected:
  void SetUp() override {
    g_props.clear();
    branch_.item(11, "01", "Acme");
    branch_.books.balance({.period = 1, .customer = 11, .debit = money(10, 1), .ytd_debit = money(10, 1)});
    branch_.books.document({.type = doc_kind::kSalesInvoice,
                            .number = "INV",
                            .date = "2024-03-10",
                            .customer = 11,
                            .amount = money(1, 1)});
  }

  void TearDown() override {
    for (const auto& prop : g_props) EXPECT_FALSE(prop->exists("cnn")) << "prop keeps the group connection";
  }

  std::string branches() { return branch_entry("North", branch_) + "&&" + branch_entry("South", branch_); }

  Books& branch_ = add_branch();
};

TEST_F(GroupLockTest, WhileOneRunsTheOthersInOtherThreadsWaitAndAreRefusedPastTheBusyTimeout) {
  const Kind& first = kinds()[0];
  const int64_t alone = first.run(group_.descriptor(), branches());
  ASSERT_GT(alone, 0);

  // Every kind, and the first kind in English: the refusal is each one's own.
  struct Other {
    const Kind& kind;
    std::string language;
    std::string refusal;
    std::optional<AutomationError> error;
  };
  std::vector<Other> others;
  for (const Kind& kind : kinds()) {
    others.push_back({kind, "chs", busy_message(kind.busy_line, kind.table), std::nullopt});
  }
  others.push_back({first, "en",
                    "The operation failed for the following reasons:\r\n"
                    "1. Another user is reading the group summary; please try again later.\r\n"
                    "2. Or the last run ended abnormally: then drop the table tmpArGroupGenLdg in the database.",
                    std::nullopt});

  bool table_seen_meanwhile = true;
  int64_t rows = 0;
  {
    Interception meanwhile([&] {
      table_seen_meanwhile = group_table_exists(first.table);
      std::vector<std::thread> threads;
      threads.reserve(others.size());
      for (Other& other : others) {
        threads.emplace_back([this, o = &other] {
          o->error = error_in_thread([&] { o->kind.run(group_.descriptor(o->language), branches()); });
        });
      }
      for (std::thread& thread : threads) thread.join();
    });
    rows = first.run(group_.descriptor(), branches());
  }

  EXPECT_EQ(rows, alone) << "the first run gives all its rows";
  EXPECT_FALSE(table_seen_meanwhile) << "the running consolidation's table is committed";
  for (const Other& other : others) {
    SCOPED_TRACE(other.kind.name + " in " + other.language);
    ASSERT_TRUE(other.error.has_value());
    EXPECT_EQ(other.error->number(), kGroupConsolidationError);
    EXPECT_EQ(other.error->source(), other.kind.source);
    EXPECT_EQ(other.error->description(), other.refusal);
  }
  EXPECT_FALSE(group_table_exists(first.table));
}

TEST_F(GroupLockTest, ARunInAnotherThreadWaitsForTheRunningOneAndThenGivesItsRows) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    const int64_t alone = kind.run(group_.descriptor(), branches());
    ASSERT_GT(alone, 0);
    std::optional<std::thread> next;
    int64_t next_rows = 0;
    std::optional<AutomationError> next_error;
    int64_t rows = 0;
    {
      Interception meanwhile([&] {
        next.emplace(
            [&] { next_error = error_in_thread([&] { next_rows = kind.run(group_.descriptor(), branches()); }); });
      });
      const AutomationError first_error = error_in_thread([&] { rows = kind.run(group_.descriptor(), branches()); });
      ASSERT_TRUE(next.has_value());
      next->join();
      EXPECT_EQ(first_error.number(), 0) << first_error.description();
    }
    EXPECT_EQ(rows, alone);
    EXPECT_EQ(next_error->number(), 0) << next_error->description();
    EXPECT_EQ(next_rows, alone);
    EXPECT_FALSE(group_table_exists(kind.table));
  }
}

TEST_F(GroupLockTest, ATableLeftBehindIsReplacedAndTheRunGivesItsOwnRows) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    const int64_t alone = kind.run(group_.descriptor(), branches());
    group_.db.execute("create table " + kind.table + "(FSonCompany varchar(255))");
    group_.db.execute("insert into " + kind.table + "(FSonCompany) values('left over')");
    EXPECT_EQ(kind.run(group_.descriptor(), branches()), alone) << "the rows left over are not the run's";
    EXPECT_FALSE(group_table_exists(kind.table));
  }
}

}  // namespace
}  // namespace qomar::group
