/*
 * Writes the character-mode salary list onto a Listing, line by line through a LineWriter. Both
 * lists share the same parts: JUDULCetak for the page header, employeeBlock for one employee,
 * totalBlock for sums and signatures for the closing names. daftargaji prints one unit and breaks
 * the page itself after every ninth employee; daftargaji_induk walks through several units and
 * follows the page numbers in its rows. Sums has the same shape as the printed cells, so one table
 * of column names drives both reading and printing. An amount too wide for its cell sets an
 * overflow flag.
 */
#include "printing/charlist.h"

#include <array>
#include <optional>

#include "core/wording.h"

namespace vendaro::printing {

// Formats an amount with dots between thousands, right-justified to exactly 14 characters: 1234567
// becomes "1.234.567" with five spaces in front. An amount that does not fit becomes 14 asterisks
// and sets the flag; the flag is never cleared here, so one variable can gather the overflows of a
// whole list.
QString NN(int64_t amount, bool* overflow) {
    const bool negative = amount < 0;
    // The magnitude as digits; INT64_MIN has no positive twin, it overflows anyway.
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(amount) : uint64_t(amount);
    const QString digits = QString::number(mag);
    QString grouped;
    for (int i = 0; i < digits.size(); ++i) {
        // A dot goes in where the number of digits still to come is a multiple of three: with
        // seven digits, before positions 1 and 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char('.');
        grouped += digits[i];
    }
    if (negative) grouped.prepend(QLatin1Char('-'));
    if (digits.size() > 11 || grouped.size() > 14) {
        if (overflow) *overflow = true;
        return QString(14, QLatin1Char('*'));
    }
    return grouped.rightJustified(14, QLatin1Char(' '));
}

// Kinds outside 1 to 7 get the general title, so there is a title for any number.
QString judulKind(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("DAFTAR PEMBAYARAN GAJI INDUK PEGAWAI");
    case 2: return QStringLiteral("DAFTAR PEMBAYARAN GAJI SUSULAN PEGAWAI");
    case 3: return QStringLiteral("DAFTAR PEMBAYARAN GAJI 13 PEGAWAI");
    case 4: return QStringLiteral("DAFTAR PEMBAYARAN GAJI RAPEL PEGAWAI");
    case 5: return QStringLiteral("DAFTAR PEMBAYARAN RAPEL PEGAWAI");
    case 6: return QStringLiteral("DAFTAR PEMBAYARAN UANG DUKA PEGAWAI");
    case 7: return QStringLiteral("DAFTAR PEMBAYARAN GAJI TERUSAN PEGAWAI");
    default: return QStringLiteral("DAFTAR PEMBAYARAN GAJI PEGAWAI");
    }
}

namespace {

const QString kNineDots = QStringLiteral(".........");

// The heading of row r of a unit result set (names and officials).
UnitHeading headingOf(const db::ResultSet& s, int r, const QString& pemda) {
    UnitHeading h;
    h.pemda = pemda;
    // Dots stand in for a missing row or a NULL field, to be filled in by hand on paper. A field
    // that holds an empty text prints as empty, not as dots.
    auto orDots = [&](const char* col, const QString& dots) {
        const QString c = QString::fromLatin1(col);
        if (r < 0 || s.isNull(r, c)) return dots;
        return s.text(r, c).trimmed();
    };
    // Row -1 stands for a unit that was not found: its names stay empty and s is not read at all.
    if (r >= 0) {
        h.nmskpd = s.text(r, QStringLiteral("NMSKPD")).trimmed();
        h.nmsatker = s.text(r, QStringLiteral("NMSATKER")).trimmed();
    }
    h.nmkepala = orDots("NMKEPALA", kNineDots);
    h.nipkepala = orDots("NIPKEPALA", kNineDots);
    h.nmbendahara = orDots("NMBENDAHARA", kNineDots);
    h.nipbendahara = orDots("NIPBENDAHARA", kNineDots);
    h.nmpembuat = orDots("NMPEMBUATDAFTAR", kNineDots);
    h.nippembuat = orDots("NIPPEMBUATDAFTAR", kNineDots);
    h.kota = orDots("KOTA", QStringLiteral("..."));
    return h;
}

// The inner join leaves out a unit without a SATKER_TBL row; such a unit then gets the heading
// with dots.
const QString kUnitSql = QStringLiteral(
    "SELECT V.KDSATKER, V.NMSKPD, V.NMSATKER, S.NMKEPALA, S.NIPKEPALA, S.NMBENDAHARA, S.NIPBENDAHARA, "
    "S.NMPEMBUATDAFTAR, S.NIPPEMBUATDAFTAR, S.KOTA FROM VWSATKER V JOIN SATKER_TBL S ON S.KDSATKER = V.KDSATKER");

// Takes the PEMDA row with the lowest key; an empty table gives an empty name.
QString regionName(AppState& state) {
    const db::ResultSet pemda =
        state.conn().query(QStringLiteral("SELECT KODE_PEMDA FROM PEMDA ORDER BY PEMDAKEY LIMIT 1"));
    return pemda.isEmpty() ? QString() : pemda.text(0, QStringLiteral("KODE_PEMDA")).trimmed();
}

}  // namespace

