/*
 * Builds one consistent employee record at a time from a role. The role decides the education,
 * which with the drawn length of service fixes dates, rank, pay and post; allowances and
 * deductions are then looked up in Tariffs from the codes chosen. Name, NIP, titles, family and
 * perhaps a debt follow, and they read the values set before them, so the order of steps in
 * makeEmployee matters. The state shared between calls is the random generator and the caller's
 * table of NIP counters, which must be the same table for everyone who is to have a distinct NIP.
 */
#include "reference/demo/demopeople.h"

#include <algorithm>

#include "reference/demo/demonames.h"
#include "reference/demo/demoscale.h"

namespace vendaro::reference::demo {

namespace {

// Ranks are numbered from 0 for I/a, four to a group, with a fifth in group IV. Rank 16 would come
// out of the division in groupOf as group 5, hence its limit of 4.
constexpr int kRank2A = 4, kRank2C = 6, kRank2D = 7, kRank3A = 8, kRank3B = 9, kRank3C = 10, kRank3D = 11,
              kRank4A = 12, kRank4B = 13, kRank4C = 14, kRank4D = 15, kRank4E = 16;

// Grade group I .. IV of a rank index.
int groupOf(int rank) { return std::min(4, rank / 4 + 1); }

// What an education fixes for a career. regularCap binds only roles without a structural or
// functional post; makeEmployee uses wider limits for the others.
struct EducationRule {
    int entryRank;      // rank on appointment
    int entryMasker;    // years of service counted on appointment
    int regularCap;     // highest rank by regular promotion
    int startAgeMin, startAgeMax;
    const char* text;   // as the education list names it
};

// The rows stand in the order of the Education enum, whose value is the index, so a new enumerator
// needs its row at the same place. Doctor shares its text with S1 but enters one rank higher, at 9
// instead of 8.
const EducationRule& ruleOf(Education e) {
    static const EducationRule rules[] = {
        {0, 0, kRank2A, 18, 23, "SD"},
        {2, 3, kRank2C, 19, 25, "SMP"},
        {kRank2A, 0, kRank3B, 19, 28, "SMA"},
        {kRank2C, 3, kRank3C, 21, 30, "DIPLOMA 3 (D3)"},
        {kRank3A, 0, kRank3D, 23, 32, "SARJANA (S1)"},
        {kRank3B, 0, kRank4A, 26, 33, "SARJANA (S2)"},
        {kRank3B, 0, kRank4A, 25, 31, "SARJANA (S1)"},
    };
    return rules[static_cast<int>(e)];
}

// Where weights are used, their order matches the array beside them, since the drawn index selects
// the entry; both must keep the same length.
Education educationFor(DemoRandom& rnd, Role role) {
    switch (role) {
    case Role::SkpdHead: return Education::S2;
    case Role::UnitHead:
    case Role::Structural: {
        static const Education e[] = {Education::S1, Education::S2, Education::D3, Education::SMA};
        return e[rnd.weighted({60, 25, 10, 5})];
    }
    case Role::Headmaster: return rnd.chance(850) ? Education::S1 : Education::S2;
    case Role::Teacher: return rnd.chance(750) ? Education::S1 : Education::D3;
    case Role::Nurse: return rnd.chance(800) ? Education::D3 : Education::S1;
    case Role::Midwife: return Education::D3;
    case Role::Doctor: return Education::Doctor;
    case Role::Treasurer:
    case Role::Admin: {
        static const Education e[] = {Education::SMA, Education::D3, Education::S1, Education::SMP, Education::SD};
        return e[rnd.weighted({50, 15, 25, 6, 4})];
    }
    }
    // Each Role returns above; this line only covers a value outside the enum.
    return Education::SMA;
}

// Together with isStructural this splits the roles in three. Treasurer and Admin belong to
// neither, so they hold no post and stop at the regular promotion cap.
bool isFunctional(Role r) {
    return r == Role::Teacher || r == Role::Headmaster || r == Role::Nurse || r == Role::Midwife || r == Role::Doctor;
}
bool isStructural(Role r) { return r == Role::SkpdHead || r == Role::UnitHead || r == Role::Structural; }

int sexFor(DemoRandom& rnd, Role role) {
    switch (role) {
    case Role::Midwife: return 2;
    case Role::Nurse: return rnd.chance(700) ? 2 : 1;
    case Role::Teacher: return rnd.chance(600) ? 2 : 1;
    case Role::SkpdHead:
    case Role::UnitHead: return rnd.chance(800) ? 1 : 2;
    default: return rnd.chance(550) ? 1 : 2;
    }
}

// Years of service a role asks for, and the rank it needs.
void serviceRange(Role role, int* minYears, int* maxYears, int* minRank, int* maxRank) {
    *minRank = 0;
    *maxRank = kRank4E;
    // The rank bounds set above hold wherever a case leaves them alone, and each case sets both
    // year bounds, which the caller does not initialise. A minimum of 0 years also tells
    // makeEmployee that the role may go to a newcomer.
    switch (role) {
    case Role::SkpdHead: *minYears = 22; *maxYears = 30; *minRank = kRank4C; *maxRank = kRank4D; return;
    case Role::UnitHead: *minYears = 14; *maxYears = 28; *minRank = kRank3D; return;
    case Role::Headmaster: *minYears = 16; *maxYears = 30; *minRank = kRank3C; return;
    case Role::Structural: *minYears = 8; *maxYears = 30; return;
    case Role::Treasurer: *minYears = 6; *maxYears = 25; *minRank = kRank2C; *maxRank = kRank3B; return;
    default: *minYears = 0; *maxYears = 32; return;
    }
}

// Picks the code from the rank reached, not from a draw alone. A result of 00 means the rank is
// too low for a post, and makeEmployee then turns the person into an Admin.
QString eselonFor(DemoRandom& rnd, Role role, int rank, bool setda) {
    if (role == Role::SkpdHead) return setda ? QStringLiteral("21") : QStringLiteral("22");
    // The || binds before the ?:, so a unit head at this rank gets 31 without a draw, and the
    // others get 31 or 32.
    if (rank >= kRank4A) return role == Role::UnitHead || rnd.chance(300) ? QStringLiteral("31") : QStringLiteral("32");
    if (rank >= kRank3D) return QStringLiteral("32");
    if (rank >= kRank3B) return QStringLiteral("41");
    if (rank >= kRank3A) return QStringLiteral("42");
    return QStringLiteral("00");
}

// Each code returned here needs an entry in Tariffs::functional, or the allowance quietly becomes
// 0. The tests run from low rank to high, so their order matters.
QString functionalFor(Role role, Education edu, int rank) {
    switch (role) {
    case Role::Teacher:
    case Role::Headmaster:
        if (rank < kRank3A) return QStringLiteral("19005");
        if (rank < kRank3C) return QStringLiteral("19001");
        if (rank < kRank4A) return QStringLiteral("19002");
        if (rank < kRank4D) return QStringLiteral("19003");
        return QStringLiteral("19004");
    case Role::Nurse:
        if (rank < kRank2D) return QStringLiteral("04001");
        if (rank < kRank3A) return QStringLiteral("04002");
        // Without an S1 a nurse stays at this code however high the rank: at rank 9 a D3 nurse
        // gets 04003 and an S1 nurse 04004.
        if (edu != Education::S1) return QStringLiteral("04003");
        if (rank < kRank3C) return QStringLiteral("04004");
        if (rank < kRank4A) return QStringLiteral("04005");
        return QStringLiteral("04006");
    case Role::Midwife:
        if (rank < kRank2D) return QStringLiteral("05001");
        if (rank < kRank3A) return QStringLiteral("05002");
        return QStringLiteral("05003");
    case Role::Doctor:
        if (rank < kRank3D) return QStringLiteral("03001");
        if (rank < kRank4B) return QStringLiteral("03002");
        return QStringLiteral("03003");
    default: return QStringLiteral("00000");
    }
}

// Reads the birth date and e.role, so it has to run after uniqueNip, which may move the date, and
// after the position step, which may change the role.
void giveTitles(DemoRandom& rnd, const QDate& today, Employee& e, Education edu) {
    QStringList front;
    QString back;
    // Leap days are ignored, so an age is reached a little early: 40 counts from day 14600, about
    // ten days before the birthday.
    const int age = static_cast<int>(e.tgllhr.daysTo(today) / 365);
    bool drs = false;
    if (edu == Education::Doctor) front << QStringLiteral("dr.");
    else if ((edu == Education::S1 || edu == Education::S2) && e.tgllhr.year() < 1966 && e.role != Role::Nurse &&
             rnd.chance(450)) {
        front << (e.sex == 2 ? QStringLiteral("Dra.") : QStringLiteral("Drs."));
        drs = true;
    }
    if (e.agama == 1 && age >= 40 && rnd.chance(120)) front << (e.sex == 2 ? QStringLiteral("Hj.") : QStringLiteral("H."));
    switch (edu) {
    case Education::D3:
        back = e.role == Role::Nurse ? QStringLiteral("Amd.Kep")
               : e.role == Role::Midwife ? QStringLiteral("Amd.Keb")
                                         : QStringLiteral("A.Md");
        break;
    case Education::S1:
        // Drs. or Dra. in front already stands for this degree, so nothing is added behind the
        // name.
        if (drs) break;
        if (e.role == Role::Teacher || e.role == Role::Headmaster) back = QStringLiteral("S.Pd");
        else if (e.role == Role::Nurse) back = QStringLiteral("S.Kep");
        else {
            static const QStringList s1 = {"SE", "SH", "S.Sos", "S.IP", "S.Kom", "ST", "S.AP"};
            back = rnd.pick(s1);
        }
        break;
    case Education::S2: {
        static const QStringList s2 = {"M.Si", "MM", "M.AP", "MH"};
        back = e.role == Role::Headmaster ? QStringLiteral("M.Pd") : rnd.pick(s2);
        // A first degree is put before the second only when no Drs. or Dra. shows it in front,
        // giving for example SE, M.Si.
        if (!drs && rnd.chance(500)) back = QStringLiteral("SE, ") + back;
        break;
    }
    case Education::Doctor:
        if (rnd.chance(200)) back = QStringLiteral("M.Kes");
        break;
    default: break;
    }
    e.glrdepan = front.join(QLatin1Char(' '));
    e.glrbelakang = back;
}

QString npwpNumber(DemoRandom& rnd) {
    const QString d = rnd.digits(9);
    return QStringLiteral("%1.%2.%3.%4-421.000").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 1));
}

