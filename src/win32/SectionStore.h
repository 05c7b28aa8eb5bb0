// A store of integers by section and name, kept as decimal text. The real one
// is RegistryStore (RegStore.h); tests use one in memory. Portable.
#pragma once

#include <string>

namespace tv {

class SectionStore {
public:
    virtual ~SectionStore() = default;
    // The stored integer, or def when the section or value is missing or its
    // text is not a 32-bit decimal integer. Throws tv::Error
    // "Invalid data type for '<name>'" for a value that is not text, and
    // "Failed to get data for '<name>'" when reading fails.
    virtual int ReadInteger(const std::string& section, const std::string& name, int def) = 0;
    // True with the stored integer in value when the value exists as text
    // holding one; false, with value untouched, in every other case. Raises
    // nothing.
    virtual bool TryReadInteger(const std::string& section, const std::string& name, int& value) = 0;
    // Writes value as decimal text, creating the section when missing. Throws
    // tv::Error "Failed to create key <section>" or
    // "Failed to set data for '<name>'".
    virtual void WriteInteger(const std::string& section, const std::string& name, int value) = 0;
};

}  // namespace tv
