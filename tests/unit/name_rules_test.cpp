/*
 * Checks the path rules behind scan::NameRulesPick and scan::NameRuleOf against literal tables,
 * against the word lists in scan::words, and against testing_plain, a second implementation that
 * tests the rules one string at a time. The tables pin down the answers for both implementations;
 * the random tests then compare the two on long mixed paths. The plain rules take no lead-byte
 * table, so paths in double-byte code pages are masked before they reach them. NameRulesPick and
 * NameRuleOf are also held to each other: one must list a path exactly when the other names a
 * rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/CodePageLeads.h"
#include "scan/NameRules.h"
#include "scan/Text.h"
#include "support/PlainRules.h"
#include "support/PlainText.h"
#include "support/RandomText.h"

namespace {

// A default-made table has no lead bytes, so each byte of a path is read on its own.
const tv::LeadBytes kSingleByte;

namespace plain = testing_plain;

// A path with the answer wanted for it; why only labels the failure message. The later coverage
// searches run over these same rows, so removing one can leave a marker or an exempt ending
// without its row.
struct PickCase {
    const char* why;
    std::string p;
    bool listed;
};

// Each row goes to both implementations, so the plain rules that the random tests use as their
// measure are themselves held to literal answers. The second half then searches the rows for words
// of the rules that no row covers.
TEST(NameRules, PickTable)
{
    // The rows also fix which rule wins. A media ending clears crack and keygen but not a tool
    // marker, a further marker, or kms with .exe. An exemption of crack's own does not clear
    // keygen: c:\keygen\reference\php\crackf.html stays listed, while keygen's html page clears
    // crack too. The literal with \xE9 is cut in two because a hex escape takes in every hex digit
    // after it, and the c of crack is one.
    const PickCase cases[] = {
        {"nothing", "c:\\windows\\notepad.exe", false},
        {"empty", "", false},
        {"near misses", "c:\\crac\\kegen\\km\\s.exe\\wind ivert", false},

        {"crack file without extension", "c:\\tools\\crack", true},
        {"crack in a folder name", "c:\\crack tools\\readme.txt", true},
        {"crack with other bytes",
         "c:\\\xE9"
         "crack\xFF",
         true},
        {"crack, media suffix", "c:\\music\\crack.mp3", false},
        {"crack, media suffix not at the end", "c:\\music\\crack.mp3.exe", true},
        {"crack, first media suffix", "c:\\crack.jpeg", false},
        {"crack, last media suffix", "c:\\crack.wm", false},
        {"crack, .wm inside .wmv", "c:\\crack.wmv", false},
        {"crack, almost a media suffix", "c:\\crack.jpgx", true},
        {"crack, media word without dot", "c:\\crackmp3", true},
        {"crack, exempt php page", "c:\\doc\\reference\\php\\crackf.html", false},
        {"crack, exempt php page needs its folder", "c:\\doc\\php\\crackf.html", true},
        {"crack, exempt php page not at end", "c:\\doc\\reference\\php\\crackf.html.bak", true},
        {"crack, exempt effect", "c:\\psp\\image - special effects\\cracked tiles.ffx", false},
        {"crack, paint shop pro presets", "c:\\program files\\paint shop pro\\presets\\crack.txt",
         false},
        {"crack, pair in reverse order", "c:\\preset\\x\\paint shop pro\\crack.txt", false},
        {"crack, paint shop pro alone", "c:\\paint shop pro\\crack.txt", true},
        {"crack, preset alone", "c:\\presets\\crack.txt", true},
        {"crack, pair needs the backslashes", "c:\\my paint shop pro\\my presets\\crack.txt", true},

        {"keygen", "c:\\downloads\\keygen.exe", true},
        {"keygen, media suffix", "c:\\keygen.jpg", false},
        {"crack and keygen, media suffix", "c:\\tools\\crack-keygen.jpg", false},
        {"keygen, exempt html page", "c:\\doc\\reference\\html\\keygen.html", false},
        {"keygen's exemption clears crack too", "c:\\crack\\reference\\html\\keygen.html", false},
        {"keygen lists what paint shop pro exempted",
         "c:\\program files\\paint shop pro\\presets\\keygen.txt", true},
        {"keygen lists what crack's exempt ending cleared",
         "c:\\keygen\\reference\\php\\crackf.html", true},
        {"keygen, paint shop pro and media", "c:\\paint shop pro\\preset\\keygen.jpg", false},

        {"tool antiwpa.dll", "c:\\x\\antiwpa.dll", true},
        {"tool antiwpa.dll needs its backslash", "c:\\x\\myantiwpa.dll", false},
        {"tool wpa.dll in system32", "c:\\windows\\system32\\wpa.dll", true},
        {"tool wpa.dll in the 32-bit system folder", "c:\\windows\\syswow64\\wpa.dll", true},
        {"wpa.dll elsewhere", "c:\\windows\\wpa.dll", false},
        {"tool biestart.exe", "c:\\windows\\scripts\\biestart.exe", true},
        {"biestart.exe elsewhere", "c:\\biestart.exe", false},
        {"tool royal.sys", "c:\\windows\\system32\\drivers\\royal.sys", true},
        {"royal.sys elsewhere", "c:\\royal.sys", false},
        {"tool antiwpa_crypt.dll", "c:\\antiwpa_crypt.dll", true},
        {"tool crypt.dll", "c:\\x\\crypt.dll", true},
        {"crypt.dll inside a longer name", "c:\\x\\encrypt.dll", false},
        {"tool chew-wga", "c:\\chew-wga\\readme.txt", true},
        {"tool removewat", "c:\\removewat.zip", true},
        {"tool chew7", "c:\\chew7", true},
        {"tool hale.exe, inside a longer name", "c:\\games\\whale.exe", true},
        {"tool kmspico", "c:\\kmspico.zip", true},
        {"tool kmseldi", "c:\\kmseldi.rar", true},
        {"tool beats the media exemption", "c:\\music\\crack\\removewat.mp3", true},
        {"tool beats paint shop pro", "c:\\paint shop pro\\preset\\crack\\chew7.txt", true},
        {"tool beats keygen's exemption", "c:\\chew7\\reference\\html\\keygen.html", true},

        {"kms without .exe", "c:\\downloads\\kms.txt", false},
        {"kms then .exe", "c:\\downloads\\kms.txt.exe", true},
        {".exe not at the end", "c:\\kms.exe.config", true},
        {".exe before kms", "c:\\setup.exe.d\\kms", true},
        {"kms and .exe beat media", "c:\\kms\\a.exe.jpg", true},
        {"kms split", "c:\\km\\s.exe", false},
        {".exe split", "c:\\kms.ex\\e", false},

        {"further windivert", "c:\\tools\\windivert64.sys", true},
        {"further windows loader.exe", "c:\\windows loader.exe", true},
        {"windows loader without .exe", "c:\\windows loader.zip", false},
        {"further keys.ini", "c:\\windows\\keys.ini", true},
        {"further marker beats media", "c:\\keys.ini.mp3", true},
        {"a marker beside keygen's media exemption", "c:\\keygen\\keys.ini.mp3", true},
        {"kms and .exe beside keygen's media exemption", "c:\\keygen\\kms.exe.jpg", true},
    };
    for (const PickCase& c : cases) {
        EXPECT_EQ(scan::NameRulesPick(c.p, kSingleByte), c.listed) << c.why << ": " << c.p;
        EXPECT_EQ(plain::Pick(c.p), c.listed) << "plain: " << c.why << ": " << c.p;
    }
    // Every word of the rules' lists has its row: each marker lists one that
    // the rules tell by it, each exempt ending clears one that ends in it. A
    // word added to scan::words wants a row here. (Every media ending is
    // tried on its own below.)
    namespace w = scan::words;
    // The table is captured by reference and each search passes its own test of a row, so markers
    // and exempt endings share one lookup.
    auto any = [&cases](auto row) { return std::any_of(std::begin(cases), std::end(cases), row); };
    std::vector<const char*> markers(std::begin(w::kToolMarkers), std::end(w::kToolMarkers));
    markers.insert(markers.end(), std::begin(w::kFurtherMarkers), std::end(w::kFurtherMarkers));
    for (const char* marker : markers) {
        const bool listed = any([marker](const PickCase& c) {
            // A row counts for the marker that the rule names, not for each marker its path
            // contains. The pointer in found.word is tested before a std::string is built from it,
            // because building one from null is undefined; the comparison is then by text, not by
            // address.
            const scan::NameRuleFound found = scan::NameRuleOf(c.p, kSingleByte);
            return c.listed && found.word && std::string(found.word) == marker;
        });
        EXPECT_TRUE(listed) << "no row that the marker " << marker << " lists";
    }
    std::vector<const char*> exempt(std::begin(w::kCrackExemptEndings),
                                    std::end(w::kCrackExemptEndings));
    exempt.insert(exempt.end(), std::begin(w::kKeygenExemptEndings),
                  std::end(w::kKeygenExemptEndings));
    for (const char* ending : exempt) {
        // The row must be unlisted as well as end in the exempt text.
        // c:\keygen\reference\php\crackf.html has the ending but is listed through keygen, so it
        // does not count; c:\doc\reference\php\crackf.html does.
        const bool cleared =
            any([ending](const PickCase& c) { return !c.listed && plain::EndsWith(c.p, ending); });
        EXPECT_TRUE(cleared) << "no row that the exempt ending " << ending << " clears";
    }
}

TEST(NameRules, EveryMediaSuffixExemptsCrackAndKeygen)
{
    // Each ending is taken as a std::string because the paths below are built with +, which cannot
    // join two plain literals or pointers.
    for (const std::string s : scan::words::kMediaEndings) {
        EXPECT_FALSE(scan::NameRulesPick("c:\\crack" + s, kSingleByte)) << s;
        EXPECT_FALSE(scan::NameRulesPick("c:\\keygen" + s, kSingleByte)) << s;
        // The two near misses show that the ending must be whole and last. For .mp3 they are
        // c:\crack.mp3_, where a byte follows it, and c:\crackmp3, where substr(1) has dropped the
        // dot; both stay listed.
        EXPECT_TRUE(scan::NameRulesPick("c:\\crack" + s + "_", kSingleByte)) << s;
        EXPECT_TRUE(scan::NameRulesPick("c:\\crack" + s.substr(1), kSingleByte)) << s;
    }
}

// The rule that lists a path, as the checker names it: the one that decides,
// in the rules' order; and it lists exactly what NameRulesPick lists.
TEST(NameRules, RuleOfNamesTheRuleThatDecides)
{
    // An empty rule text stands for a path that is not listed. Several rows meet two rules at once
    // to fix the order: c:\kms\chew7.exe has kms with .exe as well as a tool marker, and the tool
    // marker is named; c:\crack\keygen.exe is named keygen.
    const struct {
        const char* p;
        const char* rule;
    } cases[] = {
        {"c:\\downloads\\keygen.exe", "keygen"},
        {"c:\\tools\\crack.exe", "crack"},
        {"c:\\crack\\keygen.exe", "keygen"},
        {"c:\\kmspico.zip", "tool marker kmspico"},
        {"c:\\windows\\syswow64\\wpa.dll", "tool marker \\syswow64\\wpa.dll"},
        {"c:\\downloads\\kms.txt.exe", "kms with .exe"},
        {"c:\\kms\\chew7.exe", "tool marker chew7"},
        {"c:\\keygen\\kms.exe.jpg", "kms with .exe"},
        {"c:\\tools\\windivert64.sys", "marker windivert"},
        {"c:\\keygen\\keys.ini.mp3", "marker keys.ini"},
        {"c:\\music\\removewat.mp3", "tool marker removewat"},
        {"c:\\music\\crack.mp3", ""},
        {"c:\\windows\\notepad.exe", ""},
    };
    for (const auto& c : cases) {
        const scan::NameRuleFound found = scan::NameRuleOf(c.p, kSingleByte);
        EXPECT_EQ(scan::NameRuleName(found), c.rule) << c.p;
        EXPECT_EQ(found.rule != scan::NameRule::kNone, scan::NameRulesPick(c.p, kSingleByte))
            << c.p;
    }
    // A word made of a trail byte on is no word: as NameRulesPick has it.
    const tv::LeadBytes wide = tv::Leads81ToFe();
    // In the first path \x81 takes the k as its trail byte and only mspico is left to read. In the
    // second it takes the backslash instead, so kmspico stays whole and is found.
    EXPECT_EQ(scan::NameRuleOf("c:\\\x81kmspico", wide).rule, scan::NameRule::kNone);
    EXPECT_EQ(scan::NameRuleOf("c:\\\x81\\kmspico", wide).rule, scan::NameRule::kToolMarker);
}

using testing_plain::Fragments;

// The matcher against the rules tested one string at a time, for a
// single-byte code page and with the lead bytes of the double-byte ones:
// what it lists, and the rule it names.
TEST(NameRules, MatcherAgreesWithThePlainRules)
{
    const tv::LeadBytes tables[] = {kSingleByte, tv::Leads932(), tv::Leads81ToFe()};
    const std::vector<std::string> fragments = Fragments();
    for (const tv::LeadBytes& leads : tables) {
        // The generator is made anew with the same seed for each table, so all three tables meet
        // the same paths and a different answer can only come from the lead bytes.
        std::mt19937 random(20240611);
        std::uniform_int_distribution<size_t> pick(0, fragments.size() - 1);
        std::uniform_int_distribution<int> count(1, 9);
        int listed = 0, tested = 0;
        for (int n = 0; n < 40000; ++n) {
            std::string path;
            for (int k = count(random); k > 0; --k)
                path += fragments[pick(random)];
            // Every prefix, so that each rule's endings are met at every place.
            for (size_t end = 0; end <= path.size(); ++end) {
                // The loop includes both the empty prefix and the whole path. A cut can also fall
                // between a lead byte and its trail byte.
                const std::string p = path.substr(0, end);
                // Masking works on the prefix rather than on the whole path, since a cut may have
                // left the last lead byte without a trail byte, and such a byte stands alone.
                const std::string masked = plain::MaskDoubleBytes(p, leads);
                const bool expected = plain::Pick(masked);
                ASSERT_EQ(scan::NameRulesPick(p, leads), expected) << p;
                const scan::NameRuleFound found = scan::NameRuleOf(p, leads);
                ASSERT_EQ(found.rule != scan::NameRule::kNone, expected) << p;
                // The rule named is the one that decides: with markers, the
                // first of them in the rules' order.
                if (expected) {
                    ASSERT_EQ(scan::NameRuleName(found), plain::RuleOf(masked)) << p;
                }
                listed += expected;
                ++tested;
            }
        }
        // The mix must exercise both answers, not just one of them.
        EXPECT_GT(listed, tested / 10);
        // Both counters start at 0 for each table, so each has to pass by itself. With 1,000,000
        // prefixes, the listed ones must number more than 100,000 and fewer than 900,000. A change
        // to the fragments that breaks this has made the comparison one-sided.
        EXPECT_LT(listed, tested * 9 / 10);
    }
}

// With no lead bytes, every byte is read as before: random bytes, alone and
// among the rules' strings, are lower-cased and picked exactly as by the
// byte-at-a-time reading.
TEST(NameRules, SingleByteCodePagesReadEveryByteAsBefore)
{
    testing_text::RandomText texts(Fragments(), 1252, 12);
    for (int n = 0; n < 100000; ++n) {
        const std::string text = texts.Next();
        // LowerCase works in place, so it gets a copy; the untouched text is still needed for the
        // plain reading, for the pick below and for the failure message.
        std::string lowered = text;
        scan::LowerCase(lowered, kSingleByte);
        ASSERT_EQ(lowered, plain::LowerCase(text)) << text;
        ASSERT_EQ(scan::NameRulesPick(text, kSingleByte), plain::Pick(text)) << text;
        // Picking is compared on the raw text and again on the lowered one, so agreement is also
        // tested on bytes that lower-casing would have changed.
        ASSERT_EQ(scan::NameRulesPick(lowered, kSingleByte), plain::Pick(lowered)) << text;
    }
}

}  // namespace
