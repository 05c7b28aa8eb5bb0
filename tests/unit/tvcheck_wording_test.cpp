// Every sentence about a finding, made from its facts alone.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "tvcheck/Result.h"
#include "tvcheck/Wording.h"

namespace {

using report::CodeTable;
using tvcheck::FindingKind;

// Every way a finding is worded, from its facts alone.
TEST(TvcheckWording, EachFindingInWords)
{
    using tvcheck::Detail;
    using tvcheck::Finding;
    auto make = [](FindingKind kind, long long line, Detail detail,
                   const std::function<void(Finding&)>& set) {
        // Kind, line and detail go through the constructor; the remaining fields keep whatever it
        // gives them until the setter changes the few that the wording needs.
        Finding f(kind, line, detail);
        set(f);
        return f;
    };
    auto run = [](long long last) { return [last](Finding& f) { f.last = last; }; };
    // The pair means what the kind makes of it. For removed items, counts(4, 5) is 4 held against
    // 5 stated, so 1 is missing. For a length, counts(25, 31) is 25 characters found against 31
    // expected. For bytes after the end line only the first number shows in the text, and 0 fills
    // the second.
    auto counts = [](long long have, long long said) {
        return [have, said](Finding& f) {
            f.have = have;
            f.said = said;
        };
    };
    // Captures the pointer, not the characters, so pass string literals, which live for the whole
    // program.
    auto code = [](const char* bytes) { return [bytes](Finding& f) { f.code = bytes; }; };
    // Names a second line that the sentence refers to. For a misplaced sequence line, 8 is the end
    // line it belongs before; with 0 there is no such line to name, and the text says "last, after
    // the items" instead.
    auto other = [](long long line) { return [line](Finding& f) { f.otherLine = line; }; };
    auto disagree = [](std::vector<long long> lines, std::vector<tvcheck::ReadingSet> readings) {
        return [lines, readings](Finding& f) {
            f.lines = lines;
            f.readings = readings;
        };
    };
    // These three sets are joined with | in the mixed code page rows. Between them, those rows
    // word each set alone and each pair, so all six combinations short of the full three have an
    // expected phrase.
    const tvcheck::ReadingSet none = tvcheck::Only(tvcheck::Reading::kNone);
    const tvcheck::ReadingSet cp932 = tvcheck::Only(tvcheck::Reading::k932);
    const tvcheck::ReadingSet wide = tvcheck::Only(tvcheck::Reading::k81ToFe);
    // Rows without extra facts still need a callable, because make calls its setter
    // unconditionally and an empty std::function would throw.
    const auto nothing = [](Finding&) {};
    struct Case {
        Finding finding;
        const char* text;
    };
    // A kind gets several rows where its wording branches: on detail, on singular or plural, or on
    // a zero field. In the kFallbackCount row the code only says "more than 20", which means 21 or
    // more, so with 19 held the text can promise just "at least 2" removed.
    const Case cases[] = {
        {make(FindingKind::kItemsRemoved, 0, Detail::kNone, counts(4, 5)),
         "1 item line removed: the count code says 5, the file holds 4"},
        {make(FindingKind::kItemsRemoved, 0, Detail::kNone, counts(2, 5)),
         "3 item lines removed: the count code says 5, the file holds 2"},
        {make(FindingKind::kItemsRemoved, 0, Detail::kFallbackCount, counts(19, 0)),
         "at least 2 item lines removed: the count code says more than 20, the file holds 19"},
        {make(FindingKind::kItemsAdded, 0, Detail::kNone, counts(6, 5)),
         "1 item line added: the count code says 5, the file holds 6"},
        {make(FindingKind::kHeaderMissing, 0, Detail::kNone, nothing), "no header line"},
        {make(FindingKind::kHeaderMissing, 0, Detail::kFirstIsItem, nothing),
         "no header line: line 1 is already an item"},
        {make(FindingKind::kHeaderMalformed, 1, Detail::kNone, nothing),
         "line 1 is not the header line: it was changed"},
        {make(FindingKind::kHeaderOutOfPlace, 4, Detail::kHeaderRepeated, nothing),
         "line 4 repeats the header line"},
        {make(FindingKind::kHeaderOutOfPlace, 3, Detail::kNone, nothing),
         "the header line is line 3, not line 1"},
        {make(FindingKind::kSequenceMissing, 0, Detail::kNone, nothing), "no sequence line"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kTag, nothing),
         "sequence line (line 7): the tag is not 'scanner sequence 3.'"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kLength, counts(25, 31)),
         "sequence line (line 7): 25 characters, not 31: cut short"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kLength, counts(32, 31)),
         "sequence line (line 7): 32 characters, not 31"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kSeparator, code(".1\\.")),
         "sequence line (line 7): the separator is '.1\\x5C.', not '.11.'"},
        {make(FindingKind::kSequenceMalformed, 7, Detail::kFiller,
              [](Finding& f) {
                  // A byte outside ASCII; the expected text shows it as the four characters \xE9,
                  // so the sentence itself stays plain ASCII. The backslash in the separator row
                  // above is likewise written as \x5C.
                  f.code = "\xE9";
                  f.character = 30;
              }),
         "sequence line (line 7): the filler '\\xE9' at character 30 is not a letter the "
         "program draws"},
        {make(FindingKind::kSequenceOutOfPlace, 3, Detail::kNone, other(8)),
         "the sequence line is line 3; it belongs just before the end line (line 8)"},
        {make(FindingKind::kSequenceOutOfPlace, 3, Detail::kNone, other(0)),
         "the sequence line is line 3; it belongs last, after the items"},
        {make(FindingKind::kSequenceRepeated, 7, Detail::kNone,
              [](Finding& f) {
                  f.lines = {2, 7, 9};
                  f.have = 3;
                  f.otherLine = 9;
              }),
         "3 sequence lines (lines 2, 7, 9); the facts are read from line 9"},
        {make(FindingKind::kEndMissing, 0, Detail::kNone, nothing), "no end line"},
        {make(FindingKind::kEndMalformed, 8, Detail::kNone, nothing),
         "line 8: the end line is changed"},
        {make(FindingKind::kEndMalformed, 8, Detail::kCutShort, nothing),
         "line 8: the end line is cut short"},
        {make(FindingKind::kUnknownCode, 7, Detail::kCountCode, code("QQ")),
         "sequence line (line 7): the count code 'QQ' is in neither table"},
        {make(FindingKind::kUnknownCode, 7, Detail::kRunCode, code("Z")),
         "sequence line (line 7): the run code 'Z' is in neither table"},
        {make(FindingKind::kUnknownCode, 7, Detail::kDayCode, code("!")),
         "sequence line (line 7): the day code '!' is not a day code"},
        {make(FindingKind::kSameTable, 7, Detail::kNone,
              [](Finding& f) {
                  // This kind needs both codes as well as the table they share, since the sentence
                  // names all three.
                  f.code = "NV";
                  f.runCode = "SY";
                  f.table = CodeTable::kB;
              }),
         "sequence line (line 7): the count code NV and the run code SY are both from table B; "
         "the program takes them from different tables"},
        {make(FindingKind::kLineEnd, 5, Detail::kLf, run(5)), "line 5 ends in LF, not CR LF"},
        {make(FindingKind::kLineEnd, 1, Detail::kLf, run(8)), "lines 1 to 8 end in LF, not CR LF"},
        {make(FindingKind::kLineEnd, 8, Detail::kCrAtEnd, run(8)),
         "line 8 ends in CR without LF: the file is cut off"},
        {make(FindingKind::kLineEnd, 5, Detail::kNoLineEnd, run(5)),
         "line 5 has no CR LF: the file is cut off there"},
        {make(FindingKind::kLineEnd, 2, Detail::kLoneCr, run(2)),
         "line 2 ends in CR without LF, not CR LF"},
        {make(FindingKind::kLineEnd, 1, Detail::kLoneCr, run(7)),
         "lines 1 to 7 end in CR without LF, not CR LF"},
        {make(FindingKind::kLineEnd, 1, Detail::kStrayCr, run(8)),
         "lines 1 to 8 end in CR CR LF, not CR LF"},
        {make(FindingKind::kLineEnd, 8, Detail::kStrayTab, run(8)),
         "line 8 ends in a tab before CR LF, not CR LF alone"},
        {make(FindingKind::kAfterEnd, 9, Detail::kNone, counts(1, 0)),
         "1 byte follows the end line (from line 9)"},
        {make(FindingKind::kAfterEnd, 9, Detail::kNone, counts(20, 0)),
         "20 bytes follow the end line (from line 9)"},
        {make(FindingKind::kNotAnItem, 4, Detail::kNone, run(4)),
         "line 4 is not what the scan lists (a path on c:\\ or a hosts line)"},
        {make(FindingKind::kNotAnItem, 2, Detail::kNone, run(3)),
         "lines 2 to 3 are not what the scan lists (a path on c:\\ or a hosts line)"},
        {make(FindingKind::kByteOrderMark, 1, Detail::kNone, nothing),
         "the file starts with a UTF-8 byte-order mark: it was saved again by an editor"},
        {make(FindingKind::kNulByte, 9, Detail::kNone, nothing),
         "line 9 holds a NUL byte, which no save writes: the file is not read from there on"},
        {make(FindingKind::kItemsOnly, 0, Detail::kNone, nothing),
         "items only, with no header, sequence or end line, as a scan that ended with an error "
         "leaves them; but not as the program writes them"},
        {make(FindingKind::kCodePagesMixed, 2, Detail::kNone,
              disagree({2, 3}, {cp932 | wide, none})),
         "no one code page writes all the items: line 2 is as the scan writes it only with lead "
         "bytes (code page 932's, or 81 to FE: 936, 949, 950), line 3 only without lead bytes (a "
         "single-byte code page or UTF-8)"},
        {make(FindingKind::kCodePagesMixed, 4, Detail::kNone,
              disagree({4, 9, 12}, {none | cp932, cp932, wide})),
         "no one code page writes all the items: line 4 is as the scan writes it only without lead "
         "bytes or with code page 932's, line 9 only with code page 932's lead bytes, line 12 "
         "only with lead bytes 81 to FE (936, 949, 950)"},
        {make(FindingKind::kCodePagesMixed, 2, Detail::kNone,
              disagree({2, 5}, {none | wide, cp932})),
         "no one code page writes all the items: line 2 is as the scan writes it only without lead "
         "bytes or with 81 to FE (936, 949, 950), line 5 only with code page 932's lead bytes"},
    };
    // The items' own kinds are worded in tvcheck_items_test.cpp.
    std::set<FindingKind> kinds;
    for (const Case& c : cases) {
        // A mismatch doesn't stop the loop, so one run reports every row whose wording differs.
        EXPECT_EQ(tvcheck::FindingText(c.finding), c.text);
        // Collected even when the text differs, so the check below measures which kinds have a
        // row, not whether they passed. Repeats collapse: the eight kLineEnd rows count once.
        kinds.insert(c.finding.kind);
    }
    // Guards against a kind left without a row. The table holds 20 distinct kinds, which matches a
    // kItemsOnly value of 18. With enumerators numbered from zero, one of the two added is for the
    // zero and the other for a single kind beyond that range, kCodePagesMixed. A new kind numbered
    // before kItemsOnly raises the expected size, and the test fails until a row is added.
    EXPECT_EQ(kinds.size(), static_cast<size_t>(FindingKind::kItemsOnly) + 2);
}

}  // namespace
