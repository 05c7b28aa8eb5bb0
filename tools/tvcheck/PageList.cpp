/*
 * Turns one judged list into HTML strings, a table row and the inside of a fold, which are
 * returned to the caller and not kept. Row works from counts already made and touches no member.
 * Details writes the verdict and the facts, then hands its string to Items, which lays out the
 * item lines and calls Item for the text of each. Item keeps the escaped text of shared items in
 * the object, so one ListMarkup serves many lists and later ones reuse what earlier ones made.
 */
#include "tvcheck/PageList.h"

#include <algorithm>

#include "tvcheck/Escape.h"
#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

// Tested before a text is added, so the last one may pass it; from then on Item makes every text
// anew, even one already in the table.
constexpr size_t kItemBytes = 4 << 20;

// A cell with the number it sorts by, where its text does not say it.
void Cell(std::string& out, std::string_view text, long long key)
{
    // A key of 12 with the text "12" gives a bare <td>; a key of 21 with the text "more than 20"
    // gives data-k="21". The number is digits and perhaps a minus sign, so it needs no escaping.
    const std::string number = std::to_string(key);
    out += number == text ? "<td>" : "<td data-k=\"" + number + "\">";
    AppendHtmlText(out, text);
}

std::string SinceText(const SinceFacts& since)
{
    if (!since.paired)
        return since.was.empty() ? "no list of this name then" : since.was;
    std::string text =
        std::to_string(since.newFinds) + " new, " + std::to_string(since.goneFinds) + " gone";
    for (const std::string& m : since.moved)
        text += "; " + m;
    if (!since.was.empty())
        text += "; " + since.was;
    return text;
}

std::string_view RuleText(Rule rule) { return rule == kNoRule ? "no rule" : RuleName(rule); }

// Widths count bytes, and text longer than its column is written whole, never cut. Nothing is
// escaped here, so pass only text without markup characters.
void Pad(std::string& out, std::string_view text, size_t width, bool right)
{
    const size_t blanks = width > text.size() ? width - text.size() : 0;
    if (right)
        out.append(blanks, ' ');
    out += text;
    if (!right)
        out.append(blanks, ' ');
}

}  // namespace

// The item lines as columns in a <pre>: with --since a mark, then line,
// rule and item. New lines are <ins>, gone ones <del>.
void ListMarkup::Items(std::string& out, const ListAccount& a)
{
    if (a.lines.empty() && a.gone.empty())
        return;
    out += "<p>Items, read ";
    AppendHtmlText(out, ShownText(a.shown));
    out += ":</p>\n<pre class=\"items\">";
    const bool marks = !a.isNew.empty() || !a.gone.empty();
    // The last line's number is taken as the widest, which holds only while a.lines is in
    // ascending order. The 4 leaves room for the heading "Line".
    const size_t lineWidth =
        std::max<size_t>(4, a.lines.empty() ? 0 : std::to_string(a.lines.back().line).size());
    size_t ruleWidth = 4;
    for (const Find& f : a.finds)
        ruleWidth = std::max(ruleWidth, RuleText(f.rule).size());
    for (const Find& f : a.gone)
        ruleWidth = std::max(ruleWidth, RuleText(f.rule).size());
    auto line = [&](std::string_view mark, std::string_view number, const Find& f,
                    ItemsShown shown) {
        if (marks)
            Pad(out, mark, 6, false);
        Pad(out, number, lineWidth, true);
        out += "  ";
        Pad(out, RuleText(f.rule), ruleWidth, false);
        out += "  ";
        Item(out, f, shown);
    };
    out += "<b>";
    if (marks)
        Pad(out, "", 6, false);
    Pad(out, "Line", lineWidth, true);
    out += "  ";
    Pad(out, "Rule", ruleWidth, false);
    out += "  Item</b>\n";
    // Item lines and gone finds share one limit, counted from here with their markup but without
    // the heading. It is tested before each line, so that no line or tag is cut in the middle.
    const size_t start = out.size();
    long long shown = 0;
    for (const ListAccount::Line& l : a.lines) {
        if (out.size() - start > kDetailBytesPerList)
            break;
        // isNew may be empty, hence the test of its size; l.find must always be a valid index into
        // a.finds.
        const bool isNew = l.find < a.isNew.size() && a.isNew[l.find];
        out += isNew ? "<ins>" : "";
        line(isNew ? "new" : "", std::to_string(l.line), a.finds[l.find], a.shown);
        out += isNew ? "</ins>\n" : "\n";
        ++shown;
    }
    long long gone = 0;
    for (const Find& f : a.gone) {
        if (out.size() - start > kDetailBytesPerList)
            break;
        out += "<del>";
        line("gone", "", f, a.goneShown);
        out += "</del>\n";
        ++gone;
    }
    out += "</pre>\n";
    // Counted from itemLines, not from a.lines: with 500 item lines, 120 of them written, and 2
    // gone finds left, the note reads "380 more item lines and 2 finds gone not shown."
    const long long linesLeft = a.itemLines - shown;
    const long long goneLeft = static_cast<long long>(a.gone.size()) - gone;
    if (linesLeft > 0 || goneLeft > 0) {
        out += "<p class=\"cut\">";
        if (linesLeft > 0)
            out += std::to_string(linesLeft) +
                   (linesLeft == 1 ? " more item line" : " more item lines");
        if (linesLeft > 0 && goneLeft > 0)
            out += " and ";
        if (goneLeft > 0)
            out += std::to_string(goneLeft) + (goneLeft == 1 ? " find gone" : " finds gone");
        out += " not shown.</p>\n";
    }
}

