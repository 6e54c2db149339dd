#include "progress/class_progress.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

#include "import/list_text.h"
#include "cli/app/text_columns.h"
#include "cli/app/translation.h"
#include "console/utf8.h"

namespace lexi::cli {

namespace {

constexpr std::string_view kHistoryExtension = ".tsv";

struct FolderCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

// The learners' file names in the folder, sorted.
std::vector<std::string> HistoryFileNames(const std::string& path) {
  std::unique_ptr<DIR, FolderCloser> folder(opendir(path.c_str()));
  if (!folder) {
    throw CommandFailed(
        Format(Tr("the class folder %s cannot be read: %s"), path.c_str(), std::strerror(errno)));
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(folder.get())) {
    const std::string name = entry->d_name;
    if (name.size() > kHistoryExtension.size() && name.front() != '.' &&
        AsciiLowerCase(name).ends_with(kHistoryExtension)) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string LearnerOf(const std::string& fileName) {
  return Printable(fileName.substr(0, fileName.size() - kHistoryExtension.size()));
}

namespace {

std::string HeaderLine(const Study& study, ProgressFormat format, std::size_t learnerWidth) {
  std::string line = format == ProgressFormat::Tsv ? std::string(Tr("learner"))
                                                   : PaddedText(Tr("learner"), learnerWidth);
  for (const StudiedList& list : study.lists) {
    const std::string number = std::to_string(list.number);
    line += format == ProgressFormat::Tsv
                ? "\t" + number + "_right_percent\t" + number + "_due"
                : " " + RightAlignedText(Format(Tr("list %s"), number.c_str()), 10);
  }
  line += format == ProgressFormat::Tsv ? "\tproblem\n" : "\n";
  return line;
}

std::string LearnerLine(const Study& study, ProgressFormat format, const std::string& learner,
                        std::size_t learnerWidth, history::LocalDay today) {
  std::string line = format == ProgressFormat::Tsv ? learner : PaddedText(learner, learnerWidth);
  for (const StudiedList& list : study.lists) {
    const ProgressFigures f = FiguresOf(study, list.pairs, today);
    const std::string right = RightPercentText(f.recentRight, f.recentAnswers);
    line += format == ProgressFormat::Tsv
                ? Format("\t%s\t%ld", f.recentAnswers == 0 ? "" : right.c_str(), f.due)
                : Format(" %4s %5ld", right.c_str(), f.due);
  }
  if (format == ProgressFormat::Tsv) line += '\t';
  return line + "\n";
}

std::string UnreadableLine(ProgressFormat format, const std::string& learner,
                           std::size_t learnerWidth, std::size_t lists, const std::string& why) {
  if (format == ProgressFormat::Tsv) {
    std::string line = learner;
    for (std::size_t i = 0; i < lists; ++i) line += "\t\t";
    return line + "\t" + why + "\n";
  }
  return PaddedText(learner, learnerWidth) + " " + why + "\n";
}

}  // namespace

int ClassProgress(CommandContext& context, Study& study, const std::string& classFolder,
                  ProgressFormat format, history::LocalDay today) {
  const std::string path = PathInFolder(context, classFolder);
  const std::vector<std::string> names = HistoryFileNames(path);
  if (names.empty()) {
    throw CommandFailed(Format(Tr("no learner's history (NAME.tsv) in %s"), path.c_str()));
  }
  std::size_t learnerWidth = utf8::CharacterCount(Tr("learner"));
  for (const std::string& name : names) {
    learnerWidth = std::max(learnerWidth, utf8::CharacterCount(LearnerOf(name)));
  }
  if (format == ProgressFormat::Text) {
    context.out << Tr("Each list: right answers over the last 30 days, and pairs due today.")
                << '\n';
  }
  context.out << HeaderLine(study, format, learnerWidth);
  const history::PairBook unanswered = study.book;
  for (const std::string& name : names) {
    study.book = unanswered;
    study.counts = {};
    const std::string learner = LearnerOf(name);
    if (const int failure = ApplyHistory(study, path + "/" + name); failure != 0) {
      const std::string why = Format(Tr("cannot be read: %s"), std::strerror(failure));
      context.out << UnreadableLine(format, learner, learnerWidth, study.lists.size(), why);
      Warn(context.err, Format(Tr("the history of %s (%s) cannot be read: %s"), learner.c_str(),
                               name.c_str(), std::strerror(failure)));
      continue;
    }
    context.out << LearnerLine(study, format, learner, learnerWidth, today);
    if (study.counts.damaged > 0) {
      Warn(context.err, Format(TrN("%ld damaged line of the history of %s was skipped",
                                   "%ld damaged lines of the history of %s were skipped",
                                   static_cast<unsigned long>(study.counts.damaged)),
                               study.counts.damaged, learner.c_str()));
    }
  }
  return 0;
}

}  // namespace lexi::cli
