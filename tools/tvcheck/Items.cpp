#include "tvcheck/Items.h"

#include <algorithm>

#include "base/CodePageLeads.h"
#include "base/LeadBytes.h"
#include "base/Lines.h"
#include "scan/Hosts.h"
#include "scan/NameRules.h"
#include "scan/Text.h"
#include "scan/Walk.h"
#include "tvcheck/Line.h"

namespace tvcheck {

namespace {

using scan::kPathStart;

// The fewest UTF-16 characters the bytes can stand for under a reading:
// with lead bytes, one a character; without, one a byte (single-byte code
// pages) or, in UTF-8, at least one for each byte that starts a character
// and one for every three bytes.
unsigned long long FewestCharacters(std::string_view text, size_t reading)
{
    if (reading > 0) {
        unsigned long long n = 0;
        for (size_t i = 0; i < text.size();
             i += LeadsOf(reading).CharSize(text.data(), i, text.size()))
            ++n;
        return n;
    }
    unsigned long long starts = 0;
    for (const char c : text)
        starts += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return std::min<unsigned long long>(
        text.size(), std::max<unsigned long long>(starts, (text.size() + 2) / 3));
}

// A path's forms ("<0a>", "<3c>"): each stands for one character.
unsigned long long Forms(std::string_view text)
{
    unsigned long long forms = 0;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1))
        forms += scan::FormAt(text.data(), at, text.size()) != 0 ? 1 : 0;
    return forms;
}

// Every "<" starts a form, and no ">", "\"", "*" or ":" stands outside
// one: no Windows name holds them, and the walk writes each as its form.
// (All are below 0x40: never a trail byte.)
bool FormsOnly(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>' || c == '"' || c == '*' || c == ':')
            return false;
        if (c == '<') {
            if (scan::FormAt(text.data(), i, text.size()) == 0)
                return false;
            i += scan::kFormSize - 1;
        }
    }
    return true;
}

// What a byte may tell of a path, taken in one pass over its bytes. A
// control byte, "/", "<", ">", "\"", "*" and ":" are below 0x40, never a
// trail byte: every reading sees them alike. A backslash is a separator,
// and "|" a character of its own, where no byte is a lead byte.
enum ByteKind : unsigned char {
    kControl = 1,  // a NUL too
    kCapital = 2,
    kLead = 4,  // in some table
    kSlash = 8,
    kForbidden = 16,  // no name holds it: the walk writes its form
    kSeparator = 32,
    kWideOnly = 64,  // a lead byte of 81 to FE alone, not of 932
    kBar = 128,
};

struct ByteKinds {
    static constexpr bool Lead932(int b) { return tv::InLeadRanges(tv::kLeads932, b); }
    static constexpr bool LeadWide(int b) { return tv::InLeadRanges(tv::kLeads81ToFe, b); }

    unsigned char of[256] = {};
    constexpr ByteKinds()
    {
        for (int b = 0; b < 256; ++b) {
            of[b] = static_cast<unsigned char>(
                (b < 0x20 ? kControl : 0) | (b >= 'A' && b <= 'Z' ? kCapital : 0) |
                (Lead932(b) || LeadWide(b) ? kLead : 0) | (b == '/' ? kSlash : 0) |
                (b == '<' || b == '>' || b == '"' || b == '*' || b == ':' ? kForbidden : 0) |
                (b == '\\' ? kSeparator : 0) | (b == '|' ? kBar : 0) |
                (LeadWide(b) && !Lead932(b) ? kWideOnly : 0));
        }
    }
};
constexpr ByteKinds kByteKinds;

// The walk enters folders by their real names, never one of no name, "."
// or "..".
Detail FolderFault(std::string_view name)
{
    if (name.empty())
        return Detail::kEmptyName;
    return name == "." || name == ".." ? Detail::kDotName : Detail::kNone;
}

// The last name is the file's, its blanks and control bytes at the end
// trimmed: it never ends in a blank or a control byte's form (but may in
// another form, "<3f>" for a "?"), and may be left as nothing,
// "." or ".." (a file named "  " or ". " lists as "c:\folder\" or
// "c:\folder\.").
Detail FileFault(std::string_view name)
{
    if (name.empty())
        return Detail::kNone;
    const auto last = static_cast<unsigned char>(name.back());
    const unsigned char form =
        last == '>' && name.size() >= scan::kFormSize
            ? scan::FormAt(name.data(), name.size() - scan::kFormSize, name.size())
            : 0;
    return last <= ' ' || (form != 0 && form < ' ') ? Detail::kTrimmedEnd : Detail::kNone;
}

