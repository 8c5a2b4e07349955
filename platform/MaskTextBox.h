#pragma once

#include <QLineEdit>

namespace tv {

// A text box of the entry pages, optionally with an input mask. It selects its whole text when
// it takes the focus and reports user edits (userEdited) apart from writes made by code.
class MaskTextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskTextBox(QWidget* parent = nullptr);

signals:
    void userEdited();
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace tv
