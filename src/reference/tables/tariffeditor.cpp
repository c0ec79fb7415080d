/*
 * Runs the modal dialog for whichever tariff table a TariffEditorDef describes. The constructor
 * builds the grid and the labelled boxes from the definition's columns. Save and delete then
 * follow one cycle: the boxes are parsed into an EditorValues map, the map goes to saveEditorRow
 * or deleteEditorRow, the outcome is shown, and a success normally reads the grid again. The
 * result set last read backs both the grid cells and the copying of a row into the boxes, so grid
 * row numbers must match its row numbers.
 */
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "platform/ui/gridfit.h"
#include "reference/tables/formkit.h"
#include "reference/tables/screens.h"
#include "reference/tables/tariffeditors.h"

namespace vendaro::reference {

namespace {

// One dated tariff table: its rows in a grid, one row in the boxes.
class TariffEditor : public QDialog {
public:
    TariffEditor(AppState& state, const TariffEditorDef& def, QWidget* parent) : QDialog(parent), state_(state), def_(def) {
        setObjectName(QString::fromLatin1(def.screen));
        setWindowTitle(QString::fromLatin1(def.title));
        setModal(true);
        QStringList headers;
        for (const EditorColumn& c : def.columns) headers << QString::fromLatin1(c.header);
        grid_ = kit::grid(this, QStringLiteral("grid"), headers);
        auto* form = new QGridLayout;
        int row = 0;
        for (const EditorColumn& c : def.columns) {
            // A column without a label gets no box, so values() puts nothing in the map for it.
            if (!c.label) continue;
            // A date needs the ten characters of dd-mm-yyyy. A number gets a third more than its
            // digits, in whole division: 3 digits give 4, 2 digits stay 2. An amount passes 0
            // because amountBoxFor sets its size just after.
            const int width = c.kind == EditorKind::Date ? 10 : c.kind == EditorKind::Text ? c.width
                              : c.kind == EditorKind::Amount ? 0 : c.width + c.width / 3;
            auto* b = kit::box(this, QString::fromLatin1(c.column).toLower(), width);
            // An amount takes and shows its largest as typed, points and ",00".
            if (c.kind == EditorKind::Amount) ui::amountBoxFor(b, c.width);
            if (c.kind == EditorKind::Amount || c.kind == EditorKind::Number) b->setAlignment(Qt::AlignRight);
            // The pointer leads into def.columns, so the definition has to outlive the dialog.
            // Boxes are kept in column order, which is also the order values() checks them in.
            boxes_.push_back({&c, b});
            form->addWidget(new QLabel(QString::fromLatin1(c.label), this), row, 0);
            form->addWidget(b, row, 1);
            if (c.kind == EditorKind::Date) {
                b->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
                auto* dots = kit::button(this, QStringLiteral("..."), QStringLiteral("kalender"));
                form->addWidget(dots, row, 2);
                // The box pointer is captured by value because b belongs to this pass of the loop.
                connect(dots, &QPushButton::clicked, this, [this, b] {
                    QDate d = dayFromText(b->text());
                    calendar01(state_, d, this);
                    b->setText(dayText(d));
                });
            }
            ++row;
        }
        auto* baru = kit::button(this, QStringLiteral("Data &Baru"), QStringLiteral("databaru"));
        auto* update = kit::button(this, QStringLiteral("&Update"), QStringLiteral("update"));
        auto* hapus = kit::button(this, QStringLiteral("&Delete"), QStringLiteral("delete"));
        auto* keluar = kit::button(this, QStringLiteral("E&xit"), QStringLiteral("exit"));
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : {baru, update, hapus, keluar}) buttons->addWidget(b);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, QString::fromLatin1(def.heading)));
        lay->addWidget(grid_);
        lay->addLayout(form);
        lay->addLayout(buttons);
        if (def.copyOnClick) connect(grid_, &QTableWidget::cellClicked, this, [this](int r, int) { copyRow(r); });
        connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { copyRow(r); });
        connect(baru, &QPushButton::clicked, this, [this] { reset(); });
        connect(update, &QPushButton::clicked, this, [this] { save(); });
        connect(hapus, &QPushButton::clicked, this, [this] { remove(); });
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
        // Comes last, since it needs the grid and every box to exist.
        reset();
    }

