// Loading libcups on first use.
#include "print_service/cups_library.h"

#include <dlfcn.h>

#include <string>

#include "console/errors.h"

namespace lexi {

namespace {

[[noreturn]] void Unavailable(const std::string& why) {
  throw ErrorRaised(error::kPrinterNotAvailable, why);
}

template <typename Function>
void Resolve(void* library, const char* name, Function& function) {
  void* address = dlsym(library, name);
  if (address == nullptr) Unavailable(std::string("libcups has no ") + name);
  function = reinterpret_cast<Function>(address);
}

// The outcome of the one attempt a process makes.
struct Loaded {
  CupsLibrary functions;
  std::string failure;  // empty when loaded
};

Loaded LoadOnce() {
  try {
    return {LoadCupsLibrary(kCupsLibraryName), {}};
  } catch (const ErrorRaised& failure) {
    return {{}, failure.detail()};
  }
}

}  // namespace

CupsLibrary LoadCupsLibrary(const char* libraryName) {
  // Stays loaded for the rest of the process: the functions are kept.
  void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    Unavailable(std::string("cannot load ") + libraryName + ": " + (why ? why : "unknown"));
  }
  CupsLibrary cups;
  try {
#define LEXI_CUPS_RESOLVE(name) Resolve(library, #name, cups.name);
    LEXI_CUPS_FUNCTIONS(LEXI_CUPS_RESOLVE)
#undef LEXI_CUPS_RESOLVE
  } catch (const ErrorRaised&) {
    dlclose(library);
    throw;
  }
  return cups;
}

const CupsLibrary& Cups() {
  static const Loaded loaded = LoadOnce();
  if (!loaded.failure.empty()) Unavailable(loaded.failure);
  return loaded.functions;
}

}  // namespace lexi
