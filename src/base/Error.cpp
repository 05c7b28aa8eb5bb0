#include "base/Error.h"

namespace tv {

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
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

}  // namespace tv
