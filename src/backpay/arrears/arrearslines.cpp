/*
 * Checks, stores, deletes and reads the detail lines of one arrears case in DETIL_KEKURANGAN,
 * where employee, payment date, number and side pick out a line. A save goes through lineRefusal
 * first; only an accepted line reaches the transaction that deletes the old line, inserts the new
 * one and aligns the period of both sides. Deleting works on a whole number, both sides at once.
 * Reading returns the lines in the order the grid shows them. Errors come back as text for the
 * user, so callers test ok and show message.
 */
#include "backpay/arrears/arrearslines.h"

#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::backpay {

// Every value other than Received gets the text of the due side, 0 included.
QString sideText(int keter) {
    return keter == Received ? QStringLiteral("Yang telah Diterima") : QStringLiteral("  Yang Seharusnya");
}

// The checks run in a fixed order and the first one that fails gives the message, so the user sees
// one refusal at a time. saveLine relies on them when it builds its values.
QString lineRefusal(const DetailLine& l) {
    // A line collected with neither side chosen carries 0 and stops here.
    if (l.keter != Received && l.keter != Due) return QStringLiteral("YANG DITERIMA ATAU YANG SEHARUSNYA HARUS DI ISI");
    // Equal dates pass, because a period of one month starts and ends on the same first day:
    // 01-03-2024 to 01-03-2024 is accepted, 01-04-2024 to 01-03-2024 is not.
    if (!l.dari.isValid() || !l.sampai.isValid() || l.dari > l.sampai)
        return QStringLiteral("TMT RAPEL DAN TAT RAPEL HARUS DIISI");
    // saveLine dereferences this optional without testing it again, so this check has to stay
    // ahead of any write.
    if (!l.kdstapeg) return QStringLiteral("KODE STATUS PEGAWAI HARUS DIISI");
    // Each entry pairs a code with the length passed to textRefusal and the caption its message
    // uses. The lengths agree with those of the entry boxes on the detail screen: 2 for rank and
    // STRUKTURAL, 5 for the other two.
    const std::pair<const QString*, std::pair<int, const char*>> texts[] = {
        {&l.kdpangkat, {2, "Pangkat / Gol"}},
        {&l.kdeselon, {2, "STRUKTURAL"}},
        {&l.kdfungsi, {5, "TUNJ.FUNGSI"}},
        {&l.kdtjkhusus, {5, "TJ.FUNGS KHUSUS"}}};
    for (const auto& [text, spec] : texts) {
        const QString refusal = db::textRefusal(*text, spec.first, QString::fromLatin1(spec.second));
        if (!refusal.isEmpty()) return refusal;
    }
    const std::pair<int64_t, const char*> amounts[] = {
        {l.gapok, "GAJI POKOK"}, {l.tjeselon, "STRUKTURAL"}, {l.tjfungsi, "TUNJ.FUNGSI"},
        {l.tjkhusus, "TJ.FUNGS KHUSUS"}, {l.tjtkd, "T K D"}, {l.tjterpencil, "TERPENCIL"}, {l.tarifberas, "Tarif Beras"}};
    for (const auto& [value, field] : amounts) {
        const QString refusal = db::amountRefusal(value, 9, QString::fromLatin1(field));
        if (!refusal.isEmpty()) return refusal;
    }
    // The same range as the number list of the detail screen, which offers 01 to 10.
    if (l.norut < 1 || l.norut > 10) return QStringLiteral("NOMOR URUT HARUS 01 SAMPAI 10");
    // An empty text means the line may be stored.
    return QString();
}

namespace {

// The names must match the ?nip and ?tgl placeholders that the statements below share; callers
// append the number and side where a statement needs them.
db::Params keyParams(const QString& nip, const QDate& tglbayar) {
    return {{QStringLiteral("nip"), nip}, {QStringLiteral("tgl"), tglbayar}};
}

// Both texts go in through one arg call, so a percent sign with a digit inside the database's
// error text is not taken for a placeholder.
QString failure(const QString& what, const QString& error) {
    return QStringLiteral("GAGAL %1: %2").arg(what, error);
}

}  // namespace

