/*
 * Splits a moment into calendar fields: the present in the local zone, or given epoch seconds in
 * UTC with the milliseconds 0.
 */
#include "platform/LocalTime.h"

#include <chrono>
#include <ctime>

namespace colvane {

namespace {
LocalTime FromTm(const std::tm& tm, int millisecond) {
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millisecond};
}
}  // namespace

LocalTime SystemLocalTime() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm, static_cast<int>(ms));
}

LocalTime UtcTimeFromEpoch(long long seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm, 0);
}

}  // namespace colvane
