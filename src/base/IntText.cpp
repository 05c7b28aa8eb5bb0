/*
 * Builds the number digit by digit and refuses at the first character or value that does not fit.
 */
#include "base/IntText.h"

namespace tv {

bool ParseInteger(const std::string& text, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == text.size())
        return false;
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // Checked after each digit, so magnitude stays far inside 64 bits: "2147483648" is
        // refused, "-2147483648" passes.
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

}  // namespace tv
