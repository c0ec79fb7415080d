/*
 * Turns the payroll lines of one run into a paged salary list 160 columns wide and sends it to the
 * printer. listingLines reads the lines sorted by work unit and stamps each with its number NU and
 * page HAL, listingHead gathers the heading texts, cetak_dg lays both out as text, and printDg
 * writes and prints the result. cetak_dg relies on the sort order, since a change of work unit
 * closes the total block and opens a new page. HAL is worked out in advance from the same
 * constants that break the pages, so the header height, the lines per employee and the last line
 * must stay in step with the layout code.
 */
#include "recaps/listing160.h"

#include <QHash>

#include "core/wording.h"
#include "platform/db/batch.h"

namespace vendaro::recaps {

namespace {

const QString kBar = QStringLiteral("|");
const char kEsc = 0x1b;

// The page breaks after an employee once the printer line is above kLastLine;
// the header takes kHeaderLines lines and an employee kEmployeeLines.
constexpr int kHeaderLines = 18;
constexpr int kEmployeeLines = 4;
// The test comes after a whole employee block. After nine employees the line is 18 + 9 * 4 = 54
// and the page goes on; after ten it is 58 and the page ends. kListingEmployeesPerPage gives the
// same ten: (57 - 18) / 4 + 1 in integer division.
constexpr int kLastLine = 57;

// Text that is too long loses its right end, so a long name cannot push the bars of the following
// columns out of line.
QString cell(const QString& text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }

int64_t m(const db::ResultSet& rs, int r, const char* col) { return rs.money(r, QLatin1String(col)); }

// One employee line: the cells of columns (1) to (12), each ended by its bar.
QString cells(std::initializer_list<QString> parts) {
    // With one bar after each cell the columns start at 0, 5, 31, 37, 49, 61, 73, 85, 97, 109, 121
    // and 133, and the text ends before column 146. The fixed positions given to putAt in cetak_dg
    // follow from these widths. A call may pass at most twelve parts, as there is no width for a
    // thirteenth.
    static const int widths[] = {4, 25, 5, 11, 11, 11, 11, 11, 11, 11, 11, 12};
    QString out;
    int i = 0;
    for (const QString& p : parts) out += cell(p, widths[i++]) + kBar;
    return out;
}

QString rule(QChar c) { return QString(160, c); }

QString centred(const QString& text) {
    // Text wider than 160 gets no padding and is not cut.
    const int pad = std::max(0, static_cast<int>((160 - text.size()) / 2));
    return QString(pad, QLatin1Char(' ')) + text;
}

// Puts text at column col of a line, padding with blanks.
void putAt(QString& line, int col, const QString& text) {
    // Overwrites what stands at the column instead of inserting, so the cells to the right keep
    // their place.
    if (line.size() < col) line = line.leftJustified(col, QLatin1Char(' '));
    line = line.left(col) + text + line.mid(col + text.size());
}

QString pictureHal(const QVariant& v) {
    // A null page number prints as 0.
    const int64_t n = v.isNull() ? 0 : db::valueText(v).toLongLong();
    return amount(n, 5);
}

}  // namespace

// The employees a page holds: the count after which the line passes kLastLine.
const int kListingEmployeesPerPage = (kLastLine - kHeaderLines) / kEmployeeLines + 1;

QString amount(int64_t v, int width) {
    // Commas go in from the right: 1234567 becomes 1234,567 and then 1,234,567. A result wider
    // than the field prints as asterisks instead of a cut number that could be misread; eleven
    // characters hold at most 999,999,999, and the minus sign takes one of them.
    QString digits = QString::number(v < 0 ? -v : v);
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    if (v < 0) digits.prepend(QLatin1Char('-'));
    if (digits.size() > width) return QString(width, QLatin1Char('*'));
    return digits.rightJustified(width, QLatin1Char(' '));
}

db::ResultSet listingLines(db::Connection& c, const Run& run, const QStringList& workUnits, QString* error) {
    db::ExecResult st;
    // KDSATKER must stay the first sort key, because both the numbering below and the page and
    // total logic of cetak_dg treat neighbouring rows as one unit. The left joins keep lines whose
    // rank or status has no entry in its table.
    db::ResultSet rs = db::queryBlocks(c,
        QStringLiteral("SELECT F.*, P.NMGOL, S.NMSTAPEG FROM FGAJI F LEFT JOIN PANGKAT_TBL P ON P.KDPANGKAT = F.KDPANGKAT "
                       "LEFT JOIN STAPEG_TBL S ON S.KDSTAPEG = F.KDSTAPEG WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = ?kind "
                       "ORDER BY F.KDSATKER, F.KDPANGKAT DESC, F.TJESELON DESC, F.TJFUNGSI DESC, F.MASKER DESC, F.NIP"),
        {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}}, &st);
    if (!st.ok && error) *error = st.error;
    db::ResultSet out(rs.columns());
    QString unit;
    int nu = 0;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString u = rs.text(r, QStringLiteral("KDSATKER"));
        // Unticked units are dropped here, before counting, so they do not affect the numbers of
        // the units that stay.
        if (!workUnits.isEmpty() && !workUnits.contains(u)) continue;
        if (u != unit) {
            unit = u;
            nu = 0;
        }
        ++nu;
        QVector<QVariant> row = rs.row(r);
        // FGAJI has to supply the columns NU and HAL, since the values are written over the
        // selected ones. Employee 10 gets page (10 - 1) / 10 + 1 = 1 and employee 11 gets page 2;
        // both numbers start again with each unit.
        row[rs.column(QStringLiteral("NU"))] = nu;
        row[rs.column(QStringLiteral("HAL"))] = (nu - 1) / kListingEmployeesPerPage + 1;
        out.appendRow(row);
    }
    return out;
}

