/*
 * Turns the argument list into options, takes the operands in the order given, a folder being
 * opened out into its entries, and works out the exit status. Run parses and maps the exceptions
 * that end everything to a status; Command holds the state of one run: the streams, the status so
 * far and, with --html, the audit that gets the results as well. A fault of one file is caught
 * where that file is checked, so the others still get their turn, whereas a failed write to the
 * report leaves through Run at once. The audit is made before the first operand and finished after
 * the last.
 */
#include "tvcheck/Run.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "tvcheck/Audit.h"
#include "tvcheck/Check.h"
#include "tvcheck/Files.h"
#include "tvcheck/Items.h"
#include "tvcheck/Names.h"
#include "tvcheck/Output.h"
#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

const char kUsage[] =
    "usage: tvcheck [--json] [--html PAGE [--csv SHEET] [--since FOLDER]] [--] FILE|FOLDER...\n"
    "Checks saved lists: decodes each sequence line and says whether the list is\n"
    "still as the program wrote it. A folder stands for the files directly in it.\n"
    "Options come before the first file; after \"--\" nothing is one. For an inbox\n"
    "of lists: tvcheck FOLDER, or tvcheck -- FILE...\n"
    "--html PAGE also writes one page of everything checked, with the finds across\n"
    "the lists; --csv SHEET a spreadsheet of them; --since FOLDER marks what changed\n"
    "since the lists of the same names in FOLDER.\n"
    "Exit status: 0 all consistent, 1 any not, 2 unusable input, 3 the report, the\n"
    "page or the sheet could not be written.\n";

// The report cannot be written (a full disk, a closed output): what() says
// why, with the system's own words.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes to the report's stream, at once: a report lost must not pass for
// one given.
void Print(std::ostream& out, const std::string& text)
{
    // Buffered text may fail only when it is sent on, so the stream is tested after the flush and
    // not before.
    out << text;
    out.flush();
    if (!out)
        throw OutputError(std::string("cannot write the report: ") + std::strerror(errno));
}

// An empty page, sheet or since means that the option was not given, which holds because Value
// refuses an empty argument.
struct Options {
    bool json = false;
    bool help = false;
    std::string page, sheet, since;
    std::vector<std::string> operands;
};

// The value of an option that takes one; false, with the reason in
// `error`, when it has none or it is "-".
bool Value(const std::vector<std::string>& args, size_t& i, std::string& value, std::string& error)
{
    // Bound to the element and not to the index, so it still names the option in the second
    // message, after i has moved on.
    const std::string& option = args[i];
    if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = option + " needs a name";
        return false;
    }
    // Leaves i on the value, and the loop in Parse steps past it: for --html p.html a, i goes from
    // 0 to 1 here and then to 2, the first operand.
    value = args[++i];
    if (value == "-") {
        error = option + " takes the name of a file or folder, not \"-\"";
        return false;
    }
    return true;
}

// False, with the reason in `error`, for a usage error.
bool Parse(const std::vector<std::string>& args, Options& options, std::string& error)
{
    // Declared outside the loop because the operands start wherever it stops.
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            ++i;
            break;
        }
        // An empty argument and a lone "-" are shorter than two bytes, so both count as operands.
        if (a.size() < 2 || a[0] != '-')
            break;  // the first file: no option after it
        if (a == "--json") {
            options.json = true;
        } else if (a == "--html" || a == "--csv" || a == "--since") {
            std::string& value = a == "--html"  ? options.page
                                 : a == "--csv" ? options.sheet
                                                : options.since;
            // A filled string is the mark of an earlier use; the same test serves all three
            // options through the reference.
            if (!value.empty()) {
                error = a + " given twice";
                return false;
            }
            if (!Value(args, i, value, error))
                return false;
        } else if (a == "--help" || a == "-h") {
            options.help = true;
        } else {
            error = "unknown option " + ShownName(a);
            return false;
        }
    }
    options.operands.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    // A file named "--help" among others must not pass for a check.
    if (options.help && args.size() > 1) {
        // The count takes in every argument, so --json --help is refused just as --help with a
        // file is.
        error = "--help goes alone";
        return false;
    }
    if (!options.help && options.operands.empty()) {
        error = "no file or folder given";
        return false;
    }
    if (options.page.empty() && (!options.sheet.empty() || !options.since.empty())) {
        error = std::string(options.sheet.empty() ? "--since" : "--csv") + " goes with --html";
        return false;
    }
    if (!options.sheet.empty() && options.sheet == options.page) {
        error = "the page and the sheet are one file";
        return false;
    }
    std::string why;
    // Tested before any list is read, so that a wrong folder is a usage error and not a failure
    // halfway through the run.
    if (!options.since.empty() && TypeOf(options.since, why) != PathType::kFolder) {
        error = "--since " + ShownName(options.since) + ": " +
                (why.empty() ? std::string("not a folder") : "cannot open: " + why);
        return false;
    }
    return true;
}

