#pragma once
// The detail lines of an arrears case (DETIL_KEKURANGAN): for each line
// number one line of what was received and one of what was due, both over
// the same period of salary months.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "platform/common/decimal.h"
#include "platform/db/connection.h"

namespace vendaro::backpay {

// KETER of a line.
enum Side { Received = 1, Due = 2 };

struct DetailLine {
    int kind = 0;   // JENISKEKURANGAN
    int norut = 0;  // 1 to 10
    int keter = 0;  // Side; 0 when no side was chosen
    QDate dari, sampai;
    int jmlbulan = 0;
    int jistri = 0, janak = 0;
    std::optional<int> kdstapeg;
    QString kdpangkat;
    int64_t gapok = 0;
    int masker = 0;
    Decimal prsngapok;  // with its two decimals (87.50)
    QString kdeselon;
    int64_t tjeselon = 0;
    QString kdfungsi;
    int64_t tjfungsi = 0;
    QString kdtjkhusus;
    int64_t tjkhusus = 0;
    int kdtkd = 0;
    int64_t tjtkd = 0;
    int kdterpencil = 0;
    int64_t tjterpencil = 0;
    int kdhitung = 1;
    int64_t tarifberas = 0;
};

// The grid's text of a side.
QString sideText(int keter);

// The first refusal of a line before it is stored (empty when it may be).
QString lineRefusal(const DetailLine& line);

struct LineOutcome {
    bool ok = false;
    QString message;  // the refusal or the failure, for the user
};

// Stores one line (replacing the line of its number and side) and gives the
// other side of its number the same period, in one transaction.
LineOutcome saveLine(db::Connection& c, const QString& nip, const QDate& tglbayar, const DetailLine& line);

// Deletes both lines of a number.
LineOutcome deleteLineNumber(db::Connection& c, const QString& nip, const QDate& tglbayar, int norut);

// The case's lines by number and side.
std::vector<DetailLine> readLines(db::Connection& c, const QString& nip, const QDate& tglbayar,
                                  db::ExecResult* status = nullptr);

}  // namespace vendaro::backpay
