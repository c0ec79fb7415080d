/*
 * Cuts the trimmed number at fixed positions and turns each slice into an integer with
 * leadingNumber(), which both the decoding and the refusal checks build on. A refusal function
 * tests in a fixed order and returns the text of the first failed check, or an empty string when
 * all pass. The code keeps no state, and the caller hands in today's date.
 */
#include "employees/nip.h"

#include <algorithm>

namespace vendaro::employees {

namespace {
int part(const QString& s, int from, int len) { return static_cast<int>(leadingNumber(s.mid(from, len))); }
bool allDigits(const QString& s) {
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return !s.isEmpty();
}
}  // namespace

qint64 leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qint64 v = 0;
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        // The limit is seventeen nines, so an 18-digit number is still read whole, while a 19th
        // significant digit ends the loop before the multiplication could overflow.
        if (v > 99999999999999999LL) break;  // stays within range; still nonzero
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

NipParts decodeNip(const QString& raw) {
    NipParts p;
    const QString nip = raw.trimmed();
    if (nip.size() != 18 || !allDigits(nip)) return p;
    // Example: 198503122010011004 gives birth 1985-03-12, tmtCapeg 2010-01-01 and sex 1.
    p.birth = QDate(part(nip, 0, 4), part(nip, 4, 2), part(nip, 6, 2));
    const int y = part(nip, 8, 4), m = part(nip, 12, 2);
    if (m >= 1 && m <= 12) p.tmtCapeg = QDate(y, m, 1);
    const int sex = part(nip, 14, 1);
    p.sex = sex == 1 || sex == 2 ? sex : 0;
    // Depends on the birth part alone: with month 13 in characters 13-14, decoded can be true
    // while tmtCapeg stays invalid.
    p.decoded = p.birth.isValid();
    return p;
}

QString nipLookupRefusal(const QString& raw, const QDate& today) {
    const QString nip = raw.trimmed();
    if (nip.size() != 9 && nip.size() != 18) return QStringLiteral("PENULISAN NIP SALAH 1*");
    if (leadingNumber(nip) == 0) return QStringLiteral("PENULISAN NIP SALAH 2**");
    if (nip.size() == 9) return {};
    const int year = part(nip, 0, 4), month = part(nip, 4, 2), day = part(nip, 6, 2);
    if (year < 1940 || year > today.year() - 17) return QStringLiteral("PENULISAN NIP SALAH ***");
    if (month == 0 || month > 12) return QStringLiteral("PENULISAN NIP SALAH ****");
    // Dividing by 4 is enough here, because 2000 is a leap year and 1900 lies below the 1940
    // floor.
    if (year % 4 != 0 && month == 2 && day >= 29) return QStringLiteral("PENULISAN NIP SALAH (5)");
    if (month == 2 && day > 29) return QStringLiteral("PENULISAN NIP SALAH (6)");
    if (day == 0 || day > 31) return QStringLiteral("PENULISAN NIP SALAH (7)");
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30)
        return QStringLiteral("PENULISAN NIP SALAH (9)");
    // Characters 9-14: the year and month of the CPNS appointment.
    const QString cpns = nip.mid(8, 6);
    const int cy = part(cpns, 0, 4), cm = part(cpns, 4, 2);
    // The digit test matters because part() stops at a letter: "20101A" would otherwise pass as
    // month 1. The year may run one ahead of today.
    if (!allDigits(cpns) || cy < 1940 || cy > today.year() + 1 || cm < 1 || cm > 12)
        return QStringLiteral("PENULISAN NIP SALAH (10)");
    const QChar sex = nip[14];
    if (sex != QLatin1Char('1') && sex != QLatin1Char('2')) return QStringLiteral("PENULISAN NIP SALAH (11)");
    return {};
}

QString bioSaveRefusal(const BioSaveFields& f) {
    const QString nip = f.nip.trimmed();
    if (nip.size() < 9) return QStringLiteral("Penulisan NIP SALAH !");
    if (nip.size() > 9 && nip.size() != 18) return QStringLiteral("Penulisan NIP SALAH !!");
    if (leadingNumber(nip) == 0) return QStringLiteral("PENULISAN NIP SALAH **");
    if (f.nama.trimmed().size() < 3) return QStringLiteral("Penulisan Nama Salah");
    if (!f.tgllhr.isValid()) return QStringLiteral("Tanggal Lahir Harus Di isi");
    if (!f.tmtcapeg.isValid()) return QStringLiteral("TMT CPNS HARUS DI ISI");
    if (!f.tmtskmt.isValid()) return QStringLiteral("Tanggal SPMT HARUS DIISI");
    if (f.agama <= 0) return QStringLiteral("AGAMA BELUM DIPILIH !");
    return {};
}

QString newNipRefusal(const QString& raw) {
    const QString nip = raw.trimmed();
    // Digits only: a letter inside breaks the number's decoding and every later search.
    const bool digits = std::all_of(nip.begin(), nip.end(), [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
    // One text covers wrong length, a non-digit and all zeros; the dates inside the number are not
    // checked here.
    if ((nip.size() != 9 && nip.size() != 18) || !digits || leadingNumber(nip) == 0) return QStringLiteral("NIP BARU SALAH");
    return {};
}

}  // namespace vendaro::employees
