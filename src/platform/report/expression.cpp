/*
 * Reads a report expression into a tree and computes its value for one row at a time. Text becomes
 * tokens, a recursive-descent parser turns them into nodes, and evaluation walks the nodes with a
 * context that supplies the row, the page position and the aggregate values. With a binder, names
 * become columns or constants, functions become pointers and aggregates become slots during
 * parsing, so an unknown name fails before any row is read. Without one, the tree serves to check
 * syntax and to find constants. Bad values during evaluation mostly give null instead of an error.
 */
#include "platform/report/expression.h"

#include <QStringList>
#include <cmath>

namespace vendaro::report {

enum class Op { Add, Sub, Mul, Div, Mod, Join, Eq, Ne, Lt, Le, Gt, Ge, And, Or, Not, Neg };

// One struct serves all kinds, and kind decides which fields count. A node left at its defaults is
// a Const.
struct Node {
    enum class Kind { Const, Name, Field, Call, Aggregate, Unary, Binary, Iif, Page, Pages, Recno };
    Kind kind = Kind::Const;
    Value value;
    QString name;
    int column = -1;
    // Index into the context's aggregate values. It stays -1 when parsed without a binder, and the
    // node then evaluates to null.
    int slot = -1;
    Op op = Op::Add;
    // Points into a function table held elsewhere, so that table must outlive the tree and keep
    // its entries in place.
    const Function* fn = nullptr;
    std::vector<std::shared_ptr<Node>> args;
};

namespace {

struct Token {
    enum class Kind { End, Number, String, Name, Symbol };
    Kind kind = Kind::End;
    QString text;
    // Counts from 0; error messages add 1.
    int pos = 0;
};

// Splits the text and closes the list with an End token, which the parser relies on: there is a
// current token even for empty text. A minus sign is a symbol of its own and not part of a number.
bool tokenize(const QString& s, std::vector<Token>& out, QString* error) {
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        Token t;
        t.pos = i;
        // Reads 12, 12.5 and .5 as one token each. Text such as 1.2.3 gives 1.2 and .3, and the
        // parser then rejects the second as leftover.
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            int j = i;
            while (j < n && s[j].isDigit()) ++j;
            if (j < n && s[j] == QLatin1Char('.')) {
                ++j;
                while (j < n && s[j].isDigit()) ++j;
            }
            t.kind = Token::Kind::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            QString text;
            bool closed = false;
            while (j < n) {
                if (s[j] == c) {
                    // A doubled quote inside the text stands for one, so 'it''s' reads as it's.
                    // Only the kind of quote that opened the text needs doubling.
                    if (j + 1 < n && s[j + 1] == c) { text += c; j += 2; continue; }
                    closed = true;
                    ++j;
                    break;
                }
                text += s[j++];
            }
            if (!closed) {
                *error = QStringLiteral("teks tanpa tanda kutip penutup pada posisi %1").arg(i + 1);
                return false;
            }
            t.kind = Token::Kind::String;
            t.text = text;
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_'))) ++j;
            t.kind = Token::Kind::Name;
            t.text = s.mid(i, j - i);
            i = j;
        } else {
            // Pairs are tried before single characters, otherwise <= would be read as < followed
            // by =. A single | is in neither list and fails here.
            static const QStringList two = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                            QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("&&"),
                                            QStringLiteral("||")};
            const QString pair = s.mid(i, 2);
            t.kind = Token::Kind::Symbol;
            if (two.contains(pair)) {
                t.text = pair;
                i += 2;
            } else if (QStringLiteral("+-*/%&=<>!(),").contains(c)) {
                t.text = c;
                ++i;
            } else {
                *error = QStringLiteral("tanda '%1' tidak dikenal pada posisi %2").arg(c).arg(i + 1);
                return false;
            }
        }
        out.push_back(t);
    }
    Token end;
    end.pos = n;
    out.push_back(end);
    return true;
}

// One method per level of precedence, from loosest to tightest: or, and, not, comparison, &, plus
// and minus, the * / % group, sign, primary. Each calls the next tighter one for its operands, so
// 1 + 2 * 3 multiplies first. A null result means that error_ is already set, and callers simply
// pass it up.
class Parser {
public:
    Parser(std::vector<Token> tokens, Binder* binder) : t_(std::move(tokens)), binder_(binder) {}

