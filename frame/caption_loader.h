// The library-wide caption loader.
//
// Localising a caption creates a resource loader and keeps it as the
// library's loader, replacing the previous one; destroying a data source
// unloads and releases it, so that the next caption creates a fresh one.
// Report objects run on several threads at once: the reference is guarded,
// every caption works on its own strong reference, and a loader is unloaded
// only while no caption is inside its LoadString.
#pragma once

#include <memory>
#include <string>

#include "frame/suite_components.h"

namespace qomar::frame {

class LibraryCaptionLoader {
 public:
  // Keeps `loader` as the library's loader, replacing (not unloading) the previous one.
  static void replace(std::shared_ptr<ResourceLoader> loader);
  // Calls `loader->LoadString(key)` so that no release runs meanwhile.
  static std::string load_string(ResourceLoader& loader, const std::string& key);
  // Unloads the library's loader, when there is one (errors ignored), and releases it.
  static void release();
  // True while the library holds a loader.
  static bool held();
};

}  // namespace qomar::frame
