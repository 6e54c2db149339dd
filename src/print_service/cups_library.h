#pragma once
// libcups, loaded when the first print job needs it rather than at start-up:
// the library and the thirty-odd libraries it pulls in (TLS, Kerberos,
// service discovery...) cost several milliseconds and megabytes that a
// session which never prints should not pay. The header gives the types and
// constants; the functions are reached only through the table below.

#include <cups/cups.h>

namespace lexi {

// Every libcups function the print service calls.
#define LEXI_CUPS_FUNCTIONS(X) \
  X(cupsCancelJob2)            \
  X(cupsDoRequest)             \
  X(cupsEncodeOptions2)        \
  X(cupsEncryption)            \
  X(cupsFreeDests)             \
  X(cupsGetNamedDest)          \
  X(cupsGetResponse)           \
  X(cupsGetOption)             \
  X(cupsLastErrorString)       \
  X(cupsServer)                \
  X(cupsSetPasswordCB2)        \
  X(cupsStartDocument)         \
  X(cupsUser)                  \
  X(cupsWriteRequestData)      \
  X(httpClose)                 \
  X(httpConnect2)              \
  X(httpError)                 \
  X(httpReconnect2)            \
  X(httpSeparateURI)           \
  X(httpSetTimeout)            \
  X(ippAddString)              \
  X(ippDelete)                 \
  X(ippFindAttribute)          \
  X(ippGetCount)               \
  X(ippGetInteger)             \
  X(ippGetStatusCode)          \
  X(ippGetString)              \
  X(ippNewRequest)             \
  X(ippPort)

// The functions of one loaded copy of libcups, each with its own type.
struct CupsLibrary {
#define LEXI_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  LEXI_CUPS_FUNCTIONS(LEXI_CUPS_POINTER)
#undef LEXI_CUPS_POINTER
};

// The shared library libcups is loaded from.
inline constexpr const char* kCupsLibraryName = "libcups.so.2";

// Loads the named library and looks up every function; raises 68 (printer
// not available) when the library or one of the functions is missing.
CupsLibrary LoadCupsLibrary(const char* libraryName);

// libcups, loaded on the first call (once per process, whether or not that
// works); raises 68 on every call when it could not be loaded.
const CupsLibrary& Cups();

}  // namespace lexi
