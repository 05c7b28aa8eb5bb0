#include "tvcheck/Check.h"

#include <cstdint>
#include <memory>

#include "tvcheck/Reader.h"

namespace tvcheck {

namespace {

constexpr size_t kPiece = 64 * 1024;
constexpr size_t kAllRuns = SIZE_MAX;

// Bytes in memory, handed out as a file would be.
class MemorySource : public Source {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    size_t Read(char* buffer, size_t capacity) override
    {
        const size_t n = bytes_.copy(buffer, capacity, at_);
        at_ += n;
        return n;
    }
    void Restart() override { at_ = 0; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

Result Check(Source& source, size_t earlyRuns)
{
    const std::unique_ptr<char[]> piece(new char[kPiece]);
    for (;;) {
        Reader reader(earlyRuns);
        while (const size_t got = source.Read(piece.get(), kPiece))
            reader.Feed(piece.get(), got);
        Result result;
        if (reader.Finish(result))
            return result;
        source.Restart();
        earlyRuns = kAllRuns;
    }
}

Result Check(std::string_view bytes)
{
    MemorySource source(bytes);
    return Check(source);
}

}  // namespace tvcheck
