/*
 * Turns a stored salary run into character-mode cover sheets, one page per work unit, and sends
 * them to a printer. buildCoverInputs reads sums and head counts from the database into
 * CoverInputs; kulit_gaji lays each sheet out at fixed rows and columns without touching the
 * database; printCoverSheets writes the finished listing to a file and passes that file on.
 * Amounts travel by name, so the aliases of the sums query, the names copied into each sheet and
 * the keys in the two line tables must agree. The money totals come from their own stored columns
 * and are not added up from the printed lines.
 */
#include "printing/kulitgaji.h"

#include <QDir>
#include <algorithm>

#include "core/wording.h"
#include "printing/salarylist.h"

namespace vendaro::printing {

namespace {

// Walks the digits from the left and puts a comma wherever the number of digits still to come is a
// multiple of three: 1234567 has 6 left at index 1 and 3 at index 4, giving 1,234,567. The digit
// limit is tested without the sign, the width with sign and commas. Either one exceeded gives a
// full field of stars, so the result is always exactly width characters and later columns do not
// shift.
QString grouped(int64_t n, int width, int maxDigits) {
    const bool negative = n < 0;
    // Negating in unsigned arithmetic keeps the smallest int64_t defined, since its magnitude does
    // not fit the signed type.
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(n) : uint64_t(n);
    const QString d = QString::number(mag);
    QString g;
    for (int i = 0; i < d.size(); ++i) {
        if (i > 0 && (d.size() - i) % 3 == 0) g += QLatin1Char(',');
        g += d[i];
    }
    if (negative) g.prepend(QLatin1Char('-'));
    if (d.size() > maxDigits || g.size() > width) return QString(width, QLatin1Char('*'));
    return g.rightJustified(width, QLatin1Char(' '));
}

// Centres on 135 columns and rounds down, so the 6 characters of DAFTAR start at (135 - 6) / 2 =
// 64. Text longer than 135 starts at column 0 instead of a negative one.
int centreCol(const QString& s) { return std::max<int>(0, (135 - static_cast<int>(s.size())) / 2); }

// One printed amount line: the label is printed as it stands, number included, and the column is
// the key looked up in CoverSheet::amounts.
struct AmountLine {
    const char* label;
    const char* column;  // nullptr: always 0
};

// Table order is print order. The last entry reads the summed KOTOR column and is not computed
// from the lines above it.
const AmountLine kIncome[] = {
    {" 1. GAJI POKOK", "GAPOK"},
    {" 2. TUNJANGAN ISTRI", "TISTRI"},
    {" 3. TUNJANGAN ANAK", "TANAK"},
    {" 4. TUNJANGAN PERBAIKAN PENGHASILAN", "TPP"},
    {" 5. TUNJANGAN UMUM", nullptr},
    {" 6. TAMBAHAN TUNJANGAN UMUM", "TFU"},
    {" 7. TUNJANGAN STRUKTURAL", "TSTRUK"},
    {" 8. TUNJANGAN FUNGSIONAL", "TFUNG"},
    {" 9. SUBSIDI ASURANSI KESEHATAN", "TASKES"},
    {"10. TUNJANGAN BERAS", "TBERAS"},
    // Printed under the special allowance's label; the amount is the tax allowance.
    {"11. TUNJANGAN KHUSUS", "TPPH"},
    {"12. PEMBULATAN", "TBULAT"},
    {"    JUMLAH PENGHASILAN................", "KOTOR"},
};
// The total is not in this table because kulit_gaji prints a rule between these lines and it.
const AmountLine kDeductions[] = {
    {" 1. IWP 10%", "PIWP"},
    {" 2. PPH.PASAL 21", "PPPH"},
    {" 3. TABUNGAN PERUMAHAN", "PTAPERUM"},
    {" 4. BERAS", nullptr},
    {" 4. SUBSIDI ASURANSI KESEHATAN", "PASKES"},
    {" 5. SEWA RUMAH", "PSWRUMAH"},
    {" 6. HUTANG LAIN-LAIN", "PHUTLAIN"},
};

// Gives 38 columns of label, 3 of "Rp." and 15 of amount, 56 in all, which keeps clear of the bar
// at column 70. A label over 38 characters would push the amount to the right, as padding does not
// cut.
QString amountLine(const QString& label, int64_t amount) {
    return label.leftJustified(38, QLatin1Char(' ')) + QStringLiteral("Rp.") + kulitAmount(amount);
}

}  // namespace

// Twelve digits and three commas fill the 15 columns exactly, so a negative figure of twelve
// digits needs 16 and prints as stars, while -123,456,789 still fits.
QString kulitAmount(int64_t amount) { return grouped(amount, 15, 12); }
QString kulitCount(int64_t count) { return grouped(count, 7, 6); }

// Sorts a copy, then merges groups that share a label: 5 and 6, for example, both become "V  " and
// their counts add up in one line. Any first character other than 1 to 4 gets that label, an empty
// group included. With five possible labels and the padding at the end, the result has exactly
// five lines, which keeps everything printed below the table at fixed rows.
std::vector<GradeCount> gradeLines(const std::vector<GradeCount>& groups) {
    std::vector<GradeCount> sorted = groups;
    std::sort(sorted.begin(), sorted.end(), [](const GradeCount& a, const GradeCount& b) { return a.group > b.group; });
    std::vector<GradeCount> out;
    // Labels are padded to three characters so the bars of the table stay in line.
    static const QMap<QString, QString> labels = {{"1", "I  "}, {"2", "II "}, {"3", "III"}, {"4", "IV "}};
    for (const GradeCount& g : sorted) {
        const QString label = labels.value(g.group.left(1), QStringLiteral("V  "));
        auto same = std::find_if(out.begin(), out.end(), [&](const GradeCount& o) { return o.group == label; });
        if (same == out.end()) {
            out.push_back({label, g.pegawai, g.istri, g.anak});
        } else {
            same->pegawai += g.pegawai;
            same->istri += g.istri;
            same->anak += g.anak;
        }
    }
    while (out.size() < 5) out.push_back({QStringLiteral("   "), 0, 0, 0});
    return out;
}

// Cuts after 60 characters, not at a word end, and adds the hyphen even when the words are
// shorter; the second line then holds only "Rupiah" and the closing marks. The first line is at
// most 63 characters, which with its bracket fits the 68 columns kulit_gaji pads to.
std::pair<QString, QString> kulitWords(int64_t bersih) {
    QString words = terbilang(bersih);
    // The words end in "Rupiah "; the second line adds its own.
    if (words.endsWith(QStringLiteral("Rupiah "))) words.chop(7);
    return {QStringLiteral("##") + words.left(60) + QLatin1Char('-'), words.mid(60) + QStringLiteral(" Rupiah ##")};
}

// Rows are counted afresh for each sheet. The body starts at row 11 and takes 36 rows, the larger
// of 34 on the left and 36 on the right, so the closing rule falls on row 47. Without sheets the
// listing stays empty, with neither control code nor eject.
textprint::Listing kulit_gaji(const CoverInputs& in) {
    textprint::Listing out;
    const QString monthLine = QStringLiteral("BULAN  ") + namabulan(in.month.month()) + QLatin1Char(' ') +
                              QString::number(in.month.year());
    int page = 0;
    for (const CoverSheet& s : in.sheets) {
        ++page;
        // The control code goes out once, ahead of the first sheet. Later sheets begin with an
        // eject, so none follows the last one.
        if (page == 1) {
            out.say(0, 0, QStringLiteral(" "));
            out.control(QByteArray("\x1bG"));
        } else {
            out.eject();
        }
        // A name absent from the map gives 0 just as a null column does, so a mistyped key prints
        // as zero without an error.
        auto amount = [&](const char* col) { return col ? s.amounts.value(QString::fromLatin1(col)) : 0; };
        int line = 3;
        out.say(line++, 0, QStringLiteral("RIVARUREVE RADOZ EDERED ORIZORUR EZERUVIDO"));
        out.say(line, 0, QStringLiteral("PEMERINTAH ") + in.nmdati2);
        out.say(line, centreCol(QStringLiteral("DAFTAR")), QStringLiteral("DAFTAR"));
        out.say(line++, 110, QStringLiteral("Hal.") + grouped(page, 5, 4));
        const QString gaji = QStringLiteral("GAJI DSB. UNTUK PARA PEGAWAI");
        out.say(line, centreCol(gaji), gaji);
        out.say(line++, 110, QStringLiteral("(") + in.nmjnsgaji + QStringLiteral(")"));
        const QString gol = QStringLiteral("GOLONGAN I,II,III DAN IV");
        out.say(line++, centreCol(gol), gol);
        out.say(line++, centreCol(monthLine), monthLine);
        ++line;
        out.say(line++, 0, in.sebutan + s.kodesatker + QLatin1Char('-') + s.kodesub + QStringLiteral(") ") + s.nmsub);
        out.say(line++, 0, QString(136, QLatin1Char('=')));

        // Left part, line by line from the top of the body.
        QStringList left;
        left << QStringLiteral("RUANGAN DISEDIAKAN UNTUK CATATAN PEMBUAT DAFTAR GAJI BERSANGKUTAN ")
             << QStringLiteral("PENGHASILAN :     ") << QString(13, QLatin1Char('-'));
        for (const AmountLine& a : kIncome) left << amountLine(QString::fromLatin1(a.label), amount(a.column));
        left << QStringLiteral("POTONGAN : ") << QString(10, QLatin1Char('-'));
        for (const AmountLine& a : kDeductions) left << amountLine(QString::fromLatin1(a.label), amount(a.column));
        left << QString(42, QLatin1Char(' ')) + QString(19, QLatin1Char('-'));
        left << amountLine(QStringLiteral("    JUMLAH POTONGAN..................."), amount("POTONGAN"));
        left << QString(42, QLatin1Char(' ')) + QString(19, QLatin1Char('-'));
        left << amountLine(QStringLiteral("    JUMLAH BERSIH....................."), amount("BERSIH"));
        left << QString(42, QLatin1Char(' ')) + QString(19, QLatin1Char('='));
        const auto [w1, w2] = kulitWords(amount("BERSIH"));
        left << (QStringLiteral("(") + w1).leftJustified(68, QLatin1Char(' ')) + QLatin1Char(')');
        left << (QStringLiteral("(") + w2).leftJustified(68, QLatin1Char(' ')) + QLatin1Char(')');
        left << QString(70, QLatin1Char('-'));
        left << QStringLiteral("Ruangan ini disediakan untuk Catatan dari tempat pembayaran SPM       | ");

        // Right part from column 75.
        QMap<int, QPair<int, QString>> right;
        // Row offset from the top of the body, also the key of the map. Raising it without a put
        // leaves that row blank on the right while the left part goes on.
        int r = 0;
        auto put = [&](int col, const QString& t) { right.insert(r++, {col, t}); };
        put(75, QString(41, QLatin1Char('-')));
        put(75, QStringLiteral("GOL | PEGAWAI| ISTRI  |   ANAK | JUMLAH  "));
        put(75, QString(41, QLatin1Char('-')));
        // Adds up the merged lines instead of s.grades; the result is the same because gradeLines
        // keeps every count.
        GradeCount total{QStringLiteral("JML"), 0, 0, 0};
        for (const GradeCount& g : gradeLines(s.grades)) {
            put(75, g.group + QStringLiteral(" |") + kulitCount(g.pegawai) + QStringLiteral(" |") + kulitCount(g.istri) +
                        QStringLiteral(" |") + kulitCount(g.anak) + QStringLiteral(" |") +
                        kulitCount(g.pegawai + g.istri + g.anak));
            total.pegawai += g.pegawai;
            total.istri += g.istri;
            total.anak += g.anak;
        }
        put(75, QString(40, QLatin1Char('-')));
        put(75, total.group + QStringLiteral(" |") + kulitCount(total.pegawai) + QStringLiteral(" |") +
                    kulitCount(total.istri) + QStringLiteral(" |") + kulitCount(total.anak) + QStringLiteral(" |") +
                    kulitCount(total.pegawai + total.istri + total.anak));
        put(75, QString(40, QLatin1Char('-')));
        ++r;
        put(75, QStringLiteral("Lampiran :"));
        put(75, QStringLiteral("Harap SP2D Diterbitkan Atas Nama Bendaharawan Pengeluaran:"));
        put(75, s.nmsub);
        ++r;
        put(89, in.kota + QStringLiteral(", ") + in.today.toString(QStringLiteral("dd-MM-yyyy")));
        // Each signing place: its caption, room to sign, an empty name, a rule and "NIP.".
        auto signingPlace = [&](const QString& caption) {
            put(89, caption);
            // With three skipped rows each signing place takes six, so the three places use 18 of
            // the 36 rows on the right.
            r += 3;
            put(89, QString(30, QLatin1Char('-')));
            put(89, QStringLiteral("NIP."));
        };
        signingPlace(QStringLiteral("Pembuat Daftar Gaji Dll Belanja Pegawai"));
        put(75, QStringLiteral("Dibuat Untuk Lembar Asli/Kedua/Ketiga/Keempat/Kelima"));
        signingPlace(QStringLiteral("Bendaharawan Pengeluaran"));
        signingPlace(QStringLiteral("Mengetahui / Menyetujui :"));

        // The longer part sets the height, so the bar at column 70 also runs on beside the part
        // that ends first.
        const int body = std::max<int>(left.size(), r);
        for (int i = 0; i < body; ++i) {
            const int at = line + i;
            if (i < left.size()) out.say(at, 0, left[i]);
            out.say(at, 70, QStringLiteral("|"));
            if (right.contains(i)) out.say(at, right[i].first, right[i].second);
        }
        line += body;
        out.say(line, 0, QString(136, QLatin1Char('=')));
    }
    return out;
}

// Fills the heading texts first, then one sheet per row of the sums query. error is written only
// when one of the two FGAJI queries fails, and the sheets are then empty; the caller must clear it
// beforehand to tell a failure from a run without rows. A missing PEMDA or JENISGAJI_TBL row just
// leaves its text empty.
CoverInputs buildCoverInputs(AppState& state, const QDate& tglgaji, int kind, int jctk, const QString& kdskpd,
                             const QDate& today, QString* error) {
    CoverInputs in;
    in.month = tglgaji;
    in.today = today;
    in.sebutan = QStringLiteral("SATUAN KERJA (");
    db::Connection& c = state.conn();
    const db::ResultSet pemda = c.query(QStringLiteral("SELECT KODE_PEMDA FROM PEMDA ORDER BY PEMDAKEY LIMIT 1"));
    if (!pemda.isEmpty()) in.nmdati2 = pemda.text(0, QStringLiteral("KODE_PEMDA")).trimmed();
    const db::ResultSet jenis =
        c.query(QStringLiteral("SELECT NMGAJI FROM JENISGAJI_TBL WHERE KDGAJI = ?k"), {{QStringLiteral("k"), kind}});
    if (!jenis.isEmpty()) in.nmjnsgaji = jenis.text(0, QStringLiteral("NMGAJI")).trimmed();
    in.kota = state.mkota;
    // Both FGAJI queries share these parameters and the access clause, so the head counts are
    // drawn from the same payroll rows as the sums.
    const db::Params base{{QStringLiteral("tgl"), tglgaji}, {QStringLiteral("kind"), kind},
                          {QStringLiteral("user"), state.muser}};
    const QString access = QStringLiteral(" AND F.KDSKPD IN (SELECT UA.KDSKPD FROM USER_AKSES UA WHERE UA.PEMAKAI = ?user)");
    db::ExecResult st;
    // The LEFT JOIN keeps units that have no SATKER_TBL row, and MAX picks name and city because
    // neither is a grouping column. The join needs one row per KDSATKER: a second would count each
    // payroll row twice in the sums. The aliases turn source columns into the keys of the line
    // tables, for example TJUMUM into TFU, and TFUNG takes in both TJFUNGSI and TJKHUSUS.
    const db::ResultSet sums = c.query(
        QStringLiteral("SELECT F.KDSKPD, F.KDSATKER, MAX(S.NMSATKER) AS NMSATKER, MAX(S.KOTA) AS KOTA, "
                       "SUM(F.GAPOK) AS GAPOK, SUM(F.TJISTRI) AS TISTRI, SUM(F.TJANAK) AS TANAK, SUM(F.TJTPP) AS TPP, "
                       "SUM(F.TJUMUM) AS TFU, SUM(F.TJESELON) AS TSTRUK, SUM(F.TJFUNGSI + F.TJKHUSUS) AS TFUNG, "
                       "SUM(F.TJASKES) AS TASKES, SUM(F.TJBERAS) AS TBERAS, SUM(F.TJPAJAK) AS TPPH, "
                       "SUM(F.TBULAT) AS TBULAT, SUM(F.KOTOR) AS KOTOR, SUM(F.PIWP) AS PIWP, SUM(F.PPAJAK) AS PPPH, "
                       "SUM(F.PTAPERUM) AS PTAPERUM, SUM(F.PASKES) AS PASKES, SUM(F.PSEWA) AS PSWRUMAH, "
                       "SUM(F.PHUTANG) AS PHUTLAIN, SUM(F.POTONGAN) AS POTONGAN, SUM(F.BERSIH) AS BERSIH "
                       "FROM FGAJI F LEFT JOIN SATKER_TBL S ON S.KDSATKER = F.KDSATKER "
                       "WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = ?kind") +
            access + QStringLiteral(" GROUP BY F.KDSKPD, F.KDSATKER ORDER BY F.KDSKPD, F.KDSATKER"),
        base, &st);
    if (!st.ok) {
        if (error) *error = st.error;
        return in;
    }
    // Counted per unit and first rank character, so the loop below can add rows up to a unit or to
    // a whole SKPD. IFNULL makes a group in which every value is NULL sum to 0.
    const db::ResultSet counts = c.query(
        QStringLiteral("SELECT F.KDSKPD, F.KDSATKER, LEFT(F.KDPANGKAT, 1) AS GOL, COUNT(*) AS PEG, "
                       "SUM(IFNULL(F.JISTRI, 0)) AS ISTRI, SUM(IFNULL(F.JANAK, 0)) AS ANAK "
                       "FROM FGAJI F WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = ?kind") +
            access + QStringLiteral(" GROUP BY F.KDSKPD, F.KDSATKER, LEFT(F.KDPANGKAT, 1)"),
        base, &st);
    if (!st.ok) {
        if (error) *error = st.error;
        return in;
    }
    static const char* cols[] = {"GAPOK", "TISTRI", "TANAK", "TPP",      "TFU",    "TSTRUK",   "TFUNG",
                                 "TASKES", "TBERAS", "TPPH",  "TBULAT",   "KOTOR",  "PIWP",     "PPPH",
                                 "PTAPERUM", "PASKES", "PSWRUMAH", "PHUTLAIN", "POTONGAN", "BERSIH"};
    for (int r = 0; r < sums.rowCount(); ++r) {
        CoverSheet s;
        s.kodesatker = sums.text(r, QStringLiteral("KDSKPD"));
        s.kodesub = sums.text(r, QStringLiteral("KDSATKER"));
        s.nmsub = sums.text(r, QStringLiteral("NMSATKER")).trimmed();
        // state.mkota has priority. When it is empty, the first unit with a city supplies it, and
        // that city then stands on all sheets of the run.
        if (in.kota.isEmpty()) in.kota = sums.text(r, QStringLiteral("KOTA")).trimmed();
        for (const char* col : cols) s.amounts[QString::fromLatin1(col)] = sums.money(r, QString::fromLatin1(col));
        QMap<QString, GradeCount> byGroup;
        for (int k = 0; k < counts.rowCount(); ++k) {
            const QString skpd = counts.text(k, QStringLiteral("KDSKPD"));
            // Only the head counts depend on jctk; the amounts stay those of the unit. With units
            // of 10 and 5 staff in one SKPD, 1 gives 10 and 5, while 2 gives 15 on both sheets.
            // Any other value puts the counts of kdskpd on every sheet.
            const bool take = jctk == 1   ? skpd == s.kodesatker && counts.text(k, QStringLiteral("KDSATKER")) == s.kodesub
                              : jctk == 2 ? skpd == s.kodesatker
                                          : skpd == kdskpd.trimmed();
            if (!take) continue;
            // Indexing creates the group with zero counts on first use; rows of other units with
            // the same GOL then add to it.
            GradeCount& g = byGroup[counts.text(k, QStringLiteral("GOL"))];
            g.group = counts.text(k, QStringLiteral("GOL"));
            g.pegawai += counts.integer(k, QStringLiteral("PEG"));
            g.istri += counts.integer(k, QStringLiteral("ISTRI"));
            g.anak += counts.integer(k, QStringLiteral("ANAK"));
        }
        for (const GradeCount& g : byGroup) s.grades.push_back(g);
        in.sheets.push_back(std::move(s));
    }
    return in;
}

// path is set before the write, so the caller knows the file name even on failure. A failed write
// returns before the print step, so nothing is sent to the printer then.
bool printCoverSheets(AppState& state, const textprint::Listing& sheets, const QString& printerName, QString* path,
                      QString* error) {
    const QString file = QDir(state.folders.workstation).filePath(QStringLiteral("KLTGAJI.TXT"));
    if (path) *path = file;
    if (!sheets.writeFile(file, true, error)) return false;
    return textprint::sendFileToPrinter(file, printerName, error);
}

}  // namespace vendaro::printing
