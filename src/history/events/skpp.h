#pragma once
// The salary-stop certificate (SKPP) of one employee: what the screen shows
// of the employee, the stored certificate of a kind, the save that computes
// the last salary with the pay engine and draws the number, and the result
// sets the certificate is printed from.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/appstate.h"

namespace vendaro::history {

inline const QString kJenisSkppHarusDipilih = QStringLiteral("JENIS SKPP HARUS DIPILIH");
inline const QString kGajiSampaiHarusDiisi = QStringLiteral("GAJI SAMPAI DENGAN HARUS DIISI");
inline const QString kDataTelahDisimpan = QStringLiteral("DATA TELAH DISIMPAN");
inline const QString kDataGagalDisimpan = QStringLiteral("DATA GAGAL DISIMPAN");

// Kinds 0 to 4: list items, captions of the date box and layouts ("" for kind 0).
QStringList skppKinds();
QString skppDateCaption(int kind);
QString skppLayout(int kind);
bool skppDateIsMonth(int kind);  // kinds 1 and 3 take a month

// "Staff" with neither an eselon nor a functional code; the eselon's name
// when it is set (also when both are); the position's name otherwise.
QString skppTitle(const QString& kdeselon, const QString& kdfungsi, const QString& uraian, const QString& nmjabatan);

struct SkppEmployee {
    bool found = false;
    QString nip, nama, kdpangkat, pangkat, jabatan, unitKerja;
};
// The read-only boxes; a code without its reference row leaves its box empty.
SkppEmployee skppEmployee(db::Connection& c, const QString& nip, const QDate& at);

// The editable part of the screen.
struct SkppForm {
    QString nip;
    int kind = 0;
    QString nomorKeputusan, penerbit;
    QDate tglKeputusan, tanggalKind;
    QString pindahKe;
    QString nomorSkpp;
    QDate tanggal;
    std::array<QString, 7> tembusan;
    QDate gajiSampai;
    std::optional<int64_t> hutang;
    std::optional<QString> ket;  // none: no value at all ("NIHIL" is stored)
    QString catatan;
    QString jabKepala, nmKepala, nipKepala;
    int64_t penpok = 0;
};

// The stored certificate of the kind; for kind 2 without one (or without a
// decree number) the death record's date, letter number, issuer and date.
// found: a certificate of the kind is stored.
SkppForm loadCertificate(db::Connection& c, const QString& nip, int kind, bool* found = nullptr);
// The kind of the certificate stored for the NIP, if any.
std::optional<int> storedKind(db::Connection& c, const QString& nip);

// Whole digits the save takes of the debt and the basic pension (their boxes take no more).
inline constexpr int kSkppHutangDigits = 10;
inline constexpr int kSkppPenpokDigits = 8;
// Empty when the form may be saved, else the refusal to show.
QString skppRefusal(const SkppForm& f);

struct SkppSaveResult {
    bool ok = false;
    QString message;  // kDataTelahDisimpan, kDataGagalDisimpan or a refusal
    QString error;
    bool numberDrawn = false;
};
// The save: refuses first, draws a number when the box is empty (kept in the
// form even when the save fails), then replaces the employee's certificate
// in one transaction with the master's columns, the engine's amounts at the
// salary month, the certificate's fields and the family slots.
SkppSaveResult saveCertificate(AppState& state, SkppForm& f, const QDate& today);

struct FamilySlot {
    QString nama, ket;
    QDate tgllhr;
};
// The members printed: neither dead nor divorced, by birth date, children of
// the first five spouses 25 or older left out; at most seven.
std::vector<FamilySlot> familySlots(db::Connection& c, const QString& nip, const QDate& salaryDate);

// The result sets of the print: "SKPP" and "PMD"; empty SKPP when none is stored.
// A failed read gives an empty set without columns and its text in *error.
db::ResultSet skppPrintRows(db::Connection& c, const QString& nip, int kind, QString* error = nullptr);

}  // namespace vendaro::history
