#pragma once

#include <QVarLengthArray>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <string>

// What the parts of VB's conversions share.
//
// Every conversion here goes through std::to_chars/from_chars and fixed English names, never
// through printf, strtod or QLocale, so neither the C locale nor QLocale::setDefault reaches it.
namespace vb::detail {

// value = 0.digits x 10^point; digits carry no leading or trailing zeros, empty digits is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
    bool isZero() const { return digits.empty(); }
};

enum class Halves { AwayFromZero, Up };

// The decimal digits of a number: platform/VbFormatDecimal.cpp.
int parseInt(const char* first, const char* last);
Decimal fromUnsigned(unsigned long long magnitude, bool negative);
Decimal fromDouble(double value, int significant = 15);
Decimal fromSigned(long long value);
Decimal fromFloat(float value);
Decimal rounded(Decimal d, int decimals, Halves halves);
Decimal roundSignificant(Decimal d, int significant);
double toDouble(const Decimal& d);
QString numberText(const Decimal& d, int significant, bool leadingZero);
// The same text, appended to `out`.
void appendNumberText(const Decimal& d, int significant, bool leadingZero, QVarLengthArray<char, 64>& out);
QString nonFiniteText(double value);

// VB's Date: a calendar day and the seconds since its midnight.
struct VbDate {
    QDate date;
    int seconds = 0;
};

// Dates read, written and formatted: platform/VbFormatDates.cpp.
bool dateFromSerial(double serial, VbDate& out);
double serialFromDate(const VbDate& d);
bool parseDateText(const QString& text, VbDate& out);
bool dateFromVariant(const QVariant& value, VbDate& out);
QString generalDateText(const VbDate& d);
QString formatDate(const QVariant& value, const QString& format);

// Numbers read from text: platform/VbFormatParse.cpp.
bool parseNumberText(const QString& text, double& out);

// A number as VB's formatter sees it: exact for integers, 15 digits for a Double.
struct NumberValue {
    Decimal decimal;
    bool negative = false;
    bool zero = true;
};

enum class NumberSource { Number, NotANumber, Null };

// Number formats: platform/VbFormatNumber.cpp.
NumberSource toNumber(const QVariant& value, NumberValue& out);
QString formatNumber(const QVariant& value, const QString& format);

// A format's sections: platform/VbFormat.cpp.
QStringList splitSections(const QString& format);

// The kinds of value the conversions tell apart.
inline bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

inline bool isSignedInteger(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return true;
    default:
        return false;
    }
}

inline bool isUnsignedInteger(int type)
{
    switch (type) {
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

inline bool isTextType(int type)
{
    return type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
}

inline QString textOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

} // namespace vb::detail
