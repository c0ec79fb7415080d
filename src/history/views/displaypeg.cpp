/*
 * Shows the personal data of one employee in a single column of fields, with a picture area beside
 * it. The constructor does the whole job: it builds the widgets, then reads one row with bioData
 * for state.MNIP and copies it in. Box names match the result columns, so the copying runs over
 * lists of names, apart from sex, religion and address, which have their own widgets. Without a
 * connection or a matching row the form stays unfilled.
 */
#include "history/views/displaypeg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "history/events/eventui.h"
#include "history/views/viewparts.h"
#include "history/views/viewreads.h"

namespace vendaro::history {

DisplayPeg::DisplayPeg(AppState& state, QWidget* parent)
    : FullView(state, QStringLiteral("displaypeg"), QStringLiteral("Display Bio Data Pegawai"), parent) {
    auto* g = new QGridLayout;
    int r = 0;
    line(g, r++, QStringLiteral("N I P"), {addBox(QStringLiteral("NIP"))}, this);
    line(g, r++, QStringLiteral("NIP Lama"), {addBox(QStringLiteral("NIPLAMA"))}, this);
    line(g, r++, QStringLiteral("Nama Pegawai"), {addBox(QStringLiteral("NAMA"))}, this);
    line(g, r++, QStringLiteral("Gelar Depan/Belakang"), {addBox(QStringLiteral("GLRDEPAN")), addBox(QStringLiteral("GLRBELAKANG"))}, this);
    male_ = new QRadioButton(QStringLiteral("Laki-Laki"), this);
    male_->setObjectName(QStringLiteral("lakilaki"));
    female_ = new QRadioButton(QStringLiteral("Perempuan"), this);
    female_->setObjectName(QStringLiteral("perempuan"));
    // The group makes the two buttons exclusive, and its ids 1 and 2 equal the KDJENKEL codes
    // tested at the end of the constructor. It is owned by the window, so no member is needed.
    auto* sex = new QButtonGroup(this);
    sex->addButton(male_, 1);
    sex->addButton(female_, 2);
    line(g, r++, QStringLiteral("Jenis Kelamin"), {male_, female_}, this);
    line(g, r++, QStringLiteral("Tempat/Tgl Lahir"), {addBox(QStringLiteral("TEMPATLHR")), addBox(QStringLiteral("TGLLHR"))}, this);
    // The stored religion code is the position in religions() plus one, so reordering that list
    // would change what existing codes show.
    agama_ = fixedList(QStringLiteral("AGAMA"), religions(), this);
    line(g, r++, QStringLiteral("Agama"), {agama_}, this);
    line(g, r++, QStringLiteral("Pendidikan"), {addBox(QStringLiteral("PENDIDIKAN"))}, this);
    line(g, r++, QStringLiteral("Tmt CPNS"), {addBox(QStringLiteral("TMTCAPEG"))}, this);
    line(g, r++, QStringLiteral("Tmt SPMT"), {addBox(QStringLiteral("TMTSKMT"))}, this);
    line(g, r++, QStringLiteral("Alamat"), {addArea(QStringLiteral("ALAMAT"))}, this);
    line(g, r++, QStringLiteral("No.Telepon"), {addBox(QStringLiteral("NOTELP"))}, this);
    line(g, r++, QStringLiteral("N P W P"), {addBox(QStringLiteral("NPWP"))}, this);
    const char* regions[] = {"Propinsi", "Kabupaten", "Kecamatan", "Desa/Kel."};
    // Builds four lines of code and name. The loop counts from 1 to match the column suffixes,
    // while the captions count from 0: i = 1 pairs Propinsi with KDDATI1 and NMDATI1, and i = 4
    // pairs Desa/Kel. with KDDATI4 and NMDATI4.
    for (int i = 1; i <= 4; ++i)
        line(g, r++, QLatin1String(regions[i - 1]),
             {addBox(QStringLiteral("KDDATI%1").arg(i)), addBox(QStringLiteral("NMDATI%1").arg(i))}, this);

    auto* photo = new QLabel(this);
    photo->setObjectName(QStringLiteral("foto"));
    // The picture is a standard icon from the widget style, 96 by 96, and does not depend on the
    // employee.
    photo->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(96, 96));
    auto* photoButton = makeButton(QStringLiteral("Foto"), QStringLiteral("tombolfoto"), this);
    photoButton->setEnabled(false);
    auto* side = new QVBoxLayout;
    side->addWidget(photo);
    side->addWidget(photoButton);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addLayout(g, 1);
    body->addLayout(side);
    // Relies on FullView having set a QVBoxLayout, since static_cast does not check the type.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->addLayout(body, 1);
    lay->addWidget(makeBackLink(this));

    if (!state.connected()) return;
    const db::ResultSet rs = bioData(ReadOnlyDb(state.conn()), state.MNIP);
    if (rs.isEmpty()) return;
    // These texts are trimmed, so padding blanks from the database do not reach the boxes. A new
    // text column needs both a box above and its name in this list.
    for (const char* c : {"NIP", "NIPLAMA", "NAMA", "GLRDEPAN", "GLRBELAKANG", "TEMPATLHR", "PENDIDIKAN", "NOTELP", "NPWP",
                          "KDDATI1", "KDDATI2", "KDDATI3", "KDDATI4", "NMDATI1", "NMDATI2", "NMDATI3", "NMDATI4"})
        box(QLatin1String(c))->setText(rs.text(0, QLatin1String(c)).trimmed());
    for (const char* c : {"TGLLHR", "TMTCAPEG", "TMTSKMT"}) box(QLatin1String(c))->setText(dateText(rs.date(0, QLatin1String(c))));
    area(QStringLiteral("ALAMAT"))->setPlainText(rs.text(0, QStringLiteral("ALAMAT")));
    const int jk = static_cast<int>(rs.integer(0, QStringLiteral("KDJENKEL")));
    // Two separate tests rather than an else, so a code other than 1 or 2 leaves both buttons
    // unchecked instead of showing Perempuan.
    if (jk == 1) male_->setChecked(true);
    if (jk == 2) female_->setChecked(true);
    const int agama = static_cast<int>(rs.integer(0, QStringLiteral("AGAMA")));
    // The upper bound is the list's own count, so it follows religions() when an entry is added.
    // Code 1 selects index 0; 0 or a code past the end clears the selection.
    agama_->setCurrentIndex(agama >= 1 && agama <= agama_->count() ? agama - 1 : -1);
}

// Maps a code to its button and says nothing about which one is checked. Every code other than 1,
// including 0, gives the button for Perempuan.
QRadioButton* DisplayPeg::sexOption(int kdjenkel) const { return kdjenkel == 1 ? male_ : female_; }

}  // namespace vendaro::history
