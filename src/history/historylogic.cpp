/*
 * Checks and stores the rows of an employee's histories and keeps the matching columns of
 * MSTPEGAWAI in step with them. For the dated histories a DatedRules object per kind supplies the
 * columns, the facts to read, the ordered checks and the values to copy; saveDated() is the one
 * routine that runs them. Education entries have their own save and delete, which derive the
 * master's PENDIDIKAN again from the rows left in the history. The saves and the education delete
 * write inside a transaction, so history and master change together.
 */
#include "history/historylogic.h"

#include "employees/pension.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::history {

namespace {

QString text(const QVariant& v) { return db::valueText(v).trimmed(); }
// Empty text and text that is not a whole number both give 0, so the checks built on this treat
// them like a missing value.
qint64 number(const QVariant& v) { return text(v).toLongLong(); }
bool noDate(const QVariant& v) { return !db::valueDate(v).isValid(); }
bool noText(const QVariant& v) { return text(v).isEmpty(); }
// Lets an empty or NULL code count as the "no position" code, so callers compare against one value
// only.
QString orDefault(const QVariant& v, const QString& none) {
    const QString t = text(v);
    return t.isEmpty() ? none : t;
}

const QString kMonth = QStringLiteral("TMTGAJI");

// The latest tariff row's PENSIUN of a position code: invalid when the code is not in the table.
QVariant pensionOf(const ReadOnlyDb& ro, const char* table, const QString& code) {
    // The table name is put into the text because an SQL parameter can't stand for an identifier;
    // callers here pass fixed names only. The code itself is bound.
    const db::ResultSet rs = ro.query(QStringLiteral("SELECT PENSIUN FROM %1 WHERE KDJABATAN = ?k ORDER BY TMTJABATAN DESC LIMIT 1")
                                          .arg(QLatin1String(table)),
                                      {{QStringLiteral("k"), code}});
    if (rs.isEmpty()) return {};
    // A NULL age becomes 0, so an invalid result means only that no row was found. The checks on
    // PENSIUN rely on that difference.
    return rs.isNull(0, QStringLiteral("PENSIUN")) ? QVariant(0) : QVariant(static_cast<qlonglong>(rs.integer(0, QStringLiteral("PENSIUN"))));
}

// The retirement age of an employee who leaves a position that set his own:
// that of the special position he holds, else the ordinary one.
QVariant ageWithoutPosition(const ReadOnlyDb& ro, const QVariant& kdtjkhusus) {
    const QString khusus = orDefault(kdtjkhusus, QStringLiteral("00000"));
    const QVariant k = khusus != QLatin1String("00000") ? pensionOf(ro, "JABATANKHUSUS_TBL", khusus) : QVariant();
    // An unknown code or an age of 0 falls back to the ordinary age. With KDTJKHUSUS empty or
    // "00000" the table is not read at all.
    return k.isValid() && number(k) > 0 ? k : QVariant(employees::pensionAge(std::nullopt));
}

// Tests the first character only: "11" and "22" match, while "31", "00" and an empty code do not.
bool startsEselonIorII(const QString& code) {
    return code.startsWith(QLatin1Char('1')) || code.startsWith(QLatin1Char('2'));
}

const QStringList kDecree = {QStringLiteral("TGLSKEP"), QStringLiteral("NOMORSKEP"), QStringLiteral("PENERBITSKEP"),
                             QStringLiteral("KETERANGAN")};

DatedRules gapokRules() {
    DatedRules r;
    r.kind = Dated::Gapok;
    r.columns = {QStringLiteral("KDSTAPEG"), QStringLiteral("KDPANGKAT"), QStringLiteral("GAPOK"), QStringLiteral("MASKER"),
                 QStringLiteral("PRSNGAPOK"), QStringLiteral("TMTTABEL"), QStringLiteral("TGLSKEP"), QStringLiteral("NOMORSKEP"),
                 QStringLiteral("PENERBITSKEP"), QStringLiteral("KETERANGAN"), QStringLiteral("TMT")};
    // The order is the order in which the user meets the messages, since only the first failing
    // check is reported.
    r.checks = {
        {[](const QVariantMap& v, const QVariantMap&) { return number(v.value("GAPOK")) == 0; }, QStringLiteral("GAJI POKOK HARUS DIISI"),
         Notice::Box},
        {[](const QVariantMap& v, const QVariantMap&) { return noDate(v.value("TGLSKEP")); }, QStringLiteral("TGL SKEP HARUS DIISI"),
         Notice::Box},
        {[](const QVariantMap& v, const QVariantMap&) { return noDate(v.value("TMT")); }, QStringLiteral("TMT HARUS DIISI"), Notice::Box},
        {[](const QVariantMap& v, const QVariantMap&) { return noDate(v.value(kMonth)); }, QStringLiteral("TMT BERLAKU HARUS DI ISI !")},
        {[](const QVariantMap& v, const QVariantMap&) { return noText(v.value("KDPANGKAT")); }, QStringLiteral("PANGKAT HARUS DI ISI !")},
        // The percentage may stay empty only for the statuses 5 to 9, tested on the code's text.
        {[](const QVariantMap& v, const QVariantMap&) {
             const QString status = text(v.value("KDSTAPEG")).remove(QLatin1Char(' '));
             // contains() is true for an empty string, so without the isEmpty() test a missing
             // status would pass as exempt. Status "7" may leave the percentage empty; status "4"
             // may not.
             const bool exempt = !status.isEmpty() && QStringLiteral("56789").contains(status);
             return db::valueDecimal(v.value("PRSNGAPOK")).value_or(Decimal()).isZero() && !exempt;
         },
         QStringLiteral("PROSENTASE GAJI HARUS DI ISI !")},
        {[](const QVariantMap& v, const QVariantMap&) { return noText(v.value("KDSTAPEG")); }, QStringLiteral("STATUS PEGAWAI HARUS DI ISI !")},
    };
    // BUP is not among the copied columns, so saving a basic-pay row leaves the retirement age as
    // it is.
    r.masterCopy = [](const QVariantMap& v, const QVariantMap&) {
        QVariantMap m;
        for (const char* c : {"KDSTAPEG", "KDPANGKAT", "GAPOK", "MASKER", "PRSNGAPOK", "TMTTABEL"}) m.insert(QLatin1String(c), v.value(QLatin1String(c)));
        return m;
    };
    return r;
}

DatedRules fungsionalRules() {
    DatedRules r;
    r.kind = Dated::Fungsional;
    r.columns = QStringList{QStringLiteral("KDFUNGSI"), QStringLiteral("TJFUNGSI")} + kDecree;
    r.masterFacts = {QStringLiteral("KDESELON"), QStringLiteral("KDTJKHUSUS")};
    // Runs after the master facts are loaded, because the fallback needs KDTJKHUSUS from them. The
    // age found goes into PENSIUN, which the last check tests and masterCopy writes to BUP.
    r.gather = [](const ReadOnlyDb& ro, const QVariantMap& v, QVariantMap& f) {
        const QString code = text(v.value("KDFUNGSI"));
        QVariant pension = pensionOf(ro, "JABATAN_TBL", code);
        // Ending the position while the table holds no row for "no position".
        if (!pension.isValid() && code == QLatin1String("00000")) pension = ageWithoutPosition(ro, f.value("KDTJKHUSUS"));
        f.insert(QStringLiteral("PENSIUN"), pension);
    };
    r.checks = {
        {[](const QVariantMap& v, const QVariantMap&) { return noDate(v.value(kMonth)); }, QStringLiteral("TMT BERLAKU HARUS DI ISI !")},
        {[](const QVariantMap& v, const QVariantMap&) { return noText(v.value("KDFUNGSI")); }, QStringLiteral("KODE TUNJ FUNGSI HARUS DI ISI !")},
        {[](const QVariantMap& v, const QVariantMap& f) {
             return orDefault(f.value("KDESELON"), QStringLiteral("00")) != QLatin1String("00") && text(v.value("KDFUNGSI")) != QLatin1String("00000");
         },
         QStringLiteral("YBS MEMILIKI TUNJ ESELON !")},
        {[](const QVariantMap&, const QVariantMap& f) { return !f.value("PENSIUN").isValid(); }, QStringLiteral("KODE TUNJ FUNGSI TIDAK TERDAFTAR !")},
    };
    r.masterCopy = [](const QVariantMap& v, const QVariantMap& f) {
        return QVariantMap{{QStringLiteral("KDFUNGSI"), v.value("KDFUNGSI")},
                           {QStringLiteral("TJFUNGSI"), v.value("TJFUNGSI")},
                           {QStringLiteral("BUP"), f.value("PENSIUN")}};
    };
    return r;
}

DatedRules eselonRules() {
    DatedRules r;
    r.kind = Dated::Eselon;
    r.columns = QStringList{QStringLiteral("KDESELON"), QStringLiteral("TJESELON")} + kDecree;
    // KDESELON is also a column of the row: the fact is the eselon held before the save, the row's
    // value the new one. masterCopy needs both to see a change of level.
    r.masterFacts = {QStringLiteral("BUP"), QStringLiteral("KDSTAPEG"), QStringLiteral("KDFUNGSI"), QStringLiteral("KDESELON"),
                     QStringLiteral("KDTJKHUSUS")};
    r.gather = [](const ReadOnlyDb& ro, const QVariantMap&, QVariantMap& f) {
        f.insert(QStringLiteral("BUP_TANPA_JABATAN"), ageWithoutPosition(ro, f.value("KDTJKHUSUS")));
    };
    const QString failed = QStringLiteral("\nPENYIMPANAN GAGAL");
    r.checks = {
        {[](const QVariantMap& v, const QVariantMap&) { return noDate(v.value(kMonth)); }, QStringLiteral("TMT BERLAKU GAJI HARUS DIISI !")},
        {[](const QVariantMap& v, const QVariantMap&) { return noText(v.value("KDESELON")); }, QStringLiteral("KODE ESELON HARUS DIISI !") + failed},
        {[](const QVariantMap& v, const QVariantMap& f) {
             return text(v.value("KDESELON")) != QLatin1String("00") &&
                    orDefault(f.value("KDFUNGSI"), QStringLiteral("00000")) != QLatin1String("00000");
         },
         QStringLiteral("PEGAWAI MENDAPAT TUNJ. FUNGSIONAL") + failed},
        {[](const QVariantMap& v, const QVariantMap& f) {
             return text(v.value("KDESELON")) != QLatin1String("00") && text(f.value("KDSTAPEG")) == QLatin1String("3");
         },
         QStringLiteral("STATUS MASIH CALON PEGAWAI !") + failed},
    };
    r.masterCopy = [](const QVariantMap& v, const QVariantMap& f) {
        const QString code = text(v.value("KDESELON"));
        QVariant bup = f.value("BUP");
        if (startsEselonIorII(code)) {
            bup = 60;
        } else if (startsEselonIorII(text(f.value("KDESELON")))) {
            // Leaving eselon I or II gives back the ordinary age, or the held special position's.
            bup = f.value("BUP_TANPA_JABATAN");
        }
        return QVariantMap{{QStringLiteral("KDESELON"), v.value("KDESELON")},
                           {QStringLiteral("TJESELON"), v.value("TJESELON")},
                           {QStringLiteral("BUP"), bup}};
    };
    return r;
}

DatedRules fungsiKhususRules() {
    DatedRules r;
    r.kind = Dated::FungsiKhusus;
    r.columns = QStringList{QStringLiteral("KDTJKHUSUS"), QStringLiteral("TJKHUSUS")} + kDecree;
    r.masterFacts = {QStringLiteral("KDESELON"), QStringLiteral("KDFUNGSI"), QStringLiteral("BUP")};
    r.gather = [](const ReadOnlyDb& ro, const QVariantMap& v, QVariantMap& f) {
        const QString code = text(v.value("KDTJKHUSUS"));
        QVariant pension = pensionOf(ro, "JABATANKHUSUS_TBL", code);
        // Ending the special position while the table holds no row for "no position".
        if (!pension.isValid() && code == QLatin1String("00000")) pension = ageWithoutPosition(ro, code);
        f.insert(QStringLiteral("PENSIUN"), pension);
    };
    r.checks = {
        {[](const QVariantMap& v, const QVariantMap&) { return noDate(v.value(kMonth)); }, QStringLiteral("TMT BERLAKU HARUS DI ISI !")},
        {[](const QVariantMap& v, const QVariantMap&) { return noDate(v.value("TGLSKEP")); }, QStringLiteral("TANGGAL SKEP HARUS DI ISI !")},
        {[](const QVariantMap& v, const QVariantMap&) { return noText(v.value("KDTJKHUSUS")); }, QStringLiteral("KODE TUNJ FUNGSI HARUS DI ISI !")},
        {[](const QVariantMap& v, const QVariantMap& f) {
             return orDefault(f.value("KDESELON"), QStringLiteral("00")) != QLatin1String("00") &&
                    text(v.value("KDTJKHUSUS")) != QLatin1String("00000");
         },
         QStringLiteral("YBS MEMILIKI TUNJ ESELON !")},
        {[](const QVariantMap&, const QVariantMap& f) { return !f.value("PENSIUN").isValid(); }, QStringLiteral("KODE TUNJ FUNGSI TIDAK TERDAFTAR !")},
    };
    r.masterCopy = [](const QVariantMap& v, const QVariantMap& f) {
        // A functional position's retirement age stays.
        const bool functional = orDefault(f.value("KDFUNGSI"), QStringLiteral("00000")) != QLatin1String("00000");
        // With KDFUNGSI "00000" or empty the special position's age is written. With a functional
        // code the BUP read from the master is written back, which changes nothing.
        return QVariantMap{{QStringLiteral("KDTJKHUSUS"), v.value("KDTJKHUSUS")},
                           {QStringLiteral("TJKHUSUS"), v.value("TJKHUSUS")},
                           {QStringLiteral("BUP"), functional ? f.value("BUP") : f.value("PENSIUN")}};
    };
    return r;
}

DatedRules jiwaRules() {
    DatedRules r;
    r.kind = Dated::Jiwa;
    r.columns = {QStringLiteral("KDSTAWIN"), QStringLiteral("JISTRI"), QStringLiteral("JANAK"), QStringLiteral("KETERANGAN")};
    // This kind names no master facts; the NIP used here is the one saveDated() puts into the
    // facts before anything else.
    r.gather = [](const ReadOnlyDb& ro, const QVariantMap&, QVariantMap& f) {
        f.insert(QStringLiteral("MEMBERS"), ro.scalar(QStringLiteral("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?nip AND KDHUBKEL <> '00'"),
                                                      {{QStringLiteral("nip"), f.value("NIP")}}));
    };
    r.checks = {
        {[](const QVariantMap& v, const QVariantMap&) { return noDate(v.value(kMonth)); }, QStringLiteral("TMT BERLAKU HARUS DI ISI !")},
        {[](const QVariantMap& v, const QVariantMap& f) {
             return number(v.value("KDSTAWIN")) == 1 && number(v.value("JISTRI")) + number(v.value("JANAK")) > 0 &&
                    number(f.value("MEMBERS")) == 0;
         },
         QStringLiteral("STATUS KAWIN SALAH !")},
        {[](const QVariantMap& v, const QVariantMap&) { return number(v.value("KDSTAWIN")) == 3 && number(v.value("JISTRI")) > 0; },
         QStringLiteral("STATUS KAWIN SALAH !")},
        {[](const QVariantMap& v, const QVariantMap&) { return number(v.value("KDSTAWIN")) <= 0; }, QStringLiteral("STATUS KAWIN HARUS DI ISI !")},
    };
    r.masterCopy = [](const QVariantMap& v, const QVariantMap&) {
        return QVariantMap{{QStringLiteral("KDSTAWIN"), v.value("KDSTAWIN")},
                           {QStringLiteral("JISTRI"), v.value("JISTRI")},
                           {QStringLiteral("JANAK"), v.value("JANAK")}};
    };
    return r;
}

// Widths of the typed text columns, with the captions that name them.
struct TextColumn {
    const char* column;
    int width;
    const char* caption;
};

// Returns the first refusal text, or an empty string when the texts fit. Only the remark's width
// depends on the kind: 100 for Jiwa, 50 for the others.
QString textRefusals(Dated kind, const QVariantMap& row) {
    const int remark = kind == Dated::Jiwa ? 100 : 50;
    const TextColumn cols[] = {{"NOMORSKEP", 50, "Nomor Keputusan"}, {"PENERBITSKEP", 50, "Penerbit Skep"}, {"KETERANGAN", remark, "Catatan"}};
    for (const TextColumn& c : cols) {
        // Not every kind has these columns; Jiwa has only the remark, so a column absent from the
        // row is passed over.
        if (!row.contains(QLatin1String(c.column))) continue;
        const QString r = db::textRefusal(db::valueText(row.value(QLatin1String(c.column))), c.width, QLatin1String(c.caption));
        if (!r.isEmpty()) return r;
    }
    return {};
}

// The histories tell of their saves by toast unless a check says otherwise.
Outcome refused(const QString& t, Notice n = Notice::Toast) { return {.kind = Outcome::Kind::Refused, .text = t, .notice = n}; }
Outcome failed(const QString& t) { return {.kind = Outcome::Kind::Failed, .text = t, .notice = Notice::Toast}; }
// A lost connection replaces the given message, so the user learns the cause and not just that the
// save or delete failed.
Outcome failedWith(const db::ExecResult& r, const QString& t) { return failed(db::isConnectionLost(r) ? kConnectionLost : t); }
Outcome done(const QString& t, bool masterChanged) {
    return {.kind = Outcome::Kind::Done, .text = t, .notice = Notice::Toast, .masterChanged = masterChanged};
}

// Takes its own copy of the list, so the caller's parameters stay without the nip entry.
db::Params withNip(db::Params p, const QString& nip) {
    p.push_back({QStringLiteral("nip"), nip});
    return p;
}

}  // namespace

