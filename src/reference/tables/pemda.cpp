/*
 * Reads and updates the single PEMDA row on behalf of three editors that show different sets of
 * its columns. pemdaFields decides which columns an editor owns, and savePemda builds its UPDATE
 * from that same list, so a column absent from the list keeps its stored value unless it is added
 * by hand further down. Values travel as a map keyed by upper-case column name, both out of
 * readPemda and into savePemda.
 */
#include "reference/tables/pemda.h"

#include "platform/common/idnumber.h"

#include "platform/db/transaction.h"

namespace vendaro::reference {

const std::vector<FieldDef>& pemdaFields(PemdaEditor e) {
    // The screen gives each entry one grid row and puts the button for choosing a logo beside the
    // last one, so LOGO has to stay at the end of this list.
    static const std::vector<FieldDef> pemda1 = {
        {"KODE_PEMDA", "Nama Pemda"},          {"AKRONIM", "Akronim Pemda"},
        {"ALAMAT", "Alamat"},                 {"KOTA", "Kota"},
        {"PROPINSI", "Propinsi"},              {"JABATAN", "Jabatan Kepala"},
        {"NMKEPALA_DPKD", "Nama Kepala"},      {"NIP", "Nip Kepala"},
        {"JAB_BENDAHARA", "Jabatan Bendahara"}, {"NMBENDUM", "Nama Bendahara"},
        {"NIPBENDUM", "Nip Bendahara"},        {"JAB_PEMBUATDAFTAR", "Jab.Pembuat Daftar"},
        {"NM_PEMBUATDAFTAR", "Nama Pembuat Daftar"}, {"NIP_PEMBUATDAFTAR", "Nip Pembuat Daftar"},
        {"NOREK_DAU", "No.Rekening DAU"},      {"NMBANK", "Nama BANK"},
        {"NPWP", "N P W P"},                   {"TGLBATAS", "Tgl Batas Proses Gaji"},
        {"LOGO", "Logo Pemda"},
    };
    static const std::vector<FieldDef> pemda = {
        {"PEMDAKEY", "Pemdakey:"},   {"KDLEVEL", "Kdlevel:"},        {"KODE_PEMDA", "Nama Pemda"},
        {"AKRONIM", "Akronim:"},     {"KOTA", "Kota:"},             {"PROPINSI", "Propinsi:"},
        {"NMKEPALA_DPKD", "Nama Kepala"}, {"JABATAN", "Jabatan:"},  {"NIP", "Nip:"},
        {"NOREK_DAU", "Norek_dau:"}, {"NOREK_PEMDA", "No Rekening"}, {"NPWP", "Npwp:"},
        {"ALAMAT", "Alamat:"},      {"LOGO", "Picture/Logo"},     {"NMBENDUM", "Nama Bendahara"},
        {"NIPBENDUM", "Nip:"},       {"NMBANK", "Pada Bank"},       {"TGLBATAS", "Tanggal Batas"},
    };
    static const std::vector<FieldDef> pemdaform = {
        {"PEMDAKEY", "Pemdakey:"},   {"KDLEVEL", "Kdlevel:"},        {"KODE_PEMDA", "Nama Pemda"},
        {"AKRONIM", "Akronim:"},     {"KOTA", "Kota:"},             {"PROPINSI", "Propinsi:"},
        {"NMKEPALA_DPKD", "Nama Kepala"}, {"JABATAN", "Jabatan:"},  {"NIP", "Nip:"},
        {"NOREK_DAU", "Norek_dau:"}, {"NOREK_PEMDA", "No Rekening"}, {"NPWP", "Npwp:"},
        {"ALAMAT", "Alamat:"},
    };
    switch (e) {
    case PemdaEditor::Pemda1:
        return pemda1;
    case PemdaEditor::Pemda:
        return pemda;
    case PemdaEditor::Pemdaform:
        // Pemdaform leaves the switch for the return below it, so the function returns a list
        // whatever value it is given.
        break;
    }
    return pemdaform;
}

std::optional<Fields> readPemda(db::Connection& conn, db::ExecResult* status) {
    db::ResultSet rs = conn.query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"), {}, status);
    // An empty result alone does not say why; the caller looks at `status` to tell a failed query
    // from a missing row.
    if (rs.isEmpty()) return std::nullopt;
    Fields f;
    // Keys are put in upper case to match the FieldDef names even if the table spells its columns
    // otherwise.
    for (const QString& c : rs.columns()) f[c.toUpper()] = rs.text(0, c);
    return f;
}

StoreOutcome savePemda(db::Connection& conn, PemdaEditor e, const Fields& values) {
    StoreOutcome out;
    const auto& defs = pemdaFields(e);
    out.error = fieldsRefusal(conn, QStringLiteral("PEMDA"), defs, values);
    if (!out.error.isEmpty()) return out;
    db::ExecResult st;
    // A failed count also converts to 0, so `st` decides whether the message is the server's error
    // or the one for a missing row.
    if (!conn.scalar(QStringLiteral("SELECT COUNT(*) FROM PEMDA"), {}, &st).toInt()) {
        out.error = st.ok ? QString::fromLatin1(kNoPemda) : st.error;
        return out;
    }
    QStringList sets;
    db::Params params;
    for (const FieldDef& s : defs) {
        const QString col = QString::fromLatin1(s.column);
        auto it = values.find(col);
        // A box that the caller did not supply is written as empty text; it does not keep the
        // stored value.
        const QString v = it == values.end() ? QString() : it->second;
        if (col == QLatin1String("TGLBATAS")) {
            // Through the shared reader: empty is 0, a text that is no day is refused.
            const idnum::ReadRate typed = idnum::decimal(v, 0);
            // Empty text gives 0, "31" is accepted and "32" is refused. Text that cannot be read
            // is neither empty nor ok, so it is refused too.
            const bool fits = typed.empty() || (typed.ok() && *typed.value >= Decimal() && *typed.value <= Decimal::fromInt(31));
            const int day = typed.ok() && fits ? static_cast<int>(typed.value->truncated()) : 0;
            if (!fits) {
                out.error = QStringLiteral("TGL BATAS PROSES GAJI HARUS 0 SAMPAI 31");
                return out;
            }
            sets << QStringLiteral("TGLBATAS = ?tglbatas");
            params.push_back({"tglbatas", day});
            continue;
        }
        sets << QStringLiteral("%1 = ?%2").arg(col, col.toLower());
        params.push_back({col.toLower(), v});
    }
    if (e == PemdaEditor::Pemda1) {
        // Reuses the parameter that the loop bound for NOREK_DAU. The pemda1 list must therefore
        // keep NOREK_DAU and must not list NOREK_PEMDA, which would then be assigned twice.
        sets << QStringLiteral("NOREK_PEMDA = ?norek_dau");
    }
    if (e != PemdaEditor::Pemda) sets << QStringLiteral("AKTIF = 1");
    // There is no WHERE clause: the statement relies on PEMDA holding just one row.
    st = conn.exec(QStringLiteral("UPDATE PEMDA SET %1").arg(sets.join(QStringLiteral(", "))), params);
    out.ok = st.ok;
    out.error = st.error;
    out.connectionLost = db::isConnectionLost(st);
    out.rows = st.rowsAffected;
    return out;
}

}  // namespace vendaro::reference
