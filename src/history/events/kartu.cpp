/*
 * Assembles a fixed-pitch salary card as one string and stores it as a text file. kartuText runs
 * its queries one after another on the caller's connection, appends the sections to a list of
 * lines in print order and joins them at the end. kartu takes the employee number from the shared
 * state, writes the joined text and reports the outcome through the dialogs of that state. The
 * small formatters return cells of a fixed width, while headings and rules are literal text, so a
 * changed width needs a matching change in both.
 */
#include "history/events/kartu.h"

#include <QDir>
#include <QFile>

#include "history/events/personnel.h"
#include "platform/ui/dialogservice.h"

namespace vendaro::history {

// An overflowing value becomes a cell full of asterisks, not a longer string, so the columns to
// its right stay in place and no digits are silently lost. The minus sign takes up a character
// too: at width 3, 42 gives one blank and 42, while 1000 and -100 both give three asterisks.
QString kartuNumber(int64_t value, int width) {
    const QString digits = QString::number(value);
    if (digits.size() > width) return QString(width, QLatin1Char('*'));
    return digits.rightJustified(width, QLatin1Char(' '));
}

// The cut comes first because leftJustified returns text longer than the width unchanged. Empty,
// short and long text thus all come out exactly width characters long.
QString kartuCut(const QString& text, int width) { return text.left(width).leftJustified(width, QLatin1Char(' ')); }

// The blanks are as many as the characters of a formatted date, so a missing date does not shift
// the cells after it.
QString kartuDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(10, QLatin1Char(' ')); }

namespace {

QString dashes(int n) { return QString(n, QLatin1Char('-')); }

}  // namespace

