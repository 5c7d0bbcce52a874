// The game's time conversions: spans in minutes, dates and durations in days.
// The date and duration patterns are texts of the game (Txt::own), so they
// need the tables built.

#include <chrono>
#include <string>

#include "core/vocabulary.h"
#include "formulas/frm.h"
#include "text/txt.h"
#include "text/names.h"

using namespace std::chrono;

namespace {

// The calendar date `days` after a start (proleptic Gregorian).
year_month_day Date_after(year_month_day start, int32_t days) {
    return year_month_day{sys_days{start} + std::chrono::days{days}};
}

}  // namespace

int32_t Frm::Time_to_int(int64_t span_seconds) {
    if (span_seconds <= 0) return 0;
    int64_t minutes = span_seconds / 60;
    return minutes > Clock::most_minutes ? Clock::most_minutes : int32_t(minutes);
}

std::string Frm::Int_to_time_date(int32_t time) {
    year_month_day d = Date_after(year{1600} / January / 1, time);
    return Txt::Fill_in(Txt::own[Own_text::date].View(), {std::to_string(int(d.year())), Date_int(int32_t(unsigned(d.month()))),
                                        Date_int(int32_t(unsigned(d.day())))});
}

std::string Frm::Int_to_time(int32_t time) {
    year_month_day d = Date_after(year{1} / January / 1, time);
    return Txt::Fill_in(Txt::own[Own_text::span].View(), {std::to_string(int(d.year()) - 1), std::to_string(unsigned(d.month()) - 1),
                                              std::to_string(unsigned(d.day()) - 1)});
}

std::string Frm::Date_int(int32_t time) { return time > 9 ? std::to_string(time) : "0" + std::to_string(time); }
