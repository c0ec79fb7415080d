/*
 * Supplies the keys of a shared name-to-value map as compile-time Latin-1 constants, with two
 * functions that build numbered keys at run time. A constant holds only the key, never the value,
 * so a writer and a reader meet only by using the same key, and a later write under it replaces
 * the earlier value. Because the map ignores letter case, a new key that differs from an existing
 * one only in case would share its entry.
 */
#pragma once
// The names under which screens and pickers hand each other values through
// AppState::globals and the pickers' answer variables, written once here so
// that a misspelt name does not compile. The map is case-insensitive; each
// name keeps the spelling the screens have always used.
#include <QLatin1String>
#include <QString>

namespace vendaro::gv {

// The constants are inline, so many sources can include them without duplicate definitions, and
// each one points at a literal that lives as long as the program.
inline constexpr QLatin1String BULANGAJI{"BULANGAJI"};
inline constexpr QLatin1String DASARCETAK{"dasarcetak"};
inline constexpr QLatin1String DDATE{"DDATE"};
inline constexpr QLatin1String GANTISATKER{"gantisatker"};
inline constexpr QLatin1String GANTISKPD{"gantiskpd"};
inline constexpr QLatin1String JENISKEKURANGAN{"jeniskekurangan"};
inline constexpr QLatin1String JENISRAPEL{"JENISRAPEL"};
inline constexpr QLatin1String JNSHITUNG{"jnshitung"};
inline constexpr QLatin1String KERTAS{"kertas"};
inline constexpr QLatin1String KET{"ket"};
inline constexpr QLatin1String KONEKSI{"koneksi"};
inline constexpr QLatin1String LOOPING{"looping"};
inline constexpr QLatin1String MAKHIR{"MAKHIR"};
inline constexpr QLatin1String MAWAL{"MAWAL"};
// EngineVars has a member of this name too, but the two are separate storage: writing the map
// entry does not change the pay record, nor the other way round.
inline constexpr QLatin1String MBERSIH{"MBERSIH"};
inline constexpr QLatin1String MBUP{"MBUP"};
inline constexpr QLatin1String MGAPOK{"MGAPOK"};
inline constexpr QLatin1String MJABATAN{"MJABATAN"};
inline constexpr QLatin1String MJAB_KEPALA{"MJAB_KEPALA"};
inline constexpr QLatin1String MJENISGAJI{"mjenisgaji"};
inline constexpr QLatin1String MJENISSKPP{"MJENISSKPP"};
inline constexpr QLatin1String MJENKEL{"MJENKEL"};
inline constexpr QLatin1String MJNSDIDIK{"MJNSDIDIK"};
inline constexpr QLatin1String MJUMLAH{"MJUMLAH"};
inline constexpr QLatin1String MKDCABANG{"MKDCABANG"};
inline constexpr QLatin1String MKDDIDIK{"MKDDIDIK"};
inline constexpr QLatin1String MKDFUNGSI{"MKDFUNGSI"};
inline constexpr QLatin1String MKDHITUNG{"MKDHITUNG"};
inline constexpr QLatin1String MKDHUBKEL{"MKDHUBKEL"};
// The lower-case text finds the same map entry as MKDJNSTRANS would. A plain == between QStrings
// does respect case, so compare such keys without regard to case.
inline constexpr QLatin1String MKDJNSTRANS{"mkdjnstrans"};
inline constexpr QLatin1String MKDPANGKAT{"MKDPANGKAT"};
inline constexpr QLatin1String MKDSATKER{"MKDSATKER"};
inline constexpr QLatin1String MKDSKPD{"MKDSKPD"};
// The digit makes this a separate key: setting mkdskpd1 or mkdskpd2 leaves the value under MKDSKPD
// as it was.
inline constexpr QLatin1String MKDSKPD1{"mkdskpd1"};
inline constexpr QLatin1String MKDSKPD2{"mkdskpd2"};
inline constexpr QLatin1String MKDSSBP{"mkdssbp"};
inline constexpr QLatin1String MKDSTAPEG{"MKDSTAPEG"};
inline constexpr QLatin1String MKDTRANS{"MKDTRANS"};
inline constexpr QLatin1String MKODE{"MKODE"};
inline constexpr QLatin1String MKODEBYR{"MKODEBYR"};
inline constexpr QLatin1String MKOTA{"mkota"};
inline constexpr QLatin1String MLOGO{"mlogo"};
inline constexpr QLatin1String MMASKER{"MMASKER"};
inline constexpr QLatin1String MNAMA{"MNAMA"};
inline constexpr QLatin1String MNAMAPEMDA{"mnamapemda"};
inline constexpr QLatin1String MNIP{"MNIP"};
inline constexpr QLatin1String MNIPKEPALA{"MNIPKEPALA"};
inline constexpr QLatin1String MNIPLAMA{"MNIPLAMA"};
inline constexpr QLatin1String MNMBAYAR{"MNMBAYAR"};
inline constexpr QLatin1String MNMCABANG{"MNMCABANG"};
inline constexpr QLatin1String MNMDIDIK{"MNMDIDIK"};
inline constexpr QLatin1String MNMGOLONGAN{"MNMGOLONGAN"};
inline constexpr QLatin1String MNMHITUNG{"MNMHITUNG"};
inline constexpr QLatin1String MNMHUBKEL{"MNMHUBKEL"};
inline constexpr QLatin1String MNMKEL{"MNMKEL"};
inline constexpr QLatin1String MNMKEPALA{"MNMKEPALA"};
inline constexpr QLatin1String MNMPRINT{"mNmPrint"};
inline constexpr QLatin1String MNMSATKER{"MNMSATKER"};
inline constexpr QLatin1String MNMSKPD{"MNMSKPD"};
inline constexpr QLatin1String MNMSTAPEG{"MNMSTAPEG"};
inline constexpr QLatin1String MNU{"MNU"};
inline constexpr QLatin1String MPAJAK{"MPAJAK"};
inline constexpr QLatin1String MTANGGAL{"MTANGGAL"};
inline constexpr QLatin1String MTANGGALGAJI{"MTanggalGaji"};
inline constexpr QLatin1String MTGLAKHIR{"MTGLAKHIR"};
inline constexpr QLatin1String MTGLAWAL{"MTGLAWAL"};
inline constexpr QLatin1String MTGLBAYAR{"MTGLBAYAR"};
// Not interchangeable with MTanggalGaji above: the texts differ by more than case, so they are two
// entries.
inline constexpr QLatin1String MTGLGAJI{"mtglgaji"};
inline constexpr QLatin1String MTGLLHR{"MTGLLHR"};
inline constexpr QLatin1String MTGLWAFAT{"MTGLWAFAT"};
inline constexpr QLatin1String MTJFUNGSI{"MTJFUNGSI"};
inline constexpr QLatin1String MTMTGAPOK{"MTMTGAPOK"};
inline constexpr QLatin1String MURAIAN{"MURAIAN"};
// Distinct from mnamapemda; the leading letter counts, so a value stored under one is not found
// under the other.
inline constexpr QLatin1String NAMAPEMDA{"namapemda"};
inline constexpr QLatin1String OPTPAJAK{"OPTPAJAK"};
inline constexpr QLatin1String PDEST{"pdest"};
inline constexpr QLatin1String PNIP{"pnip"};
inline constexpr QLatin1String PROSES{"proses"};
inline constexpr QLatin1String RUBAH{"RUBAH"};
inline constexpr QLatin1String TAMBAH{"TAMBAH"};
inline constexpr QLatin1String TAMPILNO{"tampilno"};
// TGLAKHIR, MTGLAKHIR and MAKHIR are three separate entries.
inline constexpr QLatin1String TGLAKHIR{"TGLAKHIR"};
inline constexpr QLatin1String TGLMULAI{"TGLMULAI"};
inline constexpr QLatin1String TIPECETAK{"tipecetak"};
inline constexpr QLatin1String UPTNYA{"uptnya"};
inline constexpr QLatin1String XMASKER{"XMASKER"};
inline constexpr QLatin1String XPRINTER{"xPrinter"};

// The location codes and names of levels 1 (province) to 4 (village).
inline QString MKDDATI(int level) { return QStringLiteral("MKDDATI%1").arg(level); }
// Level 3 gives "MNMDATI3", the partner of "MKDDATI3". The level is not checked, so 0 or 5 also
// yields a name; callers keep to 1 to 4.
inline QString MNMDATI(int level) { return QStringLiteral("MNMDATI%1").arg(level); }

}  // namespace vendaro::gv
