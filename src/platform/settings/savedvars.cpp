/*
 * Keeps the connection settings as text lines and seals the password with libsodium's secret box,
 * under a key from a second file. load() starts from the defaults, overlays the entries it
 * recognises and opens the password last; save() seals the password first and only then replaces
 * the settings file. A password that load() cannot open comes back in sealed form, so that the
 * caller can hand it to save() and keep it. The object holds just the two paths, so each call
 * works from the disk.
 */
#include "platform/settings/savedvars.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <sodium.h>

namespace vendaro::settings {

namespace {
const char kPrefix[] = "sodium:";

bool sodiumReady() {
    // The function-local static runs sodium_init() once, even with several threads. It returns 1
    // when the library was already initialised, hence the test for >= 0.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
}  // namespace

ConnectionSettings ConnectionSettings::defaults() {
    return {QStringLiteral("Masukkan IP Server"), QStringLiteral("pelmarun"), QStringLiteral("3306"), QString(), QString()};
}

ConnectionSettings ConnectionSettings::trimmed() const {
    return {mcserver.trimmed(), mdbname.trimmed(), mport.trimmed(), mcuser.trimmed(), mcpassword.trimmed()};
}

SavedVariables::SavedVariables(QString file, QString keyFile) : file_(std::move(file)), keyFile_(std::move(keyFile)) {}

QString SavedVariables::protect(const QString& clear, const QByteArray& key) {
    // An empty result signals failure. It cannot be confused with a sealed empty text, since a
    // successful result starts with the prefix.
    if (!sodiumReady() || key.size() != crypto_secretbox_KEYBYTES) return {};
    const QByteArray msg = clear.toUtf8();
    // Layout: 24 bytes of nonce, 16 of authentication tag, then the encrypted text. An 8-byte
    // password makes 48 bytes, or 64 base64 characters.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + msg.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    // The nonce must be new for each sealing, because repeating one under the same key breaks the
    // cipher's secrecy. It also makes the same password look different at every save.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(msg.constData()),
                          static_cast<unsigned long long>(msg.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    return QString::fromLatin1(kPrefix) + QString::fromLatin1(out.toBase64());
}

bool SavedVariables::unprotect(const QString& sealed, const QByteArray& key, QString* clear) {
    if (!sodiumReady() || key.size() != crypto_secretbox_KEYBYTES) return false;
    if (!sealed.startsWith(QLatin1String(kPrefix))) return false;
    // sizeof counts the terminating zero of kPrefix, so 8 - 1 skips the 7 characters of "sodium:".
    const QByteArray raw = QByteArray::fromBase64(sealed.mid(int(sizeof(kPrefix) - 1)).toLatin1());
    // 40 bytes is the length of a sealed empty text; anything shorter would make the message size
    // below negative.
    if (raw.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(raw.constData());
    const auto* box = nonce + crypto_secretbox_NONCEBYTES;
    const qsizetype boxLen = raw.size() - crypto_secretbox_NONCEBYTES;
    QByteArray msg(boxLen - crypto_secretbox_MACBYTES, '\0');
    // The tag is checked before the text is accepted, so a wrong key or a single changed byte ends
    // here and *clear keeps its former value.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(msg.data()), box,
                                   static_cast<unsigned long long>(boxLen), nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return false;
    *clear = QString::fromUtf8(msg);
    return true;
}

bool SavedVariables::loadKey(QByteArray* key, QString* problem) const {
    QFile f(keyFile_);
    if (!f.exists()) {
        *problem = QStringLiteral("Kunci pengaturan %1 tidak ada: password database harus diisi ulang").arg(keyFile_);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("Kunci pengaturan %1 tidak dapat dibaca").arg(keyFile_);
        return false;
    }
    // Trimming drops the newline that ensureKey() writes. fromBase64() skips invalid characters
    // instead of failing, so the size check is what detects a damaged key.
    QByteArray k = QByteArray::fromBase64(f.readAll().trimmed());
    if (k.size() != crypto_secretbox_KEYBYTES) {
        *problem = QStringLiteral("Kunci pengaturan %1 rusak: password database harus diisi ulang").arg(keyFile_);
        return false;
    }
    *key = k;
    return true;
}

bool SavedVariables::ensureKey(QByteArray* key, QString* error, bool renew) const {
    QString problem;
    // A usable key is kept unless renew is set. A missing, unreadable or wrongly sized one falls
    // through to a new key, and the message from loadKey() is dropped.
    if (!renew && QFileInfo::exists(keyFile_) && loadKey(key, &problem)) return true;
    if (!sodiumReady()) {
        if (error) *error = QStringLiteral("Pustaka enkripsi tidak dapat dipakai");
        return false;
    }
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(k.data(), static_cast<size_t>(k.size()));
    QSaveFile f(keyFile_);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("Kunci pengaturan %1 tidak dapat ditulis").arg(keyFile_);
        return false;
    }
    // Access is narrowed before the key bytes are written.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(k.toBase64());
    f.write("\n");
    // commit() also fails when an earlier write failed, which is why the writes are not checked
    // one by one.
    if (!f.commit()) {
        if (error) *error = QStringLiteral("Kunci pengaturan %1 tidak dapat ditulis").arg(keyFile_);
        return false;
    }
    QFile::setPermissions(keyFile_, QFile::ReadOwner | QFile::WriteOwner);
    *key = k;
    return true;
}

LoadResult SavedVariables::load() const {
    LoadResult r;
    r.values = ConnectionSettings::defaults();
    QFile f(file_);
    if (!f.exists()) return r;
    r.fileExisted = true;
    if (!f.open(QIODevice::ReadOnly)) {
        r.problem = QStringLiteral("File pengaturan %1 tidak dapat dibaca").arg(file_);
        return r;
    }
    // Reads at most 1 MiB (1 << 20 bytes). A zero byte marks the file as damaged, but the lines
    // are still parsed to rescue what they hold.
    const QByteArray all = f.read(1 << 20);
    bool damaged = all.contains('\0');
    QString sealed;
    bool havePassword = false;
    const QStringList lines = QString::fromUtf8(all).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Covers a line without "=" (-1) and one with nothing before it (0).
        if (eq <= 0) { damaged = true; continue; }
        const QString name = line.left(eq).trimmed().toLower();
        // Only the first "=" separates, so a value may contain more of them, as base64 padding
        // does.
        const QString value = line.mid(eq + 1).trimmed();
        if (name == QLatin1String("mcserver")) r.values.mcserver = value;
        else if (name == QLatin1String("mdbname")) r.values.mdbname = value;
        else if (name == QLatin1String("mport")) r.values.mport = value;
        else if (name == QLatin1String("mcuser")) r.values.mcuser = value;
        else if (name == QLatin1String("mcpassword")) { sealed = value; havePassword = true; }
        // other entries are ignored
    }
    r.values.mcpassword.clear();
    if (havePassword && !sealed.isEmpty()) {
        QByteArray key;
        QString problem;
        if (!loadKey(&key, &problem)) {
            r.problem = problem;
            r.unreadPassword = sealed;
        } else if (!unprotect(sealed, key, &r.values.mcpassword)) {
            r.values.mcpassword.clear();
            r.problem = QStringLiteral("Password database di file pengaturan rusak: password harus diisi ulang");
            r.unreadPassword = sealed;
        }
    }
    // There is room for one message, and a key or password problem takes precedence over general
    // damage.
    if (damaged && r.problem.isEmpty())
        r.problem = QStringLiteral("File pengaturan %1 rusak: sebagian isinya diganti nilai awal").arg(file_);
    return r;
}

bool SavedVariables::save(const ConnectionSettings& v, QString* error, const QString& keepSealed, bool newKey) const {
    const ConnectionSettings t = v.trimmed();
    // A typed password wins over keepSealed. With neither, the entry is written empty, which
    // load() takes as no password without looking for a key.
    QString sealed = t.mcpassword.isEmpty() ? keepSealed : QString();
    if (!t.mcpassword.isEmpty()) {
        QByteArray key;
        // Key and sealing come before the settings file is opened, so a failure here leaves that
        // file as it was.
        if (!ensureKey(&key, error, newKey)) return false;
        sealed = protect(t.mcpassword, key);
        if (sealed.isEmpty()) {
            if (error) *error = QStringLiteral("Password tidak dapat diamankan");
            return false;
        }
    }
    QSaveFile f(file_);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error) *error = QStringLiteral("File pengaturan %1 tidak dapat ditulis").arg(file_);
        return false;
    }
    auto line = [&](const char* name, const QString& value) {
        f.write(name);
        f.write("=");
        QString clean = value;
        // A line break inside a value would be read back as the start of another entry.
        clean.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        f.write(clean.toUtf8());
        f.write("\n");
    };
    line("mcserver", t.mcserver);
    line("mdbname", t.mdbname);
    line("mport", t.mport);
    line("mcuser", t.mcuser);
    line("mcpassword", sealed);
    if (!f.commit()) {
        if (error) *error = QStringLiteral("File pengaturan %1 tidak dapat ditulis").arg(file_);
        return false;
    }
    QFile::setPermissions(file_, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

}  // namespace vendaro::settings
