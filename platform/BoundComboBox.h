#pragma once

#include <QComboBox>

namespace tv {

// A combo box bound to a column by its text (Tag "cbo"). Choices made by the user are reported
// as userEdited; selections made by code are not.
class BoundComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit BoundComboBox(QWidget* parent = nullptr);

    QString boundText() const { return currentText(); }
    // Shows the item with that text (letter case ignored); an editable box takes any text,
    // another one shows no item when none matches.
    void setBoundText(const QString& text);
    void clearSelection() { setCurrentIndex(-1); }

signals:
    void userEdited();
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace tv
