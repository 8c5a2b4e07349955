#include "platform/MaskNumBox.h"
#include "platform/MaskNumBoxTip.h"

#include "platform/VbFormat.h"
#include "platform/AccessibleControls.h"
#include "platform/SelectOnFocus.h"

#include <QFocusEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace tv {

namespace {

const QColor kRefusedFrame(200, 0, 0);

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

// Rounds typed digits to `decimals` places, halves away from zero as the display format rounds,
// on the digits themselves so 2.675 is the half the user wrote.
void roundDigits(QString& intPart, QString& decPart, int decimals)
{
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    if (decPart.size() <= decimals)
        return;
    const bool up = decPart.at(decimals) >= QLatin1Char('5');
    decPart.truncate(decimals);
    if (!up)
        return;
    QString digits = intPart + decPart;
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits.at(i) == QLatin1Char('9'))
        digits[i--] = QLatin1Char('0');
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(digits.at(i).unicode() + 1);
    intPart = digits.left(digits.size() - decimals);
    decPart = digits.right(decimals);
}

// The figure as the message quotes it; a long paste is cut short.
QString quoted(const QString& text)
{
    QString t = text.simplified();
    if (t.size() > 24)
        t = t.left(23) + QChar(0x2026);
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

MaskNumBox::~MaskNumBox()
{
    delete m_tip;
}

MaskNumBox::MaskNumBox(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, &MaskNumBox::onTextEdited);
    // Emitted after textEdited, so onTextEdited still sees the selection the edit replaced.
    connect(this, &QLineEdit::selectionChanged, this, &MaskNumBox::noteFigureStart);
}

void MaskNumBox::setDisplayFormat(const QString& format)
{
    m_format = format;
    showValue();
}

int MaskNumBox::formatDecimals(const QString& format)
{
    const QString first = format.section(QLatin1Char(';'), 0, 0);
    const qsizetype point = first.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int places = 0;
    for (const QChar c : first.mid(point + 1))
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            ++places;
    return places;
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
    // A displayed figure whose last thousands group is not yet full.
    static const QRegularExpression startRe(
        QStringLiteral("^\\s*(\\()?\\s*([-+]?)\\s*\\d{1,3}(?:,\\d{3})*,\\d{0,2}\\s*$"));
    Parsed result;
    QString sign;
    bool parenthesised = false;
    const auto plain = plainRe.match(text);
    if (plain.hasMatch()) {
        sign = plain.captured(1);
        result.intPart = plain.captured(2);
        result.decPart = plain.captured(4);
        result.complete = !(result.intPart.isEmpty() && result.decPart.isEmpty());
    } else if (const auto shown = shownRe.match(text); shown.hasMatch()) {
        const bool open = !shown.captured(1).isEmpty();
        const bool close = !shown.captured(5).isEmpty();
        parenthesised = open;
        sign = shown.captured(2);
        result.intPart = digitsOnly(shown.captured(3));
        result.decPart = shown.captured(4);
        const bool digits = !(result.intPart.isEmpty() && result.decPart.isEmpty());
        if ((close && !open) || (close && !digits) || (parenthesised && !sign.isEmpty()))
            return std::nullopt;
        // An open parenthesis not yet closed is a negative still being typed.
        result.complete = open == close && digits;
    } else if (const auto start = startRe.match(text); start.hasMatch()) {
        if (!start.captured(1).isEmpty() && !start.captured(2).isEmpty())
            return std::nullopt;
        result.negative = !start.captured(1).isEmpty() || start.captured(2) == QLatin1String("-");
        return result;
    } else {
        return std::nullopt;
    }
    result.negative = parenthesised || sign == QLatin1String("-");
    if (!result.complete)
        return result;
    QString number = result.intPart.isEmpty() ? QStringLiteral("0") : result.intPart;
    if (!result.decPart.isEmpty())
        number += QLatin1Char('.') + result.decPart;
    bool ok = false;
    const double magnitude = QLocale::c().toDouble(number, &ok);
    if (!ok)
        return std::nullopt;
    result.value = result.negative ? -magnitude : magnitude;
    return result;
}