// The lines the hosts rules would list, only counted.
class CountedLines : public tv::Lines {
public:
    long long count = 0;
    void Clear() override { count = 0; }
    void Append(const std::string&) override { ++count; }
    void InsertFront(const std::string&) override { ++count; }
    int Count() const override { return static_cast<int>(count); }
    std::string Get(int) const override { return std::string(); }
};

ItemJudgement Fault(FindingKind kind, Detail detail)
{
    ItemJudgement j;
    j.kind = kind;
    j.detail = detail;
    return j;
}

}  // namespace

bool IsPath(std::string_view item) { return StartsWith(item, kPathStart); }

CannotCheck HostsLineTooLong(long long line)
{
    return CannotCheck("line " + std::to_string(line) + " is a hosts line of more than " +
                       std::to_string(kHostsBytes >> 20) + " MB, too long to check");
}

ItemJudgement ItemRules::Judge(std::string_view text, unsigned long long size)
{
    return IsPath(text) ? Path(text, size) : Hosts(text);
}

ItemJudgement ItemRules::Path(std::string_view text, unsigned long long size)
{
    if (size == kPathStart.size())
        return Fault(FindingKind::kPathNotAsWalked, Detail::kDriveOnly);
    if (size > kPathBytes)
        return Fault(FindingKind::kPathNotAsWalked, Detail::kTooLong);
    // The readings under which it is no longer than a Windows path.
    ReadingSet within = kEveryReading;
    if (size > kLongestPath) {
        const unsigned long long forms = 3 * Forms(text);
        for (size_t r = 0; r < kReadings; ++r)
            if (FewestCharacters(text, r) - forms > kLongestPath)
                within &= ~(1U << r);
        if (within == 0)
            return Fault(FindingKind::kPathNotAsWalked, Detail::kTooLong);
    }
    // One pass over the bytes for what the rest takes, the names between
    // the separators of the reading without lead bytes too.
    unsigned kinds = 0;
    Detail shape = Detail::kNone;
    size_t name = kPathStart.size();
    for (size_t i = name; i < text.size(); ++i) {
        const unsigned kind = kByteKinds.of[static_cast<unsigned char>(text[i])];
        kinds |= kind;
        if ((kind & kSeparator) != 0) {
            if (shape == Detail::kNone)
                shape = FolderFault(text.substr(name, i - name));
            name = i + 1;
        }
    }
    if (shape == Detail::kNone)
        shape = FileFault(text.substr(name));
    if (shape == Detail::kNone && (kinds & kBar) != 0)
        shape = Detail::kUnholdable;
    if ((kinds & kControl) != 0)
        return Fault(FindingKind::kPathNotAsWalked, Detail::kControlByte);
    if ((kinds & kSlash) != 0)
        return Fault(FindingKind::kPathNotAsWalked, Detail::kSlash);
    if ((kinds & kForbidden) != 0 && !FormsOnly(text.substr(kPathStart.size())))
        return Fault(FindingKind::kPathNotAsWalked, Detail::kUnholdable);
    // The walk lower-cases a path a character at a time and lists it when
    // the name rules pick it, judged with its characters as they are, not
    // their forms; where "\\" stands between two names, and whether "|" is
    // a character or a trail byte, depends on the reading too. Without lead
    // bytes every reading reads it alike; with forms, a form read back can
    // make a character of a lead byte, so each reading is judged.
    text_.assign(text);
    const bool forms = (kinds & kForbidden) != 0;
    if (forms)
        scan::ReadForms(text, judged_);
    const std::string& judged = forms ? judged_ : text_;
    const bool leadBytes = (kinds & kLead) != 0;
    PathOutcome outcome[kReadings];
    ReadingSet picked = 0;
    if (!leadBytes) {
        outcome[0] = PathUnder(0, shape, kinds, judged);
        picked = outcome[0].picked ? within : 0;
    } else {
        const LeadFacts leads{true, (kinds & kWideOnly) != 0};
        for (size_t r = 0; r < kReadings; ++r) {
            if ((within & (1U << r)) == 0)
                continue;
            const size_t as = once_ && r > 0 && !forms ? ReadAsUnder(text, r, leads) : r;
            outcome[r] = as != r && (within & (1U << as)) != 0
                             ? outcome[as]
                             : PathUnder(r, r == 0 ? shape : ShapeFault(text, r), kinds, judged);
            picked |= outcome[r].picked ? 1U << r : 0;
        }
    }
    if (picked != 0) {
        ItemJudgement j;
        j.readings = picked;
        j.leadBytes = leadBytes;
        return j;
    }
    // The fault: of the readings it is within, the first's shape fault
    // when none is shaped.
    bool lower = false, shaped = false;
    Detail unshaped = Detail::kNone;
    for (size_t r = 0; r < kReadings; ++r) {
        const PathOutcome& o = outcome[r];
        if ((within & (1U << r)) == 0 || (!leadBytes && r > 0))
            continue;
        if (o.shape != Detail::kNone && unshaped == Detail::kNone)
            unshaped = o.shape;
        shaped = shaped || o.shape == Detail::kNone;
        lower = lower || o.lower;
    }
    if (lower)
        return Fault(FindingKind::kPathNotPicked, Detail::kNone);
    return Fault(FindingKind::kPathNotAsWalked, shaped ? Detail::kCapital : unshaped);
}

