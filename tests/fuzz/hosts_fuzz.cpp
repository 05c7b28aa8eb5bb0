// The hosts reader on any bytes, through HostsScanner's Feed and Finish
// only. The first byte of an input chooses how the rest is cut into pieces,
// and with its top bit whether the text is read with the lead bytes of
// code page 932. Fed whole or in pieces, the same lines are listed; the
// same as when every line of a plain split (at LF, one CR before it dropped,
// up to byte 26) is fed to a scanner of its own; and each listed line is
// what the scan writes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Pieces.h"
#include "base/CodePageLeads.h"
#include "base/Lines.h"
#include "scan/Hosts.h"
#include "support/VectorLines.h"

namespace {

using Listed = std::vector<std::string>;

tv::LeadBytes g_leads;

std::string Show(const Listed& lines)
{
    std::string out;
    for (const std::string& line : lines) {
        out += '[';
        for (const char ch : line) {
            const auto c = static_cast<unsigned char>(ch);
            if (c >= 32 && c < 127) {
                out += ch;
            } else {
                out += "\\x";
                out += "0123456789ABCDEF"[c >> 4];
                out += "0123456789ABCDEF"[c & 15];
            }
        }
        out += "] ";
    }
    return out;
}

Listed Whole(std::string_view bytes, bool& ended)
{
    testing_lines::VectorLines list;
    scan::HostsScanner scanner(g_leads, list);
    scanner.Feed(bytes.data(), bytes.size());
    ended = scanner.Ended();
    scanner.Finish();
    return list.items;
}

Listed InPieces(std::string_view bytes, std::uint32_t seed, bool& ended)
{
    testing_lines::VectorLines list;
    scan::HostsScanner scanner(g_leads, list);
    fuzz::Draw draw(seed);
    size_t at = 0;
    while (at < bytes.size()) {
        const size_t n = std::min(draw.PieceSize(), bytes.size() - at);
        scanner.Feed(bytes.data() + at, n);
        at += n;
    }
    ended = scanner.Ended();
    scanner.Finish();
    return list.items;
}

Listed LineByLine(std::string_view bytes)
{
    const size_t stop = bytes.find('\x1a');
    if (stop != std::string_view::npos)
        bytes = bytes.substr(0, stop);
    Listed all;
    while (!bytes.empty()) {
        const size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        testing_lines::VectorLines list;
        scan::HostsScanner scanner(g_leads, list);
        scanner.Feed(line.data(), line.size());
        scanner.Finish();
        all.insert(all.end(), list.items.begin(), list.items.end());
        bytes = lf == std::string_view::npos ? std::string_view() : bytes.substr(lf + 1);
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::uint32_t seed = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    g_leads = (seed & 0x80) != 0 ? tv::Leads932() : tv::LeadBytes();

    bool ended = false;
    const Listed whole = Whole(bytes, ended);
    if (ended != (bytes.find('\x1a') != std::string_view::npos))
        fuzz::Fail("ended", ended ? "without byte 26" : "byte 26 read past");
    bool piecesEnded = false;
    const Listed pieces = InPieces(bytes, seed, piecesEnded);
    if (pieces != whole || piecesEnded != ended)
        fuzz::Fail("pieces against whole", Show(pieces) + "/ " + Show(whole));
    const Listed lines = LineByLine(bytes);
    if (lines != whole)
        fuzz::Fail("line by line against whole", Show(lines) + "/ " + Show(whole));
    for (const std::string& item : whole) {
        bool shape =
            item.compare(0, 6, "hosts ") == 0 && item.find_first_of("#\n\x1a") == std::string::npos;
        // A capital letter is left only as the trail byte of a character.
        for (size_t i = 0; shape && i < item.size();
             i += g_leads.CharSize(item.data(), i, item.size()))
            shape = item[i] < 'A' || item[i] > 'Z';
        if (!shape)
            fuzz::Fail("listed line", Show({item}));
    }
    return 0;
}
