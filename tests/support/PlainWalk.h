// The drive walk as its steps read, for the walk (src/scan/Walk.cpp) to be
// checked and timed against: a file pass with the mask, then a folder pass
// over everything that enters each folder while its enumeration is open;
// each file's full path converted to 8-bit text at once and judged so; a
// find whose names hold a character that has a form listed with it (made
// again from the names). A folder link is not entered when it leads to a
// folder on the current path, nor when its target was entered through a
// link before.
#pragma once

#include <string>
#include <vector>

#include "base/DirLister.h"
#include "base/LeadBytes.h"
#include "scan/NameRules.h"
#include "scan/Text.h"
#include "support/PlainText.h"

namespace testing_plain {

// The listed path of a file of the folder root + names[0] + ... whose path
// holds a character that has a form: each name's own characters, each that
// has one as its form.
inline std::string PlainFormed(const std::wstring& root, const std::vector<std::wstring>& names,
                               std::wstring file, tv::DirLister& lister, const tv::LeadBytes& leads)
{
    while (!file.empty() && file.back() < 33)
        file.pop_back();
    const std::wstring dir = root.back() == L'\\' ? root : root + L"\\";
    std::string p;
    lister.AppendText(p, dir.data(), dir.size());
    Trim(p);
    std::vector<std::wstring> all = names;
    all.push_back(file);
    for (size_t n = 0; n < all.size(); ++n) {
        if (n > 0)
            p += '\\';
        for (const wchar_t c : all[n]) {
            if (scan::HasForm(c))
                scan::AppendForm(p, static_cast<unsigned char>(c));
            else
                lister.AppendText(p, &c, 1);
        }
    }
    scan::LowerCase(p, leads);
    return p;
}

// folder is root + names[0] + "\\" + ...: the names as the walk entered them.
inline void PlainFindFiles(const std::wstring& folder, const std::wstring& mask,
                           tv::DirLister& lister, const tv::LeadBytes& leads,
                           std::vector<std::string>& list, std::vector<tv::FolderId>& above,
                           std::vector<tv::FolderId>& linkTargets, const std::wstring& root,
                           std::vector<std::wstring>& names)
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
            if (!scan::NameRulesPick(p, leads))
                continue;
            bool formed = false;
            for (const std::wstring& name : names)
                for (const wchar_t c : name)
                    formed = formed || scan::HasForm(c);
            std::wstring file = entry.name;
            while (!file.empty() && file.back() < 33)
                file.pop_back();
            for (const wchar_t c : file)
                formed = formed || scan::HasForm(c);
            list.push_back(formed ? PlainFormed(root, names, entry.name, lister, leads) : p);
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
            if (!skip) {
                names.push_back(entry.name);
                PlainFindFiles(dir + entry.name, mask, lister, leads, list, above, linkTargets,
                               root, names);
                names.pop_back();
            }
        }
    if (known)
        above.pop_back();
}

inline void PlainFindFiles(const std::wstring& folder, const std::wstring& mask,
                           tv::DirLister& lister, const tv::LeadBytes& leads,
                           std::vector<std::string>& list, std::vector<tv::FolderId>& above,
                           std::vector<tv::FolderId>& linkTargets)
{
    std::vector<std::wstring> names;
    PlainFindFiles(folder, mask, lister, leads, list, above, linkTargets, folder, names);
}

}  // namespace testing_plain
