/*
 * Represents a moment as a count of 100-nanosecond ticks since 1 January of year 1, with an
 * optional offset from UTC in minutes. The ticks hold the local clock time with the offset already
 * added, so the date and time getters never apply it; it is kept only to be written out. Clock
 * readings enter through FromUnixMicros and XML text through FromXml, which checks its fields
 * before FromParts computes the ticks. Output goes back through the getters.
 */
#include "services/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/core/WallClock.h"

using namespace std::chrono;

namespace {

constexpr sys_days kYearOne = sys_days{year{1} / January / 1};
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;

// Needs ticks of zero or more: integer division rounds toward zero, so a negative count would land
// on the wrong day.
year_month_day DateOf(int64_t ticks) {
    return year_month_day{kYearOne + days{ticks / DateTime::kTicksPerDay}};
}

int64_t TickOfDay(int64_t ticks) { return ticks % DateTime::kTicksPerDay; }

// Demands exactly n digits, with no sign or space, and checks the length before reading. On
// failure, out may hold a partial number.
bool Digits(std::string_view s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

DateTime FromUnixMicros(int64_t micros, int offsetMinutes) {
    // One microsecond is 10 ticks. For 0 microseconds and an offset of 120, 72,000,000,000 ticks
    // are added to the epoch, giving 02:00 on 1 January 1970.
    int64_t ticks = kUnixEpochTicks + micros * 10 + static_cast<int64_t>(offsetMinutes) * 60 * DateTime::kTicksPerSecond;
    return DateTime(ticks, offsetMinutes);
}

}  // namespace

// Checks nothing, so the caller must pass a real date and time. Day 2 of year 1 at 00:00:01 gives
// one day of 864,000,000,000 ticks plus 10,000,000.
DateTime DateTime::FromParts(int y, int m, int d, int hour, int minute, int second, std::optional<int> offsetMinutes) {
    sys_days day = sys_days{year{y} / month{static_cast<unsigned>(m)} / static_cast<unsigned>(d)};
    int64_t ticks = (day - kYearOne).count() * kTicksPerDay +
                    (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * kTicksPerSecond;
    return DateTime(ticks, offsetMinutes);
}

DateTime DateTime::Now() {
    // Time and offset come from a single reading, so they belong together even if the zone changes
    // between calls.
    vl::WallClock::Reading r = vl::WallClock::Now();
    return FromUnixMicros(r.unixMicros, r.utcOffsetMinutes);
}

// The offset is present and 0, so ToXml ends this value with "+00:00", not "Z".
DateTime DateTime::UtcNow() { return FromUnixMicros(vl::WallClock::Now().unixMicros, 0); }

int DateTime::Year() const { return static_cast<int>(DateOf(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(DateOf(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(DateOf(ticks_).day())); }
int DateTime::Hour() const { return static_cast<int>(TickOfDay(ticks_) / (3600 * kTicksPerSecond)); }
// At 13:05:09 the day is 47,109 seconds old: that is 785 whole minutes, and 785 % 60 = 5.
int DateTime::Minute() const { return static_cast<int>(TickOfDay(ticks_) / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(TickOfDay(ticks_) / kTicksPerSecond % 60); }
int64_t DateTime::TicksOfSecond() const { return ticks_ % kTicksPerSecond; }

std::string DateTime::ToXml() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    std::string out = buf;
    // 5,000,000 ticks print as ".5000000" and are trimmed to ".5". Zero must skip this block, or
    // trimming would leave a lone dot.
    if (int64_t f = TicksOfSecond()) {
        std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(f));
        std::string frac = buf;
        while (frac.back() == '0') frac.pop_back();
        out += frac;
    }
    if (offsetMinutes_) {
        int off = *offsetMinutes_;
        char sign = off < 0 ? '-' : '+';
        // The sign is written apart, so the division must work on a positive number: -330 gives
        // "-05:30", where the negative value would put a minus in both parts.
        if (off < 0) off = -off;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 60, off % 60);
        out += buf;
    }
    return out;
}

std::optional<DateTime> DateTime::FromXml(std::string_view s) {
    int y, mo, d, h, mi, se;
    // The length test has to come before the separators are indexed, since a string_view doesn't
    // check its bounds.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
        s[16] != ':' || !Digits(s, 17, 2, se))
        return std::nullopt;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() refuses days such as 30 February. Year 0 is valid for chrono but lies before tick zero,
    // so it is refused separately. A leap second of 60 is refused too.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || se > 59) return std::nullopt;
    size_t pos = 19;
    int64_t frac = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Seven digits are the tick's precision. Further ones are read past and dropped
            // without rounding: ".123456789" gives 1,234,567.
            if (digits < 7) {
                frac = frac * 10 + (s[pos] - '0');
                ++digits;
            }
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" is read as 5 and multiplied by ten six times,
        // giving 5,000,000.
        for (; digits < 7; ++digits) frac *= 10;
    }
    // Stays empty when nothing follows the time, which keeps a time without a zone distinct from
    // one marked "Z".
    std::optional<int> offset;
    if (pos < s.size()) {
        if (s[pos] == 'Z' && pos + 1 == s.size()) {
            offset = 0;
        } else if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size() && s[pos + 3] == ':') {
            int oh, om;
            if (!Digits(s, pos + 1, 2, oh) || !Digits(s, pos + 4, 2, om) || oh > 14 || om > 59) return std::nullopt;
            // The sign covers hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210.
            offset = (s[pos] == '-' ? -1 : 1) * (oh * 60 + om);
        } else {
            return std::nullopt;
        }
    }
    DateTime dt = FromParts(y, mo, d, h, mi, se, offset);
    // The fraction is always less than one second, so adding it can't change any field checked
    // above.
    dt.ticks_ += frac;
    return dt;
}

// The month comes first whatever the locale: 9 March 2024 gives "03/09/2024".
std::string DateTime::ToShortDate() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", Month(), Day(), Year());
    return buf;
}
