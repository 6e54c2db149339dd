#pragma once
// What the two PDF drawers share with cairo: the stream callback that
// gathers the PDF's bytes in a string, and the check that turns a cairo
// failure into an exception naming it.

#include <cairo.h>

#include <stdexcept>
#include <string>

namespace lexi::documents {

inline cairo_status_t AppendToString(void* closure, const unsigned char* data,
                                     unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

inline void CheckCairo(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cannot make the PDF: ") + cairo_status_to_string(status));
  }
}

}  // namespace lexi::documents