UnitHeading readUnitHeading(AppState& state, const QString& kdsatker) {
    const db::ResultSet s =
        state.conn().query(kUnitSql + QStringLiteral(" WHERE V.KDSATKER = ?k"), {{QStringLiteral("k"), kdsatker}});
    return headingOf(s, s.isEmpty() ? -1 : 0, regionName(state));
}

// Reads the headings of all units with one query, so that of() needs no database access while a
// list is being printed.
UnitHeadings::UnitHeadings(AppState& state) : pemda_(regionName(state)) {
    const db::ResultSet s = state.conn().query(kUnitSql);
    for (int r = 0; r < s.rowCount(); ++r) units_.insert(s.text(r, QStringLiteral("KDSATKER")), headingOf(s, r, pemda_));
}

// An unknown code still gets a usable heading: the region name, empty unit names and dots for the
// officials.
UnitHeading UnitHeadings::of(const QString& kdsatker) const {
    const auto it = units_.constFind(kdsatker);
    if (it != units_.constEnd()) return *it;
    db::ResultSet none;
    return headingOf(none, -1, pemda_);
}

void LineWriter::say(int column, const QString& text) {
    if (line_ < 0) line_ = 0;
    out_.say(line_, column, text);
}

// The line position has to be reset together with the page, or writing would go on at the old
// height of the new page.
void LineWriter::eject() {
    out_.eject();
    line_ = -1;
}

