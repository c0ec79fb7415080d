/*
 * Puts together names, birth places, addresses and phone numbers from fixed word lists, taking
 * each choice from the DemoRandom the caller passes in. Two helpers map sex and agama to a list,
 * one for given names and one for second names; personName joins a pick from each, while childName
 * starts from lists of its own and may add the father's last word. Nothing is remembered between
 * calls, so two people can get the same name. Both name functions cut their result to 50
 * characters.
 */
#include "reference/demo/demonames.h"

namespace vendaro::reference::demo {

namespace {

const QStringList kMaleMuslim = {
    "ASEP", "DEDE", "UJANG", "CECEP", "DADANG", "ENDANG", "YAYAN", "AGUS", "BUDI", "HERI", "DEDI", "WAWAN",
    "IWAN", "RUDI", "YUDI", "AHMAD", "MUHAMMAD", "ABDUL", "DENI", "HENDRA", "SLAMET", "BAMBANG", "JOKO",
    "SUGENG", "TEGUH", "RIDWAN", "SUPARMAN", "KOMARUDIN", "NANANG", "ADE", "ACENG", "ENCEP", "OMAN",
    "SUHERMAN", "ROHMAT", "IMAM", "FAJAR", "RIZKY", "ANDI", "EKO", "HARYANTO", "SUTRISNO", "WAHYU",
    "ARIEF", "IRFAN", "FIRMAN", "GUNAWAN", "YUSUF", "HASAN", "ZAENAL", "TATANG", "KUSNADI", "MAMAN",
    "ENDANG", "JAJANG", "DODI", "ROBI", "ILHAM", "DANI", "TAUFIK"};
const QStringList kFemaleMuslim = {
    "SITI", "NENG", "IIS", "EUIS", "YATI", "NURHAYATI", "ENENG", "IMAS", "DEWI", "SRI", "ENDAH", "RINA",
    "TITIN", "LILIS", "NINING", "YUYUN", "ELIS", "TUTI", "WATI", "RATNA", "KURNIASIH", "NUNUNG", "AAN",
    "ANI", "YANI", "HENI", "LINA", "NOVI", "FITRI", "IKA", "INDAH", "RINI", "SUSI", "WIWIN", "DIAN",
    "NURUL", "AISYAH", "FATIMAH", "AMINAH", "ROSITA", "NENDEN", "TETI", "CUCU", "ENOK", "OOM", "UUM",
    "EMA", "IDA", "KOKOM", "YENI", "NIA", "RISMA", "ERNI", "MULYANI", "SUMIATI", "KARTINI", "HANI",
    "MAYA", "ANISA", "LESTARI"};
const QStringList kMaleChristian = {
    "YOHANES", "STEFANUS", "PAULUS", "PETRUS", "ANDREAS", "MARKUS", "LUKAS", "YOSEF", "ROBERT", "HENDRIK",
    "FRANSISKUS", "ANTONIUS", "MARTINUS", "DANIEL", "SAMUEL", "TIMOTIUS", "BENEDIKTUS", "YAKOBUS"};
const QStringList kFemaleChristian = {
    "MARIA", "AGUSTINA", "MAGDALENA", "YOHANA", "KRISTINA", "ELISABETH", "MARTHA", "VERONIKA", "THERESIA",
    "MARGARETHA", "SUSANA", "RUTH", "DEBORA", "LIDIA", "MONIKA", "KATARINA", "BERNADETA", "FRANSISKA"};
const QStringList kMaleHindu = {"I MADE", "I WAYAN", "I NYOMAN", "I KETUT", "I GEDE", "I PUTU"};
const QStringList kFemaleHindu = {"NI MADE", "NI WAYAN", "NI NYOMAN", "NI KETUT", "NI LUH", "NI PUTU"};
// Serves both sexes. The Hindu given names already hold two words, so adding one of these gives a
// name such as I MADE ASTAWA.
const QStringList kHinduSecond = {"SUARDANA", "ASTAWA", "SUDARSANA", "ARIANI", "SUKERTI", "WIDIASIH", "PARTAMA"};
// This list and the next supply given names and second names alike, so personName has to expect
// the same word from both draws.
const QStringList kMaleBuddhist = {"HARTONO", "GUNAWAN", "SUGIANTO", "HALIM", "SANTOSO", "WIJAYA"};
const QStringList kFemaleBuddhist = {"LIANA", "MELIANA", "SUSANTI", "LILIANA", "WENDY", "JULIANA"};
const QStringList kSecondNames = {
    "SUPRIATNA", "HIDAYAT", "SETIAWAN", "RAHMAT", "SURYANA", "KURNIAWAN", "HERMAWAN", "NURJAMAN", "SAEPUDIN",
    "SOPANDI", "SUHENDAR", "MULYANA", "SAPUTRA", "PERMANA", "WIJAYA", "SANTOSO", "PRASETYO", "NUGRAHA",
    "RUSTANDI", "SUMANTRI", "GUNAWAN", "FIRDAUS", "MUNANDAR", "SOLIHIN", "HAMDANI", "RAMDANI", "SUTISNA",
    "KOSASIH", "SUDRAJAT", "JUANDA", "KUSWANDI", "TARYANA", "SUHANDA", "ABDULLAH", "HASANUDIN", "MAULANA",
    "PRATAMA", "HIDAYATULLAH", "SYARIFUDIN", "ROSADI"};
const QStringList kFemaleSecondNames = {
    "NURHASANAH", "RAHAYU", "SUMARNI", "MARLINA", "SURYANI", "KOMALASARI", "HANDAYANI", "PURNAMASARI",
    "WULANDARI", "KARTIKA", "RAHMAWATI", "SETIAWATI", "MULYATI", "SUKMAWATI", "FITRIANI", "NURAENI",
    "SUSILAWATI", "MAESAROH", "KHOIRIYAH", "JUBAEDAH", "ROHAYATI", "SARTIKA", "LESTARI", "PERMATASARI"};
const QStringList kChristianSecond = {
    "SIMANJUNTAK", "SITUMORANG", "PANJAITAN", "HUTAPEA", "MANURUNG", "TAMPUBOLON", "WATTIMENA", "PATTY",
    "LUMBANTOBING", "SINAGA", "SITOMPUL", "MANUHUTU"};
const QStringList kChildMale = {
    "RIZKI", "FAHMI", "RAFI", "DAFFA", "ARKAN", "FARHAN", "ALIF", "RAIHAN", "DIMAS", "BAYU", "GILANG", "FAUZAN",
    "AKBAR", "NAUFAL", "ZIDAN", "HAIKAL", "AJI", "REZA", "ARYA", "FIKRI"};
const QStringList kChildFemale = {
    "SALSABILA", "NAYLA", "AULIA", "ZAHRA", "KEISHA", "NABILA", "AZZAHRA", "SALMA", "SYIFA", "ALYA", "PUTRI",
    "AMELIA", "RAHMA", "FARAH", "INTAN", "NADIA", "CITRA", "DINDA", "KANIA", "TIARA"};

// The first entry must stay the region's town, as the header promises for districts(). The list
// also supplies birth places and the KP. part of addresses, and RAYA SUKAMAKMUR in kStreets
// repeats the town's name, so a renamed town has to change in both lists.
const QStringList kDistricts = {
    "SUKAMAKMUR", "CIBEUREUM", "CIKONENG", "SUKARAJA", "CIPANAS", "MARGAHAYU", "SINDANGSARI", "CILEDUG",
    "PASIRJAMBU", "CIHAMPELAS", "SUKAJADI", "GUNUNGHALU", "CISARUA", "BOJONGSARI", "TANJUNGSARI"};
const QStringList kTowns = {
    "BANDUNG", "GARUT", "TASIKMALAYA", "CIAMIS", "SUMEDANG", "CIANJUR", "BOGOR", "SUKABUMI", "KUNINGAN",
    "MAJALENGKA", "CIREBON", "JAKARTA", "YOGYAKARTA", "SEMARANG", "SURABAYA", "MEDAN", "PADANG", "SOLO"};
const QStringList kStreets = {
    "MERDEKA", "SUDIRMAN", "AHMAD YANI", "SILIWANGI", "PAJAJARAN", "DIPONEGORO", "PAHLAWAN", "CEMPAKA",
    "MAWAR", "MELATI", "KENANGA", "RAYA SUKAMAKMUR", "KH. HASAN MUSTOFA", "OTISTA", "PASAR BARU", "STASIUN"};

// A sex other than 2 counts as male, and an agama outside 2 to 5 falls to the Muslim lists, so no
// input is left without a list.
const QStringList& givenNames(int sex, int agama) {
    const bool male = sex != 2;
    switch (agama) {
    case 2:
    case 3: return male ? kMaleChristian : kFemaleChristian;
    case 4: return male ? kMaleHindu : kFemaleHindu;
    case 5: return male ? kMaleBuddhist : kFemaleBuddhist;
    default: return male ? kMaleMuslim : kFemaleMuslim;
    }
}

// Christian and Hindu second names ignore sex. The other two groups split by it, with the same
// fallbacks as givenNames.
const QStringList& secondNames(int sex, int agama) {
    switch (agama) {
    case 2:
    case 3: return kChristianSecond;
    case 4: return kHinduSecond;
    case 5: return sex == 2 ? kFemaleBuddhist : kMaleBuddhist;
    default: return sex == 2 ? kFemaleSecondNames : kSecondNames;
    }
}

}  // namespace

QString personName(DemoRandom& rnd, int sex, int agama) {
    QString name = rnd.pick(givenNames(sex, agama));
    // Most names have two parts, some one, a few three.
    const int parts = rnd.weighted({12, 80, 8});
    // parts is the index of the drawn weight: 0 keeps the given name alone, 1 adds a second name,
    // 2 also asks for the prefix below.
    if (parts >= 1) {
        QString second = rnd.pick(secondNames(sex, agama));
        // Words such as HARTONO or GUNAWAN can come from both lists. A match is drawn again once;
        // if it matches again, the second name is dropped rather than giving HARTONO HARTONO.
        if (second == name) second = rnd.pick(secondNames(sex, agama));
        if (second != name) name += QLatin1Char(' ') + second;
    }
    const QString prefix = sex == 2 ? QStringLiteral("SITI ") : QStringLiteral("MOCH. ");
    // Only agama 1 takes a prefix; for the others a 2 works like a 1. ASEP HIDAYAT becomes MOCH.
    // ASEP HIDAYAT, while SITI RAHAYU already begins with its prefix and stays as it is.
    if (parts == 2 && agama == 1 && !name.startsWith(prefix)) name = prefix + name;
    return name.left(50);
}

QString childName(DemoRandom& rnd, int sex, int agama, const QString& fatherName) {
    QString name = rnd.pick(sex == 2 ? kChildFemale : kChildMale);
    // Index -1 takes the last word; a father with a one-word name passes on that word.
    const QString fatherLast = fatherName.section(QLatin1Char(' '), -1);
    // Here the father's last word is added without a draw: the child of PAULUS SINAGA may become
    // DIMAS SINAGA.
    if (agama == 2 || agama == 3) return (name + QLatin1Char(' ') + fatherLast).left(50);
    // The second chance is tried only when the first fails, so the child gets a general second
    // name, the father's last word, or neither.
    if (rnd.chance(500)) name += QLatin1Char(' ') + rnd.pick(sex == 2 ? kFemaleSecondNames : kSecondNames);
    else if (rnd.chance(300)) name += QLatin1Char(' ') + fatherLast;
    return name.left(50);
}

// Hands out a reference to a list built during static initialisation, so it must not be called
// from the initialiser of a global in another source file.
const QStringList& districts() { return kDistricts; }

QString birthPlace(DemoRandom& rnd) {
    return rnd.chance(450) ? rnd.pick(kDistricts) : rnd.pick(kTowns);
}

QString homeAddress(DemoRandom& rnd) {
    const QString district = rnd.pick(kDistricts);
    if (rnd.chance(550))
        return QStringLiteral("JL. %1 NO. %2 %3").arg(rnd.pick(kStreets)).arg(rnd.between(1, 150)).arg(district);
    // Both numbers are padded to two digits, so 7 prints as 07. The chained arg() calls fill the
    // lowest placeholder left, so the word lists must not contain text like %1.
    return QStringLiteral("KP. %1 RT %2/RW %3 KEC. %4")
        .arg(rnd.pick(kDistricts))
        .arg(rnd.between(1, 9), 2, 10, QLatin1Char('0'))
        .arg(rnd.between(1, 12), 2, 10, QLatin1Char('0'))
        .arg(district);
}

QString phoneNumber(DemoRandom& rnd) {
    if (rnd.chance(250)) return QStringLiteral("0262-") + rnd.digits(6);
    // The range 11 to 59 keeps the middle part at two digits, so the number has eleven: 08, 12 and
    // 3456789 give 08123456789.
    return QStringLiteral("08") + QString::number(rnd.between(11, 59)) + rnd.digits(7);
}

}  // namespace vendaro::reference::demo
