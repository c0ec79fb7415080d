#include <algorithm>

#include "core/appstate.h"
#include "payroll/dbtariffs.h"
#include "payroll/engine.h"
#include "payroll/memorytariffs.h"

namespace vendaro::payroll {

namespace {

QString codeText(const std::optional<int>& code) { return code ? QString::number(*code) : QString(); }

bool is(const std::optional<int>& code, int value) { return code && *code == value; }

// The grade group: the first character of the rank code.
QString gradeGroup(const QString& kdpangkat) { return kdpangkat.isEmpty() ? QString() : kdpangkat.left(1); }

bool hasTaxNumber(const QString& npwp) { return !npwp.trimmed().isEmpty(); }

const Decimal kHalf = Decimal::fromRaw(Decimal::kScale / 2);
const Decimal kThreeQuarters = Decimal::fromRaw(Decimal::kScale * 3 / 4);
const Decimal kDeceasedContribution = Decimal::fromRaw(Decimal::kScale / 50);  // 0.02

}  // namespace

void gaji_induk(EngineVars& v, PayContext& ctx) {
    TariffSource& t = ctx.tariffs;
    const QDate& tgl = v.MTGLGAJI;
    const std::optional<int>& hitung = v.MKDHITUNG;
    const std::optional<int>& stapeg = v.MKDSTAPEG;

    // 1. Parameter row in force on the salary date.
    copyParamsToV(v, t.parameterRow(tgl));

    // 2. Base salary from the scale, paid at its percentage. Variants 9 and 10
    // scale a full base salary; the product is cut to whole rupiah like every
    // other amount of the line.
    v.MGAPOK = 0;
    v.MTMTTABEL = QDate();
    if (v.MMASKER) {
        if (auto scale = t.baseSalary(v.MKDPANGKAT, *v.MMASKER, tgl)) {
            v.MGAPOK = scale->nilai;
            v.MTMTTABEL = scale->tmt;
        }
    }
    const Decimal prsn = v.MPRSNGAPOK.value_or(Decimal());  // no percentage pays nothing
    v.MGAPOK = (Decimal::fromInt(v.MGAPOK) * prsn / int64_t{100}).truncated();
    if (prsn == Decimal::fromInt(100)) {
        if (is(hitung, 9)) v.MGAPOK = mulTrunc(v.MGAPOK, kHalf);
        else if (is(hitung, 10)) v.MGAPOK = mulTrunc(v.MGAPOK, kThreeQuarters);
    }

    // 3. At most three children count.
    if (v.MJANAK > 3) v.MJANAK = 3;

    // 4. Souls for the rice allowance.
    int jiwa = 1 + v.MJISTRI + v.MJANAK;
    if (is(hitung, 2)) jiwa = std::max(1, jiwa - 1);

    // 5. Family allowances.
    v.MTJISTRI = (Decimal::fromInt(v.MGAPOK) * v.VTISTRI * int64_t{v.MJISTRI}).truncated();
    v.MTJANAK = (Decimal::fromInt(v.MGAPOK) * v.VTANAK * int64_t{v.MJANAK}).truncated();
    if (is(hitung, 5)) v.MTJISTRI = v.MTJANAK = 0;

    // 6. TPP top-up to Rp 1,000,000.
    v.MTJTPP = 0;
    const int64_t s = v.MGAPOK + v.MTJISTRI + v.MTJANAK;
    if (s > 0 && s < 1000000 && stapeg && *stapeg != 3 && is(hitung, 1)) v.MTJTPP = 1000000 - s;

    // 7-9. Structural, else functional, else general allowance.
    v.MTJESELON = t.amount(Tariff::Eselon, v.MKDESELON, tgl);
    if (is(stapeg, 3)) v.MTJESELON = 0;
    v.MTJFUNGSI = v.MTJESELON == 0 ? t.amount(Tariff::Jabatan, v.MKDFUNGSI, tgl) : 0;
    v.MTJUMUM = 0;
    if (v.MTJESELON + v.MTJFUNGSI == 0) v.MTJUMUM = t.amount(Tariff::Umum, gradeGroup(v.MKDPANGKAT), tgl);

    // 10.
    if (is(hitung, 6)) v.MTJFUNGSI = v.MTJESELON = 0;

    // 11-14.
    v.MTJGURU = t.amount(Tariff::Guru, v.MKDGURU, tgl);
    v.MTJTKD = t.amount(Tariff::Tkd, codeText(v.MKDTKD), tgl);
    v.MTJTERPENCIL = t.amount(Tariff::Terpencil, v.MKDTERPENCIL, tgl);
    v.MTJKHUSUS = t.amount(Tariff::JabatanKhusus, v.MKDTJKHUSUS, tgl);

    // 15. Rice, in kind (granted and deducted again) or in money.
    if (is(v.MKDBERAS, 1)) {
        v.MTJBERAS = jiwa * v.VTBULOG;
        v.MPBULOG = v.MTJBERAS;
    } else {
        v.MTJBERAS = jiwa * v.VTBERAS;
        v.MPBULOG = 0;
    }
    if (is(hitung, 3) || is(hitung, 4)) v.MTJBERAS = v.MPBULOG = 0;

    // 16. An arrears line keeps its base salary until after the tax and
    // loses its cost-of-living allowance.
    const bool arrears4 = is(hitung, 4) && ctx.variant4 == Variant4::ArrearsLine;
    if (is(hitung, 4)) {
        v.MTJISTRI = v.MTJANAK = v.MTJUMUM = v.MTJKHUSUS = v.MTJBERAS = v.MTJASKES = 0;
        if (arrears4) v.MTJTKD = 0;
        else v.MGAPOK = 0;
    }
    // 17.
    if (is(stapeg, 5)) v.MTJUMUM = v.MTJFUNGSI = v.MTJESELON = 0;
    // 18.
    if (is(hitung, 13)) v.MTJUMUM = v.MTJFUNGSI = v.MTJESELON = v.MTJKHUSUS = 0;

    // 19. Health insurance, granted and deducted.
    v.MTJASKES = v.MPASKES = mulTrunc(v.MGAPOK + v.MTJISTRI + v.MTJANAK, v.VPASKES);

    // 20. Base plus family, and the taxable gross (without health insurance).
    const int64_t thp = v.MGAPOK + v.MTJISTRI + v.MTJANAK;
    const int64_t subkotor = thp + v.MTJESELON + v.MTJFUNGSI + v.MTJUMUM + v.MTJGURU + v.MTJTKD + v.MTJTERPENCIL +
                             v.MTJKHUSUS + v.MTJBERAS + v.MTJTPP;

    // 21.
    if (!v.MJENKEL) v.MJENKEL = 1;

    // 22. Income tax; without a tax number the deduction bears the surcharge.
    hitpajak(v, ctx.tax, thp, subkotor, v.MJISTRI, v.MJANAK, v.MJENKEL);
    v.MTJPAJAK = v.MPPAJAK;
    if (!hasTaxNumber(v.MNPWP)) v.MPPAJAK = mulTrunc(v.MPPAJAK, v.VPPHNONNPWP);

    // 23-24.
    v.MPHUTANG = t.debtInstalments(v.MNIP, tgl);
    v.MPTAPERUM = t.amount(Tariff::Taperum, gradeGroup(v.MKDPANGKAT), tgl);

    // 25. Employee contribution; continued pay after death takes 2% and no
    // housing savings, rent or debts.
    Decimal iwp = v.VIWP * thp;
    if (is(stapeg, 27)) {
        iwp = kDeceasedContribution * thp;
        v.MPTAPERUM = v.MPSEWA = v.MPHUTANG = 0;
    }
    v.MPIWP = iwp.truncated();

    // 26. Dues.
    v.MPKORPRI = t.amount(Tariff::Korpri, v.MKDKORPRI, tgl);
    v.MPKOPERASI = t.amount(Tariff::Koperasi, v.MKDKOPERASI, tgl);
    v.MPIRDHATA = t.amount(Tariff::Irdhata, v.MKDIRDHATA, tgl);

    // 27.
    if (is(hitung, 4))
        v.MTJASKES = v.MPASKES = v.MPTAPERUM = v.MPHUTANG = v.MPIWP = v.MPKORPRI = v.MPKOPERASI = v.MPIRDHATA =
            v.MPBULOG = 0;
    if (arrears4) v.MGAPOK = 0;

    // 28-31. Totals and the rounding to a net pay that is a multiple of 100.
    payTotals(v);
}

void payTotals(EngineVars& v) {
    v.MPOTONGAN = v.MPIRDHATA + v.MPKOPERASI + v.MPKORPRI + v.MPIWP + v.MPHUTANG + v.MPTAPERUM + v.MPPAJAK +
                  v.MPASKES + v.MPBULOG + v.MPSEWA;
    const int64_t gross = v.MGAPOK + v.MTJISTRI + v.MTJANAK + v.MTJESELON + v.MTJFUNGSI + v.MTJUMUM + v.MTJGURU +
                          v.MTJTKD + v.MTJTERPENCIL + v.MTJKHUSUS + v.MTJBERAS + v.MTJTPP + v.MTJPAJAK + v.MTJASKES;
    const int64_t r = floorMod(gross - v.MPOTONGAN, 100);
    v.MTBULAT = r > 0 ? 100 - r : 0;
    v.MKOTOR = gross + v.MTBULAT;
    v.MBERSIH = v.MKOTOR - v.MPOTONGAN;
}

void gaji_induk(AppState& state) {
    HeldTaxParams tax(state);
    if (!state.connected()) {
        // Without a database every lookup finds nothing.
        MemoryTariffs none;
        PayContext ctx{none, tax};
        gaji_induk(state.engine, ctx);
        return;
    }
    DbTariffs tariffs(state.conn());
    PayContext ctx{tariffs, tax};
    gaji_induk(state.engine, ctx);
}

}  // namespace vendaro::payroll
