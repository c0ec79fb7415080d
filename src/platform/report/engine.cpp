/*
 * Turns a layout and a result set into pages in one pass over the rows, placing each band at a
 * running height. All expressions are compiled first, through a binder that resolves names and
 * gives each aggregate a numbered slot; the slots are then fed row by row and copied into a value
 * list before a band that uses them is evaluated. Group changes, page breaks and sums share state,
 * so the order in which a row is tested, added and printed decides what footers and running totals
 * show. Page totals go in as marks, replaced after the last page.
 */
#include "platform/report/engine.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace vendaro::report {

namespace {

// Tells when an aggregate restarts. Page and Group sums are reset during the run, Report sums run
// from the first row to the last.
enum class ScopeKind { Report, Page, Group };

struct Aggregator {
    AggregateKind kind = AggregateKind::Sum;
    std::shared_ptr<const Node> argument;
    ScopeKind scope = ScopeKind::Report;
    int group = -1;
    Decimal sum;
    int64_t count = 0;
    // Stays empty until the first number is met, since a start value of 0 would be a wrong minimum
    // for 5 and 8. Over no numbers, min and max therefore give null where sum and count give 0.
    std::optional<Decimal> extreme;

    void reset() {
        sum = Decimal();
        count = 0;
        extreme.reset();
    }
    Value value() const {
        switch (kind) {
        case AggregateKind::Sum:
            return Value::number(sum);
        case AggregateKind::Count:
            return Value::number(count);
        default:
            return extreme ? Value::number(*extreme) : Value::null();
        }
    }
};

// Resolves the names in an expression while it is compiled. It holds references only, so the
// layout, rows, variables and functions must outlive it, and variable() and function() hand out
// pointers into those tables.
class EngineBinder : public Binder {
public:
    EngineBinder(const Layout& l, const db::ResultSet& rs, const Variables& vars, const FunctionTable& fns)
        : layout_(l), rs_(rs), vars_(vars), fns_(fns) {}

    int column(const QString& name) const override { return rs_.column(name); }
    const Value* variable(const QString& name) const override {
        auto it = vars_.find(name);
        return it == vars_.end() ? nullptr : &it->second;
    }
    const Function* function(const QString& name) const override {
        auto it = fns_.find(name);
        return it == fns_.end() ? nullptr : &it->second;
    }
    // Registers one aggregate and returns its slot, an index into aggregators and into the
    // renderer's value list alike. Entries are only appended, so a slot kept in a compiled node
    // stays right. An unknown scope gives -1 and a message.
    int aggregate(AggregateKind kind, std::shared_ptr<const Node> argument, const QString& scope, QString* error) override {
        Aggregator a;
        a.kind = kind;
        a.argument = std::move(argument);
        const QString s = scope.trimmed();
        // Without a scope the band being compiled decides: a plain sum() covers the page in a page
        // footer, the group in that group's footer and the report so far in the detail band.
        if (s.isEmpty()) {
            a.scope = defaultScope;
            a.group = defaultGroup;
        } else if (s.compare(QLatin1String("page"), Qt::CaseInsensitive) == 0) {
            a.scope = ScopeKind::Page;
        } else if (s.compare(QLatin1String("report"), Qt::CaseInsensitive) == 0) {
            a.scope = ScopeKind::Report;
        } else {
            // The words page and report are tested first, so a group of that name cannot be
            // reached as a scope. If two groups share a name the inner one wins, as the loop runs
            // on past the first match.
            int g = -1;
            for (size_t i = 0; i < layout_.groups.size(); ++i)
                if (layout_.groups[i].name.compare(s, Qt::CaseInsensitive) == 0) g = static_cast<int>(i);
            if (g < 0) {
                *error = QStringLiteral("lingkup '%1' bukan 'page', 'report' atau nama kelompok").arg(s);
                return -1;
            }
            a.scope = ScopeKind::Group;
            a.group = g;
        }
        aggregators.push_back(std::move(a));
        usedAggregate = true;
        return static_cast<int>(aggregators.size()) - 1;
    }

