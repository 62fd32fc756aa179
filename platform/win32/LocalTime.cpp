/*
 * Fills a LocalTime either from the system clock in the local time zone or from epoch seconds in
 * UTC.
 */
#include "platform/LocalTime.h"

#include <chrono>

#include <windows.h>

namespace colvane {

LocalTime SystemLocalTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

LocalTime UtcTimeFromEpoch(long long seconds) {
    // Calendar arithmetic rather than the C runtime's gmtime, which refuses times before 1970.
    using namespace std::chrono;
    const sys_seconds at{std::chrono::seconds{seconds}};
    // Rounds towards the past, so the time of day is never negative: -1 gives 1969-12-31 and
    // 23:59:59, where truncation would give 1970-01-01 and minus one second.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{at - day};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()), 0};
}

}  // namespace colvane
