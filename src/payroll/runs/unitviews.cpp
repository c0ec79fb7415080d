/*
 * Reads the user's SKPDs and looks up SSBP codes in two interchangeable ways behind SsbpCodes. One
 * asks the server at each lookup and sees its current rows; the other answers from a copy taken
 * when it was built.
 */
#include "payroll/runs/unitviews.h"

#include "payroll/runs/payrollline.h"
#include "platform/db/batch.h"

namespace vendaro::payroll {

std::vector<SkpdEntry> userSkpds(db::Connection& c, const QString& user) {
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT V.KDSKPD, V.NMSKPD FROM VWSKPD V WHERE V.KDSKPD IN "
                       "(SELECT UA.KDSKPD FROM USER_AKSES UA WHERE UA.PEMAKAI = ?user) ORDER BY V.KDSKPD"),
        {{"user", user}});
    std::vector<SkpdEntry> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.rawText(r, "KDSKPD"), rs.rawText(r, "NMSKPD").trimmed()});
    return out;
}

namespace {

class SsbpPerLookup : public SsbpCodes {
public:
    explicit SsbpPerLookup(db::Connection& c) : c_(c) {}
    QString code(const QString& kdsatker) override {
        const db::ResultSet rs =
            c_.query(QStringLiteral("SELECT KDSSBP FROM VWSATKER WHERE KDSATKER = ?satker"), {{"satker", kdsatker}});
        // A code without a row gives an empty string that is not null, in both implementations.
        return rs.isEmpty() ? QString("") : rs.rawText(0, "KDSSBP").trimmed();
    }

private:
    db::Connection& c_;
};

// Keys go through dbKey on filling and on lookup, so codes differing in letter case or trailing
// blanks meet as they do in the database.
class SsbpInMemory : public SsbpCodes {
public:
    explicit SsbpInMemory(db::Connection& c) {
        const db::ResultSet rs = db::queryBlocks(c, QStringLiteral("SELECT KDSATKER, KDSSBP FROM VWSATKER"));
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString key = dbKey(rs.rawText(r, "KDSATKER"));
            // The first row of a repeated key stays, as the other class takes row 0.
            if (!codes_.contains(key)) codes_.insert(key, rs.rawText(r, "KDSSBP").trimmed());
        }
    }
    QString code(const QString& kdsatker) override {
        // As a hash key a null QString equals an empty one, while = NULL in SQL matches no row.
        if (kdsatker.isNull()) return QString("");
        return codes_.value(dbKey(kdsatker), QString(""));
    }

private:
    QHash<QString, QString> codes_;
};

}  // namespace

std::unique_ptr<SsbpCodes> SsbpCodes::perLookup(db::Connection& c) { return std::make_unique<SsbpPerLookup>(c); }
std::unique_ptr<SsbpCodes> SsbpCodes::inMemory(db::Connection& c) { return std::make_unique<SsbpInMemory>(c); }

}  // namespace vendaro::payroll
