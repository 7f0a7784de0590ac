#pragma once

#include <span>
#include <string_view>

namespace qomar::server {

// A file of the workbench page, compiled into the binary (cmake/workbench.cmake).
struct WebAsset {
  std::string_view path;          // as requested: "/", "/app.js"
  std::string_view content_type;  // "text/javascript; charset=utf-8"
  std::string_view body;
};

// Every file of the page; empty when the binary was built without it.
std::span<const WebAsset> web_assets();

}  // namespace qomar::server
