// The settings store on the per-user registry: one key, a subkey per section,
// integers kept as REG_SZ decimal text. Windows only.
#pragma once

#include <string>

#include "base/SectionStore.h"

namespace tv {

// Each read and each write opens the section by its full path with only the
// access it needs: a key that the user may read but not write (made so by
// an administrator) still gives its values, and a key deleted while the
// program runs is simply made again by the next write.
class RegistryStore : public SectionStore {
public:
    // Creates HKEY_CURRENT_USER\<keyPath> when it is missing. Raises
    // nothing: when it can be neither opened nor created, reads find nothing
    // and writes report that the section could not be made.
    explicit RegistryStore(const std::string& keyPath);

    // REG_SZ and REG_EXPAND_SZ values are text; every other type is not.
    Stored Query(const std::string& section, const std::string& name) override;
    // As REG_SZ.
    Written Store(const std::string& section, const std::string& name,
                  const std::string& text) override;

private:
    std::string SectionPath(const std::string& section) const;

    std::string keyPath_;
};

}  // namespace tv