// Eight digits of birth date, six of start month, one for sex and a three-digit counter make 18:
// born 2 March 1975, started April 2000, male and first of his kind gives 197503022000041001. The
// counters live in the caller's table.
QString uniqueNip(DemoRandom& rnd, QDate& born, const QDate& start, int sex, QHash<QString, int>& used) {
    for (;;) {
        const QString prefix = born.toString(QStringLiteral("yyyyMMdd")) + start.toString(QStringLiteral("yyyyMM")) +
                               QString::number(sex);
        int& n = used[prefix];
        if (n < 999) {
            ++n;
            return prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
        }
        // All 999 numbers of this prefix are used, so the birth date moves on and the loop tries
        // again. born is a reference, which keeps the employee's date equal to the one in the NIP.
        born = born.addDays(rnd.between(1, 3));
    }
}

// Needs sex, agama, name and birth date to be set. It fills the family list and the counts taken
// from it: kdstawin is 1 for single, 2 for married and 3 for widowed or divorced.
void makeFamily(DemoRandom& rnd, const PeopleContext& ctx, Employee& e) {
    const QDate& today = ctx.today;
    const int age = static_cast<int>(e.tgllhr.daysTo(today) / 365);
    const int marryChance = age < 25 ? 250 : age < 30 ? 650 : 900;
    if (!rnd.chance(marryChance)) {
        e.kdstawin = 1;
        return;
    }
    FamilyMember sp;
    sp.kdhubkel = QStringLiteral("10");
    sp.sex = e.sex == 1 ? 2 : 1;
    // The wife is the younger one or of the same age: up to eight years younger than a male
    // employee, or the husband up to six years older than a female one.
    sp.born = e.sex == 1 ? e.tgllhr.addDays(rnd.between(0, 8 * 365)) : e.tgllhr.addDays(-rnd.between(0, 6 * 365));
    // Married between 22 and 32, and at least a few months before today.
    const QDate earliest = std::max(e.tgllhr.addYears(22), sp.born.addYears(19));
    QDate latest = std::min(e.tgllhr.addYears(32), today.addMonths(-3));
    // For a young employee the upper bound can fall before the lower one; making them equal keeps
    // the range for the draw valid.
    if (latest < earliest) latest = earliest;
    sp.married = earliest.addDays(rnd.between(0, std::max<int>(0, earliest.daysTo(latest))));
    // An employee not yet 22 gets a wedding date after today from the bounds above, so it is moved
    // to three months ago.
    if (sp.married >= today) sp.married = today.addMonths(-3);
    sp.name = personName(rnd, sp.sex, e.agama);
    e.kdstawin = 2;
    e.jistri = 1;
    if (age > 35 && rnd.chance(50)) {  // widowed or divorced
        e.kdstawin = 3;
        e.jistri = 0;
        // A former spouse stays in the list but is not counted, in line with jistri being 0.
        sp.tunjang = 1;
        QDate end = sp.married.addDays(rnd.between(365, std::max<int>(366, sp.married.daysTo(today) - 30)));
        if (end >= today) end = today.addMonths(-1);
        if (rnd.chance(600)) sp.died = end;
        else sp.divorced = end;
    }
    e.family << sp;

    // The drawn index is itself the number of children wanted, 0 to 4. Fewer are made when the
    // next birth would come too close to today.
    const int wanted = rnd.weighted({15, 25, 35, 17, 8});
    QDate next = sp.married.addDays(rnd.between(300, 2 * 365));
    const QString father = e.sex == 1 ? e.nama : sp.name;
    int counted = 0;
    for (int i = 0; i < wanted && next < today.addMonths(-1); ++i) {
        FamilyMember ch;
        // Children are numbered 11 to 14 in order of birth, after the spouse's 10.
        ch.kdhubkel = QStringLiteral("1%1").arg(i + 1);
        ch.sex = rnd.chance(500) ? 1 : 2;
        ch.born = next;
        ch.name = childName(rnd, ch.sex, e.agama, father);
        const int childAge = static_cast<int>(ch.born.daysTo(today) / 365);
        bool entitled = childAge < 21;
        // A child of 23 or 24 whose marriage draw fails can still reach the certificate branch
        // below; from 25 on there is no entitlement.
        if (childAge >= 23 && rnd.chance(400)) {
            ch.married = ch.born.addYears(rnd.between(21, std::max(21, childAge - 1)));
            entitled = false;
        } else if (!entitled && childAge < 25 && rnd.chance(500)) {  // still at school, with a certificate
            // From August of last year to July of next year, so the certificate covers today in
            // whatever month the data is made.
            ch.certFrom = QDate(today.year() - 1, 8, 1);
            ch.certTo = QDate(today.year() + 1, 7, 31);
            entitled = true;
        }
        // counted still holds the number of entitled children before this one, so it must be
        // raised afterwards. Three entitled children get 2, 2 and 3, and janak ends at 2.
        ch.tunjang = !entitled ? 1 : (counted < 2 ? 2 : 3);
        if (entitled) ++counted;
        e.family << ch;
        next = next.addDays(rnd.between(2 * 365, 5 * 365));
    }
    e.janak = std::min(counted, 2);
}

