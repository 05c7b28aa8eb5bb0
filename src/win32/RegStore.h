// The settings store on the per-user registry: one key, a subkey per section,
// integers kept as REG_SZ decimal text. Windows only.
#pragma once

#include <string>

#include "base/SectionStore.h"
#include "win32/Handles.h"

namespace tv {

class RegistryStore : public SectionStore {
public:
    // Opens HKEY_CURRENT_USER\<keyPath> with full access, creating it when
    // missing. Raises nothing: when the key can be neither opened nor created
    // reads find nothing, and every write tries again and reports that the
    // section could not be made while it still fails. A write that cannot
    // make its section under the key held opens the key afresh and tries
    // once more, so a key deleted while the program runs is made again.
    explicit RegistryStore(const std::string& keyPath);

    // REG_SZ and REG_EXPAND_SZ values are text; every other type is not.
    Stored Query(const std::string& section, const std::string& name) override;
    // As REG_SZ.
    Written Store(const std::string& section, const std::string& name,
                  const std::string& text) override;

private:
    bool OpenRoot();
    bool CreateSection(const std::string& section, RegKey& key);

    std::string keyPath_;
    RegKey root_;
};

}  // namespace tv
