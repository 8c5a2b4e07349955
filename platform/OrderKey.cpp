#include "platform/OrderKey.h"

#include <QDateTime>
#include <QString>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace tv {

namespace {

// The kinds of value in their order.
enum KeyKind : char { NullKey = 1, NumberKey, TextKey, BlobKey };

// Writes a key's bytes in place, into room made beforehand for the most it may take.
struct KeyWriter {
    char* at;

    void put(char byte) { *at++ = byte; }
    // Big-endian, so that bytes compare as the unsigned number does.
    void word(quint64 w)
    {
        const quint64 big = qToBigEndian(w);
        std::memcpy(at, &big, sizeof big);
        at += sizeof big;
    }
    // A run of bytes of any length: zero is written 0x00 0xFF, so 0x00 0x00 can end the run.
    void run(const char* bytes, qsizetype n)
    {
        while (n > 0) {
            const auto* zero = static_cast<const char*>(std::memchr(bytes, 0, size_t(n)));
            const qsizetype plain = zero ? zero - bytes : n;
            std::memcpy(at, bytes, size_t(plain));
            at += plain;
            if (!zero)
                return;
            *at++ = 0;
            *at++ = char(0xff);
            bytes = zero + 1;
            n -= plain + 1;
        }
    }
    void endRun()
    {
        *at++ = 0;
        *at++ = 0;
    }
    // A UTF-16 unit of a run of units, in one to three bytes whose order is the units' and none
    // of which is zero, so one zero byte ends the run: 2 to 0x7F as it is, 0 and 1 after a byte 1,
    // the rest spread over a lead byte and following bytes as UTF-8 spreads a code point.
    void unit(char16_t u)
    {
        if (u >= 2 && u < 0x80) {
            *at++ = char(u);
        } else if (u < 2) {
            *at++ = 1;
            *at++ = char(u + 1);
        } else if (u < 0x800) {
            *at++ = char(0xc0 | (u >> 6));
            *at++ = char(0x80 | (u & 0x3f));
        } else {
            *at++ = char(0xe0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3f));
            *at++ = char(0x80 | (u & 0x3f));
        }
    }
};

constexpr qsizetype kNumberBytes = 18;

// A number, integers with doubles exactly: the nearest double first, then by how far an integer
// lies from it (beyond 2^53 a double does not hold every integer).
void appendNumber(KeyWriter& out, double d, qint64 fromDouble)
{
    if (std::isnan(d)) {
        out.put(NullKey);
        return;
    }
    if (d == 0)
        d = 0.0;
    quint64 bits = std::bit_cast<quint64>(d);
    bits = (bits >> 63) != 0 ? ~bits : bits | (quint64(1) << 63);
    out.put(NumberKey);
    out.word(bits);
    // How far an integer lies from that double, which is mostly not at all: one byte then.
    if (fromDouble == 0) {
        out.put(char(0x80));
        return;
    }
    out.put(fromDouble < 0 ? char(0x7f) : char(0x81));
    out.word(quint64(fromDouble) ^ (quint64(1) << 63));
}

void appendInteger(KeyWriter& out, qint64 i)
{
    // A double holds every integer up to 2^53 exactly.
    constexpr qint64 kExact = qint64(1) << 53;
    const double d = double(i);
    appendNumber(out, d, i >= -kExact && i <= kExact ? 0 : qint64((long double)i - (long double)d));
}

// A text's units, case-folded or as they are, ended by a zero byte. A case-insensitive
// comparison folds character by character (a pair of surrogates as its one character); ASCII
// folds A-Z alone, as the full folding does.
void appendUnits(KeyWriter& out, const OrderValue& v, bool fold)
{
    // Written through a writer of its own: a store through the caller's would have it read back
    // its position after every byte.
    KeyWriter w{out.at};
    if (!v.units) {
        for (qsizetype i = 0; i < v.size; ++i) {
            const char b = v.bytes[i];
            w.unit(fold && b >= 'A' && b <= 'Z' ? char16_t(b + 32) : char16_t(b));
        }
    } else if (!fold) {
        for (qsizetype i = 0; i < v.size; ++i)
            w.unit(v.units[i]);
    } else {
        const char16_t* units = v.units;
        const qsizetype n = v.size;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = units[i];
            if (u < 0x80) {
                w.unit(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
            } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(units[i + 1])) {
                const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(u, units[i + 1]));
                w.unit(QChar::highSurrogate(folded));
                w.unit(QChar::lowSurrogate(folded));
                ++i;
            } else {
                w.unit(char16_t(QChar::toCaseFolded(char32_t(u))));
            }
        }
    }
    w.put(0);
    out.at = w.at;
}

} // namespace

qsizetype mostOrderKeyBytes(const OrderValue* values, qsizetype n)
{
    qsizetype most = 0;
    for (qsizetype i = 0; i < n; ++i) {
        switch (values[i].kind) {
        case OrderValue::Null: most += 1; break;
        case OrderValue::Integer:
        case OrderValue::Real: most += kNumberBytes; break;
        // Kind and end, and each unit in at most three bytes, folded and then as it is.
        case OrderValue::Text: most += 3 + 6 * values[i].size; break;
        case OrderValue::Blob: most += 3 + 2 * values[i].size; break;
        }
    }
    return most;
}

char* writeOrderKey(char* at, const OrderValue* values, qsizetype n)
{
    KeyWriter out{at};
    for (qsizetype i = 0; i < n; ++i) {
        const OrderValue& v = values[i];
        switch (v.kind) {
        case OrderValue::Null: out.put(NullKey); break;
        case OrderValue::Integer: appendInteger(out, v.integer); break;
        case OrderValue::Real: appendNumber(out, v.real, 0); break;
        case OrderValue::Text:
            out.put(TextKey);
            appendUnits(out, v, true);
            break;
        case OrderValue::Blob:
            out.put(BlobKey);
            out.run(v.bytes, v.size);
            out.endRun();
            break;
        }
    }
    // Rows alike so far hold texts in the same columns: those, as they are, tell them apart.
    for (qsizetype i = 0; i < n; ++i)
        if (values[i].kind == OrderValue::Text)
            appendUnits(out, values[i], false);
    return out.at;
}

OrderValue orderValueOf(const QVariant& v, std::deque<QString>& texts)
{
    OrderValue o;
    if (!v.isValid() || v.isNull())
        return o;
    const auto text = [&o](const QString& s) {
        o.kind = OrderValue::Text;
        o.units = reinterpret_cast<const char16_t*>(s.utf16());
        o.size = s.size();
    };
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        o.kind = OrderValue::Integer;
        o.integer = v.toLongLong();
        break;
    case QMetaType::ULongLong:
        if (const qulonglong u = v.toULongLong(); u <= qulonglong(std::numeric_limits<qint64>::max())) {
            o.kind = OrderValue::Integer;
            o.integer = qint64(u);
        } else {
            o.kind = OrderValue::Real;
            o.real = double(u);
        }
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        o.kind = OrderValue::Real;
        o.real = v.toDouble();
        break;
    case QMetaType::QString:
        text(*static_cast<const QString*>(v.constData()));
        break;
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(v.constData());
        o.kind = OrderValue::Blob;
        o.bytes = bytes->constData();
        o.size = bytes->size();
        break;
    }
    case QMetaType::QDate:
        texts.push_back(v.toDate().toString(Qt::ISODate));
        text(texts.back());
        break;
    case QMetaType::QDateTime:
        texts.push_back(v.toDateTime().toString(Qt::ISODate));
        text(texts.back());
        break;
    default:
        texts.push_back(v.toString());
        text(texts.back());
        break;
    }
    return o;
}

} // namespace tv
