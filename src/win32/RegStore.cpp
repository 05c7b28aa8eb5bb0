#include "win32/RegStore.h"

#include <vector>

#include "win32/Handles.h"

namespace tv {

namespace {

// A value that changes size between asking it and reading it is asked
// again; one that keeps changing (another program writing it in a loop) is
// left as unreadable rather than waited on for ever.
const int kReadTries = 4;

// HKEY_CURRENT_USER\path opened, or made when missing, with access; the key
// is held only when that succeeded (a failed call leaves its handle unset).
bool CreateKey(const std::string& path, REGSAM access, RegKey& key)
{
    HKEY opened = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          access, nullptr, &opened, nullptr) != ERROR_SUCCESS)
        return false;
    *key.Receive() = opened;
    return true;
}

}  // namespace

RegistryStore::RegistryStore(const std::string& keyPath) : keyPath_(keyPath)
{
    RegKey key;
    CreateKey(keyPath_, KEY_READ, key);
}

std::string RegistryStore::SectionPath(const std::string& section) const
{
    return keyPath_ + '\\' + section;
}

SectionStore::Stored RegistryStore::Query(const std::string& section, const std::string& name)
{
    using Kind = Stored::Kind;
    RegKey key;
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_QUERY_VALUE,
                        &opened) != ERROR_SUCCESS)
        return {Kind::kMissing, {}};
    *key.Receive() = opened;

    std::vector<char> data(64);
    DWORD type = 0;
    LONG rc = ERROR_MORE_DATA;
    for (int tries = 0; tries < kReadTries && rc == ERROR_MORE_DATA; ++tries) {
        DWORD size = static_cast<DWORD>(data.size());
        rc = ::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type,
                                reinterpret_cast<BYTE*>(data.data()), &size);
        if (rc == ERROR_MORE_DATA)
            data.resize(size + 1);
        else if (rc == ERROR_SUCCESS)
            data.resize(size);
    }
    if (rc == ERROR_FILE_NOT_FOUND)
        return {Kind::kMissing, {}};
    if (rc != ERROR_SUCCESS)
        return {Kind::kUnreadable, {}};
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return {Kind::kNotText, {}};
    std::string text(data.begin(), data.end());
    const size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return {Kind::kText, text};
}

SectionStore::Written RegistryStore::Store(const std::string& section, const std::string& name,
                                           const std::string& text)
{
    RegKey key;
    if (!CreateKey(SectionPath(section), KEY_SET_VALUE, key))
        return Written::kNoSection;
    if (::RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS)
        return Written::kFailed;
    return Written::kDone;
}

}  // namespace tv
