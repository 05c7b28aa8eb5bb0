// The settings store on the real registry, by the table the unit tests run
// on a store over a map (tests/support/StoreCases.h): each row's value is
// stored as the registry holds it, then read through the store.
#include <windows.h>

#include "Checks.h"
#include "base/Error.h"
#include "support/StoreCases.h"
#include "win32/RegStore.h"

namespace wintests {

namespace {

const char kKey[] = "Software\\tvs-layer-checks";
const char kSection[] = "MainForm";

std::string KindName(tv::SectionStore::Stored::Kind kind)
{
    using Kind = tv::SectionStore::Stored::Kind;
    switch (kind) {
    case Kind::kMissing:
        return "missing";
    case Kind::kText:
        return "text";
    case Kind::kNotText:
        return "not text";
    case Kind::kUnreadable:
        return "unreadable";
    }
    return "?";
}

// The value as the registry holds it: type and bytes.
bool RawValue(DWORD& type, std::string& bytes)
{
    HKEY key;
    const std::string path = std::string(kKey) + "\\" + kSection;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    char data[256];
    DWORD size = sizeof data;
    const bool ok = ::RegQueryValueExA(key, store_cases::kName, nullptr, &type,
                                       reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    bytes.assign(data, ok ? size : 0);
    return ok;
}

void StoreRow(const store_cases::Case& c)
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    if (c.where == store_cases::Case::Where::kNoSection)
        return;
    HKEY key;
    const std::string path = std::string(kKey) + "\\" + kSection;
    ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr);
    if (c.where == store_cases::Case::Where::kValue)
        ::RegSetValueExA(key, store_cases::kName, 0, c.type,
                         reinterpret_cast<const BYTE*>(c.bytes.data()),
                         static_cast<DWORD>(c.bytes.size()));
    ::RegCloseKey(key);
}

}  // namespace

void RegistryStoreKeepsTheContract()
{
    for (const store_cases::Case& c : store_cases::Cases()) {
        StoreRow(c);
        tv::RegistryStore store(kKey);
        const tv::SectionStore::Stored stored = store.Query(kSection, store_cases::kName);
        Check(stored.kind == c.stored.kind && stored.text == c.stored.text, c.why,
              "the store says " + KindName(stored.kind) + " '" + Printable(stored.text) + "'");
        std::string error;
        int read = 0;
        try {
            read = store.ReadInteger(kSection, store_cases::kName, store_cases::kDefault);
        } catch (const tv::Error& e) {
            error = e.what();
        }
        Check(error == c.error && (!error.empty() || read == c.read), c.why,
              "reads " + std::to_string(read) + " '" + error + "'");
        int value = store_cases::kDefault;
        const bool tried = store.TryReadInteger(kSection, store_cases::kName, value);
        Check(tried == c.tried && value == (c.tried ? c.read : store_cases::kDefault), c.why,
              "tried");
    }

    // Written as REG_SZ decimal text with its NUL, the section made when it
    // is missing.
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
    {
        tv::RegistryStore store(kKey);
        store.WriteInteger(kSection, store_cases::kName, -17);
    }
    DWORD type = 0;
    std::string bytes;
    Check(RawValue(type, bytes) && type == REG_SZ && bytes == std::string("-17\0", 4),
          "written as REG_SZ", std::to_string(type) + " '" + Printable(bytes) + "'");

    // The key deleted while the store holds it: the next write makes it
    // again, rather than failing on the dead handle for good.
    {
        tv::RegistryStore store(kKey);
        store.WriteInteger(kSection, store_cases::kName, 1);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
        std::string error;
        try {
            store.WriteInteger(kSection, store_cases::kName, 2);
        } catch (const tv::Error& e) {
            error = e.what();
        }
        Check(error.empty() && RawValue(type, bytes) && bytes == std::string("2\0", 2),
              "a key deleted meanwhile is made again",
              "'" + error + "' '" + Printable(bytes) + "'");
    }
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
}

}  // namespace wintests
