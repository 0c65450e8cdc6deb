#pragma once

#include <QString>
#include <cstdint>

// "COUNT" followed by the count as a classic Str() writes it: a space before a
// value of zero or more, a minus sign before a negative one.
QString statusText(std::int16_t count);
