/*
 * Turns the payroll lines of FGAJI into files on disk: a workbook joined to the unit table, and a
 * raw download of one month as a workbook or a DBF table. Both writers follow the same path: check
 * the request, read the rows in blocks, stop on a failed or empty read, build the path with
 * joinFolder, then hand the rows to the sheet or DBF library. Nothing is thrown to the caller; a
 * refusal leaves ok false with the reason in message, and ok turns true only after the file has
 * been written.
 */
#include "treasury/exchange/softcopy.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "platform/db/batch.h"
#include "platform/dbf/dbf.h"
#include "platform/sheet/excel5.h"
#include "treasury/exchange/columns.h"

namespace vendaro::treasury {

namespace {
const QString kTooManyRows = QStringLiteral("JUMLAH DATA MELEBIHI BATAS EXCEL 5 (16.383 BARIS)");
}

// An empty folder gives the bare name, so the file lands relative to the working directory.
// Otherwise one separator is added only if neither kind is there yet: on Windows "C:\GAJI" and
// "A.XLS" give "C:/GAJI/A.XLS", and so does "C:\GAJI\".
QString joinFolder(const QString& folder, const QString& name) {
    QString dir = folder.trimmed();
    if (dir.isEmpty()) return name.trimmed();
    if (!dir.endsWith(QLatin1Char('/')) && !dir.endsWith(QLatin1Char('\\'))) dir += QLatin1Char('/');
    return QDir::fromNativeSeparators(dir) + name.trimmed();
}

// The error text tells an empty SSBP_TBL from a failed query, and the returned name is empty in
// both cases, so a caller can test the name alone. Year and month are padded with zeros: codes 01
// and 234 for March 2024 give D01234202403.XLS.
QString softCopyName(db::Connection& c, int month, int year, QString* error) {
    db::ExecResult st;
    const db::ResultSet rs = c.query(QStringLiteral("SELECT KDCABANG, KDSSBP FROM SSBP_TBL LIMIT 1"), {}, &st);
    if (!st.ok || rs.isEmpty()) {
        if (error) *error = st.ok ? QStringLiteral("TABEL SSBP MASIH KOSONG") : st.error;
        return {};
    }
    return QStringLiteral("D%1%2%3%4.XLS")
        .arg(rs.text(0, QStringLiteral("KDCABANG")).trimmed(), rs.text(0, QStringLiteral("KDSSBP")).trimmed())
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

FileResult writeSoftCopy(db::Connection& c, int kind, int month, int year, const QString& folder, const QString& name) {
    FileResult out;
    if (kind < 1 || month < 1 || month > 12 || year < 1900) {
        out.message = QStringLiteral("JENIS GAJI, BULAN DAN TAHUN HARUS DIPILIH");
        return out;
    }
    if (name.trimmed().isEmpty()) {
        out.message = QStringLiteral("NAMA FILE HARUS DIISI");
        return out;
    }
    // Only lines dated exactly the first of the month are taken, while downloadRun takes the whole
    // month. Both queries below share these parameters, so they look at the same run.
    const db::Params p = {{QStringLiteral("tgl"), QDate(year, month, 1)}, {QStringLiteral("kind"), kind}};
    db::ExecResult st;
    const db::ResultSet rs = db::queryBlocks(
        c,
        QStringLiteral("SELECT g.KDSATKER, g.NIP, g.NAMA, g.KDJENKEL, g.TGLLHR, g.JISTRI, g.JANAK, g.KDPANGKAT, g.GAPOK, "
                       "g.KDSTAPEG, s.NMSATKER FROM FGAJI g JOIN SATKER_TBL s ON s.KDSATKER = g.KDSATKER "
                       "WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind ORDER BY g.KDSATKER, g.NIP"),
        p, &st);
    // An empty result ends here with the same message as a failed query, so no workbook without
    // data lines is written.
    if (!st.ok || rs.isEmpty()) {
        out.message = QStringLiteral("QUERY DATA GAGAL...");
        return out;
    }
    // Rows beyond one sheet's go on to further sheets of the workbook.
    out.path = joinFolder(folder, name);
    QString error;
    if (!sheet::writeExcel5Sheets(out.path, rs, QStringLiteral("Sheet"), &error)) {
        out.message = error.isEmpty() ? QStringLiteral("FILE EXCEL GAGAL DIBUAT") : error;
        return out;
    }
    out.ok = true;
    out.rows = rs.rowCount();
    out.message = QStringLiteral("QUERY DATA SUKSES...");
    // The inner join above silently drops lines whose unit is not in SATKER_TBL. This left join
    // keeps just those, and they go into detail by number, name and unit code; the result stays a
    // success because the file is already written.
    const db::ResultSet gone = c.query(
        QStringLiteral("SELECT g.NIP, g.NAMA, g.KDSATKER FROM FGAJI g LEFT JOIN SATKER_TBL s ON s.KDSATKER = g.KDSATKER "
                       "WHERE g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind AND s.KDSATKER IS NULL ORDER BY g.NIP"),
        p);
    if (!gone.isEmpty()) {
        QStringList lines;
        for (int r = 0; r < gone.rowCount(); ++r)
            lines << QStringLiteral("%1  %2  (SATKER %3)").arg(gone.text(r, QStringLiteral("NIP")), gone.text(r, QStringLiteral("NAMA")),
                                                               gone.text(r, QStringLiteral("KDSATKER")));
        out.detail = QStringLiteral("PEGAWAI BERIKUT TIDAK MASUK FILE KARENA SATKERNYA TIDAK ADA DI TABEL SATKER:\n") +
                     lines.join(QLatin1Char('\n'));
    }
    return out;
}

// EXISTS rather than a join, so a grant stored twice for the same SKPD still gives one line in the
// list.
db::ResultSet grantedSkpd(db::Connection& c, const QString& user) {
    return c.query(QStringLiteral("SELECT v.KDSKPD, v.NMSKPD FROM VWSKPD v WHERE EXISTS (SELECT 1 FROM USER_AKSES u "
                                  "WHERE u.KDSKPD = v.KDSKPD AND u.PEMAKAI = ?u) ORDER BY v.KDSKPD"),
                   {{QStringLiteral("u"), user}});
}

FileResult downloadRun(db::Connection& c, const DownloadRequest& req) {
    FileResult out;
    if (req.kind < 1 || req.month < 1 || req.month > 12 || req.year < 1900) {
        out.message = QStringLiteral("JENIS GAJI, BULAN DAN TAHUN HARUS DIPILIH");
        return out;
    }
    if (!req.allSkpd && req.skpd.trimmed().isEmpty()) {
        out.message = QStringLiteral("SKPD HARUS DIPILIH");
        return out;
    }
    if (req.name.trimmed().isEmpty()) {
        out.message = QStringLiteral("NAMA FILE HARUS DIISI");
        return out;
    }
    const QDate first(req.year, req.month, 1);
    // The last day comes from stepping a month ahead and one day back, which handles month lengths
    // and leap years: 1 February 2024 becomes 1 March, then 29 February.
    db::Params p = {{QStringLiteral("kind"), req.kind}, {QStringLiteral("dari"), first},
                    {QStringLiteral("sampai"), first.addMonths(1).addDays(-1)}};
    QString where = QStringLiteral("KDJNSTRANS = ?kind AND TGLGAJI BETWEEN ?dari AND ?sampai");
    // The condition and its parameter are added together in each branch, since the query must find
    // a value for every name it uses. Only fixed text enters the SQL; what the user typed travels
    // as a parameter.
    if (req.allSkpd) {
        where += QStringLiteral(" AND KDSKPD IN (SELECT KDSKPD FROM USER_AKSES WHERE PEMAKAI = ?u)");
        p.push_back({QStringLiteral("u"), req.user});
    } else {
        where += QStringLiteral(" AND KDSKPD = ?skpd");
        p.push_back({QStringLiteral("skpd"), req.skpd.trimmed()});
    }
    db::ExecResult st;
    const db::ResultSet rs = db::queryBlocks(c, QStringLiteral("SELECT * FROM FGAJI WHERE %1 ORDER BY TGLGAJI, KDSKPD, NIP").arg(where), p, &st);
    if (!st.ok) {
        out.message = QStringLiteral("DATA GAJI TIDAK DAPAT DIBACA: %1").arg(st.error);
        return out;
    }
    if (rs.isEmpty()) {
        out.message = QStringLiteral("DATA GAJI DIMAKSUD KOSONG");
        return out;
    }
    QString error;
    if (!req.dbf) {
        // The heading takes a row too, hence the one added: 16,383 lines and the heading fill the
        // 16,384 rows of an Excel 5 sheet. Unlike writeSoftCopy, this download does not spill to
        // further sheets but points the user to DBF, before any file is created.
        if (rs.rowCount() + 1 > sheet::kExcel5MaxRows) {
            out.message = kTooManyRows + QStringLiteral(", GUNAKAN FORMAT DBF");
            return out;
        }
        out.path = joinFolder(req.folder, req.name.trimmed() + QStringLiteral(".xls"));
        if (!sheet::writeExcel5(out.path, rs, QStringLiteral("Sheet1"), &error)) {
            out.message = error.isEmpty() ? QStringLiteral("FILE EXCEL GAGAL DIBUAT") : error;
            return out;
        }
    } else {
        QString name = req.name.trimmed();
        // Any extension already typed is kept, so "gaji.dat" stays as it is and "gaji" becomes
        // "gaji.dbf".
        if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".dbf");
        out.path = joinFolder(req.folder, name);
        const TableColumns cols = TableColumns::read(c, QStringLiteral("FGAJI"), &error);
        std::vector<dbf::Field> fields;
        // Fields are built in the order of the result's columns, each typed from the column's
        // definition in the database rather than from its values.
        for (const QString& column : rs.columns()) {
            dbf::Field f;
            f.name = column;
            const ColumnInfo* ci = cols.find(column);
            // A column without a known definition is written as text at the full 254 characters,
            // the widest a DBF text field may be. A known length is used as it is up to that
            // limit: 18 stays 18, 300 becomes 254.
            if (!ci || ci->isText()) {
                f.type = 'C';
                f.width = ci && ci->length > 0 ? std::min(ci->length, 254) : 254;
            } else if (ci->isDate()) {
                // DBF stores a date as eight digits, yyyymmdd.
                f.type = 'D';
                f.width = 8;
            } else if (ci->isDecimal() && ci->scale > 0) {
                f.type = 'N';
                f.width = 6;
                f.decimals = 2;
            } else if (ci->type == QLatin1String("smallint") || ci->type == QLatin1String("tinyint")) {
                // Six places hold the longest smallint, -32768, with its sign.
                f.type = 'N';
                f.width = 6;
            } else {
                f.type = 'N';
                f.width = 15;
            }
            fields.push_back(f);
        }
        if (!dbf::writeTable(out.path, fields, rs, &error)) {
            out.message = error;
            return out;
        }
    }
    out.ok = true;
    out.rows = rs.rowCount();
    out.message = QStringLiteral("data telah di download silakan buka filenya");
    return out;
}

}  // namespace vendaro::treasury
