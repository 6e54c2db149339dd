/*
 * Runs a CUPS server in a temporary folder and reads its results back from the files there. A bash
 * script, given a verb and the folder, starts, stops and pauses the server and lists its jobs,
 * while ordinary CUPS commands find it through its socket in CUPS_SERVER. Output reaches the files
 * some time after a job is sent, so the waiting methods read a file again and again until it
 * satisfies them or 30 seconds have passed, then return what they last read.
 */
#include "support/private_cups_server.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace lexi::testing {

namespace {

const std::string& ScriptPath() {
  // Two levels up from this source file and then into e2e, so the script is found in the source
  // tree the test was built from.
  static const std::string path =
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "e2e" / "private_cups.sh")
          .string();
  return path;
}

std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    pclose(pipe);
  }
  return output;
}

// A file that does not exist yet reads as empty, which the polling loops take as not ready.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool RenderedDocumentEnds(const std::string& bytes) {
  // Looked for anywhere, not just at the end, so bytes after the marker do no harm.
  return bytes.find("%%EOF") != std::string::npos || bytes.find("%%Trailer") != std::string::npos;
}

}  // namespace

bool PrivateCupsServer::Available() {
  return std::system("command -v cupsd >/dev/null 2>&1 && command -v lpadmin >/dev/null 2>&1") == 0;
}

PrivateCupsServer::PrivateCupsServer() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lexivanta-cups-XXXXXX").string();
  // The X's are replaced in the string itself. On failure folder_ stays empty, and the destructor
  // then has nothing to stop or remove.
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  started_ = Script("start");
}

PrivateCupsServer::~PrivateCupsServer() {
  if (folder_.empty()) return;
  // The server has to go first, as it still writes into the folder. The error code keeps a failed
  // removal from throwing out of the destructor.
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

bool PrivateCupsServer::Script(const std::string& command) const {
  return std::system(("bash '" + ScriptPath() + "' " + command + " '" + folder_ + "'").c_str()) ==
         0;
}

bool PrivateCupsServer::Run(const std::string& command) const {
  // The command is left unquoted so that it can carry its own arguments.
  return std::system(("CUPS_SERVER='" + socket() + "' " + command + " >/dev/null 2>&1").c_str()) ==
         0;
}

void PrivateCupsServer::Stop() {
  // Also after a failed start: the server may be running all the same.
  Script("stop");
  started_ = false;
}

void PrivateCupsServer::Pause() const { Script("pause"); }

void PrivateCupsServer::Resume() const { Script("resume"); }

int PrivateCupsServer::Jobs(const std::string& queue) const {
  return std::atoi(
      CommandOutput("bash '" + ScriptPath() + "' jobs '" + folder_ + "' " + queue).c_str());
}

std::string PrivateCupsServer::Printed() const { return FileBytes(folder_ + "/printed.bin"); }

bool PrivateCupsServer::HasDrivenQueue() const {
  return std::system(
             ("CUPS_SERVER='" + socket() + "' lpstat -p " + kDrivenQueue + " >/dev/null 2>&1")
                 .c_str()) == 0;
}

std::string PrivateCupsServer::AwaitRendered() const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::string rendered = FileBytes(folder_ + "/driven.bin");
  while (!RenderedDocumentEnds(rendered) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rendered = FileBytes(folder_ + "/driven.bin");
  }
  return rendered;
}

std::vector<PrivateCupsServer::Job> PrivateCupsServer::JobsOf(const std::string& queue) const {
  std::istringstream lines(
      CommandOutput("bash '" + ScriptPath() + "' formats '" + folder_ + "' " + queue));
  std::vector<Job> jobs;
  Job job;
  // Each pair is a job's number and its format; reading ends at the first incomplete one.
  while (lines >> job.id >> job.format) {
    char name[32];
    // Padded to five digits: job 7 is read from /spool/d00007-001.
    std::snprintf(name, sizeof name, "/spool/d%05d-001", job.id);
    job.document = FileBytes(folder_ + name);
    jobs.push_back(job);
  }
  return jobs;
}

// The first value of attribute `name` in a job's control file (IPP's binary
// form: a tag, the name's length and the name, the value's length and the
// value); the server does not report every attribute of a finished job.
std::string ControlFileValue(const std::string& control, const std::string& name) {
  std::string key;
  // The name's length goes in front, high byte first, so "job-name" is sought as 0, 8 and its
  // letters. This keeps it from matching inside a longer name.
  key += static_cast<char>(name.size() >> 8);
  key += static_cast<char>(name.size() & 0xFF);
  key += name;
  const std::size_t at = control.find(key);
  // A file that ends before the value's two length bytes gives nothing, and the caller tries
  // again.
  if (at == std::string::npos || at + key.size() + 2 > control.size()) return {};
  const std::size_t start = at + key.size();
  // High byte first: 1 and 2 make 258. Without the casts, bytes from 128 up could turn negative.
  const std::size_t length = (static_cast<unsigned char>(control[start]) << 8) |
                             static_cast<unsigned char>(control[start + 1]);
  return control.substr(start + 2, length);
}

std::vector<std::string> PrivateCupsServer::JobAttribute(const std::string& queue,
                                                         const std::string& name) const {
  std::vector<std::string> values;
  for (const Job& job : JobsOf(queue)) {
    char control[32];
    std::snprintf(control, sizeof control, "/spool/c%05d", job.id);
    // The server writes a job's control file a while after it changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string value = ControlFileValue(FileBytes(folder_ + control), name);
    // Each job has its own deadline. An attribute that is absent or empty uses all of it and still
    // adds an empty string, so the values stay in step with JobsOf.
    while (value.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      value = ControlFileValue(FileBytes(folder_ + control), name);
    }
    values.push_back(value);
  }
  return values;
}

std::string PrivateCupsServer::AwaitPrinted(std::size_t size) const {
  return AwaitPrintedWhere([size](const std::string& printed) { return printed.size() >= size; });
}

std::string PrivateCupsServer::AwaitPrintedEnding(const std::string& text) const {
  // Capturing by reference is enough, since the predicate is not used after this call returns.
  return AwaitPrintedWhere([&text](const std::string& printed) { return printed.ends_with(text); });
}

// The first read comes before any sleep, so output already there is returned at once. After a
// timeout the caller gets the partial output and has to check it.
std::string PrivateCupsServer::AwaitPrintedWhere(
    const std::function<bool(const std::string&)>& done) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::string printed = Printed();
  while (!done(printed) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    printed = Printed();
  }
  return printed;
}

}  // namespace lexi::testing
