/*
 * Gives access to the members of EngineVars by name, through a table that pairs each name with a
 * group letter and a member pointer. Lookups go through findEngineField, and reading, writing and
 * clearing then visit the pointer so that the member's type selects the conversion. Database rows
 * are loaded the same way, column by column. The group letter decides which fields the two
 * clearing functions touch.
 */
#include "core/enginevars.h"

#include <QHash>

namespace vendaro {

// Makes the lookup name and the member pointer from the same token, so the two cannot drift apart.
#define EV(group, name) EngineField{#name, group, &EngineVars::name}

// Built once on first use. The index in findEngineField keeps pointers into this vector, so it
// must stay unchanged afterwards. Groups A and B are the ones clearPayrollLine resets; C and D are
// left alone by both clearing functions. A new member can be reached by name only after it has an
// entry here.
const std::vector<EngineField>& engineFields() {
    static const std::vector<EngineField> fields = {
        EV('A', MTGLGAJI), EV('A', MKDJNSTRANS), EV('A', MNIP), EV('A', MNAMA), EV('A', MGLRDEPAN),
        EV('A', MGLRBELAKANG), EV('A', MKDJENKEL), EV('A', MTGLLHR), EV('A', MKDSTAWIN), EV('A', MJISTRI),
        EV('A', MJANAK), EV('A', MKDSTAPEG), EV('A', MTMTSTOP), EV('A', MKDPANGKAT), EV('A', MMASKER),
        EV('A', MPRSNGAPOK), EV('A', MTMTTABEL), EV('A', MKDESELON), EV('A', MKDFUNGSI), EV('A', MKDGURU),
        EV('A', MKDSTRUK), EV('A', MKDBERAS), EV('A', MKDLANGKA), EV('A', MKDTERPENCIL), EV('A', MKDTKD),
        EV('A', MKDTJKHUSUS), EV('A', MKDKORPRI), EV('A', MKDKOPERASI), EV('A', MKDIRDHATA), EV('A', MNODOSIR),
        EV('A', MKDSSBP), EV('A', MKDSKPD), EV('A', MKDSATKER), EV('A', MNPWP), EV('A', MNIPLAMA),
        EV('A', MKDHITUNG), EV('A', MKODEBYR), EV('A', MNOREK), EV('A', MCATATAN), EV('A', MNU), EV('A', MHAL),

        EV('B', MGAPOK), EV('B', MTJISTRI), EV('B', MTJANAK), EV('B', MTJTPP), EV('B', MTJESELON),
        EV('B', MTJFUNGSI), EV('B', MTJSTRUK), EV('B', MTJGURU), EV('B', MTJLANGKA), EV('B', MTJTKD),
        EV('B', MTJTERPENCIL), EV('B', MTJKHUSUS), EV('B', MTJBERAS), EV('B', MTJPAJAK), EV('B', MTJASKES),
        EV('B', MTJUMUM), EV('B', MTBULAT), EV('B', MKOTOR), EV('B', MPIWP), EV('B', MPASKES), EV('B', MPPAJAK),
        EV('B', MPBULOG), EV('B', MPTAPERUM), EV('B', MPSEWA), EV('B', MPHUTANG), EV('B', MPKORPRI),
        EV('B', MPIRDHATA), EV('B', MPKOPERASI), EV('B', MPOTONGAN), EV('B', MBERSIH),

        EV('C', VTMTBERLAKU), EV('C', VTISTRI), EV('C', VTANAK), EV('C', VTPP), EV('C', VTLAIN), EV('C', VTBERAS),
        EV('C', VTBULOG), EV('C', VIWP), EV('C', VPASKES), EV('C', VBIAYAJAB), EV('C', VBIAYAJABMAX),
        EV('C', VBIAYAPENSIUN), EV('C', VPTKP1), EV('C', VPTKP2), EV('C', VPTKP3), EV('C', VPTKP4), EV('C', VPTKP5),
        EV('C', VPKP1), EV('C', VPKP2), EV('C', VPKP3), EV('C', VPKP4), EV('C', VPHP1), EV('C', VPHP2),
        EV('C', VPHP3), EV('C', VPHP4), EV('C', VPPHNONNPWP),

        EV('D', MTMTBERLAKU), EV('D', MTISTRI), EV('D', MTANAK), EV('D', MTPP), EV('D', MTLAIN), EV('D', MTBERAS),
        EV('D', MTBULOG), EV('D', MIWP), EV('D', MBIAYAJAB), EV('D', MBIAYAJABMAX), EV('D', MBIAYAPENSIUN),
        EV('D', MPTKP1), EV('D', MPTKP2), EV('D', MPTKP3), EV('D', MPTKP4), EV('D', MPTKP5), EV('D', MPKP1),
        EV('D', MPKP2), EV('D', MPKP3), EV('D', MPKP4), EV('D', MPHP1), EV('D', MPHP2), EV('D', MPHP3),
        EV('D', MPHP4), EV('D', MPPHNONNPWP),
    };
    return fields;
}

#undef EV

// The index is built on the first call. The name is trimmed and uppercased before the search, so "
// mgapok " finds MGAPOK, and table names must therefore be written in capitals. Returns nullptr
// for an unknown name.
const EngineField* findEngineField(QStringView name) {
    static const QHash<QString, const EngineField*> byName = [] {
        QHash<QString, const EngineField*> h;
        for (const EngineField& f : engineFields()) h.insert(QString::fromLatin1(f.name), &f);
        return h;
    }();
    auto it = byName.constFind(name.trimmed().toString().toUpper());
    return it == byName.constEnd() ? nullptr : it.value();
}

// Zeroes the amounts of group B. std::get throws when the variant holds another type, so every
// field entered under B has to be an int64_t member.
void cpublic(EngineVars& v) {
    for (const EngineField& f : engineFields())
        if (f.group == 'B') v.*std::get<int64_t EngineVars::*>(f.member) = 0;
}

// Resets groups A and B, each member according to its type. Optional numbers get the value 0, not
// nullopt, so fieldValue reports 0 for them after a clear and not a null. Dates do become null.
void clearPayrollLine(EngineVars& v) {
    for (const EngineField& f : engineFields()) {
        if (f.group != 'A' && f.group != 'B') continue;
        std::visit(
            [&v](auto m) {
                using T = std::remove_reference_t<decltype(v.*m)>;
                if constexpr (std::is_same_v<T, QString>) v.*m = QStringLiteral("");
                else if constexpr (std::is_same_v<T, QDate>) v.*m = QDate();
                else if constexpr (std::is_same_v<T, std::optional<int>>) v.*m = 0;
                else if constexpr (std::is_same_v<T, std::optional<Decimal>>) v.*m = Decimal();
                else v.*m = T{};
            },
            f.member);
    }
}

namespace {

// Reads the value as a decimal first and then takes its whole part. A value that yields no decimal
// gives nullopt, which leaves each caller to choose between null and 0.
std::optional<int64_t> wholeNumber(const QVariant& value) {
    auto d = db::valueDecimal(value);
    if (!d) return std::nullopt;
    return d->truncated();
}

// A null value becomes a null QString, which fieldValue turns back into a null QVariant. Trailing
// spaces are cut, so "AB  " is stored as "AB"; leading spaces and other white space stay.
QString textValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    QString s = db::valueText(value);
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    s.truncate(n);
    return s;
}

}  // namespace

