#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>

// CRC-32 (IEEE 802.3, reflected polynomial 0xEDB88320) from which the certification keys and
// certificate numbers are made. The first character of the text is never fed: every stored key
// depends on that.
class clsMyCRC32 {
public:
    clsMyCRC32();

    // The checksum of the text without its first character, as a signed 32-bit integer.
    qint32 GetCRC32(const QString& text) const;

    // The bytes the checksum reads for a text: Windows-1252, '?' for characters it cannot hold.
    static QByteArray keyBytes(const QString& text);

    // The same checksum of a text handed over a piece at a time (a long certificate text need
    // not be held whole): add() each piece in order, then result().
    class Running {
    public:
        void add(QStringView piece);
        qint32 result() const { return static_cast<qint32>(~m_reg); }

    private:
        quint32 m_reg = 0xFFFFFFFFu;
        bool m_started = false;  // the first character is never fed
    };

private:
    std::array<quint32, 256> m_table;
};
