/*
 * Collects the result of each list in a run into the auditor's page and, where asked for, a sheet,
 * and sets it against the list of the same base name in the last audit's folder. Checked and
 * NotChecked each build an entry, pass it through Pair for the comparison, then hand it to Add,
 * which gives the sheet its row at once and keeps the page's part in fleet_. Finish comes once,
 * after the last list: it writes the page and commits the output files.
 */
#include "tvcheck/Audit.h"

#include <algorithm>
#include <ctime>
#include <new>
#include <stdexcept>
#include <unordered_set>

#include "tvcheck/Files.h"
#include "tvcheck/Items.h"
#include "tvcheck/Names.h"
#include "tvcheck/Output.h"
#include "tvcheck/Sheet.h"
#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

std::string UtcNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
#ifdef _WIN32
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// "item lines 3 -> 5" where a count moved.
void Moved(std::vector<std::string>& moved, const char* what, const std::string& was,
           const std::string& is)
{
    if (was != is)
        moved.push_back(std::string(what) + " " + was + " -> " + is);
}

}  // namespace

// The Opener is kept by reference, so it must outlive the audit. The sheet writes through
// sheetFile_ by way of the captured this, so an Audit must stay where it was built.
Audit::Audit(const AuditOptions& options, const Opener& open) : options_(options), open_(open)
{
    page_ = std::make_unique<OutputFile>(options_.page);
    if (!options_.sheet.empty()) {
        sheetFile_ = std::make_unique<OutputFile>(options_.sheet);
        sheet_ =
            std::make_unique<Sheet>([this](std::string_view bytes) { sheetFile_->Write(bytes); });
    }
    for (const std::string& name : options_.checked)
        head_.checked.push_back(ShownName(name));
    head_.when = UtcNow();
    if (!options_.since.empty()) {
        head_.since = ShownName(options_.since);
        for (const FolderEntry& entry : ListFolder(options_.since))
            if (entry.notAFile.empty())
                sinceNames_.insert(BaseName(entry.path));
    }
}

// Defined here because the header only declares OutputFile and Sheet, and unique_ptr needs the
// whole types to delete them.
Audit::~Audit() = default;

bool Audit::Own(const std::string& name) const
{
    return name == page_->NewName() || (sheetFile_ && name == sheetFile_->NewName());
}

void Audit::Checked(const std::string& name, const std::string& path, const Result& result,
                    const ListFinds& finds, const std::string& facts)
{
    ListEntry entry;
    entry.name = ShownName(name);
    entry.standing = StandingOf(result);
    entry.verdict = VerdictText(result);
    ListAccount account;
    if (entry.standing != Standing::kNotAList)
        account = finds.Account(result);
    // Made here rather than inside Pair, because account may refer to it until Add has returned.
    ListFinds before(&known_);
    Pair(entry, result, account, path, before);
    Add(std::move(entry), result, account, facts);
}

void Audit::NotChecked(const std::string& name, const std::string& path, Standing standing,
                       const std::string& why)
{
    ListEntry entry;
    entry.name = ShownName(name);
    entry.standing = standing;
    // A reason such as "no access" becomes "not checked: no access"; one that already begins with
    // "not checked" is left alone.
    entry.verdict = standing == Standing::kNotChecked && why.rfind("not checked", 0) != 0
                        ? "not checked: " + why
                        : why;
    const Result none;
    ListAccount account;
    ListFinds before(&known_);
    Pair(entry, none, account, path, before);
    Add(std::move(entry), none, account, "");
}

// The sheet's rows, and the page's row and details where it keeps them,
// made once.
void Audit::Add(ListEntry entry, const Result& result, const ListAccount& account,
                std::string_view facts)
{
    const ListCounts counts = CountsOf(entry, result);
    if (sheet_)
        sheet_->Add(entry, counts, account);
    if (fleet_.KeepsRow(entry)) {
        entry.row = markup_.Row(entry, result, counts);
        if (fleet_.KeepsDetails(entry))
            entry.details = markup_.Details(entry, result, account, facts);
    }
    fleet_.Add(std::move(entry), result, account);
}

void Audit::Pair(ListEntry& entry, const Result& result, ListAccount& account,
                 const std::string& path, ListFinds& before)
{
    if (options_.since.empty())
        return;
    SinceFacts& since = entry.since;
    since.asked = true;
    const std::string base = BaseName(path);
    // Erasing takes the name out of those Finish reports as left over. paired_ remembers it, so
    // that a second list of the same base name is still compared; a name in neither set has no
    // earlier list.
    if (sinceNames_.erase(base) == 0 && !paired_.count(base))
        return;
    paired_.insert(base);
    if (entry.standing == Standing::kNotChecked || entry.standing == Standing::kNotAList) {
        since.was = "not compared with the last audit's list of this name";
        return;
    }
    Result was;
    try {
        const std::unique_ptr<Source> source = open_(JoinPath(options_.since, base), true);
        was = Check(*source, &before);
    } catch (const std::exception& e) {
        // An earlier list that cannot be opened or checked costs only its comparison: the reason
        // goes into the entry and the run goes on.
        since.was = std::string("the last audit's list could not be checked: ") + e.what();
        return;
    }
    since.paired = true;
    const ListAccount then = before.Account(was);
    std::unordered_set<std::string> now, earlier;
    std::string key;
    for (const Find& f : account.finds) {
        FindKey(key, f);
        now.insert(key);
    }
    // With finds A and B now and B and C then, C goes to gone and A is flagged new, so newFinds
    // and goneFinds are both 1.
    for (const Find& f : then.finds) {
        FindKey(key, f);
        earlier.insert(key);
        if (!now.count(key))
            account.gone.push_back(f);
    }
    account.goneShown = then.shown;
    for (const Find& f : account.finds) {
        FindKey(key, f);
        // One flag for each of account.finds, at the same index.
        account.isNew.push_back(!earlier.count(key));
        since.newFinds += account.isNew.back() ? 1 : 0;
    }
    since.goneFinds = static_cast<long long>(account.gone.size());
    if (StandingOf(was) != entry.standing)
        since.was = "was " + std::string(StandingText(StandingOf(was)));
    const Result& r = result;
    Moved(since.moved, "findings", std::to_string(was.FindingCount()),
          std::to_string(r.FindingCount()));
    Moved(since.moved, "item count", CountText(was, was.count), CountText(r, r.count));
    Moved(since.moved, "item lines", std::to_string(was.itemLines), std::to_string(r.itemLines));
    Moved(since.moved, "run count", CountText(was, was.run), CountText(r, r.run));
}

void Audit::Finish()
{
    for (const std::string& name : sinceNames_) {
        ++head_.sinceLeft;
        if (head_.sinceLeftNames.size() < kNamesPerKind)
            head_.sinceLeftNames.push_back(ShownName(name));
    }
    // The set is ordered by the raw names, and ShownName may change how they sort.
    std::sort(head_.sinceLeftNames.begin(), head_.sinceLeftNames.end());
    WritePage(head_, fleet_, [this](std::string_view bytes) { page_->Write(bytes); });
    if (sheet_)
        sheet_->Finish();
    // Both outputs are written to their end before either is committed.
    page_->Commit();
    if (sheetFile_)
        sheetFile_->Commit();
}

}  // namespace tvcheck