// Null strings, invalid dates and empty optionals come out as a null QVariant. Decimals are handed
// over as text, which keeps their digits from passing through a floating-point type. The cast to
// qlonglong is needed where int64_t is long, a type QVariant has no constructor for.
QVariant fieldValue(const EngineVars& v, const EngineField& f) {
    return std::visit(
        [&v](auto m) -> QVariant {
            using T = std::remove_cvref_t<decltype(v.*m)>;
            // v is const here, so T must be stripped of const as well as the reference, or none of
            // the is_same_v branches would match.
            const T& x = v.*m;
            if constexpr (std::is_same_v<T, QString>) return x.isNull() ? QVariant() : QVariant(x);
            else if constexpr (std::is_same_v<T, QDate>) return x.isValid() ? QVariant(x) : QVariant();
            else if constexpr (std::is_same_v<T, std::optional<int>>) return x ? QVariant(*x) : QVariant();
            else if constexpr (std::is_same_v<T, std::optional<Decimal>>)
                return x ? QVariant(QString::fromStdString(x->toString())) : QVariant();
            else if constexpr (std::is_same_v<T, Decimal>) return QVariant(QString::fromStdString(x.toString()));
            else if constexpr (std::is_same_v<T, int64_t>) return QVariant(static_cast<qlonglong>(x));
            else return QVariant(x);
        },
        f.member);
}

// An unknown name and a field that is null both give a null QVariant; use findEngineField to tell
// them apart.
QVariant engineValue(const EngineVars& v, QStringView name) {
    const EngineField* f = findEngineField(name);
    return f ? fieldValue(v, *f) : QVariant();
}

// The counterpart of fieldValue. A null or non-numeric value empties an optional member, but a
// plain number has no empty state and becomes 0, so for those members the difference between null
// and 0 is lost.
void setFieldValue(EngineVars& v, const EngineField& f, const QVariant& value) {
    std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(v.*m)>;
            T& x = v.*m;
            if constexpr (std::is_same_v<T, QString>) x = textValue(value);
            else if constexpr (std::is_same_v<T, QDate>) x = db::valueDate(value);
            else if constexpr (std::is_same_v<T, std::optional<int>>) {
                auto n = wholeNumber(value);
                x = n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
            } else if constexpr (std::is_same_v<T, std::optional<Decimal>>) x = db::valueDecimal(value);
            else if constexpr (std::is_same_v<T, Decimal>) x = db::valueDecimal(value).value_or(Decimal());
            else if constexpr (std::is_same_v<T, int64_t>) x = wholeNumber(value).value_or(0);
            else x = static_cast<int>(wholeNumber(value).value_or(0));
        },
        f.member);
}

// An unknown name returns false and changes nothing. True means that the field exists, not that
// the value could be converted.
bool setEngineValue(EngineVars& v, QStringView name, const QVariant& value) {
    const EngineField* f = findEngineField(name);
    if (!f) return false;
    setFieldValue(v, *f, value);
    return true;
}

// Each column name gets an M in front, so GAPOK fills MGAPOK and TISTRI fills MTISTRI. The fields
// of group C start with V and cannot be reached this way. Columns without a matching field are
// skipped, and the result counts those that matched, null values included. Fields without a column
// keep their earlier contents, so clear them first when values from a previous row must not
// remain.
int copyRowToEngine(EngineVars& v, const db::ResultSet& rs, int row) {
    int taken = 0;
    for (int c = 0; c < rs.columnCount(); ++c)
        if (setEngineValue(v, QString(QLatin1Char('M') + rs.columns().at(c)), rs.value(row, c))) ++taken;
    return taken;
}

}  // namespace vendaro
