// Times one run of a command by itself: its argument list is read and built before the clock
// starts, so neither a shell's expansion of many names nor this program's start counts.
//   bench_exec [--chdir DIR] [--t0] (--args FILE | -- PROGRAM [ARG...])
//     --args   FILE holds the command's arguments, the program first, each ended by a NUL byte
//     --chdir  the command runs in DIR
//     --t0     the command finds the moment it was started in BENCH_T0 (seconds of CLOCK_MONOTONIC)
// Prints "exec_ms N", the wall-clock time from just before the command is started to its end.
// Fails, printing nothing, when the command cannot start or ends with a status other than 0.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "bench_exec: %s\n", why.c_str());
  std::exit(1);
}

double Seconds(const timespec& t) { return double(t.tv_sec) + double(t.tv_nsec) / 1e9; }

// The kernel takes at most a quarter of the stack limit for the arguments and environment of a
// new program; 100,000 names need more than the usual 8 MB limit allows, so the limit is raised
// for the command (a shell user would have to split the list instead, which only costs the tool).
// Only when needed, and in whole mebibytes: a sanitizer's run-time sizes the stack from it.
void RoomForArguments(const std::vector<char*>& args, const std::vector<char*>& env) {
  size_t need = (args.size() + env.size() + 2) * sizeof(char*);
  for (const auto* list : {&args, &env})
    for (char* s : *list)
      if (s) need += std::strlen(s) + 1;
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  constexpr rlim_t kMiB = 1u << 20;
  const rlim_t want = (4 * need / kMiB + 2) * kMiB;
  if (limit.rlim_cur >= want) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? want : std::min(want, limit.rlim_max);
  setrlimit(RLIMIT_STACK, &limit);
}

}  // namespace

int main(int argc, char** argv) {
  std::string argsFile, dir;
  bool t0 = false;
  int first = argc;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--args" && i + 1 < argc) argsFile = argv[++i];
    else if (a == "--chdir" && i + 1 < argc) dir = argv[++i];
    else if (a == "--t0") t0 = true;
    else if (a == "--") {
      first = i + 1;
      break;
    } else Fail("usage: bench_exec [--chdir DIR] [--t0] (--args FILE | -- PROGRAM [ARG...])");
  }

  std::string text;
  std::vector<char*> args;
  if (!argsFile.empty()) {
    std::ifstream in(argsFile, std::ios::binary);
    if (!in) Fail("cannot read " + argsFile);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() != '\0') text.push_back('\0');
    for (size_t p = 0; p < text.size(); p = text.find('\0', p) + 1) args.push_back(&text[p]);
  } else {
    for (int i = first; i < argc; ++i) args.push_back(argv[i]);
  }
  if (args.empty()) Fail("no command");
  args.push_back(nullptr);

  // The environment as it is, with room for BENCH_T0 written at the last moment.
  char t0Entry[64] = "BENCH_T0=";
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "BENCH_T0=", 9) != 0) env.push_back(*e);
  if (t0) env.push_back(t0Entry);
  env.push_back(nullptr);

  RoomForArguments(args, env);
  if (!dir.empty() && chdir(dir.c_str()) != 0) Fail("cannot enter " + dir + ": " + std::strerror(errno));

  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  if (t0) std::snprintf(t0Entry + 9, sizeof t0Entry - 9, "%.9f", Seconds(start));
  pid_t pid = 0;
  int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env.data());
  if (err != 0) Fail(std::string("cannot start ") + args[0] + ": " + std::strerror(err));
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) Fail(std::string("cannot wait for ") + args[0] + ": " + std::strerror(errno));
  clock_gettime(CLOCK_MONOTONIC, &end);

  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(std::string(args[0]) + " failed (status " + std::to_string(status) + ")");
  std::printf("exec_ms %.3f\n", (Seconds(end) - Seconds(start)) * 1000.0);
  return 0;
}