ListingHead listingHead(db::Connection& c, const Run& run, const QString& user) {
    ListingHead h;
    h.region = c.scalar(QStringLiteral("SELECT KODE_PEMDA FROM PEMDA LIMIT 1")).toString().trimmed();
    h.kindName = c.scalar(QStringLiteral("SELECT NMGAJI FROM JENISGAJI_TBL WHERE KDGAJI = ?k"), {{QStringLiteral("k"), run.kind}}).toString().trimmed();
    h.runDate = run.date;
    h.printedBy = user;
    const db::ResultSet units = c.query(QStringLiteral("SELECT KDSATKER, NMSATKER, NMSKPD FROM VWSATKER"));
    QHash<QString, std::pair<QString, QString>> map;
    // When VWSATKER holds a work unit more than once, the row read last supplies its texts.
    for (int r = 0; r < units.rowCount(); ++r)
        map.insert(units.text(r, QStringLiteral("KDSATKER")),
                   {units.text(r, QStringLiteral("NMSKPD")), QStringLiteral("( %1) %2").arg(units.text(r, QStringLiteral("KDSATKER")),
                                                                                           units.text(r, QStringLiteral("NMSATKER")))});
    // The lambda holds its own copy of the map, so the head can outlive this function. An unknown
    // unit gets a blank SKPD name and its code alone in the brackets.
    h.unitTexts = [map](const QString& k) { return map.value(k, {QString(), QStringLiteral("( %1) ").arg(k)}); };
    return h;
}

