// The drive walk as its steps read, for the walk (src/scan/Walk.cpp) to be
// checked and timed against: a file pass with the mask, then a folder pass
// over everything that enters each folder while its enumeration is open;
// each file's full path converted to 8-bit text at once. A folder link is
// not entered when it leads to a folder on the current path, nor when its
// target was entered through a link before.
#pragma once

#include <string>
#include <vector>

#include "base/DirLister.h"
#include "base/LeadBytes.h"
#include "scan/NameRules.h"
#include "scan/Text.h"
#include "support/PlainText.h"

namespace testing_plain {

inline void PlainFindFiles(const std::wstring& folder, const std::wstring& mask,
                           tv::DirLister& lister, const tv::LeadBytes& leads,
                           std::vector<std::string>& list, std::vector<tv::FolderId>& above,
                           std::vector<tv::FolderId>& linkTargets)
{
    const std::wstring dir = folder.back() == L'\\' ? folder : folder + L"\\";
    tv::FolderId self;
    const bool known = lister.Identify(dir, self);
    if (known)
        above.push_back(self);

    tv::DirEntry entry;
    if (auto files = lister.Open(dir, mask))
        while (files->Next(entry)) {
            if (entry.attributes & (tv::kAttrDirectory | tv::kAttrVolumeLabel))
                continue;
            const std::wstring path = dir + entry.name;
            std::string p;
            lister.AppendText(p, path.data(), path.size());
            scan::LowerCase(p, leads);
            Trim(p);
            scan::WriteControlForms(p);
            if (scan::NameRulesPick(p, leads))
                list.push_back(p);
        }
    if (auto folders = lister.Open(dir, L"*.*"))
        while (folders->Next(entry)) {
            if (entry.attributes & (tv::kAttrHidden | tv::kAttrSystem | tv::kAttrVolumeLabel))
                continue;
            if (!(entry.attributes & tv::kAttrDirectory) || entry.name == L"." ||
                entry.name == L"..")
                continue;
            bool skip = false;
            tv::FolderId target;
            if ((entry.attributes & tv::kAttrReparsePoint) &&
                lister.Identify(dir + entry.name + L"\\", target)) {
                for (const tv::FolderId& id : above)
                    skip = skip || id == target;
                for (const tv::FolderId& id : linkTargets)
                    skip = skip || id == target;
                if (!skip)
                    linkTargets.push_back(target);
            }
            if (!skip)
                PlainFindFiles(dir + entry.name, mask, lister, leads, list, above, linkTargets);
        }
    if (known)
        above.pop_back();
}

}  // namespace testing_plain
