/*
 * Makes worksheets and their answer keys from a range of lists. QuizCommand loads the range into
 * one TestRecord, settles the seed, count, language and title, and has SheetsOf draw the sheets
 * for a class, for versions or for copies. Each sheet becomes a learner document and a key
 * document, which the key placement puts into one printout or two, and DeliverPrintouts gets them
 * all in one call. DefineQuizCommand supplies the request, in which an unset optional means that
 * the option was not typed and a default is to be worked out.
 */
#include "cli/commands/quiz_command.h"

#include <CLI/CLI.hpp>
#include <ctime>
#include <memory>
#include <random>

#include "cli/app/command_options.h"
#include "cli/app/list_reading.h"
#include "cli/app/translation.h"
#include "cli/documents/sheet_set.h"
#include "console/cp437.h"
#include "console/errors.h"
#include "console/text_number.h"
#include "documents/text_pages.h"
#include "lists/list_file.h"
#include "print_screens/printer_output.h"
#include "print_service/printer.h"
#include "results/test_lists.h"
#include "state/test_record.h"
#include "state/word_table.h"

namespace lexi::cli {

namespace {

// The list a number typed at the range screen names (7 and 007: esl7.DAT).
int RangeNumber(const std::string& text) {
  return static_cast<int>(RoundHalfEven(TextToNumber(text)));
}

// The refusals and the warning, for one list or a range of them.
std::string TooManyPairs(int first, int last) {
  // One list gets a wording of its own instead of "lists 3 to 3". The functions below do the same.
  if (first == last) {
    return Format(Tr("list %d holds more than 200 pairs; a test takes at most 200"), first);
  }
  return Format(Tr("lists %d to %d hold more than 200 pairs; a test takes at most 200"), first,
                last);
}

std::string TooFewPairs(int first, int last, int pairs) {
  // The plural follows the number of pairs, not the list numbers. TrN takes it unsigned, while the
  // message prints the int.
  const auto count = static_cast<unsigned long>(pairs);
  if (first == last) {
    return Format(TrN("list %d holds %d pair; a test needs at least 4",
                      "list %d holds %d pairs; a test needs at least 4", count),
                  first, pairs);
  }
  return Format(TrN("lists %d to %d hold %d pair; a test needs at least 4",
                    "lists %d to %d hold %d pairs; a test needs at least 4", count),
                first, last, pairs);
}

std::string FewerPairsThanAsked(int first, int last, int pairs) {
  const auto count = static_cast<unsigned long>(pairs);
  if (first == last) {
    // The count is passed twice because the text names it twice, once as pairs and once as
    // questions. The arguments must keep the order of the placeholders.
    return Format(TrN("list %d holds %d pair: the sheet asks %d question",
                      "list %d holds %d pairs: the sheet asks %d questions", count),
                  first, pairs, pairs);
  }
  return Format(TrN("lists %d to %d hold %d pair: the sheet asks %d question",
                    "lists %d to %d hold %d pairs: the sheet asks %d questions", count),
                first, last, pairs, pairs);
}

// Loads the lists one after another into the same record, so both limits apply to the range as a
// whole: lists of 2 and 3 pairs make 5 together and are enough. Throws on the first list that
// fails, leaving the record partly filled.
void LoadRange(TestRecord& record, CommandContext& context, int first, int last) {
  for (int number = first; number <= last; ++number) {
    bool loaded = false;
    try {
      loaded = LoadTestList(context.files, record, number);
    } catch (const ErrorRaised& failure) {
      // An error can leave the list's file open, so the files are closed before the exception
      // leaves. The refusal below does likewise.
      context.files.CloseAll();
      throw ListReadingFailed(context, ListLabel(number), failure);
    }
    // False means that the pairs no longer fit into one test, and the message names the whole
    // range rather than this list.
    if (!loaded) {
      context.files.CloseAll();
      throw CommandFailed(TooManyPairs(first, last));
    }
  }
  // Tested only after the last list, since a short list may be made up for by the next.
  if (record.PairCount < 4) {
    throw CommandFailed(TooFewPairs(first, last, record.PairCount));
  }
}

// The wordings are used as format strings: titleOfList must hold one number and titleOfLists two.
std::string DefaultTitle(const SheetWording& wording, int first, int last) {
  if (first == last) return Format(wording.titleOfList.c_str(), first);
  return Format(wording.titleOfLists.c_str(), first, last);
}

// The sheet as the printer's own text: the set-up sequence of the printer
// type, the pages in CP437 (plain letters for type 3) with CR LF, a form feed
// between two pages, the ending sequence.
void PrintSheetAsText(PrinterPort& printer, int printerType, const documents::Document& document) {
  PrintJobOpening(printer, printerType);
  const auto pages = documents::TextPages(document);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    // Sent before each page but the first: three pages take two form feeds, and none follows the
    // last page.
    if (page > 0) printer.SendRaw("\f");
    for (const std::string& line : pages[page]) {
      // The document's text is UTF-8, so it is turned into CP437 first, and the result is then
      // fitted to the printer type.
      printer.PrintLine(PrintedSpanish(printerType, Utf8ToCp437(line)));
    }
  }
  PrintJobEnding(printer, printerType);
}

// The sheets the request asks for: one per learner of a class, versions, or
// copies (one sheet being one copy).
std::vector<Sheet> SheetsOf(CommandContext& context, const QuizRequest& request,
                            const TestRecord& loaded, const SheetChoice& choice,
                            const WorksheetTexts& texts, std::uint32_t seed) {
  // The first choice that is set decides: class, then versions, then copies. The parser keeps the
  // three apart, so this order matters only for a request built elsewhere.
  if (!request.classFolder.empty()) {
    RandomGenerator random;
    // One generator, seeded once, is handed to ClassOrders and then to LearnerSheets. The orders
    // also draw on the folder and the time, so the seed is not the only thing that shapes a
    // class's sheets.
    random.Seed(seed);
    const std::vector<LearnerOrder> orders =
        ClassOrders(context, loaded, request.classFolder, request.now, random);
    return LearnerSheets(loaded, choice, texts, random, orders);
  }
  if (!request.versions.empty()) {
    return VersionsOfSheet(loaded, choice, texts, seed, request.versions);
  }
  return CopiesOfSheet(loaded, choice, texts, seed, request.copies);
}

// A document that a raw printer gets as its own text.
Printout TextPrintout(const documents::Document& document, const std::string& jobName,
                      const std::string& file = {}) {
  // The function runs later, when the printout is delivered, so it holds a shared copy of the
  // document and not a reference to the caller's.
  auto shared = std::make_shared<const documents::Document>(document);
  return {document, jobName,
          [shared](PrinterPort& printer, int printerType) {
            PrintSheetAsText(printer, printerType, *shared);
          },
          file};
}

std::uint32_t RandomSeed() {
  std::random_device device;
  // Both bounds are included, so a seed has one to six digits. It is written on the sheet, and
  // typing it after --seed repeats the draw.
  return std::uniform_int_distribution<std::uint32_t>(1, 999999)(device);
}

}  // namespace

