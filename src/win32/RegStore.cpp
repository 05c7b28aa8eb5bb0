#include "win32/RegStore.h"

#include <vector>

#include "win32/Error.h"
#include "win32/IntText.h"

namespace tv {

RegistryStore::RegistryStore(const std::string& keyPath) : keyPath_(keyPath) { OpenRoot(); }

bool RegistryStore::OpenRoot()
{
    if (root_.IsOpen())
        return true;
    const LONG rc = ::RegCreateKeyExA(HKEY_CURRENT_USER, keyPath_.c_str(), 0, nullptr,
                                      REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                      root_.Receive(), nullptr);
    if (rc != ERROR_SUCCESS)
        root_.Close();
    return rc == ERROR_SUCCESS;
}

int RegistryStore::ReadInteger(const std::string& section, const std::string& name, int def)
{
    int value = def;
    switch (Query(section, name, value)) {
    case Got::Integer: return value;
    case Got::NotText: throw Error(Format("Invalid data type for '%s'", name));
    case Got::Failed:  throw Error(Format("Failed to get data for '%s'", name));
    default:           return def;
    }
}

bool RegistryStore::TryReadInteger(const std::string& section, const std::string& name, int& value)
{
    return Query(section, name, value) == Got::Integer;
}

RegistryStore::Got RegistryStore::Query(const std::string& section, const std::string& name,
                                        int& value)
{
    if (!root_.IsOpen())
        return Got::Missing;
    RegKey key;
    if (::RegOpenKeyExA(root_.Get(), section.c_str(), 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return Got::Missing;

    // The value may change between asking its size and reading it: ask again.
    std::vector<char> data(64);
    DWORD type = 0;
    LONG rc;
    for (;;) {
        DWORD size = static_cast<DWORD>(data.size());
        rc = ::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type,
                                reinterpret_cast<BYTE*>(data.data()), &size);
        if (rc == ERROR_MORE_DATA) {
            data.resize(size + 1);
            continue;
        }
        if (rc == ERROR_SUCCESS)
            data.resize(size);
        break;
    }
    if (rc == ERROR_FILE_NOT_FOUND)
        return Got::Missing;
    if (rc != ERROR_SUCCESS)
        return Got::Failed;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return Got::NotText;

    std::string text(data.begin(), data.end());
    const std::string::size_type end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return ParseInteger(text, value) ? Got::Integer : Got::NotInteger;
}

void RegistryStore::WriteInteger(const std::string& section, const std::string& name, int value)
{
    RegKey key;
    if (!OpenRoot() ||
        ::RegCreateKeyExA(root_.Get(), section.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, key.Receive(), nullptr) != ERROR_SUCCESS)
        throw Error(Format("Failed to create key %s", section));
    const std::string text = std::to_string(value);
    if (::RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS)
        throw Error(Format("Failed to set data for '%s'", name));
}

}  // namespace tv