textprint::Listing cetak_dg(const db::ResultSet& rs, const ListingHead& head) {
    textprint::Listing out;
    int line = 0;
    bool firstPage = true;
    // Each call moves the line counter on by one. The printer codes go through out.control, which
    // leaves the counter alone, as they take no line on paper.
    auto say = [&](const QString& text) { out.say(line++, 0, text); };
    const QStringList blank12 = {"", "", "", "", "", "", "", "", "", "", "", ""};
    auto cellsOf = [](const QStringList& l) {
        return cells({l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11]});
    };
    auto header = [&](const QString& unit, const QVariant& hal) {
        // The form feed goes before each page except the first, so the listing does not open with
        // an empty sheet.
        if (!firstPage) out.eject();
        firstPage = false;
        line = 0;
        const auto texts = head.unitTexts ? head.unitTexts(unit) : std::pair<QString, QString>{};
        out.control(QByteArray(1, kEsc) + "M");
        say(QStringLiteral("RIVARUREVE RADOZ EDERED ORIZORUR EZERUVIDO"));
        out.control(QByteArray(1, kEsc) + "G ");
        QString l = head.region;
        putAt(l, 140, QStringLiteral("Dicetak oleh ") + head.printedBy);
        say(l);
        say(QStringLiteral("SKPD ") + texts.first);
        say(QStringLiteral("SATKER ") + texts.second);
        say(centred(QStringLiteral("DAFTAR PEMBAYARAN GAJI PEGAWAI")));
        l = centred(QStringLiteral("BULAN  ") + tanggal(head.runDate));
        putAt(l, 150, QStringLiteral("Hal.") + pictureHal(hal));
        say(l);
        say(QStringLiteral(" (%1)").arg(head.kindName));
        say(rule(QLatin1Char('=')));
        QString c1 = cellsOf(blank12);
        // The heading spans five amount columns and their four inner bars, 5 * 11 + 4 = 59, from
        // column 37. The deductions heading at column 97 spans three columns, 3 * 11 + 2 = 35.
        putAt(c1, 37, cell(QStringLiteral("P E N G H A S I L A N"), 59) + kBar);
        putAt(c1, 97, cell(QStringLiteral("P O T O N G A N"), 35) + kBar);
        say(c1);
        QString c2 = cellsOf(blank12);
        // The 108 dashes run from column 37 to 144 and leave the last bar at 145 standing.
        putAt(c2, 37, QString(108, QLatin1Char('-')));
        putAt(c2, 146, QStringLiteral("-NPWP"));
        say(c2);
        say(cellsOf({"NO.", "-NAMA PEGAWAI", "STAT-", "-GJ POKOK", "-TPP", "-TUN.S'TRAL", "-TUN.BERAS", "-JML.PENG", "-IWP 10%",
                     "-ASKES TAMB", "-JUMLAH", "-JUMLAH"}) + QStringLiteral("-NO.REK"));
        say(cellsOf({"URUT", "-TANGGAL LAHIR", "KAWIN", "-TUN.ISTRI", "-TUN.UMUM", "-TUN.FUNGS", "-TUN.PAJAK", " HASILAN",
                     "-PPh Psl.21", "-SEWA RUMAH", " POTONGAN", " DIBAYARKAN"}) + QStringLiteral("-TANDA TANGAN"));
        say(cellsOf({"", "-NIP /GOL", "", "-TUN.ANAK", "-TAMB.TUN", "-ASKES TAMB", "-PEMBULATAN", "", "-TAPERUM", "-HUT.LAIN2", "", ""}));
        say(cellsOf({"", "-STATUS PEGAWAI", "KODE", "", " UMUM", "", "", "", "-BERAS", "", "", ""}));
        say(cellsOf({"", "", "JIWA", "", "", "", "", "", "", "", "", ""}));
        say(rule(QLatin1Char('-')));
        say(cellsOf({" (1)", "        (2)", " (3)", "    (4)", "    (5)", "    (6)", "    (7)", "    (8)", "    (9)", "   (10)",
                     "   (11)", "    (12)"}) + QStringLiteral("(13)"));
        say(rule(QLatin1Char('-')));
    };
    int r = 0;
    while (r < rs.rowCount()) {
        const QString unit = rs.text(r, QStringLiteral("KDSATKER"));
        header(unit, rs.value(r, QStringLiteral("HAL")));
        // Ties the header to the page arithmetic: a heading line added without changing
        // kHeaderLines would make HAL differ from the sheet the employee is printed on.
        Q_ASSERT(line == kHeaderLines);
        int64_t s[32] = {0};
        int64_t wives = 0, children = 0;
        QString lastNu;
        // The totals in s are indexed by these names, and the add array further down must list its
        // amounts in exactly this order.
        enum { GAPOK, TJTPP, TJSTRUK, TJBERAS, PIWP, PASKES, TJISTRI, TJUMUM, TJFUNGSI, TJPAJAK, PPAJAK, PSEWA, TJANAK, TJASKES,
               TBULAT, PTAPERUM, PHUTANG, BERSIH, KOTOR, PBULOG, POTONGAN };
        for (; r < rs.rowCount() && rs.text(r, QStringLiteral("KDSATKER")) == unit; ++r) {
            const QString nu = amount(rs.integer(r, QStringLiteral("NU")), 4);
            lastNu = nu;
            // A run's line already holds the titles in its name: each prints once.
            const QString name = gelar(rs.text(r, QStringLiteral("NAMA")), rs.text(r, QStringLiteral("GLRDEPAN")),
                                       rs.text(r, QStringLiteral("GLRBELAKANG"))) +
                                 QLatin1Char(' ');
            const int64_t istri = rs.integer(r, QStringLiteral("JISTRI")), anak = rs.integer(r, QStringLiteral("JANAK"));
            // The structural allowance column shows TJESELON and TJSTRUK together, and the unit
            // total adds up this combined value.
            const int64_t struk = m(rs, r, "TJESELON") + m(rs, r, "TJSTRUK");
            const QDate lahir = rs.date(r, QStringLiteral("TGLLHR"));
            QString norek = rs.text(r, QStringLiteral("NOREK")).trimmed();
            // An account number that starts with a dot prints as blank.
            if (norek.startsWith(QLatin1Char('.'))) norek.clear();
            say(cells({nu, name, istri > 0 ? QStringLiteral("Kwn ") : QStringLiteral("Tdk "), amount(m(rs, r, "GAPOK"), 11),
                       amount(m(rs, r, "TJTPP"), 11), amount(struk, 11), amount(m(rs, r, "TJBERAS"), 11), amount(m(rs, r, "KOTOR"), 11),
                       amount(m(rs, r, "PIWP"), 11), amount(m(rs, r, "PASKES"), 11), amount(m(rs, r, "POTONGAN"), 11),
                       amount(m(rs, r, "BERSIH"), 12)}) +
                rs.text(r, QStringLiteral("NPWP")));
            // The third cell is a four-digit family code: 1 for the employee, the number of
            // spouses, 0 and the number of children. One spouse and two children give 1102; the
            // remainder by ten keeps each count to one digit.
            say(cells({"", lahir.isValid() ? lahir.toString(QStringLiteral("dd-MM-yyyy")) : QString(),
                       QStringLiteral("1") + QString::number(istri % 10) + QStringLiteral("0") + QString::number(anak % 10), amount(m(rs, r, "TJISTRI"), 11), amount(m(rs, r, "TJUMUM"), 11),
                       amount(m(rs, r, "TJFUNGSI"), 11), amount(m(rs, r, "TJPAJAK"), 11), "", amount(m(rs, r, "PPAJAK"), 11),
                       amount(m(rs, r, "PSEWA"), 11), "", ""}) +
                QLatin1Char(' ') + norek);
            say(cells({"", rs.text(r, QStringLiteral("NIP")) + QLatin1Char('/') + rs.text(r, QStringLiteral("NMGOL")) + QLatin1Char(' '), "",
                       amount(m(rs, r, "TJANAK"), 11), amount(0, 11), amount(m(rs, r, "TJASKES"), 11), amount(m(rs, r, "TBULAT"), 11), "",
                       amount(m(rs, r, "PTAPERUM"), 11), amount(m(rs, r, "PHUTANG"), 11), "", ""}));
            QString l4 = cells({"", rs.text(r, QStringLiteral("NMSTAPEG")).left(25), "", "", "", "", "", "", amount(m(rs, r, "PBULOG"), 11),
                                "", "", ""}) + nu + QStringLiteral(".......");
            // The note covers the amount columns (4) to (8): 50 characters, 9 blanks and the bar
            // at column 96.
            putAt(l4, 37, cell(rs.text(r, QStringLiteral("CATATAN")), 50) + QString(9, QLatin1Char(' ')) + kBar);
            say(l4);
            const int64_t add[] = {m(rs, r, "GAPOK"), m(rs, r, "TJTPP"), struk, m(rs, r, "TJBERAS"), m(rs, r, "PIWP"), m(rs, r, "PASKES"),
                                   m(rs, r, "TJISTRI"), m(rs, r, "TJUMUM"), m(rs, r, "TJFUNGSI"), m(rs, r, "TJPAJAK"), m(rs, r, "PPAJAK"),
                                   m(rs, r, "PSEWA"), m(rs, r, "TJANAK"), m(rs, r, "TJASKES"), m(rs, r, "TBULAT"), m(rs, r, "PTAPERUM"),
                                   m(rs, r, "PHUTANG"), m(rs, r, "BERSIH"), m(rs, r, "KOTOR"), m(rs, r, "PBULOG"), m(rs, r, "POTONGAN")};
            for (size_t i = 0; i < sizeof(add) / sizeof(add[0]); ++i) s[i] += add[i];
            wives += istri;
            children += anak;
            // The page breaks when another employee of the same unit follows. After the last one
            // the six lines of the total block stay on the same sheet, which a full page of ten
            // brings to 58 + 6 = 64 lines.
            const bool more = r + 1 < rs.rowCount() && rs.text(r + 1, QStringLiteral("KDSATKER")) == unit;
            if (more && line > kLastLine) {
                say(rule(QLatin1Char('=')));
                header(unit, rs.value(r + 1, QStringLiteral("HAL")));
            }
        }
        say(rule(QLatin1Char('-')));
        QString t1 = cells({"", cell(QStringLiteral("Jumlah Per Satker"), 25), "", "", amount(s[TJTPP], 11), amount(s[TJSTRUK], 11),
                            amount(s[TJBERAS], 11), "", amount(s[PIWP], 11), amount(s[PASKES], 11), "", ""});
        // Unit totals get 15 characters instead of 11. Starting at column 33 they still end at
        // column 47 like the amounts above, at the cost of the bar at column 36.
        putAt(t1, 33, amount(s[GAPOK], 15));
        say(t1);
        // The head count is the NU of the last employee printed, so it holds for rows numbered
        // from 1 within the unit, as listingLines does.
        say(cells({"", QStringLiteral("Jumlah Pegawai   ") + lastNu, "", amount(s[TJISTRI], 11), amount(s[TJUMUM], 11), amount(s[TJFUNGSI], 11),
                   amount(s[TJPAJAK], 11), "", amount(s[PPAJAK], 11), amount(s[PSEWA], 11), "", ""}));
        QString t3 = cells({"", QStringLiteral("Jumlah Istri     ") + amount(wives, 4), "", amount(s[TJANAK], 11), "", amount(s[TJASKES], 11),
                            amount(s[TBULAT], 11), "", amount(s[PTAPERUM], 11), amount(s[PHUTANG], 11), "", ""});
        // Starts at column 130 to end at 144, under the net pay column.
        putAt(t3, 130, amount(s[BERSIH], 15));
        say(t3);
        QString t4 = cells({"", QStringLiteral("Jumlah Anak      ") + amount(children, 4), "", "", "", "", "", "", amount(s[PBULOG], 11), "", "", ""});
        // The gross total ends at column 95 and the deductions total at 131, each under its own
        // column.
        putAt(t4, 81, amount(s[KOTOR], 15));
        putAt(t4, 117, amount(s[POTONGAN], 15));
        say(t4);
        say(rule(QLatin1Char('=')));
    }
    return out;
}

}  // namespace vendaro::recaps

namespace vendaro::recaps {
bool printDg(const textprint::Listing& listing, const QString& folder, QString* error) {
    // The file name is fixed, so each print replaces the file of the one before in that folder.
    const QString path = folder + QStringLiteral("/dfgaji.txt");
    // If the file cannot be written, nothing goes to the printer, so an older file of the same
    // name is not printed by mistake.
    if (!listing.writeFile(path, true, error)) return false;
    return textprint::sendFileToPrinter(path, QString(), error);
}
}  // namespace vendaro::recaps
