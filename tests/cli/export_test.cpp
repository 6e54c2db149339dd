// Exporting a list: what LoadList would load, in UTF-8, one pair a line.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "support/cli_rig.h"

namespace lexi::testing {
namespace {

// Each pair is two fields, both closed by a comma: Records(2) gives "w1,p,w2,p,", and a count of 0
// gives an empty list.
std::string Records(int count) {
  std::string records;
  for (int i = 1; i <= count; ++i) records += "w" + std::to_string(i) + ",p,";
  return records;
}

TEST(Export, AccentedLettersBecomeUtf8) {
  CliRig rig;
  rig.Put("esl3.DAT", Cp("tree,árbol,boy,niño,why,¿por qué?,penguin,pingüino,"));
  const CliResult csv = rig.RunHere({"export", "3"});
  EXPECT_EQ(csv.status, 0);
  // CSV lines end in CR LF, while the TSV lines below end in a bare LF.
  EXPECT_EQ(csv.out, "tree,árbol\r\nboy,niño\r\nwhy,¿por qué?\r\npenguin,pingüino\r\n");
  const CliResult tsv = rig.RunHere({"export", "3", "--format=tsv"});
  EXPECT_EQ(tsv.out, "tree\tárbol\nboy\tniño\nwhy\t¿por qué?\npenguin\tpingüino\n");
  EXPECT_EQ(tsv.err, "");
}

TEST(Export, TextsAreReadAsTheProgramReadsThem) {
  CliRig rig;
  // Blanks around a text are dropped, a line feed before a field is skipped.
  rig.Put("esl3.DAT", " house , casa ,\ndog,perro,");
  EXPECT_EQ(rig.RunHere({"export", "3", "--format=tsv"}).out, "house\tcasa\ndog\tperro\n");
}

TEST(Export, AnEmptyListExportsNothing) {
  CliRig rig;
  // A file of zero bytes is still an existing list, so the export succeeds with no output and no
  // warning.
  rig.Put("esl3.DAT", "");
  const CliResult result = rig.RunHere({"export", "3"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST(Export, AListTheProgramRefusesIsExportedWholeWithAWarning) {
  CliRig rig;
  // 201 is the smallest count over the limit of 200, so a cut at the limit would lose exactly the
  // last pair.
  rig.Put("esl3.DAT", Records(201));
  const CliResult result = rig.RunHere({"export", "3", "--format=tsv"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err,
            "lexivanta: warning: list 3 (esl3.DAT) holds 201 pairs; the program loads at most 200 "
            "and refuses it; all are exported\n");
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 201);
  // The last line, "w201", a tab, "p" and a line feed, is 7 characters long.
  EXPECT_EQ(result.out.substr(result.out.size() - 7), "w201\tp\n");
}

TEST(Export, AnUnpairedLastFieldIsLeftOutWithAWarning) {
  CliRig rig;
  // Three fields make one pair and leave "do" without a partner.
  rig.Put("esl3.DAT", "house,casa,do");
  const CliResult result = rig.RunHere({"export", "3"});
  EXPECT_EQ(result.out, "house,casa\r\n");
  EXPECT_EQ(result.err,
            "lexivanta: warning: list 3 (esl3.DAT): the unpaired last field \"do\" is left out, as "
            "the program drops it\n");
}

TEST(Export, QuotedTextsOfAHandMadeListAreQuotedInCsv) {
  CliRig rig;
  // The comma inside the quotes belongs to the text, so this is one pair and not three fields; the
  // CSV must quote it again to keep that.
  rig.Put("esl3.DAT", "\"one, two\",uno,");
  EXPECT_EQ(rig.RunHere({"export", "3"}).out, "\"one, two\",uno\r\n");
}

TEST(Export, TabsAndLineEndsBecomeBlanksInTsvWithAWarning) {
  CliRig rig;
  rig.Put("esl3.DAT", "a\tb,c,\"two\r\nlines\",x,ok,vale,");
  const CliResult tsv = rig.RunHere({"export", "3", "--format=tsv"});
  // CR and LF each become a blank of their own, hence the two blanks in "two  lines". Pairs are
  // numbered from 1 in the warning, and the third pair, which needs no change, is not named.
  EXPECT_EQ(tsv.out, "a b\tc\ntwo  lines\tx\nok\tvale\n");
  EXPECT_EQ(tsv.err,
            "lexivanta: warning: list 3 (esl3.DAT): a tab or line end inside a text is written as "
            "a blank in pairs 1, 2\n");
  // CSV keeps them, quoting the line ends.
  const CliResult csv = rig.RunHere({"export", "3"});
  EXPECT_EQ(csv.out, "a\tb,c\r\n\"two\r\nlines\",x\r\nok,vale\r\n");
  EXPECT_EQ(csv.err, "");
}

TEST(Export, NothingInTheFolderChanges) {
  CliRig rig;
  rig.Put("esl3.DAT", "house,casa,");
  rig.Put("PRINTER.DTA", "1\r\n");
  // The snapshot includes a file that is no list, so a command that touched the printer settings
  // would fail here too.
  const FolderContents before = rig.Contents();
  rig.RunHere({"export", "3"});
  rig.RunHere({"lists"});
  EXPECT_EQ(rig.Contents(), before);
}

}  // namespace
}  // namespace lexi::testing

namespace lexi::testing {
namespace {

TEST(ExportFormats, ASpreadsheetsCsvAndFlashcardNotes) {
  CliRig rig;
  rig.Put("esl3.DAT", Cp("tree,árbol,no; yes,no; sí,"));
  const CliResult excel = rig.RunHere({"export", "3", "--format=excel"});
  EXPECT_EQ(excel.status, 0);
  // The output starts with the UTF-8 byte order mark. Fields are separated by semicolons, so a
  // text such as "no; yes" has to be quoted here.
  EXPECT_EQ(excel.out, "\xEF\xBB\xBFtree;árbol\r\n\"no; yes\";\"no; sí\"\r\n");
  const CliResult anki = rig.RunHere({"export", "3", "--format=anki"});
  // Two header lines come before the notes. The separator is a tab, so the semicolons stay
  // unquoted.
  EXPECT_EQ(anki.out, "#separator:tab\n#html:false\ntree\tárbol\nno; yes\tno; sí\n");
  // Plain CSV stays as it was: a semicolon needs no quotes there.
  EXPECT_EQ(rig.RunHere({"export", "3"}).out, "tree,árbol\r\nno; yes,no; sí\r\n");
}

// The command line run as the user nobody when this is root (who reads every
// file), in a child process: its status and standard error.
CliResult RunAsAnotherUser(CliRig& rig, const std::vector<std::string>& arguments) {
  // An ordinary user is already bound by file permissions, so no child process is needed.
  if (geteuid() != 0) return rig.RunHere(arguments);
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  // Giving up root cannot be undone within a process, so a child does it and the test itself keeps
  // its rights.
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    // From a folder that user may enter: the build may sit in one only root
    // can (a clone in a 0700 temporary folder).
    const bool dropped = chdir("/") == 0 && setgroups(0, nullptr) == 0 &&
                         setresgid(65534, 65534, 65534) == 0 && setresuid(65534, 65534, 65534) == 0;
    // The chain above drops the groups before the user id, because a process that is no longer
    // root may not change its groups. If a step fails, the command is not run at all.
    const CliResult result = dropped ? rig.RunHere(arguments) : CliResult{};
    const std::string err = dropped ? result.err : "could not become nobody";
    [[maybe_unused]] const ssize_t written = write(fds[1], err.data(), err.size());
    // _exit ends the child here without destructors or exit handlers, so it never runs on into the
    // rest of the tests. Status 99 marks a failed change of user, apart from the 0, 1 and 2 these
    // tests expect of the command.
    _exit(dropped ? result.status : 99);
  }
  // The parent must close its own writing end first; while that is open, the read below would
  // never see the end of the pipe.
  close(fds[1]);
  CliResult result;
  char buffer[4096];
  // Reading comes before waitpid: a child with more to say than the pipe holds would block in
  // write and never exit. Standard output is not carried over, so result.out stays empty in this
  // case.
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
    result.err.append(buffer, got);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal has no exit status and gives -1, which no expected status equals.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(ExportFormats, AListThatCannotBeReadSaysWhy) {
  CliRig rig;
  rig.Put("esl3.DAT", "a,b,");
  // The folder stays open to other users, so the refusal can come from the list file alone.
  std::filesystem::permissions(rig.folder.path(), std::filesystem::perms(0755));
  std::filesystem::permissions(rig.folder.path() / "esl3.DAT", std::filesystem::perms::none);
  const CliResult exported = RunAsAnotherUser(rig, {"export", "3"});
  EXPECT_EQ(exported.status, 1);
  EXPECT_EQ(exported.err, "lexivanta: list 3 (esl3.DAT): cannot be read: permission denied\n");
  const CliResult lists = RunAsAnotherUser(rig, {"lists"});
  // One unreadable list fails its own export but not the listing of the folder.
  EXPECT_EQ(lists.status, 0) << lists.err;
}

TEST(ExportAll, EveryListToAFolderAllOrNone) {
  CliRig rig;
  rig.Put("esl3.DAT", Cp("tree,árbol,"));
  // The name is found whatever its letter case; the message and the exported file use a fixed
  // spelling, esl12.
  rig.Put("ESL12.dat", "sun,sol,");
  rig.Put("PRINTER.DTA", "1\r\n");
  ScratchFolder out;
  const CliResult result = rig.RunHere({"export", "--all", out.path().string(), "--format=excel"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(out.Get("esl3.csv"), "\xEF\xBB\xBFtree;árbol\r\n");
  EXPECT_EQ(out.Get("esl12.csv"), "\xEF\xBB\xBFsun;sol\r\n");
  // Lists are written in order of their numbers: 3 comes before 12, though sorting by name would
  // put esl12 first.
  EXPECT_EQ(result.out, "list 3 (esl3.DAT): written to " + out.path().string() +
                            "/esl3.csv\nlist 12 (esl12.DAT): written to " + out.path().string() +
                            "/esl12.csv\n");

  // One file of those names already there: nothing is written without --replace.
  ScratchFolder tsv;
  // The file in the way belongs to list 12, the second to be written, so the names have to be
  // checked before list 3 is written.
  tsv.Put("esl12.tsv", "mine\n");
  const CliResult refused = rig.RunHere({"export", "--all", tsv.path().string(), "--format=tsv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "lexivanta: " + tsv.path().string() +
                             "/esl12.tsv exists; nothing written; --replace replaces it\n");
  EXPECT_FALSE(tsv.Has("esl3.tsv"));
  EXPECT_EQ(tsv.Get("esl12.tsv"), "mine\n");
  const CliResult replaced =
      rig.RunHere({"export", "--all", tsv.path().string(), "--format=tsv", "--replace"});
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(tsv.Get("esl12.tsv"), "sun\tsol\n");
  EXPECT_EQ(tsv.Get("esl3.tsv"), "tree\tárbol\n");
}

TEST(ExportAll, NeedsListsAndExcludesN) {
  CliRig rig;
  ScratchFolder out;
  // A folder without lists is a failure with status 1; the wrong combinations of arguments below,
  // a number together with --all or neither of them, give status 2.
  const CliResult none = rig.RunHere({"export", "--all", out.path().string()});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "lexivanta: no lists in " + rig.Dir() + " (files eslN.DAT)\n");
  rig.Put("esl3.DAT", "a,b,");
  EXPECT_EQ(rig.RunHere({"export", "3", "--all", out.path().string()}).status, 2);
  EXPECT_EQ(rig.RunHere({"export"}).status, 2);
}

}  // namespace
}  // namespace lexi::testing
