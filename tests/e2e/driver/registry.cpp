// The program's settings in the registry, HKCU\Software\tvs\MainForm:
// values checked, stored, removed, and the key made read-only.
#include "tvdrive.h"

#include <aclapi.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace tvdrive {
namespace {

// Drives the settings key from a test script: steps read a value and compare it, store or delete
// one, or change who may write the key. The checks read through ReadValue and word their failures
// with ValueText, while the storing steps get their handle from CreateSettingsKey. The access
// steps rewrite the DACL of the key and, where asked, of its parent. That change lasts in the
// registry after the step, so later steps that write are refused until reg-writable or
// reg-delete-all lifts it.
const char* const kRootKey = "Software\\tvs";
const char* const kSettingsKey = "Software\\tvs\\MainForm";

// One value as stored: data holds the raw bytes, so a REG_SZ normally keeps its terminating zero
// there. The defaults stand for a value that was not found.
struct RegValue {
    bool found = false;
    DWORD type = 0;
    std::string data;
};

// Asks twice, first for type and size, then for the bytes. A missing value and a key that cannot
// be opened both come back with found false.
RegValue ReadValue(const std::string& name)
{
    RegValue v;
    HKEY k;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &k) != ERROR_SUCCESS)
        return v;
    DWORD size = 0;
    if (RegQueryValueExA(k, name.c_str(), nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
        v.data.assign(size, '\0');
        v.found = RegQueryValueExA(k, name.c_str(), nullptr, &v.type,
                                   reinterpret_cast<BYTE*>(&v.data[0]), &size) == ERROR_SUCCESS;
        // The second query sets size to the bytes it delivered, so the buffer is cut to that.
        v.data.resize(size);
    }
    RegCloseKey(k);
    return v;
}

std::string ValueText(const RegValue& v)
{
    if (!v.found)
        return "no value";
    // Only a DWORD of exactly 4 bytes is shown as a number: bytes 05 00 00 00 give "REG_DWORD 5".
    // Other lengths fall through to the quoted bytes.
    if (v.type == REG_DWORD && v.data.size() == 4) {
        DWORD d;
        std::memcpy(&d, v.data.data(), 4);
        return Printf("REG_DWORD %lu", static_cast<unsigned long>(d));
    }
    const char* type = v.type == REG_SZ          ? "REG_SZ"
                       : v.type == REG_EXPAND_SZ ? "REG_EXPAND_SZ"
                                                 : "type";
    return Printf("%s %s", type, Quote(v.data).c_str());
}

// Opens the key, creating it if absent; the caller closes the handle. It asks for KEY_ALL_ACCESS,
// which a read-only key refuses, so the storing steps fail here.
HKEY CreateSettingsKey()
{
    HKEY k;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                        nullptr) != ERROR_SUCCESS)
        Fail("cannot create HKCU\\" + std::string(kSettingsKey));
    return k;
}

// The key (MainForm, or its parent Software\tvs) with a DACL that lets
// everyone read it and no one write it (readOnly), or with none: full access
// for all, as a key of its own.
void SetKeyAccess(const char* path, bool readOnly)
{
    HKEY k;
    // WRITE_DAC is enough to change the DACL, and Windows grants it to a key's owner even when the
    // DACL allows reading alone.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, WRITE_DAC, &k) != ERROR_SUCCESS) {
        // A key that is not there cannot be made read-only, but has no access to restore either.
        if (readOnly)
            Fail("cannot open HKCU\\" + std::string(path) + " to change its access");
        return;
    }
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyone = nullptr;
    PACL acl = nullptr;
    EXPLICIT_ACCESSA read{};
    if (readOnly &&
        AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
        // The single entry grants reading; whatever a DACL does not grant is denied.
        read.grfAccessPermissions = KEY_READ;
        read.grfAccessMode = SET_ACCESS;
        read.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        read.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
        read.Trustee.ptstrName = static_cast<LPSTR>(everyone);
        SetEntriesInAclA(1, &read, nullptr, &acl);
    }
    // The protected flag keeps inheritable entries of the parent, which could grant writing, out
    // of the read-only DACL.
    const DWORD what =
        DACL_SECURITY_INFORMATION |
        (readOnly ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION);
    // A null DACL means full access for everyone, so if building the list failed it must not be
    // passed on as the read-only one.
    const DWORD r = readOnly && acl == nullptr
                        ? ERROR_INVALID_ACL
                        : SetSecurityInfo(k, SE_REGISTRY_KEY, what, nullptr, nullptr, acl, nullptr);
    if (acl != nullptr)
        LocalFree(acl);
    if (everyone != nullptr)
        FreeSid(everyone);
    RegCloseKey(k);
    if (r != ERROR_SUCCESS && readOnly)
        Fail(Printf("cannot make HKCU\\%s read-only (%lu)", path, r));
}