const DatedRules& datedRules(Dated kind) {
    // Built on the first call and kept until the program ends. Pointers to its checks, such as
    // those from firstRefusal(), therefore stay valid.
    static const DatedRules all[] = {gapokRules(), fungsionalRules(), eselonRules(), fungsiKhususRules(), jiwaRules()};
    for (const DatedRules& r : all)
        if (r.kind == kind) return r;
    // A kind without an entry in the table would get the Gapok rules, so a new kind must be added
    // above.
    return all[0];
}

// Returns the failing check with the lowest position, or null when the row may be saved. The
// pointer leads into rules and is valid only as long as they are.
const Check* firstRefusal(const DatedRules& rules, const QVariantMap& row, const QVariantMap& facts) {
    for (const Check& c : rules.checks)
        if (c.fails(row, facts)) return &c;
    return nullptr;
}

// Works in a fixed order: right to edit, facts, checks, text widths, and only then the transaction
// with its writes. A refusal therefore happens before anything is written. Inside the transaction,
// afterChecks runs first, then the history row, then the master.
Outcome saveDated(db::Connection& c, bool mayEdit, Dated kind, const QString& nip, const QVariantMap& row,
                  const std::function<db::ExecResult(db::Connection&)>& afterChecks) {
    if (!mayEdit) return refused(kNoRight);
    const DatedRules& rules = datedRules(kind);
    const ReadOnlyDb ro(c);

    // NIP is set first because gather functions may need it, and because it must be there even for
    // a kind without master facts.
    QVariantMap facts{{QStringLiteral("NIP"), nip}};
    if (!rules.masterFacts.isEmpty()) {
        const db::ResultSet m = ro.query(QStringLiteral("SELECT %1 FROM MSTPEGAWAI WHERE NIP = ?nip").arg(rules.masterFacts.join(QStringLiteral(", "))),
                                         {{QStringLiteral("nip"), nip}});
        // With no master row each fact is still inserted, as a null value, which the checks read
        // as an empty code.
        for (const QString& col : rules.masterFacts) facts.insert(col, m.isEmpty() ? QVariant() : m.value(0, col));
    }
    // Must follow the master facts, which it reads, and precede the checks, which use what it
    // adds.
    if (rules.gather) rules.gather(ro, row, facts);
    if (const Check* no = firstRefusal(rules, row, facts)) return refused(no->text, no->notice);
    const QString tooLong = textRefusals(kind, row);
    if (!tooLong.isEmpty()) return refused(tooLong, Notice::Box);

    // Valid at this point, since each kind's checks refuse a row without TMTGAJI.
    const QDate month = db::valueDate(row.value(kMonth));
    const QString table = datedTable(kind);
    db::Transaction tx(c);
    if (!tx.ok()) return failed(kSaveFailed);

    // The further work commits with the row or not at all.
    if (afterChecks) {
        const db::ExecResult pre = afterChecks(c);
        if (!pre.ok) return failedWith(pre, kSaveFailed);
    }

    // One statement: insert, or overwrite the row of the month.
    QStringList cols{kMonth, QStringLiteral("NIP")}, marks{QStringLiteral("?tmtgaji"), QStringLiteral("?nip")}, sets;
    db::Params params{{QStringLiteral("tmtgaji"), month}};
    for (const QString& col : rules.columns) {
        cols << col;
        // Markers are the lower-case column names, matching the parameters below. KDESELON adds
        // the marker "?kdeselon" and the update "KDESELON = VALUES(KDESELON)".
        marks << QLatin1Char('?') + col.toLower();
        sets << QStringLiteral("%1 = VALUES(%1)").arg(col);
        params.push_back({col.toLower(), row.value(col)});
    }
    db::ExecResult w = c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON DUPLICATE KEY UPDATE %4")
                                  .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), sets.join(QStringLiteral(", "))),
                              withNip(params, nip));
    if (!w.ok) return failedWith(w, kSaveFailed);

    // A later row keeps the master: re-saving an older decree must not undo a newer one.
    db::ExecResult st;
    // Strictly later, so the row just written does not count itself. Saving March while a June row
    // exists gives 1 and the master stays; saving June again gives 0 and the master follows.
    const QVariant later = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP = ?nip AND TMTGAJI > ?m").arg(table),
                                    {{QStringLiteral("nip"), nip}, {QStringLiteral("m"), month}}, &st);
    // Without this test a failed count would read as 0 and let an older row overwrite the master.
    if (!st.ok) return failedWith(st, kSaveFailed);
    const bool keepMaster = number(later) > 0;

    if (!keepMaster) {
        const QVariantMap copy = rules.masterCopy(row, facts);
        QStringList mset;
        // The names m and nip are taken by the statement itself, so no column copied to the master
        // may be called M or NIP.
        db::Params mp{{QStringLiteral("m"), month}};
        for (auto it = copy.cbegin(); it != copy.cend(); ++it) {
            mset << QStringLiteral("%1 = ?%2").arg(it.key(), it.key().toLower());
            mp.push_back({it.key().toLower(), it.value()});
        }
        // Records the month from which the copied values apply, in the same statement as the
        // values.
        mset << QStringLiteral("TMTBERLAKU = ?m");
        w = c.exec(QStringLiteral("UPDATE MSTPEGAWAI SET %1 WHERE NIP = ?nip").arg(mset.join(QStringLiteral(", "))), withNip(mp, nip));
        if (!w.ok) return failedWith(w, kSaveFailed);
    }
    if (!tx.commit()) return failed(kSaveFailed);
    // When the master was left alone the text says so in a second line, and masterChanged is
    // false.
    return done(keepMaster ? kSaved + QLatin1Char('\n') + kMasterKept : kSaved, !keepMaster);
}

