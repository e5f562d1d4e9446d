// The sizes a label may name, and the forms in which a plan writes them.
//
// A text is read word by word; words are parted by half- and full-width
// spaces, and full-width letters, digits and signs are read as their
// half-width forms (ＶＰ５０ is VP50). Letters are read in either case.
// A word, or a material word and the word after it, is a size when it is
// one of these forms, n being one of the sizes the table gives:
//
//   <n>A             20A, 13A, 75A: the nominal sizes below, of any material
//   <material><n>    VP50, SGP-VB25, E19, SUS20
//   <material>-<n>   VP-50, SGP-VB-25
//   <material> <n>A  SGP-VB 25A, VP 50A (two words)
//   <material><n>A   SGP25A, VP-50A (the A after a material's size is
//                    read as in the two-word form)
//   φ<n>, <n>φ       φ20, 150φ: any number above zero, decimals allowed;
//                    Φ, ϕ, ø, Ø and ∅ are read as φ
//
// What a size prints as (口径): <n>A and the steel materials with A
// (20A; SGP-VB25 and SGP-VB 25A both 25A), the other materials the bare
// number (VP50 is 50), φ sizes as φ<n>. Its material (管種) is the
// material's name, empty for <n>A and φ sizes; SU is read as SUS.
//
// The materials: steel and lined steel SGP, SGP-VA, SGP-VB, SGP-VD, SGP-PA,
// SGP-PB, SGP-PD, STPG (printed with A); PVC VP, VU, HIVP, HTVP; stainless
// SUS (also written SU); PE, PEX, PB; copper CU; ductile iron DIP; conduits
// E, G, C, PF, CD, VE, FEP. Each has its own standard sizes, listed with
// the nominal A sizes in the table below, one line each.
//
// A number outside its material's list is no size: "G1" (a girder), "C1"
// (a column) and "E10" are not conduits, and "VP13" is a size but "VU13"
// is not. A word is read whole: "給水25A" and "(25A)" name no size, nor
// does "25A×20A". A text naming two different sizes ("25A 20A") is no
// label; one naming a size twice is.
#pragma once

#include <span>
#include <string_view>

namespace tally {

struct SizeMaterial {
  std::u16string_view spelling;  // as a plan writes it, upper case
  std::u16string_view name;      // as 管種 prints it
  bool steel = false;            // its sizes print with A
  std::span<const int> sizes;    // ascending
};

namespace size_lists {

// Each list ascending. Lined steel pipe (vinyl or polyethylene lined, for
// water) is made from 15A to 150A only.
inline constexpr int kNominalA[] = {6,   8,   10,  13,  15,  16,  20,  25,  30,  32,
                                    40,  50,  65,  75,  80,  90,  100, 125, 150, 175,
                                    200, 225, 250, 300, 350, 400, 450, 500, 600};
inline constexpr int kSgp[] = {6,   8,   10,  15,  20,  25,  32,  40,  50,  65,  80,  90,
                               100, 125, 150, 175, 200, 225, 250, 300, 350, 400, 450, 500};
inline constexpr int kLinedSteel[] = {15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150};
inline constexpr int kStpg[] = {6,   8,   10,  15,  20,  25,  32,  40,  50,  65,  80,  90, 100,
                                125, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650};
inline constexpr int kVp[] = {13, 16, 20, 25, 30, 40, 50, 65, 75, 100, 125, 150, 200, 250, 300};
inline constexpr int kVu[] = {40,  50,  65,  75,  100, 125, 150, 200,
                              250, 300, 350, 400, 450, 500, 600, 700};
inline constexpr int kHivp[] = {13, 16, 20, 25, 30, 40, 50, 65, 75, 100, 125, 150};
inline constexpr int kHtvp[] = {13, 16, 20, 25, 30, 40, 50};
inline constexpr int kSus[] = {8,  10, 13,  20,  25,  30,  40,  50, 60,
                               75, 80, 100, 125, 150, 200, 250, 300};
inline constexpr int kPe[] = {13, 20, 25, 30, 40, 50, 75, 100, 150, 200};
inline constexpr int kPexPb[] = {5, 7, 10, 13, 16, 20, 25, 30, 40, 50};
inline constexpr int kCu[] = {8, 10, 15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150};
inline constexpr int kDip[] = {75,   100,  150,  200,  250,  300,  350,  400,  450,
                               500,  600,  700,  800,  900,  1000, 1100, 1200, 1350,
                               1500, 1600, 1650, 1800, 2000, 2100, 2200, 2400, 2600};
inline constexpr int kE[] = {19, 25, 31, 39, 51, 63, 75};
inline constexpr int kG[] = {16, 22, 28, 36, 42, 54, 70, 82, 92, 104};
inline constexpr int kC[] = {19, 25, 31, 39, 51, 63, 75};
inline constexpr int kPfCd[] = {14, 16, 22, 28, 36, 42};
inline constexpr int kVe[] = {14, 16, 22, 28, 36, 42, 54, 70, 82};
inline constexpr int kFep[] = {30, 40, 50, 65, 80, 100, 125, 150, 200};

}  // namespace size_lists

// The nominal sizes that may be written <n>A.
inline constexpr std::span<const int> kNominalASizes = size_lists::kNominalA;

// Every spelling of every material, each with its sizes.
inline constexpr SizeMaterial kSizeMaterials[] = {
    {u"SGP", u"SGP", true, size_lists::kSgp},
    {u"SGP-VA", u"SGP-VA", true, size_lists::kLinedSteel},
    {u"SGP-VB", u"SGP-VB", true, size_lists::kLinedSteel},
    {u"SGP-VD", u"SGP-VD", true, size_lists::kLinedSteel},
    {u"SGP-PA", u"SGP-PA", true, size_lists::kLinedSteel},
    {u"SGP-PB", u"SGP-PB", true, size_lists::kLinedSteel},
    {u"SGP-PD", u"SGP-PD", true, size_lists::kLinedSteel},
    {u"STPG", u"STPG", true, size_lists::kStpg},
    {u"VP", u"VP", false, size_lists::kVp},
    {u"VU", u"VU", false, size_lists::kVu},
    {u"HIVP", u"HIVP", false, size_lists::kHivp},
    {u"HTVP", u"HTVP", false, size_lists::kHtvp},
    {u"SUS", u"SUS", false, size_lists::kSus},
    {u"SU", u"SUS", false, size_lists::kSus},
    {u"PE", u"PE", false, size_lists::kPe},
    {u"PEX", u"PEX", false, size_lists::kPexPb},
    {u"PB", u"PB", false, size_lists::kPexPb},
    {u"CU", u"CU", false, size_lists::kCu},
    {u"DIP", u"DIP", false, size_lists::kDip},
    {u"E", u"E", false, size_lists::kE},
    {u"G", u"G", false, size_lists::kG},
    {u"C", u"C", false, size_lists::kC},
    {u"PF", u"PF", false, size_lists::kPfCd},
    {u"CD", u"CD", false, size_lists::kPfCd},
    {u"VE", u"VE", false, size_lists::kVe},
    {u"FEP", u"FEP", false, size_lists::kFep},
};

}  // namespace tally
