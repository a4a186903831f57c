#pragma once
// A date and clock time as the save files keep them: 100-ns ticks since
// midnight of 1 January of year 1 (the clock time as written), with the UTC
// offset of that clock when known. The default value is that midnight with no
// offset, written "0001-01-01T00:00:00".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    DateTime() = default;
    DateTime(int64_t ticks, std::optional<int> offsetMinutes) : ticks_(ticks), offsetMinutes_(offsetMinutes) {}
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              std::optional<int> offsetMinutes = std::nullopt);

    // The local clock, with its offset.
    static DateTime Now();
    static DateTime UtcNow();

    int64_t Ticks() const { return ticks_; }
    std::optional<int> OffsetMinutes() const { return offsetMinutes_; }
    // The instant, for ordering dates written with different offsets.
    int64_t UtcTicks() const { return ticks_ - static_cast<int64_t>(offsetMinutes_.value_or(0)) * 60 * kTicksPerSecond; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int64_t TicksOfSecond() const;  // 0 .. 9 999 999

    // "2024-05-01T10:20:30.25+02:00" (fraction digits only when not zero).
    std::string ToXml() const;
    // Reads what ToXml writes, with "Z" or no offset also; null for anything else.
    static std::optional<DateTime> FromXml(std::string_view text);
    // "MM/dd/yyyy".
    std::string ToShortDate() const;

    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_ && offsetMinutes_ == o.offsetMinutes_; }

private:
    int64_t ticks_ = 0;
    std::optional<int> offsetMinutes_;
};
