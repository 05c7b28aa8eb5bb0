// The list checker on any bytes. The first byte of an input chooses how the
// rest is cut into pieces; the rest is the file. Whole and in pieces of two
// kinds, the Result must be the same, and the same as the plain
// whole-buffer checker's; the output made from it must be the ASCII the
// README promises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Pieces.h"
#include "support/tvcheck_plain.h"
#include "tvcheck/Check.h"
#include "tvcheck/Output.h"

namespace {

class PieceSource : public tvcheck::Source {
public:
    PieceSource(std::string_view bytes, std::uint32_t seed) : bytes_(bytes), draw_(seed) {}
    size_t Read(char* buffer, size_t capacity) override
    {
        size_t n = draw_.PieceSize();
        if (n > capacity)
            n = capacity;
        if (n > bytes_.size() - at_)
            n = bytes_.size() - at_;
        bytes_.copy(buffer, n, at_);
        at_ += n;
        return n;
    }

private:
    std::string_view bytes_;
    fuzz::Draw draw_;
    size_t at_ = 0;
};

void Same(const char* what, const tvcheck::Result& a, const tvcheck::Result& b)
{
    const std::string difference = tvcheck_plain::Difference(a, b);
    if (!difference.empty())
        fuzz::Fail(what, difference);
}

void CheckOutput(const tvcheck::Result& r)
{
    if (r.verdict == tvcheck::Verdict::kNotAList)
        return;
    for (const std::string& out : {tvcheck::Json("tvfiles.txt", r), tvcheck::Readable("x", r)}) {
        if (out.empty() || out.back() != '\n')
            fuzz::Fail("output", "does not end in a line feed");
        for (size_t i = 0; i + 1 < out.size(); ++i) {
            const auto c = static_cast<unsigned char>(out[i]);
            if ((c < 32 && c != '\n') || c >= 127)
                fuzz::Fail("output", "byte " + std::to_string(c) + " in " + out);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::uint32_t seed = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const tvcheck::Result whole = tvcheck::Check(bytes);
    Same("whole against plain", tvcheck_plain::Check(bytes), whole);
    PieceSource pieces(bytes, seed);
    Same("pieces against whole", whole, tvcheck::Check(pieces));
    PieceSource again(bytes, seed + 1);
    Same("other pieces against whole", whole, tvcheck::Check(again));
    CheckOutput(whole);
    return 0;
}
