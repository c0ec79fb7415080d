/*
 * Writes the salary recap as lines of fixed-width text with frame characters. rekapGajiListing
 * reads one row of a recap view for the chosen scope, finds who signs, and then fills the listing
 * from top to bottom by a running line number. The table body is driven by a list of entries that
 * name view columns by stem; figure() turns the stems into a sum and nn() into a field that fits
 * between two bars. Nothing is written to the listing until the row has been found.
 */
#include "recaps/charrecap.h"

#include "core/wording.h"

namespace vendaro::recaps {

// An unsigned amount of 12 digits takes three dots and fills the 15 places exactly, which is why
// longer numbers become asterisks. 1234567 gives 1.234.567 with six blanks before it.
QString nn(int64_t amount) {
    const bool negative = amount < 0;
    QString digits = QString::number(negative ? -amount : amount);
    if (digits.size() > 12) return QString(15, QLatin1Char('*'));
    // Works from the right end to the left, so a dot already inserted does not move the next
    // position: 1234567 becomes 1234.567, then 1.234.567. Stopping at 0 keeps 123456 from starting
    // with a dot.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char('.'));
    // Added after the grouping, so the sign is not counted as a digit.
    if (negative) digits.prepend(QLatin1Char('-'));
    return digits.rightJustified(15, QLatin1Char(' '));
}

namespace {

QString dashes(int n) { return QString(n, QLatin1Char('-')); }

// Sum of the stems of a group (1-4) or of the whole row (0).
int64_t figure(const db::ResultSet& row, const QStringList& stems, int group) {
    // A stem with a leading minus is subtracted. For group 2, KOTOR and -TJBERAS read KOTOR2 and
    // TJBERAS2 and give their difference; for group 0 the names are used without a number. An
    // empty list of stems gives 0.
    int64_t v = 0;
    for (QString stem : stems) {
        int sign = 1;
        if (stem.startsWith(QLatin1Char('-'))) {
            sign = -1;
            stem = stem.mid(1);
        }
        const QString name = group == 0 ? stem : stem + QString::number(group);
        if (!row.isEmpty()) v += sign * row.money(0, name);
    }
    return v;
}

}  // namespace

// Scopes other than 2 and 3 are treated as the whole region. On a failed statement or a missing
// view row the function returns early with message set and an empty listing, so callers should
// test ok() before printing.
CharRecap rekapGajiListing(db::Connection& c, const Run& run, int scope, const QString& skpd, const QString& satker, const QDate& today) {
    CharRecap out;
    db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}};
    QString view = QStringLiteral("SELECT * FROM REKAP_GAJI_SELURUH WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind");
    if (scope == 2) {
        view = QStringLiteral("SELECT * FROM REKAP_GAJI_PERSKPD WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDSKPD = ?k");
        p.push_back({QStringLiteral("k"), skpd});
    } else if (scope == 3) {
        view = QStringLiteral("SELECT * FROM REKAP_GAJI_PERSATKER WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDSATKER = ?k");
        p.push_back({QStringLiteral("k"), satker});
    }
    db::ExecResult st;
    const db::ResultSet row = c.query(view + QStringLiteral(" LIMIT 1"), p, &st);
    if (!st.ok) {
        out.message = QStringLiteral("DATA GAGAL DIBACA: %1").arg(st.error);
        return out;
    }
    if (row.isEmpty()) {
        out.message = QStringLiteral("DATA GAJI DIMAKSUD TIDAK ADA");
        return out;
    }
    const db::ResultSet pemda = c.query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    // Gives an empty string when PEMDA has no row, so the page is still produced, with blanks in
    // place of the region's names.
    auto pm = [&](const char* col) { return pemda.isEmpty() ? QString() : pemda.text(0, QLatin1String(col)).trimmed(); };
    const QString region = pm("KODE_PEMDA");
    // Start values for the whole region. For an SKPD or a work unit they are all replaced below,
    // and with blanks if the unit's row is missing, so the region's head never signs for a unit.
    QString head = pm("NMKEPALA_DPKD"), nip = pm("NIP"), city = pm("KOTA"), unitName;
    if (scope == 2 || scope == 3) {
        const db::ResultSet u = scope == 2 ? c.query(QStringLiteral("SELECT * FROM SKPD_TBL WHERE KDSKPD = ?k"), {{QStringLiteral("k"), skpd}})
                                           : c.query(QStringLiteral("SELECT * FROM SATKER_TBL WHERE KDSATKER = ?k"), {{QStringLiteral("k"), satker}});
        if (scope == 2) unitName = u.isEmpty() ? QString() : u.text(0, QStringLiteral("NMSKPD")).trimmed();
        else
            unitName = c.scalar(QStringLiteral("SELECT NMSATKER FROM VWSATKER WHERE KDSATKER = ?k"), {{QStringLiteral("k"), satker}}).toString().trimmed();
        head = u.isEmpty() ? QString() : u.text(0, QStringLiteral("NMKEPALA")).trimmed();
        nip = u.isEmpty() ? QString() : u.rawText(0, QStringLiteral("NIPKEPALA"));
        city = u.isEmpty() ? QString() : u.text(0, QStringLiteral("KOTA")).trimmed();
    }
    const QString cityLine = city + QLatin1Char(',') + ctanggal(today);

    textprint::Listing& l = out.listing;
    // Number of the line last written. Code that starts a new line raises it first and then places
    // texts at fixed columns, so the order of the statements is the order on paper.
    int r = 0;
    // Centres within the 155 columns: the 35 letters of the main title start at (155 - 35) / 2 =
    // 60. A text wider than the page starts at 0 instead of a negative column.
    auto centred = [&](const QString& text) { l.say(++r, std::max(0, (155 - static_cast<int>(text.size())) / 2), text); };
    centred(region);
    centred(QStringLiteral("REKAPITULASI DAFTAR GAJI PNS DAERAH"));
    if (scope == 2 || scope == 3) centred(unitName);
    centred(QStringLiteral("BULAN : ") + tanggal(run.date));
    ++r;  // one empty line
    auto bars = [&](int line) {
        l.say(line, 1, QStringLiteral("|"));
        l.say(line, 155, QStringLiteral("|"));
    };
    l.say(++r, 1, QString(155, QLatin1Char('=')));
    ++r;
    // The bars stand at columns 1, 6, 35, 51, 67, 83, 99, 115, 139 and 155. The amount columns are
    // 16 wide, one bar and the 15 characters of nn(). These positions are repeated in the rules,
    // the body and the closing lines and must be changed together.
    l.say(r, 1, QStringLiteral("| NO"));
    l.say(r, 6, QStringLiteral("|           U R A I A N"));
    l.say(r, 35, QStringLiteral("|    GOL.I"));
    l.say(r, 51, QStringLiteral("|     GOL.II"));
    l.say(r, 67, QStringLiteral("|    GOL.III"));
    l.say(r, 83, QStringLiteral("|   GOL.IV "));
    l.say(r, 99, QStringLiteral("|     JUMLAH"));
    l.say(r, 115, QStringLiteral("|      POTONGAN"));
    l.say(r, 139, QStringLiteral("|    (Rp)"));
    l.say(r, 155, QStringLiteral("|"));
    // split tells whether the deduction area is already divided: false draws one dash line across
    // both of its columns, true leaves them open with a bar at 139.
    auto headRule = [&](bool split) {
        ++r;
        l.say(r, 1, QStringLiteral("|----"));
        l.say(r, 6, QStringLiteral("+") + dashes(28));
        for (int at : {35, 51, 67, 83, 99}) l.say(r, at, QStringLiteral("+") + dashes(15));
        if (split) {
            l.say(r, 115, QStringLiteral("|"));
            l.say(r, 139, QStringLiteral("|"));
        } else {
            l.say(r, 115, QStringLiteral("|") + dashes(37));
        }
        l.say(r, 155, QStringLiteral("|"));
    };
    headRule(false);
    ++r;
    l.say(r, 1, QStringLiteral("| 1"));
    l.say(r, 6, QStringLiteral("|               2"));
    l.say(r, 35, QStringLiteral("|       3"));
    l.say(r, 51, QStringLiteral("|      4"));
    l.say(r, 67, QStringLiteral("|        5"));
    l.say(r, 83, QStringLiteral("|       6"));
    l.say(r, 99, QStringLiteral("|  7 (3+4+5+6)"));
    for (int at : {115, 139, 155}) l.say(r, at, QStringLiteral("|"));
    headRule(true);

    // Body: number, label (empty for a rule), stems, deduction label and amount.
    enum class Right { Empty, Amount, Rule };
    // One entry is one printed line with two independent halves: salary figures on the left, a
    // deduction on the right. They share a line only by their place in the list, so moving an
    // entry moves both halves.
    struct Body {
        const char* number;
        const char* label;  // nullptr: a rule line
        QStringList stems;
        Right right;
        const char* deduction;
        QStringList amount;  // empty with Amount: the figure 0
    };
    // Stems must be column names of the recap views, with 1 to 4 appended for the groups. Line III
    // is KOTOR less TJBERAS because rice has its own line IV: with KOTOR 5,000 and TJBERAS 400,
    // III shows 4,600, IV 400 and V 5,000 again.
    const std::vector<Body> body = {
        {" I", " JUMLAH PENERIMA ( ORANG )", {"PEG", "JISTRI", "JANAK"}, Right::Empty, "", {}},
        {"", nullptr, {}, Right::Empty, "", {}},
        {"", " 1. PEGAWAI", {"PEG"}, Right::Amount, " 1.PFK BULOG", {"PBULOG"}},
        {"", " 2. ISTRI/SUAMI", {"JISTRI"}, Right::Amount, " 2.PFK IWP (10%)", {"PIWP"}},
        {"", " 3. ANAK", {"JANAK"}, Right::Amount, " 3.SEWA RUMAH", {"SEWARUMAH"}},
        {"", nullptr, {}, Right::Amount, " 4.HUTANG K.P", {"PHUTANG"}},
        {" II", " JML PENERIMA TUNJ. (ORANG)", {"PEG_STRUKTURAL", "PEG_FUNGSIONAL", "PEG_TERPENCIL"}, Right::Amount, " 5.PFK LAIN-LAIN", {}},
        {"", nullptr, {}, Right::Amount, " 6.PAJAK PENGHASILAN", {"PPAJAK"}},
        {"", " 1. STRUKTURAL", {"PEG_STRUKTURAL"}, Right::Amount, " 7.AMAL BHAKTI KORPRI", {"PKORPRI"}},
        {"", " 2. FUNGSIONAL", {"PEG_FUNGSIONAL"}, Right::Amount, " 8.TAPERUM PNS", {"PTAPERUM"}},
        {"", " 3. DAERAH TERPENCIL", {"PEG_TERPENCIL"}, Right::Amount, " 9.LAIN-LAIN", {}},
        {"", nullptr, {}, Right::Amount, "10.ASKES TAMBAHAN", {"PASKES"}},
        {"III ", " JUMLAH GAJI DAN TUNJ (Rp)", {"KOTOR", "-TJBERAS"}, Right::Empty, "", {}},
        {"", nullptr, {}, Right::Empty, "", {}},
        {"", " 1. GAJI POKOK", {"GAPOK"}, Right::Empty, "", {}},
        {"", " 2. TUNJ. ISTRI/SUAMI", {"TJISTRI"}, Right::Empty, "", {}},
        {"", " 3. TUNJ. ANAK", {"TJANAK"}, Right::Empty, "", {}},
        {"", " 4. TUNJ. STRUKTURAL", {"TJESELON"}, Right::Rule, "", {}},
        {"", " 5. TUNJ. FUNGSIONAL", {"TJFUNGSI"}, Right::Amount, "    JUMLAH (VI)", {"POTONGAN"}},
        {"", " 6. TUNJ. UMUM", {"TJUMUM"}, Right::Rule, "", {}},
        {"", " 7. TUNJ. UMUM TAMBAHAN", {"TJTPP"}, Right::Empty, "", {}},
        {"", " 9. TUNJ. KEMAHALAN DAERAH", {"TJTKD"}, Right::Empty, "", {}},
        {"", "10. TUNJ. DAERAH TERPENCIL", {"TJTERPENCIL"}, Right::Empty, "", {}},
        {"", "11. TUNJ. KHUSUS PAJAK", {"TJPAJAK"}, Right::Empty, "", {}},
        {"", "12. PEMBULATAN", {"TBULAT"}, Right::Empty, "", {}},
        {"", "13. TUNJ. ASKES", {"TJASKES"}, Right::Empty, "", {}},
        {"", nullptr, {}, Right::Empty, "", {}},
        {" IV", " TUNJANGAN BERAS (Rp)", {"TJBERAS"}, Right::Empty, "", {}},
        {"", nullptr, {}, Right::Empty, "", {}},
        {" V", " JUMLAH KOTOR (III + IV)", {"KOTOR"}, Right::Amount, "JMLH BERSIH (V - VI)", {"BERSIH"}},
    };
    for (const Body& b : body) {
        ++r;
        bars(r);
        if (*b.number) l.say(r, 2, QLatin1String(b.number));
        if (b.label) {
            l.say(r, 6, QStringLiteral("|") + QLatin1String(b.label));
            const int at[] = {35, 51, 67, 83};
            // The four groups come from the numbered columns, while the total at column 99 is read
            // from the view's own unnumbered column and not added up from the four.
            for (int g = 1; g <= 4; ++g) l.say(r, at[g - 1], QStringLiteral("|") + nn(figure(row, b.stems, g)));
            l.say(r, 99, QStringLiteral("|") + nn(figure(row, b.stems, 0)));
        } else {
            l.say(r, 6, QStringLiteral("|") + dashes(28));
            for (int at : {35, 51, 67, 83, 99}) l.say(r, at, QStringLiteral("+") + dashes(15));
        }
        // The right half is drawn whatever the left half holds, so a rule on the left can stand
        // beside an amount, as with the fourth deduction.
        switch (b.right) {
            case Right::Empty:
                l.say(r, 115, QStringLiteral("|"));
                l.say(r, 139, QStringLiteral("|"));
                break;
            case Right::Rule:
                l.say(r, 115, QStringLiteral("|") + dashes(23));
                l.say(r, 139, QStringLiteral("|") + dashes(15));
                break;
            case Right::Amount:
                l.say(r, 115, QStringLiteral("|") + QLatin1String(b.deduction));
                l.say(r, 139, QStringLiteral("|") + nn(figure(row, b.amount, 0)));
                break;
        }
        l.say(r, 155, QStringLiteral("|"));
    }
    // Closing lines and the signature.
    ++r;
    bars(r);
    l.say(r, 6, QStringLiteral("|") + dashes(28));
    for (int at : {35, 51, 67, 83, 99}) l.say(r, at, dashes(16));
    l.say(r, 115, dashes(23));
    l.say(r, 139, dashes(16));
    bars(++r);
    // The empty entries leave three framed lines for the handwritten signature. The dashes are as
    // long as the name above them, so a missing head gives no underline.
    const QString signature[] = {cityLine, QStringLiteral("K E P A L A"), QString(), QString(), QString(), head,
                                 dashes(static_cast<int>(head.size())), QStringLiteral("NIP.") + nip};
    for (const QString& text : signature) {
        bars(++r);
        if (!text.isEmpty()) l.say(r, 120, text);
    }
    l.say(++r, 1, QString(155, QLatin1Char('=')));
    l.say(++r, 1, QStringLiteral("."));
    l.eject();
    return out;
}

}  // namespace vendaro::recaps
