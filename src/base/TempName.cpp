/*
 * Builds a temporary name from a target and random bits, and recognises that form again piece by
 * piece.
 */
#include "base/TempName.h"

namespace tv {

namespace {

const wchar_t kHex[] = L"0123456789abcdef";
const size_t kDigits = 8;
const wchar_t kSuffix[] = L".tmp";
const size_t kSuffixSize = 4;

}  // namespace

std::wstring TempName(const std::wstring& target, uint64_t random)
{
    std::wstring name = target + L'.';
    // Highest digit first: i runs from 7 to 0, so 0x1A2B gives "00001a2b".
    for (size_t i = kDigits; i-- > 0;)
        name += kHex[(random >> (4 * i)) & 15];
    return name + kSuffix;
}

bool IsTempName(const std::wstring& name, const std::wstring& targetName)
{
    const size_t size = targetName.size() + 1 + kDigits + kSuffixSize;
    // The length is tested first, so the later index and suffix offset stay inside name.
    if (name.size() != size || name.compare(0, targetName.size(), targetName) != 0 ||
        name[targetName.size()] != L'.' ||
        name.compare(size - kSuffixSize, kSuffixSize, kSuffix) != 0)
        return false;
    for (size_t i = targetName.size() + 1; i < size - kSuffixSize; ++i)
        if (std::wstring(kHex).find(name[i]) == std::wstring::npos)
            return false;
    return true;
}

}  // namespace tv
