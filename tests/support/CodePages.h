// The double-byte code pages (932, 936, 949, 950) as the tests know them:
// for each, rows of names and hosts lines made of real characters of the
// code page, with the bytes it has for them, and what the scan lists of
// them, byte for byte. The scan's tests check that it lists that; the list
// checker's, that a list of them checks as the scan's own.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/CodePageLeads.h"
#include "base/LeadBytes.h"

namespace testing_cp {

// One file in a folder tree and the line the walk must list for it. The rows turn on characters
// whose trail byte is also an ASCII letter or a backslash. With 932's L'ガ', bytes 83 4B, the name
// "ガMS.exe" would read as "kms.exe" a byte at a time and be listed; read as characters it is not.
// Tables() fills the rows by position, so a new field belongs at the end with a default, or the
// rows must change with it.
struct WalkRow {
    const char* why;
    // Folders and file are joined by real separators: {"KeyGen", "機能reference", "html"} with
    // "keygen.html" stands for C:\KeyGen\機能reference\html\keygen.html.
    std::vector<std::wstring> folders;  // below C:\, outermost first
    std::wstring file;
    // The whole path in the code page's bytes, drive included, with "A" to "Z" lower-cased only
    // where the letter is a character of its own. In "ダウンロード" the byte 45 is the trail of L'ウ' and
    // stays 45, while "KEYGEN.EXE" beside it becomes "keygen.exe".
    std::string listed;        // empty: not listed
    // True for "ソフト\Crypt.dll" in 932: the trail bytes 5C, 74 and 67 are a backslash and two small
    // letters, so lower-casing by bytes changes none of them, and the real separator before
    // "crypt.dll" is found either way.
    bool sameByBytes = false;  // reading each byte on its own lists the same
};

// One hosts line and what must be listed of it. The line is given in the code page's bytes
// already, so its characters need no entry in CodePage::bytes.
struct HostsRow {
    const char* why;
    std::string line;
    // One entry for each rule that picks the line, so the same text can stand twice, as for
    // "activate.adobe.com" in 932. An entry is "hosts " and the line, lower-cased outside trail
    // bytes and cut before "#"; a blank in front of the "#" is kept.
    std::vector<std::string> listed;
};

// The rows hold for this page's bytes and lead bytes only: the same trail-byte case is spelled
// with other characters in each page.
struct CodePage {
    int number;
    tv::LeadBytes leads;
    // Needs each character above 255 that a folder or file name in walk uses. When the map serves
    // as FakeLister::codePage, one left out turns into "?" there and the listed bytes no longer
    // match.
    std::map<wchar_t, std::string> bytes;  // of the characters the rows use
    std::vector<WalkRow> walk;
    std::vector<HostsRow> hosts;
};

// Builds the tables anew at each call, so a caller may keep or change its copy. A hex escape takes
// in all hex digits that follow it, so a literal is split where the next letter is one: "\x83\x67"
// and "et.adobe.com" stand apart because "\x67e" would be a single escape. A row added with a name
// starting in "a" to "f" after such a byte needs the same split.
inline std::vector<CodePage> Tables()
{
    const tv::LeadBytes leads932 = tv::Leads932();
    // Shared by 936, 949 and 950; 932 has a set of its own.
    const tv::LeadBytes leadsFE = tv::Leads81ToFe();
    return {
        {932,
         leads932,
         {{L'ウ', "\x83\x45"},
          {L'ガ', "\x83\x4B"},
          {L'ケ', "\x83\x50"},
          {L'ゲ', "\x83\x51"},
          {L'ス', "\x83\x58"},
          {L'ソ', "\x83\x5C"},
          {L'ダ', "\x83\x5F"},
          {L'ツ', "\x83\x63"},
          {L'ト', "\x83\x67"},
          {L'ド', "\x83\x68"},
          {L'フ', "\x83\x74"},
          {L'ム', "\x83\x80"},
          {L'ル', "\x83\x8B"},
          {L'ロ', "\x83\x8D"},
          {L'ン', "\x83\x93"},
          {L'ー', "\x81\x5B"},
          {L'機', "\x8B\x40"},
          {L'能', "\x94\x5C"}},
         {
             {"a trail byte \"E\" stays",
              {L"ダウンロード"},
              L"KEYGEN.EXE",
              "c:\\\x83\x5F\x83\x45\x83\x93\x83\x8D\x81\x5B\x83\x68\\keygen.exe"},
             {"trail bytes \"Q\" and \"P\" in a file name stay",
              {L"ツール"},
              L"ゲームCrack ケース.exe",
              "c:\\\x83\x63\x81\x5B\x83\x8B\\\x83\x51\x81\x5B\x83\x80"
              "crack \x83\x50\x81\x5B\x83\x58.exe"},
             {"a trail byte \"\\\" is no separator: no marker", {L"ツール"}, L"機能crypt.dll", ""},
             {"a trail byte \"K\" is no \"k\": no kms", {L"ツール"}, L"ガMS.exe", ""},
             {"a trail byte \"\\\" ends no exemption",
              {L"KeyGen", L"機能reference", L"html"},
              L"keygen.html",
              "c:\\keygen\\\x8B\x40\x94\x5Creference\\html\\keygen.html"},
             {"a trail byte \"\\\" starts no folder pair",
              {L"機能Paint Shop Pro", L"Presets"},
              L"crack.exe",
              "c:\\\x8B\x40\x94\x5Cpaint shop pro\\presets\\crack.exe"},
             {"a real separator after a trail byte \"\\\"",
              {L"ソフト"},
              L"Crypt.dll",
              "c:\\\x83\x5C\x83\x74\x83\x67\\crypt.dll",
              true},
         },
         {
             {"a live line keeps its trail bytes",
              "127.0.0.1 Activate.Adobe.com \x83\x41\x83\x76\x83\x8A",
              {"hosts 127.0.0.1 activate.adobe.com \x83\x41\x83\x76\x83\x8A",
               "hosts 127.0.0.1 activate.adobe.com \x83\x41\x83\x76\x83\x8A"}},
             {"a trail byte \"g\" starts no exclusion label",
              "127.0.0.1 \x83\x67"
              "et.adobe.com",
              {"hosts 127.0.0.1 \x83\x67"
               "et.adobe.com"}},
             {"a comment in double-byte text is cut",
              "0.0.0.0 adobeereg.com #\x83\x5F\x83\x45",
              {"hosts 0.0.0.0 adobeereg.com "}},
             // No code page has "#" as a trail byte: after a lead byte it is
             // a character of its own, and cuts the line.
             {"\"#\" after a lead byte still cuts",
              "0.0.0.0 adobeereg.com \x83#\x83\x45",
              {"hosts 0.0.0.0 adobeereg.com \x83"}},
         }},
        {936,
         leadsFE,
         {{L'並', "\x81\x4B"},
          {L'圖', "\x88\x44"},
          {L'腦', "\xC4\x58"},
          {L'誠', "\xD5\x5C"},
          {L'電', "\xEB\x8A"}},
         {
             {"a trail byte \"X\" stays",
              {L"電腦"},
              L"KEYGEN.EXE",
              "c:\\\xEB\x8A\xC4\x58\\keygen.exe"},
             {"a trail byte \"D\" in a file name stays",
              {L"x"},
              L"圖Crack.exe",
              "c:\\x\\\x88\x44"
              "crack.exe"},
             {"a trail byte \"\\\" is no separator: no marker", {L"x"}, L"誠crypt.dll", ""},
             {"a trail byte \"K\" is no \"k\": no kms", {L"x"}, L"並MS.exe", ""},
             {"a trail byte \"\\\" ends no exemption",
              {L"keygen", L"誠reference", L"html"},
              L"keygen.html",
              "c:\\keygen\\\xD5\x5Creference\\html\\keygen.html"},
             {"a trail byte \"\\\" starts no folder pair",
              {L"誠paint shop pro", L"presets"},
              L"crack.exe",
              "c:\\\xD5\x5Cpaint shop pro\\presets\\crack.exe"},
         },
         {
             {"a live line keeps its trail bytes",
              "127.0.0.1 ADOBE.com \x88\x44",
              {"hosts 127.0.0.1 adobe.com \x88\x44"}},
             {"a trail byte \"g\" starts no exclusion label",
              "127.0.0.1 \x85\x67"
              "et.adobe.com",
              {"hosts 127.0.0.1 \x85\x67"
               "et.adobe.com"}},
         }},
        // 949 has no trail byte "\".
        {949,
         leadsFE,
         {{L'갂', "\x81\x41"}, {L'갍', "\x81\x47"}, {L'갞', "\x81\x4B"}},
         {
             {"a trail byte \"A\" stays", {L"갂"}, L"KEYGEN.EXE", "c:\\\x81\x41\\keygen.exe"},
             {"a trail byte \"G\" in a file name stays",
              {L"x"},
              L"갍Crack.exe",
              "c:\\x\\\x81\x47"
              "crack.exe"},
             {"a trail byte \"K\" is no \"k\": no kms", {L"x"}, L"갞MS.exe", ""},
         },
         {
             {"a live line keeps its trail bytes",
              "127.0.0.1 ADOBE.com \x81\x41",
              {"hosts 127.0.0.1 adobe.com \x81\x41"}},
             {"a trail byte \"g\" starts no exclusion label",
              "127.0.0.1 \x81\x67"
              "et.adobe.com",
              {"hosts 127.0.0.1 \x81\x67"
               "et.adobe.com"}},
         }},
        {950,
         leadsFE,
         {{L'下', "\xA4\x55"},
          {L'仕', "\xA5\x4B"},
          {L'功', "\xA5\x5C"},
          {L'成', "\xA6\xA8"},
          {L'戲', "\xC0\xB8"},
          {L'載', "\xB8\xFC"},
          {L'遊', "\xB9\x43"}},
         {
             {"a trail byte \"U\" stays",
              {L"下載"},
              L"KEYGEN.EXE",
              "c:\\\xA4\x55\xB8\xFC\\keygen.exe"},
             {"a trail byte \"C\" in a file name stays",
              {L"x"},
              L"遊戲Crack.exe",
              "c:\\x\\\xB9\x43\xC0\xB8"
              "crack.exe"},
             {"a trail byte \"\\\" is no separator: no marker", {L"x"}, L"成功crypt.dll", ""},
             {"a trail byte \"K\" is no \"k\": no kms", {L"x"}, L"仕MS.exe", ""},
             {"a trail byte \"\\\" ends no exemption",
              {L"keygen", L"成功reference", L"html"},
              L"keygen.html",
              "c:\\keygen\\\xA6\xA8\xA5\x5Creference\\html\\keygen.html"},
             {"a trail byte \"\\\" starts no folder pair",
              {L"成功paint shop pro", L"presets"},
              L"crack.exe",
              "c:\\\xA6\xA8\xA5\x5Cpaint shop pro\\presets\\crack.exe"},
         },
         {
             {"a live line keeps its trail bytes",
              "127.0.0.1 ADOBE.com \xB9\x43\xC0\xB8",
              {"hosts 127.0.0.1 adobe.com \xB9\x43\xC0\xB8"}},
             {"a trail byte \"g\" starts no exclusion label",
              "127.0.0.1 \xA7\x67"
              "et.adobe.com",
              {"hosts 127.0.0.1 \xA7\x67"
               "et.adobe.com"}},
         }},
    };
}

}  // namespace testing_cp
