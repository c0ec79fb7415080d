#pragma once
// The pickers of the supplementary-salary, death-benefit and arrears screens.
// Each answers through the application state (MNIP, MTGLRENCANA, MTANGGAL,
// MKDJNSTRANS and the globals MAWAL, MAKHIR, MNU, MTGLWAFAT, MBERSIH) and
// leaves it unchanged when cancelled, except where said.
#include <QWidget>

#include "core/appstate.h"

namespace vendaro::backpay {

// Lists: what each picker shows.
db::ResultSet susulanEmployees(db::Connection& c, const QDate& rencana);   // NIP NAMA NU AWAL AKHIR BERSIH
db::ResultSet susulanDates(db::Connection& c);                             // TGLRENCANA JML
db::ResultSet benefitList(db::Connection& c);                              // NIP NAMA TGLWAFAT TGLBAYAR BERSIH
db::ResultSet benefitDates(db::Connection& c);                             // TGLBAYAR KDJNSTRANS JML
db::ResultSet arrearsDates(db::Connection& c);                             // TGLRENCANA JML
db::ResultSet arrearsEmployees(db::Connection& c, const QDate& rencana);   // NIP NAMA AWAL AKHIR RP

// Removes an employee's arrears case of a planned date: the marker rows and
// the case's kind-4 old and new rows, in one transaction. Rows removed, -1
// on failure.
int deleteArrearsCase(db::Connection& c, const QString& nip, const QDate& rencana);

// vwdisplaysusulan: "Pilih" sets MNIP, MAWAL, MAKHIR, MNU; "Batal" empties MNIP;
// "Hapus" (asked first) removes the line's rows of its reason.
void vwdisplaysusulan(AppState& state, QWidget* parent = nullptr);
// vwtglrencana: "PILIH" sets MTANGGAL.
void vwtglrencana(AppState& state, QWidget* parent = nullptr);
// vwdisplayuangduka: "Pilih" sets MNIP, MTGLWAFAT, MTGLRENCANA, MBERSIH; "Batal"
// empties MNIP; "Hapus" (asked first) removes that benefit.
void vwdisplayuangduka(AppState& state, QWidget* parent = nullptr);
// vwtglrencanauangduka: "PILIH" sets MTANGGAL, MTGLRENCANA and MKDJNSTRANS.
void vwtglrencanauangduka(AppState& state, QWidget* parent = nullptr);
// vwtglrencanakekurangan: "PILIH" sets MTANGGAL and MTGLRENCANA.
void vwtglrencanakekurangan(AppState& state, QWidget* parent = nullptr);
// vwdisplaykekurangan: "Pilih" sets MNIP, MAWAL, MAKHIR; "Data Baru" empties
// them; "Hapus" (asked first) removes the case.
void vwdisplaykekurangan(AppState& state, QWidget* parent = nullptr);

}  // namespace vendaro::backpay
