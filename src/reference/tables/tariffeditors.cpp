/*
 * Holds the definitions of the dated tariff editors and turns one of them, with a map of typed
 * values, into SQL. Typed values travel as bound parameters, while table names, column names and
 * fixed filters are put into the statement as text from the definitions. A save runs its checks,
 * then counts the matching rows inside a transaction and chooses between an update and an insert.
 * A delete checks the key, and for some tables whether employees hold the code, before it runs.
 * Refusals and server errors come back as an EditorOutcome with ok false, and showing them is left
 * to the caller.
 */
#include "reference/tables/tariffeditors.h"

#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::reference {

// The list is built on the first call and never changed, so pointers to its entries and their
// columns stay valid. Two positions carry meaning beyond display: the first column must be the
// date, which saveEditorRow requires, and the second key must be the code, which the in-use check
// binds.
const std::vector<TariffEditorDef>& tariffEditors() {
    using K = EditorKind;
    // Entries are filled by position, so a new struct field has to go where no existing entry
    // shifts, and fields left off the end take their defaults. That is why FTKD spells out
    // nullptr, {}, nullptr, nullptr, false, false before the final true: it reaches
    // keepBoxesOnDelete. In fgapok_tbl the filter and the extra insert pair must name the same
    // KDKELOMPOK, or a new row would not appear in its own grid.
    static const std::vector<TariffEditorDef> defs = {
        {"feselon_tbl", "ESELON_TBL", "Pemeliharaan Tabel Eselon", "Pemeliharaan Tarif Tunjangan Eselon",
         {{"TMTESELON", "TMT.BERLAKU", "Tmt Berlaku", K::Date, 0}, {"KDESELON", "KODE ESELON", "Kode Eselon", K::Text, 2},
          {"URAIAN", "URAIAN", "Uraian", K::Text, 60}, {"RP_ESELON", "TARIF(Rp)", "Tarif (Rp).", K::Amount, 8}},
         {"TMTESELON", "KDESELON"}, {"RP_ESELON", "URAIAN"}, {"TMTESELON", "KDESELON"},
         {{"KDESELON", "KODE ESELON HARUS DIISI"}}, "DATA TELAH DI UPDATE", nullptr, {}, "KDESELON",
         "DATA TELAH DIGUNAKAN TIDAK BISA DIHAPUS", true},
        {"fkoperasi_tbl", "KOPERASI_TBL", "Pemeliharaan Tabel Koperasi", "Pemeliharaan Tarif KOPERASI",
         {{"TMT", "TMT.BERLAKU", "Tmt Berlaku", K::Date, 0}, {"KDKOPERASI", "KD.KOPERASI", "Kode Koperasi", K::Text, 2},
          {"KETER", "URAIAN", "Uraian", K::Text, 60}, {"NILAI", "TARIF(Rp)", "Tarif (Rp).", K::Amount, 8}},
         {"TMT", "KDKOPERASI"}, {"NILAI", "KETER"}, {"TMT", "KDKOPERASI"}, {{"KDKOPERASI", "KODE KOPERASI HARUS DIISI"}}},
        {"fkorpri_tbl", "KORPRI_TBL", "Pemeliharaan Tabel KORPRI", "Pemeliharaan Tarif KORPRI",
         {{"TMT", "TMT.BERLAKU", "Tmt Berlaku", K::Date, 0}, {"KDKORPRI", "KD.KORPRI", "Kode KORPRI", K::Text, 2},
          {"KETER", "URAIAN", "Uraian", K::Text, 60}, {"NILAI", "TARIF(Rp)", "Tarif (Rp).", K::Amount, 8}},
         {"TMT", "KDKORPRI"}, {"NILAI", "KETER"}, {"TMT", "KDKORPRI"}, {{"KDKORPRI", "KODE KORPRI HARUS DIISI"}}},
        {"firdhata_tbl", "IRDHATA_TBL", "Pemeliharaan Tabel Iuran Dharma Wanita", "Pemeliharaan Tarif Iuran Dharma Wanita",
         {{"TMT", "TMT.BERLAKU", "Tmt Berlaku", K::Date, 0}, {"KDIRDHATA", "KD.IRDHATA", "Kode Iur.DW", K::Text, 2},
          {"KETER", "URAIAN", "Uraian", K::Text, 60}, {"NILAI", "TARIF(Rp)", "Tarif (Rp).", K::Amount, 8}},
         {"TMT", "KDIRDHATA"}, {"NILAI", "KETER"}, {"TMT", "KDIRDHATA"}, {{"KDIRDHATA", "KODE IRDHATA HARUS DIISI"}}},
        {"ftkd_tbl", "TKD_TBL", "Pemeliharaan Tabel TKD", "Pemeliharaan Data Tunjangan Kemahalan Daerah",
         {{"TMT", "TMT.BERLAKU", "Tmt Berlaku", K::Date, 0}, {"KDTKD", "KODE", "Kode Golongan", K::Number, 2},
          {"NMTKD", "URAIAN", "Uraian", K::Text, 60}, {"TKD", "TARIF (Rp)", "Tarif (Rp).", K::Amount, 8}},
         {"TMT", "KDTKD"}, {"NMTKD", "TKD"}, {"TMT", "KDTKD"}, {{"KDTKD", "KODE GOLONGAN HARUS DIISI"}}, "DATA TELAH DI UPDATE",
         nullptr, {}, nullptr, nullptr, false, false, true},
        {"fterpencil_tbl", "TERPENCIL_TBL", "Pemeliharaan Tabel Tunjangan Terpencil", "Pemeliharaan Data Tunjangan Daerah Terpencil",
         {{"TMTBERLAKU", "TMT.BERLAKU", "Tmt Berlaku", K::Date, 0}, {"KDDAERAH", "KODE", "Kode", K::Text, 3},
          {"NMDAERAH", "URAIAN", "Uraian", K::Text, 60}, {"TJDAERAH", "(Rp)", "Tarif (Rp).", K::Amount, 8}},
         {"TMTBERLAKU", "KDDAERAH"}, {"NMDAERAH", "TJDAERAH"}, {"TMTBERLAKU", "KDDAERAH"},
         {{"KDDAERAH", "KODE DAERAH HARUS DIISI"}, {"NMDAERAH", "URAIAN HARUS DIISI"}}, "DATA TELAH DI UPDATE", nullptr, {}, nullptr,
         nullptr, false, true},
        {"fumum_tbl", "UMUM_TBL", "Pemeliharaan Tabel Tunjangan Umum", "Pemeliharaan Tarif Tunjangan Umum",
         {{"TMTBERLAKU", "TMT.BERLAKU", "Tmt Berlaku", K::Date, 0}, {"KDGOL", "KODE GOL", "Kode Golongan", K::Text, 1},
          {"TJUMUM", "TARIF(Rp)", "Tarif (Rp).", K::Amount, 8}},
         {"TMTBERLAKU", "KDGOL"}, {"TJUMUM"}, {"TMTBERLAKU", "KDGOL"}, {{"KDGOL", "KODE GOLONGAN HARUS DIISI"}}},
        {"ffungsional_tbl", "FUNGSIONAL_TBL", "Pemeliharaan Tabel Tunjangan Fungsional", "Pemeliharaan Tarif Fungsional Khusus",
         {{"TMT_FUNGSI", "TMT.BERLAKU", "Tmt Berlaku", K::Date, 0}, {"KDFUNGSI", "KD.FUNGSI", "Kode Fungsional", K::Text, 5},
          {"NM_FUNGSI", "NAMA FUNGSI", "Nama Fungsional", K::Text, 100}, {"RP_FUNGSI", "TARIF(Rp)", "Tarif (Rp).", K::Amount, 8}},
         {"TMT_FUNGSI", "KDFUNGSI"}, {"NM_FUNGSI", "RP_FUNGSI"}, {"TMT_FUNGSI", "KDFUNGSI"}, {{"KDFUNGSI", "KODE FUNGSI HARUS DIISI"}}},
        {"fgapok_tbl", "GAPOK_TBL", "Pemeliharaan Tabel Gaji Pokok", "Pemeliharaan Data Gaji Pokok",
         {{"TMT_GAPOK", "TMT.BERLAKU", "Tmt Berlaku", K::Date, 0}, {"KDPANGKAT", "PANGKAT", "Kode Pangkat", K::Text, 2},
          {"MASKER", "MASKER", "Masker", K::Number, 2}, {"NILAI_BAWAH", "GAPOK(Rp)", "Tarif (Rp).", K::Amount, 9}},
         {"TMT_GAPOK", "KDPANGKAT", "MASKER"}, {"NILAI_BAWAH", "NILAI_ATAS"}, {"TMT_GAPOK", "MASKER", "KDPANGKAT", "NILAI_BAWAH"},
         {{"KDPANGKAT", "PANGKAT HARUS DIISI"}}, "DATA TELAH DI UPDATE", "KDKELOMPOK = 1", {"KDKELOMPOK=1"}},
        {"ftunjab_tbl", "JABATAN_TBL", "Pemeliharaan Tabel Tunjangan Jabatan", "Pemeliharaan Tabel Tunjangan Jabatan",
         {{"TMTJABATAN", "TMT_JABATAN", "TMT Jabatan", K::Date, 0}, {"KDJABATAN", "KDJAB", "Kode Jabatan", K::Text, 5},
          {"NMJABATAN", "NAMA JABATAN", "Nama Jabatan", K::Text, 100}, {"JML", "TARIF (Rp).", "Tarif (Rp).", K::Amount, 8},
          {"PENSIUN", "USIA PENSIUN", "Usia Pensiun", K::Number, 3}, {"KDFUNGSI", "KD.FUNGSI", "Kd.Fungsi", K::Number, 2}},
         {"TMTJABATAN", "KDJABATAN"}, {"NMJABATAN", "JML", "PENSIUN", "KDFUNGSI"}, {"TMTJABATAN", "KDJABATAN"},
         {{"TMTJABATAN", "TMT JABATAN HARUS DIISI"}, {"KDJABATAN", "KODE JABATAN HARUS DIISI"}, {"NMJABATAN", "NAMA JABATAN HARUS DIISI"}},
         "DATA TELAH DIRUBAH"},
    };
    return defs;
}

