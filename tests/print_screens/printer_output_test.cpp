/*
 * Checks what reaches the printer for each printer type, and the text helpers that shape printed
 * Spanish and word pairs. The job tests build a Rig, set PrinterType on the shell, and then run
 * the opening, the lines and the ending in that order. Bytes gather in an open job, and the ending
 * turns them into one entry of rig.printer.jobs, so a test compares a whole printout as one
 * string. The helper tests need no printer: they convert their UTF-8 tables to CP437 first,
 * because the helpers work on single bytes of that code page.
 */
#include "print_screens/printer_output.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "print_screens/printer_bytes.h"
#include "support/harness.h"

namespace lexi {
namespace {

using testing::kFormFeed;
using testing::kIbmSetUp;
using testing::kLaserSetUp;
using testing::kSixEmptyLines;
using testing::Rig;

struct SequenceCase {
  // The opening and the ending are the exact bytes expected around the text; both are empty for a
  // type that gets neither.
  int printerType;
  std::string opening;
  std::string ending;
};

class PrinterSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(PrinterSequences, OpeningAndEndingOfEachType) {
  const SequenceCase& c = GetParam();
  Rig rig;
  rig.program->shell.PrinterType = c.printerType;
  PrintJobOpening(*rig.program);
  rig.program->printer.PrintLine("text");
  // The opening and the line must stay in one unfinished job. An entry here would mean the
  // printout had been split before its ending.
  EXPECT_TRUE(rig.printer.jobs.empty());
  PrintJobEnding(*rig.program);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  // For type 4 this is kLaserSetUp, then "text\r\n", then kFormFeed; for type 7 it is just
  // "text\r\n".
  EXPECT_EQ(rig.printer.jobs[0], c.opening + "text\r\n" + c.ending);
  EXPECT_FALSE(rig.printer.jobOpen);
}

// Types 0 and -2 lie outside 1 to 4 yet print as types 1 to 3 do, while 5 and 7 get no set-up and
// no ending. The ranges are therefore not symmetrical: low values fall back, high ones send
// nothing.
INSTANTIATE_TEST_SUITE_P(Types, PrinterSequences,
                         ::testing::Values(SequenceCase{1, kIbmSetUp, kSixEmptyLines},
                                           SequenceCase{2, kIbmSetUp, kSixEmptyLines},
                                           SequenceCase{3, kIbmSetUp, kSixEmptyLines},
                                           SequenceCase{4, kLaserSetUp, kFormFeed},
                                           SequenceCase{0, kIbmSetUp, kSixEmptyLines},
                                           SequenceCase{-2, kIbmSetUp, kSixEmptyLines},
                                           SequenceCase{5, "", ""}, SequenceCase{7, "", ""}),
                         [](const auto& info) {
                           // A test name may hold only letters, digits and underscores, so -2
                           // becomes "minus2".
                           int type = info.param.printerType;
                           return (type < 0 ? "minus" + std::to_string(-type)
                                            : std::to_string(type));
                         });

// Type 7 has no ending bytes, so closing the job cannot depend on having something to send. The
// printed line alone opens the job here, without PrintJobOpening.
TEST(PrintJobEnding, EndsTheJobEvenWhenNothingIsSent) {
  Rig rig;
  rig.program->shell.PrinterType = 7;
  rig.program->printer.PrintLine("only line");
  PrintJobEnding(*rig.program);
  ASSERT_EQ(rig.printer.jobs.size(), 1u);
  EXPECT_EQ(rig.printer.jobs[0], "only line\r\n");
}

struct PlainCase {
  const char* typed;  // UTF-8
  const char* plain;
};

class PlainLettersCases : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainLettersCases, TranslatesOnlyTheSmallAccentedLetters) {
  std::string typed = Utf8ToCp437(GetParam().typed);
  std::string plain = PlainLetters(typed);
  EXPECT_EQ(plain, Utf8ToCp437(GetParam().plain));
  // One byte replaces one byte, which keeps columns aligned on paper. The sizes match only because
  // both strings are CP437; in UTF-8 "ñ" takes two bytes and "n" one.
  EXPECT_EQ(plain.size(), typed.size());
}

// Both columns go through the same conversion, so a capital that CP437 lacks still compares equal
// as long as PlainLetters leaves its converted form alone. The opening "¿" becomes "?", but "¡"
// stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlainLettersCases,
    ::testing::Values(PlainCase{"¿Dónde está el niño?", "?Donde esta el nino?"},
                      PlainCase{"ÉL", "ÉL"}, PlainCase{"¡Sí!", "¡Si!"},
                      PlainCase{"áéíóúñü¿", "aeiounu?"}, PlainCase{"pingüino", "pinguino"},
                      PlainCase{"ÁÍÓÚÑÜ", "ÁÍÓÚÑÜ"}, PlainCase{"casa", "casa"}, PlainCase{"", ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(PlainLetters, LeavesEveryOtherByteAlone) {
  std::string all;
  // The counter is an int because an 8-bit one would wrap after 255 and the loop would not end.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string plain = PlainLetters(all);
  for (int b = 0; b < 256; ++b) {
    // These are CP437 codes, for instance 160 for "á", 164 for "ñ" and 168 for "¿". A new
    // translation in PlainLetters has to be added here too.
    bool translated = b == 160 || b == 130 || b == 161 || b == 162 || b == 163 || b == 164 ||
                      b == 129 || b == 168;
    EXPECT_EQ(plain[b] != all[b], translated) << "byte " << b;
  }
}

struct SpanishCase {
  int printerType;
  const char* printed;  // UTF-8
};

class PrintedSpanishCases : public ::testing::TestWithParam<SpanishCase> {};

// Type 3 shares its set-up and ending with types 1 and 2, so this is where it differs from them:
// its Spanish loses the accents.
TEST_P(PrintedSpanishCases, PlainOnlyForTypeThree) {
  Rig rig;
  rig.program->shell.PrinterType = GetParam().printerType;
  EXPECT_EQ(PrintedSpanish(*rig.program, Utf8ToCp437("el niño")), Utf8ToCp437(GetParam().printed));
}

INSTANTIATE_TEST_SUITE_P(Types, PrintedSpanishCases,
                         ::testing::Values(SpanishCase{1, "el niño"}, SpanishCase{2, "el niño"},
                                           SpanishCase{3, "el nino"}, SpanishCase{4, "el niño"},
                                           SpanishCase{0, "el niño"}, SpanishCase{7, "el niño"}),
                         [](const auto& info) { return std::to_string(info.param.printerType); });

struct PairLineCase {
  const char* first;
  const char* second;
  // The width applies to the first word and its dots, not to the whole line.
  int width;
  const char* line;
};

class PairLines : public ::testing::TestWithParam<PairLineCase> {};

TEST_P(PairLines, DotsFillUpToTheWidth) {
  const PairLineCase& c = GetParam();
  // "dog" with width 6 gets 6 - 3 = 3 dots before "perro". A first word as long as the width or
  // longer gets none and is not cut: "houses" with width 5 gives "housescasas".
  EXPECT_EQ(PairLine(c.first, c.second, c.width), c.line);
}

INSTANTIATE_TEST_SUITE_P(Widths, PairLines,
                         ::testing::Values(PairLineCase{"dog", "perro", 6, "dog...perro"},
                                           PairLineCase{"house", "casa", 5, "housecasa"},
                                           PairLineCase{"houses", "casas", 5, "housescasas"},
                                           PairLineCase{"", "nada", 3, "...nada"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace lexi
