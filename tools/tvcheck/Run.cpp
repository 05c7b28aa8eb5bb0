#include "tvcheck/Run.h"

#include <algorithm>

#include "tvcheck/Check.h"
#include "tvcheck/Files.h"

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
        std::string bytes;
        std::string error;
        if (!ReadWholeFile(path, bytes, error)) {
            Fail(err, path, error);
            status = kExitUnusable;
            return;
        }
        const Result result = Check(bytes);
        if (result.verdict == Verdict::kNotAList) {
            Fail(err, path, "not a saved list: " + result.notAListReason);
            status = kExitUnusable;
            return;
        }
        if (json) {
            out << Json(path, result);
        } else {
            if (!firstBlock)
                out << '\n';
            out << Readable(path, result);
        }
        firstBlock = false;
        if (result.verdict != Verdict::kConsistent)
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