namespace {

const QChar kBar = QLatin1Char('|');

QString rj(int64_t n, int width) { return QString::number(n).rightJustified(width, QLatin1Char(' ')); }
// Centres on 160 columns: a title of 36 characters starts at column 62. Text longer than the page
// starts at column 0 instead of a negative one.
int centreColumn(const QString& s) { return std::max<int>(0, (160 - static_cast<int>(s.size())) / 2); }

// The 24 amounts of the employee block, line by line (columns 43 to 133).
const std::array<std::array<const char*, 7>, 4> kAmounts = {{
    {"GAPOK", "TJESELON", "TJTERPENCIL", "TJPAJAK", "PPAJAK", "PHUTANG", "BERSIH"},
    {"TJISTRI", "TJUMUM", "TJTKD", "TJASKES", "PASKES", "PBULOG", nullptr},
    {"TJANAK", "TJFUNGSI", "TJGURU", "TBULAT", "PIWP", nullptr, nullptr},
    {"TJTPP", "TJKHUSUS", "TJBERAS", "KOTOR", "PTAPERUM", "POTONGAN", nullptr},
}};
// The columns are 15 apart, one for the bar and 14 for the amount from NN(), so the last cell ends
// just before the bar at 148. A change to the width in NN() has to be made here as well.
constexpr int kAmountCols[7] = {43, 58, 73, 88, 103, 118, 133};

// Holds one employee's figures or the sum of many; the amounts sit at the same line and column as
// their names in kAmounts.
struct Sums {
    std::array<std::array<int64_t, 7>, 4> a{};
    int64_t istri = 0, anak = 0, pegawai = 0, jiwa = 0;
    void add(const Sums& o) {
        for (int l = 0; l < 4; ++l)
            for (int c = 0; c < 7; ++c) a[l][c] += o.a[l][c];
        istri += o.istri;
        anak += o.anak;
        pegawai += o.pegawai;
        jiwa += o.jiwa;
    }
};

// Reads a row's amounts and counts (the remote-area allowance under either name).
Sums rowSums(const db::ResultSet& rs, int r) {
    Sums s;
    for (int l = 0; l < 4; ++l)
        for (int c = 0; c < 7; ++c) {
            const char* col = kAmounts[l][c];
            // A cell without a column name stays 0 and is later printed as a bare bar.
            if (!col) continue;
            QString name = QString::fromLatin1(col);
            if (name == QLatin1String("TJTERPENCIL") && !rs.hasColumn(name)) name = QStringLiteral("TJTERPENCI");
            s.a[l][c] = rs.money(r, name);
        }
    s.istri = rs.integer(r, QStringLiteral("JISTRI"));
    s.anak = rs.integer(r, QStringLiteral("JANAK"));
    s.pegawai = 1;
    // Without a JIWA column the heads are the employee plus spouse and children: 1 + 1 + 2 = 4.
    s.jiwa = rs.hasColumn(QStringLiteral("JIWA")) ? rs.integer(r, QStringLiteral("JIWA")) : 1 + s.istri + s.anak;
    return s;
}

// The amount cells of one block line, the bars of the empty cells and the bar at 148.
void amountCells(LineWriter& w, int line, const Sums& s, bool& overflow) {
    for (int c = 0; c < 7; ++c) {
        if (kAmounts[line][c])
            w.say(kAmountCols[c], kBar + NN(s.a[line][c], &overflow));
        else
            w.say(kAmountCols[c], QString(kBar));
    }
    w.say(148, QString(kBar));
}

void rule(LineWriter& w, QChar ch, int n) {
    w.next();
    w.say(1, QString(n, ch));
}

// A total block: the caption at 5, the counts at 36 (line 1 optional), the sums.
void totalBlock(LineWriter& w, const QString& caption, const std::array<std::optional<int64_t>, 4>& counts, const Sums& s,
                bool& overflow) {
    for (int l = 0; l < 4; ++l) {
        w.next();
        w.say(5, l == 0 ? kBar + caption : QString(kBar));
        // A count without a value prints the bar alone, so the column line does not break.
        w.say(36, counts[l] ? kBar + rj(*counts[l], 5) : QString(kBar));
        amountCells(w, l, s, overflow);
    }
}

// The employee block: four lines and a rule of 158 "-".
void employeeBlock(LineWriter& w, const db::ResultSet& rs, int r, int64_t norut, const QString& status,
                   int64_t line4Count, const Sums& s, bool& overflow) {
    // The caller chooses norut and line4Count because the two lists number and count differently:
    // daftargaji passes spouse plus children, daftargaji_induk the heads from jiwa.
    const int64_t istri = s.istri, anak = s.anak;
    w.next();
    w.say(1, rj(norut, 3));
    // The bar at column 5 and 30 characters of name reach column 35, right up to the next bar at
    // 36; a longer name would run into it.
    w.say(5, kBar + rs.text(r, QStringLiteral("NAMA")).left(30));
    // "K" needs at least one spouse or child; with neither the employee is shown as "TK".
    w.say(36, kBar + QStringLiteral("  ") + (istri + anak == 0 ? QStringLiteral("TK") : QStringLiteral("K")));
    amountCells(w, 0, s, overflow);
    w.next();
    const QDate lahir = rs.date(r, QStringLiteral("TGLLHR"));
    w.say(5, kBar + (lahir.isValid() ? lahir.toString(QStringLiteral("dd-MM-yyyy")) : QString()));
    w.say(36, kBar + rj(istri, 3));
    amountCells(w, 1, s, overflow);
    w.next();
    w.say(5, kBar + rs.text(r, QStringLiteral("NIP")));
    w.say(36, kBar + rj(anak, 3));
    amountCells(w, 2, s, overflow);
    w.next();
    w.say(5, kBar + status + QStringLiteral(" - ") + rs.text(r, QStringLiteral("KDPANGKAT")));
    w.say(36, kBar + rj(line4Count, 3));
    amountCells(w, 3, s, overflow);
    // Starts at the column where amountCells() has just put the bare bar, and adds the dotted line
    // for the signature behind it.
    w.say(148, kBar + QStringLiteral("........"));
    rule(w, QLatin1Char('-'), 158);
}

void signatures(LineWriter& w, const UnitHeading& h, const QDate& today,
                const QString& headTitle = QStringLiteral("K E P A L A ")) {
    w.next();
    w.next();
    w.say(120, h.kota + QLatin1Char(',') + ctanggal(today));
    w.next();
    w.say(10, headTitle);
    w.say(60, QStringLiteral("BENDAHARA PENGELUARAN"));
    w.say(120, QStringLiteral("PEMBUAT DAFTAR GAJI"));
    w.next();
    w.say(10, h.nmskpd);
    // Four steps down leave three empty lines as room for the handwritten signatures.
    w.next();
    w.next();
    w.next();
    w.next();
    w.say(10, h.nmkepala);
    w.say(60, h.nmbendahara);
    w.say(120, h.nmpembuat);
    w.next();
    for (int c : {10, 60, 120}) w.say(c, QString(30, QLatin1Char('-')));
    w.next();
    w.say(10, QStringLiteral("NIP.") + h.nipkepala);
    w.say(60, QStringLiteral("NIP.") + h.nipbendahara);
    w.say(120, QStringLiteral("NIP.") + h.nippembuat);
}

// First row from `from` whose trimmed NIP begins with the trimmed typed text; -1 when none.
int resumeRow(const db::ResultSet& rs, const QString& typed) {
    // Both texts are trimmed, so padding in the column does not matter, and the beginning of a NIP
    // is enough. When several rows match, the first one counts.
    const QString t = typed.trimmed();
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.text(r, QStringLiteral("NIP")).trimmed().startsWith(t)) return r;
    return -1;
}

