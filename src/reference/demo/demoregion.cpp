/*
 * Fills an empty payroll database with an invented regional government whose size and content
 * follow from the options. The whole region is first built in memory as units and employees that
 * refer to each other by index, and after that a chain of writers stores reference tables,
 * tariffs, units, staff, users, menu and places. One random generator runs through the building
 * step and on into the unit writer, so the order of calls is part of the result. Writers return
 * false and leave a message in the caller's string, and the first failure ends the chain. Access
 * rights come last, because they are derived from the users and SKPD rows already stored.
 */
#include "reference/demo/demoregion.h"

#include <QDateTime>
#include <QHash>
#include <QVector>

#include "platform/db/batchinsert.h"
#include "reference/demo/demonames.h"
#include "reference/demo/demopeople.h"
#include "reference/demo/demorandom.h"
#include "reference/demo/demoscale.h"

namespace vendaro::reference {

using namespace demo;

namespace {

const QString kSsbp = QStringLiteral("002");
const QString kBranch = QStringLiteral("101");
const QString kTown = QStringLiteral("SUKAMAKMUR");
// writeOfficesAndPlaces cuts the first 11 characters ("PEMERINTAH " with its space) off this text,
// so a change to the wording has to keep that prefix or adjust the cut there.
const QString kRegion = QStringLiteral("PEMERINTAH KABUPATEN SUKAMAKMUR");

// One row of the plan from which buildRegion derives head counts and unit counts, and unitsOf the
// unit names.
struct SkpdPlan {
    QString code, name;
    int percent;         // share of the region's employees
    int perUnit;         // employees per work unit, roughly
    UnitKind unitKind;   // kind of the units after the office (and the hospital)
};

// The order of the rows matters: Region::skpdOffice is filled in this order and writeUnits reads
// it back by the same index. The last row takes whatever the earlier ones left over, so its
// percent is not read.
const QVector<SkpdPlan>& skpdPlans() {
    static const QVector<SkpdPlan> p = {
        {"001", "DINAS PENDIDIKAN", 50, 15, UnitKind::School},
        {"002", "DINAS KESEHATAN", 25, 40, UnitKind::HealthCentre},
        {"003", "SEKRETARIAT DAERAH", 25, 30, UnitKind::Bureau},
    };
    return p;
}

// Districts far from the town, with the remote-area allowance.
QString remoteCode(const QString& district) {
    // These two codes are also the keys that writeTariffs stores in TERPENCIL_TBL. "000" stands
    // for no allowance and has no row there, so a new district class needs a change in both
    // places.
    if (district == QLatin1String("GUNUNGHALU")) return QStringLiteral("001");
    if (district == QLatin1String("PASIRJAMBU")) return QStringLiteral("002");
    return QStringLiteral("000");
}

// Links inside the region are positions, not pointers: a unit holds staff indexes for its
// officials and an employee holds a unit index. Both lists may therefore grow while building, but
// must not be reordered or have entries removed afterwards.
struct Region {
    QVector<WorkUnit> units;
    QVector<Employee> staff;
    QVector<int> skpdOffice;  // unit index of each SKPD's office
    Employee financeHead, generalTreasurer;
};

// Names and kinds of an SKPD's work units; the first is its office.
QVector<WorkUnit> unitsOf(const SkpdPlan& plan, int count) {
    // Names for the units after the office, used in order. Once these ten are used up, unitsOf
    // goes on with KECAMATAN and then KELURAHAN names.
    static const QStringList bureaus = {
        "BAGIAN TATA PEMERINTAHAN", "BAGIAN HUKUM", "BAGIAN ORGANISASI", "BAGIAN UMUM", "BAGIAN KEUANGAN",
        "BAGIAN PEREKONOMIAN", "BAGIAN KESEJAHTERAAN RAKYAT", "BAGIAN PEMBANGUNAN", "BAGIAN HUMAS DAN PROTOKOL",
        "BAGIAN PERLENGKAPAN"};
    const QStringList& d = districts();
    QVector<WorkUnit> out;
    QHash<QString, int> numbering;  // running number per school type and district
    for (int j = 0; j < count; ++j) {
        WorkUnit u;
        u.kdskpd = plan.code;
        // The multi-argument arg fills %1 to %3 in one go, and the second call fills the remaining
        // %4 with the unit number padded to five digits. The first unit of SKPD 001 becomes D,
        // 101, 002, 001, 00001, that is D10100200100001. Numbers restart at 1 in each SKPD; the
        // SKPD code within the text keeps the codes apart.
        u.kdsatker = QStringLiteral("D%1%2%3%4").arg(kBranch, kSsbp, plan.code).arg(j + 1, 5, 10, QLatin1Char('0'));
        // Units that get no district below, such as the office, the hospital and the named
        // bureaus, stay in the town and so end up with remote code "000".
        QString district = kTown;
        if (j == 0) {
            u.kind = UnitKind::Office;
            u.name = plan.name;
        } else if (plan.unitKind == UnitKind::School) {
            const int i = j - 1;
            static const char* types[] = {"SD", "SD", "SD", "SMP", "SD", "SMA"};
            const QString type = QString::fromLatin1(types[i % 6]);
            // The types repeat every six schools, and i / 6 moves the district one further on each
            // round. Without that shift a type could keep hitting the same few districts when the
            // district count shares a factor with six. The first SMP (i = 3) takes position 3, the
            // second (i = 9) takes position 10, both modulo the number of districts.
            district = d[(i / 6 + i) % d.size()];
            // The counter starts at 0 for a new key and is raised before use, so the first SD in a
            // district is NEGERI 1 and the next SD there is NEGERI 2, while an SMP in the same
            // district starts at 1 again.
            const int n = ++numbering[type + district];
            u.kind = UnitKind::School;
            u.name = QStringLiteral("%1 NEGERI %2 %3").arg(type).arg(n).arg(district);
        } else if (plan.unitKind == UnitKind::HealthCentre) {
            // The second health unit is the hospital, so the smallest plan of two units has an
            // office and a hospital but no health centre.
            if (j == 1) {
                u.kind = UnitKind::Hospital;
                u.name = QStringLiteral("RUMAH SAKIT UMUM DAERAH ") + kTown;
            } else {
                const int i = j - 2;
                district = d[i % d.size()];
                u.kind = UnitKind::HealthCentre;
                // The first pass over the districts gives each one its main centre. Later passes
                // give auxiliary centres, numbered by the pass: with ten districts, i = 3 is a
                // plain PUSKESMAS and i = 13 is PUSKESMAS PEMBANTU number 1 in the same district.
                u.name = i < d.size() ? QStringLiteral("PUSKESMAS ") + district
                                      : QStringLiteral("PUSKESMAS PEMBANTU %1 %2").arg(district).arg(i / d.size());
            }
        } else {
            const int i = j - 1;
            u.kind = UnitKind::Bureau;
            if (i < bureaus.size()) {
                u.name = bureaus[i];
            } else {
                // Counts on from the end of the bureau list, so the first unit past the named
                // bureaus is k = 0 and takes the first district. As with the health centres, the
                // quotient k / d.size() numbers the later passes from 1.
                const int k = i - static_cast<int>(bureaus.size());
                district = d[k % d.size()];
                u.name = k < d.size() ? QStringLiteral("KECAMATAN ") + district
                                      : QStringLiteral("KELURAHAN %1 %2").arg(district).arg(k / d.size());
            }
        }
        u.terpencil = remoteCode(district);
        out << u;
    }
    return out;
}

// Builds everything in memory before a row is written. The loops draw from rnd per employee, in
// SKPD, unit and position order, so an added draw or a swapped loop changes the region that a seed
// produces.
Region buildRegion(DemoRandom& rnd, const PeopleContext& ctx, int n) {
    Region region;
    // One table for the whole region, handed to each makeEmployee and makeOfficial call rather
    // than started afresh per unit.
    QHash<QString, int> nips;
    int given = 0;
    for (int s = 0; s < skpdPlans().size(); ++s) {
        const SkpdPlan& plan = skpdPlans()[s];
        // Integer division drops fractions, so the last SKPD gets the remainder and the total is
        // exactly n. For n = 101 the shares are 50, 25 and 26.
        const int people = s + 1 == skpdPlans().size() ? n - given : n * plan.percent / 100;
        given += people;
        // Rounds people / perUnit to the nearest whole number, takes at least one, and adds the
        // office. 50 people at 15 per unit give (50 + 7) / 15 = 3, so 4 units. Even with no people
        // an SKPD gets two units, which keeps its office index valid.
        const int units = 1 + std::max(1, (people + plan.perUnit / 2) / plan.perUnit);
        const QVector<WorkUnit> list = unitsOf(plan, units);
        // Must be taken before this SKPD's units are appended: the current size is the index its
        // office is about to get.
        region.skpdOffice << static_cast<int>(region.units.size());
        for (int j = 0; j < list.size(); ++j) {
            WorkUnit u = list[j];
            // Spreads the people evenly, the first units taking one more each until the remainder
            // is used up. 50 people in 4 units give 13, 13, 12 and 12.
            u.employees = people / units + (j < people % units ? 1 : 0);
            // The unit itself is appended only after its employees are made, so its future index
            // is the present size of the list. Appending it earlier would store it without its
            // officials.
            const int unitIndex = static_cast<int>(region.units.size());
            for (int k = 0; k < u.employees; ++k) {
                const Role role = roleFor(rnd, u.kind, j == 0, k);
                region.staff << makeEmployee(rnd, ctx, u, unitIndex, role, nips);
                const int idx = static_cast<int>(region.staff.size()) - 1;
                // The first three employees become head, treasurer and list maker. In a unit with
                // fewer than three, the remaining fields keep the initial value from WorkUnit.
                if (k == 0) u.head = idx;
                else if (k == 1) u.treasurer = idx;
                else if (k == 2) u.maker = idx;
            }
            region.units << u;
        }
    }
    // The two region officials are not added to staff: they get no row in MSTPEGAWAI, do not count
    // as employees, and appear by name and NIP in PEMDA only. Being drawn after the staff, they
    // leave the employees' draws untouched.
    region.financeHead = makeOfficial(rnd, ctx, Role::SkpdHead, nips);
    region.generalTreasurer = makeOfficial(rnd, ctx, Role::Treasurer, nips);
    return region;
}

// An invalid date is replaced by a default QDate, so the variant keeps its date type and carries
// no leftover value.
QVariant date(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QDate()); }
// The cast picks one QVariant constructor. On platforms where int64_t is long, passing it directly
// would be ambiguous, since QVariant has no constructor for long.
QVariant money(int64_t v) { return QVariant(static_cast<qlonglong>(v)); }
// Text stored as empty rather than NULL when there is none (titles, tax number ...).
QVariant text(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// The table name is pasted into the statement because an identifier cannot be a bound parameter,
// so callers pass fixed names. Look at ok before the number: it separates a table that could not
// be counted from one that holds no rows.
int64_t rowCount(db::Connection& c, const QString& table, bool* ok) {
    db::ExecResult st;
    const QVariant v = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), {}, &st);
    *ok = st.ok;
    return v.toLongLong();
}