// MainForm, and with `tree` Software\tvs too, made read-only; or both given
// full access again.
void SetSettingsKeyAccess(bool readOnly, bool tree = false)
{
    if (readOnly) {
        if (tree)
            SetKeyAccess(kRootKey, true);
        SetKeyAccess(kSettingsKey, true);
    } else {
        SetKeyAccess(kSettingsKey, false);
        SetKeyAccess(kRootKey, false);
    }
}

}  // namespace

void DeleteSettingsTree()
{
    // A key made read-only (by reg-read-only) is given its access back first.
    SetSettingsKeyAccess(false);
    // A tree that is already gone counts as deleted.
    LONG r = RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\tvs");
    if (r != ERROR_SUCCESS && r != ERROR_FILE_NOT_FOUND)
        Fail(Printf("cannot delete HKCU\\Software\\tvs (%ld)", r));
}

namespace {

// ReadScript checks the word count against the two numbers of each entry before the script runs,
// so the steps index their arguments directly.
const Step kSteps[] = {
    {"reg-expect", 2, 2,
     [](const Args& a) {
         RegValue v = ReadValue(a[0]);
         // Type, text and length must all match: for "ab" the data has to be the 3 bytes 61 62 00.
         std::string want = a[1] + std::string(1, '\0');
         if (!v.found || v.type != REG_SZ || v.data != want)
             Fail(a[0] + " is " + ValueText(v) + ", expected REG_SZ " + Quote(want) +
                  " (text and its zero)");
     },
     "NAME TEXT: the value is REG_SZ holding TEXT and its terminating zero"},
    {"reg-expect-missing", 1, 1,
     [](const Args& a) {
         RegValue v = ReadValue(a[0]);
         if (v.found)
             Fail(a[0] + " is " + ValueText(v) + ", expected no value");
     },
     "NAME: the value does not exist"},
    {"reg-set", 2, 2,
     [](const Args& a) {
         HKEY k = CreateSettingsKey();
         LONG r =
             RegSetValueExA(k, a[0].c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(a[1].c_str()),
                            static_cast<DWORD>(a[1].size() + 1));
         RegCloseKey(k);
         if (r != ERROR_SUCCESS)
             Fail("cannot set " + a[0]);
     },
     "NAME TEXT: store TEXT as REG_SZ"},
    {"reg-set-dword", 2, 2,
     [](const Args& a) {
         HKEY k = CreateSettingsKey();
         // Base 0 takes the notation from the prefix: "16", "0x10" and "020" all store 16.
         DWORD d = static_cast<DWORD>(std::strtoul(a[1].c_str(), nullptr, 0));
         LONG r = RegSetValueExA(k, a[0].c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&d),
                                 sizeof d);
         RegCloseKey(k);
         if (r != ERROR_SUCCESS)
             Fail("cannot set " + a[0]);
     },
     "NAME N: store N as REG_DWORD"},
    {"reg-delete", 1, 1,
     [](const Args& a) {
         HKEY k = CreateSettingsKey();
         // The result is not looked at, so removing a value that does not exist passes.
         RegDeleteValueA(k, a[0].c_str());
         RegCloseKey(k);
     },
     "NAME: remove the value"},
    {"reg-delete-all", 0, 0, [](const Args&) { DeleteSettingsTree(); },
     "remove HKCU\\Software\\tvs with all it holds"},
    {"reg-read-only", 0, 1,
     [](const Args& a) {
         if (!a.empty() && a[0] != "tree")
             Fail("reg-read-only takes nothing or \"tree\", not " + a[0]);
         SetSettingsKeyAccess(true, !a.empty());
     },
     "[tree]: make HKCU\\Software\\tvs\\MainForm (with tree, HKCU\\Software\\tvs too) readable and "
     "not "
     "writable, for everyone"},
    {"reg-writable", 0, 0, [](const Args&) { SetSettingsKeyAccess(false); },
     "give HKCU\\Software\\tvs and its MainForm full access again"},
    {"reg-save", 2, 2,
     [](const Args& a) {
         RegValue v = ReadValue(a[0]);
         if (!v.found || v.type != REG_SZ)
             Fail(a[0] + " is " + ValueText(v) + ", expected a REG_SZ value");
         // c_str() ends the copy at the first zero, so the stored terminator does not become part
         // of the variable's text.
         g_vars[a[1]] = v.data.c_str();
     },
     "NAME VAR: remember the REG_SZ text as $VAR"},
};

}  // namespace

// Each group keeps its own local kSteps; AllSteps joins this copy to the others.
Steps RegistrySteps() { return Steps(std::begin(kSteps), std::end(kSteps)); }

}  // namespace tvdrive
