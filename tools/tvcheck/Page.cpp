/*
 * Writes the audit as a single HTML document, streamed through Writer to the caller's function in
 * pieces. Page::Write fixes the order of the sections, which read the Fleet and don't change it;
 * rows and details come from there as ready markup and are copied raw, while names and notes are
 * escaped on the way. Long tables are bounded by row, name or byte limits, and a note counts what
 * was left out. Ids, classes, data attributes and column order here are what PageStyle and
 * PageScript look for, so they have to change together.
 */
#include "tvcheck/Page.h"

#include "base/Version.h"
#include "tvcheck/Escape.h"
#include "tvcheck/PageAssets.h"
#include "tvcheck/Sha256.h"

namespace tvcheck {

namespace {

constexpr size_t kPiece = 1 << 16;
constexpr size_t kNamesGiven = 100;  // of the names given, shown in the head
constexpr size_t kPartRows = 250;    // of the lists' table, in a part of its own

std::string Count(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The page in pieces of about kPiece bytes; what is left is written by
// Flush, never by the destructor: a write can fail.
class Writer {
public:
    explicit Writer(const PageOut& out) : out_(out) {}
    // Copies its argument unescaped: for markup and for values escaped before.
    Writer& operator<<(std::string_view s)
    {
        buffer_ += s;
        return Check();
    }
    Writer& operator<<(long long n) { return *this << std::to_string(n); }
    // Text from anywhere, as an element's content.
    Writer& Text(std::string_view s)
    {
        AppendHtmlText(buffer_, s);
        return Check();
    }
    Writer& Attribute(std::string_view s)
    {
        AppendHtmlAttribute(buffer_, s);
        return Check();
    }
    void Flush()
    {
        if (!buffer_.empty())
            out_(buffer_);
        // Counted after the write and before the clear: if out_ throws, the buffer and the count
        // stay as they were.
        written_ += buffer_.size();
        buffer_.clear();
    }
    // The bytes of the page so far.
    size_t Written() const { return written_ + buffer_.size(); }

private:
    Writer& Check()
    {
        if (buffer_.size() >= kPiece)
            Flush();
        return *this;
    }

    const PageOut& out_;
    std::string buffer_;
    size_t written_ = 0;
};

class Page {
public:
    Page(const PageHead& head, const Fleet& fleet, const PageOut& out)
        : head_(head), fleet_(fleet), w_(out)
    {
    }

    void Write()
    {
        // The policy comes before the style and the script because a policy in a meta element
        // applies only to what follows it.
        w_ << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
           << "<meta http-equiv=\"Content-Security-Policy\" content=\"";
        // The style must stand between its tags with not a byte added, since the policy holds the
        // digest of exactly that text.
        w_.Attribute(PagePolicy())
            << "\">\n<meta name=\"referrer\" content=\"no-referrer\">\n"
            << "<meta name=\"viewport\" content=\"width=device-width\">\n"
            << "<title>tvcheck: " << Count(fleet_.Lists(), "list", "lists") << "</title>\n<style>"
            << PageStyle() << "</style>\n</head>\n<body>\n";
        Head();
        Lists();
        Finds();
        Findings();
        if (fleet_.Since())
            Since();
        Details();
        // Last in the body, so the elements the script looks up already exist when it runs; its
        // text too must match its digest.
        w_ << "<script>" << PageScript() << "</script>\n</body></html>\n";
        w_.Flush();
    }

private:
    void Head()
    {
        w_ << "<header>\n<h1>Saved lists checked</h1>\n<p>Checked: ";
        for (size_t i = 0; i < head_.checked.size() && i < kNamesGiven; ++i)
            w_ << (i ? ", <code>" : "<code>") << HtmlText(head_.checked[i]) << "</code>";
        if (head_.checked.size() > kNamesGiven)
            w_ << ", and " << static_cast<long long>(head_.checked.size() - kNamesGiven) << " more";
        w_ << ".<br>At <time>" << HtmlText(head_.when) << "</time>, by tvcheck " << TV_VERSION_TEXT
           << ".</p>\n";
        for (const std::string& note : head_.notes)
            w_ << "<p class=\"s2\">" << HtmlText(note) << "</p>\n";
        w_ << "<ul class=\"counts\">";
        // The standing's number goes in twice: as class s0, s1 and so on for the colour, and as
        // data-f, which the script compares with a row's data-s. The enum's order is thereby part
        // of the page's format.
        for (size_t s = 0; s < kStandings; ++s) {
            w_ << "<li class=\"count s" << static_cast<long long>(s) << "\" data-f=\""
               << static_cast<long long>(s) << "\">" << StandingText(static_cast<Standing>(s));
            if (s == static_cast<size_t>(Standing::kNotConsistent))
                Included();
            w_ << "<b>" << fleet_.Counts()[s] << "</b></li>";
        }
        // MB are of 1000000 bytes and KB of 1024, and the division drops a remainder, so a limit
        // that is no whole multiple would read too low.
        w_ << "</ul>\n<p class=\"note\">A click on a count shows only the lists it counts; a "
              "click on a column's head sorts by it. The page holds the rows of at most "
           << static_cast<long long>(kRows) << " lists, the details of as many as fit in "
           << static_cast<long long>(kDetailBytes / 1000000) << " MB of the page ("
           << static_cast<long long>(kDetailBytesPerList / 1024) << " KB of items a list), "
           << static_cast<long long>(kFleetFinds) << " distinct finds (as many as fit in "
           << static_cast<long long>(kFleetBytes / 1000000) << " MB) with "
           << static_cast<long long>(kNamesPerFind) << " lists named under each, and "
           << static_cast<long long>(kNamesPerKind)
           << " lists under each kind of finding; what is past that is counted, and said where "
              "it is left out.</p>\n</header>\n";
    }

    // The lists counted NOT consistent that end no report: their own
    // verdicts, which their rows say.
    void Included()
    {
        // 2 and 1 give " (incl. 2 error-ended, 1 empty)"; with both at zero the label stays bare.
        const long long error = fleet_.ErrorEnded(), empty = fleet_.Empty();
        if (error == 0 && empty == 0)
            return;
        w_ << " (incl. ";
        if (error > 0)
            w_ << error << " error-ended";
        if (error > 0 && empty > 0)
            w_ << ", ";
        if (empty > 0)
            w_ << empty << " empty";
        w_ << ")";
    }

    // The rows in parts of kPartRows, each a table of its own with the
    // columns' head: a browser lays out only the parts in view.
    void Lists()
    {
        w_ << "<section id=\"all\"><h2>Lists</h2>\n<input type=\"search\" id=\"search\" "
              "class=\"needs-js\" placeholder=\"Search names and finds\" aria-label=\"Search "
              "names and finds\"><p id=\"shown\" class=\"needs-js muted\"></p>\n<div "
              "id=\"lists\">\n";
        const std::vector<const ListEntry*> rows = fleet_.Rows();
        // The test for i == 0 writes one empty part when there are no rows, as the script reads
        // the first body and the first head without a check. 600 rows make parts of 250, 250 and
        // 100.
        for (size_t i = 0; i < rows.size() || i == 0; i += kPartRows) {
            PartHead();
            for (size_t j = i; j < rows.size() && j < i + kPartRows; ++j)
                w_ << rows[j]->row;
            w_ << "</tbody></table></div>\n";
        }
        w_ << "</div>\n";
        if (fleet_.RowsLeftOut() > 0)
            w_ << "<p class=\"cut\">" << Count(fleet_.RowsLeftOut(), "more list", "more lists")
               << " not shown here (the best standing, then the last by name); the counts above "
                  "take them in.</p>\n";
        w_ << "</section>\n";
    }

    void PartHead()
    {
        // The script hides a part through the parent of its body's parent, so the table must stay
        // directly inside this div. data-t says how a column sorts, and the style sets widths by
        // position, so a new column means new numbers there and a new cell in the rows.
        w_ << "<div class=\"part\"><table><thead><tr><th data-t=\"text\">List<th "
              "data-t=\"standing\">Verdict<th data-t=\"number\">Findings<th "
              "data-t=\"number\">Item count<th data-t=\"number\">Item lines<th "
              "data-t=\"number\">Run count<th data-t=\"number\">Days since use<th "
              "data-t=\"text\">Version";
        if (fleet_.Since())
            w_ << "<th data-t=\"text\">Since the last audit";
        w_ << "</thead><tbody>\n";
    }

    // The names, one a line, in a fold.
    void NameList(const std::vector<std::string>& names, long long all)
    {
        // `all` counts the lists, `names` holds those to show: 40 with 25 names ends in "and 15
        // more". The style keeps the line breaks between names.
        w_ << "<details><summary>" << Count(all, "list", "lists")
           << "</summary><div class=\"names\">";
        for (size_t i = 0; i < names.size(); ++i)
            w_.Text(names[i]) << "\n";
        if (all > static_cast<long long>(names.size()))
            w_ << "<i>and " << all - static_cast<long long>(names.size()) << " more</i>";
        w_ << "</div></details>";
    }

    // The finds' rows, while `budget` (bytes of the page) lasts.
    void FindRows(const std::vector<const FleetFind*>& finds, bool newMarks, size_t& budget)
    {
        // The head is written even with the budget spent, so a later group still tells how many
        // items it lacks.
        w_ << "<table class=\"finds\"><thead><tr><th>Item<th>On</thead><tbody>\n";
        size_t shown = 0;
        for (const FleetFind* f : finds) {
            // Checked before a row and not within it, so the last row may run over: with 100 bytes
            // left, a row of 300 is written whole.
            if (budget == 0)
                break;
            const size_t start = w_.Written();
            w_ << "<tr><td>";
            w_.Text(f->shown) << "<td>";
            if (newMarks && f->newOn > 0)
                w_ << "<span class=\"new\">new on " << Count(f->newOn, "list", "lists")
                   << "</span> ";
            NameList(f->names, f->lists);
            w_ << "\n";
            const size_t used = w_.Written() - start;
            // Stops at 0, as a size_t would wrap to a huge budget.
            budget = used < budget ? budget - used : 0;
            ++shown;
        }
        w_ << "</tbody></table>\n";
        if (shown < finds.size())
            w_ << "<p class=\"cut\">" << Count(finds.size() - shown, "more item", "more items")
               << " not shown: the page holds " << static_cast<long long>(kFleetBytes / 1000000)
               << " MB of such a table.</p>\n";
    }

    void Finds()
    {
        w_ << "<section><h2>Finds across the fleet</h2>\n<p class=\"note\">Every distinct item "
              "the lists hold, under the rule of the scan that picks it, and the lists it is "
              "on: the rules on the most lists first, in each the items on the most lists "
              "first.</p>\n";
        const auto groups = fleet_.FindsByRule();
        if (groups.empty())
            w_ << "<p>No list holds an item.</p>\n";
        // One budget for the whole section: the first groups use it up before the later ones.
        size_t budget = kFleetBytes;
        for (const auto& group : groups) {
            // A group must hold at least one find, whose rule stands for the whole group.
            const Rule rule = group.front()->rule;
            w_ << "<h3>";
            w_.Text(rule == kNoRule ? "picked by no rule: no scan lists these" : RuleName(rule))
                << " <span class=\"muted\">(" << Count(group.size(), "item", "items")
                << ")</span></h3>\n";
            FindRows(group, fleet_.Since(), budget);
        }
        if (fleet_.FindLinesLeftOut() > 0)
            w_ << "<p class=\"cut\">" << Count(fleet_.FindLinesLeftOut(), "item line", "item lines")
               << " of items past the table's limit not shown.</p>\n";
        w_ << "</section>\n";
    }

    void Findings()
    {
        w_ << "<section><h2>Findings across the fleet</h2>\n<table><thead><tr><th>Finding"
              "<th>Lists</thead><tbody>\n";
        bool any = false;
        // A kind on no list gets no row; if that leaves none, the line below the table says so.
        for (size_t k = 0; k < kFleetKinds; ++k) {
            const FleetKind& kind = fleet_.Kinds()[k];
            if (kind.lists == 0)
                continue;
            any = true;
            w_ << "<tr><td>";
            w_.Text(KindText(k)) << "<td>";
            NameList(kind.names, kind.lists);
            w_ << "\n";
        }
        w_ << "</tbody></table>\n";
        if (!any)
            w_ << "<p>No finding on any list.</p>\n";
        w_ << "</section>\n";
    }

    void Since()
    {
        w_ << "<section><h2>Since the last audit</h2>\n<p class=\"note\">Each list is paired "
              "with the list of the same name in <code>";
        w_.Text(head_.since) << "</code>. A name proves nothing about the machine: a list "
                                "renamed, or copied from another machine, pairs all the same, "
                                "and the same machine under a new name pairs with none.</p>\n<p>"
                             << Count(fleet_.Paired(), "list", "lists")
                             << " paired with a list of the last audit; "
                             << Count(head_.sinceLeft, "list", "lists")
                             << " of the last audit with no list of that name now.</p>\n";
        if (head_.sinceLeft > 0)
            NameList(head_.sinceLeftNames, head_.sinceLeft);
        const auto gone = fleet_.Gone();
        w_ << "<h3>Finds gone since <span class=\"muted\">(" << Count(gone.size(), "item", "items")
           << ")</span></h3>\n";
        // A budget of its own, so a long table of present finds takes no room from the gone ones.
        size_t budget = kFleetBytes;
        if (!gone.empty())
            FindRows(gone, false, budget);
        w_ << "</section>\n";
    }

    // Each list's details, by the place of its row: "d" and its number.
    void Details()
    {
        w_ << "<section id=\"each\"><h2>Each list</h2>\n<p class=\"note\">Its text report, "
              "and its item lines, each with its line and the rule that picks it. An item shows "
              "as text: printable ASCII as it stands; read as UTF-8, a character as itself, but "
              "one that shows as nothing or moves the text around it as &lt;U+XXXX&gt;; every "
              "other byte as &lt;hh&gt;, and of a code page of two-byte characters, such a "
              "character as its two bytes.</p>\n";
        // n grows for rows without details too, as the script finds a row's details by the row's
        // position: if the second of three has none, the ids are d0 and d2. Rows must give the
        // same order here as in Lists.
        long long n = 0;
        for (const ListEntry* e : fleet_.Rows()) {
            if (Fleet::Detailed(*e))
                w_ << "<details id=\"d" << n << "\">" << e->details << "</details>\n";
            ++n;
        }
        if (fleet_.DetailsLeftOut() > 0)
            w_ << "<p class=\"cut\">The details of "
               << Count(fleet_.DetailsLeftOut(), "list", "lists")
               << ", the last in the table's order, are left out: the page holds "
               << static_cast<long long>(kDetailBytes / 1000000) << " MB of them.</p>\n";
        w_ << "</section>\n";
    }

    // Both references must outlive the page, as must the output function that w_ refers to;
    // WritePage makes and uses the page within one expression.
    const PageHead& head_;
    const Fleet& fleet_;
    Writer w_;
};

}  // namespace

std::string PagePolicy()
{
    // The digests are taken from the same functions whose text Write puts in the page, so an edit
    // to either needs no change here. As inline code is allowed by digest alone, style attributes
    // and inline handlers in rows or details would be refused by the browser.
    return "default-src 'none'; style-src 'sha256-" + Base64(Sha256(PageStyle())) +
           "'; script-src 'sha256-" + Base64(Sha256(PageScript())) +
           "'; img-src 'none'; font-src 'none'; connect-src 'none'; form-action 'none'; "
           "base-uri 'none'";
}

void WritePage(const PageHead& head, const Fleet& fleet, const PageOut& out)
{
    // Write ends with its own Flush, so an error thrown by `out` reaches the caller, with the
    // pieces before it already sent.
    Page(head, fleet, out).Write();
}

}  // namespace tvcheck
