/*
 * Puts a table of lambdas in place of the framework's file calls, and each one goes through
 * Through. Through numbers this use of its call and runs the plans due at that number. It then
 * either fails the call with an errno, or counts it, calls the real function and runs the
 * after-hooks. Plans hold absolute use numbers taken when they are made, so nth is relative to
 * that moment. Flags add forced errors or, for utimensat, a silent success; ResetFileCallHooks
 * drops plans and flags but keeps both counters.
 */
#include "support/FileCallHooks.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <type_traits>
#include <vector>

#include "framework/FileCalls.h"

namespace testsupport {

namespace {

struct Planned {
  Call call;
  long use;  // the use, counted from the program's start, it applies to
  int err;   // 0: a hook
  std::function<void()> hook;
  bool after = false;
};

std::array<long, size_t(Call::Count)> uses{};    // since the program started, for the plans
std::array<long, size_t(Call::Count)> counts{};  // since the last reset, for the tests
std::vector<Planned> plans;
bool refuseFlags = false;
bool procOnly = false;
bool ignoreMtimeOnly = false;

bool Writes(Call c) {
  switch (c) {
    case Call::RenameAt2:
    case Call::LinkAt:
    case Call::UnlinkAt:
    case Call::MkdirAt:
    case Call::UtimensAt:
    case Call::FchmodAt2:
    case Call::Chmod:
    case Call::SetXattr:
    case Call::RemoveXattr: return true;
    default: return false;
  }
}

// Runs the hooks due at this use and says which errno, if any, the call is to fail with.
int Before(Call c, long use) {
  // Every plan for this use runs, in the order made; when several carry an errno the last wins,
  // and hooks run even when the call will then fail. Fired plans stay in the vector but never
  // match again, since uses only grows.
  int err = 0;
  for (size_t i = 0; i < plans.size(); ++i) {
    if (plans[i].call != c || plans[i].use != use || plans[i].after) continue;
    if (plans[i].err) {
      err = plans[i].err;
    } else {
      // Copied first: a hook that plans again pushes onto plans, which can reallocate it under
      // plans[i].
      std::function<void()> hook = plans[i].hook;
      hook();
    }
  }
  return err;
}

void After(Call c, long use) {
  for (size_t i = 0; i < plans.size(); ++i)
    if (plans[i].call == c && plans[i].use == use && plans[i].after) {
      std::function<void()> hook = plans[i].hook;
      hook();
    }
}

// type_identity_t keeps args out of deduction, so A comes from real alone and each lambda's
// arguments convert to its parameters.
template <Call C, typename R, typename... A>
R Through(R (*real)(A...), int forced, std::type_identity_t<A>... args) {
  const long use = ++uses[size_t(C)];
  int err = Before(C, use);
  // An error planned for this use wins over the flag's forced one.
  if (!err) err = forced;
  if (err) {
    errno = err;
    // A refused call has used up its number but is not counted, and the real function is not
    // reached.
    return R(-1);
  }
  ++counts[size_t(C)];
  R r = real(args...);
  // errno is kept across the after-hooks so the caller sees the real call's errno, whatever the
  // hooks do.
  const int saved = errno;
  After(C, use);
  errno = saved;
  return r;
}

const fw::FileCalls& Real() { return fw::RealFileCalls(); }

const fw::FileCalls kHooked = {
    [](const char* p, int f) { return Through<Call::Open>(Real().Open, 0, p, f); },
    [](int d, const char* n, int f) { return Through<Call::OpenAt>(Real().OpenAt, 0, d, n, f); },
    [](int fd) { return Through<Call::Close>(Real().Close, 0, fd); },
    [](int d, const char* n, int f, unsigned m, struct statx* o) {
      return Through<Call::Statx>(Real().Statx, 0, d, n, f, m, o);
    },
    [](int d, const char* n, struct file_handle* h, int* m, int f) {
      return Through<Call::NameToHandleAt>(Real().NameToHandleAt, 0, d, n, h, m, f);
    },
    [](int d, const char* n, char* b, size_t s) { return Through<Call::ReadLinkAt>(Real().ReadLinkAt, 0, d, n, b, s); },
    [](int fd, const char* f, int td, const char* t, unsigned fl) {
      // Only a call with flags is refused; renameat2 with flags 0 still goes through.
      return Through<Call::RenameAt2>(Real().RenameAt2, refuseFlags && fl ? EINVAL : 0, fd, f, td, t, fl);
    },
    [](int fd, const char* f, int td, const char* t, int fl) {
      return Through<Call::LinkAt>(Real().LinkAt, 0, fd, f, td, t, fl);
    },
    [](int d, const char* n, int f) { return Through<Call::UnlinkAt>(Real().UnlinkAt, 0, d, n, f); },
    [](int d, const char* n, mode_t m) { return Through<Call::MkdirAt>(Real().MkdirAt, 0, d, n, m); },
    [](int d, const char* n, const struct timespec* t, int f) {
      // With the access time omitted the call is treated as done: both counters move, but no plan
      // for that use runs and the system is not reached.
      if (ignoreMtimeOnly && t && t[0].tv_nsec == UTIME_OMIT) {
        ++uses[size_t(Call::UtimensAt)];
        ++counts[size_t(Call::UtimensAt)];
        return 0;
      }
      return Through<Call::UtimensAt>(Real().UtimensAt, procOnly && (f & AT_EMPTY_PATH) ? ENOSYS : 0, d, n, t, f);
    },
    [](int d, const char* n, mode_t m, int f) {
      return Through<Call::FchmodAt2>(Real().FchmodAt2, procOnly ? ENOSYS : 0, d, n, m, f);
    },
    [](const char* p, mode_t m) { return Through<Call::Chmod>(Real().Chmod, 0, p, m); },
    [](const char* p, const char* n, void* v, size_t s) {
      return Through<Call::GetXattr>(Real().GetXattr, 0, p, n, v, s);
    },
    [](const char* p, const char* n, const void* v, size_t s, int f) {
      return Through<Call::SetXattr>(Real().SetXattr, 0, p, n, v, s, f);
    },
    [](const char* p, const char* n) { return Through<Call::RemoveXattr>(Real().RemoveXattr, 0, p, n); },
    [](int fd, struct statfs* o) { return Through<Call::Fstatfs>(Real().Fstatfs, 0, fd, o); },
};

void Plan(Call c, int nth, int err, std::function<void()> hook, bool after) {
  // The use is absolute: after 40 opens, nth 1 names use 41, the next open.
  plans.push_back({c, uses[size_t(c)] + nth, err, std::move(hook), after});
}

}  // namespace

void InstallFileCallHooks() { fw::SetFileCalls(kHooked); }

void ResetFileCallHooks() {
  plans.clear();
  // uses and counts are left alone, so plans made later still number from the program's start.
  refuseFlags = procOnly = ignoreMtimeOnly = false;
  // What the layer learnt of the kernel under a flag is forgotten too.
  fw::SetFileCalls(kHooked);
}

int CallCount(Call c) { return int(counts[size_t(c)]); }

int TotalCalls() {
  long n = 0;
  for (long c : counts) n += c;
  return int(n);
}

int FileWriteCalls() {
  long n = 0;
  for (size_t i = 0; i < counts.size(); ++i)
    if (Writes(Call(i))) n += counts[i];
  return int(n);
}

void ResetCallCounts() { counts.fill(0); }

void FailCall(Call c, int nth, int err) { Plan(c, nth, err, {}, false); }
void BeforeCall(Call c, int nth, std::function<void()> hook) { Plan(c, nth, 0, std::move(hook), false); }
void AfterCall(Call c, int nth, std::function<void()> hook) { Plan(c, nth, 0, std::move(hook), true); }

void RefuseNoReplace(bool on) { refuseFlags = on; }

void WriteThroughProc(bool on) {
  procOnly = on;
  fw::SetFileCalls(kHooked);
}

void IgnoreModificationOnlyTimes(bool on) { ignoreMtimeOnly = on; }

}  // namespace testsupport