MaskNumBox::Judgement MaskNumBox::judge(const QString& text) const
{
    Judgement j;
    if (text.trimmed().isEmpty())
        return j;
    const auto parsed = parse(text);
    j.kind = Judgement::Refused;
    if (!parsed) {
        j.why = tr("%1 is not a number. The box keeps its previous value.").arg(quoted(text));
        return j;
    }
    if (parsed->negative && !m_allowNegative) {
        j.why = tr("%1 is negative, and this box takes no negative figures. The box keeps its previous value.")
                    .arg(quoted(text));
        return j;
    }
    if (!parsed->complete) {
        j.kind = Judgement::Unfinished;
        j.why = tr("%1 is not a complete number. The box keeps its previous value.").arg(quoted(text));
        return j;
    }
    QString intPart = parsed->intPart;
    QString decPart = parsed->decPart;
    roundDigits(intPart, decPart, m_decimals);
    if (significantIntDigits(intPart) > m_integerDigits) {
        j.why = tr("%1 is too large: this box takes at most %2 digits before the decimal point. "
                   "The box keeps its previous value.")
                    .arg(quoted(text))
                    .arg(m_integerDigits);
        return j;
    }
    const QString number = decPart.isEmpty() ? intPart : intPart + QLatin1Char('.') + decPart;
    const double magnitude = QLocale::c().toDouble(number);
    j.kind = Judgement::Figure;
    // A negative that rounds to nothing is plain zero, not "(0.00)".
    j.value = parsed->negative && magnitude != 0.0 ? -magnitude : magnitude;
    return j;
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
    m_kept = value;
    setRefusal({});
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
    noteFigureStart();
}

void MaskNumBox::onTextEdited(const QString& text)
{
    if (m_startsFigure)
        m_kept = m_value;
    const Judgement j = judge(text);
    std::optional<double> value = m_kept;
    if (j.kind == Judgement::Empty)
        value.reset();
    else if (j.kind == Judgement::Figure)
        value = j.value;
    // A figure still being typed is not refused yet; leaving the box unfinished is.
    setRefusal(j.kind == Judgement::Refused ? j.why : QString());
    noteFigureStart();
    const bool changed = value != m_value;
    m_value = value;
    if (changed)
        emit valueChanged(this->value());
    emit userEdited();
}

void MaskNumBox::noteFigureStart()
{
    m_startsFigure = selectedText() == text();
}

void MaskNumBox::setRefusal(const QString& why)
{
    // Set while the refused text stands in the box: it is shown there, framed.
    const bool shown = !why.isEmpty();
    if (why == m_refusal && shown == m_refusalShown)
        return;
    m_refusal = why;
    m_refusalTold = false;
    m_refusalShown = shown;
    showRefusalState();
    if (shown)
        emit refused(why);
}

void MaskNumBox::refusalTold()
{
    m_refusalTold = true;
    if (!m_refusalShown)
        setRefusal({});
}

void MaskNumBox::showRefusalState()
{
    // The frame, the reason as the box's tip and the reason under it stand while the refused
    // figure stands in the box, and go when the box shows the value it kept.
    if (m_refusalShown && !m_toolTipReplaced) {
        m_ownToolTip = toolTip();
        m_toolTipReplaced = true;
    }
    if (m_refusalShown) {
        setToolTip(m_refusal);
    } else if (m_toolTipReplaced) {
        setToolTip(m_ownToolTip);
        m_toolTipReplaced = false;
    }
    update();
    showRefusalTip();
}

void MaskNumBox::showRefusalTip()
{
    if (!m_refusalShown || !isVisible() || !hasFocus()) {
        hideRefusalTip();
        return;
    }
    if (!m_tip)
        m_tip = new MaskNumBoxTip(*this);
    m_tip->showReason(m_refusal);
}

void MaskNumBox::hideRefusalTip()
{
    if (m_tip)
        m_tip->hide();
}

void MaskNumBox::hideEvent(QHideEvent* event)
{
    QLineEdit::hideEvent(event);
    hideRefusalTip();
}

void MaskNumBox::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (!m_refusalShown)
        return;
    QPainter painter(this);
    painter.setPen(QPen(kRefusedFrame, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void MaskNumBox::focusInEvent(QFocusEvent* event)
{
    if (m_editing && event->reason() == Qt::PopupFocusReason) {
        // Back from its context menu or a menu: the figure being typed stays as it is.
        QLineEdit::focusInEvent(event);
        showRefusalTip();
        return;
    }
    // The selections of taking the focus are told with the focus (see selectAllOnFocus).
    withoutTellingSelection([&] {
        QLineEdit::focusInEvent(event);
        m_editing = true;
        m_kept = m_value;
        showValue();
        selectAllOnFocus(*this, *event);
    });
    emit gotFocus();
}

void MaskNumBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason) {
        hideRefusalTip();
        return;  // the context menu, the menu bar: the user is still editing
    }
    m_editing = false;
    m_kept = m_value;
    // The box shows the value it kept again: the refused figure's frame and reasons go. A save
    // still tells why the figure typed was not taken, once; once told, nothing is left.
    const Judgement j = judge(text());
    const QString untold = j.kind == Judgement::Unfinished ? j.why : m_refusalTold ? QString() : m_refusal;
    m_refusal = untold;
    m_refusalTold = false;
    m_refusalShown = false;
    showRefusalState();
    if (j.kind == Judgement::Unfinished)
        emit refused(j.why);
    showValue();
}

} // namespace tv
