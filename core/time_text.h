#pragma once
// The stored form of a moment: ISO 8601 local date and time to the second with
// its UTC offset, "1600-01-01T00:00:00+00:00". Unlike a culture's date text it
// reads back the same whatever the device's date format.

#include <optional>
#include <string>

#include "engine/services.h"

// The local calendar date and clock time of a moment.
struct Civil_time {
    int year, month, day, hour, minute, second;
};
Civil_time Civil_of(engine::Local_time t);

std::string Format_local_time(engine::Local_time t);
std::optional<engine::Local_time> Parse_local_time(const std::string& text);