    // The renderer sets these defaults and clears usedAggregate before it compiles a band;
    // afterwards the flag tells whether that band asked for a slot.
    ScopeKind defaultScope = ScopeKind::Report;
    int defaultGroup = -1;
    bool usedAggregate = false;
    std::vector<Aggregator> aggregators;

private:
    const Layout& layout_;
    const db::ResultSet& rs_;
    const Variables& vars_;
    const FunctionTable& fns_;
};

struct CompiledItem {
    const LayoutItem* def = nullptr;
    std::shared_ptr<Expression> expr;
    std::shared_ptr<Expression> when;
    bool pageCount = false;
    std::shared_ptr<const ItemStyle> style;  // shared by every item placed from it
};

struct CompiledBand {
    const LayoutBand* def = nullptr;
    QString name;
    std::shared_ptr<Expression> when;
    std::vector<CompiledItem> items;
    // Covers the band's condition and its items. Bands without aggregates skip the copying of
    // values.
    bool usesAggregates = false;
    bool present() const { return def && def->present; }
    double height() const { return def ? def->height : 0; }
};

// Mark that stands for the page total of one segment until the last page is done. The private-use
// characters set it apart from ordinary text, and the closing one keeps segment 1 from matching
// inside segment 12.
QString pagesToken(int segment) {
    return QChar(0xE000) + QString::number(segment) + QChar(0xE001);
}

class Renderer {
public:
    explicit Renderer(const RenderRequest& req)
        : req_(req), l_(*req.layout), rs_(*req.rows), binder_(l_, rs_, req.variables, req.functions) {}