// Looks in the current schema only. Both sides are lowered because MySQL keeps table names in
// different case depending on the platform and the server settings.
bool tableExists(db::Connection& c, const QString& table) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                   "AND LOWER(TABLE_NAME) = LOWER(?t)"),
                    {{QStringLiteral("t"), table}})
               .toInt() > 0;
}

// Same lookup as tableExists, for one column. It lets grantDemoRights work with a TUSER_TBL that
// lacks the newer-style columns as well as with one that has them.
bool columnExists(db::Connection& c, const QString& table, const QString& column) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                   "AND LOWER(TABLE_NAME) = LOWER(?t) AND UPPER(COLUMN_NAME) = UPPER(?c)"),
                    {{QStringLiteral("t"), table}, {QStringLiteral("c"), column}})
               .toInt() > 0;
}

// Rows of one small table in one statement.
bool insertRows(db::Connection& c, const QString& table, const QStringList& columns,
                const QVector<QVector<QVariant>>& rows, QString* error) {
    // Values are matched to columns by position, so each row must list its values in the order of
    // the column names. The error pointer is written without a check on failure and must not be
    // null.
    db::BatchInsert b(c, table, columns);
    for (const auto& r : rows) b.add(r);
    if (b.flush()) return true;
    *error = b.error();
    return false;
}