QString statusOf(const db::ResultSet& rs, int r) {
    // A ready-made status text in the rows wins; otherwise code 3 gives "CPNS" and any other code
    // "PNS".
    if (rs.hasColumn(QStringLiteral("CKDSTAPEG"))) return rs.text(r, QStringLiteral("CKDSTAPEG"));
    return rs.integer(r, QStringLiteral("KDSTAPEG")) == 3 ? QStringLiteral("CPNS") : QStringLiteral("PNS");
}

}  // namespace

void JUDULCetak(LineWriter& w, const UnitHeading& h, int kind, const QDate& tglgaji, int page) {
    JUDULCetak(w, h, judulKind(kind), tglgaji, page);
}

// Writes the amount cells of one block line (0 to 3) straight from a result row. The caller's flag
// is only ever set, never cleared, and may be null.
void blockAmounts(LineWriter& w, int line, const db::ResultSet& rs, int row, bool* overflow) {
    bool over = false;
    amountCells(w, line, rowSums(rs, row), over);
    if (overflow && over) *overflow = true;
}

void signatureBlock(LineWriter& w, const UnitHeading& h, const QDate& today, const QString& headTitle) {
    signatures(w, h, today, headTitle);
}

void JUDULCetak(LineWriter& w, const UnitHeading& h, const QString& title, const QDate& tglgaji, int page) {
    w.next();  // the first line of a page stays empty
    // Each call starts a new line before it writes, so the number of centre() calls decides the
    // height of the header.
    auto centre = [&](const QString& s) {
        w.next();
        w.say(centreColumn(s), s);
    };
    centre(h.pemda);
    centre(title);
    centre(h.nmskpd);
    // The unit name is left out when the SKPD name already begins with it, as when both are the
    // same; an empty unit name is left out too.
    if (!h.nmskpd.startsWith(h.nmsatker)) centre(h.nmsatker);
    centre(QStringLiteral("BULAN : ") + tanggal(tglgaji));
    w.next();
    w.say(140, QStringLiteral("HALAMAN : ") + rj(page, 3));
    rule(w, QLatin1Char('='), 161);
    struct Cap {
        int col;
        const char* text;
    };
    auto caption = [&](std::initializer_list<Cap> caps) {
        w.next();
        for (const Cap& c : caps) w.say(c.col, QString::fromLatin1(c.text));
    };
    caption({{2, "NO"}, {5, "|"}, {13, "NAMA PEGAWAI"}, {36, "|"}, {37, "STATUS"}, {43, "|"},
             {62, "P E N G H A S I L A N"}, {103, "|"}, {108, "POTONGAN-POTONGAN"}, {133, "|"}, {148, "|"}});
    caption({{5, "|"}, {13, "TANGGAL LAHIR"}, {36, "|"}, {37, "KAWIN"}, {148, "|"}});
    // Belongs to the caption line just written: 104 dashes after the bar fill columns 44 to 147,
    // up to the bar at 148.
    w.say(43, kBar + QString(104, QLatin1Char('-')));
    caption({{5, "|"}, {16, "NIP"}, {36, "|"}, {37, "JUMLAH"}, {43, "|"}, {46, "GAJI POKOK"}, {58, "|"},
             {61, "TJ.ESELON"}, {73, "|"}, {75, "TJ.TERPNCIL"}, {88, "|"}, {89, "TJ.PPH PS.21"}, {103, "|"},
             {105, "POT.PAJAK"}, {118, "|"}, {119, "LAIN-LAIN"}, {133, "|"}, {148, "|"}});
    caption({{5, "|"}, {10, "STATUS PEG/GOL.RUANG"}, {36, "|"}, {37, "ANAK/"}, {43, "|"}, {46, "TUNJ.ISTRI"},
             {58, "|"}, {61, "TJ.UMUM"}, {73, "|"}, {75, "T K D"}, {88, "|"}, {89, "TJ.ASKES"}, {103, "|"},
             {105, "POT.ASKES"}, {118, "|"}, {119, "BULOG"}, {133, "|"}, {148, "|"}, {153, "T T D"}});
    caption({{5, "|"}, {36, "|"}, {37, "JIWA"}, {43, "|"}, {46, "TUNJ.ANAK"}, {58, "|"}, {61, "TJ.FUNGSI"},
             {73, "|"}, {75, "TJ.DIDIK"}, {88, "|"}, {89, "PEMBULATAN"}, {103, "|"}, {105, "IWP 10%"}, {118, "|"},
             {133, "|"}, {148, "|"}});
    caption({{5, "|"}, {36, "|"}, {43, "|"}, {46, "T P P"}, {58, "|"}, {61, "TJ.KHUSUS"}, {73, "|"},
             {75, "TJ.BERAS"}, {88, "|"}, {89, "JML.KOTOR"}, {103, "|"}, {105, "TAPERUM"}, {118, "|"},
             {119, "JML.POTONGAN"}, {133, "|"}, {136, "JML.BERSIH"}, {148, "|"}});
    rule(w, QLatin1Char('='), 161);
}