int QuizCommand(CommandContext& context, const QuizRequest& request) {
  const int first = RangeNumber(request.first);
  // Without LAST the range is the first list alone.
  const int last = request.last.empty() ? first : RangeNumber(request.last);
  if (first > last) {
    throw CommandFailed(Format(Tr("the first list (%d) comes after the last (%d)"), first, last));
  }
  auto record = std::make_unique<TestRecord>();
  LoadRange(*record, context, first, last);
  const std::uint32_t seed = request.seed.value_or(RandomSeed());
  // All the pairs are asked unless --pairs says otherwise. With 12 pairs in the range and
  // --pairs=20, the warning is given and count becomes 12.
  int count = request.pairs.value_or(record->PairCount);
  if (count > record->PairCount) {
    Warn(context.err, FewerPairsThanAsked(first, last, record->PairCount));
    count = record->PairCount;
  }
  const SheetLanguage language = request.language.value_or(DefaultSheetLanguage());
  const SheetWording& wording = WordingFor(language);
  // A title given as empty is kept, for a sheet without one. A print job still needs a name, so
  // the line below falls back to the default title for it.
  const std::string title = request.title.value_or(DefaultTitle(wording, first, last));
  const std::string jobName = title.empty() ? DefaultTitle(wording, first, last) : title;
  const SheetChoice choice{count, request.direction, request.kind, language};
  const std::vector<Sheet> sheets = SheetsOf(
      context, request, *record, choice,
      {title, SheetDate(DocumentDay(), language), Format(wording.seed.c_str(), seed)}, seed);
  // Repeated texts can leave a sheet with fewer questions than count: 12 pairs with one text
  // standing twice may give 11. Only the first sheet is looked at, so a set gets one warning and
  // not one per sheet.
  if (static_cast<int>(sheets.front().questions.size()) < count) {
    const int asked = static_cast<int>(sheets.front().questions.size());
    Warn(context.err,
         Format(TrN("a text that stands more than once in the range is asked once: the sheet "
                    "asks %d question",
                    "a text that stands more than once in the range is asked once: the sheet "
                    "asks %d questions",
                    static_cast<unsigned long>(asked)),
                asked));
  }
  const OutputChoice& output = request.output;
  // Without --key the placement depends on the output: a job of its own when printing, the end of
  // the sheet when --to is given.
  const KeyPlacement placement =
      request.key.value_or(output.to.empty() ? KeyPlacement::kSeparate : KeyPlacement::kEnd);
  // Standard output can carry only one document. Only a typed --key=separate gets here, because
  // the default with --to is the end of the sheet. The refusal comes before any document is built.
  if (placement == KeyPlacement::kSeparate && output.to == "-") {
    throw CommandFailed(Tr("--key=separate writes the key to a file of its own, not to "
                           "standard output: --key=end, none or only"));
  }
  // Each sheet with its key as --key places it; a set's learner pages go to
  // one file, its keys to the other.
  std::vector<Printout> printouts;
  for (const Sheet& sheet : sheets) {
    // Made anew for each sheet because the order of the matching column differs from sheet to
    // sheet.
    const SheetOptions options{request.kind, request.direction, request.points, request.size,
                               sheet.matchOrder};
    // In a mixed sheet the learner cannot tell from the direction which language to answer in, so
    // the questions are marked with it. The key is made from the unmarked questions.
    const documents::Document student = StudentDocument(
        request.direction == QuizDirection::kMixed ? WithAnswerLanguage(sheet.questions, wording)
                                                   : sheet.questions,
        sheet.texts, wording.labels, options);
    const documents::Document key =
        KeyDocument(sheet.questions, sheet.texts, wording.labels, options);
    // A single sheet's job carries the title; in a set each job carries its sheet's label, which
    // tells them apart.
    const std::string sheetJob = sheets.size() == 1 ? jobName : sheet.label;
    const std::string keyJob = Format(wording.keyJob.c_str(), sheetJob.c_str());
    switch (placement) {
      case KeyPlacement::kSeparate:
        printouts.push_back(TextPrintout(student, sheetJob));
        // The learner pages go in before their key, and the key carries a file name made from
        // --to, which sends it to a file of its own.
        printouts.push_back(TextPrintout(key, keyJob, KeyFileName(output.to)));
        break;
      case KeyPlacement::kNone: printouts.push_back(TextPrintout(student, sheetJob)); break;
      case KeyPlacement::kOnly: printouts.push_back(TextPrintout(key, keyJob)); break;
      case KeyPlacement::kEnd:
        printouts.push_back(
            TextPrintout(documents::WithPartOnOddPages(student, key), sheetJob));
        break;
    }
  }
  // Nothing is delivered until every sheet has been built, so an error on a later sheet does not
  // leave half a set printed.
  return DeliverPrintouts(context, output, printouts);
}