LineOutcome saveLine(db::Connection& c, const QString& nip, const QDate& tglbayar, const DetailLine& l) {
    LineOutcome out;
    // Refused before the transaction opens, so a bad line touches nothing in the table.
    out.message = lineRefusal(l);
    if (!out.message.isEmpty()) return out;
    db::Transaction tx(c);
    if (!tx.ok()) {
        out.message = failure(QStringLiteral("MENYIMPAN"), tx.error());
        return out;
    }
    db::Params key = keyParams(nip, tglbayar);
    key.push_back({QStringLiteral("norut"), l.norut});
    // Two parameter sets are kept: withSide addresses one line, for the delete and insert, while
    // key without the side addresses both lines of the number, for the period update.
    db::Params withSide = key;
    withSide.push_back({QStringLiteral("keter"), l.keter});
    // Deleting first lets the insert serve for new and changed lines alike. For a new line the
    // delete simply matches no row.
    db::ExecResult r = c.exec(QStringLiteral("DELETE FROM DETIL_KEKURANGAN WHERE TGLBAYAR = ?tgl AND NIP = ?nip "
                                             "AND NORUT = ?norut AND KETER = ?keter"),
                              withSide);
    if (r.ok) {
        db::Params p = withSide;
        // The names here must equal the placeholders of the INSERT, so a new column needs its
        // entry here, in the column list and in VALUES. Amounts are wrapped as qint64 because
        // int64_t is plain long on some platforms, which QVariant's constructors cannot resolve.
        const std::pair<const char*, QVariant> values[] = {
            {"kind", l.kind},
            {"dari", l.dari},
            {"sampai", l.sampai},
            {"jistri", l.jistri},
            {"janak", l.janak},
            {"kdstapeg", *l.kdstapeg},
            {"kdpangkat", l.kdpangkat.trimmed()},
            {"gapok", QVariant::fromValue<qint64>(l.gapok)},
            {"masker", l.masker},
            {"prsngapok", QVariant::fromValue(l.prsngapok)},
            {"kdeselon", l.kdeselon},
            {"tjeselon", QVariant::fromValue<qint64>(l.tjeselon)},
            {"kdfungsi", l.kdfungsi},
            {"tjfungsi", QVariant::fromValue<qint64>(l.tjfungsi)},
            {"kdtjkhusus", l.kdtjkhusus},
            {"tjkhusus", QVariant::fromValue<qint64>(l.tjkhusus)},
            {"kdtkd", l.kdtkd},
            {"tjtkd", QVariant::fromValue<qint64>(l.tjtkd)},
            {"kdterpencil", l.kdterpencil},
            {"tjterpencil", QVariant::fromValue<qint64>(l.tjterpencil)},
            {"jmlbulan", l.jmlbulan},
            {"kdhitung", l.kdhitung},
            {"tarifberas", QVariant::fromValue<qint64>(l.tarifberas)}};
        for (const auto& [name, value] : values) p.push_back({QString::fromLatin1(name), value});
        r = c.exec(QStringLiteral(
                       "INSERT INTO DETIL_KEKURANGAN (TGLBAYAR, NIP, NORUT, KETER, JENISKEKURANGAN, DARI, SAMPAI, "
                       "JISTRI, JANAK, KDSTAPEG, KDPANGKAT, GAPOK, MASKER, PRSNGAPOK, KDESELON, TJESELON, KDFUNGSI, "
                       "TJFUNGSI, KDTJKHUSUS, TJKHUSUS, KDTKD, TJTKD, KDTERPENCIL, TJTERPENCIL, JMLBULAN, KDHITUNG, "
                       "TARIFBERAS) VALUES (?tgl, ?nip, ?norut, ?keter, ?kind, ?dari, ?sampai, ?jistri, ?janak, "
                       "?kdstapeg, ?kdpangkat, ?gapok, ?masker, ?prsngapok, ?kdeselon, ?tjeselon, ?kdfungsi, "
                       "?tjfungsi, ?kdtjkhusus, ?tjkhusus, ?kdtkd, ?tjtkd, ?kdterpencil, ?tjterpencil, ?jmlbulan, "
                       "?kdhitung, ?tarifberas)"),
                   p);
    }
    // The WHERE leaves KETER out on purpose of the shared period: if number 02 has a received line
    // for January to March and its due line is saved for January to April, both then run January
    // to April.
    if (r.ok) {
        db::Params p = key;
        p.push_back({QStringLiteral("dari"), l.dari});
        p.push_back({QStringLiteral("sampai"), l.sampai});
        r = c.exec(QStringLiteral("UPDATE DETIL_KEKURANGAN SET DARI = ?dari, SAMPAI = ?sampai "
                                  "WHERE TGLBAYAR = ?tgl AND NIP = ?nip AND NORUT = ?norut"),
                   p);
    }
    // Each step runs only if the one before it succeeded, so r still holds the first failure.
    // Returning here leaves the transaction uncommitted.
    if (!r.ok) {
        out.message = failure(QStringLiteral("MENYIMPAN"), r.error);
        return out;
    }
    if (!tx.commit()) {
        out.message = failure(QStringLiteral("MENYIMPAN"), tx.error());
        return out;
    }
    // Set only after the commit, so ok means the line is really stored.
    out.ok = true;
    return out;
}