// One run over the operands. It keeps references to the options, the streams and the opener, so
// these must outlive it. The status never falls: File takes the maximum, and Unusable sets the
// highest value used here.
class Command {
public:
    Command(const Options& options, std::ostream& out, std::ostream& err, const Opener& open)
        : options_(options), out_(out), err_(err), open_(open)
    {
    }

    // Throws OutputError, and WriteError for the page or the sheet.
    int Run()
    {
        // Without --html audit_ stays null, and each use of it tests for that.
        if (!options_.page.empty())
            audit_ = std::make_unique<Audit>(
                AuditOptions{options_.page, options_.sheet, options_.since, options_.operands},
                open_);
        for (const std::string& operand : options_.operands)
            Operand(operand);
        // An OutputError from an operand passes over this call.
        if (audit_)
            audit_->Finish();
        return status_;
    }

private:
    void Operand(const std::string& path)
    {
        std::string error;
        switch (TypeOf(path, error)) {
        case PathType::kMissing:
            // Unusable serves the report and the status, NotChecked the page; a path that cannot
            // be checked needs both.
            Unusable(path, "cannot open: " + error);
            NotChecked(path, false, "cannot open: " + error);
            break;
        case PathType::kOther:
            Unusable(path, "neither a file nor a folder");
            NotChecked(path, false, "neither a file nor a folder");
            break;
        case PathType::kFile:
            File(path, path, false);
            break;
        case PathType::kFolder:
            Folder(path);
            break;
        }
    }

    void Folder(const std::string& folder)
    {
        std::vector<FolderEntry> entries;
        try {
            // Entries go to File and not back to Operand, so folders inside this one are not
            // entered.
            entries = ListFolder(folder);
        } catch (const ReadError& e) {
            Unusable(folder, e.what());
            // The folder itself is no list, so the audit gets a note and not an entry of its own.
            if (audit_)
                audit_->Note(ShownName(folder) + ": " + e.what());
            return;
        }
        // An empty folder gives status 2, so that an inbox without lists does not pass for a
        // consistent one.
        if (entries.empty()) {
            Unusable(folder, "no files in the folder");
            if (audit_)
                audit_->Note(ShownName(folder) + ": no files in the folder");
        }
        for (const FolderEntry& entry : entries) {
            if (audit_ && audit_->Own(BaseName(entry.path)))
                continue;  // the page or the sheet, being written
            if (!entry.notAFile.empty()) {
                Unusable(entry.path, "not checked: " + entry.notAFile);
                NotChecked(entry.path, true, "not checked: " + entry.notAFile);
            } else {
                File(entry.path, entry.open, true);
            }
        }
    }

