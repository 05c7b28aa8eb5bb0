/*
 * Feeds a list's bytes, from any Source or from memory, to a Reader in pieces of at most 64 KiB
 * until the Reader is done or the bytes run out, and returns its result.
 */
#include "tvcheck/Check.h"

#include <memory>

#include "tvcheck/Reader.h"

namespace tvcheck {

namespace {

constexpr size_t kPiece = 64 * 1024;

// Bytes in memory, handed out as a file would be.
class MemorySource : public Source {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    size_t Read(char* buffer, size_t capacity) override
    {
        // Copies no more than what is left, so at_ stops at the size and later calls return 0, the
        // end.
        const size_t n = bytes_.copy(buffer, capacity, at_);
        at_ += n;
        return n;
    }
    std::optional<unsigned long long> Size() const override { return bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

Result Check(Source& source, ListFinds* finds)
{
    const std::unique_ptr<char[]> piece(new char[kPiece]);
    Reader reader(finds);
    if (const auto size = source.Size())
        reader.Expect(*size);
    while (!reader.Done()) {
        const size_t got = source.Read(piece.get(), kPiece);
        if (got == 0)
            break;
        reader.Feed(piece.get(), got);
    }
    return reader.Finish();
}

Result Check(std::string_view bytes, ListFinds* finds)
{
    MemorySource source(bytes);
    return Check(source, finds);
}

}  // namespace tvcheck