// Prints the rows of one unit, numbered by their position in the result set. in.rows must not be
// null. An empty set, or a NIP that is not found when resuming, returns before anything is
// written.
CharListResult daftargaji(textprint::Listing& out, const DaftarGajiInput& in) {
    CharListResult res;
    const db::ResultSet& rs = *in.rows;
    if (rs.isEmpty()) return res;
    int start = 0;
    if (in.tipecetak == 2) {
        start = resumeRow(rs, in.pnip);
        if (start < 0) {
            res.message = kNipTidakAda;
            return res;
        }
    }
    const int before = out.pageCount();
    LineWriter w(out);
    w.eject();  // each unit from a new page
    // Kind and salary date come from the first printed row and serve for every header, so all rows
    // must belong to the same run.
    const int kind = static_cast<int>(rs.integer(start, QStringLiteral("KDJNSTRANS")));
    const QDate tgl = rs.date(start, QStringLiteral("TGLGAJI"));
    // Nine employees fill a page: resuming at index 10, which is number 11, gives 10 / 9 = 1, and
    // header() makes it page 2.
    int page = start / 9;  // the header advances it
    Sums pageSums, all;
    auto header = [&] {
        ++page;
        // The page sums start again with every header, so they have to be printed before header()
        // is called.
        pageSums = Sums{};
        JUDULCetak(w, in.heading, kind, tgl, page);
    };
    // Employees skipped when resuming are not printed but still count in the grand total, which
    // thus equals that of a full print.
    for (int r = 0; r < start; ++r) all.add(rowSums(rs, r));
    header();
    for (int r = start; r < rs.rowCount(); ++r) {
        const Sums s = rowSums(rs, r);
        const int64_t norut = r + 1;
        employeeBlock(w, rs, r, norut, statusOf(rs, r), s.istri + s.anak, s, res.overflow);
        pageSums.add(s);
        all.add(s);
        // The new page gets its header at once, even when no employee follows. With exactly nine
        // rows, the grand total and the signatures therefore stand on page 2 under a header of
        // their own.
        if (norut % 9 == 0) {
            totalBlock(w, QStringLiteral("  TOTAL HALAMAN INI"),
                       {std::nullopt, pageSums.istri, pageSums.anak, pageSums.istri + pageSums.anak}, pageSums,
                       res.overflow);
            rule(w, QLatin1Char('='), 161);
            w.eject();
            header();
        }
    }
    totalBlock(w, QStringLiteral("  T O T A L"), {std::nullopt, all.istri, all.anak, all.istri + all.anak}, all,
               res.overflow);
    rule(w, QLatin1Char('='), 161);
    signatures(w, in.heading, in.today);
    res.written = true;
    res.pages = out.pageCount() - before;
    return res;
}

