/*
 * Turns a finished Result into text, either labelled lines for a reader or one line of JSON for a
 * program. Both take the wording of counts, days and findings from the same functions, so the two
 * forms agree; the JSON adds the codes and numbers beside it. On the JSON side names, codes and
 * wording go through JsonString, while the text side copies the name as it is given.
 */
#include "tvcheck/Output.h"

#include <cstdio>

#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

void JsonString(std::string& out, std::string_view s)
{
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 32 || c >= 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", c);
            out += hex;
        } else {
            out += ch;
        }
    }
    out += '"';
}

std::string_view FieldKindName(FieldKind k)
{
    switch (k) {
    case FieldKind::kEntry:
        return "entry";
    case FieldKind::kFallback:
        return "fallback";
    case FieldKind::kUnknown:
        return "unknown";
    case FieldKind::kAbsent:
        return "absent";
    }
    // Reached only by a value that is none of the enumerators above.
    return "";
}

std::string JsonTable(const std::optional<report::CodeTable>& t)
{
    return t ? std::string("\"") + TableLetter(*t) + "\"" : "null";
}

void JsonField(std::string& out, const Field& f, const std::string& text, bool numberField)
{
    out += "{\"kind\":\"";
    out += FieldKindName(f.kind);
    out += "\",\"code\":";
    // An absent field has the code null, which keeps it apart from a field that is there with an
    // empty code.
    if (f.kind == FieldKind::kAbsent)
        out += "null";
    else
        JsonString(out, f.code);
    out += ",\"value\":";
    out += f.kind == FieldKind::kEntry ? std::to_string(f.value) : "null";
    if (numberField)
        out += ",\"table\":" + JsonTable(f.table);
    out += ",\"text\":";
    JsonString(out, text);
    out += '}';
}

}  // namespace

std::string Readable(std::string_view name, const Result& r)
{
    std::string out(name);
    out += '\n';
    return out + ReadableFacts(r);
}

std::string ReadableFacts(const Result& r)
{
    std::string out;
    auto fact = [&out](const char* label, const std::string& value) {
        // Two blanks, the padding to 16 and the final zero take 19 bytes; a label over 21
        // characters would be cut.
        char head[24];
        std::snprintf(head, sizeof head, "  %-16s", label);
        out += head;
        out += value;
        out += '\n';
    };
    fact("version:", VersionText(r));
    fact("item count:", CountText(r, r.count) + CodeNote(r.count, true));
    fact("run count:", CountText(r, r.run) + CodeNote(r.run, true));
    fact("days since use:", DaysText(r, r.days) + CodeNote(r.days, false));
    fact("tables:", TablesText(r));
    fact("item lines:", ItemLinesText(r));
    // The findings of a kind past those shown are told after the last of
    // them.
    for (size_t i = 0; i < r.findings.size(); ++i) {
        const Finding& f = r.findings[i];
        fact("finding:", FindingText(f));
        // The note waits for the last finding of its kind: with kinds A, B, A and 5 more of A, it
        // follows the third. The search ahead runs only where something was left out.
        const long long more = r.notShown[static_cast<size_t>(f.kind)];
        bool lastShown = more > 0;
        for (size_t j = i + 1; j < r.findings.size() && lastShown; ++j)
            lastShown = r.findings[j].kind != f.kind;
        if (lastShown)
            fact("finding:", NotShownText(f.kind, more));
    }
    fact("verdict:", VerdictText(r));
    return out;
}

std::string Json(std::string_view name, const Result& r)
{
    std::string out = "{\"file\":";
    JsonString(out, name);
    out += ",\"verdict\":\"";
    out += VerdictName(r.verdict);
    out += "\",\"version\":";
    if (r.version.empty())
        out += "null";
    else
        JsonString(out, r.version);
    out += ",\"item_count\":";
    JsonField(out, r.count, CountText(r, r.count), true);
    out += ",\"run_count\":";
    JsonField(out, r.run, CountText(r, r.run), true);
    out += ",\"days_since_use\":";
    JsonField(out, r.days, DaysText(r, r.days), false);
    out += ",\"count_table\":" + JsonTable(r.countTable);
    out += ",\"run_table\":" + JsonTable(r.runTable);
    out += ",\"item_lines\":" + std::to_string(r.itemLines);
    out += ",\"lines\":" + std::to_string(r.lines);
    out += ",\"findings\":[";
    for (size_t i = 0; i < r.findings.size(); ++i) {
        const Finding& f = r.findings[i];
        out += i ? ",{\"kind\":\"" : "{\"kind\":\"";
        out += FindingName(f.kind);
        out += "\",\"line\":";
        out += f.line > 0 ? std::to_string(f.line) : "null";
        out += ",\"text\":";
        JsonString(out, FindingText(f));
        out += '}';
    }
    out += ']';
    // Only when findings were left out: how many of each kind.
    std::string notShown;
    for (size_t k = 0; k < kFindingKinds; ++k) {
        if (r.notShown[k] == 0)
            continue;
        // The string still being empty marks the first kind, which opens the object; later ones
        // start with a comma.
        notShown += notShown.empty() ? "{\"" : ",\"";
        notShown += FindingName(static_cast<FindingKind>(k));
        notShown += "\":" + std::to_string(r.notShown[k]);
    }
    if (!notShown.empty())
        out += ",\"findings_not_shown\":" + notShown + '}';
    out += "}\n";
    return out;
}

std::string NotCheckedJson(std::string_view name, std::string_view reason)
{
    // Shares the keys file and verdict with Json, so a reader of the lines can look at the verdict
    // first in either.
    std::string out = "{\"file\":";
    JsonString(out, name);
    out += ",\"verdict\":\"not_checked\",\"reason\":";
    JsonString(out, reason);
    out += "}\n";
    return out;
}

}  // namespace tvcheck