// Builds the small code tables as rows and stores them one after another. The && chain stops at
// the first table that fails, so the message left in error belongs to that table.
bool writeCodeLists(db::Connection& c, QString* error) {
    QVector<QVector<QVariant>> ranks;
    // The loop index is the rank number used throughout, including Employee::rank, which
    // writeStaff turns into a code through the same rankCodes() list.
    for (int i = 0; i < kRankCount; ++i) ranks.push_back({rankCodes()[i], rankName(i), gradeName(i), QString()});
    QVector<QVector<QVariant>> statuses = {{1, "PEJABAT NEGARA"},   {3, "CALON PEGAWAI NEGERI SIPIL"},
                                           {4, "PEGAWAI NEGERI SIPIL"}, {5, "PNS TUGAS BELAJAR"},
                                           {23, "PENSIUN"},          {24, "DIBERHENTIKAN"},
                                           {27, "MENINGGAL DUNIA"}};
    QVector<QVector<QVariant>> relations = {{"00", "PEGAWAI YANG BERSANGKUTAN"}};
    // Spouses take the round tens 10 to 60 and the children below take 11 to 19, so the two series
    // do not meet even though the first ones share the leading digit.
    for (int i = 1; i <= 6; ++i) relations.push_back({QStringLiteral("%1").arg(i * 10), QStringLiteral("ISTRI/SUAMI KE %1").arg(i)});
    for (int i = 1; i <= 9; ++i) relations.push_back({QStringLiteral("1%1").arg(i), QStringLiteral("ANAK KANDUNG KE %1").arg(i)});
    // The digits after the leading 1 are used up by 11 to 19, so stepchildren go on with letters,
    // 1A to 1E.
    for (int i = 0; i < 5; ++i)
        relations.push_back({QStringLiteral("1%1").arg(QChar(u'A' + i)), QStringLiteral("ANAK TIRI KE %1").arg(i + 1)});
    // These numbers are the family values of the positions in writeTariffs, where they also form
    // the first two digits of the position code: 19001 belongs to 19.
    const QVector<QVector<QVariant>> families = {
        {3, "DOKTER"}, {4, "PERAWAT"}, {5, "BIDAN"}, {19, "GURU"}, {21, "PENGAWAS SEKOLAH"}};
    // writeStaff gives the generated employees variant 1; the others are there to be chosen later.
    const QVector<QVector<QVariant>> variants = {
        {1, "NORMAL"},
        {2, "BERAS DIKURANGI SATU JIWA"},
        {3, "TANPA TUNJANGAN BERAS"},
        {4, "TANPA GAJI POKOK DAN POTONGAN"},
        {5, "TANPA TUNJANGAN ISTRI DAN ANAK"},
        {6, "TANPA TUNJANGAN JABATAN DAN UMUM"},
        {9, "GAJI POKOK 50 PERSEN"},
        {10, "GAJI POKOK 75 PERSEN"},
        {13, "TANPA TUNJANGAN UMUM DAN JABATAN"}};
    const QVector<QVector<QVariant>> debts = {
        {1, "PINJAMAN BANK"}, {2, "PINJAMAN KOPERASI"}, {3, "KELEBIHAN PEMBAYARAN GAJI"}};
    const QVector<QVector<QVariant>> branches = {{kBranch, "KANTOR CABANG WEMIRO BANDUNG"}};
    return insertRows(c, "PANGKAT_TBL", {"KDPANGKAT", "NMPANGKAT", "NMGOL", "JABATAN"}, ranks, error) &&
           insertRows(c, "STAPEG_TBL", {"KDSTAPEG", "NMSTAPEG"}, statuses, error) &&
           insertRows(c, "HUBKEL_TBL", {"KDHUBKEL", "NMHUBKEL"}, relations, error) &&
           insertRows(c, "JABATAN_FUNGSI", {"KDFUNGSI", "NMFUNGSI"}, families, error) &&
           insertRows(c, "HITUNG_TBL", {"KDHITUNG", "NMHITUNG"}, variants, error) &&
           insertRows(c, "HUTANG_TBL", {"KDHUTANG", "NMHUTANG"}, debts, error) &&
           insertRows(c, "CABANG_TBL", {"KDCABANG", "NMCABANG"}, branches, error);
}

