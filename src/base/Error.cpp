/*
 * Fills message templates, ends report texts with a full stop and picks the words shown for an
 * exception.
 */
#include "base/Error.h"

#include <new>

namespace tv {

const char kOutOfMemory[] = "Out of memory";

std::string Format(const char* fmt, const std::string& arg)
{
    std::string out(fmt);
    const std::string::size_type at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, arg);
    return out;
}

std::string ErrorReportText(const std::string& message)
{
    // Compared unsigned, so bytes from 0x80 up also get the stop; "!" (0x21) sorts before "."
    // (0x2E) and gets none.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::string MessageOf(const std::exception& e)
{
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr ||
        dynamic_cast<const std::length_error*>(&e) != nullptr)
        return kOutOfMemory;
    return e.what();
}

}  // namespace tv
