#include "core/clsMyCRC32.h"

namespace {

constexpr std::array<quint32, 256> makeTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : (c >> 1);
        table[n] = c;
    }
    return table;
}

constexpr std::array<quint32, 256> kTable = makeTable();
static_assert(kTable[1] == 0x77073096u && kTable[128] == 0xEDB88320u && kTable[255] == 0x2D02EF8Du);

// Windows-1252 bytes 0x80-0x9F; the keys were made on machines with that code page.
constexpr char16_t kHighHalf[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kHighHalf[i] != 0 && kHighHalf[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

clsMyCRC32::clsMyCRC32() : m_table(kTable) {}

QByteArray clsMyCRC32::keyBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(byteOf(c));
    return out;
}

void clsMyCRC32::Running::add(QStringView piece)
{
    for (const QChar c : piece) {
        if (!m_started) {
            m_started = true;
            continue;
        }
        const auto b = static_cast<quint8>(byteOf(c));
        m_reg = kTable[(m_reg ^ b) & 0xFFu] ^ ((m_reg >> 8) & 0x00FFFFFFu);
    }
}

qint32 clsMyCRC32::GetCRC32(const QString& text) const
{
    const QByteArray bytes = keyBytes(text);
    quint32 reg = 0xFFFFFFFFu;
    for (qsizetype i = 1; i < bytes.size(); ++i) {
        const quint8 b = static_cast<quint8>(bytes[i]);
        reg = m_table[(reg ^ b) & 0xFFu] ^ ((reg >> 8) & 0x00FFFFFFu);
    }
    return static_cast<qint32>(~reg);
}
