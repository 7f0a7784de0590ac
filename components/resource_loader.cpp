/*
 * Answers LoadString from a built-in caption table rather than from a file. The base name and
 * language set through ResFileBaseName and LanguageID are checked on every lookup, and the Chinese
 * key is mapped to the English or Traditional Chinese text. The index from key to caption is built
 * once, on the first lookup that needs it, and is then shared.
 */
#include "components/resource_loader.h"

#include <string>
#include <unordered_map>

#include "components/resources/qomarap_captions.h"
#include "platform/text.h"

namespace qomar::components {
namespace {

constexpr std::string_view kBaseName = "QomArAp";
// No resource file for the base name and language asked for.
constexpr int32_t kResourceNotFound = static_cast<int32_t>(0x80070002);

using CaptionIndex = std::unordered_map<std::string_view, const QomArApCaption*>;

const CaptionIndex& caption_index() {
  // The index is filled by a lambda on the first call. emplace never overwrites, so if a key were
  // repeated, the first caption would be kept.
  static const CaptionIndex index = [] {
    CaptionIndex built;
    for (const QomArApCaption& caption : qomarap_captions()) built.emplace(caption.chinese, &caption);
    return built;
  }();
  return index;
}

}  // namespace

std::string ResourceLoader::LoadString(const std::string& key) {
  const std::string language = to_lower_ascii(language_);
  // The base name is compared ignoring case and the language is lower-cased first, so "qomarap"
  // with "CHS" passes. An unset, empty base name or language raises, and the message quotes the
  // language as it was set.
  if (!iequals(base_name_, kBaseName) || (language != "chs" && language != "en" && language != "cht")) {
    throw AutomationError(kResourceNotFound, std::string(kProgId), "no resource file " + base_name_ + "." + language_);
  }
  // "chs" returns the key without consulting the index.
  if (language == "chs") return key;
  auto found = caption_index().find(key);
  // In "en" or "cht", a key with no caption comes back unchanged.
  if (found == caption_index().end()) return key;
  return std::string(language == "en" ? found->second->english : found->second->traditional_chinese);
}

const MethodTable<ResourceLoader>& ResourceLoader::method_table() {
  static const MethodTable<ResourceLoader> table =
      MethodTable<ResourceLoader>()
          .add({"ResFileBaseName", {{"sBaseName", "String"}}, ""},
               [](ResourceLoader& self, std::vector<Variant>& args) {
                 // ResFileBaseName and LanguageID act as setters returning Empty. They may come in
                 // any order, but both must be set before LoadString succeeds.
                 self.SetResFileBaseName(args[0].to_string("sBaseName"));
                 return Variant();
               })
          .add({"LanguageID", {{"sLanguage", "String"}}, ""},
               [](ResourceLoader& self, std::vector<Variant>& args) {
                 self.SetLanguageID(args[0].to_string("sLanguage"));
                 return Variant();
               })
          .add({"LoadString", {{"sKey", "String"}}, "String"},
               [](ResourceLoader& self, std::vector<Variant>& args) {
                 return Variant(self.LoadString(args[0].to_string("sKey")));
               })
          .add({"Unload", {}, ""}, [](ResourceLoader& self, std::vector<Variant>&) {
            // Unload does nothing, so the base name and language stay set for later lookups.
            self.Unload();
            return Variant();
          });
  return table;
}

Variant ResourceLoader::invoke(std::string_view method, std::vector<Variant>& args) {
  return method_table().invoke(*this, kProgId, method, args);
}

}  // namespace qomar::components
