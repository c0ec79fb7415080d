/*
 * Checks the report's expression language and its number and date formats. TableBinder supplies
 * the columns, variables and functions that names are resolved against when an expression is
 * compiled; the compiled expression is then evaluated on one row given by an EvalContext. The
 * faults tested here must show up at compile time, with a message that points to the cause.
 */
#include <gtest/gtest.h>

#include "platform/report/expression.h"

using namespace vendaro;
using namespace vendaro::report;

namespace {

// -1 and null mean that the name is unknown. aggregate accepts whatever it is given and sets no
// error, so a fault in an aggregate's arguments has to come from the compiler itself.
struct TableBinder : Binder {
    const db::ResultSet* rs = nullptr;
    Variables vars;
    FunctionTable fns;
    int column(const QString& n) const override { return rs ? rs->column(n) : -1; }
    const Value* variable(const QString& n) const override {
        auto it = vars.find(n);
        return it == vars.end() ? nullptr : &it->second;
    }
    const Function* function(const QString& n) const override {
        auto it = fns.find(n);
        return it == fns.end() ? nullptr : &it->second;
    }
    int aggregate(AggregateKind, std::shared_ptr<const Node>, const QString&, QString*) override { return 0; }
};

}  // namespace

TEST(ReportNumbers, IndonesianThousandsSeparators) {
    // Halves round away from zero (2499.5 gives 2.500), and -0.4 loses its sign once it rounds to
    // 0.
    struct Case { const char* value; int decimals; const char* text; } cases[] = {
        {"1234567", 0, "1.234.567"}, {"-1234", 0, "-1.234"},     {"0", 0, "0"},
        {"999", 0, "999"},           {"1000", 0, "1.000"},       {"1234.5", 2, "1.234,50"},
        {"0.005", 2, "0,01"},        {"2499.5", 0, "2.500"},     {"-0.4", 0, "0"},
        {"123456789012", 0, "123.456.789.012"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(Decimal::parseOrZero(c.value), c.decimals), QString::fromLatin1(c.text)) << c.value;
    // A number held as text is formatted like a number under n0; with no format, text stays as it
    // is and 0123 keeps its zero.
    EXPECT_EQ(formatValue(Value::text(QStringLiteral("2500000.00")), QStringLiteral("n0")), QStringLiteral("2.500.000"));
    EXPECT_EQ(formatValue(Value::fromDate(QDate(2011, 11, 7)), QStringLiteral("dd-MM-yyyy")), QStringLiteral("07-11-2011"));
    EXPECT_EQ(formatValue(Value::text(QStringLiteral("0123")), QString()), QStringLiteral("0123"));
}

TEST(ReportExpressions, EvaluateOverARow) {
    db::ResultSet rs({"GAPOK", "TJISTRI", "JISTRI", "KOTA", "NIP", "TGLLHR", "KOSONG"});
    rs.appendRow({QString("2500000.00"), QString("250000.00"), 0, QString("Bandung  "), QString("0123"), QDate(1980, 1, 2), QVariant()});
    TableBinder b;
    b.rs = &rs;
    b.vars[QStringLiteral("BULANGAJI")] = Value::text(QStringLiteral("BULAN JANUARI 2012"));
    // Answers in words only for 2500000 + 250000, which shows that the argument was evaluated
    // before the call.
    b.fns[QStringLiteral("terbilang")] = [](const QVector<Value>& a) {
        return Value::text(a[0].toNumber()->truncated() == 2750000 ? QStringLiteral("Dua Juta ...") : QStringLiteral("?"));
    };
    // Lower-case column names match too, + joins when one side is a text such as 'No. ', and
    // substr counts from 1. A division by zero gives an empty text, and a true condition prints as
    // Y.
    struct Case { const char* expr; const char* text; } cases[] = {
        {"GAPOK + TJISTRI", "2750000"},
        {"GAPOK - TJISTRI * 2", "2000000"},
        {"format(GAPOK + TJISTRI, 'n0')", "2.750.000"},
        {"trim(KOTA) & ',' & BULANGAJI", "Bandung,BULAN JANUARI 2012"},
        {"NIP & 'X'", "0123X"},
        {"'No. ' + 5", "No. 5"},
        {"iif(JISTRI > 0, 'K', 'TK')", "TK"},
        {"iif(KOSONG = null or empty(KOSONG), 'kosong', 'isi')", "kosong"},
        {"terbilang(gapok + tjistri)", "Dua Juta ..."},
        {"left(NIP, 2) & right('ABCDEF', 2) & substr('ABCDEF', 2, 3)", "01EFBCD"},
        {"upper('nopember') & len('abc')", "NOPEMBER3"},
        {"year(TGLLHR) * 100 + month(TGLLHR)", "198001"},
        {"dtoc(TGLLHR)", "02-01-1980"},
        {"not (1 = 2) and 3 >= 3", "Y"},
        {"'4A' < '4B'", "Y"},
        {"10 / 0", ""},
        {"nvl(KOSONG, '-')", "-"},
        {"7 % 3 + 0.5", "1.5"},
    };
    EvalContext ctx;
    ctx.rows = &rs;
    ctx.row = 0;
    for (const auto& c : cases) {
        QString err;
        auto e = Expression::compile(QString::fromLatin1(c.expr), b, &err);
        ASSERT_TRUE(e) << c.expr << ": " << err.toStdString();
        EXPECT_EQ(e->evaluate(ctx).toText(), QString::fromLatin1(c.text)) << c.expr;
    }
}

TEST(ReportExpressions, FaultsAreNamed) {
    db::ResultSet rs({"GAPOK"});
    TableBinder b;
    b.rs = &rs;
    // Only a fragment of each message is compared, so the wording around it may change.
    struct Case { const char* expr; const char* contains; } cases[] = {
        {"GAPOKK + 1", "GAPOKK"},
        {"nosuch(GAPOK)", "nosuch"},
        {"(GAPOK + 1", "')'"},
        {"'open", "kutip"},
        {"GAPOK #", "#"},
        {"GAPOK +", "terlalu cepat"},
        {"sum(GAPOK, 3)", "lingkup"},
    };
    for (const auto& c : cases) {
        QString err;
        EXPECT_FALSE(Expression::compile(QString::fromLatin1(c.expr), b, &err)) << c.expr;
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.contains))) << c.expr << ": " << err.toStdString();
    }
    QString err;
    // parse checks the syntax alone and has no binder, so names nobody knows pass here, unlike in
    // compile.
    EXPECT_TRUE(Expression::parse(QStringLiteral("ANYNAME + f(1, 'x')"), &err)) << err.toStdString();
}
