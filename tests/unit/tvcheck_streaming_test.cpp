// The checker reads a file once, in pieces, keeping little of it: it gives
// the very Result of the plain whole-buffer checker in tests/support on
// every input, in pieces of any size, and of what recurs keeps the first
// few and a count.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "report/Codes.h"
#include "support/TvcheckEdits.h"
#include "support/TvcheckLists.h"
#include "support/tvcheck_plain.h"
#include "tvcheck/Check.h"
#include "tvcheck/Output.h"
#include "tvcheck/Wording.h"

namespace {

using testing_tvcheck::Base;
using testing_tvcheck::CrOnly;
using testing_tvcheck::EditCase;
using testing_tvcheck::EditCases;
using testing_tvcheck::JoinCrLf;
using testing_tvcheck::Kinds;
using testing_tvcheck::MakeReport;
using testing_tvcheck::SplitCrLf;
using tvcheck::FindingKind;
using tvcheck::Verdict;

// The bytes in pieces of the given sizes, taken in turn.
class PieceSource : public tvcheck::Source {
public:
    PieceSource(std::string bytes, std::vector<size_t> sizes)
        : bytes_(std::move(bytes)), sizes_(std::move(sizes))
    {
    }
    size_t Read(char* buffer, size_t capacity) override
    {
        size_t n = std::min({sizes_[turn_++ % sizes_.size()], capacity, bytes_.size() - at_});
        // A piece of 0 would end the reading; the sizes stand for pieces of
        // at least one byte.
        if (n == 0 && at_ < bytes_.size())
            n = 1;
        bytes_.copy(buffer, n, at_);
        at_ += n;
        return n;
    }

private:
    std::string bytes_;
    std::vector<size_t> sizes_;
    size_t at_ = 0;
    size_t turn_ = 0;
};

tvcheck::Result InPieces(const std::string& bytes, std::vector<size_t> sizes)
{
    PieceSource source(bytes, std::move(sizes));
    return tvcheck::Check(source);
}

std::string Shown(const std::string& bytes)
{
    const std::string out = tvcheck::Escaped(bytes.substr(0, 200));
    return bytes.size() > 200 ? out + "... (" + std::to_string(bytes.size()) + " bytes)" : out;
}

// Lines and pieces of lines a list is made of, and what editors and
// transfers do to them.
std::vector<std::string> Pieces()
{
    const std::string header = report::kHeaderLine;
    const std::string end = report::kEndLine;
    const std::string seq = SplitCrLf(MakeReport(3, false, 4, 10, 8).bytes)[4];
    const std::string longBlanks(300, ' ');
    return {
        header,
        end,
        seq,
        seq.substr(0, 12),
        seq.substr(0, 25),
        seq + "Q",
        seq.substr(0, report::kCountCodeAt) + "EQ" + seq.substr(report::kSeparatorAt),
        "scanner sequence 4.XX",
        header.substr(0, 10),
        header + " ",
        end.substr(0, 6),
        "----- EOF -----",
        "   ----- EOF -----      ",
        longBlanks + "----- EOF -----" + longBlanks,
        longBlanks + "----- EOF ----" + longBlanks,
        longBlanks,
        "c:\\tools\\keygen.exe",
        "c:\\d\xE9j\xE0 vu\\crack.txt",
        "c:\\" + std::string(500, 'k') + ".exe",
        "hosts 127.0.0.1 activate.adobe.com",
        // Items that readings of lead bytes read apart: written under 932
        // and 81 to FE, 81 to FE only, none only, none and 932; a hosts
        // line listed twice without lead bytes, once with them.
        "c:\\fx\\\x81"
        "Akeygen.exe",
        "c:\\fx\\\xA0"
        "Akeygen.exe",
        "c:\\fx\\\x81\\crypt.dll",
        "c:\\fx\\\xA0\\crypt.dll",
        "hosts 0.0.0.0 \x81"
        "activate.adobe.com",
        "hosts ",
        "C:\\UPPER\\crack.exe",
        "note",
        "",
        " ",
        std::string("c:\\nul\0byte", 11),
        "c:\\x\x1a"
        "after ctrl-z",
        "\x1a",
        "a\rb",
        std::string(400, 'x'),
        header + std::string(200, 'h'),
        // Headers of other versions, whole and cut; the end line cut short.
        "Tarvolen 3.0" + header.substr(header.find(" - ")),
        "Tarvolen 2.5.1.1" + header.substr(header.find(" - ")),
        "Tarvolen 2.",
        "Tarvolen 123456.1" + header.substr(header.find(" - ")),
        " -----",
        " ----- EOF --",
        " ----- EOF ----- \t",
        // Items with ends and shapes of their own.
        "hosts 127.0.0.1 activate.adobe.com\t",
        "hosts 127.0.0.1 activate.adobe.com \r",
        "c:\\key<0a>gen\\crack.exe",
        "c:\\a\\\\crack.exe",
        "c:\\crack\\",
        "c:\\crack\\x ",
        "\t",
    };
}

// Line ends, and some with blank lines after them.
std::vector<std::string> Endings()
{
    return {
        "\r\n",   "\r\n",     "\r\n",   "\n",     "\r",       "\r\r\n",   "",
        "\n\n\n", "\r\n\n\n", "\n\r\n", "\t\r\n", "\r\r\r\n", "\r\t\r\n", std::string("\r\n\0", 3)};
}

// Lists made by the report code, whole and edited, and lines and line ends
// drawn at random: what the streaming checker is compared on.
std::vector<std::string> Inputs()
{
    std::vector<std::string> inputs = {
        "",
        "\n",
        "\r",
        "\r\n",
        "\n\n\n",
        "\r\r\r",
        "\xEF\xBB\xBF",
        "\xEF\xBB",
        "\xEF\xBB\xBF\r\n",
        "\xFF\xFE",
        std::string("\xFF\xFE"
                    "c\0:\0\\\0",
                    8),
        std::string("\0", 1),
        "\x1a",
        report::kHeaderLine,
        report::kEndLine,
        "c:\\a.exe\r",
        "c:\\a.exe\rb",
        "c:\\a.exe\r\r",
        "hosts a\rb\r\n",
        "c:\\a.exe\rc:\\b.exe\r",
        std::string("c:\\a.exe\rc:\\b\0.exe\r", 19),
        "\xEF\xBB\xBF"
        "c:\\a.exe\rc:\\b.exe\r",
        "x\rc:\\a.exe\r\n",
    };
    for (const int n : {0, 1, 5, 20, 21, 30}) {
        for (const bool flip : {false, true}) {
            const std::string list = MakeReport(n, flip, n, 100, 97).bytes;
            inputs.push_back(list);
            inputs.push_back("\xEF\xBB\xBF" + list);
            inputs.push_back(list.substr(0, list.size() - 1));
            inputs.push_back(list.substr(0, list.size() / 2));
            inputs.push_back(list + list);
            inputs.push_back(list + "\x1a");
            const size_t second = list.find('\n') + 1;
            const size_t last = list.rfind('\n', list.size() - 2) + 1;
            inputs.push_back(list.substr(0, second) + "\n\n\n" + list.substr(second));
            inputs.push_back(list.substr(0, last) + "\n\n" + list.substr(last) + "\n\n");
            inputs.push_back("\n\n" + list);
            inputs.push_back(CrOnly(list));
            inputs.push_back(CrOnly(list).substr(0, list.size() / 2));
            inputs.push_back(CrOnly(list) + "\r\n\n");
            inputs.push_back(CrOnly(list.substr(0, second)) + list.substr(second));
            inputs.push_back("note\r" + list);
            std::string crCrLf;
            for (const char c : list)
                crCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            inputs.push_back(crCrLf);
            inputs.push_back(list + std::string(3, '\0') + list);
            inputs.push_back(list.substr(0, list.size() / 2) + std::string(1, '\0') +
                             list.substr(list.size() / 2));
            std::string lf;
            for (const char c : list)
                if (c != '\r')
                    lf += c;
            inputs.push_back(lf);
        }
    }
    for (const bool flip : {false, true})
        for (const EditCase& c : EditCases())
            inputs.push_back(c.edit(flip)(Base(flip)));

    const std::vector<std::string> pieces = Pieces();
    const std::vector<std::string> endings = Endings();
    std::mt19937 random(20240601);
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    for (int i = 0; i < 1500; ++i) {
        std::string bytes;
        if (below(10) == 0)
            bytes += below(2) ? "\xEF\xBB\xBF" : "\xFF\xFE";
        const size_t lines = below(12);
        // Mostly whole lists with a few lines changed; some lines at random.
        const bool list = below(3) != 0;
        for (size_t l = 0; l < lines; ++l) {
            std::string line;
            if (list && below(4) != 0)
                line = l == 0           ? pieces[0]
                       : l + 2 == lines ? pieces[2]
                       : l + 1 == lines ? pieces[1]
                                        : pieces[16 + below(9)];
            else
                line = pieces[below(pieces.size())];
            const std::string& ending = below(4) != 0 ? endings[0] : endings[below(endings.size())];
            bytes += line + ending;
        }
        // Some saved again with CR line ends.
        inputs.push_back(below(6) == 0 ? CrOnly(bytes) : bytes);
    }
    return inputs;
}

TEST(TvcheckStreaming, SameResultAsThePlainCheckerOnEveryInput)
{
    for (const std::string& bytes : Inputs()) {
        SCOPED_TRACE(Shown(bytes));
        const tvcheck::Result plain = tvcheck_plain::Check(bytes);
        ASSERT_EQ(tvcheck_plain::Difference(plain, tvcheck::Check(bytes)), "");
        ASSERT_EQ(tvcheck_plain::Difference(plain, InPieces(bytes, {4096})), "");
        // The output is made from the Result alone.
        EXPECT_EQ(tvcheck::Json("x", plain), tvcheck::Json("x", tvcheck::Check(bytes)));
    }
}

TEST(TvcheckStreaming, PiecesOfAnySizeGiveTheSameResult)
{
    std::mt19937 random(7);
    for (const std::string& bytes : Inputs()) {
        SCOPED_TRACE(Shown(bytes));
        const tvcheck::Result whole = tvcheck::Check(bytes);
        std::vector<std::vector<size_t>> splits = {{1}, {2}, {3}, {5, 1}, {64}};
        for (int i = 0; i < 4; ++i)
            splits.push_back({1 + random() % 9, 1 + random() % 70, 1 + random() % 3});
        for (const auto& sizes : splits)
            ASSERT_EQ(tvcheck_plain::Difference(whole, InPieces(bytes, sizes)), "")
                << "pieces of " << sizes[0] << ", ...";
        // Cut in two at every place: every line end, CR LF and byte-order
        // mark split across two pieces.
        if (bytes.size() <= 120) {
            for (size_t at = 1; at < bytes.size(); ++at)
                ASSERT_EQ(tvcheck_plain::Difference(whole, InPieces(bytes, {at, bytes.size()})), "")
                    << "cut at " << at;
        }
    }
}

// Of each kind of finding, the first few are shown and the rest counted,
// as the plain checker counts them: a file of a million faults takes no
// more memory than one of a few.
TEST(TvcheckStreaming, FindingsPastTheFirstFewOfAKindAreCounted)
{
    const std::string list = MakeReport(3, true, 2, 10, 10).bytes;
    std::string faults;  // every other line ends in LF: a run each
    for (int i = 0; i < 1000; ++i)
        faults += "x\nx\r\n";
    std::vector<std::string> lines = SplitCrLf(list);
    const std::string sequence = lines[4];
    lines.insert(lines.begin() + 4, 49, sequence);
    std::vector<std::string> forged = SplitCrLf(list);
    for (int i = 0; i < 30; ++i)
        forged.insert(forged.begin() + 1, {"c:\\notes\\todo.txt", ""});
    struct Case {
        const char* name;
        std::string bytes;
        FindingKind kind;
        long long notShown;
        const char* says;
    };
    const Case cases[] = {
        {"line-end faults before the list", faults + list, FindingKind::kLineEnd, 990,
         "and 990 more findings of this kind (line_end), not shown"},
        {"the sequence line 50 times", JoinCrLf(lines), FindingKind::kSequenceRepeated, 0,
         "50 sequence lines (lines 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, ...); the facts are read "
         "from line 54"},
        {"paths no rule picks, each after a blank line", JoinCrLf(forged),
         FindingKind::kPathNotPicked, 20,
         "and 20 more findings of this kind (path_not_picked), not shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tvcheck::Result r = InPieces(c.bytes, {7});
        EXPECT_EQ(tvcheck_plain::Difference(tvcheck_plain::Check(c.bytes), r), "");
        EXPECT_EQ(r.verdict, Verdict::kNotConsistent);
        EXPECT_EQ(r.notShown[static_cast<size_t>(c.kind)], c.notShown);
        for (const FindingKind kind : Kinds(r))
            EXPECT_LE(std::count_if(r.findings.begin(), r.findings.end(),
                                    [kind](const tvcheck::Finding& f) { return f.kind == kind; }),
                      static_cast<long>(tvcheck::kShown));
        const std::string block = tvcheck::Readable("x", r);
        EXPECT_NE(block.find(c.says), std::string::npos) << block;
        EXPECT_NE(block.find("NOT consistent (" + std::to_string(r.FindingCount()) + " finding"),
                  std::string::npos)
            << block;
        if (c.notShown > 0) {
            const std::string json = tvcheck::Json("x", r);
            const size_t notShown = json.find(",\"findings_not_shown\":{");
            ASSERT_NE(notShown, std::string::npos) << json;
            EXPECT_NE(json.find("\"" + std::string(tvcheck::FindingName(c.kind)) +
                                    "\":" + std::to_string(c.notShown),
                                notShown),
                      std::string::npos)
                << json;
        }
    }
}

}  // namespace
