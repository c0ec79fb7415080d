#pragma once
// The form that the history editors and the guest's history views share: the
// title label (a click closes), "N i p" and "Nama", the detail boxes of one
// row, the grid of the employee's rows and " Keluar". It has no path that
// stores; the editors add theirs (editors/historyeditor.h).
#include <QDate>
#include <QDialog>
#include <QList>
#include <vector>

#include "core/appstate.h"
#include "history/historyreads.h"
#include "platform/common/decimal.h"

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vendaro {
class ClickLabel;
}

namespace vendaro::history {

class HistoryForm : public QDialog {
    Q_OBJECT
public:
    HistoryForm(AppState& state, const QString& name, const QString& title, QWidget* parent = nullptr);

    ClickLabel* titleLabel() const { return title_; }
    QLineEdit* nipBox() const { return nip_; }
    QLineEdit* namaBox() const { return nama_; }
    QTableWidget* grid() const { return grid_; }
    QPushButton* keluarButton() const { return keluar_; }
    // A detail box by its object name (mostly the column it shows).
    QLineEdit* box(const QString& name) const;
    const db::ResultSet& rows() const { return rows_; }

    // Date boxes show day-month-year; amounts with thousands separators.
    static void setDate(QLineEdit* box, const QDate& d);
    static QDate dateOf(const QLineEdit* box);
    static void setAmount(QLineEdit* box, qint64 v);
    static qint64 amountOf(const QLineEdit* box);
    // A percentage as the boxes show it: "100", "87,50".
    static QString percentText(const Decimal& v);
    static void setPercent(QLineEdit* box, const Decimal& v);
    // False, the refusal naming the box shown, when the box holds no whole-rupiah amount.
    bool amountTyped(QLineEdit* box, const QString& caption);

protected:
    enum class Format { Text, Date, Amount, Percent };
    struct GridColumn {
        QString header;
        QString column;
        Format format = Format::Text;
    };
    void setGridColumns(std::vector<GridColumn> columns);
    // The grid of a history, the same on its editor and its view.
    void setGridColumnsOf(Dated kind);
    void setEducationGridColumns();
    // Shows the rows in the grid.
    void showRows(db::ResultSet rs);
    // Which clicks on a grid row call rowPicked.
    void pickOnClick(bool single, bool dbl);
    virtual void rowPicked(int) {}

    // Detail rows: a caption (with a "*" label when required) and its widgets.
    QLineEdit* addBox(const QString& name, int maxLength = 0, bool readOnly = true);
    // A narrow box for a short code.
    QLineEdit* addCodeBox(const QString& name, int chars);
    QLineEdit* addAmountBox(const QString& name);
    QPushButton* addToolButton(const QString& name);
    void addRow(const QString& caption, const QList<QWidget*>& widgets, bool required = false);
    QHBoxLayout* buttonRow() const { return buttons_; }

    ReadOnlyDb readOnly() const { return ReadOnlyDb(state_.conn()); }
    bool hasDb() const { return state_.connected(); }

    AppState& state_;

private:
    ClickLabel* title_ = nullptr;
    QLineEdit *nip_ = nullptr, *nama_ = nullptr;
    QGridLayout* details_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QPushButton* keluar_ = nullptr;
    std::vector<GridColumn> columns_;
    db::ResultSet rows_;
    int detailRows_ = 0;
};

}  // namespace vendaro::history
