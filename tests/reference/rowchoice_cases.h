/*
 * Holds plain test data that answers which dated rows apply on a day, which are the newest and
 * when all of them count. cases() builds the list anew on each call, and a case names its expected
 * rows by their position in rows, so reordering the rows of a case means changing expected too.
 * Dates stay text because three kinds must be told apart: an empty one, the zero date 0000-00-00
 * and a real day.
 */
#pragma once
// The shared table of row-choice cases: the rows of one code (date and
// amount), a choice, and the rows it must take. Every reader of dated rows
// can be checked against it.
#include <QDate>
#include <set>
#include <vector>

#include "reference/rowchoice.h"

namespace rowchoicecases {

using vendaro::reference::RowChoice;

struct Row {
    const char* date;  // "" no date
    int64_t amount;
};

struct Case {
    const char* name;
    std::vector<Row> rows;
    RowChoice choice;
    std::set<size_t> expected;
};

inline const QDate jan(2011, 1, 1), jul(2011, 7, 1);

// The amounts within one case differ from each other. Readers that see amounts and no positions
// rely on this to tell the rows apart, so a new case must keep to it.
inline std::vector<Case> cases() {
    // With these two rows, 30 June 2011 still takes row 0, 1 July takes row 1, and 31 December
    // 2010 takes nothing because neither row has begun.
    const std::vector<Row> janJul = {{"2011-01-01", 100}, {"2011-07-01", 200}};
    return {
        {"januari sampai juni ambil baris januari (awal)", janJul, RowChoice::inForce(jan), {0}},
        {"januari sampai juni ambil baris januari (maret)", janJul, RowChoice::inForce(QDate(2011, 3, 1)), {0}},
        {"januari sampai juni ambil baris januari (30 juni)", janJul, RowChoice::inForce(QDate(2011, 6, 30)), {0}},
        {"juli ambil baris juli", janJul, RowChoice::inForce(jul), {1}},
        {"sebelum baris pertama tidak ada", janJul, RowChoice::inForce(QDate(2010, 12, 31)), {}},
        {"tanpa tanggal gaji tidak ada", janJul, RowChoice::inForce(QDate()), {}},
        {"terbaru sudah baris juli", janJul, RowChoice::newest(), {1}},
        {"semua baris", janJul, RowChoice::everyRow(), {0, 1}},
        {"tanpa tanggal semua baris", janJul, RowChoice::undated(), {0, 1}},
        {"urutan masukan tidak berpengaruh", {{"2011-07-01", 200}, {"2011-01-01", 100}}, RowChoice::inForce(QDate(2011, 5, 1)), {1}},
        {"dua baris tanggal sama keduanya", {{"2011-01-01", 100}, {"2011-01-01", 300}, {"2010-01-01", 50}},
         RowChoice::inForce(QDate(2011, 2, 1)), {0, 1}},
        {"dua baris tanggal sama terbaru", {{"2010-01-01", 50}, {"2011-01-01", 100}, {"2011-01-01", 300}},
         RowChoice::newest(), {1, 2}},
        {"baris tanpa tanggal tidak dipilih", {{"", 500}, {"2011-01-01", 100}}, RowChoice::newest(), {1}},
        {"hanya baris tanpa tanggal", {{"", 500}}, RowChoice::newest(), {}},
        {"hanya baris tanpa tanggal berlaku", {{"", 500}}, RowChoice::inForce(jan), {}},
        {"tanggal nol berlaku kapan saja", {{"0000-00-00", 70}}, RowChoice::inForce(jan), {0}},
        {"tanggal nol di bawah tanggal lain", {{"0000-00-00", 70}, {"2011-01-01", 100}}, RowChoice::inForce(QDate(2010, 5, 1)), {0}},
        {"tanggal nol kalah terbaru", {{"0000-00-00", 70}, {"2011-01-01", 100}}, RowChoice::newest(), {1}},
        {"baris masa depan menang di terbaru", {{"2011-01-01", 100}, {"2030-01-01", 999}}, RowChoice::newest(), {1}},
        {"baris masa depan belum berlaku", {{"2011-01-01", 100}, {"2030-01-01", 999}}, RowChoice::inForce(QDate(2026, 1, 1)), {0}},
    };
}

}  // namespace rowchoicecases