    RenderResult run() {
        RenderResult out;
        if (!compileAll(&out.error)) return out;
        doc_.name = l_.name;
        doc_.title = l_.title;
        doc_.page = l_.page;
        const QSizeF ps = l_.page.oriented();
        usable_ = ps.height() - l_.page.top - l_.page.bottom;
        // The footer's height is kept free on every page, even where its condition turns it off.
        // With 257 usable and a footer of 10, the body ends at 247.
        bodyLimit_ = usable_ - (pageFooter_.present() ? pageFooter_.height() : 0);

        const int n = rs_.rowCount();
        std::vector<QString> keys(groups_.size()), prevKeys(groups_.size());
        // Without rows the first page is built for row -1, where fields read as null, so an empty
        // result set still gives a page.
        startPage(n > 0 ? 0 : -1, true);
        for (int r = 0; r < n; ++r) {
            for (size_t g = 0; g < groups_.size(); ++g) keys[g] = groupKey(g, r);
            // The outermost group whose key changed. The groups inside it restart too, even if
            // their own key is the same: going from (A, 1) to (B, 1) gives 0, so both restart. A
            // value equal to the number of groups means no change.
            size_t first = groups_.size();
            if (r == 0) {
                first = 0;
            } else {
                for (size_t g = 0; g < groups_.size(); ++g)
                    if (keys[g] != prevKeys[g]) { first = g; break; }
            }
            if (r > 0 && first < groups_.size()) {
                // Footers close from the innermost group outwards and see the last row of the
                // ending group. They must be placed before startGroup() resets the sums they
                // print.
                for (size_t g = groups_.size(); g-- > first;) placeBand(groups_[g].footer, r - 1);
            }
            for (size_t g = first; g < groups_.size(); ++g) startGroup(g, r);
            // Tested before the row is added, so aggregates in the detail condition cover earlier
            // rows only.
            const bool print = detail_.present() && shouldPrint(detail_, r);
            // The break also comes before accumulate(): the old page's footer leaves this row out
            // of its page sums, and after the reset in startPage() the row counts on the page
            // where it is printed.
            if (print) breakIfFull(detail_, r - 1, r);
            accumulate(r);
            lastRow_ = r;
            if (print) {
                // Emitted after the row is added, so a running sum includes it: rows of 10, 20 and
                // 30 show 10, 30 and 60.
                emitBand(detail_, r, true);
                bodyPlaced_ = true;
            }
            prevKeys.swap(keys);
            // Called every 250 rows and on the last one, so 600 rows report at 250, 500 and 600. A
            // false return ends the run without handing over a document.
            if (req_.progress && (((r + 1) % 250) == 0 || r + 1 == n)) {
                if (!req_.progress(r + 1, n)) {
                    out.cancelled = true;
                    out.error = QStringLiteral("Pencetakan dibatalkan");
                    return out;
                }
            }
        }
        // No key change follows the last row, so the groups still open are closed here.
        if (n > 0)
            for (size_t g = groups_.size(); g-- > 0;) placeBand(groups_[g].footer, n - 1);
        if (summary_.present()) {
            if (summary_.def->newPage && bodyPlaced_) {
                endPage(n - 1);
                startPage(n - 1, false);
            }
            placeBand(summary_, n - 1);
        }
        endPage(n - 1);
        // Segment totals are final only once no more pages can start, and the document must still
        // be in doc_.
        fillPageCounts();
        if (req_.progress && n == 0) req_.progress(0, 0);
        out.ok = true;
        out.document = std::move(doc_);
        return out;
    }

private:
    // Compiles a band's conditions and expressions and builds the styles its items share. An
    // absent band gets only its definition and name, so present() has to be tested before it is
    // used.
    bool compileBand(const LayoutBand& def, const QString& name, ScopeKind scope, int group, CompiledBand& out,
                     QString* error) {
        out.def = &def;
        out.name = name;
        if (!def.present) return true;
        binder_.defaultScope = scope;
        binder_.defaultGroup = group;
        binder_.usedAggregate = false;
        const QString where = QStringLiteral("pita %1").arg(name);
        auto fail = [&](const QString& w, const QString& e) {
            *error = QStringLiteral("Tata letak laporan %1 tidak cocok dengan datanya: %2: %3").arg(l_.file, w, e);
            return false;
        };
        QString err;
        if (!def.printWhen.isEmpty()) {
            out.when = Expression::compile(def.printWhen, binder_, &err);
            if (!out.when) return fail(where, err);
        }
        const QString dir = QFileInfo(l_.file).absolutePath();
        for (size_t i = 0; i < def.items.size(); ++i) {
            const LayoutItem& it = def.items[i];
            CompiledItem ci;
            ci.def = &it;
            const QString iw = QStringLiteral("%1, butir %2%3")
                                   .arg(where)
                                   .arg(i + 1)
                                   .arg(it.name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(it.name));
            if (!it.expression.isEmpty()) {
                ci.expr = Expression::compile(it.expression, binder_, &err);
                if (!ci.expr) return fail(iw, err);
                ci.pageCount = ci.expr->usesPageCount();
            }
            if (!it.printWhen.isEmpty()) {
                ci.when = Expression::compile(it.printWhen, binder_, &err);
                if (!ci.when) return fail(iw, err);
            }
            auto style = std::make_shared<ItemStyle>();
            style->name = it.name;
            style->band = name;
            style->font = it.font;
            style->align = it.align;
            style->wrap = it.wrap;
            style->lineWidth = it.lineWidth;
            style->fill = it.fill;
            // A relative picture path counts from the folder of the layout file, not from the
            // working directory.
            if (it.kind == LayoutItem::Kind::Picture && !it.file.isEmpty())
                style->picture = QDir::isAbsolutePath(it.file) ? it.file : QDir(dir).filePath(it.file);
            ci.style = std::move(style);
            out.items.push_back(std::move(ci));
        }
        out.usesAggregates = binder_.usedAggregate;
        return true;
    }

