// Errors of the program: one exception type that carries the message the
// user sees, and the helpers that build the platform's standard messages.
// Portable: no Windows header here, so the subsystems' logic builds natively.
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

// The input/output error for a system error number: "File access denied"
// for 5, the usual short text for a few other well-known numbers, and
// "I/O error N" for the rest.
Error InOutError(unsigned long code);

// Text of the error report: the message with a full stop added when its last
// byte sorts after ".".
std::string ErrorReportText(const std::string& message);

}  // namespace tv
