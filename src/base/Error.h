// Errors of the program: one exception type that carries the message the
// user sees, and the helpers that build its messages. Portable; what a
// system error number reads as is the Windows layer's (win32/SystemError.h).
#pragma once

#include <stdexcept>
#include <string>

namespace tv {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// "fmt" with its one "%s" replaced by arg (a message template of ours, never
// outside text, so no other directive is interpreted).
std::string Format(const char* fmt, const std::string& arg);

// Text of the error report: the message with a full stop added when its last
// byte sorts after ".".
std::string ErrorReportText(const std::string& message);

// The report's text for an allocation that failed.
extern const char kOutOfMemory[];  // "Out of memory"

// The message the error report shows for e: its own, but kOutOfMemory for
// memory that cannot be had, whether the allocator has none left
// (std::bad_alloc) or a string or a vector was asked to grow past what it
// can hold at all (std::length_error: a hosts line of a gigabyte on 32
// bits), never the library's words.
std::string MessageOf(const std::exception& e);

}  // namespace tv
