// Runs a full-screen program in a pseudo-terminal of 80 x 25 and measures
// what it writes and what it costs.
//
//   pty_bench [--term=NAME] STEP ... -- PROGRAM [ARGUMENTS]
//   pty_bench --run -- PROGRAM [ARGUMENTS]
//
// --run runs a command with no terminal, its output thrown away, and prints
// run_ms (from its start to its end) and run_peak_rss_kb (its largest
// resident size, across an exec).
//
// Steps, in order:
//   frame:TEXT        waits for the first complete frame, which must show
//                     TEXT (UTF-8); prints first_frame_ms, first_frame_bytes,
//                     first_frame_writes (the program's write calls since
//                     its start) and first_frame_cpu_ms, the program's time
//                     on a CPU until then (which other work on the machine
//                     disturbs less than the time itself)
//   send:NAME:KEYS    types KEYS (\r, \e, \xHH escapes) in one write, as a
//                     paste arrives, and waits until the program is done with
//                     them; prints NAME_bytes, the bytes it wrote in answer,
//                     NAME_writes, its write calls meanwhile (all of them,
//                     from /proc/PID/io), NAME_read, the bytes it read
//                     meanwhile (the keys, when it touches no file), and
//                     NAME_ms, the time from the keys to its last byte
//   idle:SECONDS      leaves the program waiting that long; prints
//                     idle_cpu_us (time on a CPU), idle_wakeups (voluntary
//                     and involuntary context switches)
//   peak              prints peak_rss_kb (VmHWM); peak:NAME prints
//                     NAME_peak_rss_kb
//
// A frame is complete when the program has written nothing for a while and
// sleeps; its time is that of its last byte, so the wait itself does not
// count. The program runs with TERM=xterm-256color (or NAME) and
// LANG=C.UTF-8 and is ended with SIGTERM after the last step.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kQuietMs = 150;     // no output for this long ends a frame
constexpr int kGiveUpMs = 10000;  // a frame that takes longer is an error

double NowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

[[noreturn]] void Die(const std::string& message) {
  std::fprintf(stderr, "pty_bench: %s\n", message.c_str());
  std::exit(2);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A number after "Name:" in /proc/PID/status.
long StatusField(pid_t pid, const std::string& name) {
  std::istringstream status(ReadFile("/proc/" + std::to_string(pid) + "/status"));
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name + ":", 0) == 0)
      return std::strtol(line.c_str() + name.size() + 1, nullptr, 10);
  Die("no " + name + " for the program");
}

// A number after "name: " in /proc/PID/io.
long long IoField(pid_t pid, const std::string& name) {
  std::istringstream io(ReadFile("/proc/" + std::to_string(pid) + "/io"));
  std::string line;
  while (std::getline(io, line))
    if (line.rfind(name + ":", 0) == 0)
      return std::strtoll(line.c_str() + name.size() + 1, nullptr, 10);
  Die("no " + name + " in /proc/PID/io");
}

// Time on a CPU in nanoseconds.
long long CpuNs(pid_t pid) {
  return std::strtoll(ReadFile("/proc/" + std::to_string(pid) + "/schedstat").c_str(), nullptr, 10);
}

char ProcessState(pid_t pid) {
  std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    char c = text[++i];
    if (c == 'r') out.push_back('\r');
    else if (c == 'n')
      out.push_back('\n');
    else if (c == 'e')
      out.push_back('\x1b');
    else if (c == 'x' && i + 2 < text.size()) {
      out.push_back(static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16)));
      i += 2;
    } else
      out.push_back(c);
  }
  return out;
}

class Session {
 public:
  Session(char** argv, const std::string& term) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    start_ = NowMs();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) Die(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
      unsetenv("LC_ALL");
      setenv("TERM", term.c_str(), 1);
      setenv("LANG", "C.UTF-8", 1);
      execvp(argv[0], argv);
      std::perror(argv[0]);
      _exit(127);
    }
  }

  ~Session() {
    kill(pid_, SIGTERM);
    // Keep reading so that the program's last writes do not block it.
    for (double end = NowMs() + 2000; NowMs() < end;) {
      Drain(50);
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  // Reads output until the program is quiet and asleep. Returns the bytes
  // read; `lastByteMs` gets the time of the last one.
  std::string ReadFrame(double* lastByteMs) {
    std::string bytes;
    double last = NowMs();
    const double giveUp = last + kGiveUpMs;
    for (;;) {
      std::string chunk = Drain(5);
      if (!chunk.empty()) {
        last = NowMs();
        bytes += chunk;
      } else if (NowMs() - last >= kQuietMs && ProcessState(pid_) == 'S') {
        break;
      }
      if (NowMs() > giveUp) Die("the program did not settle");
    }
    if (lastByteMs) *lastByteMs = last;
    return bytes;
  }

  void Send(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      Die("cannot type to the program");
  }

  pid_t pid() const { return pid_; }
  double start() const { return start_; }

 private:
  // Output available within `waitMs`.
  std::string Drain(int waitMs) {
    std::string out;
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, waitMs) <= 0) return out;
    char buffer[65536];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) out.assign(buffer, static_cast<std::size_t>(n));
    return out;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  double start_ = 0;
};

