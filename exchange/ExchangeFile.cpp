/*
 * Encrypts a whole file under a password and opens it again, chunk by chunk, so neither direction
 * holds the full content in memory. Both derive the key from the password with the salt and limits
 * in the header, then run a libsodium secretstream whose chunks are each bound to that header.
 * Sealing marks the last chunk as final, and opening relies on that mark to tell a complete file
 * from a cut one. Failures leave as std::runtime_error.
 */
#include "ExchangeFile.h"

#include <QFile>
#include <QSaveFile>

#include <sodium.h>
#include <stdexcept>
#include <vector>

namespace ExchangeFile {

namespace {

constexpr char kMagic[8] = {'T', 'V', 'E', 'X', 'C', 'H', 'G', '\0'};
constexpr quint16 kVersion = 1;
constexpr quint8 kKdfArgon2id = 2;
// 43 bytes with the 16-byte salt: what seal fills in before the stream header is made. The 24
// bytes of the stream header bring kHeader to 67.
constexpr int kPrefix = 8 + 2 + 1 + 8 + 8 + crypto_pwhash_SALTBYTES;
constexpr int kHeader = kPrefix + crypto_secretstream_xchacha20poly1305_HEADERBYTES;
// Part of the file format: open must cut the ciphertext exactly where seal did, so a changed size
// makes existing files unreadable unless kVersion tells them apart.
constexpr size_t kChunk = 65536;

// Lowest byte first, whatever the machine's own order: 1 in two bytes is 01 00. getLe reads from
// the highest byte down to undo it.
void putLe(unsigned char* p, unsigned long long v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

unsigned long long getLe(const unsigned char* p, int bytes)
{
    unsigned long long v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

void init()
{
    // sodium_init returns 1 when the library is already running, so calling this before every seal
    // and open is fine; only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("The cryptography library could not be started");
}

// The destructor wipes the key on every way out of a scope, a thrown error included.
struct Key {
    unsigned char bytes[crypto_secretstream_xchacha20poly1305_KEYBYTES];
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

void derive(Key& key, const QString& password, const unsigned char* salt, KdfLimits limits)
{
    QByteArray pw = password.toUtf8();
    const int rc = crypto_pwhash(key.bytes, sizeof key.bytes, pw.constData(), pw.size(), salt, limits.opslimit,
                                 limits.memlimit, crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before the result is looked at, so the UTF-8 copy of the password is cleared on
    // failure too.
    sodium_memzero(pw.data(), pw.size());
    if (rc != 0)
        throw std::runtime_error("The key of the exchange file could not be derived (out of memory)");
}

}  // namespace

KdfLimits defaultLimits()
{
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

KdfLimits maxLimits()
{
    // What our own export writes, twice over: a file from outside never makes the reader spend
    // more memory or time than that before its password is even tried.
    const KdfLimits ours = defaultLimits();
    return {ours.opslimit * 2, ours.memlimit * 2};
}

// The limits go into the header as given, and open refuses any above maxLimits, so a caller
// passing its own must stay within those for the file to be readable.
void seal(const QString& plainFile, const QString& sealedFile, const QString& password, KdfLimits limits)
{
    init();
    QFile in(plainFile);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(("The export copy could not be read: " + in.errorString()).toStdString());
    QFile out(sealedFile);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(("The exchange file could not be written: " + out.errorString()).toStdString());

    unsigned char header[kHeader];
    memcpy(header, kMagic, 8);
    putLe(header + 8, kVersion, 2);
    header[10] = kKdfArgon2id;
    putLe(header + 11, limits.opslimit, 8);
    putLe(header + 19, limits.memlimit, 8);
    unsigned char* salt = header + 27;
    randombytes_buf(salt, crypto_pwhash_SALTBYTES);
    Key key;
    derive(key, password, salt, limits);
    crypto_secretstream_xchacha20poly1305_state state;
    // Writes the stream header into the last 24 bytes. From here the header must not change, as
    // all 67 bytes are authenticated with each chunk.
    crypto_secretstream_xchacha20poly1305_init_push(&state, header + kPrefix, key.bytes);
    if (out.write(reinterpret_cast<const char*>(header), kHeader) != kHeader)
        throw std::runtime_error(("The exchange file could not be written: " + out.errorString()).toStdString());

    std::vector<unsigned char> plain(kChunk), cipher(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES);
    qint64 left = in.size();
    // The body runs at least once, so an empty file still gets a final chunk, of 17 bytes. A file
    // of 65536 bytes makes one chunk, marked final; one of 65537 makes two, the second holding a
    // single byte.
    do {
        const qint64 n = in.read(reinterpret_cast<char*>(plain.data()), qint64(std::min<qint64>(left, kChunk)));
        // Nothing read while bytes are still due means the file became shorter than its size at
        // the start; without this test the loop would not end.
        if (n < 0 || (n == 0 && left > 0))
            throw std::runtime_error(("The export copy could not be read: " + in.errorString()).toStdString());
        left -= n;
        const unsigned char tag = left == 0 ? crypto_secretstream_xchacha20poly1305_TAG_FINAL : 0;
        unsigned long long clen = 0;
        crypto_secretstream_xchacha20poly1305_push(&state, cipher.data(), &clen, plain.data(), size_t(n), header,
                                                   kHeader, tag);
        if (out.write(reinterpret_cast<const char*>(cipher.data()), qint64(clen)) != qint64(clen))
            throw std::runtime_error(("The exchange file could not be written: " + out.errorString()).toStdString());
    } while (left > 0);
    sodium_memzero(plain.data(), plain.size());
    // close() returns no result, so buffered bytes that cannot be written have to be noticed here.
    if (!out.flush())
        throw std::runtime_error(("The exchange file could not be written: " + out.errorString()).toStdString());
    out.close();
}

void open(const QString& sealedFile, const QString& plainFile, const QString& password)
{
    init();
    QFile in(sealedFile);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(("The exchange file could not be opened: " + in.errorString()).toStdString());
    // One wording for a wrong password and for damage, since a failed authentication cannot tell
    // them apart.
    const std::runtime_error refused("The file is not an exchange file, is damaged, or has another password");
    unsigned char header[kHeader];
    if (in.read(reinterpret_cast<char*>(header), kHeader) != kHeader || memcmp(header, kMagic, 8) != 0
        || getLe(header + 8, 2) != kVersion || header[10] != kKdfArgon2id)
        throw refused;
    const unsigned long long ops = getLe(header + 11, 8), mem = getLe(header + 19, 8);
    const KdfLimits bound = maxLimits();
    // The header is not yet authenticated here, so its costs are bounded before derive spends
    // them. The upper bound also makes the cast to size_t below lossless.
    if (ops < crypto_pwhash_OPSLIMIT_MIN || ops > bound.opslimit || mem < crypto_pwhash_MEMLIMIT_MIN
        || mem > bound.memlimit)
        throw std::runtime_error(QStringLiteral("The file asks for a key derivation of %1 passes over %2 KiB; this "
                                                "program takes at most %3 passes over %4 KiB")
                                     .arg(ops)
                                     .arg(mem / 1024)
                                     .arg(bound.opslimit)
                                     .arg(bound.memlimit / 1024)
                                     .toStdString());
    const KdfLimits limits{ops, size_t(mem)};
    Key key;
    derive(key, password, header + 27, limits);
    crypto_secretstream_xchacha20poly1305_state state;
    if (crypto_secretstream_xchacha20poly1305_init_pull(&state, header + kPrefix, key.bytes) != 0)
        throw refused;

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a refusal
    // midway leaves an existing plainFile as it was.
    QSaveFile out(plainFile);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error(("The opened file could not be written: " + out.errorString()).toStdString());
    std::vector<unsigned char> cipher(kChunk + crypto_secretstream_xchacha20poly1305_ABYTES), plain(kChunk);
    bool final = false;
    while (!final) {
        const qint64 n = in.read(reinterpret_cast<char*>(cipher.data()), qint64(cipher.size()));
        // Even an empty chunk takes 17 bytes; a read error, returned as -1, ends here as well.
        if (n < qint64(crypto_secretstream_xchacha20poly1305_ABYTES))
            throw refused;  // truncated: no final chunk
        unsigned long long plen = 0;
        unsigned char tag = 0;
        if (crypto_secretstream_xchacha20poly1305_pull(&state, plain.data(), &plen, &tag, cipher.data(), size_t(n),
                                                       header, kHeader)
            != 0)
            throw refused;
        // The authenticated tag ends the loop, not the end of the file, so a file cut between two
        // chunks is refused at the next read.
        final = tag == crypto_secretstream_xchacha20poly1305_TAG_FINAL;
        out.write(reinterpret_cast<const char*>(plain.data()), qint64(plen));
    }
    sodium_memzero(plain.data(), plain.size());
    // Bytes added after a short last chunk are read along with it and fail its authentication;
    // after a full-sized one they are left over and found here.
    if (!in.atEnd())
        throw refused;
    // QSaveFile remembers a failed write and makes commit fail, so the writes in the loop are
    // answered for here.
    if (!out.commit())
        throw std::runtime_error(("The opened file could not be written: " + out.errorString()).toStdString());
}

}  // namespace ExchangeFile