QString kartuText(db::Connection& c, const QString& nip) {
    QStringList lines;
    const db::Params p{{QStringLiteral("nip"), nip}};

    // The heading needs one row; LIMIT 1 without an ORDER BY suits a table that holds a single
    // region.
    const db::ResultSet pemda = c.query(QStringLiteral("SELECT KODE_PEMDA FROM PEMDA LIMIT 1"));
    lines << pemda.rawText(0, QStringLiteral("KODE_PEMDA")) + QStringLiteral(" KARTU GAJI PEGAWAI");

    // A: the employee; a rank or work unit without its row leaves those values empty.
    const db::ResultSet a = c.query(
        QStringLiteral("SELECT m.NIP, m.NAMA, m.TEMPATLHR, m.TGLLHR, m.TJESELON, m.TJFUNGSI, m.KDESELON, m.KDFUNGSI, "
                       "p.NMPANGKAT, p.NMGOL, s.NMSATKER FROM MSTPEGAWAI m "
                       "LEFT JOIN PANGKAT_TBL p ON p.KDPANGKAT = m.KDPANGKAT "
                       "LEFT JOIN SATKER_TBL s ON s.KDSATKER = m.KDSATKER WHERE m.NIP = ?nip"),
        p);
    // Both stay empty when no employee row matched, and the line built from them further down then
    // shows just its punctuation.
    QString title, rank;
    if (!a.isEmpty()) {
        // The amounts decide the title, not the codes. Both at zero gives STAFF; otherwise the
        // eselon allowance is tested first. With TJESELON 540000 and TJFUNGSI 300000 the title is
        // ESELON plus the code, and the position name is looked up just when TJESELON is not above
        // zero.
        const int64_t tjeselon = a.money(0, QStringLiteral("TJESELON")), tjfungsi = a.money(0, QStringLiteral("TJFUNGSI"));
        if (tjeselon == 0 && tjfungsi == 0)
            title = QStringLiteral("STAFF");
        else if (tjeselon > 0)
            title = QStringLiteral("ESELON ") + a.rawText(0, QStringLiteral("KDESELON"));
        else if (tjfungsi > 0)
            title = positionName(c, a.text(0, QStringLiteral("KDFUNGSI")), QDate::currentDate());
        // NMGOL is joined on without a separator, so blanks at its own start are the only gap
        // between the two.
        rank = a.text(0, QStringLiteral("NMPANGKAT")).trimmed() + a.rawText(0, QStringLiteral("NMGOL"));
    }
    const QDate born = a.date(0, QStringLiteral("TGLLHR"));
    lines << dashes(100) << QStringLiteral("A. DATA PEGAWAI") << dashes(100);
    lines << QStringLiteral("N I P                 : ") + a.rawText(0, QStringLiteral("NIP"));
    lines << QStringLiteral("NAMA PEGAWAI          : ") + a.rawText(0, QStringLiteral("NAMA"));
    // The date ends its line, so a missing one is left out here instead of being printed as the
    // ten blanks kartuDate would give.
    lines << QStringLiteral("TANGGAL LAHIR         : ") + a.text(0, QStringLiteral("TEMPATLHR")).trimmed() + QLatin1Char(' ') +
                 (born.isValid() ? kartuDate(born) : QString());
    lines << QStringLiteral("JABATAN/PANGKAT       : ") + title.trimmed() + QStringLiteral(" - [") + rank.trimmed() +
                 QLatin1Char(']');
    lines << QStringLiteral("TEMPAT KEDUDUKAN      : ") + a.rawText(0, QStringLiteral("NMSATKER"));
    lines << dashes(100);

    // B: the family, the employee's own row left out.
    lines << QStringLiteral("B. DATA KELUARGA") << dashes(100);
    lines << QStringLiteral("NO |      N A M A                 | HUBUNGAN | TANGGAL | TANGGAL  |     K E T E R A N G A N ");
    lines << QStringLiteral("   |                              | KELUARGA | LAHIR   | NIKAH    | ");
    lines << dashes(100);
    // A NULL KDHUBKEL fails the <> comparison in SQL as well, so such a member is not listed
    // either.
    const db::ResultSet kel = c.query(QStringLiteral("SELECT KDHUBKEL, NMKEL, TGLLHR, TGLNIKAH FROM KELUARGA "
                                                     "WHERE NIP = ?nip AND KDHUBKEL <> '00' ORDER BY KDHUBKEL"),
                                      p);
    for (int r = 0; r < kel.rowCount(); ++r) {
        const QString hub = kel.rawText(r, QStringLiteral("KDHUBKEL"));
        // The second character of the code decides: 10 and 20 print as spouse, 11 and 12 as child.
        // Both labels are nine characters long, which keeps the column width.
        const QString relation = hub.mid(1, 1) == QLatin1String("0") ? QStringLiteral("ISTRI/SMI") : QStringLiteral("ANAK     ");
        lines << kartuNumber(r + 1, 3) + QLatin1Char('|') + kartuCut(kel.rawText(r, QStringLiteral("NMKEL")), 30) +
                     QLatin1Char('|') + relation + QLatin1Char('|') + kartuDate(kel.date(r, QStringLiteral("TGLLHR"))) +
                     QLatin1Char('|') + kartuDate(kel.date(r, QStringLiteral("TGLNIKAH"))) + QLatin1Char('|');
    }
    lines << dashes(100);

    // C: the decrees of the eselon, base-salary and functional histories.
    lines << QStringLiteral("C. PERUBAHAN - PERUBAHAN") << dashes(134);
    lines << QStringLiteral("NOMOR   |                                      SURAT KEPUTUSAN/KETERANGAN DSB                 ");
    lines << QStringLiteral("AGENDA  |") + dashes(125);
    lines << QStringLiteral("        |               DARI                  |  TANGGAL |       NOMOR             |      U R A I A N           |   TMT    |  JUMLAH |");
    lines << QStringLiteral("--------|------------------------------------------------|-------------------------|--------------------------------------------------");
    // Table and column names cannot be bound as parameters, so they are put into the SQL text by
    // arg; keep them literals in this array. The alias JUMLAH lets one loop print three
    // differently named amounts. Rows are sorted by TMTGAJI within one history and are not merged
    // across the three.
    const struct {
        const char* table;
        const char* amount;
    } histories[] = {{"HISTORIS_ESELON", "TJESELON"}, {"HISTORIS_GAPOK", "GAPOK"}, {"HISTORIS_FUNGSIONAL", "TJFUNGSI"}};
    for (const auto& h : histories) {
        const db::ResultSet rs = c.query(QStringLiteral("SELECT TMTGAJI, PENERBITSKEP, TGLSKEP, NOMORSKEP, KETERANGAN, %1 AS JUMLAH "
                                                        "FROM %2 WHERE NIP = ?nip ORDER BY TMTGAJI")
                                             .arg(QLatin1String(h.amount), QLatin1String(h.table)),
                                         p);
        // The cells are 8, 37, 10, 25, 28, 10 and 9 wide with six bars between them, 133
        // characters in all. An amount fits up to 999999999.
        for (int r = 0; r < rs.rowCount(); ++r)
            lines << QString(8, QLatin1Char(' ')) + QLatin1Char('|') + kartuCut(rs.rawText(r, QStringLiteral("PENERBITSKEP")), 37) +
                         QLatin1Char('|') + kartuDate(rs.date(r, QStringLiteral("TGLSKEP"))) + QLatin1Char('|') +
                         kartuCut(rs.rawText(r, QStringLiteral("NOMORSKEP")), 25) + QLatin1Char('|') +
                         kartuCut(rs.rawText(r, QStringLiteral("KETERANGAN")), 28) + QLatin1Char('|') +
                         kartuDate(rs.date(r, QStringLiteral("TMTGAJI"))) + QLatin1Char('|') +
                         kartuNumber(rs.money(r, QStringLiteral("JUMLAH")), 9);
    }
    lines << QLatin1Char('|') + dashes(134);

    // D: every payroll line of the employee.
    lines << dashes(114);
    lines << QStringLiteral("|                    |          |          P E N G H A S I L A N             |     P O T O N G A N      |        |");
    lines << QStringLiteral("|\t\t     |          |--------------------------------------------|--------------------------| BERSIH |");
    lines << QStringLiteral("|   URAIAN           |   BULAN  |  GAPOK |TJ.UMUM |TJ.KHUSS|T.BERAS |J.KOTOR |P.IWP   |TAPERUM |BULOG   |        |");
    lines << QStringLiteral("|                    |          | T.ISTRI|T.ESELON|TJ.TKD  |T.PAJAK |        |P.ASKES |SEWA.RMH|        |        |");
    lines << QStringLiteral("|   \t\t     |          | T.ANAK |T.FUNGSI|TJ.TRPCL|PEMBLTAN|        |P.PAJAK |P.LAIN  |POTONGAN|        |");
    lines << QLatin1Char('|') + dashes(113);
    // The LEFT JOIN keeps a payroll line whose KDJNSTRANS has no name in JENISGAJI_TBL. Lines of
    // the same TGLGAJI have no fixed order among themselves.
    const db::ResultSet f = c.query(QStringLiteral("SELECT j.NMGAJI, f.* FROM FGAJI f LEFT JOIN JENISGAJI_TBL j ON j.KDGAJI = f.KDJNSTRANS "
                                                   "WHERE f.NIP = ?nip ORDER BY f.TGLGAJI"),
                                    p);
    const QString blankCell(8, QLatin1Char(' '));
    // A nullptr stands for an empty cell. The lists passed in need nine entries: nine cells of 8
    // plus a bar make 81 characters, and with the 33 before them a line is 114 long, the same as
    // the rule of a bar and 113 dashes.
    auto cells = [&](int r, std::initializer_list<const char*> cols) {
        QString s;
        for (const char* col : cols) s += (col ? kartuNumber(f.money(r, QLatin1String(col)), 8) : blankCell) + QLatin1Char('|');
        return s;
    };
    // Blank name and month columns for the second and third line of a payroll entry, 33 characters
    // like the start of the first line.
    const QString lead = QLatin1Char('|') + QString(20, QLatin1Char(' ')) + QLatin1Char('|') + QString(10, QLatin1Char(' ')) +
                         QLatin1Char('|');
    // One payroll row becomes three stacked lines and a rule. Entries at the same place in the
    // three lists share a column, so GAPOK stands above TJISTRI and TJANAK; moving one means
    // checking the headings above too.
    for (int r = 0; r < f.rowCount(); ++r) {
        lines << QLatin1Char('|') + kartuCut(f.rawText(r, QStringLiteral("NMGAJI")), 20) + QLatin1Char('|') +
                     kartuDate(f.date(r, QStringLiteral("TGLGAJI"))) + QLatin1Char('|') +
                     cells(r, {"GAPOK", "TJUMUM", "TJKHUSUS", "TJBERAS", "KOTOR", "PIWP", "PTAPERUM", "PBULOG", "BERSIH"});
        lines << lead + cells(r, {"TJISTRI", "TJESELON", "TJTKD", "TJPAJAK", nullptr, "PASKES", "PSEWA", nullptr, nullptr});
        lines << lead + cells(r, {"TJANAK", "TJFUNGSI", "TJTERPENCIL", "TBULAT", nullptr, "PPAJAK", "PHUTANG", "POTONGAN", nullptr});
        lines << QLatin1Char('|') + dashes(113);
    }

    QString text;
    // With the line end in front, the card begins with an empty line and has none after its last
    // rule.
    for (const QString& l : lines) text += QStringLiteral("\r\n") + l;
    return text;
}

