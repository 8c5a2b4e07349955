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

    // What a piece of text does to the checksum, worked out once for a piece fed again and
    // again (a column's text that repeats from row to row): fed again it costs four look-ups
    // instead of a step a character.
    class Piece {
    public:
        Piece() = default;
        explicit Piece(QStringView text);
        bool isNull() const { return m_length < 0; }

    private:
        friend class clsMyCRC32;
        quint32 m_fromZero = 0;  // the register after the text, fed from a register of zero
        qsizetype m_length = -1;
    };

    // The same checksum of a text handed over a piece at a time (a long certificate text need
    // not be held whole): add() each piece in order, then result().
    class Running {
    public:
        void add(QStringView piece);
        void add(QLatin1StringView piece);
        // The same as add(text), for the piece made of `text`.
        void add(QStringView text, const Piece& piece);
        qint32 result() const { return static_cast<qint32>(~m_reg); }

    private:
        quint32 m_reg = 0xFFFFFFFFu;
        bool m_started = false;  // the first character is never fed
    };

private:
    std::array<quint32, 256> m_table;
};
