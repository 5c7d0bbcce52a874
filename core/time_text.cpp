/*
 * Splits a moment into local calendar fields, writes it as text through those fields, and parses
 * such text back with the reverse arithmetic, giving nullopt for text it refuses.
 */
#include "core/time_text.h"

#include <chrono>
#include <cstdio>

using namespace std::chrono;

Civil_time Civil_of(engine::Local_time t) {
    int64_t local = t.unix_seconds + t.utc_offset_seconds;
    // Division truncates toward zero, so negatives are rounded down by hand: local -1 gives day -1
    // and second 86399, which is 23:59:59 on 31 December 1969.
    auto days = sys_days{} + std::chrono::days(local >= 0 ? local / 86400 : -((-local + 86399) / 86400));
    int64_t secs = local - int64_t(days.time_since_epoch().count()) * 86400;
    year_month_day ymd{days};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(secs / 3600),
            int(secs / 60 % 60), int(secs % 60)};
}

std::string Format_local_time(engine::Local_time t) {
    Civil_time c = Civil_of(t);
    int off = t.utc_offset_seconds;
    char sign = off < 0 ? '-' : '+';
    // The sign is printed apart, so -1800 becomes "-00:30".
    if (off < 0) off = -off;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second, sign, off / 3600, off / 60 % 60);
    return buf;
}

std::optional<engine::Local_time> Parse_local_time(const std::string& text) {
    int y, mo, d, h, mi, s, oh, om;
    char sign;
    int used = 0;
    // %n is not counted among the nine fields; it shows where reading stopped, so trailing text is
    // refused.
    if (std::sscanf(text.c_str(), "%5d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d%n", &y, &mo, &d, &h, &mi, &s,
                    &sign, &oh, &om, &used) != 9 ||
        used != int(text.size()) || (sign != '+' && sign != '-'))
        return std::nullopt;
    year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    if (!ymd.ok() || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0 || oh > 18 || om > 59 ||
        oh < 0 || om < 0)
        return std::nullopt;
    int32_t off = (oh * 3600 + om * 60) * (sign == '-' ? -1 : 1);
    int64_t local = int64_t(sys_days{ymd}.time_since_epoch().count()) * 86400 + h * 3600 + mi * 60 + s;
    // Local time minus offset is UTC: 12:00 at +02:00 is stored as 10:00.
    return engine::Local_time{local - off, off};
}