// Options whose absence matters are parsed into plain fields of Arguments and copied into the
// request's optionals only when they were typed. The others are bound straight to the request
// inside Arguments.
CommandDefinition DefineQuizCommand(CLI::App& app) {
  struct Arguments {
    QuizRequest request;
    std::string direction = "en-es";
    std::string type = "typed";
    int pairs = 0;
    std::uint32_t seed = 0;
    std::string versions;
    std::string title;
    std::string key;
    std::string language;
  };
  auto arguments = std::make_shared<Arguments>();
  QuizRequest& request = arguments->request;
  CLI::App* command = app.add_subcommand(
      "quiz", Tr("a worksheet with its answer key from lists FIRST to LAST, printed or as a PDF"));
  AddListNumberArgument(*command, "FIRST", request.first, Tr("the first list"))->required();
  AddListNumberArgument(*command, "LAST", request.last,
                        Tr("the last list (FIRST alone without it)"));
  CLI::Option* pairs = command
                           ->add_option("--pairs", arguments->pairs,
                                        Tr("how many questions (all the pairs without it)"))
                           ->check(NumberBetween(1, 200))
                           ->type_name("N")
                           ->take_last();
  command
      ->add_option("--direction", arguments->direction, Tr("what is asked: en-es, es-en or mixed"))
      ->check(OneOf({"en-es", "es-en", "mixed"}))
      ->type_name("en-es|es-en|mixed")
      ->take_last();
  command
      ->add_option("--type", arguments->type,
                   Tr("typed answers, multiple choice, two columns to match or a list to fold"))
      ->check(OneOf({"typed", "choice", "matching", "foldover"}))
      ->type_name("typed|choice|matching|foldover")
      ->take_last();
  command
      ->add_option("--points", request.points,
                   Tr("points per question: a score box with the total on the sheet"))
      ->check(NumberBetween(1, 100))
      ->type_name("N")
      ->take_last();
  CLI::Option* seed =
      command
          ->add_option("--seed", arguments->seed, Tr("the seed of the draw, to make a sheet again"))
          ->check(NotEmpty())
          ->type_name("S")
          ->take_last();
  CLI::Option* title =
      command->add_option("--title", arguments->title, Tr("the sheet's title (empty: none)"))
          ->type_name("TEXT")
          ->take_last();
  CLI::Option* key =
      command
          ->add_option("--key", arguments->key,
                       Tr("the answer key: a job or file of its own (FILE-key.pdf; the default "
                          "when printing), none, only the key, or at the end of the sheet (the "
                          "default in a file)"))
          ->check(OneOf({"separate", "none", "only", "end"}))
          ->type_name("separate|none|only|end")
          ->take_last();
  CLI::Option* language =
      command
          ->add_option("--language", arguments->language,
                       Tr("the language of the sheet's headings and date: es or en (default: the "
                          "locale's when it is one of them, else es)"))
          ->check(OneOf({"es", "en"}))
          ->type_name("es|en")
          ->take_last();
  AddTypeSizeOption(*command, request.size);
  AddOutputOptions(*command, request.output);
  // Declared before --versions and --class, which need its pointer to exclude it.
  CLI::Option* copies =
      command
          ->add_option("--copies", request.copies,
                       Tr("N sheets of the range, each with its own seed and key"))
          ->check(NumberBetween(1, 100))
          ->type_name("N")
          ->take_last();
  CLI::Option* versions =
      command
          ->add_option("--versions", arguments->versions,
                       Tr("versions of the same questions in other orders, with other options"))
          ->check(CLI::Validator(
              [](std::string& text) -> std::string {
                // VersionLetters gives an empty result for a text it refuses, and an empty message
                // tells CLI11 that the text is accepted.
                if (!VersionLetters(text).empty()) return {};
                return Format(Tr("%s is not two or more different letters, such as A,B"),
                              text.c_str());
              },
              "", "VersionLetters"))
          ->type_name("A,B")
          ->take_last()
          ->excludes(copies);
  command
      ->add_option("--class", request.classFolder,
                   Tr("one sheet per learner's history in DIR, the learner's weak pairs first"))
      ->check(NotEmpty())
      ->type_name("DIR")
      ->take_last()
      ->excludes(copies)
      ->excludes(versions);
  command->footer(
      Tr("Examples:\n"
         "  lexivanta quiz 3 --copies=30 --type=choice --to=clase.pdf\n"
         "  lexivanta quiz 3 5 --pairs=20 --versions=A,B --type=choice --printer=aula\n"
         "  lexivanta quiz 3 5 --pairs=15 --class=historias --to=repaso.pdf"));
  // The option pointers belong to the app, which therefore has to live until the command has run.
  return {command, [arguments, pairs, seed, title, key, language](CommandContext& context) {
            // Works on a copy, so the parsed arguments stay as they were typed.
            QuizRequest request = arguments->request;
            if (language->count() > 0) request.language = SheetLanguageNamed(arguments->language);
            if (key->count() > 0) request.key = KeyPlacementNamed(arguments->key);
            // Asks whether --title was typed and not whether it holds text, since an empty title
            // is a choice of its own.
            if (title->count() > 0) request.title = arguments->title;
            // Without --versions the text is empty and so is the result, which lets SheetsOf go on
            // to copies.
            request.versions = VersionLetters(arguments->versions);
            request.now = static_cast<std::int64_t>(std::time(nullptr));
            if (pairs->count() > 0) request.pairs = arguments->pairs;
            if (seed->count() > 0) request.seed = arguments->seed;
            // The parser has let only the listed names through, so the last branch stands for
            // "en-es" alone. The sheet type below works the same way with "typed"; a new name
            // needs a branch here as well as in OneOf, or it would silently become the default.
            request.direction = arguments->direction == "es-en" ? QuizDirection::kSpanishToEnglish
                                : arguments->direction == "mixed"
                                    ? QuizDirection::kMixed
                                    : QuizDirection::kEnglishToSpanish;
            request.kind = arguments->type == "choice"     ? SheetKind::kChoice
                           : arguments->type == "matching" ? SheetKind::kMatching
                           : arguments->type == "foldover" ? SheetKind::kFoldover
                                                           : SheetKind::kTyped;
            return QuizCommand(context, request);
          }};
}

}  // namespace lexi::cli
