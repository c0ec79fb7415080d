#pragma once
// The employees of the demo region: who works where in which role, and the
// master values, family members and debts that follow from it.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

#include "reference/demo/demorandom.h"

namespace vendaro::reference::demo {

enum class UnitKind { Office, School, Hospital, HealthCentre, Bureau };
enum class Role { SkpdHead, UnitHead, Headmaster, Structural, Teacher, Nurse, Midwife, Doctor, Treasurer, Admin };
enum class Education { SD, SMP, SMA, D3, S1, S2, Doctor };

struct WorkUnit {
    QString kdskpd;
    QString kdsatker;
    QString name;
    UnitKind kind = UnitKind::Office;
    QString terpencil = QStringLiteral("000");  // remote-area code of the unit
    int employees = 0;
    int head = -1, treasurer = -1, maker = -1;  // indexes into the employee list
};

struct FamilyMember {
    QString kdhubkel;
    QString name;
    int sex = 1;
    QDate born, married, divorced, died, certFrom, certTo;
    int tunjang = 2;  // 1 not counted, 2 counted, 3 recorded
};

struct Debt {
    int kind = 1;
    int64_t amount = 0, instalment = 0, last = 0;
    int months = 0;
    QDate first;
    QString note;
};

struct Employee {
    QString nip, nama, glrdepan, glrbelakang, tempatlhr, pendidikan;
    int sex = 1, agama = 1;
    QDate tgllhr, tmtcapeg, tmtskmt, tmtberlaku, tmtkgb, tmtkgbyad;
    int kdstawin = 1, jistri = 0, janak = 0, kdstapeg = 4;
    int rank = 0, masker = 0, mkgolt = 0, blgolt = 0, prsngapok = 100, bup = 56;
    int64_t gapok = 0;
    QString kdeselon = QStringLiteral("00"), kdfungsi = QStringLiteral("00000"), kdguru = QStringLiteral("000");
    QString kdterpencil = QStringLiteral("000");
    int64_t tjeselon = 0, tjfungsi = 0, tjguru = 0, tjterpencil = 0, taperum = 0;
    int kdberas = 2;
    QString kdkorpri = QStringLiteral("0"), kdkoperasi = QStringLiteral("0"), kdirdhata = QStringLiteral("0");
    int64_t pkorpri = 0, pkoperasi = 0, pirdhata = 0;
    QString alamat, notelp, npwp, niplama, norek;
    int unit = -1;
    Role role = Role::Admin;
    QVector<FamilyMember> family;
    std::optional<Debt> debt;

    // Name with titles, as signatures print it.
    QString fullName() const;
};

// Tariff amounts the employees' stored allowances are copied from.
struct Tariffs {
    int64_t eselon(const QString& code) const;
    int64_t functional(const QString& code) const;
    int pensionAge(const QString& code) const;
    int64_t teacher = 250000;  // GURU_TBL "001"
    int64_t remote(const QString& code) const;
    int64_t korpri(const QString& code) const;
    int64_t koperasi(const QString& code) const;
    int64_t irdhata(const QString& code) const;
    int64_t taperum(int group) const;
};

struct PeopleContext {
    QDate today;
    QDate scaleDate;  // the newest scale, whose amounts the master holds
    Tariffs tariffs;
};

// One employee of the given role in the unit. nipPrefixes counts the NIPs
// already given per birth date, start month and sex, to keep them unique.
Employee makeEmployee(DemoRandom& rnd, const PeopleContext& ctx, const WorkUnit& unit, int unitIndex, Role role,
                      QHash<QString, int>& nipPrefixes);

// A person who is not in the master (the region's own officials).
Employee makeOfficial(DemoRandom& rnd, const PeopleContext& ctx, Role role, QHash<QString, int>& nipPrefixes);

// The role of the j-th employee of a unit.
Role roleFor(DemoRandom& rnd, UnitKind kind, bool skpdOffice, int j);

}  // namespace vendaro::reference::demo
