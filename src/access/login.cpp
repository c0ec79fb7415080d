/*
 * Supplies what a login needs from the database and the clock: the role flags for an id and
 * password, the reason an id is refused, the region's values in the application state, and the
 * texts for level, name and time. checkLogin and userRefusal share the activeUser() condition, so
 * both judge an account's activity alike. The queries need an open connection, which
 * reconnectThroughDataSource can make from the saved settings.
 */
#include "access/login.h"

#include "core/wording.h"
#include "platform/settings/savedvars.h"

namespace vendaro {

QString levelText(const RoleFlags& f) {
    if (f.admin) return QStringLiteral("Administrator");
    if (f.operator_) return QStringLiteral("Operator");
    if (f.monitor) return QStringLiteral("Monitor");
    if (f.eis) return QStringLiteral("E I S");
    return QStringLiteral("Not Defined");
}

// Lowering the whole text first leaves only the word starts to raise. White space alone starts a
// new word, so "ACEH-BARAT" becomes "Aceh-barat", and blanks between words are kept as they are.
QString properCase(const QString& text) {
    QString out = text.trimmed().toLower();
    bool wordStart = true;
    for (QChar& ch : out) {
        if (ch.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            ch = ch.toUpper();
            wordStart = false;
        }
    }
    return out;
}

QString dayTimeLabel(const QDateTime& t) {
    static const char* const days[] = {"Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu"};
    const QDate d = t.date();
    // The table begins with Sunday, so the remainder turns Qt's 7 into index 0, while Wednesday's
    // 3 stays 3 and gives "Rabu".
    const QString day = QString::fromLatin1(days[d.dayOfWeek() % 7]);  // Qt: Monday 1 .. Sunday 7
    return day + QLatin1Char(',') + QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) + QLatin1Char(' ') +
           properCase(namabulan(d.month())) + QLatin1Char(' ') + QString::number(d.year()) +
           QStringLiteral(" : ") + t.time().toString(QStringLiteral("HH:mm:ss"));
}

std::optional<QString> readRegion(AppState& state) {
    if (!state.connected()) return std::nullopt;
    db::ExecResult st;
    const db::ResultSet rs = state.conn().query(
        QStringLiteral("SELECT PEMDAKEY, KDLEVEL, KODE_PEMDA, KOTA, PROPINSI, AKTIF, LOGO FROM PEMDA LIMIT 1"), {}, &st);
    if (!st.ok || rs.isEmpty()) return std::nullopt;
    state.mpemdakey = rs.text(0, QStringLiteral("PEMDAKEY"));
    state.mkdlevel = rs.text(0, QStringLiteral("KDLEVEL"));
    state.mnamapemda = properCase(rs.text(0, QStringLiteral("KODE_PEMDA")));
    state.mkota = rs.text(0, QStringLiteral("KOTA"));
    state.mkabupaten = state.mkota;
    state.mpropinsi = rs.text(0, QStringLiteral("PROPINSI"));
    state.maktif = rs.text(0, QStringLiteral("AKTIF"));
    // An empty string is still a success: the row was read but holds no logo path. Only nullopt
    // means that no row was read.
    return rs.text(0, QStringLiteral("LOGO")).trimmed();
}

QDate readEdition(db::Connection& c) {
    const db::ResultSet rs = c.query(QStringLiteral("SELECT TGLEDISI FROM EDISI LIMIT 1"));
    return rs.isEmpty() ? QDate() : rs.date(0, QStringLiteral("TGLEDISI"));
}

namespace {
// The login's one condition on a user: the id, and the account active.
QString activeUser() { return QStringLiteral("USERNAME = ?user AND AKTIF = 1"); }
}  // namespace

std::optional<RoleFlags> checkLogin(db::Connection& c, const QString& userId, const QString& password) {
    db::ExecResult st;
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT USER_ADMIN, USER_OPERATOR, USER_MONITOR, USER_EIS FROM TUSER_TBL "
                       "WHERE USERPASS = PASSWORD(?pass) AND ") + activeUser(),
        {{QStringLiteral("user"), userId}, {QStringLiteral("pass"), password}}, &st);
    // A failed query and a wrong password both end as nullopt here; userRefusal is the one that
    // tells an unreadable table from a refused id.
    if (!st.ok || rs.isEmpty()) return std::nullopt;
    RoleFlags f;
    // Only the exact value 1 sets a flag; any other number leaves that role off.
    f.admin = rs.integer(0, QStringLiteral("USER_ADMIN")) == 1;
    f.operator_ = rs.integer(0, QStringLiteral("USER_OPERATOR")) == 1;
    f.monitor = rs.integer(0, QStringLiteral("USER_MONITOR")) == 1;
    f.eis = rs.integer(0, QStringLiteral("USER_EIS")) == 1;
    return f;
}

// Works by elimination: an active row returns the empty text at once, then a failed query is
// reported, and last a count without the AKTIF condition separates an inactive id from an unknown
// one. `unreadable` is not written when the user is accepted, so the caller must give it a
// starting value.
QString userRefusal(db::Connection& c, const QString& userId, bool* unreadable) {
    const db::Params id = {{QStringLiteral("user"), userId}};
    db::ExecResult st;
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM TUSER_TBL WHERE ") + activeUser(), id, &st).toLongLong() > 0)
        return {};
    if (unreadable) *unreadable = !st.ok;
    if (!st.ok) return QStringLiteral("DATA USER GAGAL DIBACA: %1").arg(st.error);
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM TUSER_TBL WHERE USERNAME = ?user"), id).toLongLong() > 0)
        return QStringLiteral("USER ID %1 TIDAK AKTIF").arg(userId);
    return QStringLiteral("USER ID %1 TIDAK TERDAFTAR").arg(userId);
}

namespace {
// Every value in braces, so that no typed character can add a key to the string.
QString braced(const QString& v) { return QLatin1Char('{') + QString(v).replace(QStringLiteral("}"), QStringLiteral("}}")) + QLatin1Char('}'); }
}  // namespace

bool reconnectThroughDataSource(AppState& state, const Opener& opener) {
    if (state.connected()) return true;
    const settings::SavedVariables file(state.folders.settingsFile(), state.folders.keyFile());
    const settings::ConnectionSettings s = file.load().values.trimmed();
    // The braces keep a semicolon inside its own value: a password typed as a;b} goes out as
    // PWD={a;b}}}.
    const QString cs = QStringLiteral("DSN=pelmar;UID=") + braced(s.mcuser) + QStringLiteral(";PWD=") + braced(s.mcpassword) +
                       QStringLiteral(";option=131609");
    QString error;
    std::unique_ptr<db::Connection> c = opener ? opener(cs, &error) : db::Connection::openOdbc(cs, &error);
    // state.db is replaced only once the new connection has proved open. On failure it stays as it
    // was and con becomes -1.
    if (!c || !c->isOpen()) {
        state.con = -1;
        return false;
    }
    state.db = std::move(c);
    state.con = 1;
    return true;
}

}  // namespace vendaro
