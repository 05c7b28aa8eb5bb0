/*
 * Turns Windows error numbers into Error objects: InOutError from a fixed table, SystemError from
 * the system's own message text. Both return the error, so the throw stays with the caller.
 */
#include "win32/SystemError.h"

#include <windows.h>

namespace tv {

Error InOutError(unsigned long code)
{
    switch (code) {
    case 2:
        return Error("File not found");
    case 3:
        return Error("Invalid filename");
    case 4:
        return Error("Too many open files");
    case 5:
        return Error("File access denied");
    case 38:
        return Error("Read beyond end of file");
    case 112:
        return Error("Disk full");
    default:
        return Error("I/O error " + std::to_string(code));
    }
}

Error SystemError(unsigned long code)
{
    char* text = nullptr;
    // The system allocates the text and stores its address in text, hence the cast of &text.
    // Inserts such as %1 stay as written, since no arguments are given.
    const DWORD n = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // Copied before LocalFree releases the buffer.
    std::string message = n != 0 ? std::string(text, n) : "System error " + std::to_string(code);
    if (text != nullptr)
        ::LocalFree(text);
    // The system ends its messages with a line end.
    while (!message.empty() && static_cast<unsigned char>(message.back()) <= ' ')
        message.pop_back();
    return Error(message);
}

}  // namespace tv