    bool compileAll(QString* error) {
        if (!compileBand(l_.titleBand, QStringLiteral("title"), ScopeKind::Report, -1, title_, error)) return false;
        if (!compileBand(l_.pageHeader, QStringLiteral("pageHeader"), ScopeKind::Page, -1, pageHeader_, error)) return false;
        if (!compileBand(l_.pageFooter, QStringLiteral("pageFooter"), ScopeKind::Page, -1, pageFooter_, error)) return false;
        if (!compileBand(l_.detail, QStringLiteral("detail"), ScopeKind::Report, -1, detail_, error)) return false;
        if (!compileBand(l_.summary, QStringLiteral("summary"), ScopeKind::Report, -1, summary_, error)) return false;
        groups_.resize(l_.groups.size());
        for (size_t g = 0; g < l_.groups.size(); ++g) {
            const LayoutGroup& gs = l_.groups[g];
            QString err;
            groups_[g].def = &gs;
            groups_[g].key = Expression::compile(gs.expression, binder_, &err);
            if (!groups_[g].key) {
                *error = QStringLiteral("Tata letak laporan %1 tidak cocok dengan datanya: kelompok %2: %3")
                             .arg(l_.file, gs.name, err);
                return false;
            }
            if (!compileBand(gs.header, gs.name + QStringLiteral(".header"), ScopeKind::Group, static_cast<int>(g),
                             groups_[g].header, error))
                return false;
            if (!compileBand(gs.footer, gs.name + QStringLiteral(".footer"), ScopeKind::Group, static_cast<int>(g),
                             groups_[g].footer, error))
                return false;
        }
        // The number of slots is final only after the last band is compiled.
        aggValues_.resize(binder_.aggregators.size());
        return true;
    }

    // Keys are compared as text, so values with the same text form stay in one group.
    QString groupKey(size_t g, int r) {
        EvalContext ctx = context(r);
        return groups_[g].key->evaluate(ctx).toText();
    }

    // Copies the page position but only points at aggValues_. A context taken before a page break
    // therefore has the old page number, and its aggregates are those of the last
    // refreshAggregates(). Row -1 gives record number 0.
    EvalContext context(int r) const {
        EvalContext ctx;
        ctx.rows = &rs_;
        ctx.row = r;
        ctx.aggregates = &aggValues_;
        ctx.page = pageInSegment_;
        ctx.pagesToken = pagesToken(segment_);
        ctx.recno = r + 1;
        return ctx;
    }

    // Adds a row to the aggregates of every scope; scopes differ only in when they are reset.
    // Count takes each row and has to be handled first, as its argument is null. The others skip a
    // value that gives no number, so it does not pull a minimum down to 0.
    void accumulate(int r) {
        if (binder_.aggregators.empty()) return;
        EvalContext ctx = context(r);
        for (auto& a : binder_.aggregators) {
            if (a.kind == AggregateKind::Count) {
                ++a.count;
                continue;
            }
            const Value v = Expression::evaluateNode(*a.argument, ctx);
            auto num = v.toNumber();
            if (!num) continue;
            ++a.count;
            a.sum += *num;
            if (a.kind == AggregateKind::Min && (!a.extreme || *num < *a.extreme)) a.extreme = num;
            if (a.kind == AggregateKind::Max && (!a.extreme || *num > *a.extreme)) a.extreme = num;
        }
    }

    void resetScope(ScopeKind scope, int group) {
        for (auto& a : binder_.aggregators) {
            if (a.scope != scope) continue;
            // A group's sums restart with it, and so do those of the groups inside it.
            if (scope == ScopeKind::Group && a.group < group) continue;
            a.reset();
        }
    }

    void startGroup(size_t g, int r) {
        // Until its own header is placed, the group does not count as active. Otherwise a page
        // break here would repeat the header at the top and placeBand() would then print it a
        // second time.
        activeGroups_ = static_cast<int>(g);
        const LayoutGroup& gs = *groups_[g].def;
        if ((gs.newPage || gs.resetPageNumber) && bodyPlaced_) {
            endPage(r - 1);
            startPage(r, false, gs.resetPageNumber);
        }
        // Comes after the page break, so the footer of the page just ended still sees the finished
        // group's sums, and before the header, which shows them at their start values.
        resetScope(ScopeKind::Group, static_cast<int>(g));
        placeBand(groups_[g].header, r);
        activeGroups_ = static_cast<int>(g) + 1;
    }

