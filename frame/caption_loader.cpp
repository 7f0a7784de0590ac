#include "frame/caption_loader.h"

#include <mutex>
#include <shared_mutex>
#include <utility>

namespace qomar::frame {

namespace {

// Guards the reference; LoadString runs under the shared lock and Unload
// under the exclusive one, so a loader is never unloaded mid-lookup.
std::shared_mutex& loader_mutex() {
  static std::shared_mutex mutex;
  return mutex;
}

std::shared_ptr<ResourceLoader>& library_loader() {
  static std::shared_ptr<ResourceLoader> loader;
  return loader;
}

}  // namespace

void LibraryCaptionLoader::replace(std::shared_ptr<ResourceLoader> loader) {
  std::shared_ptr<ResourceLoader> previous;
  {
    std::unique_lock lock(loader_mutex());
    previous = std::exchange(library_loader(), std::move(loader));
  }
  // `previous` goes out of scope here, outside the lock: a loader's
  // destructor may take its time.
}

std::string LibraryCaptionLoader::load_string(ResourceLoader& loader, const std::string& key) {
  std::shared_lock lock(loader_mutex());
  return loader.LoadString(key);
}

void LibraryCaptionLoader::release() {
  std::unique_lock lock(loader_mutex());
  std::shared_ptr<ResourceLoader> loader = std::exchange(library_loader(), nullptr);
  if (!loader) return;
  try {
    loader->Unload();
  } catch (...) {
    // A failing Unload changes nothing for the caller.
  }
  lock.unlock();
  loader.reset();
}

bool LibraryCaptionLoader::held() {
  std::shared_lock lock(loader_mutex());
  return library_loader() != nullptr;
}

}  // namespace qomar::frame
