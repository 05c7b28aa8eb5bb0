#include "tvcheck/Page.h"

#include "base/Version.h"
#include "tvcheck/Escape.h"
#include "tvcheck/PageAssets.h"
#include "tvcheck/Sha256.h"
#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

constexpr size_t kPiece = 1 << 16;
constexpr size_t kNamesGiven = 100;  // of the names given, shown in the head

std::string Count(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The page in pieces of kPiece bytes.
class Writer {
public:
    explicit Writer(const PageOut& out) : out_(out) {}
    ~Writer() { Flush(); }
    Writer& operator<<(std::string_view s)
    {
        buffer_ += s;
        if (buffer_.size() >= kPiece)
            Flush();
        return *this;
    }
    // Text from anywhere, as an element's content.
    Writer& Text(std::string_view s) { return *this << HtmlText(s); }
    Writer& Attribute(std::string_view s) { return *this << HtmlAttribute(s); }
    void Flush()
    {
        if (!buffer_.empty())
            out_(buffer_);
        buffer_.clear();
    }

private:
    const PageOut& out_;
    std::string buffer_;
};

std::string VerdictCell(const ListEntry& e)
{
    const std::string label = std::string(StandingText(e.standing));
    if (e.standing == Standing::kNotConsistent && e.result.verdict == Verdict::kScanEndedWithError)
        return label + ": scan ended with an error";
    if (e.standing == Standing::kNotConsistent && e.result.verdict == Verdict::kEmpty)
        return label + ": empty list";
    return label;
}

class Page {
public:
    Page(const PageHead& head, const Fleet& fleet, const PageOut& out)
        : head_(head), fleet_(fleet), w_(out)
    {
    }

    void Write()
    {
        const std::string title = "tvcheck: " + Count(fleet_.Lists(), "list", "lists");
        w_ << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
           << "<meta http-equiv=\"Content-Security-Policy\" content=\"";
        w_.Attribute(PagePolicy()) << "\">\n<meta name=\"referrer\" content=\"no-referrer\">\n"
                                   << "<meta name=\"viewport\" content=\"width=device-width\">\n"
                                   << "<title>" << title << "</title>\n<style>" << PageStyle()
                                   << "</style>\n</head>\n<body>\n";
        Head();
        Lists();
        Finds();
        Findings();
        if (fleet_.Since())
            Since();
        Details();
        w_ << "<script>" << PageScript() << "</script>\n</body></html>\n";
    }

private:
    void Head()
    {
        w_ << "<header>\n<h1>Saved lists checked</h1>\n<p>Checked: ";
        for (size_t i = 0; i < head_.checked.size() && i < kNamesGiven; ++i)
            w_ << (i ? ", <code>" : "<code>") << HtmlText(head_.checked[i]) << "</code>";
        if (head_.checked.size() > kNamesGiven)
            w_ << ", and " << std::to_string(head_.checked.size() - kNamesGiven) << " more";
        w_ << ".<br>At <time>" << HtmlText(head_.when) << "</time>, by tvcheck " << TV_VERSION_TEXT
           << ".</p>\n";
        for (const std::string& note : head_.notes)
            w_ << "<p class=\"s2\">" << HtmlText(note) << "</p>\n";
        w_ << "<ul class=\"counts\">";
        for (size_t s = 0; s < kStandings; ++s)
            w_ << "<li class=\"count s" << std::to_string(s) << "\" data-f=\"" << std::to_string(s)
               << "\">" << StandingText(static_cast<Standing>(s)) << "<b>"
               << std::to_string(fleet_.Counts()[s]) << "</b></li>";
        w_ << "</ul>\n<p class=\"note\">A click on a count shows only the lists it counts; a "
              "click on a column's head sorts by it. The page holds the rows of at most "
           << std::to_string(kRows) << " lists, the details of as many as fit in "
           << std::to_string(kDetailBytes / 1000000) << " MB of items ("
           << std::to_string(kDetailBytesPerList / 1024) << " KB a list), "
           << std::to_string(kFleetFinds) << " distinct finds with "
           << std::to_string(kNamesPerFind) << " lists named under each, and "
           << std::to_string(kNamesPerKind)
           << " lists under each kind of finding; what is past that is counted, and said where "
              "it is left out.</p>\n</header>\n";
    }

    void Lists()
    {
        w_ << "<section><h2>Lists</h2>\n<input type=\"search\" id=\"search\" class=\"needs-js\" "
              "placeholder=\"Search names and finds\" aria-label=\"Search names and finds\">"
              "<p id=\"shown\" class=\"needs-js muted\"></p>\n<table id=\"lists\"><thead><tr>"
              "<th data-t=\"s\">List</th><th data-t=\"n\">Verdict</th>"
              "<th data-t=\"n\" class=\"n\">Findings</th><th data-t=\"n\">Item count</th>"
              "<th data-t=\"n\" class=\"n\">Item lines</th><th data-t=\"n\">Run count</th>"
              "<th data-t=\"n\">Days since use</th><th data-t=\"s\">Version</th>";
        if (fleet_.Since())
            w_ << "<th data-t=\"s\">Since the last audit</th>";
        w_ << "</tr></thead>\n<tbody>\n";
        size_t n = 0;
        for (const ListEntry* e : fleet_.Rows()) {
            const Result& r = e->result;
            const bool checked =
                e->standing != Standing::kNotChecked && e->standing != Standing::kNotAList;
            const std::string s = std::to_string(static_cast<size_t>(e->standing));
            w_ << "<tr data-s=\"" << s << "\" data-o=\"" << std::to_string(n) << "\"";
            if (fleet_.Detailed(*e))
                w_ << " data-d=\"d" << std::to_string(n) << "\"";
            w_ << "><td>";
            w_.Text(e->name) << "</td><td class=\"s" << s << "\" data-k=\"" << s << "\">";
            w_.Text(VerdictCell(*e)) << "</td>";
            Number(checked ? r.FindingCount() : 0, checked ? std::to_string(r.FindingCount()) : "");
            Field(checked ? CountText(r, r.count) : "", FieldKey(r.count, false));
            Number(checked ? r.itemLines : -1, checked ? std::to_string(r.itemLines) : "");
            Field(checked ? CountText(r, r.run) : "", FieldKey(r.run, false));
            Field(checked ? DaysText(r, r.days) : "", FieldKey(r.days, true));
            w_ << "<td>";
            w_.Text(checked ? VersionText(r) : "") << "</td>";
            if (fleet_.Since())
                SinceCell(e->since);
            w_ << "</tr>\n";
            ++n;
        }
        w_ << "</tbody></table>\n";
        if (fleet_.RowsLeftOut() > 0)
            w_ << "<p class=\"cut\">" << Count(fleet_.RowsLeftOut(), "more list", "more lists")
               << " not shown here (the best standing, then the last by name); the counts above "
                  "take them in.</p>\n";
        w_ << "</section>\n";
    }

    void Number(long long key, const std::string& text)
    {
        w_ << "<td class=\"n\" data-k=\"" << std::to_string(key) << "\">" << text << "</td>";
    }
    void Field(const std::string& text, long long key)
    {
        w_ << "<td data-k=\"" << std::to_string(key) << "\">";
        w_.Text(text) << "</td>";
    }

    void SinceCell(const SinceFacts& since)
    {
        std::string text;
        if (!since.paired) {
            text = since.was.empty() ? "no list of this name then" : since.was;
        } else {
            text = std::to_string(since.newFinds) + " new, " + std::to_string(since.gone.size()) +
                   " gone";
            for (const std::string& m : since.moved)
                text += "; " + m;
            if (!since.was.empty())
                text += "; " + since.was;
        }
        w_ << "<td>";
        w_.Text(text) << "</td>";
    }

    void NameList(const std::vector<std::string>& names, long long all)
    {
        w_ << "<details><summary>" << Count(all, "list", "lists") << "</summary><ul>";
        for (const std::string& name : names) {
            w_ << "<li>";
            w_.Text(name);
        }
        if (all > static_cast<long long>(names.size()))
            w_ << "<li class=\"cut\">and " << std::to_string(all - names.size()) << " more";
        w_ << "</ul></details>";
    }

    void FindRows(const std::vector<const FleetFind*>& finds, bool newMarks)
    {
        w_ << "<table><thead><tr><th>Item</th><th>On</th></tr></thead><tbody>\n";
        for (const FleetFind* f : finds) {
            w_ << "<tr><td class=\"item\">";
            w_.Text(f->find.shown) << "</td><td>";
            if (newMarks && f->newOn > 0)
                w_ << "<span class=\"new\">new on " << Count(f->newOn, "list", "lists")
                   << "</span> ";
            NameList(f->names, f->lists);
            w_ << "</td></tr>\n";
        }
        w_ << "</tbody></table>\n";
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
        for (const auto& group : groups) {
            const std::string& rule = group.front()->find.rule;
            w_ << "<h3>";
            w_.Text(rule.empty() ? "picked by no rule: no scan lists these" : rule)
                << " <span class=\"muted\">(" << Count(group.size(), "item", "items")
                << ")</span></h3>\n";
            FindRows(group, fleet_.Since());
        }
        if (fleet_.FindLinesLeftOut() > 0)
            w_ << "<p class=\"cut\">" << Count(fleet_.FindLinesLeftOut(), "item line", "item lines")
               << " of items past the table's limit not shown.</p>\n";
        w_ << "</section>\n";
    }

    void Findings()
    {
        w_ << "<section><h2>Findings across the fleet</h2>\n<table><thead><tr><th>Finding</th>"
              "<th>Lists</th></tr></thead><tbody>\n";
        bool any = false;
        for (size_t k = 0; k < kFleetKinds; ++k) {
            const FleetKind& kind = fleet_.Kinds()[k];
            if (kind.lists == 0)
                continue;
            any = true;
            w_ << "<tr><td>";
            w_.Text(KindText(k)) << "</td><td>";
            NameList(kind.names, kind.lists);
            w_ << "</td></tr>\n";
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
        if (!gone.empty())
            FindRows(gone, false);
        w_ << "</section>\n";
    }

    void Details()
    {
        w_ << "<section><h2>Each list</h2>\n";
        size_t n = 0;
        for (const ListEntry* e : fleet_.Rows()) {
            const std::string id = std::to_string(n++);
            if (!fleet_.Detailed(*e))
                continue;
            const std::string s = std::to_string(static_cast<size_t>(e->standing));
            w_ << "<details class=\"list\" id=\"d" << id << "\"><summary><span class=\"s" << s
               << "\">";
            w_.Text(VerdictCell(*e)) << "</span> ";
            w_.Text(e->name) << "</summary>\n<pre>";
            w_.Text(e->readable.empty() ? e->verdict : e->readable) << "</pre>\n";
            Items(*e);
            w_ << "</details>\n";
        }
        if (fleet_.DetailsLeftOut() > 0)
            w_ << "<p class=\"cut\">The details of "
               << Count(fleet_.DetailsLeftOut(), "list", "lists")
               << ", the last in the table's order, are left out: the page holds "
               << std::to_string(kDetailBytes / 1000000) << " MB of them.</p>\n";
        w_ << "</section>\n";
    }

    void Items(const ListEntry& e)
    {
        const ListAccount& a = e.account;
        if (a.lines.empty() && e.since.gone.empty())
            return;
        w_ << "<p>Items, read " << HtmlText(ReadingText(a.reading))
           << ":</p>\n<table class=\"items\"><tr><th class=\"n\">Line<th>Rule<th>Item";
        size_t bytes = 0;
        size_t shown = 0;
        for (const ListAccount::Line& line : a.lines) {
            const Find& f = a.finds[line.find];
            if (bytes + f.shown.size() > kDetailBytesPerList)
                break;
            bytes += f.shown.size();
            ++shown;
            const bool isNew = line.find < e.since.isNew.size() && e.since.isNew[line.find];
            w_ << (isNew ? "\n<tr class=\"new\"><td class=\"n\">" : "\n<tr><td class=\"n\">")
               << std::to_string(line.line) << "<td>";
            w_.Text(f.rule.empty() ? "no rule" : f.rule)
                << (isNew ? " (new)<td class=\"item\">" : "<td class=\"item\">");
            w_.Text(f.shown);
        }
        for (const Find& f : e.since.gone) {
            w_ << "\n<tr class=\"gone\"><td class=\"n\">gone<td>";
            w_.Text(f.rule.empty() ? "no rule" : f.rule) << "<td class=\"item\">";
            w_.Text(f.shown);
        }
        w_ << "</table>\n";
        const long long left = a.itemLines - static_cast<long long>(shown);
        if (left > 0)
            w_ << "<p class=\"cut\">" << Count(left, "more item line", "more item lines")
               << " not shown.</p>\n";
    }

    const PageHead& head_;
    const Fleet& fleet_;
    Writer w_;
};

}  // namespace

std::string PagePolicy()
{
    return "default-src 'none'; style-src 'sha256-" + Base64(Sha256(PageStyle())) +
           "'; script-src 'sha256-" + Base64(Sha256(PageScript())) +
           "'; img-src 'none'; font-src 'none'; connect-src 'none'; form-action 'none'; "
           "base-uri 'none'";
}

void WritePage(const PageHead& head, const Fleet& fleet, const PageOut& out)
{
    Page(head, fleet, out).Write();
}

}  // namespace tvcheck