private:
    // Blanks the boxes for a new row and reads the grid again. An amount starts at "0" instead of
    // empty.
    void reset() {
        for (auto& [c, b] : boxes_) b->setText(c->kind == EditorKind::Amount ? QStringLiteral("0") : QString());
        readGrid();
    }
    void readGrid() {
        rows_ = editorRows(state_.conn(), def_);
        grid_->setRowCount(rows_.rowCount());
        for (int r = 0; r < rows_.rowCount(); ++r)
            for (int k = 0; k < static_cast<int>(def_.columns.size()); ++k) kit::setCell(grid_, r, k, cellText(r, def_.columns[k]));
        // Selecting in code sends no cellClicked, so the boxes keep their text; the keepBoxes
        // options depend on that.
        if (rows_.rowCount()) grid_->selectRow(0);
    }
    // Grid cells and copied boxes both take their text from here, so a value looks the same in
    // both. Text columns leave the switch and are trimmed below.
    QString cellText(int r, const EditorColumn& c) const {
        const QString col = QString::fromLatin1(c.column);
        switch (c.kind) {
        case EditorKind::Date:
            return dayText(rows_.date(r, col));
        case EditorKind::Amount:
            return kit::amountText(rows_.money(r, col));
        case EditorKind::Number:
            return QString::number(rows_.integer(r, col));
        case EditorKind::Text:
            break;
        }
        return rows_.text(r, col).trimmed();
    }
    void copyRow(int r) {
        if (r < 0 || r >= rows_.rowCount()) return;
        for (auto& [c, b] : boxes_) b->setText(cellText(r, *c));
    }
    // Stops at the first box that can't be read and returns false, with v perhaps partly filled;
    // callers then drop it. Whether a required value is missing is left to saveEditorRow and
    // deleteEditorRow.
    bool values(EditorValues& v) {
        for (auto& [c, b] : boxes_) {
            const QString col = QString::fromLatin1(c->column);
            switch (c->kind) {
            case EditorKind::Date:
            {
                const QString label = QString::fromLatin1(c->label ? c->label : c->header).remove(QLatin1Char(':')).trimmed();
                const std::optional<QDate> d = checkDateBox(*state_.dialogs, this, b, label);
                if (!d) return false;
                v[col] = *d;
                break;
            }
            case EditorKind::Text:
                v[col] = b->text();
                break;
            case EditorKind::Number:
            case EditorKind::Amount: {
                int64_t n = 0;
                if (!kit::parseAmount(b->text(), &n)) {
                    const QString label = QString::fromLatin1(c->label);
                    state_.dialogs->message(this,
                                            c->kind == EditorKind::Amount ? kit::amountRefusal(label, b->text())
                                                                          : QStringLiteral("%1 HARUS ANGKA").arg(label.toUpper()),
                                            QStringLiteral("INFO"));
                    return false;
                }
                // int64_t is plain long on some platforms, a type QVariant has no constructor for,
                // hence the cast.
                v[col] = qlonglong(n);
                break;
            }
            }
        }
        return true;
    }
    void save() {
        EditorValues v;
        if (!values(v)) return;
        const EditorOutcome out = saveEditorRow(state_.conn(), def_, v);
        state_.dialogs->message(this, out.message, out.ok ? QStringLiteral("INFORMASI") : QStringLiteral("INFO"),
                                out.ok ? ui::Icon::Information : ui::Icon::Warning);
        // After a refusal both boxes and grid stay as they are, so the entry can be corrected and
        // saved again. reset() reads the grid as well, so either branch shows the stored rows.
        if (out.ok) def_.keepBoxesOnSave ? readGrid() : reset();
    }
    // Every box is parsed before the question, so an unreadable amount stops a delete too,
    // although deleteEditorRow looks the row up by its key columns.
    void remove() {
        EditorValues v;
        if (!values(v)) return;
        if (!state_.dialogs->question(this, QStringLiteral("YAKIN DATA AKAN DIHAPUS ?"), QStringLiteral("QUESTION"))) return;
        const EditorOutcome out = deleteEditorRow(state_.conn(), def_, v);
        state_.dialogs->message(this, out.message, QStringLiteral("INFO"), out.ok ? ui::Icon::Information : ui::Icon::Warning);
        // ok with zero rows means that nothing matched the key; the boxes then keep what was
        // typed.
        if (out.ok && out.rows) def_.keepBoxesOnDelete ? readGrid() : reset();
    }

    AppState& state_;
    // Held by reference: openTariffEditor passes an entry of the static list, which lasts as long
    // as the program.
    const TariffEditorDef& def_;
    QTableWidget* grid_;
    std::vector<std::pair<const EditorColumn*, QLineEdit*>> boxes_;
    db::ResultSet rows_;
};

}  // namespace

// An unknown screen name opens nothing and shows no message; the connection is tested only once a
// definition is found.
void openTariffEditor(AppState& state, const char* screen, QWidget* parent) {
    const TariffEditorDef* def = tariffEditor(QString::fromLatin1(screen));
    if (!def || !kit::connectedOrSay(state, parent)) return;
    TariffEditor d(state, *def, parent);
    state.dialogs->exec(d);
}

}  // namespace vendaro::reference