// Ignores case in the screen name and returns nullptr when no entry matches.
const TariffEditorDef* tariffEditor(const QString& screen) {
    for (const TariffEditorDef& s : tariffEditors())
        if (screen.compare(QLatin1String(s.screen), Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

namespace {

// Compares case exactly. A column that is written but not shown in the grid, such as NILAI_ATAS,
// gives nullptr.
const EditorColumn* columnOf(const TariffEditorDef& s, const QString& name) {
    for (const EditorColumn& c : s.columns)
        if (name == QLatin1String(c.column)) return &c;
    return nullptr;
}

// Gives the value of a column in the form the SQL and the checks both use: text trimmed, numbers
// and amounts as 64-bit integers, dates as they came. NILAI_ATAS has no box and borrows
// NILAI_BAWAH, so a typed 1500000 is stored in both. A column absent from the map becomes an empty
// text, a 0 or a null, depending on its kind.
QVariant bound(const TariffEditorDef& s, const QString& col, const EditorValues& v) {
    auto it = v.find(col);
    if (col == QLatin1String("NILAI_ATAS")) it = v.find(QStringLiteral("NILAI_BAWAH"));
    QVariant x = it == v.end() ? QVariant() : it->second;
    const EditorColumn* c = columnOf(s, col == QLatin1String("NILAI_ATAS") ? QStringLiteral("NILAI_BAWAH") : col);
    if (c && c->kind == EditorKind::Text) return x.toString().trimmed();
    if (c && (c->kind == EditorKind::Number || c->kind == EditorKind::Amount)) return x.toLongLong();
    return x;
}

// Zero counts as empty for a number but not for an amount: an amount of 0 reaches the last line as
// the text "0", so a tariff of zero can be saved.
bool isEmpty(const TariffEditorDef& s, const QString& col, const EditorValues& v) {
    const QVariant x = bound(s, col, v);
    const EditorColumn* c = columnOf(s, col);
    if (c && c->kind == EditorKind::Date) return !x.toDate().isValid();
    if (c && c->kind == EditorKind::Number) return x.toLongLong() == 0;
    return x.toString().trimmed().isEmpty();
}

// Returns the condition and appends its parameters to p, so the two must be used in the same
// statement. For the key TMT, KDKORPRI the text is "TMT = ?k_tmt AND KDKORPRI = ?k_kdkorpri". The
// fixed filter is added so that a save or delete can't touch rows the grid leaves out.
QString where(const TariffEditorDef& s, db::Params& p, const EditorValues& v) {
    QStringList w;
    for (const QString& k : s.key) {
        w << QStringLiteral("%1 = ?k_%2").arg(k, k.toLower());
        p.push_back({QStringLiteral("k_") + k.toLower(), bound(s, k, v)});
    }
    if (s.fixedFilter) w << QString::fromLatin1(s.fixedFilter);
    return w.join(QStringLiteral(" AND "));
}

EditorOutcome refusal(const QString& m) {
    EditorOutcome o;
    o.message = m;
    return o;
}

}  // namespace

// Reads the columns in grid order. For fumum_tbl the statement is SELECT TMTBERLAKU, KDGOL, TJUMUM
// FROM UMUM_TBL ORDER BY TMTBERLAKU, KDGOL.
db::ResultSet editorRows(db::Connection& conn, const TariffEditorDef& def) {
    QStringList cols;
    for (const EditorColumn& c : def.columns) cols << QString::fromLatin1(c.column);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), QString::fromLatin1(def.table));
    if (def.fixedFilter) sql += QStringLiteral(" WHERE ") + QString::fromLatin1(def.fixedFilter);
    return conn.query(sql + QStringLiteral(" ORDER BY ") + def.order.join(QStringLiteral(", ")));
}

EditorOutcome saveEditorRow(db::Connection& conn, const TariffEditorDef& def, const EditorValues& v) {
    // The editor's own checks first, in their order; an editor whose checks do
    // not name the date still refuses a row without one, after them.
    for (const EditorCheck& c : def.checks)
        if (isEmpty(def, QString::fromLatin1(c.column), v)) return refusal(QString::fromLatin1(c.message));
    const QString dateCol = QString::fromLatin1(def.columns.front().column);
    const QString dateLabel = QString::fromLatin1(def.columns.front().label).toUpper();
    if (isEmpty(def, dateCol, v)) return refusal(QStringLiteral("%1 HARUS DIISI").arg(dateLabel));
    // Signs and widths are checked before the transaction starts, so a refused value costs no
    // lock. The first column that fails, in grid order, supplies the message.
    for (const EditorColumn& c : def.columns) {
        const QVariant x = bound(def, QString::fromLatin1(c.column), v);
        if (c.kind == EditorKind::Text) {
            if (QString r = db::textRefusal(x.toString(), c.width, QString::fromLatin1(c.label)); !r.isEmpty()) return refusal(r);
        } else if (c.kind == EditorKind::Number || c.kind == EditorKind::Amount) {
            if (x.toLongLong() < 0) return refusal(QStringLiteral("%1 TIDAK BOLEH NEGATIF").arg(QString::fromLatin1(c.label).toUpper()));
            if (QString r = db::amountRefusal(x.toLongLong(), c.width, QString::fromLatin1(c.label)); !r.isEmpty()) return refusal(r);
        }
    }
    // Count and write share one transaction, so rows locked by the count are still locked when the
    // update runs.
    db::Transaction tx(conn);
    if (!tx.ok()) return refusal(tx.error());
    db::Params p;
    const QString w = where(def, p, v);
    db::ExecResult st;
    const int found = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 FOR UPDATE").arg(QString::fromLatin1(def.table), w), p, &st).toInt();
    // Must come before the branch below: a failed count would otherwise read as 0 and lead to an
    // insert.
    if (!st.ok) return refusal(QStringLiteral("DATA GAGAL DISIMPAN\n%1").arg(st.error));
    EditorOutcome out;
    if (found) {
        QStringList sets;
        // Only the value columns are set; the key stays as it was found. Changing the date or code
        // in the boxes therefore saves under the other key and leaves the first row alone. The v_
        // prefix keeps these names apart from the k_ ones already in p, which the WHERE still
        // needs.
        for (const QString& c : def.values) {
            sets << QStringLiteral("%1 = ?v_%2").arg(c, c.toLower());
            p.push_back({QStringLiteral("v_") + c.toLower(), bound(def, c, v)});
        }
        st = conn.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(QString::fromLatin1(def.table), sets.join(QStringLiteral(", ")), w), p);
    } else {
        QStringList cols, marks;
        // A list of its own, because the insert has no WHERE and so no use for the k_ parameters.
        db::Params ip;
        QStringList all = def.key;
        // A column listed both as key and as value may appear only once in an INSERT.
        for (const QString& c : def.values)
            if (!all.contains(c)) all << c;
        for (const QString& c : all) {
            cols << c;
            marks << QStringLiteral("?i_") + c.toLower();
            ip.push_back({QStringLiteral("i_") + c.toLower(), bound(def, c, v)});
        }
        // Splits at the first equals sign: "KDKELOMPOK=1" gives the column KDKELOMPOK and the
        // literal 1, which goes into the statement as SQL text and not as a parameter.
        for (const QString& e : def.insertExtra) {
            cols << e.section(QLatin1Char('='), 0, 0);
            marks << e.section(QLatin1Char('='), 1);
        }
        st = conn.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(QString::fromLatin1(def.table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                       ip);
        out.inserted = true;
    }
    if (!st.ok) return refusal(QStringLiteral("DATA GAGAL DISIMPAN\n%1").arg(st.error));
    // Success is reported only after the commit, since the commit itself can fail.
    if (!tx.commit()) return refusal(QStringLiteral("DATA GAGAL DISIMPAN\n%1").arg(tx.error()));
    out.ok = true;
    out.rows = st.rowsAffected;
    out.message = out.inserted ? QStringLiteral("DATA TELAH DI INSERT") : QString::fromLatin1(def.updated);
    return out;
}

EditorOutcome deleteEditorRow(db::Connection& conn, const TariffEditorDef& def, const EditorValues& v) {
    // A row with an empty key column can't have been chosen, so it is answered as not found
    // without asking the server.
    for (const QString& k : def.key)
        if (isEmpty(def, k, v)) return refusal(QStringLiteral("DATA TIDAK DITEMUKAN"));
    db::ExecResult st;
    // Only the code is compared, not the date. For feselon_tbl, one employee with the same
    // KDESELON blocks the delete of that code under every date. key.at(1) needs a key of at least
    // two columns.
    if (def.inUseColumn) {
        const int holders = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI WHERE %1 = ?kode").arg(QString::fromLatin1(def.inUseColumn)),
                                        {{"kode", bound(def, def.key.at(1), v)}}, &st)
                                .toInt();
        // Tested before the count is used, because a failed query would look like a code nobody
        // holds.
        if (!st.ok) return refusal(QStringLiteral("DATA GAGAL DIHAPUS\n%1").arg(st.error));
        if (holders) return refusal(QString::fromLatin1(def.inUseMessage));
    }
    db::Params p;
    const QString w = where(def, p, v);
    st = conn.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QString::fromLatin1(def.table), w), p);
    if (!st.ok) return refusal(QStringLiteral("DATA GAGAL DIHAPUS\n%1").arg(st.error));
    EditorOutcome out;
    out.ok = true;
    out.rows = st.rowsAffected;
    // Matching no row is still ok, with its own message; callers tell the two apart by rows.
    out.message = st.rowsAffected ? QStringLiteral("DATA TELAH DIHAPUS") : QStringLiteral("DATA TIDAK DITEMUKAN");
    return out;
}

}  // namespace vendaro::reference