    // Opens a page and prints what belongs at its top, using row r. A new segment restarts page()
    // at 1 and gets its own total for pages().
    void startPage(int r, bool first, bool newSegment = false) {
        Page p;
        p.number = static_cast<int>(doc_.pages.size()) + 1;
        // A page is about as full as the one before: room for that many items,
        // and no room left over on the finished one.
        if (!doc_.pages.empty()) {
            // After a page of 160 items the next one reserves 170. If it also ends with 160, its
            // capacity is below the limit of 180 and it is not shrunk. This reference must not be
            // used after the push_back below, which may move the pages.
            auto& done = doc_.pages.back().items;
            if (done.capacity() > done.size() + done.size() / 8) done.shrink_to_fit();
            p.items.reserve(done.size() + done.size() / 16);
        }
        doc_.pages.push_back(std::move(p));
        if (first || newSegment) {
            segmentPages_.push_back(0);
            segment_ = static_cast<int>(segmentPages_.size()) - 1;
            pageInSegment_ = 0;
        }
        ++pageInSegment_;
        segmentPages_[segment_] = pageInSegment_;
        y_ = 0;
        bodyPlaced_ = false;
        resetScope(ScopeKind::Page, -1);
        if (first && title_.present()) {
            emitBand(title_, r);
            // A title with its own page gets the page footer but no page header, and counts as a
            // page of the segment. The nested call passes false for first, so it goes no deeper.
            if (title_.def->newPage) {
                endPage(r);
                startPage(r, false);
                return;
            }
        }
        emitBand(pageHeader_, r);
        // Repeated headers go through emitBand(), so they do not set bodyPlaced_ and cannot cause
        // another break by themselves.
        if (!first)
            for (int g = 0; g < activeGroups_; ++g)
                if (groups_[g].def->repeatHeader) emitBand(groups_[g].header, r);
    }

    // Puts the footer at a fixed height however full the page is. The running height is restored
    // because emitBand() moves it.
    void endPage(int r) {
        if (pageFooter_.present()) {
            const double keep = y_;
            y_ = usable_ - pageFooter_.height();
            emitBand(pageFooter_, r < 0 ? lastRow_ : r);
            y_ = keep;
        }
    }

    // Starts a new page when the band does not fit in what is left of this
    // one (a band taller than a whole page is placed anyway). The old page's
    // footer sees row `before`, the new page's header row `r`.
    void breakIfFull(const CompiledBand& b, int before, int r) {
        // The small tolerance absorbs rounding in the added heights, so a band that fits exactly
        // stays. With a limit of 247, a band of 8 at 240 would end at 248 and moves to a new page.
        if (y_ + b.height() > bodyLimit_ + 1e-9 && bodyPlaced_) {
            endPage(before);
            startPage(r, false);
        }
    }

    // Places a body band.
    void placeBand(CompiledBand& b, int r) {
        if (!b.present()) return;
        // Comes before the page check, so a band that is switched off cannot start a new page.
        if (!shouldPrint(b, r)) return;
        breakIfFull(b, lastRow_ >= 0 ? lastRow_ : r, r);
        emitBand(b, r, true);
        bodyPlaced_ = true;
    }

    bool shouldPrint(const CompiledBand& b, int r) {
        if (!b.when) return true;
        refreshAggregates(b);
        return b.when->evaluate(context(r)).truthy();
    }

    void refreshAggregates(const CompiledBand& b) {
        if (!b.usesAggregates) return;
        for (size_t i = 0; i < binder_.aggregators.size(); ++i) aggValues_[i] = binder_.aggregators[i].value();
    }