    std::shared_ptr<Node> parseAll() {
        auto n = parseOr();
        // A valid expression may still be followed by something, as in "a b", so the End token
        // must have been reached.
        if (n && cur().kind != Token::Kind::End) fail(QStringLiteral("sisa yang tidak terbaca: '%1'").arg(cur().text));
        return error_.isEmpty() ? n : nullptr;
    }
    QString error_;

private:
    const Token& cur() const { return t_[pos_]; }
    bool isSymbol(const char* s) const { return cur().kind == Token::Kind::Symbol && cur().text == QLatin1String(s); }
    bool isWord(const char* s) const {
        return cur().kind == Token::Kind::Name && cur().text.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
    }
    // Keeps the first message, which is nearest to the cause. The position added to it makes it
    // non-empty even for an empty msg, so parseAll() can take an empty error_ as success.
    void fail(const QString& msg) {
        if (error_.isEmpty()) error_ = msg + QStringLiteral(" (posisi %1)").arg(cur().pos + 1);
    }
    static std::shared_ptr<Node> binary(Op op, std::shared_ptr<Node> a, std::shared_ptr<Node> b) {
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Binary;
        n->op = op;
        n->args = {std::move(a), std::move(b)};
        return n;
    }

    std::shared_ptr<Node> parseOr() {
        auto a = parseAnd();
        while (a && (isSymbol("||") || isWord("or"))) {
            ++pos_;
            auto b = parseAnd();
            if (!b) return nullptr;
            a = binary(Op::Or, a, b);
        }
        return a;
    }
    std::shared_ptr<Node> parseAnd() {
        auto a = parseNot();
        while (a && (isSymbol("&&") || isWord("and"))) {
            ++pos_;
            auto b = parseNot();
            if (!b) return nullptr;
            a = binary(Op::And, a, b);
        }
        return a;
    }
    // Looser than a comparison: not a = b means not (a = b). For the same reason a negated right
    // side, as in a = (not b), needs its parentheses.
    std::shared_ptr<Node> parseNot() {
        if (isSymbol("!") || isWord("not")) {
            ++pos_;
            auto a = parseNot();
            if (!a) return nullptr;
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Unary;
            n->op = Op::Not;
            n->args = {a};
            return n;
        }
        return parseCompare();
    }
    // Takes one comparison at most. In a < b < c the second sign is left over and parseAll()
    // rejects it. The order of the table does not matter, since isSymbol() compares the whole
    // token and < does not match <=.
    std::shared_ptr<Node> parseCompare() {
        auto a = parseJoin();
        if (!a) return nullptr;
        struct { const char* s; Op op; } ops[] = {{"=", Op::Eq}, {"==", Op::Eq}, {"<>", Op::Ne}, {"!=", Op::Ne},
                                                  {"<", Op::Lt}, {"<=", Op::Le}, {">", Op::Gt}, {">=", Op::Ge}};
        for (auto& o : ops) {
            if (isSymbol(o.s)) {
                ++pos_;
                auto b = parseJoin();
                if (!b) return nullptr;
                return binary(o.op, a, b);
            }
        }
        return a;
    }
    // Joins as text whatever the operands are, and binds looser than plus, so 'No ' & a + 1 adds
    // first and then joins.
    std::shared_ptr<Node> parseJoin() {
        auto a = parseAdd();
        while (a && isSymbol("&")) {
            ++pos_;
            auto b = parseAdd();
            if (!b) return nullptr;
            a = binary(Op::Join, a, b);
        }
        return a;
    }
    std::shared_ptr<Node> parseAdd() {
        auto a = parseMul();
        while (a && (isSymbol("+") || isSymbol("-"))) {
            const Op op = isSymbol("+") ? Op::Add : Op::Sub;
            ++pos_;
            auto b = parseMul();
            if (!b) return nullptr;
            // The result so far becomes the left operand, which groups from the left: 10 - 3 - 2
            // is (10 - 3) - 2 and gives 5. The other loops of this shape do the same.
            a = binary(op, a, b);
        }
        return a;
    }
    std::shared_ptr<Node> parseMul() {
        auto a = parseUnary();
        while (a && (isSymbol("*") || isSymbol("/") || isSymbol("%"))) {
            const Op op = isSymbol("*") ? Op::Mul : isSymbol("/") ? Op::Div : Op::Mod;
            ++pos_;
            auto b = parseUnary();
            if (!b) return nullptr;
            a = binary(op, a, b);
        }
        return a;
    }
    // A sign binds tighter than multiplication, and repeated signs nest. A leading plus leaves no
    // node behind, so +x gives x unchanged, text included.
    std::shared_ptr<Node> parseUnary() {
        if (isSymbol("-")) {
            ++pos_;
            auto a = parseUnary();
            if (!a) return nullptr;
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Unary;
            n->op = Op::Neg;
            n->args = {a};
            return n;
        }
        if (isSymbol("+")) {
            ++pos_;
            return parseUnary();
        }
        return parsePrimary();
    }
    std::shared_ptr<Node> parsePrimary() {
        const Token tok = cur();
        auto n = std::make_shared<Node>();
        switch (tok.kind) {
        case Token::Kind::Number: {
            ++pos_;
            auto d = Decimal::parse(tok.text.toStdString());
            if (!d) {
                fail(QStringLiteral("angka '%1' tidak terbaca").arg(tok.text));
                return nullptr;
            }
            n->value = Value::number(*d);
            return n;
        }
        case Token::Kind::String:
            ++pos_;
            n->value = Value::text(tok.text);
            return n;
        case Token::Kind::Name: {
            ++pos_;
            // A parenthesis makes any name a call, and the three literals come before the lookup
            // of names. A column called true, false or null therefore cannot be reached by its
            // name.
            if (isSymbol("(")) return parseCall(tok);
            if (tok.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) { n->value = Value::boolean(true); return n; }
            if (tok.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) { n->value = Value::boolean(false); return n; }
            if (tok.text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return n;
            return resolveName(tok);
        }
        case Token::Kind::Symbol:
            if (tok.text == QLatin1String("(")) {
                ++pos_;
                auto inner = parseOr();
                if (!inner) return nullptr;
                if (!isSymbol(")")) {
                    fail(QStringLiteral("kurung tutup ')' tidak ada"));
                    return nullptr;
                }
                ++pos_;
                return inner;
            }
            break;
        case Token::Kind::End:
            fail(QStringLiteral("ungkapan berakhir terlalu cepat"));
            return nullptr;
        }
        fail(QStringLiteral("tanda '%1' tidak pada tempatnya").arg(tok.text));
        return nullptr;
    }

    // Turns a bare name into a node. A column wins over a variable of the same name. Without a
    // binder the name is only kept and evaluates to null.
    std::shared_ptr<Node> resolveName(const Token& tok) {
        auto n = std::make_shared<Node>();
        n->name = tok.text;
        if (!binder_) {
            n->kind = Node::Kind::Name;
            return n;
        }
        const int col = binder_->column(tok.text);
        if (col >= 0) {
            n->kind = Node::Kind::Field;
            n->column = col;
            return n;
        }
        if (const Value* v = binder_->variable(tok.text)) {
            // The value is copied into the tree, so a later change of the variable does not reach
            // the expression. It also counts as constant from here on, which lets a text variable
            // serve as the scope of an aggregate.
            n->kind = Node::Kind::Const;
            n->value = *v;
            return n;
        }
        fail(QStringLiteral("nama '%1' bukan kolom data maupun variabel laporan").arg(tok.text));
        return nullptr;
    }

    // Entered with the parser on the opening parenthesis. Names handled directly here, from page
    // to max, are recognised before any function table is asked, so a request cannot replace them
    // with functions of its own.
    std::shared_ptr<Node> parseCall(const Token& name) {
        ++pos_;  // "("
        std::vector<std::shared_ptr<Node>> args;
        if (!isSymbol(")")) {
            for (;;) {
                auto a = parseOr();
                if (!a) return nullptr;
                args.push_back(a);
                // After a comma another argument must follow; f(a,) fails in parsePrimary() on the
                // closing parenthesis.
                if (isSymbol(",")) { ++pos_; continue; }
                break;
            }
        }
        if (!isSymbol(")")) {
            fail(QStringLiteral("kurung tutup ')' tidak ada pada %1(").arg(name.text));
            return nullptr;
        }
        ++pos_;
        const QString fn = name.text.toLower();
        auto n = std::make_shared<Node>();
        n->name = name.text;
        n->args = args;
        auto wantArgs = [&](size_t lo, size_t hi) {
            if (args.size() < lo || args.size() > hi) {
                fail(QStringLiteral("%1() menerima %2 sampai %3 argumen").arg(name.text).arg(lo).arg(hi));
                return false;
            }
            return true;
        };
        if (fn == QLatin1String("page") || fn == QLatin1String("pages") || fn == QLatin1String("recno")) {
            if (!wantArgs(0, 0)) return nullptr;
            n->kind = fn == QLatin1String("page") ? Node::Kind::Page
                      : fn == QLatin1String("pages") ? Node::Kind::Pages : Node::Kind::Recno;
            return n;
        }
        if (fn == QLatin1String("iif")) {
            if (!wantArgs(3, 3)) return nullptr;
            n->kind = Node::Kind::Iif;
            return n;
        }
        const bool isCount = fn == QLatin1String("count");
        if (isCount || fn == QLatin1String("sum") || fn == QLatin1String("min") || fn == QLatin1String("max")) {
            // count works on rows and takes only an optional scope, as in count('page'). The
            // others take an expression first: sum(x, 'page').
            if (isCount ? !wantArgs(0, 1) : !wantArgs(1, 2)) return nullptr;
            QString scope;
            const size_t scopeArg = isCount ? 0 : 1;
            if (args.size() > scopeArg) {
                const auto& s = args[scopeArg];
                // A slot is tied to one scope when it is registered, so the scope must be constant
                // text and cannot depend on a row.
                if (s->kind != Node::Kind::Const || s->value.type != Value::Type::Text) {
                    fail(QStringLiteral("lingkup %1() harus teks: 'page', 'report' atau nama kelompok").arg(name.text));
                    return nullptr;
                }
                scope = s->value.str;
            }
            n->kind = Node::Kind::Aggregate;
            std::shared_ptr<Node> arg = isCount ? nullptr : args[0];
            // The argument goes to the binder and the node keeps just a slot. Checks that walk the
            // tree, such as pagesNode(), therefore do not enter it.
            n->args.clear();
            if (binder_) {
                const AggregateKind kind = isCount ? AggregateKind::Count
                                           : fn == QLatin1String("sum") ? AggregateKind::Sum
                                           : fn == QLatin1String("min") ? AggregateKind::Min : AggregateKind::Max;
                QString err;
                n->slot = binder_->aggregate(kind, arg, scope, &err);
                if (n->slot < 0) {
                    fail(err);
                    return nullptr;
                }
            }
            return n;
        }
        n->kind = Node::Kind::Call;
        if (binder_) {
            // The binder's functions are asked first, so they can replace a built-in one such as
            // trim. The name is passed on as written, not in lower case, which leaves the matching
            // of case to the tables.
            n->fn = binder_->function(name.text);
            if (!n->fn) {
                auto it = builtinFunctions().find(name.text);
                if (it != builtinFunctions().end()) n->fn = &it->second;
            }
            if (!n->fn) {
                fail(QStringLiteral("fungsi '%1' tidak dikenal").arg(name.text));
                return nullptr;
            }
        }
        return n;
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    Binder* binder_;
};

// The common part of parse() and compile(), which differ only in the binder. The Expression comes
// back empty; the caller fills in the source text and the root.
std::shared_ptr<Expression> build(const QString& text, Binder* binder, QString* error, std::shared_ptr<Node>* root) {
    std::vector<Token> tokens;
    QString err;
    if (!tokenize(text, tokens, &err)) {
        if (error) *error = err;
        return nullptr;
    }
    Parser p(std::move(tokens), binder);
    auto node = p.parseAll();
    if (!node) {
        if (error) *error = p.error_;
        return nullptr;
    }
    *root = node;
    return std::make_shared<Expression>();
}

// True when the value cannot depend on the row, the page or the day. For an iif all three parts
// must be constant, even the one that would not be chosen.
bool constantNode(const Node& n) {
    switch (n.kind) {
    case Node::Kind::Const:
        return true;
    case Node::Kind::Unary:
    case Node::Kind::Binary:
    case Node::Kind::Iif:
        for (const auto& a : n.args)
            if (!constantNode(*a)) return false;
        return true;
    default:
        return false;  // fields, calls (today() changes), aggregates, page numbers
    }
}

// Searches the whole tree, call arguments included, so pages() is also found inside a join or a
// format() call.
bool pagesNode(const Node& n) {
    if (n.kind == Node::Kind::Pages) return true;
    for (const auto& a : n.args)
        if (a && pagesNode(*a)) return true;
    return false;
}

// Only the sign of the result counts, as the text comparison may return values other than -1, 0
// and 1.
int compareValues(const Value& a, const Value& b) {
    if (a.type == Value::Type::Date && b.type == Value::Type::Date) return a.date < b.date ? -1 : a.date > b.date ? 1 : 0;
    // One number or boolean is enough to compare by number, provided both sides give one; if not,
    // the text forms are compared. Two texts are compared as text even if they look like numbers,
    // so '10' comes before '9'.
    if (a.type == Value::Type::Number || b.type == Value::Type::Number || a.type == Value::Type::Bool ||
        b.type == Value::Type::Bool) {
        auto x = a.toNumber(), y = b.toNumber();
        if (x && y) return *x < *y ? -1 : *x > *y ? 1 : 0;
    }
    // Text compares without its trailing blanks, as stored codes are padded.
    auto rt = [](const QString& s) {
        int k = s.size();
        while (k > 0 && s[k - 1] == QLatin1Char(' ')) --k;
        return s.left(k);
    };
    return rt(a.toText()).compare(rt(b.toText()));
}

Value arithmetic(Op op, const Value& a, const Value& b) {
    auto x = a.toNumber(), y = b.toNumber();
    // Plus also joins text when a side gives no number. A number plus null stays null, so a
    // missing amount does not turn a total into text. The other operators give null when a side is
    // not a number.
    if (op == Op::Add && (!x || !y)) {
        if (a.isNull() && b.isNull()) return Value::null();
        if ((a.type == Value::Type::Number && b.isNull()) || (a.isNull() && b.type == Value::Type::Number))
            return Value::null();
        return Value::text(a.toText() + b.toText());
    }
    if (!x || !y) return Value::null();
    switch (op) {
    case Op::Add:
        return Value::number(*x + *y);
    case Op::Sub:
        return Value::number(*x - *y);
    case Op::Mul:
        return Value::number(*x * *y);
    case Op::Div:
        // Division by zero, like the remainder below, yields null so that one bad row does not
        // stop the report.
        if (y->isZero()) return Value::null();
        return Value::number(*x / *y);
    case Op::Mod: {
        if (y->isZero()) return Value::null();
        // Both raw values have the same scale, so their remainder has it too: 7.5 % 2 gives 1.5.
        // The sign follows the dividend, as in C++, so -7 % 3 gives -1.
        return Value::number(Decimal::fromRaw(x->raw() % y->raw()));
    }
    default:
        return Value::null();
    }
}

}  // namespace

// Checks syntax, argument counts of the special forms and aggregate scopes, but not whether names
// and functions exist. Unbound names, calls and aggregates evaluate to null.
std::shared_ptr<Expression> Expression::parse(const QString& text, QString* error) {
    std::shared_ptr<Node> root;
    auto e = build(text, nullptr, error, &root);
    if (!e) return nullptr;
    e->source_ = text;
    e->root_ = root;
    return e;
}

// Has a side effect: each aggregate in the text registers a slot with the binder, so compiling the
// same text twice gives two slots.
std::shared_ptr<Expression> Expression::compile(const QString& text, Binder& binder, QString* error) {
    std::shared_ptr<Node> root;
    auto e = build(text, &binder, error, &root);
    if (!e) return nullptr;
    e->source_ = text;
    e->root_ = root;
    return e;
}

bool Expression::isConstant() const { return root_ && constantNode(*root_); }
bool Expression::usesPageCount() const { return root_ && pagesNode(*root_); }

Value Expression::evaluate(const EvalContext& ctx) const { return root_ ? evaluateNode(*root_, ctx) : Value::null(); }

// Walks the tree afresh on each call and stores nothing in it. The engine also calls it directly
// for the argument of an aggregate, which is a bare node without an Expression around it.
Value Expression::evaluateNode(const Node& n, const EvalContext& ctx) {
    switch (n.kind) {
    case Node::Kind::Const:
        return n.value;
    case Node::Kind::Name:
        return Value::null();
    case Node::Kind::Field:
        // A negative row stands for a report without rows, whose title and summary are still
        // evaluated.
        if (!ctx.rows || ctx.row < 0) return Value::null();
        return Value::fromVariant(ctx.rows->value(ctx.row, n.column));
    case Node::Kind::Page:
        return Value::number(static_cast<int64_t>(ctx.page));
    case Node::Kind::Pages:
        // Gives a text mark, not a number, because the total is unknown until the last page. It
        // can be joined into text, but a comparison or a calculation works on the mark and not on
        // the count.
        return Value::text(ctx.pagesToken);
    case Node::Kind::Recno:
        return Value::number(static_cast<int64_t>(ctx.recno));
    case Node::Kind::Aggregate:
        // Nothing is summed here; the slot holds whatever the engine last copied into the list.
        if (!ctx.aggregates || n.slot < 0 || n.slot >= static_cast<int>(ctx.aggregates->size())) return Value::null();
        return (*ctx.aggregates)[n.slot];
    case Node::Kind::Iif:
        // Only the chosen branch is evaluated.
        return evaluateNode(*n.args[0], ctx).truthy() ? evaluateNode(*n.args[1], ctx) : evaluateNode(*n.args[2], ctx);
    case Node::Kind::Call: {
        QVector<Value> args;
        args.reserve(static_cast<int>(n.args.size()));
        // All arguments are computed before the call, so the fallback of nvl() is evaluated even
        // when it is not needed.
        for (const auto& a : n.args) args.append(evaluateNode(*a, ctx));
        return n.fn ? (*n.fn)(args) : Value::null();
    }
    case Node::Kind::Unary: {
        const Value a = evaluateNode(*n.args[0], ctx);
        if (n.op == Op::Not) return Value::boolean(!a.truthy());
        auto x = a.toNumber();
        return x ? Value::number(-*x) : Value::null();
    }
    case Node::Kind::Binary: {
        // And and or come before the operands are computed, so the right side is skipped once the
        // left one decides. The result is a boolean, not one of the operands.
        if (n.op == Op::And)
            return Value::boolean(evaluateNode(*n.args[0], ctx).truthy() && evaluateNode(*n.args[1], ctx).truthy());
        if (n.op == Op::Or)
            return Value::boolean(evaluateNode(*n.args[0], ctx).truthy() || evaluateNode(*n.args[1], ctx).truthy());
        const Value a = evaluateNode(*n.args[0], ctx);
        const Value b = evaluateNode(*n.args[1], ctx);
        switch (n.op) {
        case Op::Join:
            return Value::text(a.toText() + b.toText());
        case Op::Eq:
            return Value::boolean(compareValues(a, b) == 0);
        case Op::Ne:
            return Value::boolean(compareValues(a, b) != 0);
        case Op::Lt:
            return Value::boolean(compareValues(a, b) < 0);
        case Op::Le:
            return Value::boolean(compareValues(a, b) <= 0);
        case Op::Gt:
            return Value::boolean(compareValues(a, b) > 0);
        case Op::Ge:
            return Value::boolean(compareValues(a, b) >= 0);
        default:
            return arithmetic(n.op, a, b);
        }
    }
    }
    return Value::null();
}

// ---- built-in functions ----

namespace {

QString argText(const QVector<Value>& a, int i) { return i < a.size() ? a[i].toText() : QString(); }
// A missing or non-numeric argument gives the default, and a fraction is dropped.
int64_t argInt(const QVector<Value>& a, int i, int64_t dflt = 0) {
    if (i >= a.size()) return dflt;
    auto n = a[i].toNumber();
    return n ? n->truncated() : dflt;
}
// Text is read as a date by the database layer. A number, null or missing argument gives an
// invalid date, which the callers turn into null or empty text.
QDate argDate(const QVector<Value>& a, int i) {
    if (i >= a.size()) return {};
    if (a[i].type == Value::Type::Date) return a[i].date;
    if (a[i].type == Value::Type::Text) return db::valueDate(QVariant(a[i].str));
    return {};
}

// parseCall() does not check the number of arguments for these functions, so each must cope with
// too few. Surplus arguments are ignored.
FunctionTable makeBuiltins() {
    FunctionTable f;
    f[QStringLiteral("trim")] = [](const QVector<Value>& a) { return Value::text(argText(a, 0).trimmed()); };
    f[QStringLiteral("alltrim")] = f[QStringLiteral("trim")];
    f[QStringLiteral("rtrim")] = [](const QVector<Value>& a) {
        QString s = argText(a, 0);
        int k = s.size();
        while (k > 0 && s[k - 1].isSpace()) --k;
        return Value::text(s.left(k));
    };
    f[QStringLiteral("ltrim")] = [](const QVector<Value>& a) {
        QString s = argText(a, 0);
        int k = 0;
        while (k < s.size() && s[k].isSpace()) ++k;
        return Value::text(s.mid(k));
    };
    f[QStringLiteral("upper")] = [](const QVector<Value>& a) { return Value::text(argText(a, 0).toUpper()); };
    f[QStringLiteral("lower")] = [](const QVector<Value>& a) { return Value::text(argText(a, 0).toLower()); };
    f[QStringLiteral("left")] = [](const QVector<Value>& a) {
        // A negative count is raised to 0, since QString::left() returns the whole text for one.
        // The same holds for right().
        return Value::text(argText(a, 0).left(static_cast<int>(std::max<int64_t>(0, argInt(a, 1)))));
    };
    f[QStringLiteral("right")] = [](const QVector<Value>& a) {
        return Value::text(argText(a, 0).right(static_cast<int>(std::max<int64_t>(0, argInt(a, 1)))));
    };
    f[QStringLiteral("substr")] = [](const QVector<Value>& a) {
        // Positions count from 1 and a lower start is raised to 1: substr('ABCDE', 2, 3) gives
        // start 1 and length 3, so BCD. Without a third argument the length is -1, which takes the
        // rest.
        const int start = static_cast<int>(std::max<int64_t>(1, argInt(a, 1, 1))) - 1;
        const int len = a.size() > 2 ? static_cast<int>(std::max<int64_t>(0, argInt(a, 2))) : -1;
        return Value::text(argText(a, 0).mid(start, len));
    };
    f[QStringLiteral("len")] = [](const QVector<Value>& a) { return Value::number(static_cast<int64_t>(argText(a, 0).size())); };
    f[QStringLiteral("str")] = [](const QVector<Value>& a) {
        auto n = a.isEmpty() ? std::nullopt : a[0].toNumber();
        // Gives empty text and not null when there is no number, so a join around it still works.
        // Decimals default to 0 and are held to 0 to 6.
        if (!n) return Value::text(QString());
        const int dec = static_cast<int>(argInt(a, 1, 0));
        return Value::text(QString::fromStdString(n->toString(std::clamp(dec, 0, 6))));
    };
    f[QStringLiteral("val")] = [](const QVector<Value>& a) {
        auto n = a.isEmpty() ? std::nullopt : a[0].toNumber();
        // Turns anything without a number into 0, unlike abs() and int(), which give null.
        return Value::number(n.value_or(Decimal()));
    };
    f[QStringLiteral("format")] = [](const QVector<Value>& a) {
        return Value::text(a.isEmpty() ? QString() : formatValue(a[0], argText(a, 1)));
    };
    f[QStringLiteral("empty")] = [](const QVector<Value>& a) { return Value::boolean(a.isEmpty() || !a[0].truthy()); };
    f[QStringLiteral("nvl")] = [](const QVector<Value>& a) {
        if (a.isEmpty()) return Value::null();
        // Replaces null only; a 0 or an empty text is kept.
        return a[0].isNull() && a.size() > 1 ? a[1] : a[0];
    };
    f[QStringLiteral("year")] = [](const QVector<Value>& a) {
        QDate d = argDate(a, 0);
        return d.isValid() ? Value::number(static_cast<int64_t>(d.year())) : Value::null();
    };
    f[QStringLiteral("month")] = [](const QVector<Value>& a) {
        QDate d = argDate(a, 0);
        return d.isValid() ? Value::number(static_cast<int64_t>(d.month())) : Value::null();
    };
    f[QStringLiteral("day")] = [](const QVector<Value>& a) {
        QDate d = argDate(a, 0);
        return d.isValid() ? Value::number(static_cast<int64_t>(d.day())) : Value::null();
    };
    f[QStringLiteral("dtoc")] = [](const QVector<Value>& a) {
        QDate d = argDate(a, 0);
        return Value::text(d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    };
    // Read at each call, so a report that runs past midnight can show two dates.
    f[QStringLiteral("today")] = [](const QVector<Value>&) { return Value::fromDate(QDate::currentDate()); };
    f[QStringLiteral("abs")] = [](const QVector<Value>& a) {
        auto n = a.isEmpty() ? std::nullopt : a[0].toNumber();
        if (!n) return Value::null();
        return Value::number(*n < Decimal() ? -*n : *n);
    };
    f[QStringLiteral("int")] = [](const QVector<Value>& a) {
        auto n = a.isEmpty() ? std::nullopt : a[0].toNumber();
        return n ? Value::number(n->truncated()) : Value::null();
    };
    // Rounds halves away from zero. With a unit of 100, a raw value of 12350 splits into 123 and
    // 50; twice 50 reaches 100, so it becomes 12400. For -12350 the parts are -123 and -50, and
    // the result is -12400.
    f[QStringLiteral("round")] = [](const QVector<Value>& a) {
        auto n = a.isEmpty() ? std::nullopt : a[0].toNumber();
        if (!n) return Value::null();
        const int dec = static_cast<int>(std::clamp<int64_t>(argInt(a, 1, 0), 0, 6));
        // The raw size of one step at the wanted number of decimals; each decimal makes it ten
        // times smaller.
        __int128 unit = Decimal::kScale;
        for (int i = 0; i < dec; ++i) unit /= 10;
        __int128 raw = n->raw();
        __int128 q = raw / unit, r = raw % unit;
        if (r * 2 >= unit) ++q;
        if (r * 2 <= -unit) --q;
        return Value::number(Decimal::fromRaw(q * unit));
    };
    f[QStringLiteral("space")] = [](const QVector<Value>& a) {
        // The limit of 1000 here and in the functions below keeps a wrong value in a row from
        // building a huge text.
        return Value::text(QString(static_cast<int>(std::clamp<int64_t>(argInt(a, 0), 0, 1000)), QLatin1Char(' ')));
    };
    f[QStringLiteral("replicate")] = [](const QVector<Value>& a) {
        return Value::text(argText(a, 0).repeated(static_cast<int>(std::clamp<int64_t>(argInt(a, 1), 0, 1000))));
    };
    f[QStringLiteral("padl")] = [](const QVector<Value>& a) {
        const QString fill = a.size() > 2 && !argText(a, 2).isEmpty() ? argText(a, 2).left(1) : QStringLiteral(" ");
        // The last argument cuts a text that is longer than the width, and Qt keeps its beginning:
        // padl('7', 3, '0') gives 007, while padl('12345', 3) gives 123. Only the first character
        // of the fill is used, and a missing width counts as 0 and gives empty text.
        return Value::text(argText(a, 0).rightJustified(static_cast<int>(std::clamp<int64_t>(argInt(a, 1), 0, 1000)), fill[0], true));
    };
    f[QStringLiteral("padr")] = [](const QVector<Value>& a) {
        const QString fill = a.size() > 2 && !argText(a, 2).isEmpty() ? argText(a, 2).left(1) : QStringLiteral(" ");
        return Value::text(argText(a, 0).leftJustified(static_cast<int>(std::clamp<int64_t>(argInt(a, 1), 0, 1000)), fill[0], true));
    };
    return f;
}

}  // namespace

// Built on first use and not changed afterwards, as compiled nodes keep pointers to its entries.
const FunctionTable& builtinFunctions() {
    static const FunctionTable table = makeBuiltins();
    return table;
}

}  // namespace vendaro::report
