/*
 * Shows the PEMDA row in a modal dialog whose captions, boxes and buttons vary with the chosen
 * PemdaEditor. openPemdaKind checks the connection, builds the dialog, fills it through load and
 * shows it only if a row was found. The boxes are created from pemdaFields and kept by column
 * name, so load and save can walk them without knowing the editor. Saving hands all box texts to
 * savePemda and then refreshes the copy of the row held in AppState. Only the Pemda1 kind has the
 * name search and the logo picture.
 */
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/appstate.h"
#include "core/screens.h"
#include "reference/tables/formkit.h"
#include "reference/tables/pemda.h"
#include "reference/tables/screens.h"

namespace vendaro::reference {

namespace {

class PemdaScreen : public QDialog {
public:
    PemdaScreen(AppState& state, PemdaEditor kind, QWidget* parent) : QDialog(parent), state_(state), kind_(kind) {
        // Both arrays are indexed by the enum's value, so they must keep the order Pemda1, Pemda,
        // Pemdaform.
        const char* names[] = {"pemda1", "pemda", "pemdaform"};
        const char* captions[] = {"Setting Pemda", "Pemeliharaan Data Parameter", "Form1"};
        setObjectName(QString::fromLatin1(names[static_cast<int>(kind)]));
        setWindowTitle(QString::fromLatin1(captions[static_cast<int>(kind)]));
        setModal(true);
        if (kind == PemdaEditor::Pemda) {
            setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
            setWindowState(Qt::WindowMaximized);
        }
        auto* form = new QGridLayout;
        // Counts one grid row per field, so a field's position in pemdaFields is also its row; the
        // button placement below depends on that.
        int row = 0;
        for (const FieldDef& f : pemdaFields(kind)) {
            auto* b = kit::box(this, QString::fromLatin1(f.column).toLower(),
                                   kit::columnWidth(state_, QStringLiteral("PEMDA"), QString::fromLatin1(f.column)));
            boxes_[QString::fromLatin1(f.column)] = b;
            form->addWidget(new QLabel(QString::fromLatin1(f.label), this), row, 0);
            form->addWidget(b, row, 1);
            ++row;
        }
        if (kind == PemdaEditor::Pemda1) {
            // "Cari Nama" beside each official's name box.
            const char* officials[][3] = {{"NMKEPALA_DPKD", "NIP", "carikepala"},
                                          {"NMBENDUM", "NIPBENDUM", "caribendahara"},
                                          {"NM_PEMBUATDAFTAR", "NIP_PEMBUATDAFTAR", "caripembuat"}};
            // Each entry holds the name column, the column of the matching number, and the object
            // name of the button.
            for (const auto& o : officials) {
                auto* b = kit::button(this, QStringLiteral("Cari Nama"), QString::fromLatin1(o[2]));
                const QString nameCol = QString::fromLatin1(o[0]), nipCol = QString::fromLatin1(o[1]);
                int at = 0;
                // Finds the grid row of the name box by its place in the list: NMKEPALA_DPKD is
                // the seventh entry, so its button goes to row 6.
                for (const FieldDef& f : pemdaFields(kind)) {
                    if (nameCol == QLatin1String(f.column)) break;
                    ++at;
                }
                form->addWidget(b, at, 2);
                // The column names are captured by value because they are locals of this loop pass
                // and the click comes later.
                connect(b, &QPushButton::clicked, this, [this, nameCol, nipCol] { searchName(nameCol, nipCol); });
            }
            logoPicture_ = new QLabel(this);
            logoPicture_->setObjectName(QStringLiteral("gambarlogo"));
            logoPicture_->setFixedSize(96, 96);
            logoPicture_->setScaledContents(true);
            auto* dots = kit::button(this, QStringLiteral("..."), QStringLiteral("pilihlogo"));
            // After the loop `row` equals the number of fields, so row - 1 is the last box. That
            // is LOGO for this editor: 19 fields put it in row 18.
            form->addWidget(dots, row - 1, 2);
            // The picture spans rows 0 to 3 in a column of its own, to the right of the search
            // buttons.
            form->addWidget(logoPicture_, 0, 3, 4, 1);
            connect(dots, &QPushButton::clicked, this, [this] { chooseLogo(); });
        }
        auto* simpan = kit::button(this, kind == PemdaEditor::Pemdaform ? QStringLiteral("EDIT") : QStringLiteral("Simpan"), QStringLiteral("simpan"));
        auto* keluar = kit::button(this, kind == PemdaEditor::Pemdaform ? QStringLiteral("EXIT")
                                         : kind == PemdaEditor::Pemda   ? QStringLiteral("Kembali")
                                                                        : QStringLiteral("Keluar"),
                                   QStringLiteral("keluar"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(simpan);
        buttons->addWidget(keluar);
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(kit::heading(this, windowTitle()));
        lay->addLayout(form);
        lay->addLayout(buttons);
        connect(simpan, &QPushButton::clicked, this, [this] { save(); });
        // Leaving does not ask about or store text that was changed since the last save.
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Reads the row into the boxes; false (with the message) when there is none.
    bool load() {
        db::ExecResult st;
        auto row = readPemda(state_.conn(), &st);
        if (!row) {
            state_.dialogs->message(this, st.ok ? QString::fromLatin1(kNoPemda) : st.error, QStringLiteral("INFO"), ui::Icon::Warning);
            return false;
        }
        // A box whose column the row lacks is set to empty text, since the map lookup creates an
        // empty entry.
        for (auto& [col, b] : boxes_) b->setText((*row)[col].trimmed());
        // The picture exists only for Pemda1, whose field list has LOGO, so the lookup finds a
        // real box.
        if (logoPicture_) showLogo(boxes_[QStringLiteral("LOGO")]->text());
        return true;
    }

private:
    void searchName(const QString& nameCol, const QString& nipCol) {
        // The search screen takes its starting values from MNAMA and MNIP and its result is read
        // from the same two members. They are filled first so that, if it leaves them alone or
        // cannot be opened, the boxes get their own text back.
        state_.MNAMA = boxes_[nameCol]->text();
        state_.MNIP = boxes_[nipCol]->text();
        if (state_.screens) state_.screens->open(QStringLiteral("formsearchnama"), state_, this);
        boxes_[nameCol]->setText(state_.MNAMA);
        boxes_[nipCol]->setText(state_.MNIP);
    }
    void showLogo(const QString& path) {
        // An empty path or a file that fails to load leaves this pixmap null, which clears the
        // previous picture.
        QPixmap p;
        if (!path.isEmpty()) p.load(path);
        logoPicture_->setPixmap(p);
    }
    void chooseLogo() {
        const QString path = state_.dialogs->openFileName(this, QStringLiteral("Logo Pemda"), state_.folders.images(),
                                                          QStringLiteral("Gambar (*.gif *.png *.jpg *.bmp)"));
        if (path.isEmpty()) return;  // a cancelled choice keeps the logo
        QImageReader reader(path);
        // Checked before the box changes, so a file that is not an image leaves both the path and
        // the picture as they were. The new path reaches the table only with the next save.
        if (!reader.canRead()) {
            state_.dialogs->message(this, QStringLiteral("FILE %1 BUKAN GAMBAR").arg(path), QStringLiteral("Info"), ui::Icon::Warning);
            return;
        }
        boxes_[QStringLiteral("LOGO")]->setText(path);  // as chosen: file names are case-sensitive here
        showLogo(path);
    }
    void save() {
        Fields f;
        for (auto& [col, b] : boxes_) f[col] = b->text();
        const StoreOutcome out = savePemda(state_.conn(), kind_, f);
        // On failure the dialog stays open with the typed text, so the user can correct it and
        // save again.
        if (!out.ok) {
            state_.dialogs->message(this, QStringLiteral("DATA GAGAL DISIMPAN\n%1").arg(out.error), QStringLiteral("INFO"), ui::Icon::Warning);
            return;
        }
        // The login's copy of the row follows the stored one.
        if (state_.hasCursor(QStringLiteral("pemda_1")))
            state_.cursors[QStringLiteral("pemda_1")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
        // The answer differs by editor: Pemda1 reports success, Pemda reports it and reloads the
        // boxes from the stored row, and Pemdaform says nothing.
        if (kind_ == PemdaEditor::Pemda1)
            state_.dialogs->message(this, QStringLiteral("Data Telah disimpan"), QStringLiteral("Info"), ui::Icon::Information);
        else if (kind_ == PemdaEditor::Pemda) {
            state_.dialogs->message(this, QStringLiteral("DATA TELAH DISIMPAN"), QStringLiteral("INFO"), ui::Icon::Information);
            load();
        }
    }

    AppState& state_;
    PemdaEditor kind_;
    // The pointers do not own the boxes, which are deleted with the dialog as its Qt children.
    std::map<QString, QLineEdit*> boxes_;
    QLabel* logoPicture_ = nullptr;
};

void openPemdaKind(AppState& state, PemdaEditor kind, QWidget* parent) {
    // Comes before the dialog is built, because the constructor already consults the state for
    // column widths.
    if (!kit::connectedOrSay(state, parent)) return;
    PemdaScreen d(state, kind, parent);
    if (!d.load()) return;
    // The dialog lives on the stack, so this call has to block until it is closed.
    state.dialogs->exec(d);
}

}  // namespace

// These three share the signature the screen registry expects and differ only in the editor they
// pass on.
void openPemda1(AppState& state, QWidget* parent) { openPemdaKind(state, PemdaEditor::Pemda1, parent); }
void openPemda(AppState& state, QWidget* parent) { openPemdaKind(state, PemdaEditor::Pemda, parent); }
void openPemdaform(AppState& state, QWidget* parent) { openPemdaKind(state, PemdaEditor::Pemdaform, parent); }

}  // namespace vendaro::reference
