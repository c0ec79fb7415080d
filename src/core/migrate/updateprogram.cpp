#include <QRegularExpression>

#include "core/migrate/ddl.h"
#include "core/migrate/migrate.h"
#include "core/migrate/seeds.h"

namespace vendaro {

using migrate::Runner;
namespace ddl = migrate::ddl;

namespace {

void alter(Runner& run, const char* table, const char* addition) {
    run.send(QStringLiteral("ALTER TABLE %1 ADD %2").arg(QLatin1String(table), QLatin1String(addition)));
}

// A missing rights table is created, and the users stored at that moment
// get the first-time grant.
void rightsTableAndFirstGrant(Runner& run) {
    bool ok = false;
    run.read(QStringLiteral("SELECT * FROM HAK_AKSES LIMIT 1"), {}, &ok);
    if (ok) return;
    // Only the run that really creates the table grants: a read that failed
    // on a table that is there must not hand every right to every user.
    if (!run.send(QLatin1String(ddl::hakAkses)).ok) return;
    const db::ResultSet users = run.read(QStringLiteral("SELECT USERNAME FROM TUSER_TBL"));
    QStringList rows;
    for (int i = 0; i < migrate::firstGrantCodes().size(); ++i) rows << QStringLiteral("(?u, ?k%1)").arg(i);
    const QString sql = QStringLiteral("INSERT INTO HAK_AKSES (PEMAKAI, KODEAKSES) VALUES ") + rows.join(QStringLiteral(", "));
    for (int r = 0; r < users.rowCount(); ++r) {
        db::Params p{{QStringLiteral("u"), users.value(r, QStringLiteral("USERNAME"))}};
        for (int i = 0; i < migrate::firstGrantCodes().size(); ++i)
            p.push_back({QStringLiteral("k%1").arg(i), migrate::firstGrantCodes()[i]});
        run.send(sql, p);
    }
}

// The women's tax-free allowance switch of the tax parameters.
void taxColumnTest(Runner& run) {
    bool ok = false;
    run.read(QStringLiteral("SELECT PTKPWANITA FROM TPARAM_TBL LIMIT 1"), {}, &ok);
    if (!ok) alter(run, "TPARAM_TBL", "PTKPWANITA smallint(2) DEFAULT 0");
}

// The ranks' fourth column (the office of a state official) is named by the
// table itself; without such a column the ranks go in without their office.
void stateOfficialRanks(Runner& run) {
    migrate::SeedRows seeds = migrate::stateOfficialRankSeeds();
    const QStringList cols = run.columns(QStringLiteral("PANGKAT_TBL"));
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (cols.size() >= 4 && plainName.match(cols[3]).hasMatch() && !seeds.columns.contains(cols[3], Qt::CaseInsensitive)) {
        seeds.columns << cols[3];
    } else {
        for (auto& row : seeds.rows) row.resize(seeds.columns.size());
    }
    migrate::sendSeeds(run, seeds);
}

// A cut-off day that was never set becomes 20.
void cutOffDay(Runner& run) {
    const db::ResultSet rs = run.read(QStringLiteral("SELECT TGLBATAS FROM PEMDA"));
    if (!rs.isEmpty() && rs.isNull(0, QStringLiteral("TGLBATAS"))) run.send(QStringLiteral("UPDATE PEMDA SET TGLBATAS = 20"));
}

// A counter table of an older layout (without the kind of number)
// is put aside rather than dropped, and each year's counter is carried to
// every kind, so no number already given is given again.
void counterTable(Runner& run) {
    bool ok = false;
    const db::ResultSet first = run.read(QStringLiteral("SELECT * FROM MEMFILE LIMIT 1"), {}, &ok);
    QString older;
    if (ok && !first.hasColumn(QStringLiteral("KODE"))) {
        for (int i = 1; i <= 9 && older.isEmpty(); ++i) {
            const QString name = i == 1 ? QStringLiteral("MEMFILE_LAMA") : QStringLiteral("MEMFILE_LAMA%1").arg(i);
            if (run.send(QStringLiteral("RENAME TABLE MEMFILE TO %1").arg(name)).ok) older = name;
        }
    }
    run.send(QLatin1String(ddl::memfile));
    if (older.isEmpty()) return;

    const QStringList oldCols = run.columns(older);
    if (!oldCols.contains(QStringLiteral("TAHUN"), Qt::CaseInsensitive)) return;
    QStringList into{QStringLiteral("TAHUN"), QStringLiteral("KODE")};
    QStringList from{QStringLiteral("TAHUN"), QStringLiteral("?kode")};
    for (const char* c : {"TEKSAWAL", "NOMOR", "TEKS", "NMONTH", "NYEAR"}) {
        const QString col = QString::fromLatin1(c);
        if (!oldCols.contains(col, Qt::CaseInsensitive)) continue;
        into << col;
        from << (col == QLatin1String("NOMOR") ? QStringLiteral("MAX(NOMOR)") : col);
    }
    const QString sql = QStringLiteral("INSERT INTO MEMFILE (%1) SELECT %2 FROM %3 WHERE TAHUN IS NOT NULL GROUP BY TAHUN")
                            .arg(into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")), older);
    for (const char* kind : {"SPM", "SP2D", "SKPP"}) run.send(sql, {{QStringLiteral("kode"), QString::fromLatin1(kind)}});
}

// Every SKPD without accounts under the installation's SSBP code
// gets a copy of the account list.
void accountCopy(Runner& run) {
    const db::ResultSet ssbp = run.read(QStringLiteral("SELECT * FROM SSBP_TBL"));
    const db::ResultSet skpd = run.read(QStringLiteral("SELECT * FROM SKPD_TBL"));
    run.read(QStringLiteral("SELECT * FROM AKUN_TBL"));
    // Without an SSBP row (or with an empty code) the copies go under an empty code, never NULL.
    QString code = ssbp.isEmpty() ? QString() : ssbp.rawText(0, QStringLiteral("KDSSBP"));
    if (code.isNull()) code = QStringLiteral("");
    for (int r = 0; r < skpd.rowCount(); ++r) {
        const db::Params p{{QStringLiteral("ssbp"), code}, {QStringLiteral("skpd"), skpd.value(r, QStringLiteral("KDSKPD"))}};
        const db::ResultSet n =
            run.read(QStringLiteral("SELECT COUNT(*) AS N FROM AKUNSP2D WHERE KDSSBP = ?ssbp AND KDSKPD = ?skpd"), p);
        if (!n.isEmpty() && n.integer(0, QStringLiteral("N")) > 0) continue;
        run.send(QStringLiteral("INSERT INTO AKUNSP2D (KDSSBP, KDSKPD, KDTRANS, KDAKUN, NMAKUN) "
                                "SELECT ?ssbp, ?skpd, KDTRANS, KDAKUN, NMAKUN FROM AKUN_TBL"),
                 p);
    }
}

// Photos up to 4 MB: the picture column holds more than a BLOB's 64 KB.
void photoColumn(Runner& run) {
    const db::ResultSet rs = run.read(QStringLiteral(
        "SELECT DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND UPPER(TABLE_NAME) = 'PHOTOPEG' AND UPPER(COLUMN_NAME) = 'GAMBAR'"));
    if (!rs.isEmpty() && rs.text(0, "DATA_TYPE").compare(QLatin1String("blob"), Qt::CaseInsensitive) == 0)
        run.send(QStringLiteral("ALTER TABLE photopeg MODIFY GAMBAR mediumblob"));
}

// Percentages of the base salary with two decimals (87.50 %) where an older
// build kept whole numbers; the stored values stay as they are.
void percentWithDecimals(Runner& run, const char* table, const char* definition) {
    const db::ResultSet rs = run.read(QStringLiteral(
        "SELECT TABLE_NAME, DATA_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND UPPER(TABLE_NAME) = ?t AND UPPER(COLUMN_NAME) = 'PRSNGAPOK'"),
        {{QStringLiteral("t"), QString::fromLatin1(table)}});
    if (rs.isEmpty() || rs.text(0, "DATA_TYPE").compare(QLatin1String("decimal"), Qt::CaseInsensitive) == 0) return;
    run.send(QStringLiteral("ALTER TABLE %1 MODIFY PRSNGAPOK %2").arg(rs.rawText(0, QStringLiteral("TABLE_NAME")), QLatin1String(definition)));
}

}  // namespace

void updateprogram(db::Connection& c, migrate::Log* log) {
    Runner run(c, log);
    // Photos, the certificate kind, the shortfall segments
    run.send(QLatin1String(ddl::photopeg));
    alter(run, "SKPP_PEGAWAI", "JNSSKPP int DEFAULT 1");
    run.send(QLatin1String(ddl::fgajiKekurangan));
    alter(run, "FGAJI_KEKURANGAN", "TGLAKHIR date");
    alter(run, "FGAJI_KEKURANGAN", "KDSKPD varchar(3) DEFAULT ' '");
    alter(run, "FGAJI_KEKURANGAN", "KDSATKER varchar(20) DEFAULT ' '");
    // Address, tax and employee card columns
    alter(run, "SKPD_TBL", "ALAMAT varchar(60) DEFAULT ' '");
    alter(run, "TPARAM_TBL", "JIWAPTKP int DEFAULT 0");
    alter(run, "MSTPEGAWAI", "NOKARPEG varchar(30) DEFAULT ' '");
    // Line numbers of the old-pay and new-pay rows and their key
    alter(run, "FGAJI_BARU", "NORUT int DEFAULT 1");
    alter(run, "FGAJI_LAMA", "NORUT int DEFAULT 1");
    run.rekey(QStringLiteral("FGAJI_LAMA"), migrate::workingTableKey());
    run.rekey(QStringLiteral("FGAJI_BARU"), migrate::workingTableKey());
    // Rights and the tax column
    rightsTableAndFirstGrant(run);
    taxColumnTest(run);
    // The officials of the salary lists
    alter(run, "PEMDA", "JAB_BENDAHARA varchar(50)");
    alter(run, "PEMDA", "JAB_PEMBUATDAFTAR varchar(50)");
    alter(run, "PEMDA", "NM_PEMBUATDAFTAR varchar(50)");
    alter(run, "PEMDA", "NIP_PEMBUATDAFTAR varchar(50)");
    // Relationship, eselon, status and rank seeds; the name of status 1
    migrate::sendSeeds(run, migrate::adoptedChildSeeds());
    migrate::sendSeeds(run, migrate::regionalHeadEselonSeeds());
    migrate::sendSeeds(run, migrate::status22Seed());
    stateOfficialRanks(run);
    run.send(QStringLiteral("UPDATE STAPEG_TBL SET NMSTAPEG = 'PEJABAT NEGARA' WHERE KDSTAPEG = 1"));
    // Sub-units and the cut-off day
    run.send(QLatin1String(ddl::upt));
    alter(run, "PEMDA", "TGLBATAS smallint(2)");
    cutOffDay(run);
    // Sub-SKPD, special positions, closing marks, status 28, deposit slips
    run.send(QLatin1String(ddl::subskpd));
    alter(run, "SATKER_TBL", "SUBSKPD varchar(3)");
    migrate::sendSeeds(run, migrate::specialPositionSeeds());
    run.send(QLatin1String(ddl::closeGaji));
    migrate::sendSeeds(run, migrate::status28Seed());
    run.send(QLatin1String(ddl::ssbp));
    // The schedule of a deleted debt goes with it
    run.send(QStringLiteral(
        "CREATE TRIGGER deljadwal AFTER DELETE ON hutang FOR EACH ROW\n"
        "BEGIN\n"
        "  DELETE FROM jadwal WHERE NIP = OLD.NIP AND KDHUTANG = OLD.KDHUTANG AND NORUT = OLD.NORUT;\n"
        "END"));
    // Payoff of a debt
    alter(run, "HUTANG", "TGLLUNAS date");
    alter(run, "HUTANG", "JMLLUNAS int DEFAULT 0");
    alter(run, "HUTANG", "TMTGAJI date");
    // Accounts, shortfall lines and the code lists, rights on units, document numbers
    run.send(QLatin1String(ddl::akunTbl));
    migrate::sendSeeds(run, migrate::accountSeeds());
    run.send(QLatin1String(ddl::detilKekurangan));
    run.send(QLatin1String(ddl::jenisKekuranganGaji));
    migrate::sendSeeds(run, migrate::shortfallKindSeeds());
    run.send(QLatin1String(ddl::stawinTbl));
    migrate::sendSeeds(run, migrate::maritalStatusSeeds());
    run.send(QLatin1String(ddl::agamaTbl));
    migrate::sendSeeds(run, migrate::religionSeeds());
    run.send(QLatin1String(ddl::jenisDidik));
    migrate::sendSeeds(run, migrate::educationKindSeeds());
    run.send(QLatin1String(ddl::userAkses));
    run.send(QLatin1String(ddl::nomorTbl));
    // The parameter rows of 2002 to 2010 where missing, then the 2008 rice value
    migrate::sendSeeds(run, migrate::taxParameterSeeds());
    run.send(QStringLiteral("UPDATE TPARAM_TBL SET TBERAS = 42300 WHERE TMTBERLAKU = '2008-01-01'"));
    // Work-unit tax number, indexes of the old-pay and new-pay rows, triggers of older builds
    alter(run, "SATKER_TBL", "NPWP varchar(30) DEFAULT ' '");
    run.send(QStringLiteral("CREATE INDEX fgajibaru ON FGAJI_BARU (NIP, TGLGAJI, TGLBAYAR)"));
    run.send(QStringLiteral("CREATE INDEX fgajilama ON FGAJI_LAMA (NIP, TGLGAJI, TGLBAYAR)"));
    // The staged rows of one payment date employee by employee, as the
    // back-pay postings read them; the net pay cuts the shortfall's segments.
    const QString byPayment = QStringLiteral(" (TGLBAYAR, NIP, KDJNSTRANS, NORUT, TGLGAJI, BERSIH)");
    run.send(QStringLiteral("CREATE INDEX fgajibaru_bayar ON FGAJI_BARU") + byPayment);
    run.send(QStringLiteral("CREATE INDEX fgajilama_bayar ON FGAJI_LAMA") + byPayment);
    for (const char* trigger : {"ISIFGAJI", "UANGDUKA", "FGAJIBARU", "FGAJILAMA", "ISIKEFGAJIUKP"})
        run.send(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger)));
    // Payroll kinds and the proposed mutations
    run.send(QLatin1String(ddl::jenisgajiTbl));
    run.send(QLatin1String(ddl::automut));
    run.send(migrate::payrollKindsStatement());
    // Shortfall kind of the older builder, titles of the unit officials
    alter(run, "FGAJI_DETIL_UKP", "JNSKEKURANGAN smallint(2) NOT NULL DEFAULT 1");
    alter(run, "SKPD_TBL", "JAB_KEPALA varchar(60)");
    alter(run, "SKPD_TBL", "JAB_BENDAHARA varchar(60)");
    alter(run, "SKPD_TBL", "JAB_PEMBUATDAFTAR varchar(60)");
    alter(run, "SKPD_TBL", "NOTELP varchar(30)");
    alter(run, "SATKER_TBL", "JAB_KEPALA varchar(60)");
    alter(run, "SATKER_TBL", "JAB_BENDAHARA varchar(60)");
    alter(run, "SATKER_TBL", "JAB_PEMBUATDAFTAR varchar(60)");
    // The house rent, placed where the payroll columns are written by position
    alter(run, "MSTPEGAWAI", "PSEWA int DEFAULT 0 AFTER TAPERUM");
    for (const char* t : {"FGAJI", "FGAJI_SUSULAN", "FGAJI_LAMA", "FGAJI_BARU", "FGAJI_RAPEL", "F_RAPEL"})
        alter(run, t, "PSEWA int DEFAULT 0 AFTER PTAPERUM");
    // Role flags: users stored before get every role flag and "no name"
    alter(run, "TUSER_TBL", "USER_ADMIN smallint DEFAULT 1");
    alter(run, "TUSER_TBL", "USER_OPERATOR smallint DEFAULT 1");
    alter(run, "TUSER_TBL", "USER_MONITOR smallint DEFAULT 1");
    alter(run, "TUSER_TBL", "USER_EIS smallint(1) DEFAULT 1");
    alter(run, "TUSER_TBL", "NAMAUSER varchar(30) DEFAULT 'no name'");
    // SPM and SP2D numbers, counters, the decree date of older rank histories
    run.send(QLatin1String(ddl::nomorspm));
    run.send(QLatin1String(ddl::nomorsp2d));
    counterTable(run);
    alter(run, "HISTORIS_GAPOK", "TMT date AFTER PENERBITSKEP");
    // Accounts per SKPD
    run.send(QLatin1String(ddl::akunsp2d));
    accountCopy(run);
    photoColumn(run);
    // Two decimals of the base-salary percentage in the rank history and the shortfall lines
    percentWithDecimals(run, "HISTORIS_GAPOK", "decimal(5,2) DEFAULT 0");
    percentWithDecimals(run, "DETIL_KEKURANGAN", "decimal(5,2)");
}

}  // namespace vendaro
