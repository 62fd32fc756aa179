#pragma once
// Broken-down local time and the clock the system reads it from; tests inject a fixed one.
#include <functional>

namespace colvane {

struct LocalTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

using Clock = std::function<LocalTime()>;

LocalTime SystemLocalTime();
// The UTC calendar time of a count of seconds since 1970, for SOURCE_DATE_EPOCH.
LocalTime UtcTimeFromEpoch(long long seconds);

}  // namespace colvane