void makeDebt(DemoRandom& rnd, const PeopleContext& ctx, Employee& e) {
    static const int64_t amounts[] = {3000000, 5000000, 6000000, 10000000, 12500000};
    static const int64_t instalments[] = {250000, 300000, 400000, 500000, 750000};
    Debt d;
    d.kind = rnd.chance(700) ? 1 : 2;
    d.amount = amounts[rnd.below(5)];
    d.instalment = instalments[rnd.below(5)];
    // Paid off within three years.
    d.instalment = std::max(d.instalment, (d.amount / 36 + 999) / 1000 * 1000);
    // Rounded up, so a remainder takes a month of its own. For 12,500,000 the floor above gives
    // 348,000 a month: 35 full instalments and one of 320,000, which makes 36.
    d.months = static_cast<int>((d.amount + d.instalment - 1) / d.instalment);
    // This is 0 when the amount divides evenly: 3,000,000 at 250,000 is 12 months with a last of
    // 0.
    d.last = d.amount % d.instalment;
    // The schedule runs through today's month.
    const QDate month(ctx.today.year(), ctx.today.month(), 1);
    // Goes back at most months - 2 months, so the present month is never the final one of the
    // schedule. A 36-month debt began at most 34 months ago.
    d.first = month.addMonths(-rnd.below(std::max(1, d.months - 1)));
    d.note = d.kind == 1 ? QStringLiteral("SURAT KUASA POTONG GAJI BANK") : QStringLiteral("PINJAMAN KOPERASI PEGAWAI");
    e.debt = d;
}

}  // namespace

