// The settings' integer text against a plain reading of the same rule: an
// optional '-', then one or more digits and nothing else, within 32 bits.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Pieces.h"
#include "base/IntText.h"

namespace {

// Reads the text by the rule itself, to compare with tv::ParseInteger. Writes value on success
// only.
bool Plain(const std::string& text, int& value)
{
    // A lone "-" leaves digits empty and is refused below, as is the empty text.
    const bool negative = !text.empty() && text[0] == '-';
    std::string digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Drops leading zeros but keeps a last digit: "000" finds no other digit, so size - 1 = 2 are
    // erased and "0" is left.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    // INT_MAX has ten digits, and ten digits cannot overflow long long, so std::stoll never throws
    // here.
    if (digits.size() > 10)
        return false;
    const long long magnitude = std::stoll(digits);
    const long long n = negative ? -magnitude : magnitude;
    if (n < INT_MIN || n > INT_MAX)
        return false;
    value = static_cast<int>(n);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Both values start alike, so a refused text that still changed value shows up as a
    // difference.
    const int untouched = 0x5EED;
    int value = untouched;
    int plainValue = untouched;
    const bool ok = tv::ParseInteger(text, value);
    const bool plainOk = Plain(text, plainValue);
    if (ok != plainOk || value != plainValue)
        fuzz::Fail("ParseInteger", "'" + text + "': " + std::to_string(ok) + " " +
                                       std::to_string(value) + ", plain " +
                                       std::to_string(plainOk) + " " + std::to_string(plainValue));
    return 0;
}