Outcome deleteDated(db::Connection& c, bool mayEdit, Dated kind, const QString& nip, const QDate& month) {
    // Without a valid month there is no row to name, so a default Outcome is returned, even before
    // the right is tested.
    if (!month.isValid()) return {};
    if (!mayEdit) return refused(kNoRight);
    const db::ExecResult w = c.exec(QStringLiteral("DELETE FROM %1 WHERE NIP = ?nip AND TMTGAJI = ?m").arg(datedTable(kind)),
                                    {{QStringLiteral("nip"), nip}, {QStringLiteral("m"), month}});
    if (!w.ok) return failedWith(w, kDeleteFailed);
    // Zero rows is a successful statement, so it needs its own test to be reported as not found.
    if (w.rowsAffected == 0) return refused(kNotFound);
    // The master keeps the values it has, also those that came from this row.
    return done(kDeleted + QLatin1Char('\n') + kMasterKept, false);
}

// Rows with JNSDIDIK 1 compete by certificate date, not by level: a lower level with a later date
// wins. "IS NULL" sorts dated rows (0) before undated ones (1), so an undated row is taken only
// when no dated one exists. No match gives an empty string.
QString latestFormalEducation(const ReadOnlyDb& ro, const QString& nip) {
    const db::ResultSet rs = ro.query(QStringLiteral("SELECT T.PENDIDIKAN FROM HISTORIS_PENDIDIKAN H "
                                                     "JOIN PENDIDIKAN_TBL T ON T.KDDIDIK = H.KDDIDIK AND T.JNSDIDIK = H.JNSDIDIK "
                                                     "WHERE H.NIP = ?nip AND H.JNSDIDIK = 1 "
                                                     "ORDER BY H.TGLIJAZAH IS NULL, H.TGLIJAZAH DESC LIMIT 1"),
                                      {{QStringLiteral("nip"), nip}});
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("PENDIDIKAN"));
}