QString Employee::fullName() const {
    QString n = nama;
    if (!glrdepan.isEmpty()) n = glrdepan + QLatin1Char(' ') + n;
    if (!glrbelakang.isEmpty()) n += QStringLiteral(", ") + glrbelakang;
    return n;
}

// An unknown code, and the 00 of people without a post, yields 0 rather than an error.
int64_t Tariffs::eselon(const QString& code) const {
    static const QHash<QString, int64_t> t = {{"11", 5500000}, {"12", 4375000}, {"21", 3250000}, {"22", 2025000},
                                              {"31", 1260000}, {"32", 980000},  {"41", 540000},  {"42", 490000},
                                              {"51", 360000}};
    return t.value(code, 0);
}

int64_t Tariffs::functional(const QString& code) const {
    static const QHash<QString, int64_t> t = {
        {"19001", 190000}, {"19002", 270000}, {"19003", 425000}, {"19004", 600000}, {"19005", 150000},
        {"04001", 240000}, {"04002", 300000}, {"04003", 400000}, {"04004", 300000}, {"04005", 500000},
        {"04006", 700000}, {"05001", 240000}, {"05002", 300000}, {"05003", 400000}, {"03001", 700000},
        {"03002", 1000000}, {"03003", 1200000}, {"21001", 600000}, {"21002", 850000}};
    return t.value(code, 0);
}

