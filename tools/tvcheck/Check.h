// Reading a saved list: decodes its sequence line with the report's own code
// tables and says whether the file is still what the program wrote. Portable;
// works on the file's bytes only, read once from start to end in pieces, so a
// file of any size takes little memory.
//
// The way through: Reader (the bytes) -> Splitter (lines) -> Tally (what is
// kept of them) -> Judge (the verdict and findings, as facts) -> Wording and
// Output (text and JSON).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "tvcheck/Finds.h"
#include "tvcheck/Result.h"

namespace tvcheck {

// Where Check reads the bytes of a list from.
class Source {
public:
    virtual ~Source() = default;
    // Up to `capacity` bytes into `buffer`; 0 at the end. Throws on a read
    // error.
    virtual size_t Read(char* buffer, size_t capacity) = 0;
    // The size of what is to be read, where it is known beforehand.
    virtual std::optional<unsigned long long> Size() const { return std::nullopt; }
};

// Memory stays small whatever the file: what is kept of a line is its first
// bytes (of an item line, the bytes its check takes), its length and its
// blanks at either end; of the file, the facts the verdict needs, and of
// the faults that recur, the first few and their number. The file is read
// once, and no further than its verdict needs: not at all when it is larger
// than any list, up to its first NUL byte. Throws CannotCheck (Items.h) for
// a file that cannot be checked.
//
// `finds`, where given, takes the list's items with their rules (Finds.h).
Result Check(Source& source, ListFinds* finds = nullptr);
// The same, on bytes in memory.
Result Check(std::string_view bytes, ListFinds* finds = nullptr);

}  // namespace tvcheck
