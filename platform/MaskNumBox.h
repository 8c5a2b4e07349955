#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

namespace tv {

class MaskNumBoxTip;

// The masked numeric box of the entry pages. It holds a number (or nothing), shows it in its
// display format when it does not have the focus and as plain digits while it is edited, and
// tells user edits (userEdited) apart from values written by code (setValue and friends).
// A typed or pasted text is judged whole: it is stored as the figure it writes, rounded to the
// box's decimals, or refused visibly (red frame, tool tip, `refused`) while the box keeps the
// value it held before the figure was begun. No keystroke is dropped, so a refused character
// never changes what the rest of the figure means. Left, the box shows the value it kept again,
// without the refusal's frame and tips; a save tells the refusal once, and then no more.
class MaskNumBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(int integerDigits READ integerDigits WRITE setIntegerDigits)
    Q_PROPERTY(bool allowNegative READ allowNegative WRITE setAllowNegative)

public:
    static constexpr const char* kDefaultFormat = "#,##0.00;(#,##0.00)";

    explicit MaskNumBox(QWidget* parent = nullptr);
    ~MaskNumBox() override;

    // Display format in VB's Format syntax, e.g. "#,##0.00;(#,##0.00)" or "#,##0;(#,##0)".
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format);
    // The decimals a display format shows: the digit places after the point of its first
    // section ("#,##0.00;(#,##0.00)" 2, "#,##0" 0).
    static int formatDecimals(const QString& format);
    // Decimals a typed figure is rounded to, and digits it may have before the point.
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    int integerDigits() const { return m_integerDigits; }
    void setIntegerDigits(int digits);
    bool allowNegative() const { return m_allowNegative; }
    void setAllowNegative(bool allow);
    // The largest figure the box takes from the user (9999999.99 for seven digits, two decimals).
    double maximum() const;

    // The number held; 0 when the box is empty.
    double value() const { return m_value.value_or(0.0); }
    bool isEmpty() const { return !m_value.has_value(); }
    // The number, or Null when the box is empty.
    QVariant variantValue() const;

    // Code writes: never reported as user edits.
    void setValue(double value);
    void clearValue();
    // Reads "1,234.50", "(12.00)", "-12", "12.5" or "" (empty); false when the text is no number.
    bool setValueText(const QString& text);

    // The plain text shown while the box is edited ("1234.50", "-12.00").
    QString editText() const;
    // The text shown without the focus: the value in the display format, "" when empty.
    QString formattedText() const;

    // Why the user's last figure was refused; empty when it was not. Shown at the box while the
    // figure stands in it; once the box is left and shows its kept value again, kept until a
    // save has told it (refusalTold), the next accepted edit or a code write.
    QString refusal() const { return m_refusal; }
    // A save told the user the refusal: it is not told again once the box shows its kept value.
    void refusalTold();

    // Reads a text as the box understands it: plain digits with an optional sign and decimal
    // point, or a displayed figure with thousands separators and a negative in parentheses.
    // Starts of either ("-", "(12", "1,2") come back incomplete; nullopt when no figure
    // can begin so.
    struct Parsed {
        bool complete = false;  // false for "", "-", "(12", "1,2" and other starts of a figure
        double value = 0.0;     // the figure as written, unrounded
        bool negative = false;  // a minus sign or parentheses
        QString intPart;        // the digits before the point, without separators
        QString decPart;        // the digits after it
    };
    static std::optional<Parsed> parse(const QString& text);

signals:
    // Every change of the content made by the user: typing, pasting, cutting, clearing, undo.
    void userEdited();
    // Every change of the value, by the user or by code.
    void valueChanged(double value);
    void gotFocus();
    // The user's figure was refused, with the reason shown at the box.
    void refused(const QString& reason);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What a text means to this box, with its settings.
    struct Judgement {
        enum Kind { Empty, Figure, Unfinished, Refused } kind = Empty;
        double value = 0.0;
        QString why;
    };
    Judgement judge(const QString& text) const;

    void onTextEdited(const QString& text);
    void noteFigureStart();
    void setRefusal(const QString& why);
    void showRefusalState();
    void showRefusalTip();
    void hideRefusalTip();
    void showValue();
    void assign(std::optional<double> value);

    QString m_format = QString::fromLatin1(kDefaultFormat);
    int m_decimals = 2;
    int m_integerDigits = 7;
    bool m_allowNegative = true;
    std::optional<double> m_value;
    // The value before the figure now being typed began: what a refused figure leaves.
    std::optional<double> m_kept;
    // The next edit replaces the whole text (all of it selected, or none there).
    bool m_startsFigure = true;
    QString m_refusal;
    bool m_refusalShown = false;  // the refused figure stands in the box
    bool m_refusalTold = false;
    QString m_ownToolTip;
    bool m_toolTipReplaced = false;
    // The reason shown under the box while it has the focus.
    QPointer<MaskNumBoxTip> m_tip;
    bool m_editing = false;
};

} // namespace tv
