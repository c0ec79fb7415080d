/*
 * Previews the arrears of one employee for one pay date: the new pay, what was already paid, and
 * the shortfall. preview_rapel takes the employee number and date from the state, loadRapel
 * gathers the rows into RapelData, and rapelListing lays them out as four-line blocks through a
 * LineWriter before the listing goes to the viewer. A new-pay row and an arrears row are required,
 * an old-pay row is optional. Failures come back as message text, and an empty string means the
 * listing was shown.
 */
#include "printing/previewrapel.h"

#include <array>

#include "core/globalnames.h"
#include "core/wording.h"
#include "platform/db/transaction.h"
#include "printing/charsalarylist.h"
#include "printing/salarylist.h"

namespace vendaro::printing {

namespace {

// Each name is preceded by a comma, so the result can be appended straight after a fixed column
// list. Using it in all the row queries lets blockAmounts work on any of the row sets.
QString amountList() {
    QString cols;
    for (const QString& a : amountColumns()) cols += QStringLiteral(", %1").arg(a);
    return cols;
}

// Pads but does not cut: a number wider than the field makes the text longer.
QString rj(int64_t n, int width) { return QString::number(n).rightJustified(width, QLatin1Char(' ')); }
QString ddmmyyyy(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

}  // namespace

// Kind 1 has its own title here, 2 to 7 use judulKind, and anything else, such as 0 or 9, falls
// back to the title of kind 5.
QString judulRapel(int kind) {
    if (kind == 1) return QStringLiteral("DAFTAR PEMBAYARAN KEKURANGAN GAJI PEGAWAI");
    return judulKind(kind >= 2 && kind <= 7 ? kind : 5);
}

// Returns nothing when the first query fails or a required row is missing, with the reason in
// message if the caller passed one. For new and old pay, the descending order with LIMIT 1 takes
// the latest month: with rows for January to March, the March row is used.
std::optional<RapelData> loadRapel(AppState& state, const QString& nip, const QDate& tglbayar, QString* message) {
    db::Connection& c = state.conn();
    const db::Params p{{QStringLiteral("nip"), nip.trimmed()}, {QStringLiteral("tgl"), tglbayar}};
    auto fail = [&](const QString& m) -> std::optional<RapelData> {
        if (message) *message = m;
        return std::nullopt;
    };
    RapelData d;
    const QString identity = QStringLiteral("NIP, NAMA, TGLLHR, KDSTAPEG, KDPANGKAT, JISTRI, JANAK, KDJNSTRANS, "
                                            "KDSATKER, TGLGAJI");
    db::ExecResult st;
    d.baru = c.query(QStringLiteral("SELECT %1%2 FROM FGAJI_BARU WHERE NIP = ?nip AND TGLBAYAR = ?tgl "
                                    "ORDER BY TGLGAJI DESC LIMIT 1")
                         .arg(identity, amountList()),
                     p, &st);
    if (!st.ok) return fail(db::isConnectionLost(st) ? QStringLiteral("HUBUNGAN KE DATABASE TERPUTUS !") : st.error);
    d.lama = c.query(QStringLiteral("SELECT %1%2 FROM FGAJI_LAMA WHERE NIP = ?nip AND TGLBAYAR = ?tgl "
                                    "ORDER BY TGLGAJI DESC LIMIT 1")
                         .arg(identity, amountList()),
                     p);
    // The arrears: the prepared F_RAPEL row, else the posted kind-5 line of the date.
    d.rapel = c.query(QStringLiteral("SELECT KDSATKER, TGLGAJI, NU, JISTRI, JANAK%1 FROM F_RAPEL "
                                     "WHERE NIP = ?nip AND TGLGAJI = ?tgl LIMIT 1")
                          .arg(amountList()),
                      p);
    const db::ResultSet months = c.query(
        QStringLiteral("SELECT COUNT(*) AS N, MIN(TGLGAJI) AS AWAL, MAX(TGLGAJI) AS AKHIR FROM FGAJI_BARU "
                       "WHERE NIP = ?nip AND TGLBAYAR = ?tgl"),
        p);
    if (!d.rapel.isEmpty()) {
        // A prepared row carries its own number of months in NU. The fallback line has none, so
        // the FGAJI_BARU rows of the pay date are counted instead.
        d.bulan = d.rapel.integer(0, QStringLiteral("NU"));
    } else {
        d.rapel = c.query(QStringLiteral("SELECT KDSATKER, TGLGAJI, JISTRI, JANAK%1 FROM FGAJI "
                                         "WHERE NIP = ?nip AND TGLGAJI = ?tgl AND KDJNSTRANS = 5 LIMIT 1")
                              .arg(amountList()),
                          p);
        d.bulan = months.isEmpty() ? 0 : months.integer(0, QStringLiteral("N"));
    }
    // Tested only after the fallback has had its turn. rapelListing reads row 0 of both sets
    // without checking, so neither may be empty.
    if (d.rapel.isEmpty() || d.baru.isEmpty()) return fail(kRapelTidakAda);
    // The period of the registered case, else the new-pay months.
    db::ExecResult ukpSt;
    const db::ResultSet ukp = c.query(
        QStringLiteral("SELECT MIN(TGLGAJI) AS AWAL, MAX(TGLGAJI) AS AKHIR FROM FGAJI_DETIL_UKP "
                       "WHERE NIP = ?nip AND TGLRENCANA = ?tgl"),
        p, &ukpSt);
    // MIN and MAX without GROUP BY return one row even when nothing matches, so a row alone proves
    // nothing; the start date must be valid too. A failed query also leads to the month range.
    if (ukpSt.ok && !ukp.isEmpty() && ukp.date(0, QStringLiteral("AWAL")).isValid()) {
        d.awal = ukp.date(0, QStringLiteral("AWAL"));
        d.akhir = ukp.date(0, QStringLiteral("AKHIR"));
    } else if (!months.isEmpty()) {
        d.awal = months.date(0, QStringLiteral("AWAL"));
        d.akhir = months.date(0, QStringLiteral("AKHIR"));
    }
    // The unit comes from the arrears row, not from the new-pay row.
    d.heading = readUnitHeading(state, d.rapel.text(0, QStringLiteral("KDSATKER")).trimmed());
    return d;
}

textprint::Listing rapelListing(const RapelData& d, const QDate& today, bool* overflow) {
    textprint::Listing out;
    LineWriter w(out);
    const QChar bar = QLatin1Char('|');
    const db::ResultSet& b = d.baru;
    const int kind = static_cast<int>(b.integer(0, QStringLiteral("KDJNSTRANS")));
    JUDULCetak(w, d.heading, judulRapel(kind), d.rapel.date(0, QStringLiteral("TGLGAJI")), 1);
    // Gives the cells for wives, children and their sum: 1 and 2 at width 3 become "|  1", "|  2"
    // and "|  3".
    auto counts = [&](const db::ResultSet& rs, int width) {
        const int64_t ji = rs.integer(0, QStringLiteral("JISTRI")), ja = rs.integer(0, QStringLiteral("JANAK"));
        return std::array<QString, 3>{bar + rj(ji, width), bar + rj(ja, width), bar + rj(ji + ja, width)};
    };
    // New pay.
    {
        const int64_t ji = b.integer(0, QStringLiteral("JISTRI")), ja = b.integer(0, QStringLiteral("JANAK"));
        const auto c = counts(b, 3);
        w.next();
        w.say(1, QStringLiteral("  1"));
        w.say(5, bar + b.text(0, QStringLiteral("NAMA")).left(30));
        // Any wife or child counts, so no wife and one child still prints K.
        w.say(36, bar + QStringLiteral("  ") + (ji + ja > 0 ? QStringLiteral("K") : QStringLiteral("TK")));
        blockAmounts(w, 0, b, 0, overflow);
        w.next();
        w.say(5, bar + ddmmyyyy(b.date(0, QStringLiteral("TGLLHR"))));
        w.say(36, c[0]);
        blockAmounts(w, 1, b, 0, overflow);
        w.next();
        w.say(5, bar + b.text(0, QStringLiteral("NIP")));
        w.say(36, c[1]);
        blockAmounts(w, 2, b, 0, overflow);
        w.next();
        w.say(5, bar + (b.integer(0, QStringLiteral("KDSTAPEG")) == 3 ? QStringLiteral("CPNS") : QStringLiteral("PNS")) +
                     QStringLiteral(" - ") + b.text(0, QStringLiteral("KDPANGKAT")));
        w.say(36, c[2]);
        blockAmounts(w, 3, b, 0, overflow);
        w.next();
        w.say(5, QString(145, QLatin1Char('-')));
    }
    // Already paid, whenever an old-pay row exists.
    if (!d.lama.isEmpty()) {
        const auto c = counts(d.lama, 3);
        for (int l = 0; l < 4; ++l) {
            w.next();
            w.say(5, l == 0 ? bar + QStringLiteral("YANG TELAH DIBAYAR") : QString(bar));
            w.say(36, l == 0 ? bar + QStringLiteral(" ") : c[l - 1]);
            blockAmounts(w, l, d.lama, 0, overflow);
        }
        w.next();
        w.say(5, QString(145, QLatin1Char('-')));
    }
    // Arrears.
    const QString texts[4] = {bar + QStringLiteral("JUMLAH KEKURANGAN"),
                              bar + QStringLiteral("SELAMA ") + rj(d.bulan, 3) + QStringLiteral(" BULAN"),
                              bar + QStringLiteral("DARI:") + ddmmyyyy(d.awal) + QStringLiteral(" S/D ") + ddmmyyyy(d.akhir),
                              QString(bar)};
    for (int l = 0; l < 4; ++l) {
        w.next();
        w.say(5, texts[l]);
        w.say(36, l == 0 ? bar + QStringLiteral(" ") : QString(bar));
        blockAmounts(w, l, d.rapel, 0, overflow);
    }
    // Written before the next w.next(), so the dots land on the fourth line of the arrears block.
    w.say(148, bar + QStringLiteral("........"));
    w.next();
    w.say(1, QString(158, QLatin1Char('-')));
    // Total: the arrears of the one block.
    const auto c = counts(d.rapel, 5);
    for (int l = 0; l < 4; ++l) {
        w.next();
        w.say(5, l == 0 ? bar + QStringLiteral("  T O T A L") : QString(bar));
        w.say(36, l == 0 ? QString(bar) : c[l - 1]);
        blockAmounts(w, l, d.rapel, 0, overflow);
    }
    w.next();
    w.say(1, QString(161, QLatin1Char('=')));
    signatureBlock(w, d.heading, today, QStringLiteral("KEPALA "));
    return out;
}

QString preview_rapel(AppState& state, QWidget* parent, const QDate& today) {
    const QString info = QStringLiteral("INFO");
    QString message;
    // Looked up with find so that a missing entry is not created; the date then stays invalid.
    const auto found = state.globals.find(gv::MTGLBAYAR);
    const QDate tgl = found == state.globals.end() ? QDate() : db::valueDate(found->second);
    const std::optional<RapelData> data = loadRapel(state, state.MNIP, tgl, &message);
    if (!data) {
        state.dialogs->message(parent, message, info, ui::Icon::Information);
        return message;
    }
    // Must start as false, because rapelListing only hands the pointer on and does not reset it.
    bool overflow = false;
    const textprint::Listing listing = rapelListing(*data, today, &overflow);
    QString error;
    if (!textprint::showInViewer(listing, cetakanPath(state), *state.dialogs, &error)) {
        state.dialogs->message(parent, error, info, ui::Icon::Warning);
        return error;
    }
    // The warning comes after the viewer call has succeeded, and the function still returns an
    // empty string.
    if (overflow) state.dialogs->message(parent, kTidakMuat, info, ui::Icon::Warning);
    return {};
}

}  // namespace vendaro::printing
