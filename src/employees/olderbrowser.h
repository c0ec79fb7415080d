#pragma once
// The older employee browser's logic: its fourteen-column search by mode, one
// row per employee whatever his reference rows, and the orders of its list.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace vendaro::db {
class Connection;
}

namespace vendaro::employees {

enum class OlderMode { None, All, Nip, Nama, Satker, Skpd, Golongan };
// "All", "NIP", "Nama", "Satker", "SKPD", "Golongan"; position 1 = All.
const QStringList& olderModeItems();
OlderMode olderModeAt(int position);
// The hint the search box shows for a typed mode ("-- ketik nip disini"), empty for others.
QString olderModeHint(OlderMode mode);

struct OlderRow {
    QString nip, nama, nmagama, pendidikan, kdpangkat, nmstawin, nmstapeg, nmjabatan, uraian;
    QDate tgllhr, tmtcapeg;
    int64_t gapok = 0;
    int jistri = 0, janak = 0;
};
const QStringList& olderHeaders();  // the fourteen headers
// The text of a cell of the grid, column 0..13.
QString olderCell(const OlderRow& r, int column);

struct OlderSearch {
    OlderMode mode = OlderMode::None;
    QString text;  // NIP, name part or rank as typed (trimmed here)
    QString kdsatker, kdskpd;
};
// Runs the search: a mode without what it needs (no text, no unit) finds
// nothing and asks the server nothing. The rows come in NIP order.
std::vector<OlderRow> searchOlder(db::Connection& conn, const OlderSearch& s, bool* ok = nullptr);

enum class OlderSort { NipAsc, NipDesc, NamaAsc };
std::vector<OlderRow> sortedOlder(std::vector<OlderRow> rows, OlderSort key);

}  // namespace vendaro::employees
