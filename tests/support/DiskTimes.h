// Dates and times of files as the C library reads and writes them (stat, statx, mktime,
// localtime_r), in the form the date and time fields show: the tests' own view of the disk, which
// owes nothing to the program's date code. The test programs pin the locale and the time zone.
#pragma once

#include <time.h>

#include <QByteArray>
#include <QString>
#include <utility>

namespace testsupport {

// Seconds since the epoch of a local date and time.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second);
// "12/05/2011" and "10:15:30" for a moment.
QString DayText(time_t when);
QString TimeText(time_t when);
// The file's modification date and time, through a link: "12/05/2011 10:15:30"; "(none)" when the
// file cannot be read.
QString DiskTime(const QByteArray& path);
// The file's birth date and time as two texts, both empty where none is recorded.
std::pair<QString, QString> BirthTexts(const QByteArray& path);
// Sets the modification time to the second, the access time left as it is; false when refused.
bool SetModificationTime(const QByteArray& path, time_t when);

}  // namespace testsupport
