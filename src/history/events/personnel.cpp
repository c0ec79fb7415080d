/*
 * Reads the employee master MSTPEGAWAI and the payroll lines in FGAJI to build lists, birthday
 * lines and the facts of an income letter; it writes nothing to the database. The functions keep
 * no state between calls, so no order of calls is needed. Names behind dated codes go through
 * datedName, which positionName and eselonName wrap for their own tables; incomeLetter uses the
 * first of them, and the certificate code in skpp.cpp uses both. The list functions pass the
 * caller's ExecResult pointer to their queries, so that the outcome of a query can be told apart
 * from an empty list.
 */
#include "history/events/personnel.h"

#include <algorithm>

#include "core/datearith.h"
#include "core/wording.h"
#include "reference/rowchoice.h"
#include "core/runkind.h"

namespace vendaro::history {

QStringList monthEntries() { return monthNames(); }

// The last year is the later of 2020 and five years after today: a date in 2023 ends the list at
// 2028, one in 2012 still ends it at 2020.
QStringList yearEntries(const QDate& today) {
    QStringList years;
    for (int y = 2010; y <= std::max(2020, today.year() + 5); ++y) years << QString::number(y);
    return years;
}

QDate payrollMonth(int month, int year) {
    // A list position of 0 or a missing year gives a null date, which callers detect with
    // isValid() and which stopList answers with an empty list.
    if (month < 1 || month > 12 || year <= 0) return {};
    return QDate(year, month, 1);
}

namespace {

// The name column of the row in force at `at` of a dated code table, else of its newest row.
QString datedName(db::Connection& c, const reference::DatedColumns& cols, const QString& nameColumn,
                  const QString& code, const QDate& at) {
    if (code.trimmed().isEmpty()) return {};
    // Column and table names go into the SQL as text, so they must be fixed identifiers as in
    // positionName; only the code itself is bound. The first key column alone is compared, so the
    // table must be identified by a single code.
    const QString base = QStringLiteral("SELECT %1 FROM %2 T WHERE T.%3 = ?kode AND %4 LIMIT 1")
                             .arg(nameColumn, cols.table, cols.key.first());
    // At most two queries run: the row in force at the date, then the newest row if the first gave
    // none. The test is on rows, not on the name, so a row in force with a blank name ends the
    // search with an empty text.
    for (const reference::RowChoice& choice : {reference::RowChoice::inForce(at), reference::RowChoice::newest()}) {
        // The choice's own parameters come first because its condition is part of the same
        // statement; ?kode is added to them.
        db::Params p = choice.params();
        p.push_back({QStringLiteral("kode"), code});
        const db::ResultSet rs = c.query(base.arg(choice.condition(cols, QStringLiteral("T"),
                                                                   reference::RowChoice::Form::PerCode)), p);
        if (!rs.isEmpty()) return rs.text(0, nameColumn).trimmed();
    }
    return {};
}

}  // namespace

QString positionName(db::Connection& c, const QString& kdjabatan, const QDate& at) {
    return datedName(c, {QStringLiteral("JABATAN_TBL"), {QStringLiteral("KDJABATAN")}, QStringLiteral("TMTJABATAN")},
                     QStringLiteral("NMJABATAN"), kdjabatan, at);
}

QString eselonName(db::Connection& c, const QString& kdeselon, const QDate& at) {
    return datedName(c, {QStringLiteral("ESELON_TBL"), {QStringLiteral("KDESELON")}, QStringLiteral("TMTESELON")},
                     QStringLiteral("URAIAN"), kdeselon, at);
}

// The month is matched on birth date plus BUP years, worked out by the server: born 15-03-1966
// with BUP 58 gives 15-03-2024, so the employee is listed for month 3 of 2024. A birth date of 29
// February moves to the 28th in a common year and so stays in February. Employees without a birth
// date or with BUP 0 are left out.
db::ResultSet bupList(db::Connection& c, int month, int year, db::ExecResult* st) {
    // One line per employee: the position's newest name, none for "00000".
    const reference::DatedColumns jab{QStringLiteral("JABATAN_TBL"), {QStringLiteral("KDJABATAN")},
                                      QStringLiteral("TMTJABATAN")};
    const reference::RowChoice newest = reference::RowChoice::newest();
    db::Params p = newest.params();
    p.push_back({QStringLiteral("bln"), month});
    p.push_back({QStringLiteral("thn"), year});
    // The position name is a scalar subquery rather than a join, so an employee whose KDFUNGSI has
    // no row keeps his line with a NULL name. LIMIT 1 is needed because a scalar subquery that
    // returns two rows is an error.
    return c.query(
        QStringLiteral("SELECT m.NIP, m.NAMA, m.TGLLHR, m.KDPANGKAT, m.KDESELON, m.BUP, "
                       "(SELECT T.NMJABATAN FROM JABATAN_TBL T WHERE T.KDJABATAN = m.KDFUNGSI AND %1 LIMIT 1) AS NMJABATAN "
                       "FROM MSTPEGAWAI m "
                       "WHERE m.TGLLHR IS NOT NULL AND m.BUP > 0 "
                       "AND MONTH(DATE_ADD(m.TGLLHR, INTERVAL m.BUP YEAR)) = ?bln "
                       "AND YEAR(DATE_ADD(m.TGLLHR, INTERVAL m.BUP YEAR)) = ?thn "
                       "ORDER BY m.TGLLHR, m.NIP")
            .arg(newest.condition(jab, QStringLiteral("T"), reference::RowChoice::Form::PerCode)),
        p, st);
}

// The KDSTAPEG column of the result holds a text and not the stored code: 3 becomes CPNS, and
// every other value, NULL included, becomes PNS. Within the unit the highest rank code comes
// first, then the larger allowances, with NIP making the order stable.
db::ResultSet satkerList(db::Connection& c, const QString& kdsatker, db::ExecResult* st) {
    return c.query(QStringLiteral("SELECT NIP, NAMA, TGLLHR, TMTCAPEG, JISTRI, JANAK, "
                                  "CASE WHEN KDSTAPEG = 3 THEN 'CPNS' ELSE 'PNS' END AS KDSTAPEG, "
                                  "KDPANGKAT, GAPOK, MASKER, PRSNGAPOK, TJESELON, TJFUNGSI, BUP "
                                  "FROM MSTPEGAWAI WHERE KDSATKER = ?kd "
                                  "ORDER BY KDPANGKAT DESC, TJESELON DESC, TJFUNGSI DESC, NIP"),
                   {{QStringLiteral("kd"), kdsatker}}, st);
}


// Only one of the two dates counts for a kind, so the other may stay unset.
QDate stopListDate(const StopListQuery& q) { return plannedKind(q.kind) ? q.planned : q.month; }

// Both forms share one BETWEEN query. For a planned kind the range is a single day; otherwise it
// runs from q.month to the end of that month, for example 01-02-2024 to 29-02-2024. The start is
// taken as given, so q.month must be the first of the month or earlier stop dates are missed.
db::ResultSet stopList(db::Connection& c, const StopListQuery& q, db::ExecResult* st) {
    const QDate d = stopListDate(q);
    QDate from = d, to = d;
    if (!plannedKind(q.kind) && d.isValid()) to = QDate(d.year(), d.month(), d.daysInMonth());
    if (!d.isValid()) {
        // A missing date counts as a successful, empty result. The column names must match the
        // SELECT below, so that a caller reading columns by name sees the same shape in both
        // cases.
        if (st) st->ok = true;
        return db::ResultSet(QStringList{"NIP", "NAMA", "TGLLHR", "KDPANGKAT", "GAPOK", "NMSTAPEG", "KDSATKER", "NMSATKER"});
    }
    // The access test is an EXISTS and not a join, so several USER_AKSES rows for one SKPD cannot
    // repeat an employee. The joins to STAPEG_TBL and SATKER_TBL are inner ones: an employee whose
    // status or unit code has no row there is not listed.
    return c.query(QStringLiteral("SELECT m.NIP, m.NAMA, m.TGLLHR, m.KDPANGKAT, m.GAPOK, s.NMSTAPEG, m.KDSATKER, t.NMSATKER "
                                  "FROM MSTPEGAWAI m "
                                  "JOIN STAPEG_TBL s ON s.KDSTAPEG = m.KDSTAPEG "
                                  "JOIN SATKER_TBL t ON t.KDSATKER = m.KDSATKER "
                                  "WHERE m.TMTSTOP BETWEEN ?dari AND ?sampai "
                                  "AND EXISTS (SELECT 1 FROM USER_AKSES u WHERE u.PEMAKAI = ?user AND u.KDSKPD = m.KDSKPD) "
                                  "ORDER BY m.KDSATKER, m.NIP"),
                   {{QStringLiteral("dari"), from}, {QStringLiteral("sampai"), to}, {QStringLiteral("user"), q.user}}, st);
}

// The columns line up only for names of up to 50 characters, because leftJustified pads but does
// not cut. Such a line is 71 characters long with a two-digit age: 50 + 1 + 10 for the date, 3 for
// the opening bracket, 2 for the age and 5 for the ending.
QString birthdayLine(const QString& nama, const QDate& born, const QDate& day) {
    const int age = carimasa(born, day);
    return nama.leftJustified(50, QLatin1Char(' ')) + QLatin1Char(' ') + born.toString(QStringLiteral("dd-MM-yyyy")) +
           QStringLiteral("  (") + QString::number(age).rightJustified(2, QLatin1Char(' ')) + QStringLiteral(" thn)");
}

// Day and month must both match exactly, so someone born on 29 February appears only when `day` is
// a 29 February. With an invalid day no query runs and *st stays as the caller set it.
QStringList birthdayLines(db::Connection& c, const QDate& day, db::ExecResult* st) {
    QStringList lines;
    if (!day.isValid()) return lines;
    const db::ResultSet rs = c.query(QStringLiteral("SELECT NAMA, TGLLHR FROM MSTPEGAWAI "
                                                    "WHERE MONTH(TGLLHR) = ?bln AND DAYOFMONTH(TGLLHR) = ?tgl "
                                                    "ORDER BY TGLLHR, NAMA"),
                                     {{QStringLiteral("bln"), day.month()}, {QStringLiteral("tgl"), day.day()}}, st);
    for (int r = 0; r < rs.rowCount(); ++r)
        lines << birthdayLine(rs.rawText(r, QStringLiteral("NAMA")), rs.date(r, QStringLiteral("TGLLHR")), day);
    return lines;
}

// The two queries are independent: when the master has no row for the NIP, the name and dates stay
// empty but stored payroll lines are still returned.
SalaryHistory salaryHistory(db::Connection& c, const QString& nip) {
    SalaryHistory h;
    const db::ResultSet m = c.query(QStringLiteral("SELECT NAMA, TGLLHR, TMTCAPEG FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                    {{QStringLiteral("nip"), nip}});
    if (!m.isEmpty()) {
        h.nama = m.text(0, QStringLiteral("NAMA"));
        h.tgllhr = m.date(0, QStringLiteral("TGLLHR"));
        h.tmtcapeg = m.date(0, QStringLiteral("TMTCAPEG"));
    }
    // The inner join drops a payroll line whose KDJNSTRANS has no row in JENISGAJI_TBL.
    h.lines = c.query(QStringLiteral("SELECT f.NIP, f.TGLGAJI, j.NMGAJI, f.KDJNSTRANS FROM FGAJI f "
                                     "JOIN JENISGAJI_TBL j ON j.KDGAJI = f.KDJNSTRANS "
                                     "WHERE f.NIP = ?nip ORDER BY f.TGLGAJI DESC, f.KDJNSTRANS"),
                      {{QStringLiteral("nip"), nip}});
    return h;
}

db::ResultSet salaryLine(db::Connection& c, const QString& nip, const QDate& tglgaji, int kind) {
    return c.query(QStringLiteral("SELECT * FROM FGAJI WHERE NIP = ?nip AND TGLGAJI = ?tgl AND KDJNSTRANS = ?kind"),
                   {{QStringLiteral("nip"), nip}, {QStringLiteral("tgl"), tglgaji}, {QStringLiteral("kind"), kind}});
}

// The order of the tests is the rule: with both allowances above 0 the position name is returned.
// An eselon allowance alone with code "32" gives "Eselon 32". skppTitle in skpp.cpp ranks them the
// other way round and goes by codes, not amounts.
QString letterTitle(int64_t tjeselon, int64_t tjfungsi, const QString& kdeselon, const QString& nmjabatan) {
    if (tjfungsi > 0) return nmjabatan;
    if (tjeselon > 0) return QStringLiteral("Eselon ") + kdeselon.trimmed();
    return QStringLiteral("Staff");
}

IncomeLetter incomeLetter(db::Connection& c, const QString& nip) {
    IncomeLetter l;
    l.line = c.query(QStringLiteral("SELECT * FROM FGAJI WHERE NIP = ?nip AND KDJNSTRANS = 1 ORDER BY TGLGAJI DESC LIMIT 1"),
                     {{QStringLiteral("nip"), nip}});
    // Without a regular payroll line the letter still gets printable texts, and the rank and
    // position lookups are skipped.
    if (l.line.isEmpty()) {
        l.jabatan = QStringLiteral("Staff");
        l.golongan = QStringLiteral(" / ");
        return l;
    }
    const QDate tgl = l.line.date(0, QStringLiteral("TGLGAJI"));
    const int64_t tjfungsi = l.line.money(0, QStringLiteral("TJFUNGSI"));
    // The position is looked up at the date of the payroll line, not today, so the title fits the
    // salary shown. The query is saved when there is no functional allowance, since letterTitle
    // then ignores the name.
    l.jabatan = letterTitle(l.line.money(0, QStringLiteral("TJESELON")), tjfungsi, l.line.text(0, QStringLiteral("KDESELON")),
                            tjfungsi > 0 ? positionName(c, l.line.text(0, QStringLiteral("KDFUNGSI")), tgl) : QString());
    const db::ResultSet p = c.query(QStringLiteral("SELECT NMPANGKAT, NMGOL FROM PANGKAT_TBL WHERE KDPANGKAT = ?kd"),
                                    {{QStringLiteral("kd"), l.line.text(0, QStringLiteral("KDPANGKAT"))}});
    l.golongan = p.text(0, QStringLiteral("NMPANGKAT")).trimmed() + QStringLiteral(" / ") + p.text(0, QStringLiteral("NMGOL")).trimmed();
    return l;
}

// The kind numbers must stay the same as in masterChanges, whose result columns differ by kind.
QString mutationLayout(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("MUTGAPOK");
    case 2: return QStringLiteral("MUTJIWA");
    case 3: return QStringLiteral("MUTTUNJANGAN");
    case 4: return QStringLiteral("MUTSATKER");
    default: return {};
    }
}

// Works in two steps: find the latest regular run strictly before `month`, then compare its lines
// with the present master. With runs on 01-03 and 01-04, a month of 01-04 compares with 01-03.
// *compared is cleared first and becomes a null date when there is no earlier run.
db::ResultSet masterChanges(db::Connection& c, const QDate& month, int kind, QDate* compared, db::ExecResult* st) {
    if (compared) *compared = QDate();
    const QVariant last = c.scalar(QStringLiteral("SELECT MAX(TGLGAJI) FROM FGAJI WHERE KDJNSTRANS = 1 AND TGLGAJI < ?tgl"),
                                   {{QStringLiteral("tgl"), month}}, st);
    const QDate l = db::valueDate(last);
    if (compared) *compared = l;
    QString select, join, differs;
    // In each kind a column ending in 1 holds the value of the run and the plain name that of the
    // master; kind 4 gives the two unit names instead. COALESCE makes NULL equal to 0 or an empty
    // text, and lets NULL against a real value count as a difference, which a bare <> would not.
    switch (kind) {
    case 1:
        select = "m.KDSATKER, s.NMSATKER, m.NIP, m.NAMA, f.KDPANGKAT AS KDPANGKAT1, f.GAPOK AS GAPOK1, m.KDPANGKAT, m.GAPOK";
        // GAPOK is displayed but not compared: a line is listed when MASKER, PRSNGAPOK or
        // KDPANGKAT differs.
        differs = "COALESCE(f.MASKER, 0) <> COALESCE(m.MASKER, 0) OR COALESCE(f.PRSNGAPOK, 0) <> COALESCE(m.PRSNGAPOK, 0) "
                  "OR COALESCE(f.KDPANGKAT, '') <> COALESCE(m.KDPANGKAT, '')";
        break;
    case 2:
        select = "m.KDSATKER, s.NMSATKER, m.NIP, m.NAMA, f.JISTRI AS JISTRI1, f.JANAK AS JANAK1, m.JISTRI, m.JANAK";
        differs = "COALESCE(f.JISTRI, 0) <> COALESCE(m.JISTRI, 0) OR COALESCE(f.JANAK, 0) <> COALESCE(m.JANAK, 0)";
        break;
    case 3:
        select = "m.KDSATKER, s.NMSATKER, m.NIP, m.NAMA, f.TJESELON AS TJESELON1, f.TJFUNGSI AS TJFUNGSI1, "
                 "f.TJKHUSUS AS TJKHUSUS1, m.TJESELON, m.TJFUNGSI, m.TJKHUSUS";
        differs = "COALESCE(f.TJESELON, 0) <> COALESCE(m.TJESELON, 0) OR COALESCE(f.TJFUNGSI, 0) <> COALESCE(m.TJFUNGSI, 0) "
                  "OR COALESCE(f.TJKHUSUS, 0) <> COALESCE(m.TJKHUSUS, 0)";
        break;
    case 4:
        select = "m.KDSATKER, m.NIP, m.NAMA, COALESCE(so.NMSATKER, '') AS SATKERLAMA, COALESCE(sn.NMSATKER, '') AS SATKERBARU";
        // Left joins keep a move in the list even when the old or new unit code has no row in
        // SATKER_TBL; its name is then empty.
        join = "LEFT JOIN SATKER_TBL so ON so.KDSATKER = f.KDSATKER LEFT JOIN SATKER_TBL sn ON sn.KDSATKER = m.KDSATKER ";
        differs = "COALESCE(f.KDSATKER, '') <> COALESCE(m.KDSATKER, '')";
        break;
    default:
        return {};
    }
    if (kind != 4) join = "JOIN SATKER_TBL s ON s.KDSATKER = m.KDSATKER ";
    // The parentheses around %3 are needed, because the conditions are joined with OR and would
    // otherwise escape the date and run filters. Employees without a line in the compared run do
    // not appear.
    const QString sql = QStringLiteral("SELECT %1 FROM FGAJI f JOIN MSTPEGAWAI m ON m.NIP = f.NIP %2"
                                       "WHERE f.KDJNSTRANS = 1 AND f.TGLGAJI = ?l AND (%3) ORDER BY m.KDSATKER, m.NIP")
                            .arg(select, join, differs);
    // Without a monthly run before the date the list is empty, with its columns.
    return c.query(sql, {{QStringLiteral("l"), l.isValid() ? QVariant(l) : QVariant(QDate(1, 1, 1))}}, st);
}

}  // namespace vendaro::history