// Stores the amounts held in the same Tariffs object that the context carried while the staff was
// built, next to some fixed values of its own.
bool writeTariffs(db::Connection& c, const Tariffs& t, QString* error) {
    // Pay and tax parameters of 2010: family allowances, rice per soul, IWP and
    // health insurance, occupational and pension cost, PTKP, brackets and rates.
    QVector<QVariant> param = {QDate(2010, 1, 1), "0.10", "0.02", "0", "0", 56560, 56560, "0.10", "0.02",
                               "0.05", 500000, "0.0475"};
    // One step of 1,320,000 per further soul: 15,840,000 for one, 17,160,000 for two, up to
    // 21,120,000 for five.
    for (int souls = 1; souls <= 5; ++souls) param << money(15840000 + int64_t(souls - 1) * 1320000);
    param << money(50000000) << money(200000000) << money(250000000) << money(500000000);
    param << "0.05" << "0.15" << "0.25" << "0.30" << "1.20";
    if (!insertRows(c, "TPARAM_TBL",
                    {"TMTBERLAKU", "TISTRI", "TANAK", "TPP", "TLAIN", "TBERAS", "TBULOG", "IWP", "PASKES",
                     "BIAYAJAB", "BIAYAJABMAX", "BIAYAPENSIUN", "PTKP1", "PTKP2", "PTKP3", "PTKP4", "PTKP5", "PKP1",
                     "PKP2", "PKP3", "PKP4", "PHP1", "PHP2", "PHP3", "PHP4", "PPHNONNPWP"},
                    {param}, error))
        return false;

    // One row for each scale date, rank and year of service, with year 0 and kMaxScaleYear both
    // included. The rows go straight into the batch instead of being collected for insertRows
    // first.
    db::BatchInsert scale(c, "GAPOK_TBL", {"MASKER", "TMT_GAPOK", "KDPANGKAT", "KDKELOMPOK", "NILAI_BAWAH", "NILAI_ATAS"});
    for (const QDate& d : scaleDates())
        for (int r = 0; r < kRankCount; ++r)
            for (int y = 0; y <= kMaxScaleYear; ++y) {
                const int64_t a = scaleAmount(r, y, d);
                // The lower and the upper value are the same amount, so a row stands for one exact
                // salary and not a range.
                scale.add({y, d, rankCodes()[r], 1, money(a), money(a)});
            }
    if (!scale.flush()) {
        *error = scale.error();
        return false;
    }

    const QDate d2007(2007, 1, 1), d2009(2009, 1, 1), d2010(2010, 1, 1);
    QVector<QVector<QVariant>> eselon;
    const QStringList eselonNames = {"ESELON I.a", "ESELON I.b", "ESELON II.a", "ESELON II.b", "ESELON III.a",
                                     "ESELON III.b", "ESELON IV.a", "ESELON IV.b", "ESELON V.a"};
    // Runs parallel to eselonNames, and the loop pairs them by index: "11" is ESELON I.a and "51"
    // is ESELON V.a. An entry added to one list needs its partner in the other.
    const QStringList eselonCodes = {"11", "12", "21", "22", "31", "32", "41", "42", "51"};
    for (int i = 0; i < eselonCodes.size(); ++i)
        eselon.push_back({d2007, eselonCodes[i], money(t.eselon(eselonCodes[i])), eselonNames[i]});

    // Only code, name and family are kept here; the allowance and the pension age are looked up in
    // Tariffs by code.
    struct Position { const char* code; const char* name; int family; };
    static const Position positions[] = {
        {"03001", "DOKTER PERTAMA", 3},     {"03002", "DOKTER MUDA", 3},
        {"03003", "DOKTER MADYA", 3},       {"04001", "PERAWAT PELAKSANA", 4},
        {"04002", "PERAWAT PELAKSANA LANJUTAN", 4}, {"04003", "PERAWAT PENYELIA", 4},
        {"04004", "PERAWAT PERTAMA", 4},    {"04005", "PERAWAT MUDA", 4},
        {"04006", "PERAWAT MADYA", 4},      {"05001", "BIDAN PELAKSANA", 5},
        {"05002", "BIDAN PELAKSANA LANJUTAN", 5}, {"05003", "BIDAN PENYELIA", 5},
        {"19001", "GURU PERTAMA", 19},      {"19002", "GURU MUDA", 19},
        {"19003", "GURU MADYA", 19},        {"19004", "GURU UTAMA", 19},
        {"19005", "GURU PRATAMA", 19},      {"21001", "PENGAWAS SEKOLAH MUDA", 21},
        {"21002", "PENGAWAS SEKOLAH MADYA", 21}};
    QVector<QVector<QVariant>> functional;
    for (const Position& p : positions) {
        const QString code = QString::fromLatin1(p.code);
        functional.push_back({d2007, code, p.name, money(t.functional(code)), t.pensionAge(code), p.family});
    }
    QVector<QVector<QVariant>> general, korpri, taperum;
    for (int g = 1; g <= 4; ++g) {
        const QString kd = QString::number(g);
        // Gives 175,000 for group 1 and 5,000 more for each further group, up to 190,000 for group
        // 4.
        general.push_back({QDate(2006, 1, 1), kd, money(170000 + 5000 * g)});
        korpri.push_back({d2010, kd, QStringLiteral("IURAN KORPRI GOLONGAN %1").arg(QStringList{"I", "II", "III", "IV"}[g - 1]),
                          money(t.korpri(kd))});
        taperum.push_back({kd, money(t.taperum(g))});
    }
    const QVector<QVector<QVariant>> teacher = {{"001", "TAMBAHAN PENGHASILAN GURU", money(t.teacher), d2009}};
    // Amounts run from 200,000 to 350,000 in steps of 50,000. The table is there for reference:
    // writeStaff stores 0 as both code and amount of this allowance for the employees.
    QVector<QVector<QVariant>> tkd;
    for (int g = 1; g <= 4; ++g)
        tkd.push_back({d2010, g, QStringLiteral("TUNJANGAN KEMAHALAN GOLONGAN %1").arg(QStringList{"I", "II", "III", "IV"}[g - 1]),
                       money(150000 + 50000 * g)});
    const QVector<QVector<QVariant>> remote = {
        {d2010, "001", "DAERAH TERPENCIL KELAS I", money(t.remote("001"))},
        {d2010, "002", "DAERAH TERPENCIL KELAS II", money(t.remote("002"))}};
    const QVector<QVector<QVariant>> coop = {{d2010, "1", "SIMPANAN WAJIB KOPERASI PEGAWAI", money(t.koperasi("1"))}};
    const QVector<QVector<QVariant>> wives = {
        {d2010, "1", "IURAN DHARMA WANITA GOLONGAN I/II", money(t.irdhata("1"))},
        {d2010, "2", "IURAN DHARMA WANITA GOLONGAN III/IV", money(t.irdhata("2"))}};
    return insertRows(c, "ESELON_TBL", {"TMTESELON", "KDESELON", "RP_ESELON", "URAIAN"}, eselon, error) &&
           insertRows(c, "JABATAN_TBL", {"TMTJABATAN", "KDJABATAN", "NMJABATAN", "JML", "PENSIUN", "KDFUNGSI"},
                      functional, error) &&
           insertRows(c, "UMUM_TBL", {"TMTBERLAKU", "KDGOL", "TJUMUM"}, general, error) &&
           insertRows(c, "GURU_TBL", {"KDGURU", "NMGURU", "TJGURU", "TMTBERLAKU"}, teacher, error) &&
           insertRows(c, "TKD_TBL", {"TMT", "KDTKD", "NMTKD", "TKD"}, tkd, error) &&
           insertRows(c, "TERPENCIL_TBL", {"TMTBERLAKU", "KDDAERAH", "NMDAERAH", "TJDAERAH"}, remote, error) &&
           insertRows(c, "KORPRI_TBL", {"TMT", "KDKORPRI", "KETER", "NILAI"}, korpri, error) &&
           insertRows(c, "KOPERASI_TBL", {"TMT", "KDKOPERASI", "KETER", "NILAI"}, coop, error) &&
           insertRows(c, "IRDHATA_TBL", {"TMT", "KDIRDHATA", "KETER", "NILAI"}, wives, error) &&
           insertRows(c, "TAPERUM_TBL", {"KDGOL", "NILAI"}, taperum, error);
}

