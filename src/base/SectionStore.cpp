/*
 * Turns what a derived store's Query and Store report into integers, defaults or errors, with
 * ParseInteger deciding which text counts as a number.
 */
#include "base/SectionStore.h"

#include "base/Error.h"
#include "base/IntText.h"

namespace tv {

int SectionStore::ReadInteger(const std::string& section, const std::string& name, int def)
{
    const Stored stored = Query(section, name);
    switch (stored.kind) {
    case Stored::Kind::kText: {
        int value = def;
        // Text such as "12x" is no error here: it gives def, just as a missing value does.
        return ParseInteger(stored.text, value) ? value : def;
    }
    case Stored::Kind::kNotText:
        throw Error(Format("Invalid data type for '%s'", name));
    case Stored::Kind::kUnreadable:
        throw Error(Format("Failed to get data for '%s'", name));
    case Stored::Kind::kMissing:
        break;
    }
    return def;
}

bool SectionStore::TryReadInteger(const std::string& section, const std::string& name, int& value)
{
    const Stored stored = Query(section, name);
    return stored.kind == Stored::Kind::kText && ParseInteger(stored.text, value);
}

void SectionStore::WriteInteger(const std::string& section, const std::string& name, int value)
{
    // std::to_string writes only digits and a leading minus, the form ParseInteger takes, so each
    // int stored as this text reads back unchanged.
    switch (Store(section, name, std::to_string(value))) {
    case Written::kNoSection:
        throw Error(Format("Failed to create key %s", section));
    case Written::kFailed:
        throw Error(Format("Failed to set data for '%s'", name));
    case Written::kDone:
        break;
    }
}

}  // namespace tv
