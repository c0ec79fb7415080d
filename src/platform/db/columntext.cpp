#include "platform/db/columntext.h"

namespace vendaro::db {

QString textRefusal(const QString& text, int width, const QString& field) {
    for (QChar c : text) {
        if (c.unicode() == 0)
            return QStringLiteral("%1 BERISI KARAKTER NUL, DATA TIDAK DISIMPAN").arg(field);
    }
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate() || c.unicode() > 0xFF) {
            // Name the character itself (both halves of a surrogate pair).
            const int len = (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
            return QStringLiteral("%1 BERISI HURUF YANG TIDAK DAPAT DISIMPAN (%2), DATA TIDAK DISIMPAN")
                .arg(field, text.mid(i, len));
        }
    }
    if (width > 0 && text.size() > width)
        return QStringLiteral("%1 TERLALU PANJANG, PALING BANYAK %2 HURUF").arg(field).arg(width);
    return {};
}

QString amountRefusal(int64_t value, int precision, const QString& field) {
    if (precision <= 0 || precision >= 19) return {};
    int64_t limit = 1;
    for (int i = 0; i < precision; ++i) limit *= 10;
    if (value >= limit || value <= -limit)
        return QStringLiteral("%1 TERLALU BESAR UNTUK DISIMPAN").arg(field);
    return {};
}

QString intRefusal(int64_t value, const QString& field) {
    if (value > 2147483647LL || value < -2147483648LL)
        return QStringLiteral("%1 TERLALU BESAR UNTUK DISIMPAN").arg(field);
    return {};
}

}  // namespace vendaro::db
