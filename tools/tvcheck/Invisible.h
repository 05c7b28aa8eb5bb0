// The characters tvcheck prints escaped in a name (Names.cpp): what shows
// as nothing or as a blank, or breaks or reorders a line. Made from the
// Unicode Character Database 15.0.0 by invisible.py, which says what
// brings each in: the general categories Cc, Cf, Zs, Zl and Zp, White_Space,
// Default_Ignorable (Default_Ignorable_Code_Point), and a name that calls it
// a BLANK, a FILLER or a NULL. Do not edit: run
//   python3 tools/tvcheck/invisible.py /usr/share/unicode >tools/tvcheck/Invisible.h
#pragma once

namespace tvcheck {

struct CodeRange {
    char32_t first, last;
};

// In order, none overlapping.
inline constexpr CodeRange kInvisible[] = {
    {0x000000, 0x000008},  // Cc
    {0x000009, 0x00000D},  // Cc White_Space
    {0x00000E, 0x00001F},  // Cc
    {0x00007F, 0x000084},  // Cc
    {0x000085, 0x000085},  // Cc White_Space
    {0x000086, 0x00009F},  // Cc
    {0x0000A0, 0x0000A0},  // Zs White_Space
    {0x0000AD, 0x0000AD},  // Cf Default_Ignorable
    {0x00034F, 0x00034F},  // Default_Ignorable
    {0x000600, 0x000605},  // Cf
    {0x00061C, 0x00061C},  // Cf Default_Ignorable
    {0x0006DD, 0x0006DD},  // Cf
    {0x00070F, 0x00070F},  // Cf
    {0x000890, 0x000891},  // Cf
    {0x0008E2, 0x0008E2},  // Cf
    {0x00115F, 0x001160},  // Default_Ignorable, name
    {0x001680, 0x001680},  // Zs White_Space
    {0x0017B4, 0x0017B5},  // Default_Ignorable
    {0x00180B, 0x00180D},  // Default_Ignorable
    {0x00180E, 0x00180E},  // Cf Default_Ignorable
    {0x00180F, 0x00180F},  // Default_Ignorable
    {0x002000, 0x00200A},  // Zs White_Space
    {0x00200B, 0x00200F},  // Cf Default_Ignorable
    {0x002028, 0x002028},  // Zl White_Space
    {0x002029, 0x002029},  // Zp White_Space
    {0x00202A, 0x00202E},  // Cf Default_Ignorable
    {0x00202F, 0x00202F},  // Zs White_Space
    {0x00205F, 0x00205F},  // Zs White_Space
    {0x002060, 0x002064},  // Cf Default_Ignorable
    {0x002065, 0x002065},  // Default_Ignorable
    {0x002066, 0x00206F},  // Cf Default_Ignorable
    {0x002400, 0x002400},  // name: SYMBOL FOR NULL
    {0x002422, 0x002422},  // name: BLANK SYMBOL
    {0x002800, 0x002800},  // name: BRAILLE PATTERN BLANK
    {0x003000, 0x003000},  // Zs White_Space
    {0x003164, 0x003164},  // Default_Ignorable, name: HANGUL FILLER
    {0x00A8F9, 0x00A8F9},  // name: DEVANAGARI GAP FILLER
    {0x00FE00, 0x00FE0F},  // Default_Ignorable
    {0x00FEFF, 0x00FEFF},  // Cf Default_Ignorable
    {0x00FFA0, 0x00FFA0},  // Default_Ignorable, name: HALFWIDTH HANGUL FILLER
    {0x00FFF0, 0x00FFF8},  // Default_Ignorable
    {0x00FFF9, 0x00FFFB},  // Cf
    {0x010AF6, 0x010AF6},  // name: MANICHAEAN PUNCTUATION LINE FILLER
    {0x0110BD, 0x0110BD},  // Cf
    {0x0110CD, 0x0110CD},  // Cf
    {0x01144E, 0x01144E},  // name: NEWA GAP FILLER
    {0x011945, 0x011945},  // name: DIVES AKURU GAP FILLER
    {0x011C44, 0x011C45},  // name: BHAIKSUKI GAP FILLER-1..BHAIKSUKI GAP FILLER-2
    {0x011F48, 0x011F48},  // name: KAWI PUNCTUATION SPACE FILLER
    {0x013430, 0x01343F},  // Cf
    {0x013441, 0x013442},  // name: EGYPTIAN HIEROGLYPH FULL BLANK..EGYPTIAN HIEROGLYPH HALF BLANK
    {0x016FE4, 0x016FE4},  // name: KHITAN SMALL SCRIPT FILLER
    {0x01BCA0, 0x01BCA3},  // Cf Default_Ignorable
    {0x01D159, 0x01D159},  // name: MUSICAL SYMBOL NULL NOTEHEAD
    {0x01D173, 0x01D17A},  // Cf Default_Ignorable
    {0x0E0000, 0x0E0000},  // Default_Ignorable
    {0x0E0001, 0x0E0001},  // Cf Default_Ignorable
    {0x0E0002, 0x0E001F},  // Default_Ignorable
    {0x0E0020, 0x0E007F},  // Cf Default_Ignorable
    {0x0E0080, 0x0E0FFF},  // Default_Ignorable
};

}  // namespace tvcheck
