// The settings store on the per-user registry: one key, a subkey per section,
// integers kept as REG_SZ decimal text. Windows only.
#pragma once

#include <string>

#include "win32/Handles.h"
#include "win32/SectionStore.h"

namespace tv {

class RegistryStore : public SectionStore {
public:
    // Opens HKEY_CURRENT_USER\<keyPath> with full access, creating it when
    // missing. Raises nothing: when the key can be neither opened nor created
    // reads give their defaults, and every write tries again and reports
    // "Failed to create key <section>" while it still fails.
    explicit RegistryStore(const std::string& keyPath);

    // False while the key can be neither opened nor created.
    bool IsOpen() const { return root_.IsOpen(); }

    int ReadInteger(const std::string& section, const std::string& name, int def) override;
    bool TryReadInteger(const std::string& section, const std::string& name, int& value) override;
    void WriteInteger(const std::string& section, const std::string& name, int value) override;

private:
    enum class Got { Integer, Missing, NotInteger, NotText, Failed };
    Got Query(const std::string& section, const std::string& name, int& value);
    bool OpenRoot();

    std::string keyPath_;
    RegKey root_;
};

}  // namespace tv
