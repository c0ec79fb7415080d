#pragma once
// Payment-order numbers of a run: one SPM number per work unit (or SKPD) in
// NOMORSPM, one SP2D number per SKPD in NOMORSP2D, each drawn once through
// getnomor. Every draw of a counter runs under the counter's server lock in
// one transaction with its rows, so two workstations never draw the same
// number nor number one unit twice, and a refused insert spends no number.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/connection.h"

namespace vendaro::reference {

enum class OrderKind { Spm, Sp2d };

struct OrderNumbering {
    int drawn = 0;
    QString last;   // the last number drawn
    QString error;  // nothing was numbered
    bool connectionLost = false;
};

// Numbers, in the order given, the units of run (tglgaji, kdjnstrans) that
// have no number yet; dated `today` (the workstation's date). shown is told
// each number as it is drawn.
OrderNumbering numberOrders(db::Connection& c, OrderKind kind, const QDate& tglgaji, int kdjnstrans, const QStringList& units,
                            const QDate& today, int waitSeconds = 10, const std::function<void(const QString&)>& shown = {});

}  // namespace vendaro::reference
