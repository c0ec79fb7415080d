/*
 * Builds the widgets a picker configuration asks for and keeps them in step with the picker's
 * logic object. User signals go to the logic first, and the affected widgets are then filled again
 * from its state, so the logic and not the widgets holds the truth. Filling a list or grid raises
 * the same signals as a user's move, so a flag is set meanwhile and the row handlers ignore them.
 * Every way of closing passes through done(), which lets the logic store the final row positions.
 * The opening functions at the end tie logic, dialog and dialog service together.
 */
#include "reference/pickers/pickerdialog.h"


#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/gridfit.h"

namespace vendaro::reference::pickers {

namespace {

QString cellText(const db::ResultSet& rs, int r, const Column& c) {
    switch (c.format) {
    case Format::Thousands:
        return thousands(rs.integer(r, c.field), c.width);
    case Format::Plain:
        return QString::number(rs.integer(r, c.field)).rightJustified(c.width);
    case Format::Date: {
        const QDate d = rs.date(r, c.field);
        // An invalid or missing date shows as an empty cell.
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    }
    case Format::Text:
        break;
    }
    return rs.text(r, c.field);
}

// Selection is by whole single rows and cells cannot be edited, because a picker only ever deals
// with one current row.
QTableWidget* makeGrid(QWidget* owner, const QString& name, const QList<Column>& cols) {
    auto* g = new QTableWidget(0, static_cast<int>(cols.size()), owner);
    g->setObjectName(name);
    QStringList headers;
    for (const Column& c : cols) headers << c.header;
    g->setHorizontalHeaderLabels(headers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

void fillGrid(QTableWidget* g, const db::ResultSet& rs, const QList<Column>& cols, int current,
              const std::function<bool(const db::ResultSet&, int)>& shaded = {}) {
    // Repainting is held back until the cells, column widths and selection are all in place.
    g->setUpdatesEnabled(false);
    // With sorting on, the table could move a row as soon as one of its cells is set, and the
    // remaining cells would land in the wrong row.
    g->setSortingEnabled(false);
    g->clearContents();
    g->setRowCount(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        for (int c = 0; c < cols.size(); ++c) {
            auto* it = new QTableWidgetItem(cellText(rs, r, cols[c]));
            if (cols[c].format != Format::Text && cols[c].format != Format::Date)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (shaded && shaded(rs, r)) it->setBackground(QColor(0xE0, 0xE0, 0xE0));
            g->setItem(r, c, it);
        }
    ui::fitColumnsNow(g);
    // This raises currentCellChanged, so callers set filling_ before they fill a grid that listens
    // to it.
    if (current >= 0) g->selectRow(current);
    g->setUpdatesEnabled(true);
}

void fillList(QListWidget* l, const QStringList& items) {
    l->clear();
    l->addItems(items);
    // A list starts with nothing selected, matching the -1 that setRows() gives a list box, so the
    // user has to pick an item.
    l->setCurrentRow(-1);
    l->clearSelection();
}

}  // namespace

// The widgets are created first and the configuration's open callback runs near the end, so the
// first fill finds them all present. The logic is held by reference and must outlive the dialog.
PickerDialog::PickerDialog(PickerLogic& logic, QWidget* parent) : QDialog(parent), logic_(logic) {
    const PickerConfig& c = logic.config;
    setObjectName(c.name);
    setWindowTitle(c.title);
    setModal(true);
    if (!c.titleBar) setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* v = new QVBoxLayout(this);
    // The title becomes a caption only if no window title bar shows it and neither list has a
    // label of its own.
    if (!c.titleBar && !c.title.isEmpty() && c.upperLabel.isEmpty() && c.listLabel.isEmpty()) {
        auto* caption = new QLabel(c.title, this);
        caption->setObjectName(QStringLiteral("judul"));
        v->addWidget(caption);
    }

    if (c.filter) {
        auto* row = new QHBoxLayout;
        if (!c.filterLabel.isEmpty()) row->addWidget(new QLabel(c.filterLabel, this));
        if (c.filterAsOptions) {
            auto* group = new QButtonGroup(this);
            for (int i = 0; i < logic.filterItems.size(); ++i) {
                auto* rb = new QRadioButton(logic.filterItems[i], this);
                rb->setObjectName(QStringLiteral("option%1").arg(i));
                group->addButton(rb, i);
                options_ << rb;
                row->addWidget(rb);
            }
            connect(group, &QButtonGroup::idClicked, this, [this](int id) { selectFilter(id); });
        } else {
            combo_ = new QComboBox(this);
            combo_->setObjectName(QStringLiteral("filter"));
            row->addWidget(combo_, 1);
            // activated comes only from the user, so setting the index in code does not start the
            // filter a second time.
            connect(combo_, &QComboBox::activated, this, [this](int i) { selectFilter(i); });
        }
        row->addStretch();
        v->addLayout(row);
    }

    if (c.upperChosen) {
        if (!c.upperLabel.isEmpty()) v->addWidget(new QLabel(c.upperLabel, this));
        if (c.upperListBox) {
            upperList_ = new QListWidget(this);
            upperList_->setObjectName(QStringLiteral("atas"));
            v->addWidget(upperList_);
            connect(upperList_, &QListWidget::currentRowChanged, this, [this](int r) {
                if (!filling_) logic_.clickUpper(r, false);
            });
            connect(upperList_, &QListWidget::itemDoubleClicked, this,
                    [this](QListWidgetItem* it) { clickUpper(upperList_->row(it), true); });
        } else {
            upperGrid_ = makeGrid(this, QStringLiteral("atas"), c.upperColumns);
            v->addWidget(upperGrid_);
            connect(upperGrid_, &QTableWidget::cellClicked, this, [this](int r, int) { clickUpper(r, false); });
            // A double click arrives as a single click first, so the upper callback can run for
            // both unless the configuration accepts double clicks only.
            connect(upperGrid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { clickUpper(r, true); });
        }
    }
    if (c.displayBoxes) {
        auto* row = new QHBoxLayout;
        box1_ = new QLineEdit(this);
        box1_->setObjectName(QStringLiteral("kotak1"));
        box2_ = new QLineEdit(this);
        box2_->setObjectName(QStringLiteral("kotak2"));
        row->addWidget(box1_);
        row->addWidget(box2_);
        v->addLayout(row);
    }

    if (c.search) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(c.searchLabel, this));
        search_ = new QLineEdit(this);
        search_->setObjectName(QStringLiteral("cari"));
        row->addWidget(search_, 1);
        if (c.searchOnButton) {
            cari_ = new QPushButton(c.searchButtonText, this);
            cari_->setObjectName(QStringLiteral("tombolcari"));
            // Otherwise this button could become the dialog's default and take Enter for itself.
            cari_->setAutoDefault(false);
            row->addWidget(cari_);
            connect(cari_, &QPushButton::clicked, this, [this] { search(); });
        }
        // textEdited is not raised by setText(), which lets type() correct the box without calling
        // itself again.
        connect(search_, &QLineEdit::textEdited, this, [this](const QString& t) { type(t); });
        // The filter sees Enter before the line edit passes it up to the dialog, where it would
        // mean a choice.
        search_->installEventFilter(this);
        v->addLayout(row);
    }

    if (!c.listLabel.isEmpty()) v->addWidget(new QLabel(c.listLabel, this));
    if (!c.listHeaders.isEmpty()) {
        auto* row = new QHBoxLayout;
        for (const QString& h : c.listHeaders) row->addWidget(new QLabel(h, this));
        row->addStretch();
        v->addLayout(row);
    }
    if (c.listBox) {
        list_ = new QListWidget(this);
        list_->setObjectName(QStringLiteral("daftar"));
        QFont mono(QStringLiteral("Monospace"));
        // Items are padded text, and only a fixed-width font lines up what follows the codes.
        mono.setStyleHint(QFont::TypeWriter);
        list_->setFont(mono);
        v->addWidget(list_, 1);
        connect(list_, &QListWidget::currentRowChanged, this, [this](int r) {
            if (!filling_) highlight(r);
        });
        connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
            if (!logic_.config.doubleClickChooses) return;
            // The limit itself is still too short: with a minimum of 0 an empty item is ignored
            // and one character is enough.
            if (it->text().size() <= logic_.config.doubleClickMinLength) return;
            choose(list_->row(it));
        });
    } else {
        grid_ = makeGrid(this, QStringLiteral("grid"), c.columns);
        v->addWidget(grid_, 1);
        // The first argument is the new row; the column and the previous cell do not matter here.
        connect(grid_, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) {
            if (!filling_) highlight(r);
        });
        connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) {
            if (logic_.config.doubleClickChooses) choose(r);
        });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    pilih_ = new QPushButton(c.chooseText, this);
    pilih_->setObjectName(QStringLiteral("pilih"));
    pilih_->setAutoDefault(false);
    buttons->addWidget(pilih_);
    connect(pilih_, &QPushButton::clicked, this, [this] { takeChoice(); });
    if (!c.cancelText.isEmpty()) {
        batal_ = new QPushButton(c.cancelText, this);
        batal_->setObjectName(QStringLiteral("batal"));
        batal_->setAutoDefault(false);
        buttons->addWidget(batal_);
        connect(batal_, &QPushButton::clicked, this, &QDialog::reject);
    }
    for (const Button& b : c.buttons) {
        auto* own = new QPushButton(b.text, this);
        own->setObjectName(b.name);
        own->setAutoDefault(false);
        buttons->addWidget(own);
        // The click function is copied into the lambda, so the handler does not depend on the
        // loop's reference.
        connect(own, &QPushButton::clicked, this, [this, click = b.click] {
            switch (click(logic_, this)) {
            // The click may have replaced the rows or the display texts, so they are drawn again.
            // The other two results end the dialog through done().
            case AfterClick::StayOpen: showRows(); break;
            case AfterClick::Close: accept(); break;
            case AfterClick::Cancel: reject(); break;
            }
        });
    }
    v->addLayout(buttons);
    resize(c.upperChosen ? 620 : 560, c.upperChosen ? 560 : 420);

    // Runs the first query. The three calls after it show what it left in the logic, so they
    // cannot come earlier.
    logic_.openPicker();
    showFilter();
    showUpper();
    showRows();
}

