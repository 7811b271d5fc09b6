/*
 * Converts between local dates and epoch seconds with mktime and localtime_r, and reads or sets
 * file times through stat, statx and utimensat. Every text goes through DayText and TimeText, so
 * all follow the same local zone and the same day-first form.
 */
#include "support/DiskTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace testsupport {

namespace {
struct tm Broken(time_t when) {
  struct tm t {};
  // localtime_r fills the caller's struct instead of a shared static one.
  localtime_r(&when, &t);
  return t;
}
}  // namespace

time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
  struct tm t {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // -1 lets mktime decide whether summer time applies, so a local hour is not shifted by one.
  t.tm_isdst = -1;
  return ::mktime(&t);
}

QString DayText(time_t when) {
  const struct tm t = Broken(when);
  return QString::asprintf("%02d/%02d/%04d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
}

QString TimeText(time_t when) {
  const struct tm t = Broken(when);
  return QString::asprintf("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
}

QString DiskTime(const QByteArray& path) {
  struct stat st {};
  // stat follows links, so a link reports its target's time.
  if (::stat(path.constData(), &st) != 0) return QStringLiteral("(none)");
  return DayText(st.st_mtim.tv_sec) + QLatin1Char(' ') + TimeText(st.st_mtim.tv_sec);
}

std::pair<QString, QString> BirthTexts(const QByteArray& path) {
  struct statx sx {};
  // An empty pair when statx fails or the file system records no birth time (the bit missing from
  // stx_mask).
  if (::statx(AT_FDCWD, path.constData(), 0, STATX_BTIME, &sx) != 0 || !(sx.stx_mask & STATX_BTIME)) return {};
  return {DayText(time_t(sx.stx_btime.tv_sec)), TimeText(time_t(sx.stx_btime.tv_sec))};
}

bool SetModificationTime(const QByteArray& path, time_t when) {
  // The first entry is the access time, left unchanged by UTIME_OMIT; the second sets the
  // modification time with zero nanoseconds.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  return ::utimensat(AT_FDCWD, path.constData(), times, 0) == 0;
}

}  // namespace testsupport
