#include "reference/tables/pemda.h"

#include "platform/db/transaction.h"

namespace vendaro::reference {

const std::vector<FieldDef>& pemdaFields(PemdaEditor e) {
    static const std::vector<FieldDef> pemda1 = {
        {"KODE_PEMDA", "Nama Pemda", 60},          {"AKRONIM", "Akronim Pemda", 20},
        {"ALAMAT", "Alamat", 100},                 {"KOTA", "Kota", 40},
        {"PROPINSI", "Propinsi", 40},              {"JABATAN", "Jabatan Kepala", 60},
        {"NMKEPALA_DPKD", "Nama Kepala", 50},      {"NIP", "Nip Kepala", 18},
        {"JAB_BENDAHARA", "Jabatan Bendahara", 50}, {"NMBENDUM", "Nama Bendahara", 50},
        {"NIPBENDUM", "Nip Bendahara", 18},        {"JAB_PEMBUATDAFTAR", "Jab.Pembuat Daftar", 50},
        {"NM_PEMBUATDAFTAR", "Nama Pembuat Daftar", 50}, {"NIP_PEMBUATDAFTAR", "Nip Pembuat Daftar", 50},
        {"NOREK_DAU", "No.Rekening DAU", 30},      {"NMBANK", "Nama BANK", 50},
        {"NPWP", "N P W P", 25},                   {"TGLBATAS", "Tgl Batas Proses Gaji", 2},
        {"LOGO", "Logo Pemda", 200},
    };
    static const std::vector<FieldDef> pemda = {
        {"PEMDAKEY", "Pemdakey:", 10},   {"KDLEVEL", "Kdlevel:", 2},        {"KODE_PEMDA", "Nama Pemda", 60},
        {"AKRONIM", "Akronim:", 20},     {"KOTA", "Kota:", 40},             {"PROPINSI", "Propinsi:", 40},
        {"NMKEPALA_DPKD", "Nama Kepala", 50}, {"JABATAN", "Jabatan:", 60},  {"NIP", "Nip:", 18},
        {"NOREK_DAU", "Norek_dau:", 30}, {"NOREK_PEMDA", "No Rekening", 30}, {"NPWP", "Npwp:", 25},
        {"ALAMAT", "Alamat:", 100},      {"LOGO", "Picture/Logo", 200},     {"NMBENDUM", "Nama Bendahara", 50},
        {"NIPBENDUM", "Nip:", 18},       {"NMBANK", "Pada Bank", 50},       {"TGLBATAS", "Tanggal Batas", 2},
    };
    static const std::vector<FieldDef> pemdaform = {
        {"PEMDAKEY", "Pemdakey:", 10},   {"KDLEVEL", "Kdlevel:", 2},        {"KODE_PEMDA", "Nama Pemda", 60},
        {"AKRONIM", "Akronim:", 20},     {"KOTA", "Kota:", 40},             {"PROPINSI", "Propinsi:", 40},
        {"NMKEPALA_DPKD", "Nama Kepala", 50}, {"JABATAN", "Jabatan:", 60},  {"NIP", "Nip:", 18},
        {"NOREK_DAU", "Norek_dau:", 30}, {"NOREK_PEMDA", "No Rekening", 30}, {"NPWP", "Npwp:", 25},
        {"ALAMAT", "Alamat:", 100},
    };
    switch (e) {
    case PemdaEditor::Pemda1:
        return pemda1;
    case PemdaEditor::Pemda:
        return pemda;
    case PemdaEditor::Pemdaform:
        break;
    }
    return pemdaform;
}

std::optional<Fields> readPemda(db::Connection& conn, db::ExecResult* status) {
    db::ResultSet rs = conn.query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"), {}, status);
    if (rs.isEmpty()) return std::nullopt;
    Fields f;
    for (const QString& c : rs.columns()) f[c.toUpper()] = rs.text(0, c);
    return f;
}

StoreOutcome savePemda(db::Connection& conn, PemdaEditor e, const Fields& values) {
    StoreOutcome out;
    const auto& defs = pemdaFields(e);
    out.error = fieldsRefusal(defs, values);
    if (!out.error.isEmpty()) return out;
    db::ExecResult st;
    if (!conn.scalar(QStringLiteral("SELECT COUNT(*) FROM PEMDA"), {}, &st).toInt()) {
        out.error = st.ok ? QString::fromLatin1(kNoPemda) : st.error;
        return out;
    }
    QStringList sets;
    db::Params params;
    for (const FieldDef& s : defs) {
        const QString col = QString::fromLatin1(s.column);
        auto it = values.find(col);
        const QString v = it == values.end() ? QString() : it->second;
        if (col == QLatin1String("TGLBATAS")) {
            bool ok = false;
            const int day = v.trimmed().isEmpty() ? 0 : v.trimmed().toInt(&ok);
            if ((!ok && !v.trimmed().isEmpty()) || day < 0 || day > 31) {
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
        sets << QStringLiteral("NOREK_PEMDA = ?norek_dau");
    }
    if (e != PemdaEditor::Pemda) sets << QStringLiteral("AKTIF = 1");
    st = conn.exec(QStringLiteral("UPDATE PEMDA SET %1").arg(sets.join(QStringLiteral(", "))), params);
    out.ok = st.ok;
    out.error = st.error;
    out.connectionLost = db::isConnectionLost(st);
    out.rows = st.rowsAffected;
    return out;
}

}  // namespace vendaro::reference