// Decided by the first two digits, so a new code in a known series needs no change here. Codes of
// nurses and midwives fall to 56. makeEmployee assumes the same ages before it knows the code, so
// both must agree.
int Tariffs::pensionAge(const QString& code) const {
    if (code.startsWith(QLatin1String("19")) || code.startsWith(QLatin1String("03")) ||
        code.startsWith(QLatin1String("21")))
        return 60;
    return 56;
}

int64_t Tariffs::remote(const QString& code) const {
    return code == QLatin1String("001") ? 300000 : code == QLatin1String("002") ? 200000 : 0;
}
// The key is the grade group written as text; the 0 that candidates keep finds nothing and costs
// nothing.
int64_t Tariffs::korpri(const QString& code) const {
    static const QHash<QString, int64_t> t = {{"1", 2000}, {"2", 3000}, {"3", 5000}, {"4", 7500}};
    return t.value(code, 0);
}
int64_t Tariffs::koperasi(const QString& code) const { return code == QLatin1String("1") ? 25000 : 0; }
int64_t Tariffs::irdhata(const QString& code) const {
    return code == QLatin1String("1") ? 5000 : code == QLatin1String("2") ? 10000 : 0;
}
int64_t Tariffs::taperum(int group) const {
    // Entry 0 is a filler so that the group can index the table directly; the test below keeps
    // other values out.
    static const int64_t t[] = {0, 3000, 5000, 7000, 10000};
    return group >= 1 && group <= 4 ? t[group] : 0;
}

// The first three places are fixed, so a unit with three employees has a head, a treasurer and an
// administrator. An SKPD office comes before the kind of unit when the head is chosen.
Role roleFor(DemoRandom& rnd, UnitKind kind, bool skpdOffice, int j) {
    if (j == 0) {
        if (skpdOffice) return Role::SkpdHead;
        return kind == UnitKind::School ? Role::Headmaster : Role::UnitHead;
    }
    if (j == 1) return Role::Treasurer;
    if (j == 2) return Role::Admin;
    switch (kind) {
    case UnitKind::School: return rnd.chance(850) ? Role::Teacher : Role::Admin;
    case UnitKind::Hospital: {
        static const Role r[] = {Role::Nurse, Role::Midwife, Role::Doctor, Role::Admin};
        return r[rnd.weighted({50, 10, 12, 28})];
    }
    case UnitKind::HealthCentre: {
        static const Role r[] = {Role::Nurse, Role::Midwife, Role::Doctor, Role::Admin};
        return r[rnd.weighted({45, 25, 8, 22})];
    }
    case UnitKind::Office: return rnd.chance(350) ? Role::Structural : Role::Admin;
    case UnitKind::Bureau: return rnd.chance(250) ? Role::Structural : Role::Admin;
    }
    return Role::Admin;
}

