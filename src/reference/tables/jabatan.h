#pragma once
// JABATAN_TBL as the functional-position screen keeps it: positions of one
// family, rows by (code, date) so that older dated rows stay for back pay.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

#include "platform/db/connection.h"
#include "reference/tables/params.h"

namespace vendaro::reference {

// "dd name" items of JABATAN_FUNGSI, by code.
QList<QPair<int, QString>> jabatanFamilies(db::Connection& conn);
QString familyItem(int kdfungsi, const QString& name);

struct JabatanRow {
    QDate tmt;
    QString kode, nama;
    int64_t jml = 0;
    int pensiun = 0;
    int kdfungsi = 0;
};
std::vector<JabatanRow> jabatanOfFamily(db::Connection& conn, int kdfungsi);

// The family's highest code + 1, five digits.
QString nextJabatanCode(db::Connection& conn, int kdfungsi, QString* error);

// Checks in order: amount, retirement age, date, code, name.
QString jabatanRefusal(const JabatanRow& r);
// isNew: the code came from "Tambah" and must not exist yet ("KODE JABATAN
// SUDAH ADA"). Otherwise the row of (code, date) is updated, or a new dated
// row of the code is added.
StoreOutcome saveJabatan(db::Connection& conn, const JabatanRow& r, bool isNew, bool* inserted = nullptr);
// Deletes the row of (code, date); refused while an employee holds the code.
StoreOutcome deleteJabatan(db::Connection& conn, const QString& kode, const QDate& tmt);

}  // namespace vendaro::reference