// Name and NIP of a unit official, or empty values.
QVector<QVariant> official(const Region& r, int index) {
    // Returns two values in either case, so the rows that append the result keep their width when
    // a unit has no such official. The index points into r.staff, and names are cut to 50
    // characters.
    if (index < 0) return {QString(), QString()};
    return {r.staff[index].fullName().left(50), r.staff[index].nip};
}

// Goes on drawing from the generator where buildRegion stopped. The account numbers, addresses and
// phone numbers thus depend on the whole build before them and on the order of the rows here.
bool writeUnits(db::Connection& c, DemoRandom& rnd, const Region& r, QString* error) {
    // Drawn once and stored twice in the row below, so both account columns hold the same 13-digit
    // number.
    const QString account = "0011" + rnd.digits(9);  // the DAU account is the region's account
    const QVector<QVariant> pemda = {
        "1", "02", kRegion, "PEMKAB SKM", 1, "JL. RAYA SUKAMAKMUR NO. 1", kTown, "JAWA BARAT",
        "KEPALA DINAS PENGELOLAAN KEUANGAN DAERAH", r.financeHead.fullName().left(50), r.financeHead.nip,
        account, account, "00.123.456.7-421.000", QString(),
        r.generalTreasurer.fullName().left(50), r.generalTreasurer.nip, "BANK PEMBANGUNAN DAERAH CABANG SUKAMAKMUR"};
    if (!insertRows(c, "PEMDA",
                    {"PEMDAKEY", "KDLEVEL", "KODE_PEMDA", "AKRONIM", "AKTIF", "ALAMAT", "KOTA", "PROPINSI", "JABATAN",
                     "NMKEPALA_DPKD", "NIP", "NOREK_DAU", "NOREK_PEMDA", "NPWP", "LOGO", "NMBENDUM", "NIPBENDUM",
                     "NMBANK"},
                    {pemda}, error))
        return false;
    if (!insertRows(c, "SSBP_TBL", {"KDSSBP", "KDCABANG", "NMSSBP"}, {{kSsbp, kBranch, kRegion}}, error)) return false;

    QVector<QVector<QVariant>> skpd;
    for (int s = 0; s < skpdPlans().size(); ++s) {
        // The SKPD row borrows its officials from its office unit. This needs skpdOffice to have
        // one entry per plan, in plan order, which buildRegion provides.
        const WorkUnit& office = r.units[r.skpdOffice[s]];
        QVector<QVariant> row = {skpdPlans()[s].code, kSsbp, skpdPlans()[s].name};
        // Streaming a vector into a vector appends its elements, so each call adds two cells, name
        // and NIP. Together with the three before and the three after, this makes the twelve
        // columns named below.
        row << official(r, office.head) << official(r, office.treasurer) << official(r, office.maker);
        row << "0011" + rnd.digits(9) << QStringLiteral("00.%1.%2.1-421.000").arg(rnd.digits(3), rnd.digits(3)) << kTown;
        skpd.push_back(row);
    }
    if (!insertRows(c, "SKPD_TBL",
                    {"KDSKPD", "KDSSBP", "NMSKPD", "NMKEPALA", "NIPKEPALA", "NMBENDAHARA", "NIPBENDAHARA",
                     "NMPEMBUATDAFTAR", "NIPPEMBUATDAFTAR", "NOREK", "NPWP", "KOTA"},
                    skpd, error))
        return false;

    db::BatchInsert units(c, "SATKER_TBL",
                          {"KDSATKER", "KDSSBP", "KDSKPD", "NMSATKER", "KDDATI1", "KDDATI2", "KDDATI3", "KDDATI4", "KOTA",
                           "NMKEPALA", "NIPKEPALA", "NMBENDAHARA", "NIPBENDAHARA", "NMPEMBUATDAFTAR",
                           "NIPPEMBUATDAFTAR", "NOREK", "ALAMAT", "NOTELP"});
    for (const WorkUnit& u : r.units) {
        // KOTA is the town for each unit, also for those named after a distant district; the
        // district shows in the unit's name and in the remote code of its employees.
        QVector<QVariant> row = {u.kdsatker, kSsbp, u.kdskpd, u.name, "00", "00", "00", "000", kTown};
        row << official(r, u.head) << official(r, u.treasurer) << official(r, u.maker);
        row << "0011" + rnd.digits(9) << homeAddress(rnd) << phoneNumber(rnd);
        units.add(row);
    }
    if (!units.flush()) {
        *error = units.error();
        return false;
    }
    return true;
}

