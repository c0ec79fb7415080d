#pragma once
// The regional statistical forms over a range of monthly runs: a row per
// monthly run from the first to the last month. Form.1 by grade group (IV
// "4" and up), the composition by post (2/a), the teachers (2/b), the
// health staff (2/c) and the pay per grade group (Form.3 to Form.6, "1" to
// "4" exactly). A line's post is the JABATAN_TBL row of its code with the
// latest TMTJABATAN not after the salary date, so each line counts once.
#include <QDate>
#include <QString>

#include "recaps/recaps.h"

namespace vendaro::recaps {

// option 1 Form.1, 2 Form.2/a, 3 Form 2/b, 4 Form 2/c, 5-8 Form.3 to Form.6.
// Without a PEMDA row: error "DATA PEMDA BELUM DIISI".
Recap regionalForm(db::Connection& c, int option, const QDate& from, const QDate& to);

// The school-level columns of Form 2/b and the SQL that tests a work-unit
// name `s.NMSATKER` for each.
struct SchoolLevel {
    QString column;
    QStringList words;         // looked for as written
    QStringList capitalWords;  // looked for in the name turned to capitals
};
const std::vector<SchoolLevel>& schoolLevels();
QString schoolLevelSql(const SchoolLevel& level);

}  // namespace vendaro::recaps