// The path in text_ under one reading whose shape fault is `shape`; the
// rules judge `judged`, the path with its forms read back.
ItemRules::PathOutcome ItemRules::PathUnder(size_t reading, Detail shape, unsigned kinds,
                                            const std::string& judged)
{
    PathOutcome o;
    o.shape = shape;
    if (shape != Detail::kNone)
        return o;
    if ((kinds & kCapital) != 0) {
        work_ = text_;
        scan::LowerCase(work_, LeadsOf(reading));
        if (work_ != text_)
            return o;
    }
    o.lower = true;
    o.picked = scan::NameRulesPick(judged, LeadsOf(reading));
    return o;
}

// The faults of the path's names between its separators under a reading
// with lead bytes, where a backslash or a "|" may be a trail byte.
Detail ItemRules::ShapeFault(std::string_view text, size_t reading)
{
    const tv::LeadBytes& leads = LeadsOf(reading);
    size_t name = kPathStart.size();
    bool bar = false;
    for (size_t i = name; i < text.size();) {
        if (text[i] != '\\') {
            bar = bar || text[i] == '|';
            i += leads.CharSize(text.data(), i, text.size());
            continue;
        }
        const Detail fault = FolderFault(text.substr(name, i - name));
        if (fault != Detail::kNone)
            return fault;
        name = ++i;
    }
    const Detail fault = FileFault(text.substr(name));
    return fault == Detail::kNone && bar ? Detail::kUnholdable : fault;
}

ItemJudgement ItemRules::Hosts(std::string_view text)
{
    // The scan stops reading the hosts file at byte 26.
    if (text.find('\x1a') != std::string_view::npos)
        return Fault(FindingKind::kHostsNotAsRead, Detail::kCtrlZ);
    // It lower-cases a hosts line, cuts it at "#" and shows a NUL as a
    // blank, then lists it once for every rule that picks it: a line as
    // written comes out of that unchanged.
    ItemJudgement j;
    bool asRead = false;
    text_.assign(text);
    const LeadFacts leads = LeadFactsOf(text);
    j.leadBytes = leads.lead;
    bool read[kReadings] = {};
    for (size_t r = 0, n = j.leadBytes ? kReadings : 1; r < n; ++r) {
        const size_t as = once_ && r > 0 ? ReadAsUnder(text, r, leads) : r;
        if (as != r) {
            read[r] = read[as];
            j.copies[r] = j.copies[as];
        } else {
            work_ = text_;
            CountedLines listed;
            scan::InspectHostsEntry(work_, LeadsOf(r), listed);
            read[r] = work_ == text_;
            j.copies[r] = read[r] ? listed.count : 0;
        }
        asRead = asRead || read[r];
        j.readings |= j.copies[r] > 0 ? 1U << r : 0;
    }
    // Read alike, it is listed alike under every reading.
    if (!j.leadBytes) {
        j.copies.fill(j.copies[0]);
        j.readings = j.readings != 0 ? kEveryReading : 0;
    }
    if (j.Ok())
        return j;
    if (asRead)
        return Fault(FindingKind::kHostsNotPicked, Detail::kNone);
    if (text.find('\0') != std::string_view::npos)
        return Fault(FindingKind::kHostsNotAsRead, Detail::kNul);
    if (text.find('#') != std::string_view::npos)
        return Fault(FindingKind::kHostsNotAsRead, Detail::kComment);
    return Fault(FindingKind::kHostsNotAsRead, Detail::kCapital);
}

ReadingSet RunFits(const ItemJudgement& hosts, long long count)
{
    ReadingSet fits = 0;
    for (size_t r = 0; r < kReadings; ++r)
        if (hosts.copies[r] > 0 && count % hosts.copies[r] == 0)
            fits |= 1U << r;
    return fits;
}

}  // namespace tvcheck
