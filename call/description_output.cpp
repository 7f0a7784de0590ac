/*
 * Renders a frame::ReportDescription in two forms: aligned text for people, and one JSON document.
 * Both walk the title, then the options, then each rowset's columns, row markers, chart, drills
 * and contact fields. Shared helpers keep the three caption languages in the fixed order chs, cht,
 * en. drill_json and contact_json are reused for the nested parts of the JSON. The text form
 * measures the widest key or column name first, so that the later fields line up in one column.
 */
#include "call/description_output.h"

#include <nlohmann/json.hpp>

#include <string>

namespace qomar::call {
namespace {

std::string three_languages(const frame::Caption& caption) {
  return caption.in("chs") + " / " + caption.in("cht") + " / " + caption.in("en");
}

nlohmann::json caption_json(const frame::Caption& caption) {
  return {{"chs", caption.in("chs")}, {"cht", caption.in("cht")}, {"en", caption.in("en")}};
}

// "Long, required, 1900..9999" or "Boolean, default True" or "Text, one of Customer, Department, Employee".
std::string option_facts(const frame::OptionDescription& option) {
  // Each fact is appended only when it is set. A one-sided bound leaves the other side empty: min
  // 1 with no max gives ", 1..", and max 12 alone gives ", ..12".
  std::string facts(frame::option_type_name(option.type));
  if (option.required) facts += ", required";
  if (!option.default_value.empty()) facts += ", default " + std::string(option.default_value);
  if (option.min || option.max) {
    facts += ", " + (option.min ? std::to_string(*option.min) : std::string()) + ".." +
             (option.max ? std::to_string(*option.max) : std::string());
  }
  if (!option.choices.empty()) {
    facts += ", one of";
    for (std::size_t i = 0; i < option.choices.size(); ++i) {
      facts += (i == 0 ? " " : ", ") + std::string(option.choices[i]);
    }
  }
  if (option.internal) facts += ", set by the engine";
  return facts;
}

// Always adds one separating space, so text exactly `width` long still stays apart from the next
// field. Longer text is not cut and pushes the rest of the line right; "Year" at width 6 gives
// "Year   ".
std::string padded(std::string_view text, std::size_t width) {
  std::string result(text);
  if (result.size() < width) result.append(width - result.size(), ' ');
  return result + " ";
}

template <class Item, class Name>
std::size_t widest(const std::vector<Item>& items, Name name) {
  std::size_t width = 0;
  for (const Item& item : items) width = std::max(width, std::string_view(name(item)).size());
  return width;
}

// "NewLedger.GetSubLdg with CustomerID = FCustomer, bAnaByCustomer = False".
std::string drill_text(const frame::Drill& drill) {
  // An option naming a field prints that field bare, while one without a field prints its fixed
  // value in quotes. Conditions after "when" are joined with " and ".
  std::string text(drill.method);
  for (std::size_t i = 0; i < drill.options.size(); ++i) {
    const frame::DrillOption& option = drill.options[i];
    text += (i == 0 ? " with " : ", ") + std::string(option.key) + " = " +
            (option.field.empty() ? "\"" + std::string(option.value) + "\"" : std::string(option.field));
  }
  for (std::size_t i = 0; i < drill.when.size(); ++i) {
    text += (i == 0 ? ", when " : " and ") + std::string(drill.when[i].key) + " is " + std::string(drill.when[i].value);
  }
  return text;
}

}  // namespace

// Each option carries either "field" or "value", never both, chosen by whether field is empty.
// Conditions in "when" always carry a value.
nlohmann::json drill_json(const frame::Drill& drill) {
  nlohmann::json options = nlohmann::json::array();
  for (const frame::DrillOption& option : drill.options) {
    options.push_back(option.field.empty() ? nlohmann::json{{"key", option.key}, {"value", option.value}}
                                           : nlohmann::json{{"key", option.key}, {"field", option.field}});
  }
  nlohmann::json when = nlohmann::json::array();
  for (const frame::DrillOption& condition : drill.when) {
    when.push_back({{"key", condition.key}, {"value", condition.value}});
  }
  return {{"method", drill.method}, {"options", std::move(options)}, {"when", std::move(when)}};
}

void write_description_text(std::ostream& out, const frame::ReportDescription& description) {
  out << description.method << ": " << three_languages(description.title) << "\n";
  if (description.options.empty()) {
    out << "\nOptions: none\n";
  } else {
    out << "\nOptions:\n";
    // The widest key sets the column width. The second line of each option is indented by width +
    // 1, so the meaning starts under the facts, which padded placed width + 1 characters after the
    // key.
    const std::size_t width = widest(description.options, [](const auto& o) { return o.key; });
    for (const frame::OptionDescription& option : description.options) {
      out << "  " << padded(option.key, width) << option_facts(option) << "; " << three_languages(option.caption)
          << "\n  " << std::string(width + 1, ' ') << option.meaning << "\n";
    }
  }
  for (const frame::RowsetDescription& rowset : description.rowsets) {
    out << "\n"
        << (rowset.name.empty() ? std::string("Result") : "Rowset " + std::string(rowset.name)) << ": "
        << three_languages(rowset.caption) << "\n";
    const std::size_t width = widest(rowset.columns, [](const auto& c) { return c.name; });
    for (const frame::ColumnDescription& column : rowset.columns) {
      // Kind is padded to 14 and shown/hidden to 6, the length of "hidden", so the captions line
      // up on every column line.
      out << "  " << padded(column.name, width) << padded(frame::column_kind_name(column.kind), 14)
          << padded(column.shown ? "shown" : "hidden", 6) << three_languages(column.caption);
      if (!column.present_when.empty()) out << " (with " << column.present_when << ")";
      out << "\n";
    }
    out << "  rows: ";
    // With no markers the line reads "all detail"; otherwise the markers follow, separated by ";
    // ".
    if (rowset.rows.empty()) out << "all detail";
    for (std::size_t i = 0; i < rowset.rows.size(); ++i) {
      const frame::RowMarker& marker = rowset.rows[i];
      out << (i == 0 ? "" : "; ") << frame::row_kind_name(marker.kind) << " where " << marker.column << " = "
          << (marker.caption ? "caption " : "") << "\"" << marker.value << "\"";
    }
    out << "\n  chart: " << frame::chart_name(rowset.chart) << "\n";
    for (const frame::RowsetDescription::RowDrill& drill : rowset.drills) {
      out << "  drill: " << drill.cell << " opens " << drill_text(drill.drill) << "\n";
    }
    // Contact lines appear only for a rowset whose contact id is set. The aging line appears only
    // when the aging drill names a method.
    if (!rowset.contact.id.empty()) {
      out << "  sent per contact: " << rowset.contact.id << ", " << rowset.contact.number << ", " << rowset.contact.name
          << "\n";
      if (!rowset.contact.aging.method.empty()) out << "  aging: " << drill_text(rowset.contact.aging) << "\n";
    }
  }
}

nlohmann::json contact_json(const frame::RowsetDescription::ContactFields& contact) {
  nlohmann::json item = {{"id", contact.id}, {"number", contact.number}, {"name", contact.name}};
  // As in the text form, aging is included only when the aging drill names a method.
  if (!contact.aging.method.empty()) item["aging"] = drill_json(contact.aging);
  return item;
}

void write_description_json(std::ostream& out, const frame::ReportDescription& description) {
  nlohmann::json options = nlohmann::json::array();
  for (const frame::OptionDescription& option : description.options) {
    // An empty default becomes JSON null rather than an empty string.
    nlohmann::json item = {{"key", option.key},
                           {"type", frame::option_type_name(option.type)},
                           {"required", option.required},
                           {"default", option.default_value.empty() ? nlohmann::json() : option.default_value},
                           {"caption", caption_json(option.caption)},
                           {"meaning", option.meaning},
                           {"internal", option.internal}};
    // choices, min and max appear only when set, so readers must treat them as optional keys.
    if (!option.choices.empty()) item["choices"] = option.choices;
    if (option.min) item["min"] = *option.min;
    if (option.max) item["max"] = *option.max;
    options.push_back(std::move(item));
  }
  nlohmann::json rowsets = nlohmann::json::array();
  for (const frame::RowsetDescription& rowset : description.rowsets) {
    nlohmann::json columns = nlohmann::json::array();
    for (const frame::ColumnDescription& column : rowset.columns) {
      nlohmann::json item = {{"name", column.name},
                             {"caption", caption_json(column.caption)},
                             {"kind", frame::column_kind_name(column.kind)},
                             {"shown", column.shown}};
      // present_when is likewise left out when it is empty.
      if (!column.present_when.empty()) item["present_when"] = column.present_when;
      columns.push_back(std::move(item));
    }
    nlohmann::json rows = nlohmann::json::array();
    for (const frame::RowMarker& marker : rowset.rows) {
      rows.push_back({{"column", marker.column},
                      {"value", marker.value},
                      {"caption", marker.caption},
                      {"kind", frame::row_kind_name(marker.kind)}});
    }
    nlohmann::json drills = nlohmann::json::array();
    for (const frame::RowsetDescription::RowDrill& drill : rowset.drills) {
      nlohmann::json item = drill_json(drill.drill);
      item["cell"] = drill.cell;
      drills.push_back(std::move(item));
    }
    // name stays a plain string even when empty, unlike the "Result" heading of the text form.
    nlohmann::json item = {
        {"name", rowset.name},     {"caption", caption_json(rowset.caption)},  {"columns", std::move(columns)},
        {"rows", std::move(rows)}, {"chart", frame::chart_name(rowset.chart)}, {"drills", std::move(drills)}};
    // contact is present only when the contact id is set.
    if (!rowset.contact.id.empty()) item["contact"] = contact_json(rowset.contact);
    rowsets.push_back(std::move(item));
  }
  const nlohmann::json document = {{"method", description.method},
                                   {"title", caption_json(description.title)},
                                   {"options", std::move(options)},
                                   {"rowsets", std::move(rowsets)}};
  // Printed with two-space indentation and ended with a newline.
  out << document.dump(2) << "\n";
}

}  // namespace qomar::call
