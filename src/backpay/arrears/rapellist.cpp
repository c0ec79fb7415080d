/*
 * Lists, deletes and exports the back-pay lines held in FGAJI. Both list functions put their own
 * condition into one SQL template and bind the typed values as parameters. The delete checks its
 * input, then the user's permission, then runs its statement, and puts a message in the outcome
 * whichever way it ends. The export writes a result set the caller already holds, so it does not
 * query again.
 */
#include "backpay/arrears/rapellist.h"

#include "backpay/arrears/arrearscase.h"
#include "core/appstate.h"

namespace vendaro::backpay {

namespace {

// The condition replaces %1 through arg(), so another per cent sign followed by a digit in this
// text would be taken as a placeholder too.
const char* kListSql =
    "SELECT F.NIP, F.NAMA, F.TGLLHR, F.KDPANGKAT, F.GAPOK, F.BERSIH, S.NMSATKER FROM FGAJI F "
    "JOIN SATKER_TBL S ON S.KDSATKER = F.KDSATKER WHERE F.TGLGAJI = ?tgl AND %1 ORDER BY F.KDSATKER, F.NIP, F.KDJNSTRANS";

}  // namespace

db::ResultSet linesOfWorkUnit(db::Connection& c, const QString& kdsatker, const QDate& date) {
    return c.query(QString::fromLatin1(kListSql).arg(QStringLiteral("F.KDSATKER = ?satker")),
                   {{QStringLiteral("tgl"), date}, {QStringLiteral("satker"), kdsatker}});
}

QString namePattern(const QString& text) {
    QString t = text.trimmed();
    // The backslash goes first; done later, it would double the backslashes added for % and _.
    // "A_1%" becomes "%A\_1\%%", and an empty text becomes "%%".
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

db::ResultSet linesOfName(db::Connection& c, const QString& text, const QDate& date) {
    return c.query(QString::fromLatin1(kListSql).arg(QStringLiteral("F.NAMA LIKE ?pola")),
                   {{QStringLiteral("tgl"), date}, {QStringLiteral("pola"), namePattern(text)}});
}

RowsDeleteOutcome deleteBackPayLines(AppState& state, const QString& nip, const QDate& date) {
    RowsDeleteOutcome out;
    db::Connection& c = state.conn();
    if (nip.trimmed().isEmpty() || !date.isValid()) {
        out.message = QStringLiteral("Tidak ada data yang dihapus");
        return out;
    }
    if (!userMayChange(c, state.muser, nip)) {
        out.message = notPermittedText();
        return out;
    }
    const db::ExecResult r = c.exec(
        QStringLiteral("DELETE FROM FGAJI WHERE NIP = ?nip AND TGLGAJI = ?tgl AND KDJNSTRANS IN (2, 4, 5, 6)"),
        {{QStringLiteral("nip"), nip}, {QStringLiteral("tgl"), date}});
    if (!r.ok) {
        out.message = QStringLiteral("GAGAL MENGHAPUS: ") + r.error;
        return out;
    }
    // Zero rows is no failure: deleted stays false and the message is the one for empty input.
    out.lines = static_cast<int>(r.rowsAffected);
    out.deleted = out.lines > 0;
    out.message = out.deleted ? QStringLiteral("Data Telah Di Hapus") : QStringLiteral("Tidak ada data yang dihapus");
    return out;
}

sheet::ExportResult exportRapelList(AppState& state, const db::ResultSet& rs, QWidget* parent) {
    QString path = state.dialogs->saveFileName(parent, QStringLiteral("  Export To Excel"), QString(),
                                               QStringLiteral("Excel 5 (*.xls)"));
    if (path.isEmpty()) return {};
    // The ending is compared without regard to case, so "A.XLS" stays and "A" becomes "A.xls".
    if (!path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) path += QStringLiteral(".xls");
    return sheet::exportExcel5(rs, path, *state.dialogs, parent);
}

}  // namespace vendaro::backpay
