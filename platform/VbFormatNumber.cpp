/*
 * Turns a value into text under a VB number format such as "#,##0.00;(#,##0.00)". formatNumber
 * lets toNumber reduce the QVariant to decimal digits with the sign held apart, picks a section by
 * sign and zero, and passes it to parseNumberSection. That gives tokens in writing order plus
 * counts over the whole section, which renderNumber needs before it can write its first digit.
 * Shifting and rounding work on the decimal digits, not on a double, so a 64-bit integer keeps all
 * its digits.
 */
#include "platform/VbFormatInternal.h"

#include <cmath>
#include <string>
#include <vector>

namespace vb::detail {

namespace {

// Splits the sign from the digits, so that formatNumber alone decides whether a section or a "-"
// shows it.
NumberValue numberValue(const Decimal& d)
{
    NumberValue n;
    n.decimal = d;
    n.negative = d.negative;
    n.zero = d.isZero();
    n.decimal.negative = false;
    return n;
}

struct NumberToken {
    enum Type { Literal, IntDigit, FracDigit, Point, Exponent, Skip } type;
    QString text;
};

// firstIntZero and lastFracZero are placeholder indexes counted from the left, -1 when there is no
// such 0: "#,##0.0##" gives intCount 4, firstIntZero 3, fracCount 3 and lastFracZero 0.
struct NumberSection {
    std::vector<NumberToken> tokens;
    int intCount = 0;
    int fracCount = 0;
    int firstIntZero = -1;
    int lastFracZero = -1;
    bool thousands = false;
    int scale = 0;
    int percent = 0;
    bool point = false;
    bool exponent = false;
    QChar exponentChar;
    bool exponentPlus = false;
    int exponentZeros = 0;
};

NumberSection parseNumberSection(const QString& section)
{
    NumberSection ns;
    // What a comma means depends on the placeholders after it, so its token and the number of
    // integer placeholders before it are kept until intCount is final.
    struct Comma {
        size_t token;
        int intIndex;
    };
    std::vector<Comma> commas;
    auto literal = [&](const QString& text) { ns.tokens.push_back({NumberToken::Literal, text}); };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == QLatin1Char('"')) {
            const qsizetype end = section.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed takes the rest of the section as literal text.
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < section.size())
                literal(QString(section[++i]));
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            // Past the exponent mark a 0 only sets the least number of exponent digits, and a #
            // adds nothing.
            if (ns.exponent) {
                if (c == QLatin1Char('0'))
                    ++ns.exponentZeros;
            } else if (ns.point) {
                if (c == QLatin1Char('0'))
                    ns.lastFracZero = ns.fracCount;
                ++ns.fracCount;
                ns.tokens.push_back({NumberToken::FracDigit, {}});
            } else {
                if (c == QLatin1Char('0') && ns.firstIntZero < 0)
                    ns.firstIntZero = ns.intCount;
                ++ns.intCount;
                ns.tokens.push_back({NumberToken::IntDigit, {}});
            }
        } else if (c == QLatin1Char('.') && !ns.point && !ns.exponent) {
            ns.point = true;
            ns.tokens.push_back({NumberToken::Point, {}});
        } else if (c == QLatin1Char(',') && !ns.point && !ns.exponent) {
            commas.push_back({ns.tokens.size(), ns.intCount});
            ns.tokens.push_back({NumberToken::Skip, {}});
        } else if (c == QLatin1Char('%')) {
            ++ns.percent;
            // An E is an exponent mark only after some digit placeholder and right before a sign;
            // in "0 Eur" it stays literal text.
            literal(QStringLiteral("%"));
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && !ns.exponent && i + 1 < section.size() &&
                   (section[i + 1] == QLatin1Char('+') || section[i + 1] == QLatin1Char('-')) &&
                   ns.intCount + ns.fracCount > 0) {
            ns.exponent = true;
            ns.exponentChar = c;
            ns.exponentPlus = section[++i] == QLatin1Char('+');
            ns.tokens.push_back({NumberToken::Exponent, {}});
        } else {
            literal(QString(c));
        }
    }
    // A comma between digit placeholders groups thousands; one right after the last divides by 1000.
    for (const Comma& comma : commas) {
        // In "#,##0," intCount is 4: the first comma has index 1 and groups, the second has index
        // 4 and scales. A comma ahead of all integer placeholders has index 0 and becomes text in
        // the token that held its place.
        if (comma.intIndex > 0 && comma.intIndex < ns.intCount)
            ns.thousands = true;
        else if (comma.intIndex > 0 && comma.intIndex == ns.intCount)
            ++ns.scale;
        else
            ns.tokens[comma.token] = {NumberToken::Literal, QStringLiteral(",")};
    }
    return ns;
}

