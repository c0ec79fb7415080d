#pragma once
// The civil-servant number: what an 18-digit NIP says (birth date, CPNS month,
// sex) and the checks of the bio-data screen and of the NIP change.
#include <QDate>
#include <QString>

namespace vendaro::employees {

// The number its leading digits form, as the screens read it ("A12" -> 0).
qint64 leadingNumber(const QString& text);

struct NipParts {
    bool decoded = false;  // an 18-digit number with a valid birth part
    QDate birth;           // characters 1-8
    QDate tmtCapeg;        // first day of the year and month of characters 9-14
    int sex = 0;           // character 15: 1 or 2, else 0
};
NipParts decodeNip(const QString& nip);

// The checks when the NIP box of a new entry is left, in their order; empty
// when the number passes. today gives the latest birth year (today - 17).
QString nipLookupRefusal(const QString& nip, const QDate& today);

// The first checks of the bio-data save (number and name). Empty = passes.
struct BioSaveFields {
    QString nip, nama;
    QDate tgllhr, tmtcapeg, tmtskmt;
    int agama = 0;  // 1-based list position, 0 = none chosen
};
QString bioSaveRefusal(const BioSaveFields& f);

// The check of a new number in the NIP change: empty when it may be used.
QString newNipRefusal(const QString& nip);

}  // namespace vendaro::employees
