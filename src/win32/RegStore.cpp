#include "win32/RegStore.h"

#include <vector>

namespace tv {

RegistryStore::RegistryStore(const std::string& keyPath) : keyPath_(keyPath) { OpenRoot(); }

bool RegistryStore::OpenRoot()
{
    if (root_.IsOpen())
        return true;
    const LONG rc =
        ::RegCreateKeyExA(HKEY_CURRENT_USER, keyPath_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, root_.Receive(), nullptr);
    if (rc != ERROR_SUCCESS)
        root_.Close();
    return rc == ERROR_SUCCESS;
}

SectionStore::Stored RegistryStore::Query(const std::string& section, const std::string& name)
{
    using Kind = Stored::Kind;
    if (!root_.IsOpen())
        return {Kind::kMissing, {}};
    RegKey key;
    if (::RegOpenKeyExA(root_.Get(), section.c_str(), 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return {Kind::kMissing, {}};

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

bool RegistryStore::CreateSection(const std::string& section, RegKey& key)
{
    return OpenRoot() &&
           ::RegCreateKeyExA(root_.Get(), section.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_ALL_ACCESS, nullptr, key.Receive(), nullptr) == ERROR_SUCCESS;
}

SectionStore::Written RegistryStore::Store(const std::string& section, const std::string& name,
                                           const std::string& text)
{
    RegKey key;
    // The key held may have gone meanwhile (deleted by the user or another
    // program: a handle to it stays dead): it is opened, or created, afresh.
    if (!CreateSection(section, key)) {
        root_.Close();
        if (!CreateSection(section, key))
            return Written::kNoSection;
    }
    if (::RegSetValueExA(key.Get(), name.c_str(), 0, REG_SZ,
                         reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS)
        return Written::kFailed;
    return Written::kDone;
}

}  // namespace tv