// Null for an index outside the options, which includes every index when the filter is a
// drop-down.
QRadioButton* PickerDialog::option(int i) const { return i >= 0 && i < options_.size() ? options_[i] : nullptr; }

void PickerDialog::showRows() {
    // Emptying and refilling moves the widget's current row, which would otherwise overwrite
    // logic_.current through highlight().
    filling_ = true;
    if (grid_) fillGrid(grid_, logic_.rows, logic_.config.columns, logic_.current, logic_.config.shaded);
    if (list_) fillList(list_, logic_.items);
    filling_ = false;
    if (box1_) box1_->setText(logic_.display1);
    if (box2_) box2_->setText(logic_.display2);
}

void PickerDialog::showUpper() {
    filling_ = true;
    if (upperGrid_) fillGrid(upperGrid_, logic_.upper, logic_.config.upperColumns, logic_.upperCurrent);
    if (upperList_) fillList(upperList_, logic_.upperItems);
    filling_ = false;
}

void PickerDialog::showFilter() {
    if (combo_) {
        filling_ = true;
        combo_->clear();
        combo_->addItems(logic_.filterItems);
        // An index of -1 leaves the drop-down with no entry selected.
        combo_->setCurrentIndex(logic_.filterIndex);
        filling_ = false;
    }
    if (logic_.filterIndex >= 0 && logic_.filterIndex < options_.size()) options_[logic_.filterIndex]->setChecked(true);
}