// A single statement, so it needs no transaction of its own to remove both sides together.
LineOutcome deleteLineNumber(db::Connection& c, const QString& nip, const QDate& tglbayar, int norut) {
    db::Params p = keyParams(nip, tglbayar);
    p.push_back({QStringLiteral("norut"), norut});
    const db::ExecResult r =
        c.exec(QStringLiteral("DELETE FROM DETIL_KEKURANGAN WHERE TGLBAYAR = ?tgl AND NIP = ?nip AND NORUT = ?norut"), p);
    LineOutcome out;
    out.ok = r.ok;
    if (!r.ok) out.message = failure(QStringLiteral("MENGHAPUS"), r.error);
    return out;
}

// The vector itself carries no sign of a failed query; a caller that must tell failure from an
// empty case has to pass status.
std::vector<DetailLine> readLines(db::Connection& c, const QString& nip, const QDate& tglbayar, db::ExecResult* status) {
    // Ordering by KETER puts the received line (1) above the due line (2) within each number.
    const db::ResultSet rs =
        c.query(QStringLiteral("SELECT * FROM DETIL_KEKURANGAN WHERE NIP = ?nip AND TGLBAYAR = ?tgl ORDER BY NORUT, KETER"),
                keyParams(nip, tglbayar), status);
    std::vector<DetailLine> out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        DetailLine l;
        l.kind = static_cast<int>(rs.integer(r, "JENISKEKURANGAN"));
        l.norut = static_cast<int>(rs.integer(r, "NORUT"));
        l.keter = static_cast<int>(rs.integer(r, "KETER"));
        l.dari = rs.date(r, "DARI");
        l.sampai = rs.date(r, "SAMPAI");
        l.jmlbulan = static_cast<int>(rs.integer(r, "JMLBULAN"));
        l.jistri = static_cast<int>(rs.integer(r, "JISTRI"));
        l.janak = static_cast<int>(rs.integer(r, "JANAK"));
        // A NULL status stays unset instead of becoming 0, so lineRefusal can still tell that it
        // is missing.
        if (!rs.isNull(r, "KDSTAPEG")) l.kdstapeg = static_cast<int>(rs.integer(r, "KDSTAPEG"));
        l.kdpangkat = rs.text(r, "KDPANGKAT");
        l.gapok = rs.money(r, "GAPOK");
        l.masker = static_cast<int>(rs.integer(r, "MASKER"));
        l.prsngapok = rs.rate(r, "PRSNGAPOK");
        l.kdeselon = rs.text(r, "KDESELON");
        l.tjeselon = rs.money(r, "TJESELON");
        l.kdfungsi = rs.text(r, "KDFUNGSI");
        l.tjfungsi = rs.money(r, "TJFUNGSI");
        l.kdtjkhusus = rs.text(r, "KDTJKHUSUS");
        l.tjkhusus = rs.money(r, "TJKHUSUS");
        l.kdtkd = static_cast<int>(rs.integer(r, "KDTKD"));
        l.tjtkd = rs.money(r, "TJTKD");
        l.kdterpencil = static_cast<int>(rs.integer(r, "KDTERPENCIL"));
        l.tjterpencil = rs.money(r, "TJTERPENCIL");
        // NULL reads as 1, the default of a new DetailLine, while a stored 0 stays 0.
        l.kdhitung = rs.isNull(r, "KDHITUNG") ? 1 : static_cast<int>(rs.integer(r, "KDHITUNG"));
        l.tarifberas = rs.money(r, "TARIFBERAS");
        out.push_back(l);
    }
    return out;
}

}  // namespace vendaro::backpay