// Stores the employees with their families, debts and instalments in a single pass over the staff.
// It takes no generator: the values come from the built region or are constants, so changes here
// do not shift any draws.
bool writeStaff(db::Connection& c, const PeopleContext& ctx, const Region& r, const QString& inputer, DemoSummary& sum,
                QString* error) {
    // A fixed time on the context's date instead of the clock, so that the same options give the
    // same stamps.
    const QVariant stamp = QDateTime(ctx.today, QTime(8, 0));
    db::BatchInsert master(
        c, "MSTPEGAWAI",
        {"NIP", "NAMA", "GLRDEPAN", "GLRBELAKANG", "KDJENKEL", "TEMPATLHR", "TGLLHR", "AGAMA", "PENDIDIKAN",
         "TMTCAPEG", "TMTSKMT", "KDSTAWIN", "JISTRI", "JANAK", "KDSTAPEG", "TMTSTOP", "KDPANGKAT", "MKGOLT",
         "BLGOLT", "GAPOK", "MASKER", "PRSNGAPOK", "TMTTABEL", "TMTKGB", "TMTKGBYAD", "KDESELON", "TJESELON",
         "KDFUNGSI", "TJFUNGSI", "BUP", "KDSTRUK", "TJSTRUK", "KDGURU", "TJGURU", "KDBERAS", "KDLANGKA",
         "TJLANGKA", "KDTKD", "TJTKD", "KDTERPENCIL", "TJTERPENCIL", "KDTJKHUSUS", "TJKHUSUS", "TAPERUM",
         "NODOSIR", "KDCABWEMIRO", "KDSSBP", "KDSKPD", "KDSATKER", "ALAMAT", "KDDATI4", "KDDATI3", "KDDATI2",
         "KDDATI1", "NOTELP", "NPWP", "NIPLAMA", "KDHITUNG", "KODEBYR", "NOREK", "TMTBERLAKU", "CATATAN",
         "KDJNSTRANS", "KDKORPRI", "KDKOPERASI", "KDIRDHATA", "PKORPRI", "PKOPERASI", "PIRDHATA", "INPUTER",
         "UPDSTAMP"});
    db::BatchInsert family(c, "KELUARGA",
                           {"NIP", "KDHUBKEL", "NMKEL", "GLRDEPAN", "GLRBELAKANG", "KDJENKEL", "TGLLHR", "TGLNIKAH",
                            "TGLCERAI", "TGLWAFAT", "TGLSKS", "TATSKS", "NOSKS", "KDTUNJANG", "NIPSUAMIISTRI",
                            "UPDSTAMP", "INPUTER"});
    db::BatchInsert debts(c, "HUTANG",
                          {"NIP", "KDHUTANG", "NORUT", "JMLHUTANG", "JMLCICILAN", "CICILANAKHIR", "JMLBULAN",
                           "TMTHUTANG", "TATHUTANG", "KETERANGAN"});
    db::BatchInsert schedule(c, "JADWAL", {"NIP", "KDHUTANG", "NORUT", "TGLCICILAN", "JMLCICILAN", "FLAGBAYAR"});

    for (const Employee& e : r.staff) {
        // e.unit is the index that buildRegion passed in before the unit was appended, which is
        // why the two lists must still be in their building order.
        const WorkUnit& u = r.units[e.unit];
        // The values follow the column list above by position, and many neighbours are plain zeros
        // or short codes, so a shifted value may go unnoticed. Insert a column and its value
        // together. The inputer comes before the stamp here, while the KELUARGA rows have them the
        // other way round.
        master.add({e.nip, e.nama, text(e.glrdepan), text(e.glrbelakang), e.sex, e.tempatlhr, e.tgllhr, e.agama, e.pendidikan,
                    e.tmtcapeg, e.tmtskmt, e.kdstawin, e.jistri, e.janak, e.kdstapeg, date({}), rankCodes()[e.rank],
                    e.mkgolt, e.blgolt, money(e.gapok), e.masker, QStringLiteral("%1.00").arg(e.prsngapok),
                    ctx.scaleDate, date(e.tmtkgb), date(e.tmtkgbyad), e.kdeselon, money(e.tjeselon), e.kdfungsi,
                    money(e.tjfungsi), e.bup, 0, 0, e.kdguru, money(e.tjguru), e.kdberas, 0, 0, 0, 0, e.kdterpencil,
                    money(e.tjterpencil), "00000", 0, money(e.taperum), "0000", kBranch, kSsbp, u.kdskpd, u.kdsatker,
                    e.alamat, "000", "00", "00", "00", text(e.notelp), text(e.npwp), text(e.niplama), 1, "0000", e.norek,
                    e.tmtberlaku, text({}), 1, e.kdkorpri, e.kdkoperasi, e.kdirdhata, money(e.pkorpri), money(e.pkoperasi),
                    money(e.pirdhata), inputer, stamp});
        for (const FamilyMember& m : e.family) {
            family.add({e.nip, m.kdhubkel, m.name, text({}), text({}), m.sex, m.born, date(m.married),
                        date(m.divorced), date(m.died), date(m.certFrom), date(m.certTo),
                        m.certFrom.isValid() ? QStringLiteral("421/%1/SKS/%2").arg(m.kdhubkel).arg(m.certFrom.year())
                                             : QString(),
                        m.tunjang, QString(), stamp, inputer});
            ++sum.familyMembers;
        }
        if (e.debt) {
            const Debt& d = *e.debt;
            // An employee has at most one debt here, so the sequence number is a constant 1, and
            // the schedule rows repeat it to refer to this one. The end date is the month after
            // the last instalment.
            debts.add({e.nip, d.kind, 1, money(d.amount), money(d.instalment), money(d.last), d.months, d.first,
                       d.first.addMonths(d.months), d.note});
            // A nonzero last amount replaces the final regular instalment, zero means that the
            // instalments come out even. For 12 months with a last amount, months 0 to 10 pay the
            // instalment and month 11 pays the last; without one, all twelve pay the same.
            const int regular = d.last ? d.months - 1 : d.months;
            for (int m = 0; m < d.months; ++m)
                schedule.add({e.nip, d.kind, 1, d.first.addMonths(m), money(m < regular ? d.instalment : d.last), 0});
            ++sum.debts;
        }
    }
    // The batches still hold rows until they are flushed. The employees go first, so the final
    // flush of families, debts and schedule comes after theirs.
    for (db::BatchInsert* b : {&master, &family, &debts, &schedule}) {
        if (!b->flush()) {
            *error = b->error();
            return false;
        }
    }
    // Read after the flush, so it counts rows written and includes the final batch. The family and
    // debt counters are raised as rows are added, so on a failure they may hold more than was
    // stored.
    sum.employees = static_cast<int>(master.written());
    return true;
}

