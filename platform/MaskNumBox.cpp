#include "platform/MaskNumBox.h"

#include "core/VbFormat.h"
#include "platform/SelectOnFocus.h"

#include <QFocusEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QValidator>
#include <cmath>

namespace tv {

namespace {

// Accepts what the box's settings allow: the starts of a plain figure while it is typed, and a
// whole displayed figure when one is pasted.
class NumValidator : public QValidator {
public:
    explicit NumValidator(MaskNumBox* box) : QValidator(box), m_box(box) {}

    State validate(QString& input, int&) const override
    {
        if (input.trimmed().isEmpty())
            return Acceptable;
        const auto parsed = MaskNumBox::parse(input);
        if (!parsed)
            return Invalid;
        if (parsed->value < 0 || input.contains(QLatin1Char('-')) || input.contains(QLatin1Char('('))) {
            if (!m_box->allowNegative())
                return Invalid;
        }
        if (parsed->intDigits > m_box->integerDigits() || parsed->decDigits > m_box->decimals())
            return Invalid;
        if (m_box->decimals() == 0 && input.contains(QLatin1Char('.')))
            return Invalid;
        if (!parsed->complete)
            return parsed->plain ? Intermediate : Invalid;
        return Acceptable;
    }

private:
    MaskNumBox* m_box;
};

QString digitsOnly(QString s)
{
    s.remove(QLatin1Char(','));
    return s;
}

int significantIntDigits(const QString& digits)
{
    int i = 0;
    while (i < digits.size() && digits.at(i) == QLatin1Char('0'))
        ++i;
    return int(digits.size()) - i;
}

} // namespace

MaskNumBox::MaskNumBox(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new NumValidator(this));
    connect(this, &QLineEdit::textEdited, this, &MaskNumBox::onTextEdited);
}

void MaskNumBox::setDisplayFormat(const QString& format)
{
    m_format = format;
    showValue();
}

void MaskNumBox::setDecimals(int decimals)
{
    m_decimals = qMax(0, decimals);
}

void MaskNumBox::setIntegerDigits(int digits)
{
    m_integerDigits = qBound(1, digits, 15);
}

void MaskNumBox::setAllowNegative(bool allow)
{
    m_allowNegative = allow;
}

double MaskNumBox::maximum() const
{
    return std::pow(10.0, m_integerDigits) - std::pow(10.0, -m_decimals);
}

QVariant MaskNumBox::variantValue() const
{
    return m_value ? QVariant(*m_value) : QVariant();
}

void MaskNumBox::setValue(double value)
{
    assign(value);
}

void MaskNumBox::clearValue()
{
    assign(std::nullopt);
}

bool MaskNumBox::setValueText(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        assign(std::nullopt);
        return true;
    }
    const auto parsed = parse(text);
    if (parsed && parsed->complete) {
        assign(parsed->value);
        return true;
    }
    bool ok = false;
    const double number = vb::CDbl(text, &ok);
    if (!ok)
        return false;
    assign(number);
    return true;
}

std::optional<MaskNumBox::Parsed> MaskNumBox::parse(const QString& text)
{
    static const QRegularExpression plainRe(QStringLiteral("^\\s*([-+]?)(\\d*)(?:(\\.)(\\d*))?\\s*$"));
    static const QRegularExpression shownRe(
        QStringLiteral("^\\s*(\\()?\\s*([-+]?)\\s*(\\d{1,3}(?:,\\d{3})+|\\d+)?(?:\\.(\\d*))?\\s*(\\))?\\s*$"));
    Parsed result;
    QString sign, intPart, decPart;
    bool hasPoint = false;
    bool parenthesised = false;
    const auto plain = plainRe.match(text);
    if (plain.hasMatch()) {
        sign = plain.captured(1);
        intPart = plain.captured(2);
        hasPoint = !plain.captured(3).isEmpty();
        decPart = plain.captured(4);
    } else {
        const auto shown = shownRe.match(text);
        if (!shown.hasMatch())
            return std::nullopt;
        const bool open = !shown.captured(1).isEmpty();
        const bool close = !shown.captured(5).isEmpty();
        if (open != close)
            return std::nullopt;
        parenthesised = open;
        sign = shown.captured(2);
        if (parenthesised && !sign.isEmpty())
            return std::nullopt;
        intPart = digitsOnly(shown.captured(3));
        decPart = shown.captured(4);
        hasPoint = text.contains(QLatin1Char('.'));
        result.plain = false;
        if (intPart.isEmpty() && decPart.isEmpty())
            return std::nullopt;
    }
    result.intDigits = significantIntDigits(intPart);
    result.decDigits = int(decPart.size());
    result.complete = !(intPart.isEmpty() && decPart.isEmpty());
    const bool negative = parenthesised || sign == QLatin1String("-");
    QString number = intPart.isEmpty() ? QStringLiteral("0") : intPart;
    if (hasPoint && !decPart.isEmpty())
        number += QLatin1Char('.') + decPart;
    bool ok = false;
    const double magnitude = QLocale::c().toDouble(number, &ok);
    if (!ok)
        return std::nullopt;
    result.value = negative ? -magnitude : magnitude;
    result.plainText = (negative ? QStringLiteral("-") : QString()) + (intPart.isEmpty() ? QStringLiteral("0") : intPart) +
                       (hasPoint ? QStringLiteral(".") + decPart : QString());
    return result;
}

QString MaskNumBox::editText() const
{
    if (!m_value)
        return {};
    const double v = *m_value;
    // Show the decimals of the format when they hold the whole value, else every digit it has.
    const QString fixed = QString::number(v, 'f', m_decimals);
    if (QLocale::c().toDouble(fixed) == v)
        return fixed;
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

QString MaskNumBox::formattedText() const
{
    if (!m_value)
        return {};
    return vb::Format(*m_value, m_format);
}

void MaskNumBox::assign(std::optional<double> value)
{
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    if (changed)
        emit valueChanged(this->value());
}

void MaskNumBox::showValue()
{
    const QString shown = m_editing ? editText() : formattedText();
    if (text() != shown) {
        setText(shown);
        // A value written while the box is edited is selected, so typing replaces it.
        if (m_editing)
            selectAll();
    }
}

void MaskNumBox::onTextEdited(const QString& text)
{
    std::optional<double> value;
    if (!text.trimmed().isEmpty()) {
        const auto parsed = parse(text);
        value = parsed ? parsed->value : 0.0;
        if (parsed && !parsed->plain) {
            // A pasted figure is shown as the plain digits it holds, as if typed.
            setText(parsed->plainText);
        }
    }
    const bool changed = value != m_value;
    m_value = value;
    if (changed)
        emit valueChanged(this->value());
    emit userEdited();
}

void MaskNumBox::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_editing = true;
    showValue();
    selectAllOnFocus(*this, *event);
    emit gotFocus();
}

void MaskNumBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;  // the context menu: the user is still editing
    m_editing = false;
    showValue();
}

} // namespace tv
