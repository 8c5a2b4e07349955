#pragma once

#include <QByteArray>
#include <QString>

// The sealed exchange file: a SQLite database encrypted whole with libsodium secretstream.
//
//   offset  size  content
//   0       8     magic "TVEXCHG\0"
//   8       2     format version, little-endian (1)
//   10      1     key derivation: 2 = Argon2id 1.3
//   11      8     opslimit, little-endian
//   19      8     memlimit in bytes, little-endian
//   27      16    salt
//   43      24    secretstream header
//   67      ...   chunks of 65536 plain bytes + 17 (the last shorter, tagged FINAL);
//                 bytes 0-66 are the additional data of every chunk
//
// The key is Argon2id of the exchange password and the salt. A file with bytes after the
// final chunk, without a final chunk, or with a changed byte anywhere does not open.
namespace ExchangeFile {

struct KdfLimits {
    unsigned long long opslimit;
    size_t memlimit;
};
// The limits new files are written with.
KdfLimits defaultLimits();
// The most a file's header may ask for; a heavier file is refused before any derivation.
KdfLimits maxLimits();

// Seals plainFile into sealedFile (written whole; the caller renames it into place).
// Throws std::runtime_error with the reason.
void seal(const QString& plainFile, const QString& sealedFile, const QString& password,
          KdfLimits limits = defaultLimits());
// Unseals into plainFile; throws std::runtime_error("...") for a wrong password or a damaged file.
void open(const QString& sealedFile, const QString& plainFile, const QString& password);

}  // namespace ExchangeFile