    // Places the items at the current height and then moves down by the band's full height, even
    // if some items were left out. With checked set, the caller has already tested the condition;
    // testing the detail band again after its row was added could give another answer.
    void emitBand(const CompiledBand& b, int r, bool checked = false) {
        if (!b.present()) return;
        if (!checked && !shouldPrint(b, r)) return;
        refreshAggregates(b);
        const EvalContext ctx = context(r);
        Page& page = doc_.pages.back();
        const double ox = l_.page.left, oy = l_.page.top + y_;
        for (const CompiledItem& ci : b.items) {
            const LayoutItem& s = *ci.def;
            if (ci.when && !ci.when->evaluate(ctx).truthy()) continue;
            PageItem it;
            it.rect = QRectF(ox + s.x, oy + s.y, s.w, s.h);
            it.style = ci.style;
            it.row = r;
            switch (s.kind) {
            case LayoutItem::Kind::Text:
                it.kind = PageItem::Kind::Text;
                it.text = s.text;
                break;
            case LayoutItem::Kind::Field:
            case LayoutItem::Kind::Expr: {
                it.kind = PageItem::Kind::Text;
                const Value v = ci.expr->evaluate(ctx);
                if (s.hasZeroText) {
                    auto num = v.toNumber();
                    if (num && num->isZero()) {
                        it.text = s.zeroText;
                        break;
                    }
                }
                it.text = shared(formatValue(v, s.format));
                // The item is pushed after the switch, so the present size is the index it will
                // get. Indexes stay right when the lists grow and move, pointers would not.
                if (ci.pageCount) pendingCounts_.push_back({static_cast<int>(doc_.pages.size()) - 1, static_cast<int>(page.items.size())});
                break;
            }
            case LayoutItem::Kind::Line:
                it.kind = PageItem::Kind::Line;
                break;
            case LayoutItem::Kind::Box:
                it.kind = PageItem::Kind::Box;
                break;
            case LayoutItem::Kind::Picture:
                it.kind = PageItem::Kind::Picture;
                if (ci.expr) {
                    const QString f = ci.expr->evaluate(ctx).toText().trimmed();
                    // The path can differ by row, so this item gets its own copy of the style;
                    // changing the shared one would alter every item placed from it.
                    auto style = std::make_shared<ItemStyle>(*ci.style);
                    style->picture = f.isEmpty() || QDir::isAbsolutePath(f) ? f : QDir(QFileInfo(l_.file).absolutePath()).filePath(f);
                    it.style = std::move(style);
                }
                break;
            }
            page.items.push_back(std::move(it));
        }
        y_ += b.height();
    }

    // One copy of each short text met again (dashes, statuses, dates, unit
    // names): a long list repeats them on every page.
    QString shared(QString text) {
        // Both limits bound the table: long texts are not looked up, and beyond 200000 entries new
        // ones are returned without being stored.
        if (text.size() > 40) return text;
        auto it = texts_.constFind(text);
        if (it != texts_.constEnd()) return *it;
        if (texts_.size() < 200000) texts_.insert(text, text);
        return text;
    }

    void fillPageCounts() {
        for (const auto& [pi, ii] : pendingCounts_) {
            PageItem& it = doc_.pages[pi].items[ii];
            for (size_t s = 0; s < segmentPages_.size(); ++s) {
                const QString tok = pagesToken(static_cast<int>(s));
                if (it.text.contains(tok)) it.text.replace(tok, QString::number(segmentPages_[s]));
            }
        }
    }

    struct CompiledGroup {
        const LayoutGroup* def = nullptr;
        std::shared_ptr<Expression> key;
        CompiledBand header, footer;
    };

    // The order of declaration matters: binder_ is built from the two references before it, and
    // members are initialised in declared order.
    const RenderRequest& req_;
    const Layout& l_;
    const db::ResultSet& rs_;
    EngineBinder binder_;
    CompiledBand title_, pageHeader_, pageFooter_, detail_, summary_;
    std::vector<CompiledGroup> groups_;
    std::vector<Value> aggValues_;
    Document doc_;
    double usable_ = 0, bodyLimit_ = 0, y_ = 0;
    // Set by body bands, not by the title, the page header or repeated group headers. Page breaks
    // depend on it, so that no page is left without body content by a band that is too tall.
    bool bodyPlaced_ = false;
    // How many groups, counted from the outermost, have a header that a new page may repeat.
    int activeGroups_ = 0;
    int lastRow_ = -1;
    int segment_ = 0, pageInSegment_ = 0;
    std::vector<int> segmentPages_;
    std::vector<std::pair<int, int>> pendingCounts_;
    QHash<QString, QString> texts_;
};

}  // namespace

RenderResult render(const RenderRequest& request) {
    RenderResult out;
    if (!request.layout) {
        out.error = QStringLiteral("Tata letak laporan tidak ada");
        return out;
    }
    static const db::ResultSet empty;
    // The copy lets missing rows be replaced by an empty set without touching the caller's
    // request. The renderer keeps a reference to it, so it must live until run() returns.
    RenderRequest req = request;
    if (!req.rows) req.rows = &empty;
    Renderer r(req);
    return r.run();
}

}  // namespace vendaro::report
