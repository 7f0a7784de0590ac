/*
 * Parses a batch into statements and, for each one, asks an Emitter for the SQLite SQL it would
 * become, collecting the text without running anything. The only state carried from one statement
 * to the next is the variable type map, which DECLARE fills and which later SET and assigning
 * statements are translated against. Statements the engine carries out itself, such as IF,
 * DECLARE, SET, assigning SELECT and row-by-row UPDATE, and any kind without its own case, come
 * out as lines starting with "--".
 */
#include "platform/db/sqlite/translation_listing.h"

#include <algorithm>

#include "platform/db/sqlite/emitter/emitter.h"
#include "platform/db/tsql/lexer.h"
#include "platform/db/tsql/parser.h"

namespace qomar::db::sqlite {

using tsql::StatementKind;
using tsql::TypeRef;

std::vector<std::string> list_translation(tsql::Catalog& catalog, std::string_view batch) {
  std::vector<std::string> out;
  auto statements = tsql::parse_batch(batch);
  tsql::VariableTypes types;
  for (const tsql::StatementPtr& sp : statements) {
    const tsql::Statement& s = *sp;
    // A new Emitter for each statement, built over the same catalog and type map, so variables
    // declared earlier in the batch keep their types.
    tsql::Emitter emitter(catalog, types);
    switch (s.kind) {
      case StatementKind::Select:
        // Only the first core of the query is inspected: if any of its items assigns to a
        // variable, the SELECT is listed as its row query, labelled by plan.row_by_row, plus one
        // line per assignment step.
        if (std::any_of(s.query->cores.front().items.begin(), s.query->cores.front().items.end(),
                        [](const tsql::SelectItem& i) { return !i.variable.empty(); })) {
          tsql::AssignmentPlan plan = emitter.assigning_select(*s.query);
          out.push_back(std::string(plan.row_by_row ? "-- row by row: " : "-- last row: ") + plan.rows);
          for (const auto& step : plan.steps) out.push_back("-- assign " + step.variable + ": " + step.value_sql);
        } else if (!s.query->cores.front().into.empty()) {
          tsql::TableInfo table;
          // SELECT INTO yields two statements, the CREATE of the target and the INSERT that fills
          // it; `table` receives the new table's description but is not added to the catalog here.
          auto [create, insert] = emitter.select_into(*s.query, table);
          out.push_back(create);
          out.push_back(insert);
        } else {
          out.push_back(emitter.select(*s.query).sql);
        }
        break;
      case StatementKind::Insert: out.push_back(emitter.insert(s)); break;
      case StatementKind::Update: {
        bool quirky = false;
        // An UPDATE that sets any variable is listed as a row query, its value steps and the write
        // of each row, rather than as one statement.
        for (const tsql::SetItem& item : s.sets) quirky = quirky || !item.variable.empty();
        if (quirky) {
          tsql::RowUpdatePlan plan = emitter.row_update(s);
          out.push_back("-- row by row: " + plan.select_rows);
          for (const auto& step : plan.steps) out.push_back("-- step: " + step.value_sql);
          out.push_back("-- write: " + plan.write_row);
        } else {
          tsql::UpdatePlan plan = emitter.update(s);
          // An empty direct statement means the update takes two statements, fill then apply,
          // listed in that order.
          if (plan.direct.empty()) {
            out.push_back(plan.fill);
            out.push_back(plan.apply);
          } else {
            out.push_back(plan.direct);
          }
        }
        break;
      }
      case StatementKind::Delete: out.push_back(emitter.delete_rows(s)); break;
      case StatementKind::CreateTable: {
        tsql::TableInfo table;
        out.push_back(emitter.create_table(s, table));
        break;
      }
      case StatementKind::CreateView: out.push_back(emitter.create_view(s)); break;
      case StatementKind::If: out.push_back("-- if: " + emitter.condition(*s.condition)); break;
      case StatementKind::Declare:
        // Names are stored lower-cased so a later SET finds the type whatever case it uses.
        for (const tsql::VariableDecl& d : s.declarations) types[tsql::to_lower(d.name)] = d.type;
        out.push_back("-- declare");
        break;
      case StatementKind::SetVariable: {
        auto it = types.find(tsql::to_lower(s.variable));
        // A variable not declared earlier in this batch is translated with an unknown type rather
        // than failing.
        out.push_back("-- set: " + emitter.assignment(*s.value, it == types.end() ? TypeRef::unknown() : it->second));
        break;
      }
      // Any other kind is listed as its own source text behind a comment mark.
      default: out.push_back("-- " + s.text); break;
    }
  }
  return out;
}

}  // namespace qomar::db::sqlite
