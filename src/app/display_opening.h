#pragma once

#include <string>

namespace sortsteps {

// Holds back what Qt says while an application opens its display. When no platform can be
// opened, Qt ends in a fatal error with a report of several lines and an abort; the one line
// given (ending in a newline) replaces both, and the program exits with status 1. Made just
// before the application, ended by Done() right after it: the messages held are then shown.
class DisplayOpening {
public:
    explicit DisplayOpening(std::string noDisplayLine);
    ~DisplayOpening();
    DisplayOpening(const DisplayOpening&) = delete;
    DisplayOpening& operator=(const DisplayOpening&) = delete;

    // The display is open: Qt's own handling comes back, and what it said meanwhile is shown.
    void Done();
};

} // namespace sortsteps
