/*
 * Lays out, measures and draws texts with one pango layout that is used again for each of them.
 * Prepare sets its font, width, alignment and text anew, so a call does not depend on the one
 * before; wrapping and hyphens are set once in the constructor. Rules and boxes go straight to
 * cairo. The cairo context is borrowed and must outlive the PdfText, which owns its pango objects.
 */
#include "documents/pdf_text.h"

#include <array>

namespace lexi::documents {

namespace {

constexpr double kRuleWidth = 0.6;
// A pattern of one length serves for both dash and space: 2.5 points on, 2.5 off.
constexpr double kDash = 2.5;

// The fonts of each role in regular type and in large type (a third larger).
constexpr std::array<const char*, 4> kRegularFonts = {
    "DejaVu Sans 10.5", "DejaVu Sans Bold 10.5", "DejaVu Sans Bold 13", "DejaVu Sans 7.5"};
// Both lists are indexed by FontRole, in the order of its values. A new role needs an entry in
// each and a longer array in Pango.
constexpr std::array<const char*, 4> kLargeFonts = {"DejaVu Sans 14", "DejaVu Sans Bold 14",
                                                    "DejaVu Sans Bold 17.3", "DejaVu Sans 10"};

template <typename T>
void Unref(T* object) {
  // GLib complains about an unref of null, which a field never filled would give.
  if (object != nullptr) g_object_unref(object);
}

}  // namespace

// A font map of its own, freed with the writer, rather than pango's default
// one that lives (with fontconfig's patterns) until the process ends.
struct PdfText::Pango {
  PangoFontMap* fonts = nullptr;
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  std::array<PangoFontDescription*, 4> descriptions{};
  std::array<double, 4> advances{};  // measured once
  ~Pango() {
    for (PangoFontDescription* description : descriptions) {
      if (description != nullptr) pango_font_description_free(description);
    }
    Unref(layout);
    Unref(context);
    Unref(fonts);
  }
};

PdfText::PdfText(cairo_t* cr, TypeSize size) : cr_(cr), pango_(new Pango) {
  pango_->fonts = pango_cairo_font_map_new();
  pango_->context = pango_font_map_create_context(pango_->fonts);
  pango_cairo_update_context(cr, pango_->context);
  // Points, not the 96 dots an inch of a screen.
  pango_cairo_context_set_resolution(pango_->context, 72);
  pango_->layout = pango_layout_new(pango_->context);
  pango_layout_set_wrap(pango_->layout, PANGO_WRAP_WORD_CHAR);
  // A word broken across rows gets no hyphen: the text read back from the
  // file is the text itself.
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  pango_layout_set_attributes(pango_->layout, attributes);
  pango_attr_list_unref(attributes);
  const auto& names = size == TypeSize::kLarge ? kLargeFonts : kRegularFonts;
  for (std::size_t i = 0; i < names.size(); ++i) {
    pango_->descriptions[i] = pango_font_description_from_string(names[i]);
  }
}

// Defined here because unique_ptr can delete a Pango only where the struct is complete.
PdfText::~PdfText() = default;

void PdfText::Prepare(const std::string& text, FontRole font, double width, Align align) {
  PangoLayout* layout = pango_->layout;
  pango_layout_set_font_description(layout, pango_->descriptions[static_cast<std::size_t>(font)]);
  // Pango counts 1024 units to a point, so 100 points are 102400. A width of zero or less becomes
  // -1, which turns wrapping off.
  pango_layout_set_width(layout, width > 0 ? static_cast<int>(width * PANGO_SCALE) : -1);
  pango_layout_set_alignment(layout, align == Align::kLeft    ? PANGO_ALIGN_LEFT
                                     : align == Align::kRight ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
}

int PdfText::Cell(const std::string& text, FontRole font, double x, double width, double baseline,
                  Align align, bool draw) {
  Prepare(text, font, width, align);
  if (draw && !text.empty()) {
    // Cairo places a layout by its top, so the first baseline's depth is taken off: a baseline at
    // 100 and an ascent of 9.75 put the top at 90.25.
    const double ascent = pango_layout_get_baseline(pango_->layout) / double(PANGO_SCALE);
    cairo_move_to(cr_, x, baseline - ascent);
    pango_cairo_show_layout(cr_, pango_->layout);
  }
  // At least 1, so that callers can count the further rows as rows - 1.
  return std::max(1, pango_layout_get_line_count(pango_->layout));
}

double PdfText::Width(const std::string& text, FontRole font) {
  Prepare(text, font, -1, Align::kLeft);
  int width = 0, height = 0;
  pango_layout_get_size(pango_->layout, &width, &height);
  return width / double(PANGO_SCALE);
}

double PdfText::RowAdvance(FontRole font) {
  double& advance = pango_->advances[static_cast<std::size_t>(font)];
  // Zero means not measured yet.
  if (advance > 0) return advance;
  // Two baselines are compared because the height of a single row need not be the distance to the
  // next. Baselines at 10240 and 22528 units give 12 points.
  Prepare("Ag\nAg", font, -1, Align::kLeft);
  PangoLayoutIter* rows = pango_layout_get_iter(pango_->layout);
  const int first = pango_layout_iter_get_baseline(rows);
  pango_layout_iter_next_line(rows);
  const int second = pango_layout_iter_get_baseline(rows);
  pango_layout_iter_free(rows);
  advance = (second - first) / double(PANGO_SCALE);
  return advance;
}

void PdfText::Stroke(double x1, double y1, double x2, double y2, bool dashed) {
  // Save and restore keep the line width and the dashes from reaching later drawing.
  cairo_save(cr_);
  cairo_set_line_width(cr_, kRuleWidth);
  if (dashed) cairo_set_dash(cr_, &kDash, 1, 0);
  cairo_move_to(cr_, x1, y1);
  cairo_line_to(cr_, x2, y2);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void PdfText::Rule(double x1, double x2, double y, bool dashed) { Stroke(x1, y, x2, y, dashed); }

void PdfText::UpRule(double x, double y1, double y2, bool dashed) { Stroke(x, y1, x, y2, dashed); }

// The stroke is centred on the edges, so the box reaches 0.3 points beyond the given size on each
// side.
void PdfText::Box(double x, double y, double width, double height) {
  cairo_save(cr_);
  cairo_set_line_width(cr_, kRuleWidth);
  cairo_rectangle(cr_, x, y, width, height);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

}  // namespace lexi::documents
