// tvcheck --html PAGE [--csv SHEET] [--since FOLDER]: the auditor's page and
// sheet of everything a run checks, made beside the text or JSON report,
// which stays as it is. Each list comes in as it is checked; the sheet is
// written as they come, the page at the end; both are put in place whole.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "tvcheck/Fleet.h"
#include "tvcheck/Page.h"
#include "tvcheck/PageList.h"
#include "tvcheck/Run.h"

namespace tvcheck {

class OutputFile;
class Sheet;

struct AuditOptions {
    std::string page;
    std::string sheet;  // "" for none
    std::string since;  // "" for none
    std::vector<std::string> checked;
};

class Audit {
public:
    // Makes the new files of the page and the sheet, so that a place where
    // they cannot be written is told before anything is checked. Throws
    // WriteError.
    Audit(const AuditOptions& options, const Opener& open);
    ~Audit();

    // Whether `name`, found in a folder, is one of the new files made here.
    bool Own(const std::string& name) const;
    // A list checked: `name` as the page shows it, `path` to pair it by;
    // `facts`, its text block's (ReadableFacts).
    void Checked(const std::string& name, const std::string& path, const Result& result,
                 const ListFinds& finds, const std::string& facts);
    // A file that is no saved list, or that could not be checked: why.
    void NotChecked(const std::string& name, const std::string& path, Standing standing,
                    const std::string& why);
    // The items of the lists, kept once for the run.
    KnownItems& Known() { return known_; }
    // What could not be done for a name given that is no list.
    void Note(const std::string& note) { head_.notes.push_back(note); }
    // Writes the page and puts both files in place. Throws WriteError.
    void Finish();

private:
    // With --since: the list of the same name in the last audit's folder,
    // into `before`, which `account` then refers to; and what moved.
    void Pair(ListEntry& entry, const Result& result, ListAccount& account, const std::string& path,
              ListFinds& before);
    void Add(ListEntry entry, const Result& result, const ListAccount& account,
             std::string_view facts);

    AuditOptions options_;
    const Opener& open_;
    std::unique_ptr<OutputFile> page_;
    std::unique_ptr<OutputFile> sheetFile_;
    std::unique_ptr<Sheet> sheet_;
    KnownItems known_;
    ListMarkup markup_;
    Fleet fleet_;
    PageHead head_;
    std::set<std::string> sinceNames_;  // the last audit's lists not yet paired
    std::unordered_set<std::string> paired_;
};

}  // namespace tvcheck