QString renderNumber(const NumberSection& ns, Decimal value, bool minus)
{
    value.negative = false;
    // Each % moves the point two places right and each scaling comma three places left: 0.5 is
    // digits "5" with point 0, and under "0%" point 2 makes it 50.
    value.point += 2 * ns.percent - 3 * ns.scale;
    int exponent = 0;
    if (ns.exponent) {
        if (!value.isZero()) {
            const int wantPoint = ns.intCount > 0 ? ns.intCount : 0;
            // The mantissa gets as many integer digits as there are integer placeholders: 12345
            // has point 5, so "0.00E+00" leaves point 1 and exponent 4, written 1.23E+04.
            exponent = value.point - wantPoint;
            value.point = wantPoint;
            value = rounded(value, ns.fracCount, Halves::AwayFromZero);
            // Rounding can carry into a new digit: 9.999 under "0.00E+00" becomes 10, so the point
            // goes back to 1 and the exponent rises to 1, giving 1.00E+01.
            if (value.point > wantPoint) {
                ++exponent;
                value.point = wantPoint;
            }
        }
    } else {
        value = rounded(value, ns.fracCount, Halves::AwayFromZero);
    }
    // The percent shift moves the point of a zero too; without this reset, 0 under "0%" would be
    // padded to "00%".
    if (value.isZero())
        value.point = 0;

    std::string intDigits;
    if (value.point > 0) {
        intDigits = value.digits.substr(0, static_cast<size_t>(value.point));
        intDigits.resize(static_cast<size_t>(value.point), '0');
    }
    // Every integer placeholder from the first 0 onwards must show a digit: "#,##0" asks for at
    // least 1, "0##" for 3.
    const int minInt = ns.firstIntZero >= 0 ? ns.intCount - ns.firstIntZero : 0;
    if (static_cast<int>(intDigits.size()) < minInt)
        intDigits.insert(0, static_cast<size_t>(minInt) - intDigits.size(), '0');
    const int n = static_cast<int>(intDigits.size());

    std::string frac(static_cast<size_t>(ns.fracCount), '0');
    for (int k = 0; k < ns.fracCount; ++k) {
        // An index outside the stored digits stands for a zero: 0.05 is digits "5" with point -1,
        // so k = 0 keeps its '0' and k = 1 takes the 5.
        const int index = value.point + k;
        if (index >= 0 && index < static_cast<int>(value.digits.size()))
            frac[static_cast<size_t>(k)] = value.digits[static_cast<size_t>(index)];
    }
    // Decimals show up to the last 0 placeholder, or further up to the last nonzero digit: under
    // "0.0##", 1 gives 1.0 and 1.25 gives 1.25.
    int fracShown = ns.lastFracZero + 1;
    for (int k = ns.fracCount - 1; k >= fracShown; --k)
        if (frac[static_cast<size_t>(k)] != '0') {
            fracShown = k + 1;
            break;
        }

    QString out = minus ? QStringLiteral("-") : QString();
    auto emitDigit = [&](int t) {
        out += QLatin1Char(intDigits[static_cast<size_t>(t)]);
        // Groups are counted from the right end of the number, so the place of the comma within
        // the format does not matter.
        const int r = n - 1 - t;
        if (ns.thousands && r > 0 && r % 3 == 0)
            out += QLatin1Char(',');
    };
    int intSlot = 0, fracSlot = 0;
    for (const NumberToken& token : ns.tokens) {
        switch (token.type) {
        case NumberToken::Literal:
            out += token.text;
            break;
        case NumberToken::IntDigit:
            // The first placeholder also writes the digits that exceed the placeholders: with 7
            // digits and 4 placeholders it writes 4, the others one each. With fewer digits than
            // placeholders, the leftmost ones write nothing. Literals between placeholders thus
            // keep their place, as in "000-0000".
            if (intSlot == 0) {
                for (int t = 0; t <= n - ns.intCount; ++t)
                    emitDigit(t);
            } else {
                const int t = n - ns.intCount + intSlot;
                if (t >= 0)
                    emitDigit(t);
            }
            ++intSlot;
            break;
        case NumberToken::Point:
            // With no integer placeholder to carry them, the integer digits go out just before the
            // point: 12.5 under ".00" gives 12.50, and 0.5 gives .50.
            if (ns.intCount == 0)
                for (int t = 0; t < n; ++t)
                    emitDigit(t);
            out += QLatin1Char('.');
            break;
        case NumberToken::FracDigit:
            if (fracSlot < fracShown)
                out += QLatin1Char(frac[static_cast<size_t>(fracSlot)]);
            ++fracSlot;
            break;
        case NumberToken::Exponent:
            out += ns.exponentChar;
            if (exponent < 0)
                out += QLatin1Char('-');
            else if (ns.exponentPlus)
                out += QLatin1Char('+');
            // The zeros set a minimum width only; a longer exponent is written in full.
            out += QString::number(std::abs(exponent)).rightJustified(ns.exponentZeros, QLatin1Char('0'));
            break;
        case NumberToken::Skip:
            break;
        }
    }
    return out;
}

} // namespace