// The paying offices (the employees' KODEBYR "0000" is the region's treasury)
// and a province of locations: the region's own regency and two neighbours,
// four districts each, five villages per district. Written only where the
// tables exist; fixed rows, no draws of the region's random sequence.
bool writeOfficesAndPlaces(db::Connection& c, QString* error) {
    if (tableExists(c, QStringLiteral("JURUBAYAR"))) {
        // mid(11) leaves "KABUPATEN SUKAMAKMUR", which gives the name KAS UMUM DAERAH KABUPATEN
        // SUKAMAKMUR.
        QVector<QVector<QVariant>> offices = {{"0000", "KAS UMUM DAERAH " + kRegion.mid(11)}};
        for (const SkpdPlan& plan : skpdPlans())
            offices.push_back({QStringLiteral("1%1%2").arg(plan.code, QStringLiteral("00001")), "BENDAHARA GAJI " + plan.name});
        if (!insertRows(c, "JURUBAYAR", {"KODEBYR", "NMBAYAR"}, offices, error)) return false;
    }
    if (tableExists(c, QStringLiteral("TBLOKASI"))) {
        const QStringList regencies = {kTown, QStringLiteral("SUKAMAJU"), QStringLiteral("SUKARAHARJA")};
        // This local list hides the districts() function used for the unit names; the places here
        // are a separate set.
        const QStringList districts = {QStringLiteral("KOTA"), QStringLiteral("UTARA"), QStringLiteral("SELATAN"),
                                       QStringLiteral("TIMUR")};
        const QStringList villages = {QStringLiteral("CIBODAS"), QStringLiteral("MEKARSARI"), QStringLiteral("SINDANGLAYA"),
                                      QStringLiteral("WANAJAYA"), QStringLiteral("GIRIMULYA")};
        QVector<QVector<QVariant>> rows;
        // Gives 3 x 4 x 5 = 60 rows. District numbers restart in each regency and village numbers
        // in each district, so a place is identified by its codes together: 32, 01, 01, 001 is
        // CIBODAS in SUKAMAKMUR KOTA.
        for (int k = 0; k < regencies.size(); ++k)
            for (int d = 0; d < districts.size(); ++d)
                for (int v = 0; v < villages.size(); ++v)
                    rows.push_back({"32", "JAWA BARAT", QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0')),
                                    "KABUPATEN " + regencies[k], QStringLiteral("%1").arg(d + 1, 2, 10, QLatin1Char('0')),
                                    regencies[k] + " " + districts[d], QStringLiteral("%1").arg(v + 1, 3, 10, QLatin1Char('0')),
                                    villages[v]});
        if (!insertRows(c, "TBLOKASI",
                        {"KDDATI1", "NMDATI1", "KDDATI2", "NMDATI2", "KDDATI3", "NMDATI3", "KDDATI4", "NMDATI4"}, rows, error))
            return false;
    }
    return true;
}

bool writeUsersAndMenu(db::Connection& c, QString* error) {
    // One level per entry of demoUsers(), matched by index. A further user needs a further level,
    // or the loop reads past the end of the array.
    const int levels[] = {1, 2};
    for (int i = 0; i < demoUsers().size(); ++i) {
        const QString& u = demoUsers()[i];
        // Uses exec instead of insertRows because the stored value is the result of the server's
        // PASSWORD() function, an expression that has to stand in the SQL text.
        const db::ExecResult r = c.exec(
            QStringLiteral("INSERT INTO TUSER_TBL (USERNAME, USERPASS, AKTIF, OTORISASI) VALUES (?u, PASSWORD(?pw), 1, ?lvl)"),
            {{QStringLiteral("u"), u}, {QStringLiteral("pw"), u}, {QStringLiteral("lvl"), levels[i]}});
        if (!r.ok) {
            *error = QStringLiteral("TUSER_TBL: ") + r.error;
            return false;
        }
    }
    // Mparent holds the Mkey of the entry above, and a null parent marks a top-level heading.
    // Headings have no form name. Child keys begin with their parent's key, so 21 to 29 belong
    // under 2.
    const QVector<QVector<QVariant>> menu = {
        {"1", QString(), "Data Pegawai", QString(), QString()},
        {"11", "1", "Pemeliharaan Data Pegawai", "formpemeliharaandata", QString()},
        {"12", "1", "Data Gaji Pegawai", "formpeg", QString()},
        {"13", "1", "Daftar Pegawai", "listdatabaru2", QString()},
        {"14", "1", "Pencarian NIP", "vwcarinama", QString()},
        {"2", QString(), "Tabel Referensi", QString(), QString()},
        {"21", "2", "Data Pemda", "pemda", QString()},
        {"22", "2", "Tabel Gaji Pokok", "fgapok_tbl", QString()},
        {"23", "2", "Tabel Tunjangan Jabatan", "ftunjab_tbl", QString()},
        {"24", "2", "Tabel Tunjangan Umum", "fumum_tbl", QString()},
        {"25", "2", "Tabel Tunjangan Kemahalan Daerah", "ftkd_tbl", QString()},
        {"26", "2", "Tabel Tunjangan Daerah Terpencil", "fterpencil_tbl", QString()},
        {"27", "2", "Tabel Iuran KORPRI", "fkorpri_tbl", QString()},
        {"28", "2", "Tabel Iuran Koperasi", "fkoperasi_tbl", QString()},
        {"29", "2", "Tabel Iuran Dharma Wanita", "firdhata_tbl", QString()},
        {"3", QString(), "Unit Kerja", QString(), QString()},
        {"31", "3", "Sub SKPD", "subskpd", QString()},
        {"32", "3", "Kode Perkiraan", "form_akun", QString()},
        {"4", QString(), "Proses Gaji", QString(), QString()},
        {"41", "4", "Pembentukan Daftar Gaji", "gajifrm", QString()},
    };
    return insertRows(c, "MENUTBL", {"Mkey", "Mparent", "Mtext", "NamaForm", "Mimage"}, menu, error);
}

}  // namespace

// The order is relied on elsewhere: the first user receives the administrator flag and is recorded
// as the inputer of the staff rows, and the lists of levels and display names are matched by
// position.
const QStringList& demoUsers() {
    static const QStringList u = {QStringLiteral("admin"), QStringLiteral("operator")};
    return u;
}

const QStringList& allAccessCodes() {
    // Built once on first use by the lambda and then shared by reference.
    static const QStringList codes = [] {
        QStringList l = {"11", "12", "13", "14", "111", "21", "22", "23", "24", "25"};
        for (int i = 31; i <= 39; ++i) l << QString::number(i);
        // The codes are text, a group digit followed by an item number. Group 3 has twenty items,
        // so after 39 it goes on with 310, that is 3 and 10, up to 320.
        for (int i = 310; i <= 320; ++i) l << QString::number(i);
        for (int i = 41; i <= 47; ++i) l << QString::number(i);
        return l;
    }();
    return codes;
}

