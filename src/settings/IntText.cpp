/*
 * Builds the magnitude digit by digit in a wider type and applies the sign last.
 */
#include "settings/IntText.h"

namespace settings {

bool ParseInteger(const std::string& text, int& value)
{
    std::string::size_type i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    // Empty text and a lone "-" stop here.
    if (i == text.size())
        return false;
    // "-2147483648" passes, "2147483648" does not.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // Tested after each digit, so even very long input cannot overflow magnitude.
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace settings