    // What cannot be done for one file is said on one line; the other
    // files are still checked.
    void File(const std::string& path, const std::string& open, bool inFolder)
    {
        Result result;
        // Declared outside the try block because the audit takes the finds after the source is
        // gone.
        ListFinds finds(audit_ ? &audit_->Known() : nullptr);
        std::string why;
        try {
            // Opening stands inside the try block too, so failing to open and failing to read both
            // end as a reason in `why`.
            const std::unique_ptr<Source> source = open_(open, inFolder);
            result = Check(*source, audit_ ? &finds : nullptr);
        } catch (const NotAFile& e) {
            why = std::string("not checked: ") + e.what();
        } catch (const ReadError& e) {
            why = e.what();
        } catch (const CannotCheck& e) {
            why = e.what();
        } catch (const std::bad_alloc&) {
            why = "out of memory";
        } catch (const std::length_error&) {
            // A string or vector asked to grow beyond its largest size throws this instead of
            // bad_alloc; either way only this file is given up.
            why = "out of memory";
        }
        if (!why.empty()) {
            Unusable(path, why);
            NotChecked(path, inFolder, why);
            return;
        }
        // The text block's facts, made once for the report and the page.
        const std::string facts = options_.json && !audit_ ? std::string() : ReadableFacts(result);
        // Comes before the verdict is looked at, so a file that turns out not to be a list still
        // reaches the page, with its result.
        if (audit_)
            audit_->Checked(PageName(path, inFolder), path, result, finds, facts);
        if (result.verdict == Verdict::kNotAList) {
            Unusable(path, VerdictText(result));
            return;
        }
        if (options_.json)
            Print(out_, Json(path, result));
        else
            Print(out_, (firstBlock_ ? "" : "\n") + ShownName(path) + '\n' + facts);
        // Reached only after a block was printed, so the blank line stands between blocks and
        // files without one add none.
        firstBlock_ = false;
        // The maximum keeps a worse status: after an unusable file (2), an inconsistent list (1)
        // leaves it at 2.
        if (result.verdict != Verdict::kConsistent)
            status_ = std::max(status_, kExitNotConsistent);
    }

    // On the page, a file found in the one folder given is named as in it.
    std::string PageName(const std::string& path, bool inFolder) const
    {
        // With several operands the whole path stays, since two folders may hold files of the same
        // name.
        return inFolder && options_.operands.size() == 1 ? BaseName(path) : path;
    }

    void NotChecked(const std::string& path, bool inFolder, const std::string& why)
    {
        if (audit_)
            audit_->NotChecked(PageName(path, inFolder), path, Standing::kNotChecked, why);
    }

    // A line on stderr, and with --json an object of its own.
    void Unusable(const std::string& path, const std::string& why)
    {
        err_ << "tvcheck: " << ShownName(path) << ": " << why << '\n';
        status_ = kExitUnusable;
        // Print can throw here, and then whatever the caller would do after Unusable is not done.
        if (options_.json)
            Print(out_, NotCheckedJson(path, why));
    }

    const Options& options_;
    std::ostream& out_;
    std::ostream& err_;
    const Opener& open_;
    int status_ = kExitConsistent;
    bool firstBlock_ = true;
    std::unique_ptr<Audit> audit_;
};

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // The lambda becomes a temporary Opener that lasts until this call returns, so the reference
    // Command keeps to it holds for the whole run.
    return Run(args, out, err,
               [](const std::string& path, bool inFolder) -> std::unique_ptr<Source> {
                   return std::make_unique<FileSource>(path, inFolder);
               });
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const Opener& open)
{
    Options options;
    std::string error;
    if (!Parse(args, options, error)) {
        err << "tvcheck: " << error << '\n' << kUsage;
        return kExitUnusable;
    }
    try {
        if (!options.help)
            return Command(options, out, err, open).Run();
        // Help that was asked for goes to `out`, through Print, so a closed output gives status 3
        // and not 0.
        Print(out, kUsage);
        return kExitConsistent;
    } catch (const OutputError& e) {
        err << "tvcheck: " << e.what() << '\n' << std::flush;
        // Replaces whatever status the files checked so far had earned.
        return kExitOutput;
    } catch (const WriteError& e) {
        err << "tvcheck: " << e.what() << '\n' << std::flush;
        return kExitOutput;
    }
}

}  // namespace tvcheck
