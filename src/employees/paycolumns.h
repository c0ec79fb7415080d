#pragma once
// The employee-master columns that every pay editor holds (name, birth date,
// status, family counts, rank and base salary, the allowance codes and
// amounts, unit, account and note), read from one row into the editor's own
// struct by the members' names. Each editor reads its further columns itself.
#include <QString>

#include "platform/db/resultset.h"

namespace vendaro::employees {

template <class Row>
void readPayColumns(const db::ResultSet& rs, int at, Row& r) {
    const auto t = [&](const char* c) { return rs.text(at, QString::fromLatin1(c)); };
    const auto i = [&](const char* c) { return static_cast<int>(rs.integer(at, QString::fromLatin1(c))); };
    const auto m = [&](const char* c) { return rs.money(at, QString::fromLatin1(c)); };
    const auto d = [&](const char* c) { return rs.date(at, QString::fromLatin1(c)); };
    r.nama = t("NAMA");
    r.tgllhr = d("TGLLHR");
    r.tmtstop = d("TMTSTOP");
    r.tmttabel = d("TMTTABEL");
    r.tmtkgbyad = d("TMTKGBYAD");
    r.tmtberlaku = d("TMTBERLAKU");
    r.kdstawin = i("KDSTAWIN");
    r.jistri = i("JISTRI");
    r.janak = i("JANAK");
    r.kdstapeg = i("KDSTAPEG");
    r.kdpangkat = t("KDPANGKAT");
    r.gapok = m("GAPOK");
    r.masker = i("MASKER");
    r.mkgolt = i("MKGOLT");
    r.blgolt = i("BLGOLT");
    r.bup = i("BUP");
    r.prsngapok = rs.rate(at, QStringLiteral("PRSNGAPOK"));
    r.kdeselon = t("KDESELON");
    r.kdfungsi = t("KDFUNGSI");
    r.kdtjkhusus = t("KDTJKHUSUS");
    r.kdterpencil = t("KDTERPENCIL");
    r.tjeselon = m("TJESELON");
    r.tjfungsi = m("TJFUNGSI");
    r.tjkhusus = m("TJKHUSUS");
    r.tjtkd = m("TJTKD");
    r.tjterpencil = m("TJTERPENCIL");
    r.kdtkd = i("KDTKD");
    r.kdhitung = i("KDHITUNG");
    r.kdberas = i("KDBERAS");
    r.kdsatker = t("KDSATKER");
    r.norek = t("NOREK");
    r.catatan = t("CATATAN");
}

}  // namespace vendaro::employees
