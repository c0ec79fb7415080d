/*
 * Runs the menu-tree window from login to shutdown. A clicked link label opens FormLogin through
 * showLogin, which judges the result by state_.koneksiuser: above 0 the hidden tree appears and
 * fillTree can load it from the connection, otherwise the attempt counts towards the limit kept by
 * countFailure. Clicks on tree entries go on to openMenuEntry. Both done and closeEvent pass
 * through shutDown, which releases the shared state and closes the connection.
 */
#include "access/older/utama.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "access/older/formlogin.h"
#include "access/older/linklabel.h"
#include "access/older/menutree.h"
#include "core/globalnames.h"

namespace vendaro::access::older {

namespace {
// Entries can be renamed in place (F2), never stored; "Root" keeps its caption.
class MenuTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // The check reads the entry's shown text, so it goes by caption and not by position in the
    // tree; returning false means no editor opens.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (index.data().toString() == QLatin1String("Root")) return false;
        return QTreeWidget::edit(index, trigger, event);
    }
};

// The globals this window declares for the screens of its menu.
void declareMenuGlobals(AppState& s) {
    if (s.connected()) s.disconnect();
    s.con = 0;
    s.GTANGGAL = QDate();
    s.MNIP.clear();
    s.MKDJNSTRANS = 1;
    s.MKDSKPD = s.MKDSATKER = s.MNMSKPD = s.MNMSATKER = QStringLiteral("000");
    s.globals[gv::MNIPLAMA] = QString();
    s.globals[gv::KET] = QStringLiteral("000");
    s.globals[gv::MTANGGALGAJI] = QDate();
    s.globals[gv::MNMPRINT] = QString();
    s.globals[gv::XPRINTER] = QString();
    s.globals[gv::LOOPING] = 0;
}
}  // namespace

Utama::Utama(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("utama"));
    setWindowTitle(QStringLiteral("Vendaro"));
    setWindowFlags(Qt::Window);
    setModal(false);
    setWindowState(Qt::WindowMaximized);
    declareMenuGlobals(state_);

    auto* outer = new QHBoxLayout(this);
    tree_ = new MenuTree(this);
    tree_->setObjectName(QStringLiteral("tree"));
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tree_->setMinimumWidth(320);
    tree_->hide();
    outer->addWidget(tree_);
    connect(tree_, &QTreeWidget::itemClicked, this, &Utama::entryClicked);

    auto* side = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("Vendaro"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    title->setFont(big);
    side->addWidget(title);
    side->addWidget(new QLabel(QStringLiteral("Pegawai Negeri Sipil"), this));
    region_ = new QLabel(QStringLiteral("Pemerintah Daerah Kab/Kota"), this);
    region_->setObjectName(QStringLiteral("region"));
    side->addWidget(region_);
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("logo"));
    side->addWidget(logo_);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("picture"));
    picture_->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(64, 64));
    side->addWidget(picture_);
    loginLink_ = new LinkLabel(QStringLiteral("Login :"), this);
    loginLink_->setObjectName(QStringLiteral("linklogin"));
    side->addWidget(loginLink_);
    const QString creditText[2] = {QStringLiteral("Sistem Informasi Penggajian Pegawai"),
                                   QStringLiteral("Bagian Keuangan Pemerintah Daerah")};
    for (int i = 0; i < 2; ++i) {
        credits_[i] = new LinkLabel(creditText[i], this);
        credits_[i]->setObjectName(QStringLiteral("credit%1").arg(i + 1));
        side->addWidget(credits_[i]);
        connect(credits_[i], &LinkLabel::clicked, this, [this, i] { showLogin(credits_[i]); });
    }
    side->addWidget(new QLabel(QStringLiteral("Edisi:2011-10-24.11:00:01"), this));
    side->addStretch();
    outer->addLayout(side, 1);
    connect(loginLink_, &LinkLabel::clicked, this, [this] { showLogin(loginLink_); });
}

bool Utama::countFailure() {
    // Adds one before comparing: the first three failures give 1, 2 and 3 and return false, the
    // fourth gives 4 and returns true. The LOOPING global is kept equal to the member.
    ++looping_;
    state_.globals[gv::LOOPING] = looping_;
    return looping_ > 3;
}

void Utama::showLogin(LinkLabel* source) {
    // Cleared first, since the test after the dialog takes a value above 0 as success and one left
    // from an earlier login would pass it.
    state_.koneksiuser = 0;
    FormLogin dlg(state_, this);
    dlg.setConnector(connector_);
    dlg.setMigrator(migrator_);
    // Every refused password counts, so the dialog cannot be used to try
    // passwords without end.
    dlg.setFailureHandler([this] { return countFailure(); });
    if (state_.dialogs) state_.dialogs->exec(dlg);
    if (state_.koneksiuser > 0) {
        tree_->show();
        picture_->hide();
        source->hide();
        // The "Login :" link reloads the tree each time, while a credit line loads it only when it
        // is empty, so entries renamed in place stay.
        if (source == loginLink_ || tree_->topLevelItemCount() == 0) fillTree();
        return;
    }
    // A dialog closed without a refusal counts as one failure; refusals were already counted
    // through the handler and are not counted again. After three earlier failures, closing the
    // dialog untried raises looping_ to 4 and the window is rejected. Once the limit is passed,
    // the || keeps countFailure from being called again.
    const bool tooMany = looping_ > 3 || (dlg.refusals() == 0 && countFailure());
    if (tooMany) reject();
}

void Utama::fillTree() {
    tree_->clear();
    if (!state_.connected()) return;
    const db::ResultSet pemda = state_.conn().query(QStringLiteral("SELECT KODE_PEMDA, AKTIF, LOGO FROM PEMDA LIMIT 1"));
    if (!pemda.isEmpty()) {
        state_.mnamapemda = pemda.rawText(0, QStringLiteral("KODE_PEMDA")).trimmed();
        state_.maktif = pemda.text(0, QStringLiteral("AKTIF"));
        region_->setText(state_.mnamapemda);
    }
    fillMenuTree(tree_, readMenu(state_.conn()));
    if (!pemda.isEmpty()) {
        // LOGO is used as a file name. A file that cannot be loaded gives a null pixmap and the
        // logo label is left alone; otherwise the picture is fitted into 96 by 96 with its
        // proportions kept, so 200 by 100 becomes 96 by 48.
        const QPixmap logo(pemda.rawText(0, QStringLiteral("LOGO")).trimmed());
        if (!logo.isNull()) logo_->setPixmap(logo.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void Utama::entryClicked(QTreeWidgetItem* item) {
    if (!item) return;
    openMenuEntry(state_, item->data(0, Qt::UserRole).toString(), this, item->text(0));
}

void Utama::shutDown() {
    // Closing can arrive twice: QDialog::closeEvent calls reject on a visible dialog, which leads
    // to done. The flag makes the release and the disconnect happen once, with releaseAll running
    // while the connection is still open.
    if (closing_) return;
    closing_ = true;
    state_.releaseAll();
    if (state_.connected()) state_.disconnect();
    state_.con = 0;
}

void Utama::done(int r) {
    shutDown();
    QDialog::done(r);
}

void Utama::closeEvent(QCloseEvent* e) {
    shutDown();
    QDialog::closeEvent(e);
}

void runUtama(AppState& state, QWidget* parent) {
    Utama w(state, parent);
    if (state.dialogs) state.dialogs->exec(w);
}

}  // namespace vendaro::access::older