// Can be run again on a filled region, since it replaces the demo users' rights instead of adding
// to them. A false result has two meanings: with a message in error a statement failed, without
// one the rights tables do not exist. Error may be null, but then the two cases cannot be told
// apart.
bool grantDemoRights(db::Connection& c, QString* error) {
    auto fail = [&](const QString& what, const db::ExecResult& r) {
        if (error) *error = what + QStringLiteral(": ") + r.error;
        return false;
    };
    // These columns are set only where the schema has them. The update changes rows that must
    // already exist, so the users have to be stored before.
    if (columnExists(c, QStringLiteral("TUSER_TBL"), QStringLiteral("USER_ADMIN"))) {
        const QStringList names = {QStringLiteral("ADMINISTRATOR"), QStringLiteral("OPERATOR GAJI")};
        for (int i = 0; i < demoUsers().size(); ++i) {
            const db::ExecResult r = c.exec(
                QStringLiteral("UPDATE TUSER_TBL SET USER_ADMIN = ?adm, USER_OPERATOR = 1, USER_MONITOR = 1, "
                               "USER_EIS = 1, NAMAUSER = ?nm WHERE USERNAME = ?u"),
                {{QStringLiteral("adm"), i == 0 ? 1 : 0}, {QStringLiteral("nm"), names[i]},
                 {QStringLiteral("u"), demoUsers()[i]}});
            if (!r.ok) return fail(QStringLiteral("TUSER_TBL"), r);
        }
    }
    // Leaves error untouched on purpose of the contract above: generateDemoRegion goes by the
    // empty message and still reports success.
    if (!tableExists(c, QStringLiteral("HAK_AKSES")) || !tableExists(c, QStringLiteral("USER_AKSES"))) return false;
    // Read from the database and not from skpdPlans(), so the users get access to each SKPD that
    // is actually stored.
    const db::ResultSet skpd = c.query(QStringLiteral("SELECT KDSKPD FROM SKPD_TBL ORDER BY KDSKPD"));
    for (const QString& u : demoUsers()) {
        const db::Params who = {{QStringLiteral("u"), u}};
        // Removing the user's old rows first keeps a repeated call from adding the same codes
        // twice. Other users' rights are not touched.
        db::ExecResult r = c.exec(QStringLiteral("DELETE FROM HAK_AKSES WHERE PEMAKAI = ?u"), who);
        if (!r.ok) return fail(QStringLiteral("HAK_AKSES"), r);
        r = c.exec(QStringLiteral("DELETE FROM USER_AKSES WHERE PEMAKAI = ?u"), who);
        if (!r.ok) return fail(QStringLiteral("USER_AKSES"), r);
        db::BatchInsert codes(c, QStringLiteral("HAK_AKSES"), {QStringLiteral("PEMAKAI"), QStringLiteral("KODEAKSES")});
        for (const QString& code : allAccessCodes()) codes.add({u, code});
        db::BatchInsert units(c, QStringLiteral("USER_AKSES"), {QStringLiteral("PEMAKAI"), QStringLiteral("KDSKPD")});
        for (int i = 0; i < skpd.rowCount(); ++i) units.add({u, skpd.text(i, QStringLiteral("KDSKPD"))});
        for (db::BatchInsert* b : {&codes, &units})
            if (!b->flush()) {
                if (error) *error = b->error();
                return false;
            }
    }
    return true;
}

// Returns the message for the first guarded table that holds rows, or an empty string when there
// is no obstacle. 120 stored employees give "Database sudah berisi 120 pegawai: data demo tidak
// dibuat".
QString demoRegionObstacle(db::Connection& c) {
    // Only an empty region is filled: nothing stored is ever overwritten.
    struct Guard { const char* table; const char* what; };
    static const Guard guards[] = {{"MSTPEGAWAI", "pegawai"}, {"PEMDA", "data Pemda"},
                                   {"SKPD_TBL", "SKPD"},       {"TUSER_TBL", "user"}};
    for (const Guard& g : guards) {
        bool ok = false;
        const int64_t n = rowCount(c, QString::fromLatin1(g.table), &ok);
        // A table that cannot be counted is passed over here and does not block.
        // generateDemoRegion checks separately, beforehand, that MSTPEGAWAI can be read.
        if (ok && n > 0) return QStringLiteral("Database sudah berisi %1 %2: data demo tidak dibuat").arg(n).arg(g.what);
    }
    return {};
}

// The result is ok only when the last step is reached; the early returns leave ok unset and put
// the reason in error. Zero employees is accepted and gives a region with units but no staff.
DemoSummary generateDemoRegion(db::Connection& c, const DemoOptions& options) {
    DemoSummary sum;
    if (options.employees < 0) {
        sum.error = QStringLiteral("Jumlah pegawai tidak boleh negatif");
        return sum;
    }
    bool ok = false;
    // The count itself is not needed: ok tells whether the table can be read, and thus whether the
    // base schema is loaded.
    rowCount(c, QStringLiteral("MSTPEGAWAI"), &ok);
    if (!ok) {
        sum.error = QStringLiteral("Tabel MSTPEGAWAI tidak ada: skema dasar belum dimuat");
        return sum;
    }
    sum.error = demoRegionObstacle(c);
    if (!sum.error.isEmpty()) {
        // Marks a database that already holds data, so that a caller can tell this refusal from a
        // failure.
        sum.refused = true;
        return sum;
    }

    DemoRandom rnd(options.seed);
    PeopleContext ctx;
    ctx.today = options.today;
    // Takes the last entry of the scale dates, which must not be empty. writeStaff stores this
    // date in TMTTABEL for each employee.
    ctx.scaleDate = scaleDates().last();
    const Region region = buildRegion(rnd, ctx, options.employees);
    QString err;
    // The || chain stops at the first writer that fails, and err then holds that writer's message.
    // Of these writers only writeUnits draws random values, so the others can move without
    // changing its numbers.
    if (!writeCodeLists(c, &err) || !writeTariffs(c, ctx.tariffs, &err) || !writeUnits(c, rnd, region, &err) ||
        !writeStaff(c, ctx, region, demoUsers().first(), sum, &err) || !writeUsersAndMenu(c, &err) ||
        !writeOfficesAndPlaces(c, &err)) {
        sum.error = QStringLiteral("Data demo gagal disimpan: ") + err;
        return sum;
    }
    sum.workUnits = static_cast<int>(region.units.size());
    // Needs the users and the SKPD rows from the chain above. rightsGranted may be false while the
    // run as a whole succeeds, namely when the schema has no rights tables, so err and not the
    // result decides below.
    sum.rightsGranted = grantDemoRights(c, &err);
    if (!err.isEmpty()) {
        sum.error = QStringLiteral("Hak akses demo gagal disimpan: ") + err;
        return sum;
    }
    sum.ok = true;
    return sum;
}

}  // namespace vendaro::reference
