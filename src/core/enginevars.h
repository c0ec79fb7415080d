#pragma once
// The pay engine's variables: one named value per payroll-line column and per
// parameter column. A caller copies an employee's row into them, runs the
// monthly computation, and reads the amounts back from the same record.
//
// Group A: identity, codes and counts (the non-amount columns of a payroll line).
// Group B: the amounts of a payroll line, whole rupiah.
// Group C: the parameter row in force on the salary date (V names).
// Group D: the tax routines' working copy of the newest parameter row (M names);
//          MPASKES is one variable with the health-insurance deduction of group B.
//
// A null column value is kept as a null QString, an empty optional or a null date.
#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "platform/common/decimal.h"
#include "platform/db/resultset.h"

namespace vendaro {

struct EngineVars {
    // Group A
    QDate MTGLGAJI;
    int MKDJNSTRANS = 0;
    QString MNIP, MNAMA, MGLRDEPAN, MGLRBELAKANG;
    std::optional<int> MKDJENKEL;
    QDate MTGLLHR;
    std::optional<int> MKDSTAWIN;
    int MJISTRI = 0;
    int MJANAK = 0;
    std::optional<int> MKDSTAPEG;
    QDate MTMTSTOP;
    QString MKDPANGKAT;
    std::optional<int> MMASKER;
    std::optional<Decimal> MPRSNGAPOK;
    QDate MTMTTABEL;
    QString MKDESELON, MKDFUNGSI, MKDGURU;
    std::optional<int> MKDSTRUK, MKDBERAS, MKDLANGKA;
    QString MKDTERPENCIL;
    std::optional<int> MKDTKD;
    QString MKDTJKHUSUS, MKDKORPRI, MKDKOPERASI, MKDIRDHATA;
    QString MNODOSIR, MKDSSBP, MKDSKPD, MKDSATKER, MNPWP, MNIPLAMA;
    std::optional<int> MKDHITUNG;
    QString MKODEBYR, MNOREK, MCATATAN;
    std::optional<int> MNU, MHAL;

    // Group B
    int64_t MGAPOK = 0, MTJISTRI = 0, MTJANAK = 0, MTJTPP = 0, MTJESELON = 0, MTJFUNGSI = 0, MTJSTRUK = 0,
            MTJGURU = 0, MTJLANGKA = 0, MTJTKD = 0, MTJTERPENCIL = 0, MTJKHUSUS = 0, MTJBERAS = 0, MTJPAJAK = 0,
            MTJASKES = 0, MTJUMUM = 0, MTBULAT = 0, MKOTOR = 0;
    int64_t MPIWP = 0, MPASKES = 0, MPPAJAK = 0, MPBULOG = 0, MPTAPERUM = 0, MPSEWA = 0, MPHUTANG = 0, MPKORPRI = 0,
            MPIRDHATA = 0, MPKOPERASI = 0, MPOTONGAN = 0, MBERSIH = 0;

    // Group C
    QDate VTMTBERLAKU;
    Decimal VTISTRI, VTANAK, VTPP, VTLAIN;
    int64_t VTBERAS = 0, VTBULOG = 0;
    Decimal VIWP, VPASKES, VBIAYAJAB;
    int64_t VBIAYAJABMAX = 0;
    Decimal VBIAYAPENSIUN;
    int64_t VPTKP1 = 0, VPTKP2 = 0, VPTKP3 = 0, VPTKP4 = 0, VPTKP5 = 0;
    int64_t VPKP1 = 0, VPKP2 = 0, VPKP3 = 0, VPKP4 = 0;
    Decimal VPHP1, VPHP2, VPHP3, VPHP4, VPPHNONNPWP;

    // Group D (MPASKES is the deduction of group B)
    QDate MTMTBERLAKU;
    Decimal MTISTRI, MTANAK, MTPP, MTLAIN;
    int64_t MTBERAS = 0, MTBULOG = 0;
    Decimal MIWP, MBIAYAJAB;
    int64_t MBIAYAJABMAX = 0;
    Decimal MBIAYAPENSIUN;
    int64_t MPTKP1 = 0, MPTKP2 = 0, MPTKP3 = 0, MPTKP4 = 0, MPTKP5 = 0;
    int64_t MPKP1 = 0, MPKP2 = 0, MPKP3 = 0, MPKP4 = 0;
    Decimal MPHP1, MPHP2, MPHP3, MPHP4, MPPHNONNPWP;

    // The sex the tax uses (1 male, 2 female); callers set it from MKDJENKEL.
    std::optional<int> MJENKEL;
};

// Sets the 30 amounts of group B to 0 and leaves every other variable as it is.
void cpublic(EngineVars& v);

// Clears what a payroll line holds (groups A and B): amounts and counts 0,
// texts blank, dates empty, numeric codes 0.
void clearPayrollLine(EngineVars& v);

// Name-based access, for copying a row column by column into the variables
// and a line back out. Names are the variable names (MGAPOK, VTISTRI, ...),
// in any letter case.
using EngineMember = std::variant<QDate EngineVars::*, QString EngineVars::*, int EngineVars::*,
                                  std::optional<int> EngineVars::*, int64_t EngineVars::*, Decimal EngineVars::*,
                                  std::optional<Decimal> EngineVars::*>;
struct EngineField {
    const char* name;
    char group;  // 'A', 'B', 'C', 'D'
    EngineMember member;
};
const std::vector<EngineField>& engineFields();
const EngineField* findEngineField(QStringView name);

// Value of a variable: null for a null value, a Decimal as its exact text.
QVariant engineValue(const EngineVars& v, QStringView name);
// The same for a field already looked up (runs over many rows look each name up once).
QVariant fieldValue(const EngineVars& v, const EngineField& f);
void setFieldValue(EngineVars& v, const EngineField& f, const QVariant& value);
// Sets a variable from a value as a result set gives it; false for an unknown name.
bool setEngineValue(EngineVars& v, QStringView name, const QVariant& value);
// Copies each column of a result-set row into the variable "M" + column name,
// where one exists. Returns how many columns were taken.
int copyRowToEngine(EngineVars& v, const db::ResultSet& rs, int row);

}  // namespace vendaro