// Writes `out` only when it answers Number. Integers go straight to digits without passing through
// a double, and True counts as -1. Text is the last resort, tried once dateFromVariant has
// declined the value.
NumberSource toNumber(const QVariant& value, NumberValue& out)
{
    if (isNullValue(value))
        return NumberSource::Null;
    const int type = value.typeId();
    VbDate date;
    if (type == QMetaType::Bool)
        out = numberValue(fromSigned(value.toBool() ? -1 : 0));
    else if (isSignedInteger(type))
        out = numberValue(fromSigned(value.toLongLong()));
    else if (isUnsignedInteger(type))
        out = numberValue(fromUnsigned(value.toULongLong(), false));
    else if (type == QMetaType::Float)
        out = numberValue(fromFloat(value.toFloat()));
    else if (type == QMetaType::Double)
        out = numberValue(fromDouble(value.toDouble()));
    else if (dateFromVariant(value, date))
        out = numberValue(fromDouble(serialFromDate(date)));
    else {
        double d = 0.0;
        if (!parseNumberText(textOf(value), d))
            return NumberSource::NotANumber;
        out = numberValue(fromDouble(d));
    }
    return NumberSource::Number;
}

// Sections are positive;negative;zero;null. An explicit negative section brings its own sign
// (parentheses, a blank) and no "-" is added. The section follows the unrounded value, so
// -0.001 under "#,##0.00;(#,##0.00)" shows "(0.00)" and under "0.00" shows "-0.00", as VB does.
QString formatNumber(const QVariant& value, const QString& format)
{
    const QStringList sections = splitSections(format);
    NumberValue number;
    switch (toNumber(value, number)) {
    case NumberSource::Null:
        // The null section is rendered with a zero value, so literal text appears as written and a
        // 0 placeholder in it shows 0.
        return sections.size() >= 4 ? renderNumber(parseNumberSection(sections[3]), Decimal{}, false) : QString();
    case NumberSource::NotANumber:
        // Text that is no number comes back unchanged, whatever the format says.
        return textOf(value);
    case NumberSource::Number:
        break;
    }
    QString section = sections[0];
    bool minus = false;
    // An empty zero or negative section falls back to the first one, and for a negative value that
    // fallback is what brings the "-".
    if (number.zero) {
        if (sections.size() >= 3 && !sections[2].isEmpty())
            section = sections[2];
    } else if (number.negative) {
        if (sections.size() >= 2 && !sections[1].isEmpty())
            section = sections[1];
        else
            minus = true;
    }
    return renderNumber(parseNumberSection(section), number.decimal, minus);
}

} // namespace vb::detail
