#pragma once
// What the guest's views read: the bio data, the family members and the pay
// part of one employee. Only queries, through a read-only handle.
#include <QString>
#include <QStringList>

#include "history/readonlydb.h"

namespace vendaro::history {

// The master row of the NIP with the four region names NMDATI1..NMDATI4 of
// the TBLOKASI row matching all four codes (empty when none).
db::ResultSet bioData(const ReadOnlyDb& ro, const QString& nip);
// The religion at position 1 to 6 of the view's fixed list; empty otherwise.
QString religionName(int agama);
const QStringList& religions();

// The KELUARGA rows of the NIP with a HUBKEL_TBL row, in KDHUBKEL order.
db::ResultSet familyMembers(const ReadOnlyDb& ro, const QString& nip);
// One member's row with NMHUBKEL.
db::ResultSet familyMember(const ReadOnlyDb& ro, const QString& nip, const QString& kdhubkel);

// The master row of the NIP with the names of its codes; a dated code's name
// comes from the code's latest row (URAIAN, NMJABATAN, NMJABATANKHUSUS, NMGURU,
// NMTKD, NMDAERAH), the others from their code tables (NMSTAPEG, NMPANGKAT,
// NMHITUNG, NMGAJI, NMSKPD, NMSATKER).
db::ResultSet payComponents(const ReadOnlyDb& ro, const QString& nip);
// Every rank code of PANGKAT_TBL in code order.
QStringList rankCodes(const ReadOnlyDb& ro);

}  // namespace vendaro::history