// An empty result has two causes: no connection, which is returned without a message, and a file
// that could not be written, which is reported when dialogs are present.
QString kartu(AppState& state, QWidget* parent) {
    if (!state.connected()) return {};
    const QString text = kartuText(state.conn(), state.MNIP);
    QDir().mkpath(state.folders.workstation);
    const QString path = QDir(state.folders.workstation).filePath(QStringLiteral("kartu.txt"));
    QFile file(path);
    // The tests run left to right and stop at the first failure. The flush belongs to them because
    // buffered data may meet a full disk only at that point. Latin-1 takes one byte per character,
    // so the columns also line up by bytes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toLatin1()) < 0 || !file.flush()) {
        if (state.dialogs)
            state.dialogs->message(parent, QStringLiteral("KARTU GAJI TIDAK DAPAT DITULIS KE ") + path, QStringLiteral("INFO"));
        return {};
    }
    // Closed before the desktop is asked to open it, so the viewer finds the complete text and no
    // handle is still held.
    file.close();
    // The card opens in the desktop's viewer for text files; the operator is
    // told where it is either way, the folder being one a file browser hides.
    if (state.dialogs) {
        const QString where = QStringLiteral("KARTU GAJI TELAH DISIMPAN DI %1").arg(QDir::toNativeSeparators(path));
        if (state.dialogs->openWithDesktop(path))
            state.dialogs->message(parent, where, QStringLiteral("INFO"), ui::Icon::Information);
        else
            state.dialogs->message(parent, QStringLiteral("PROGRAM PEMBACA TEKS TIDAK DITEMUKAN, FILE TIDAK DAPAT DIBUKA.\n") + where,
                                   QStringLiteral("Perhatian"), ui::Icon::Warning);
    }
    // The path is returned even when no program opened the card, since the file itself was
    // written.
    return path;
}

}  // namespace vendaro::history