// Prints rows of several units in one go. Sequence and page numbers come from the NORUT and NOHAL
// columns, so a resumed print shows the same numbers as a full one. heading is called once for
// each unit change and must cope with any code in the rows.
CharListResult daftargaji_induk(textprint::Listing& out, const db::ResultSet& rs, int jnscetakan, const QString& cnip,
                                const QDate& today, const std::function<UnitHeading(const QString&)>& heading) {
    CharListResult res;
    if (rs.isEmpty()) return res;
    int start = 0;
    if (jnscetakan == 2) {
        start = resumeRow(rs, cnip);
        if (start < 0) {
            res.message = kNipTidakAda;
            return res;
        }
    }
    const int before = out.pageCount();
    LineWriter w(out);
    const QString cSatker = QStringLiteral("KDSATKER"), cNohal = QStringLiteral("NOHAL");
    const int kind = static_cast<int>(rs.integer(start, QStringLiteral("KDJNSTRANS")));
    const QDate tgl = rs.date(start, QStringLiteral("TGLGAJI"));
    // A unit's sums over all its rows.
    auto unitSums = [&](const QString& unit) {
        // Goes over the whole result set, not just the printed rows, so a unit's total is complete
        // even when printing resumes in its middle.
        Sums s;
        for (int r = 0; r < rs.rowCount(); ++r)
            if (rs.text(r, cSatker) == unit) s.add(rowSums(rs, r));
        return s;
    };
    bool headerOnPage = false;
    Sums pageSums;
    UnitHeading unit;
    QString unitCode;
    for (int r = start; r < rs.rowCount(); ++r) {
        const QString code = rs.text(r, cSatker);
        // The rows of a unit must stand together: a unit that came back later would get its full
        // total a second time.
        if (r == start || code != unitCode) {
            unitCode = code;
            unit = heading(code);
        }
        // The header is written only when an employee row is due, so a page that holds nothing but
        // a total gets none.
        if (!headerOnPage) {
            pageSums = Sums{};
            JUDULCetak(w, unit, kind, tgl, static_cast<int>(rs.integer(r, cNohal)));
            headerOnPage = true;
        }
        const Sums s = rowSums(rs, r);
        employeeBlock(w, rs, r, rs.integer(r, QStringLiteral("NORUT")), statusOf(rs, r), s.jiwa, s, res.overflow);
        pageSums.add(s);
        const bool last = r + 1 == rs.rowCount();
        // A page ends where the next row has another NOHAL, or with the last row. Testing last
        // first keeps row r + 1 from being read beyond the end.
        if (last || rs.text(r + 1, cNohal) != rs.text(r, cNohal)) {
            totalBlock(w, QStringLiteral("  TOTAL HALAMAN INI"),
                       {pageSums.pegawai, pageSums.istri, pageSums.anak,
                        pageSums.pegawai + pageSums.istri + pageSums.anak},
                       pageSums, res.overflow);
            rule(w, QLatin1Char('='), 161);
            w.eject();
            headerOnPage = false;
            pageSums = Sums{};
        }
        // Runs after the page block above, which may just have ejected the page; the unit's total
        // and signatures then stand on a new page without a header.
        if (last || rs.text(r + 1, cSatker) != code) {
            const Sums u = unitSums(code);
            // The fourth count uses the gathered jiwa, while the page total adds employees,
            // spouses and children itself.
            totalBlock(w, QStringLiteral("  T O T A L"), {u.pegawai, u.istri, u.anak, u.jiwa}, u, res.overflow);
            rule(w, QLatin1Char('='), 161);
            signatures(w, unit, today);
            // The next unit starts on a new page with its own header; after the last unit no
            // further page is begun.
            if (!last) {
                w.eject();
                headerOnPage = false;
            }
        }
    }
    res.written = true;
    res.pages = out.pageCount() - before;
    return res;
}

}  // namespace vendaro::printing
