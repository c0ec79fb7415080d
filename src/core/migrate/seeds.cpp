/*
 * Holds the reference rows of the migrations as data and turns them into guarded inserts. Each
 * builder returns a SeedRows with the table, its columns, the number of leading key columns and
 * the rows, and sends nothing itself; sendSeeds() writes them through a Runner. The values of a
 * row stand in column order, so columns and rows must be changed together. The payroll kinds are a
 * ready statement and the access codes a plain list, and both are sent by the caller.
 */
#include "core/migrate/seeds.h"

namespace vendaro::migrate {

// Builds one statement for the whole table and binds it anew for each row. With columns KDSTAPEG,
// NMSTAPEG and one key column it selects ?v0, ?v1 and tests KDSTAPEG = ?v0. The result of a send
// is not looked at, so a refused row does not hold back the rows after it. At least one key column
// is needed, or the WHERE of the key test would be empty.
void sendSeeds(Runner& run, const SeedRows& seeds) {
    QStringList values, key;
    for (int i = 0; i < seeds.columns.size(); ++i) {
        values << QStringLiteral("?v%1").arg(i);
        // The key test reuses the placeholder of the inserted value, so the row tested and the row
        // written cannot differ.
        if (i < seeds.keyColumns) key << QStringLiteral("%1 = ?v%2").arg(seeds.columns[i]).arg(i);
    }
    // The key test in the statement itself keeps a table whose key the
    // database does not enforce from taking the row a second time.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)")
                            .arg(seeds.table, seeds.columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                                 key.join(QStringLiteral(" AND ")));
    for (const auto& row : seeds.rows) {
        db::Params p;
        // Binds as many values as the row holds, not as many as there are columns; a row longer
        // than the column list would carry parameters the statement does not name.
        for (int i = 0; i < static_cast<int>(row.size()); ++i) p.push_back({QStringLiteral("v%1").arg(i), row[i]});
        run.send(sql, p);
    }
}

namespace {
// Decimal fractions such as 0.0475 also go through here as text, which keeps their digits exact
// where a double would round them.
QVariant s(const char* text) { return QString::fromLatin1(text); }
QVariant n(qint64 v) { return v; }
}  // namespace

// The codes run from 1G to 5G, each with its number in the name: 3G is ANAK ANGKAT KE 3.
SeedRows adoptedChildSeeds() {
    SeedRows r{QStringLiteral("HUBKEL_TBL"), {QStringLiteral("KDHUBKEL"), QStringLiteral("NMHUBKEL")}, 1, {}};
    for (int i = 1; i <= 5; ++i)
        r.rows.push_back({QStringLiteral("%1G").arg(i), QStringLiteral("ANAK ANGKAT KE %1").arg(i)});
    return r;
}

// Both rows carry the same date, so the key needs the code as well: tested on the date alone, row
// 02 would count as present once row 01 was in.
SeedRows regionalHeadEselonSeeds() {
    return {QStringLiteral("ESELON_TBL"),
            {QStringLiteral("TMTESELON"), QStringLiteral("KDESELON"), QStringLiteral("RP_ESELON"), QStringLiteral("URAIAN")},
            2,
            {{s("2008-01-01"), s("01"), n(5400000), s("GUBERNUR")},
             {s("2008-01-01"), s("02"), n(4320000), s("WAKIL GUBERNUR")}}};
}

// Separate from status28Seed() because updateprogram() sends the two at different points. A code
// 22 that is already stored keeps its own name.
SeedRows status22Seed() {
    return {QStringLiteral("STAPEG_TBL"), {QStringLiteral("KDSTAPEG"), QStringLiteral("NMSTAPEG")}, 1,
            {{n(22), s("GAJI DISETOP SEMENTARA")}}};
}

// Goes to the same table as status22Seed() under another code, so neither row blocks the other.
SeedRows status28Seed() {
    return {QStringLiteral("STAPEG_TBL"), {QStringLiteral("KDSTAPEG"), QStringLiteral("NMSTAPEG")}, 1,
            {{n(28), s("PEGAWAI PINDAH")}}};
}

// The rows come back one value longer than the column list. Before sendSeeds() the caller has to
// append the name of the fourth column or cut the rows to three values, as stateOfficialRanks()
// does.
SeedRows stateOfficialRankSeeds() {
    static const char* const offices[][2] = {
        {"5C", "DUTA BESAR"},
        {"5D", "WAKIL KETUA LEMSETINA"},
        {"5E", "KETUA LAMSETINA"},
        {"6A", "WAKIL BUPATI/WALIKOTA "},
        {"6B", "BUPATI/WALIKOTA"},
        {"6C", "WAKIL GUBERNUR "},
        {"6D", "GUBERNUR"},
        {"6E", "PANGLIMA TNI"},
        {"6F", "MENTERI NEGARA"},
        {"6G", "JAKSA AGUNG"},
        {"6H", "GUBERNUR BANK INDONESIA"},
        {"6I", "DUTA BESAR BERKUASA PENUH"},
        {"6J", "MENTERI KOORDINATOR"},
        {"7A", "ANGGOTA DPA"},
        {"7B", "WAKIL KETUA DPA"},
        {"7C", "KETUA DPA"},
        {"7D", "HAKIM ANGGOTA MAHKAMAH AGUNG"},
        {"7E", "KETUA MUDA MAHKAMAH AGUNG"},
        {"7F", "WAKIL KETUA MAHKAMAH AGUNG"},
        {"7G", "KETUA MAHKAMAH AGUNG"},
        {"8A", "ANGGOTA BAPEKA"},
        {"8B", "WAKIL KETUA BAPEKA"},
        {"8C", "KETUA BAPEKA"},
        {"8D", "ANGGOTA DPR"},
        {"8E", "WAKIL KETUA DPR/MPR"},
        {"8F", "KETUA DPR/MPR"},
        {"8G", "WK. KETUA MPR YG TDK. MERANGKAP WK."},
        {"9A", "WAKIL PRESIDEN"},
        {"9B", "PRESIDEN"},
    };
    SeedRows r{QStringLiteral("PANGKAT_TBL"), {QStringLiteral("KDPANGKAT"), QStringLiteral("NMPANGKAT"), QStringLiteral("NMGOL")}, 1, {}};
    // The code fills all three named columns and the office comes last: 9B, 9B, 9B, PRESIDEN.
    for (const auto& o : offices) r.rows.push_back({s(o[0]), s(o[0]), s(o[0]), s(o[1])});
    return r;
}

SeedRows specialPositionSeeds() {
    static const char* const names[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
    SeedRows r{QStringLiteral("JABATANKHUSUS_TBL"),
               {QStringLiteral("TMTJABATAN"), QStringLiteral("KDJABATAN"), QStringLiteral("NMJABATAN"), QStringLiteral("JML"),
                QStringLiteral("PENSIUN")},
               2, {}};
    // The bound must match the length of names. Code and amount both follow from i: the first row
    // is 30401 with 1500000, the last, at i = 6, is 30407 with 1500000 - 1200000 = 300000.
    for (int i = 0; i < 7; ++i)
        r.rows.push_back({s("2009-01-01"), QStringLiteral("3040%1").arg(i + 1),
                          QStringLiteral("PENGAMANAN PERSANDIAN TK. %1").arg(QLatin1String(names[i])), n(1500000 - 200000 * i), n(56)});
    return r;
}

// The key is KDTRANS alone, because account codes repeat: 109 to 112 share one code, and a test on
// KDAKUN would let in only the first of them.
SeedRows accountSeeds() {
    static const struct { int kd; const char* akun; const char* nama; } rows[] = {
        {101, "120.18.00.00.5.1.1.01.01", "Gaji Pokok"},
        {102, "120.18.00.00.5.1.1.01.02", "Tunjangan Keluarga"},
        {103, "120.18.00.00.5.1.1.01.03", "Tunjangan Struktural"},
        {104, "120.18.00.00.5.1.1.01.04", "Tunjangan Fungsional"},
        {105, "120.18.00.00.5.1.1.01.05", "Tunjangan Umum"},
        {106, "120.18.00.00.5.1.1.01.04", "Tunjangan Khusus"},
        {107, "120.18.00.00.5.1.1.01.06", "Tunjangan Beras"},
        {108, "120.18.00.00.5.1.1.01.07", "Tunjangan Pajak"},
        {109, "120.18.00.00.5.1.1.01.XX", "Tunjangan Askes"},
        {110, "120.18.00.00.5.1.1.01.XX", "Tunjangan Kemahalan Daerah"},
        {111, "120.18.00.00.5.1.1.01.XX", "Tunjangan Terpencil"},
        {112, "120.18.00.00.5.1.1.01.XX", "Pembulatan"},
        {201, "120.18.00.00.5.1.1.01.XX", "Potongan IWP 10%"},
        {202, "120.18.00.00.5.1.1.01.XX", "Potongan Pajak"},
        {203, "120.18.00.00.5.1.1.01.XX", "Potongan ASKES"},
        {204, "120.18.00.00.5.1.1.01.XX", "Potongan Taperum"},
        {205, "120.18.00.00.5.1.1.01.XX", "Potongan Lain-lain"},
        {206, "120.18.00.00.5.1.1.01.XX", "Potongan Sewa Rumah"},
    };
    SeedRows r{QStringLiteral("AKUN_TBL"), {QStringLiteral("KDTRANS"), QStringLiteral("KDAKUN"), QStringLiteral("NMAKUN")}, 1, {}};
    for (const auto& a : rows) r.rows.push_back({n(a.kd), s(a.akun), s(a.nama)});
    return r;
}

namespace {
// Numbers the names from 1 by their place in the list. A new name belongs at the end: put in the
// middle it would shift the later codes, and a database that holds the old codes would keep its
// old names under them.
SeedRows codeList(const char* table, const char* code, const char* name, std::initializer_list<const char*> names) {
    SeedRows r{QString::fromLatin1(table), {QString::fromLatin1(code), QString::fromLatin1(name)}, 1, {}};
    int k = 0;
    for (const char* nm : names) r.rows.push_back({n(++k), s(nm)});
    return r;
}
}  // namespace

// The place in the list is the stored code, so Kekurangan Gaji Pokok is 1 and Perbaikan Rapel
// Beras is 9.
SeedRows shortfallKindSeeds() {
    return codeList("JENIS_KEKURANGAN_GAJI", "JENISKEKURANGAN", "NMKEKURANGAN",
                    {"Kekurangan Gaji Pokok", "Kekurangan Tunjangan Keluarga", "Kekurangan Tunjangan Struktural",
                     "Kekurangan Tunjangan Fungsional", "Kekurangan Gaji Terusan", "Kekurangan Gaji 13", "Kekurangan Susulan",
                     "Kekurangan Tunjangan Beras", "Perbaikan Rapel Beras"});
}

// Stored as 1 TIDAK KAWIN, 2 KAWIN and 3 JANDA/DUDA.
SeedRows maritalStatusSeeds() {
    return codeList("STAWIN_TBL", "KDSTAWIN", "NMSTAWIN", {"TIDAK KAWIN", "KAWIN", "JANDA/DUDA"});
}

// The codes run from 1 for ISLAM to 6 for KHONGHUCU in the order written here.
SeedRows religionSeeds() {
    return codeList("AGAMA_TBL", "KDAGAMA", "NMAGAMA", {"ISLAM", "KRISTEN", "KHATOLIK", "HINDU", "BUDHA", "KHONGHUCU"});
}

// The resulting codes, 1 for FORMAL and 2 for INFORMAL, are the JNSDIDIK values that
// educationLevelSeeds() writes, so the order here must stay in step with that table.
SeedRows educationKindSeeds() { return codeList("JENIS_DIDIK", "JNSDIDIK", "NMJENISDIDIK", {"FORMAL", "INFORMAL"}); }

// Each row has to give 26 values in the order of these 26 columns. The start date is the key, so a
// year that is already stored keeps all its own parameters.
SeedRows taxParameterSeeds() {
    SeedRows r{QStringLiteral("TPARAM_TBL"),
               {QStringLiteral("TMTBERLAKU"), QStringLiteral("TISTRI"), QStringLiteral("TANAK"), QStringLiteral("TPP"),
                QStringLiteral("TLAIN"), QStringLiteral("TBERAS"), QStringLiteral("TBULOG"), QStringLiteral("IWP"),
                QStringLiteral("PASKES"), QStringLiteral("BIAYAJAB"), QStringLiteral("BIAYAJABMAX"), QStringLiteral("BIAYAPENSIUN"),
                QStringLiteral("PTKP1"), QStringLiteral("PTKP2"), QStringLiteral("PTKP3"), QStringLiteral("PTKP4"),
                QStringLiteral("PTKP5"), QStringLiteral("PKP1"), QStringLiteral("PKP2"), QStringLiteral("PKP3"),
                QStringLiteral("PKP4"), QStringLiteral("PHP1"), QStringLiteral("PHP2"), QStringLiteral("PHP3"),
                QStringLiteral("PHP4"), QStringLiteral("PPHNONNPWP")},
               1, {}};
    // Only the rice value differs between the years. There is no entry for 2004, so no row is made
    // for it.
    static const struct { int year; int rice; } years[] = {{2002, 25240}, {2003, 30090}, {2005, 31450}, {2006, 38480},
                                                           {2007, 41580}, {2008, 42300}, {2009, 49500}, {2010, 56560}};
    for (const auto& y : years)
        r.rows.push_back({QStringLiteral("%1-01-01").arg(y.year), s("0.1"), s("0.02"), n(0), n(0), n(y.rice), n(y.rice),
                          s("0.1"), s("0.02"), s("0.05"), n(500000), s("0.0475"), n(15840000), n(17160000), n(18480000),
                          n(19800000), n(21120000), n(50000000), n(200000000), n(250000000), n(500000000), s("0.05"),
                          s("0.15"), s("0.2"), s("0.3"), n(1)});
    return r;
}

// A level's code is unique only within its kind: code 1 is SD under kind 1 and KURSUS under kind
// 2, so both columns form the key. The order of the rows carries no meaning, since each one states
// its codes.
SeedRows educationLevelSeeds() {
    static const struct { int jns; int kd; const char* name; } rows[] = {
        {2, 2, "SEMINAR"},        {2, 1, "KURSUS"},         {1, 1, "SD"},
        {1, 2, "SMP"},            {1, 3, "SMA"},            {1, 4, "DIPLOMA 1 (D1)"},
        {1, 5, "DIPLOMA 2 (D2)"}, {1, 6, "DIPLOMA 3 (D3)"}, {1, 7, "SARJANA (S1)"},
        {1, 8, "SARJANA (S2)"},   {1, 9, "SARJANA (S3)"},   {1, 10, "DOKTOR"},
        {1, 11, "PROFESOR"},      {2, 3, "PEMBEKALAN"},
    };
    SeedRows r{QStringLiteral("PENDIDIKAN_TBL"), {QStringLiteral("JNSDIDIK"), QStringLiteral("KDDIDIK"), QStringLiteral("PENDIDIKAN")},
               2, {}};
    for (const auto& e : rows) r.rows.push_back({n(e.jns), n(e.kd), s(e.name)});
    return r;
}

// Unlike the statements of sendSeeds(), this one has no key test of its own; turning away a code
// that is already stored is left to the table's key. The table must therefore be created before it
// is sent.
QString payrollKindsStatement() {
    return QStringLiteral(
        "INSERT INTO JENISGAJI_TBL (KDGAJI, NMGAJI) VALUES (1, 'GAJI INDUK'), (2, 'GAJI SUSULAN'), (3, 'GAJI 13'), "
        "(4, 'KEKURANGAN GAJI'), (5, 'RAPEL'), (6, 'UANG DUKA'), (7, 'GAJI TERUSAN')");
}

// The place of a code is also its parameter number in the grant: rightsTableAndFirstGrant() binds
// the first code, 11, as k0 and the last of the 36, 47, as k35, in one insert per user. The list
// is built once and lives as long as the program, so the reference stays valid.
const QStringList& firstGrantCodes() {
    static const QStringList codes = {
        QStringLiteral("11"),  QStringLiteral("111"), QStringLiteral("12"),  QStringLiteral("13"),  QStringLiteral("14"),
        QStringLiteral("21"),  QStringLiteral("22"),  QStringLiteral("23"),  QStringLiteral("24"),  QStringLiteral("25"),
        QStringLiteral("31"),  QStringLiteral("32"),  QStringLiteral("33"),  QStringLiteral("34"),  QStringLiteral("35"),
        QStringLiteral("36"),  QStringLiteral("37"),  QStringLiteral("38"),  QStringLiteral("39"),  QStringLiteral("310"),
        QStringLiteral("311"), QStringLiteral("312"), QStringLiteral("313"), QStringLiteral("314"), QStringLiteral("315"),
        QStringLiteral("316"), QStringLiteral("317"), QStringLiteral("318"), QStringLiteral("319"), QStringLiteral("41"),
        QStringLiteral("42"),  QStringLiteral("43"),  QStringLiteral("44"),  QStringLiteral("45"),  QStringLiteral("46"),
        QStringLiteral("47")};
    return codes;
}

}  // namespace vendaro::migrate