void Frame(Session& session, const std::string& text) {
  double last = 0;
  std::string frame = session.ReadFrame(&last);
  if (frame.find(text) == std::string::npos) Die("the first frame does not show \"" + text + "\"");
  std::printf(
      "first_frame_ms %.2f\nfirst_frame_bytes %zu\nfirst_frame_cpu_ms %.2f\n"
      "first_frame_writes %lld\n",
      last - session.start(), frame.size(), CpuNs(session.pid()) / 1e6,
      IoField(session.pid(), "syscw"));
}

void Send(Session& session, const std::string& step) {
  std::size_t colon = step.find(':');
  if (colon == std::string::npos) Die("send:NAME:KEYS expected");
  const std::string name = step.substr(0, colon);
  const long long writes = IoField(session.pid(), "syscw");
  const long long read = IoField(session.pid(), "rchar");
  const double sent = NowMs();
  session.Send(Unescape(step.substr(colon + 1)));
  double last = sent;
  const std::size_t bytes = session.ReadFrame(&last).size();
  std::printf("%s_bytes %zu\n%s_writes %lld\n%s_read %lld\n%s_ms %.2f\n", name.c_str(), bytes,
              name.c_str(), IoField(session.pid(), "syscw") - writes, name.c_str(),
              IoField(session.pid(), "rchar") - read, name.c_str(), bytes ? last - sent : 0.0);
}

void Idle(Session& session, double seconds) {
  const pid_t pid = session.pid();
  const long long cpu = CpuNs(pid);
  const long switches =
      StatusField(pid, "voluntary_ctxt_switches") + StatusField(pid, "nonvoluntary_ctxt_switches");
  timespec pause{static_cast<time_t>(seconds),
                 static_cast<long>((seconds - static_cast<long>(seconds)) * 1e9)};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  std::printf("idle_cpu_us %lld\nidle_wakeups %ld\n", (CpuNs(pid) - cpu) / 1000,
              StatusField(pid, "voluntary_ctxt_switches") +
                  StatusField(pid, "nonvoluntary_ctxt_switches") - switches);
}

void RunCommand(char** argv) {
  const double start = NowMs();
  const pid_t pid = fork();
  if (pid < 0) Die(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) Die("wait4");
  const double end = NowMs();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Die(std::string(argv[0]) + " failed");
  std::printf("run_ms %.2f\nrun_peak_rss_kb %ld\n", end - start, usage.ru_maxrss);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--run") == 0 && std::strcmp(argv[2], "--") == 0) {
    RunCommand(argv + 3);
    return 0;
  }
  int first = 1;
  std::string term = "xterm-256color";
  if (first < argc && std::strncmp(argv[first], "--term=", 7) == 0) term = argv[first++] + 7;
  int separator = first;
  while (separator < argc && std::strcmp(argv[separator], "--") != 0) ++separator;
  if (separator + 1 >= argc) Die("usage: pty_bench [--term=NAME] STEP ... -- PROGRAM [ARGUMENTS]");
  std::vector<std::string> steps(argv + first, argv + separator);
  Session session(argv + separator + 1, term);
  for (const std::string& step : steps) {
    if (step.rfind("frame:", 0) == 0) Frame(session, step.substr(6));
    else if (step.rfind("send:", 0) == 0)
      Send(session, step.substr(5));
    else if (step.rfind("idle:", 0) == 0)
      Idle(session, std::atof(step.c_str() + 5));
    else if (step == "peak")
      std::printf("peak_rss_kb %ld\n", StatusField(session.pid(), "VmHWM"));
    else if (step.rfind("peak:", 0) == 0)
      std::printf("%s_peak_rss_kb %ld\n", step.c_str() + 5, StatusField(session.pid(), "VmHWM"));
    else
      Die("unknown step " + step);
    std::fflush(stdout);
  }
  return 0;
}
