#pragma once
// What the two PDF drawers share with cairo: the stream callback that
// gathers the PDF's bytes in a string, the check that turns a cairo
// failure into an exception naming it, and the file's dates.

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <ctime>
#include <optional>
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

// Gives the PDF's creation and modification dates as `createdAt` (seconds
// since 1970, UTC) when it is set, so one input makes the same bytes; cairo
// puts the real time otherwise.
inline void SetPdfDates(cairo_surface_t* surface, std::optional<std::int64_t> createdAt) {
  if (!createdAt) return;
  const std::time_t time = static_cast<std::time_t>(*createdAt);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char date[32];  // "2026-03-14T10:00:00Z", as cairo takes a PDF date
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, date);
}

}  // namespace lexi::documents
