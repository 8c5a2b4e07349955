#include "core/clsMyCRC32.h"

#include <atomic>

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

quint32 step(quint32 reg, quint8 b)
{
    return kTable[(reg ^ b) & 0xFFu] ^ ((reg >> 8) & 0x00FFFFFFu);
}

// Pieces up to this long are fed by their tables; longer ones a character at a time.
constexpr qsizetype kLongestShift = 128;

// The register's change over `length` characters, apart from what the characters add: a step
// is linear in the register, so its change over many is one linear map, looked up a byte at a
// time in four tables.
struct Shift {
    std::array<quint32, 1024> table;

    quint32 apply(quint32 reg) const
    {
        return table[reg & 0xFFu] ^ table[256 + ((reg >> 8) & 0xFFu)] ^ table[512 + ((reg >> 16) & 0xFFu)]
               ^ table[768 + (reg >> 24)];
    }
};

const Shift& shiftOf(qsizetype length)
{
    // Made when first needed, once for all threads, and kept.
    static std::array<std::atomic<const Shift*>, kLongestShift + 1> made{};
    const Shift* shift = made[length].load(std::memory_order_acquire);
    if (shift)
        return *shift;
    auto* fresh = new Shift;
    quint32 image[32];
    for (int bit = 0; bit < 32; ++bit) {
        quint32 reg = 1u << bit;
        for (qsizetype i = 0; i < length; ++i)
            reg = step(reg, 0);
        image[bit] = reg;
    }
    for (int part = 0; part < 4; ++part)
        for (int v = 0; v < 256; ++v) {
            quint32 out = 0;
            for (int b = 0; b < 8; ++b)
                if (v & (1 << b))
                    out ^= image[part * 8 + b];
            fresh->table[part * 256 + v] = out;
        }
    if (made[length].compare_exchange_strong(shift, fresh, std::memory_order_acq_rel))
        return *fresh;
    delete fresh;
    return *shift;
}

} // namespace

clsMyCRC32::Piece::Piece(QStringView text) : m_length(text.size())
{
    quint32 reg = 0;
    for (const QChar c : text)
        reg = step(reg, static_cast<quint8>(byteOf(c)));
    m_fromZero = reg;
}

void clsMyCRC32::Running::add(QStringView text, const Piece& piece)
{
    // The first character is left out, so the first piece is fed as text.
    if (!m_started || piece.m_length != text.size() || piece.m_length > kLongestShift) {
        add(text);
        return;
    }
    if (piece.m_length > 0)
        m_reg = shiftOf(piece.m_length).apply(m_reg) ^ piece.m_fromZero;
}

clsMyCRC32::clsMyCRC32() : m_table(kTable) {}

QByteArray clsMyCRC32::keyBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(byteOf(c));
    return out;
}

namespace {

template <class View>
void addPiece(quint32& reg, bool& started, View piece)
{
    qsizetype i = 0;
    if (!started && !piece.isEmpty()) {
        started = true;
        i = 1;
    }
    quint32 r = reg;
    for (const qsizetype n = piece.size(); i < n; ++i)
        r = step(r, static_cast<quint8>(byteOf(QChar(piece[i]))));
    reg = r;
}

} // namespace

void clsMyCRC32::Running::add(QStringView piece) { addPiece(m_reg, m_started, piece); }

void clsMyCRC32::Running::add(QLatin1StringView piece) { addPiece(m_reg, m_started, piece); }

qint32 clsMyCRC32::GetCRC32(const QString& text) const
{
    // The bytes of keyBytes(text), one per character, read as they are made.
    quint32 reg = 0xFFFFFFFFu;
    const QChar* chars = text.constData();
    for (qsizetype i = 1; i < text.size(); ++i) {
        const quint8 b = static_cast<quint8>(byteOf(chars[i]));
        reg = m_table[(reg ^ b) & 0xFFu] ^ ((reg >> 8) & 0x00FFFFFFu);
    }
    return static_cast<qint32>(~reg);
}
