// QOMRESLOADER.Loader: translations of the reports' Chinese captions.
//
// The loader serves the resource base "QomArAp" in three languages: "chs"
// answers the caption itself, "en" and "cht" the shipped translations (the
// language code ignores letter case). A caption without a translation comes
// back unchanged. Any other base name or language raises, so that the caller
// falls back to the Chinese text.
#pragma once

#include <string>
#include <string_view>

#include "frame/suite_components.h"

namespace qomar::components {

class ResourceLoader final : public frame::ResourceLoader {
 public:
  static const MethodTable<ResourceLoader>& method_table();

  std::string type_name() const override { return "QOMRESLOADER.Loader"; }
  Variant invoke(std::string_view method, std::vector<Variant>& args) override;

  void SetResFileBaseName(const std::string& base_name) override { base_name_ = base_name; }
  void SetLanguageID(const std::string& language) override { language_ = language; }
  std::string LoadString(const std::string& key) override;
  void Unload() override {}

 private:
  std::string base_name_;
  std::string language_;
};

}  // namespace qomar::components
