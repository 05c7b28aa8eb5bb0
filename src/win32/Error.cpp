/*
 * Builds the texts of errors by plain string work, with no printf-style formatting.
 */
#include "win32/Error.h"

namespace tv {

std::string Format(const char* fmt, const std::string& arg)
{
    std::string out(fmt);
    // Only the first "%s" is replaced and arg is not scanned again, so a "%s" inside a file name
    // stays as it is.
    const std::string::size_type at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, arg);
    return out;
}

Error InOutError(unsigned long code)
{
    switch (code) {
    case 2:   return Error("File not found");
    case 3:   return Error("Invalid filename");
    case 4:   return Error("Too many open files");
    case 5:   return Error("File access denied");
    case 38:  return Error("Read beyond end of file");
    case 112: return Error("Disk full");
    default:  return Error("I/O error " + std::to_string(code));
    }
}

std::string ErrorReportText(const std::string& message)
{
    // Without the cast, bytes above 127 would be negative where char is signed and get no full
    // stop. "Disk full" gains one; "Done." and "Done!" do not, as "!" sorts before ".".
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

}  // namespace tv
