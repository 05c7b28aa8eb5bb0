/*
 * Tests which lines of a hosts file are listed, and how the file's bytes are split into lines.
 * Inspect puts one line through the rules; Scan feeds a stream in chunks to a HostsScanner, and
 * both return the collected items. A line is listed once for each rule that picks it, so the
 * expected lists check the number of copies as well as the text. Tables of cases come first, then
 * random lines compared with the separate reading in testing_plain, and last the double-byte code
 * pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "scan/Hosts.h"
#include "support/CodePages.h"
#include "support/HostsLine.h"
#include "support/PlainHosts.h"
#include "support/RandomText.h"
#include "support/VectorLines.h"

namespace {

using Lines = std::vector<std::string>;
namespace plain = testing_plain;

// Built with no ranges, so no byte counts as a lead byte and each byte is a character of its own.
const tv::LeadBytes kSingleByte;

Lines Inspect(const std::string& line)
{
    testing_lines::VectorLines list;
    testing_lines::InspectHostsLine(line, kSingleByte, list);
    return list.items;
}

TEST(Hosts, PathIsFixed)
{
    EXPECT_STREQ(scan::kHostsPath, "C:\\Windows\\System32\\Drivers\\etc\\hosts");
}

TEST(Hosts, LineTable)
{
    // The line is a std::string so that it can hold a NUL; `listed` has one copy for each matching
    // rule, in rule order.
    struct Case {
        const char* why;
        std::string line;
        Lines listed;
    };
    // An excluded label stops only its own rule: the helpx.adobe.com practivate.adobe.com row
    // loses the web domain copy but keeps the activation one. The rules see the line only up to
    // its first "#", so neither a pattern nor a label behind it counts. Rows with a NUL give their
    // length, 29 and 27 bytes, because a string built from the bare literal would end at the NUL.
    const Case cases[] = {
        {"empty", "", {}},
        {"nothing of ours", "127.0.0.1 localhost", {}},
        {"web domain", "127.0.0.1 adobe.com", {"hosts 127.0.0.1 adobe.com"}},
        {"web domain, download site", "127.0.0.1 get.adobe.com", {}},
        {"web domain, help site", "127.0.0.1 helpx.adobe.com", {}},
        {"web domain, labels without their dot",
         "127.0.0.1 getadobe.com helpx-adobe.com",
         {"hosts 127.0.0.1 getadobe.com helpx-adobe.com"}},
        {"web domain, excluded label in a comment",
         "127.0.0.1 www.adobe.com # get.adobe.com",
         {"hosts 127.0.0.1 www.adobe.com "}},
        {"activation server, also the web domain",
         "0.0.0.0 activate.adobe.com",
         {"hosts 0.0.0.0 activate.adobe.com", "hosts 0.0.0.0 activate.adobe.com"}},
        {"activation server behind an excluded label",
         "0.0.0.0 helpx.adobe.com practivate.adobe.com",
         {"hosts 0.0.0.0 helpx.adobe.com practivate.adobe.com"}},
        {"registration", "0.0.0.0 adobeereg.com", {"hosts 0.0.0.0 adobeereg.com"}},
        {"certificate authority", "0.0.0.0 ocsp.digicert.com", {"hosts 0.0.0.0 ocsp.digicert.com"}},
        {"hosting .com", "0.0.0.0 akamai.com", {"hosts 0.0.0.0 akamai.com"}},
        {"hosting .net", "0.0.0.0 a1.akamai.net", {"hosts 0.0.0.0 a1.akamai.net"}},
        {"hosting elsewhere", "0.0.0.0 akamai.org akamaihd.net", {}},
        {"first range", "192.150.14.69 x", {"hosts 192.150.14.69 x"}},
        {"second range", "192.150.18.200 x", {"hosts 192.150.18.200 x"}},
        {"third range", "192.150.22.40 x", {"hosts 192.150.22.40 x"}},
        {"near ranges", "192.150.140.1 192.150.1.8 192.150.180.1", {}},
        {"range and domain, in rule order",
         "192.150.18.1 adobeereg.com",
         {"hosts 192.150.18.1 adobeereg.com", "hosts 192.150.18.1 adobeereg.com"}},
        {"range after an excluded label",
         "192.150.22.1 get.adobe.com",
         {"hosts 192.150.22.1 get.adobe.com"}},
        {"commented out", "# 127.0.0.1 activate.adobe.com", {}},
        {"commented out after blanks", "  \t#127.0.0.1 adobeereg.com", {}},
        {"comment keeps the blanks in front",
         "127.0.0.1 adobeereg.com  # block",
         {"hosts 127.0.0.1 adobeereg.com  "}},
        {"pattern only in the comment", "127.0.0.1 x #adobeereg.com", {}},
        {"cut at the first #", "127.0.0.1 adobeereg.com#a#b", {"hosts 127.0.0.1 adobeereg.com"}},
        {"not trimmed", "\t127.0.0.1 adobeereg.com \x01", {"hosts \t127.0.0.1 adobeereg.com \x01"}},
        {"capitals", "127.0.0.1 AdobeEReg.COM", {"hosts 127.0.0.1 adobeereg.com"}},
        {"capital exclusion label", "127.0.0.1 GET.ADOBE.COM", {}},
        {"bytes of 128 and above",
         "\xC9\xE9 adobeereg.com \xFF",
         {"hosts \xC9\xE9 adobeereg.com \xFF"}},
        {"NUL shows as a blank, the match behind it too",
         std::string("127.0.0.1\0 ACTIVATE.adobe.com", 29),
         {"hosts 127.0.0.1  activate.adobe.com", "hosts 127.0.0.1  activate.adobe.com"}},
        {"NUL in the comment is cut with it",
         std::string("127.0.0.1 adobeereg.com #\0x", 27),
         {"hosts 127.0.0.1 adobeereg.com "}},
    };
    std::vector<std::string> cuts;  // each row's line as the rules read it
    for (const Case& c : cases) {
        EXPECT_EQ(Inspect(c.line), c.listed) << c.why;
        // Each copy listed is one rule that matches, in the rules' order.
        for (const std::string& listed : c.listed) {
            // The rules are asked again about the listed text, with its "hosts " in front and the
            // comment gone; the answer must not differ from the one for the raw line.
            const unsigned rules = scan::HostsRulesOf(listed, kSingleByte);
            int n = 0;
            // Each step clears the lowest set bit, so the loop runs once per matching rule: 0b11
            // goes to 0b10 and then 0, giving 2 for a line listed twice.
            for (unsigned r = rules; r != 0; r &= r - 1)
                ++n;
            EXPECT_EQ(n, static_cast<int>(c.listed.size())) << c.why;
        }
        cuts.push_back(plain::HostsCut(c.line));
    }
    // Every rule picks some row's line, and each exception label keeps its
    // rule from one that holds the pattern: a rule added to
    // scan::kHostsRules wants a row here.
    auto any = [&cuts](auto row) { return std::any_of(cuts.begin(), cuts.end(), row); };
    // This loop checks the table of cases rather than the scanner: it fails when a rule or label
    // has no row to exercise it.
    for (const scan::HostsRule& rule : scan::kHostsRules) {
        const bool picks =
            any([&](const std::string& cut) { return plain::HostsRulePicks(rule, cut); });
        EXPECT_TRUE(picks) << "no row that " << rule.pattern << " picks";
        for (const char* label : rule.except) {
            // A label is shown to work by a row that holds both the pattern and the label and is
            // still not picked, such as the get.adobe.com row. Unused places in `except` are null,
            // and the test on `label` keeps find from being called with one.
            const bool keeps = label && any([&](const std::string& cut) {
                                   return cut.find(rule.pattern) != std::string::npos &&
                                          cut.find(label) != std::string::npos &&
                                          !plain::HostsRulePicks(rule, cut);
                               });
            EXPECT_TRUE(!label || keeps)
                << "no row that " << label << " keeps from " << rule.pattern;
        }
    }
}

// The rules by number, as the checker names the copies of a line.
TEST(Hosts, RulesOfALineByNumber)
{
    const struct {
        const char* entry;
        // Bit n stands for kHostsRules[n]. The akamai.net line in the 192.150.22 range sets bits 5
        // and 8, 32 + 256 = 288.
        unsigned rules;
    } cases[] = {
        {"hosts 127.0.0.1 adobe.com", 1U << 0},
        {"hosts 127.0.0.1 activate.adobe.com", 1U << 0 | 1U << 1},
        {"hosts 127.0.0.1 get.adobe.com", 0},
        {"hosts 192.150.22.1 akamai.net", 1U << 5 | 1U << 8},
        {"hosts 127.0.0.1 localhost", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scan::HostsRulesOf(c.entry, kSingleByte), c.rules) << c.entry;
    // Ties bit 1 to a named pattern, so that moving the rules about shows up here.
    EXPECT_STREQ(scan::kHostsRules[1].pattern, "activate.adobe.com");
}

// One pattern per line, so that every line read gives one item.
const char kLine[] = " adobeereg.com";

// Feeds the chunks in order to one scanner, as a file read in pieces would be. `ended` may be null
// when the caller does not ask.
Lines Scan(const std::vector<std::string>& chunks, bool* ended = nullptr)
{
    testing_lines::VectorLines list;
    scan::HostsScanner scanner(kSingleByte, list);
    for (const std::string& chunk : chunks)
        scanner.Feed(chunk.data(), chunk.size());
    // Asked before Finish, so the answer tells whether the stream itself held the ending byte.
    if (ended)
        *ended = scanner.Ended();
    // A last line with no line end is listed only once the scanner is told that no more bytes will
    // come.
    scanner.Finish();
    return list.items;
}

TEST(Hosts, ScannerTable)
{
    // A std::string, because "a" + kLine would try to add two char arrays and not compile.
    const std::string l = kLine;
    struct Case {
        const char* why;
        std::string stream;
        Lines listed;
        bool ended;
    };
    // A CR is dropped only when an LF follows it directly: "\r\r\n" leaves one CR in the line, and
    // a CR that ends the stream stays. Byte 26 ends the reading, but the text before it on its
    // line is still listed. The literal is split after "\x1a" because a hex escape takes every hex
    // digit that follows, and "b" is one.
    const Case cases[] = {
        {"empty", "", {}, false},
        {"only line ends", "\n\r\n\n", {}, false},
        {"LF", "a" + l + "\nb" + l + "\n", {"hosts a" + l, "hosts b" + l}, false},
        {"CRLF", "a" + l + "\r\nb" + l + "\r\n", {"hosts a" + l, "hosts b" + l}, false},
        {"lone CR stays in the line",
         "a" + l + "\rb\nc" + l + "\r\r\n",
         {"hosts a" + l + "\rb", "hosts c" + l + "\r"},
         false},
        {"last line without an end", "a" + l + "\nb" + l, {"hosts a" + l, "hosts b" + l}, false},
        {"CR at the very end", "a" + l + "\r", {"hosts a" + l + "\r"}, false},
        {"byte 26 ends the stream",
         "a" + l +
             "\n\x1a"
             "b" +
             l + "\n",
         {"hosts a" + l},
         true},
        {"byte 26 inside a line", "a" + l + "\x1a" + l + "\nb" + l, {"hosts a" + l}, true},
        {"bytes of 128 and above", "\x80\xFF" + l + "\n", {"hosts \x80\xFF" + l}, false},
        {"NUL shows as a blank", std::string("a\0", 2) + l + "\n", {"hosts a " + l}, false},
    };
    for (const Case& c : cases) {
        // Whole, then cut in two at every place, then byte by byte: the
        // chunks must not change what is read.
        std::vector<std::vector<std::string>> feeds = {{c.stream}};
        // Cuts at 0 and at the full size give an empty chunk, so feeding no bytes is covered too.
        // Other cuts fall between a CR and its LF, where the scanner has to remember the CR from
        // one chunk to the next.
        for (size_t at = 0; at <= c.stream.size(); ++at)
            feeds.push_back({c.stream.substr(0, at), c.stream.substr(at)});
        // For the empty stream this last feed stays without chunks, and Scan goes straight to
        // Finish.
        feeds.emplace_back();
        for (const char b : c.stream)
            feeds.back().push_back(std::string(1, b));
        for (const auto& feed : feeds) {
            bool ended = false;
            EXPECT_EQ(Scan(feed, &ended), c.listed) << c.why << ", " << feed.size() << " chunks";
            EXPECT_EQ(ended, c.ended) << c.why;
        }
    }
}

TEST(Hosts, FeedAfterByte26IsIgnored)
{
    const std::string l = kLine;
    // Byte 26 comes in a chunk of its own, so the end has to be remembered across later Feed
    // calls. The unfinished line before it is still listed.
    EXPECT_EQ(Scan({"a" + l, "\x1a", "\nb" + l + "\n", "c" + l}), Lines{"hosts a" + l});
}

// With no lead bytes, lines of random bytes among the rules' own strings
// are listed exactly as the byte-at-a-time reading lists them.
TEST(Hosts, SingleByteCodePagesReadEveryByteAsBefore)
{
    std::vector<std::string> pieces = plain::HostsPieces();
    // 0x83 and 0x94 are lead bytes in code page 932. Here they must not swallow the byte after
    // them, be it a letter of a pattern or the backslash.
    for (const std::string odd : {"#", " ", "\t", "\x83", "\x94\\", "\xFF"})
        pieces.push_back(odd);
    // Built by count, since a bare "\0" literal would give an empty string.
    pieces.push_back(std::string(1, '\0'));
    testing_text::RandomText lines(pieces, 1252, 10);
    size_t listed = 0;
    for (int n = 0; n < 50000; ++n) {
        const std::string line = lines.Next();
        const Lines expected = plain::HostsListed(line);
        // Compares the copies and their order too; ASSERT stops at the first difference instead of
        // reporting thousands.
        ASSERT_EQ(Inspect(line), expected) << line;
        listed += expected.size();
    }
    // Guards against a run that proves nothing: if hardly any random line matched, both readings
    // would agree on empty lists. The bound asks for more than one item per ten lines on average.
    EXPECT_GT(listed, 5000u);
}

// Double-byte code pages: each table's rows (support/CodePages.h) use real
// characters of its code page, whose trail bytes can be "A" to "Z" or "#".
TEST(Hosts, DoubleByteLinesAreReadACharacterAtATime)
{
    for (const testing_cp::CodePage& cp : testing_cp::Tables())
        for (const testing_cp::HostsRow& row : cp.hosts) {
            // Inspect is no use here, as it always reads with kSingleByte; these rows need the
            // lead bytes of their own page. In 932 the bytes 83 41 are one character, and lowering
            // them one at a time would make 83 61, a different one.
            testing_lines::VectorLines list;
            testing_lines::InspectHostsLine(row.line, cp.leads, list);
            EXPECT_EQ(list.items, row.listed) << cp.number << ": " << row.why;
        }
}

}  // namespace
