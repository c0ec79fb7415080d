#pragma once
// Expressions of report layouts: fields of the current row, named variables,
// literals, arithmetic, text joining, comparisons, and function calls, among
// them the sums and counts that the engine keeps per page, group and report.
//
//   GAPOK + TJISTRI            numbers (money columns arrive as decimal text)
//   trim(KOTA) & ', ' & X      "&" always joins text; "+" adds when both sides
//                              read as numbers and joins otherwise
//   iif(JISTRI > 0, 'K', 'TK') conditions: = <> != < <= > >= and or not
//   sum(BERSIH) count()        aggregates; scope by band, or sum(X, 'page')
//   page() pages()             page number and number of pages
//   terbilang(BERSIH)          any function of the caller's table
#include <QString>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/db/resultset.h"
#include "platform/report/value.h"

namespace vendaro::report {

struct NameLess {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

using Function = std::function<Value(const QVector<Value>& args)>;
// Functions by name, any letter case. The caller's table is searched before
// the built-in functions.
using FunctionTable = std::map<QString, Function, NameLess>;
using Variables = std::map<QString, Value, NameLess>;

// The built-in functions: trim ltrim rtrim upper lower left right substr len
// str val format empty nvl year month day dtoc today abs round int space
// replicate padl padr.
const FunctionTable& builtinFunctions();

enum class AggregateKind { Sum, Count, Min, Max };

struct Node;
class Expression;

// Resolves names while an expression is compiled for one rendering.
class Binder {
public:
    virtual ~Binder() = default;
    // Column of the result set, -1 when there is none of that name.
    virtual int column(const QString& name) const = 0;
    virtual const Value* variable(const QString& name) const = 0;
    virtual const Function* function(const QString& name) const = 0;
    // Registers an aggregate of the argument (null for count) in the named
    // scope ("" for the band's own); returns its slot or -1 with *error set.
    virtual int aggregate(AggregateKind kind, std::shared_ptr<const Node> argument, const QString& scope, QString* error) = 0;
};

// What evaluation reads besides the expression itself.
struct EvalContext {
    const db::ResultSet* rows = nullptr;
    int row = -1;
    const std::vector<Value>* aggregates = nullptr;  // by slot
    int page = 0;            // what page() gives
    QString pagesToken;      // what pages() gives: filled in when the page count is known
    int recno = 0;           // what recno() gives: 1-based row of the report
};

class Expression {
public:
    // Syntax check only (names are not resolved); nullptr with *error set.
    static std::shared_ptr<Expression> parse(const QString& text, QString* error);
    // Parses and resolves every name; nullptr with *error naming what failed.
    static std::shared_ptr<Expression> compile(const QString& text, Binder& binder, QString* error);

    Value evaluate(const EvalContext& ctx) const;
    const QString& source() const { return source_; }
    // True when the value cannot change from row to row or page to page.
    bool isConstant() const;
    // True when it asks for the number of pages.
    bool usesPageCount() const;

    // Evaluates a node of a compiled expression (aggregate arguments).
    static Value evaluateNode(const Node& node, const EvalContext& ctx);

private:
    QString source_;
    std::shared_ptr<Node> root_;
};

}  // namespace vendaro::report