namespace {

// Sets PENDIDIKAN to the latest formal level; left alone when there is none.
db::ExecResult setEducation(db::Connection& c, const QString& nip) {
    const QString level = latestFormalEducation(ReadOnlyDb(c), nip);
    // Reports success with no rows affected, so callers carry on to the commit.
    if (level.isEmpty()) return {true, 0, {}, 0};
    return c.exec(QStringLiteral("UPDATE MSTPEGAWAI SET PENDIDIKAN = ?p WHERE NIP = ?nip"), {{QStringLiteral("p"), level}, {QStringLiteral("nip"), nip}});
}

// The <=> operator also matches NULL with NULL. With a plain equals sign an entry without a
// certificate date would never be found, and saving it again would add a second row.
const QString kSameEntry = QStringLiteral("NIP = ?nip AND JNSDIDIK = ?j AND KDDIDIK = ?k AND TGLIJAZAH <=> ?tgl");

}  // namespace

// Replaces an entry by deleting the one with the same NIP, kind, level and certificate date and
// inserting the new values. Changing one of those four makes a new entry and leaves the old one in
// place.
Outcome saveEducation(db::Connection& c, bool mayEdit, const QString& nip, const EducationEntry& e) {
    if (!mayEdit) return refused(kNoRight);
    if (e.jnsdidik <= 0 || e.kddidik <= 0) return refused(kNoEducation);
    const TextColumn cols[] = {{"NOIJAZAH", 50, "No Ijazah/Sertifikat"}, {"PENERBIT", 50, "Nama Sekolah/Institusi"}, {"CATATAN", 100, "Catatan"}};
    const QString values[] = {e.noijazah, e.penerbit, e.catatan};
    // The two arrays are read by the same index, so values must keep the order of cols; the loop
    // bound must grow with them.
    for (int i = 0; i < 3; ++i) {
        const QString r = db::textRefusal(values[i], cols[i].width, QLatin1String(cols[i].caption));
        if (!r.isEmpty()) return refused(r, Notice::Box);
    }
    const db::Params key{{QStringLiteral("nip"), nip}, {QStringLiteral("j"), e.jnsdidik}, {QStringLiteral("k"), e.kddidik},
                         {QStringLiteral("tgl"), e.tglijazah}};
    db::Transaction tx(c);
    if (!tx.ok()) return failed(kSaveFailed);
    // Deleting nothing is no error here: that is the case of a first save.
    db::ExecResult w = c.exec(QStringLiteral("DELETE FROM HISTORIS_PENDIDIKAN WHERE ") + kSameEntry, key);
    if (!w.ok) return failedWith(w, kSaveFailed);
    w = c.exec(QStringLiteral("INSERT INTO HISTORIS_PENDIDIKAN (NIP, JNSDIDIK, KDDIDIK, TMTAWAL, TMTAKHIR, NOIJAZAH, TGLIJAZAH, PENERBIT, CATATAN) "
                              "VALUES (?nip, ?j, ?k, ?awal, ?akhir, ?no, ?tgl, ?penerbit, ?catatan)"),
               {{QStringLiteral("nip"), nip}, {QStringLiteral("j"), e.jnsdidik}, {QStringLiteral("k"), e.kddidik},
                {QStringLiteral("awal"), e.tmtawal}, {QStringLiteral("akhir"), e.tmtakhir}, {QStringLiteral("no"), e.noijazah},
                {QStringLiteral("tgl"), e.tglijazah}, {QStringLiteral("penerbit"), e.penerbit}, {QStringLiteral("catatan"), e.catatan}});
    if (!w.ok) return failedWith(w, kSaveFailed);
    // Must follow the insert, because it reads the history back and has to see the new row on this
    // connection before the commit.
    w = setEducation(c, nip);
    if (!w.ok) return failedWith(w, kSaveFailed);
    if (!tx.commit()) return failed(kSaveFailed);
    return done({}, true);
}

Outcome deleteEducation(db::Connection& c, bool mayEdit, const QString& nip, int jnsdidik, int kddidik, const QDate& tglijazah) {
    if (!mayEdit) return refused(kNoRight);
    db::Transaction tx(c);
    if (!tx.ok()) return failed(kDeleteFailed);
    db::ExecResult w = c.exec(QStringLiteral("DELETE FROM HISTORIS_PENDIDIKAN WHERE ") + kSameEntry,
                              {{QStringLiteral("nip"), nip}, {QStringLiteral("j"), jnsdidik}, {QStringLiteral("k"), kddidik},
                               {QStringLiteral("tgl"), tglijazah}});
    if (!w.ok) return failedWith(w, kDeleteFailed);
    // After the delete the next latest formal entry becomes the master's PENDIDIKAN. When the last
    // formal entry goes, the master keeps the value it had.
    w = setEducation(c, nip);
    if (!w.ok) return failedWith(w, kDeleteFailed);
    if (!tx.commit()) return failed(kDeleteFailed);
    return done({}, true);
}

}  // namespace vendaro::history
