// Qt's own dialogs speak Indonesian: the program's translation is built into
// it and installed at start.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "platform/ui/translations.h"

using namespace vendaro;

namespace {
// Radio buttons and check boxes are QAbstractButtons too, so their captions are gathered along
// with those of push buttons; findChildren searches the whole widget tree, nested group boxes
// included.
QStringList texts(QWidget& w) {
    QStringList out;
    for (auto* b : w.findChildren<QAbstractButton*>()) out << b->text();
    for (auto* l : w.findChildren<QLabel*>()) out << l->text();
    return out;
}
}  // namespace

TEST(QtDialogTranslation, PageSetupAndStandardButtonsInIndonesian) {
    // Must come before the dialogs are built, since they fetch their captions while being
    // constructed.
    ASSERT_TRUE(ui::installQtDialogTranslation(*qApp));
    struct Case {
        const char* context;
        const char* source;
        const char* indonesian;
    };
    const Case cases[] = {
        {"QPlatformTheme", "Cancel", "Batal"},
        {"QPlatformTheme", "Save", "Simpan"},
        {"QPageSetupWidget", "Portrait", "Tegak"},
        {"QPageSetupWidget", "Landscape", "Mendatar"},
        {"QPrintDialog", "Print", "Cetak"},
        {"QFileDialog", "Save As", "Simpan Sebagai"},
    };
    // translate returns the source text when it finds no entry, so a missing one shows up here as
    // the English word.
    for (const Case& c : cases) EXPECT_EQ(QCoreApplication::translate(c.context, c.source), c.indonesian) << c.source;

    // On the dialogs themselves.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPageSetupDialog setup(&printer);
    const QStringList shown = texts(setup);
    EXPECT_TRUE(shown.contains("Tegak")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("Mendatar"));
    EXPECT_FALSE(shown.contains("Portrait"));
    // Standard buttons look their text up in the QPlatformTheme context, so this caption rests on
    // the same entry as the first case above.
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "Batal");
}
