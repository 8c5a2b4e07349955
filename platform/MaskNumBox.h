#pragma once

#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <optional>

namespace tv {

// The masked numeric box of the entry pages. It holds a number (or nothing), shows it in its
// display format when it does not have the focus and as plain digits while it is edited, and
// tells user edits (userEdited) apart from values written by code (setValue and friends).
class MaskNumBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(int integerDigits READ integerDigits WRITE setIntegerDigits)
    Q_PROPERTY(bool allowNegative READ allowNegative WRITE setAllowNegative)

public:
    static constexpr const char* kDefaultFormat = "#,##0.00;(#,##0.00)";

    explicit MaskNumBox(QWidget* parent = nullptr);

    // Display format in VB's Format syntax, e.g. "#,##0.00;(#,##0.00)" or "#,##0;(#,##0)".
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString& format);
    // Digits the user may type after and before the decimal point.
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    int integerDigits() const { return m_integerDigits; }
    void setIntegerDigits(int digits);
    bool allowNegative() const { return m_allowNegative; }
    void setAllowNegative(bool allow);
    // The largest figure the keyboard accepts (9999999.99 for seven digits and two decimals).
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

    // Reads a text as the box understands it: plain digits with an optional sign and decimal
    // point, or a displayed figure with thousands separators and a negative in parentheses.
    // intDigits/decDigits count the digits typed before and after the point.
    struct Parsed {
        bool complete = false;  // false for "", "-", "." and other starts of a number
        double value = 0.0;
        int intDigits = 0;
        int decDigits = 0;
        bool plain = true;      // written without separators or parentheses
        QString plainText;      // the same figure as plain text, digits as typed
    };
    static std::optional<Parsed> parse(const QString& text);

signals:
    // Every change of the content made by the user: typing, pasting, cutting, clearing, undo.
    void userEdited();
    // Every change of the value, by the user or by code.
    void valueChanged(double value);
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void showValue();
    void assign(std::optional<double> value);

    QString m_format = QString::fromLatin1(kDefaultFormat);
    int m_decimals = 2;
    int m_integerDigits = 7;
    bool m_allowNegative = true;
    std::optional<double> m_value;
    bool m_editing = false;
};

} // namespace tv