void ListMarkup::Item(std::string& out, const Find& find, ItemsShown shown)
{
    if (find.item->shared && itemBytes_ < kItemBytes) {
        bool fresh = false;
        // kNoRule stands in for the find's own rule, so finds of one item under different rules
        // share a text, while each way of showing it has its own.
        std::string& text = items_.At({find.item, kNoRule, shown}, fresh);
        if (fresh) {
            shown_.clear();
            AppendShown(shown_, find, shown);
            AppendHtmlText(text, shown_);
            itemBytes_ += text.size();
        }
        out += text;
        return;
    }
    shown_.clear();
    AppendShown(shown_, find, shown);
    AppendHtmlText(out, shown_);
}

std::string_view OwnVerdict(const ListEntry& e, const Result& r)
{
    if (e.standing == Standing::kNotConsistent && r.verdict == Verdict::kScanEndedWithError)
        return "scan ended with an error";
    if (e.standing == Standing::kNotConsistent && r.verdict == Verdict::kEmpty)
        return "empty list";
    return StandingText(e.standing);
}

std::string ListMarkup::Row(const ListEntry& e, const Result& r, const ListCounts& c) const
{
    std::string out = "<tr data-s=\"";
    // One character holds the standing, so its values must stay within 0 to 9.
    out += static_cast<char>('0' + static_cast<int>(e.standing));
    out += "\"><td>";
    AppendHtmlText(out, e.name);
    out += "<td>";
    AppendHtmlText(out, OwnVerdict(e, r));
    // c.text needs an entry for each key; its last entry is written after the loop, without a
    // number to sort by.
    for (size_t i = 0; i < c.key.size(); ++i)
        Cell(out, c.text[i], c.key[i]);
    out += "<td>";
    AppendHtmlText(out, c.text.back());
    if (e.since.asked) {
        out += "<td>";
        AppendHtmlText(out, SinceText(e.since));
    }
    out += '\n';
    return out;
}

std::string ListMarkup::Details(const ListEntry& e, const Result& r, const ListAccount& a,
                                std::string_view facts)
{
    std::string out = "<summary><span class=\"s";
    out += static_cast<char>('0' + static_cast<int>(e.standing));
    out += "\">";
    AppendHtmlText(out, OwnVerdict(e, r));
    out += "</span> ";
    AppendHtmlText(out, e.name);
    out += "</summary>\n<pre>";
    if (e.standing == Standing::kNotChecked) {
        AppendHtmlLines(out, e.verdict);
    } else {
        AppendHtmlLines(out, e.name);
        AppendHtmlLines(out, facts);
    }
    out += "</pre>\n";
    Items(out, a);
    return out;
}

}  // namespace tvcheck
