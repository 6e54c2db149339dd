/*
 * Appends copies of the sections of `after`, marking just the first, since numbering apart carries
 * on to those behind it.
 */
#include "documents/document.h"

namespace lexi::documents {

Document WithPartOnOddPages(Document document, const Document& after) {
  for (std::size_t i = 0; i < after.sections.size(); ++i) {
    Section section = after.sections[i];
    if (i == 0) {
      section.startsOddPage = true;
      section.numberedApart = true;
    }
    document.sections.push_back(std::move(section));
  }
  return document;
}

}  // namespace lexi::documents