void PickerDialog::highlight(int row) {
    // Only the logic's row changes here; the position kept in the application state follows when
    // the picker closes.
    logic_.current = row;
    if (logic_.config.displayBoxes) {
        logic_.display2 = logic_.rows.text(row, QStringLiteral("KDSATKER"));
        if (box2_) box2_->setText(logic_.display2);
    }
}

void PickerDialog::takeChoice() {
    if (logic_.choose()) accept();
}

void PickerDialog::choose(int row) {
    // The row is set explicitly, so a double click chooses the row it hit without relying on an
    // earlier highlight signal.
    logic_.current = row;
    takeChoice();
}

void PickerDialog::type(const QString& text) {
    // Brings the box in line when the text comes from a caller and not from the keyboard. The
    // comparison keeps the cursor in place during normal typing.
    if (search_ && search_->text() != text) search_->setText(text);
    logic_.typed(text);
    if (!logic_.config.searchOnButton) showRows();
}

void PickerDialog::search() {
    // Takes the text straight from the box, so text that was set without an edit signal is
    // searched as well.
    if (search_) logic_.searchText = search_->text();
    logic_.runSearch();
    showRows();
}

void PickerDialog::selectFilter(int index) {
    // The widgets are set to match first, because the call may come from code and not from a
    // click. Neither change raises the signals that lead back here.
    if (combo_ && combo_->currentIndex() != index) combo_->setCurrentIndex(index);
    if (index >= 0 && index < options_.size()) options_[index]->setChecked(true);
    logic_.selectFilter(index);
    showRows();
}

void PickerDialog::clickUpper(int row, bool doubleClick) {
    // The logic decides whether the click has an effect; the selection below follows the row in
    // either case, and a row of -1 selects nothing.
    logic_.clickUpper(row, doubleClick);
    if (upperGrid_ && row >= 0) upperGrid_->selectRow(row);
    if (upperList_ && row >= 0) {
        // Setting the list's current row would call the logic again as a single click. The upper
        // grid needs no such guard, since it listens to clicks and not to row changes.
        filling_ = true;
        upperList_->setCurrentRow(row);
        filling_ = false;
    }
    showRows();
}

void PickerDialog::done(int r) {
    // Must see the logic's final row, and applies to a cancel as much as to a choice.
    logic_.closed();
    QDialog::done(r);
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* e) {
    // Enter in a search box that searches on "Cari" searches instead of choosing.
    if (watched == search_ && e->type() == QEvent::KeyPress && logic_.config.searchOnButton) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            // Reports the key as handled, so it does not travel on to keyPressEvent() and take a
            // choice.
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void PickerDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter takes the current row. This includes Enter typed in a search box that searches on
        // every change, since the event filter lets it through.
        takeChoice();
        return;
    }
    QDialog::keyPressEvent(e);
}

void openPicker(const QString& name, AppState& state, QWidget* parent) {
    // A name without a configuration opens nothing and leaves the variables unchanged.
    if (const PickerConfig* c = pickerConfig(name)) openPicker(*c, state, parent);
}

void openPicker(const PickerConfig& config, AppState& state, QWidget* parent) {
    if (!state.dialogs) return;
    // Declared before the dialog so that it is destroyed after it, because the dialog refers to it
    // until the end. The result of exec is not used: callers find the answer in the variables.
    PickerLogic logic(state, config);
    PickerDialog dialog(logic, parent);
    state.dialogs->exec(dialog);
}

}  // namespace vendaro::reference::pickers
