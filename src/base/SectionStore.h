// A store of integers by section and name, kept as decimal text. The rules
// of reading and writing are here, once; a store only says what it holds
// under a name and stores text. The real one is RegistryStore (RegStore.h);
// tests use one over a map. Portable.
#pragma once

#include <string>

namespace tv {

class SectionStore {
public:
    // What a store holds under a name.
    struct Stored {
        enum class Kind {
            kMissing,     // no such value, or no such section
            kText,        // text: up to its first NUL
            kNotText,     // a value of another type
            kUnreadable,  // there, but reading it failed
        };
        Kind kind = Kind::kMissing;
        std::string text;
    };

    // What storing text did.
    enum class Written { kDone, kNoSection, kFailed };

    virtual ~SectionStore() = default;

    virtual Stored Query(const std::string& section, const std::string& name) = 0;
    // Stores text (and a NUL after it) as name, making the section when it
    // is missing.
    virtual Written Store(const std::string& section, const std::string& name,
                          const std::string& text) = 0;

    // The stored integer, or def when the section or value is missing or its
    // text is not a 32-bit decimal integer. Throws tv::Error
    // "Invalid data type for '<name>'" for a value that is not text, and
    // "Failed to get data for '<name>'" when reading fails.
    int ReadInteger(const std::string& section, const std::string& name, int def);
    // True with the stored integer in value when the value exists as text
    // holding one; false, with value untouched, in every other case. Raises
    // nothing.
    bool TryReadInteger(const std::string& section, const std::string& name, int& value);
    // Writes value as decimal text, creating the section when missing. Throws
    // tv::Error "Failed to create key <section>" or
    // "Failed to set data for '<name>'".
    void WriteInteger(const std::string& section, const std::string& name, int value);
};

}  // namespace tv
