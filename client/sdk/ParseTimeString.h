// Reads a date and time written as text into a calendar record, by a format of the standard
// time-formatting directives ("%Y-%m-%d-%H:%M:%S", "%a, %e %b %Y %H:%M:%S" ...).
#pragma once

#include <ctime>

// Walks the format over the input and writes the fields its directives name (the caller
// clears the record first when it needs the others defined). Returns the input position
// just behind the last character used, or null when the input does not fit the format; the
// fields read before the mismatch stay set. Names are matched without regard to case.
const char* ParseTimeString(const char* input, const char* format, struct tm* out);

// Tries the names in order; the first that the input begins with (case ignored, over the
// name's whole length) moves the input past it and gives its index. -1 when none fits (the
// input stays).
int MatchTimeName(const char** input, const char* const* names, int count);

// Weekday of 1 January of a year (full year, e.g. 2019), 0 = Sunday.
int FirstWeekdayOfYear(int year);