Employee makeEmployee(DemoRandom& rnd, const PeopleContext& ctx, const WorkUnit& unit, int unitIndex, Role role,
                      QHash<QString, int>& nipPrefixes) {
    Employee e;
    e.unit = unitIndex;
    e.role = role;
    e.sex = sexFor(rnd, role);
    static const int agamaCodes[] = {1, 2, 3, 4, 5};
    e.agama = agamaCodes[rnd.weighted({900, 60, 30, 5, 5})];
    const Education edu = educationFor(rnd, role);
    const EducationRule& rule = ruleOf(edu);
    e.pendidikan = QString::fromLatin1(rule.text);

    int minYears, maxYears, minRank, maxRank;
    serviceRange(role, &minYears, &maxYears, &minRank, &maxRank);
    const bool careerPath = isFunctional(role) || isStructural(role);
    // A first value, needed to limit the service below before the post is known. Candidates keep
    // it, since they get no functional code to look it up by.
    e.bup = role == Role::SkpdHead || role == Role::Doctor || role == Role::Teacher || role == Role::Headmaster ? 60 : 56;

    // Months of service up to today: at least two, so the first salary lies in the past.
    // Service is spread like a staff pyramid: most between five and twenty-five years.
    // Some of the staff without a post are candidates appointed in the last two years.
    const int startAge = rnd.between(rule.startAgeMin, rule.startAgeMax);
    const bool newcomer = minYears == 0 && rnd.chance(70);
    // Newcomers have 2 to 23 months; the others at least 24, even where the role asks for none.
    // Averaging two draws from this range gathers the results around its middle.
    const int lo = newcomer ? 2 : std::max(24, minYears * 12), hi = newcomer ? 23 : maxYears * 12 + 11;
    int months = (rnd.between(lo, hi) + rnd.between(lo, hi)) / 2;
    // Everybody is below the retirement age today.
    const int maxMonths = (e.bup - startAge - 1) * 12 - rnd.below(12);
    // The age limit wins over the service the role asks for. With bup 56 and a start at 28 it
    // allows at most 27 * 12 = 324 months.
    months = std::max(2, std::min(months, maxMonths));
    const QDate thisMonth(ctx.today.year(), ctx.today.month(), 1);
    e.tmtcapeg = thisMonth.addMonths(-months);
    // Up to 330 days are taken off besides the whole years, so the person is still startAge years
    // old on appointment.
    e.tgllhr = e.tmtcapeg.addYears(-startAge).addDays(-rnd.between(0, 330));
    const int years = months / 12;

    // Candidates serve one to two years before they become civil servants.
    const bool candidate = months < 12 || (months < 24 && rnd.chance(600));
    e.kdstapeg = candidate ? 3 : 4;
    e.prsngapok = candidate ? 80 : 100;

    int rank = rule.entryRank;
    if (!candidate) {
        const int cap = careerPath ? (edu == Education::D3 ? kRank3D : kRank4E) : rule.regularCap;
        // One rank for each four full years: an S1 with 15 years goes from 8 to 11. Candidates
        // skip this and keep their entry rank.
        rank = std::min(cap, rule.entryRank + years / 4);
        const int lo = std::max(minRank, rule.entryRank);
        // The role's minimum wins over the education's cap: a treasurer with SD is capped at 4 but
        // raised to 6. The inner max keeps the upper bound from falling below the lower, for which
        // std::clamp is undefined.
        rank = std::clamp(rank, lo, std::max(lo, maxRank));
    }
    e.rank = rank;
    int masker = rule.entryMasker + years;
    if (groupOf(rule.entryRank) == 1 && groupOf(rank) >= 2) masker -= 6;
    if (groupOf(rule.entryRank) <= 2 && groupOf(rank) >= 3) masker -= 5;
    // Must come before scaleAmount, which is asked for exactly this rank and year.
    e.masker = std::clamp(masker, firstScaleYear(rank), lastScaleYear(rank));
    e.mkgolt = years % 4;
    e.blgolt = months % 12;
    // The last even anniversary of the start: 15 years give 14, and the next date falls at 16.
    // Under two years the date stays invalid and the line below counts from the start instead.
    if (years >= 2) e.tmtkgb = e.tmtcapeg.addYears(years / 2 * 2);
    e.tmtkgbyad = (e.tmtkgb.isValid() ? e.tmtkgb : e.tmtcapeg).addYears(2);
    // Multiplied before dividing, because integer division of the percentage first would turn 80
    // into 0.
    e.gapok = scaleAmount(rank, e.masker, ctx.scaleDate) * e.prsngapok / 100;
    e.tmtskmt = e.tmtcapeg.addMonths(1);
    // Someone whose salary began after the newest scale cannot have it apply earlier than that
    // salary.
    e.tmtberlaku = std::max(ctx.scaleDate, e.tmtskmt);

    // Positions and their allowances; candidates hold none yet.
    if (!candidate) {
        if (isStructural(role)) {
            e.kdeselon = eselonFor(rnd, role, rank, unit.kdskpd == QLatin1String("003"));
            // Only e.role changes; the role parameter keeps the value asked for, and the titles go
            // by e.role.
            if (e.kdeselon == QLatin1String("00")) e.role = Role::Admin;
            if (role == Role::SkpdHead) e.bup = 60;
        } else if (isFunctional(role)) {
            e.kdfungsi = functionalFor(role, edu, rank);
            e.bup = ctx.tariffs.pensionAge(e.kdfungsi);
        }
        if ((role == Role::Teacher || role == Role::Headmaster) && rnd.chance(600)) e.kdguru = QStringLiteral("001");
    }
    // Codes left at their defaults find 0 in the tariffs, so candidates need no case of their own
    // here.
    e.tjeselon = ctx.tariffs.eselon(e.kdeselon);
    e.tjfungsi = ctx.tariffs.functional(e.kdfungsi);
    e.tjguru = e.kdguru == QLatin1String("001") ? ctx.tariffs.teacher : 0;
    e.kdterpencil = unit.terpencil;
    e.tjterpencil = ctx.tariffs.remote(e.kdterpencil);
    const int group = groupOf(rank);
    e.taperum = ctx.tariffs.taperum(group);
    e.kdberas = rnd.chance(30) ? 1 : 2;

    e.nama = personName(rnd, e.sex, e.agama);
    // Must precede the titles and the family, since both work out ages from the birth date this
    // call may change.
    e.nip = uniqueNip(rnd, e.tgllhr, e.tmtcapeg, e.sex, nipPrefixes);
    giveTitles(rnd, ctx.today, e, edu);
    e.tempatlhr = birthPlace(rnd);
    e.alamat = homeAddress(rnd);
    if (rnd.chance(700)) e.notelp = phoneNumber(rnd);
    if (rnd.chance(candidate ? 500 : 880)) e.npwp = npwpNumber(rnd);
    if (e.tmtcapeg < QDate(2008, 1, 1)) e.niplama = QStringLiteral("13") + rnd.digits(7);
    e.norek = QStringLiteral("0053") + rnd.digits(9);

    // Comes after the name, which children may inherit from a father, and before the irdhata
    // choice below, which reads kdstawin.
    makeFamily(rnd, ctx, e);
    if (!candidate) {
        e.kdkorpri = QString::number(group);
        if (rnd.chance(350)) e.kdkoperasi = QStringLiteral("1");
        if (e.sex == 1 && e.kdstawin == 2 && rnd.chance(300)) e.kdirdhata = group <= 2 ? QStringLiteral("1") : QStringLiteral("2");
        if (rnd.chance(50)) makeDebt(rnd, ctx, e);
    }
    // The deductions are copied from the codes at the end, once all of them are settled.
    e.pkorpri = ctx.tariffs.korpri(e.kdkorpri);
    e.pkoperasi = ctx.tariffs.koperasi(e.kdkoperasi);
    e.pirdhata = ctx.tariffs.irdhata(e.kdirdhata);
    return e;
}

// Runs the full employee path, so the person takes a NIP from the same counters and cannot share
// one with staff. The unit index -1 points to no unit, and family and debt are removed again.
Employee makeOfficial(DemoRandom& rnd, const PeopleContext& ctx, Role role, QHash<QString, int>& nipPrefixes) {
    WorkUnit none;
    Employee e = makeEmployee(rnd, ctx, none, -1, role, nipPrefixes);
    e.family.clear();
    e.debt.reset();
    return e;
}

}  // namespace vendaro::reference::demo
