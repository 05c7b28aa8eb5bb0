#include "tvcheck/Run.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "tvcheck/Check.h"
#include "tvcheck/Files.h"
#include "tvcheck/Items.h"
#include "tvcheck/Output.h"
#include "tvcheck/Wording.h"

namespace tvcheck {

namespace {

const char kUsage[] =
    "usage: tvcheck [--json] FILE|FOLDER...\n"
    "Checks saved lists: decodes each sequence line and says whether the list is\n"
    "still as the program wrote it. A folder stands for the files directly in it.\n"
    "Exit status: 0 all consistent, 1 any not, 2 unusable input.\n";

void Fail(std::ostream& err, const std::string& path, const std::string& why)
{
    err << "tvcheck: " << path << ": " << why << '\n';
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    return Run(args, out, err, [](const std::string& path) -> std::unique_ptr<Source> {
        return std::make_unique<FileSource>(path);
    });
}

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const Opener& open)
{
    bool json = false;
    bool optionsDone = false;
    std::vector<std::string> operands;
    for (const std::string& a : args) {
        if (!optionsDone && a == "--") {
            optionsDone = true;
        } else if (!optionsDone && a == "--json") {
            json = true;
        } else if (!optionsDone && (a == "--help" || a == "-h")) {
            out << kUsage;
            return kExitConsistent;
        } else if (!optionsDone && a.size() > 1 && a[0] == '-') {
            err << "tvcheck: unknown option " << a << '\n' << kUsage;
            return kExitUnusable;
        } else {
            operands.push_back(a);
        }
    }
    if (operands.empty()) {
        err << kUsage;
        return kExitUnusable;
    }

    int status = kExitConsistent;
    bool firstBlock = true;
    auto checkFile = [&](const std::string& path) {
        // What cannot be done for one file is said on one line; the other
        // files are still checked.
        std::string block;
        Verdict verdict;
        try {
            const std::unique_ptr<Source> source = open(path);
            const Result result = Check(*source);
            verdict = result.verdict;
            if (verdict != Verdict::kNotAList)
                block = json ? Json(path, result) : Readable(path, result);
            else
                block = VerdictText(result);
        } catch (const ReadError& e) {
            Fail(err, path, e.what());
            status = kExitUnusable;
            return;
        } catch (const CannotCheck& e) {
            Fail(err, path, e.what());
            status = kExitUnusable;
            return;
        } catch (const std::bad_alloc&) {
            Fail(err, path, "out of memory");
            status = kExitUnusable;
            return;
        } catch (const std::length_error&) {
            Fail(err, path, "out of memory");
            status = kExitUnusable;
            return;
        }
        if (verdict == Verdict::kNotAList) {
            Fail(err, path, block);
            status = kExitUnusable;
            return;
        }
        if (!json && !firstBlock)
            out << '\n';
        out << block;
        firstBlock = false;
        if (verdict != Verdict::kConsistent)
            status = std::max(status, kExitNotConsistent);
    };

    for (const std::string& operand : operands) {
        std::string error;
        switch (TypeOf(operand, error)) {
        case PathType::kMissing:
            Fail(err, operand, "cannot open: " + error);
            status = kExitUnusable;
            break;
        case PathType::kOther:
            Fail(err, operand, "neither a file nor a folder");
            status = kExitUnusable;
            break;
        case PathType::kFile:
            checkFile(operand);
            break;
        case PathType::kFolder: {
            std::vector<std::string> paths;
            if (!ListFiles(operand, paths, error)) {
                Fail(err, operand, error);
                status = kExitUnusable;
            } else if (paths.empty()) {
                Fail(err, operand, "no files in the folder");
                status = kExitUnusable;
            }
            for (const std::string& path : paths)
                checkFile(path);
            break;
        }
        }
    }
    out.flush();
    return status;
}

}  // namespace tvcheck
