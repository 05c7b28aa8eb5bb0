// The name rules: which file paths mark a crack, key generator or
// activation/licence-bypass tool. Portable.
#pragma once

#include <string>
#include <string_view>

#include "base/LeadBytes.h"

namespace scan {

// True when the rules list the file whose lower-case, trimmed full path is p.
// A rule's string counts only as whole characters of p (never from a trail
// byte on).
bool NameRulesPick(const std::string& p, const tv::LeadBytes& leads);

// Which rule lists p, for the checker's account of a list (the walk asks
// only NameRulesPick): the one that decides, in the rules' order. A path
// that several markers mark is told by the first of them.
enum class NameRule { kNone, kToolMarker, kKmsExe, kMarker, kKeygen, kCrack };
struct NameRuleFound {
    NameRule rule = NameRule::kNone;
    const char* word = nullptr;  // the marker, for kToolMarker and kMarker
};
NameRuleFound NameRuleOf(std::string_view p, const tv::LeadBytes& leads);
// "keygen", "crack", "tool marker kmspico", "kms with .exe", "marker
// windivert"; "" for kNone.
std::string NameRuleName(const NameRuleFound& found);

// The rules' words, in lower case, compared byte for byte. The matcher is
// built from them, and the tests' plain version of the rules and the words
// they feed it are too: a word added to a list here is matched, tested and
// timed with no other change. A rule of another kind is written in
// NameRulesPick (see there where it goes) and in the plain version.
namespace words {

// A path holding "crack" is listed unless it ends with a media ending or a
// crack exempt ending, or holds both Paint Shop Pro words.
inline constexpr char kCrack[] = "crack";
inline constexpr const char* kCrackExemptEndings[] = {
    "\\reference\\php\\crackf.html",
    "\\image - special effects\\cracked tiles.ffx",
};
inline constexpr char kPaintShopPro[] = "\\paint shop pro";
inline constexpr char kPreset[] = "\\preset";

// A path holding "keygen" is listed unless it ends with a media ending or a
// keygen exempt ending, whatever the crack rule said.
inline constexpr char kKeygen[] = "keygen";
inline constexpr const char* kKeygenExemptEndings[] = {
    "\\reference\\html\\keygen.html",
};

inline constexpr const char* kMediaEndings[] = {
    ".jpeg", ".mpeg", ".mpv2", ".tiff", ".cda", ".asx", ".wma", ".wmx", ".wav",
    ".mp3",  ".m3u",  ".asf",  ".wmv",  ".avi", ".mpg", ".mpe", ".m1v", ".mp2",
    ".jpg",  ".tif",  ".gif",  ".bmp",  ".wmf", ".png", ".psd", ".m4u", ".wm",
};

// A path holding any of these is listed, whatever the exemptions say: the
// tool markers, and the further markers below.
inline constexpr const char* kToolMarkers[] = {
    "\\antiwpa.dll",
    "\\system32\\wpa.dll",
    // The 32-bit system folder of 64-bit Windows, which 32-bit programs see
    // as system32: the walk takes it by its own name.
    "\\syswow64\\wpa.dll",
    "\\scripts\\biestart.exe",
    "\\drivers\\royal.sys",
    "\\antiwpa_crypt.dll",
    "\\crypt.dll",
    "chew-wga",
    "removewat",
    "chew7",
    "hale.exe",
    "kmspico",
    "kmseldi",
};

// So is a path holding both of these, anywhere and in any order.
inline constexpr char kKms[] = "kms";
inline constexpr char kExe[] = ".exe";

// And one holding any of these.
inline constexpr const char* kFurtherMarkers[] = {
    "windivert",
    "windows loader.exe",
    "keys.ini",
};

}  // namespace words

}  // namespace scan
