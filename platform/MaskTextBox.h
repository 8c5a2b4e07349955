#pragma once

#include <QLineEdit>
#include <QString>

namespace tv {

// A text box of the entry pages, optionally with an input mask. It selects its whole text when
// it takes the focus and reports user edits (userEdited) apart from writes made by code.
class MaskTextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskTextBox(QWidget* parent = nullptr);

    // The characters the user may put in (0: no limit; not for a box with an input mask). A
    // keystroke past it is refused; a paste or drop is cut to what still fits
    // (platform/TextRoom.h), which the box tells by textCut.
    void setLimit(int length) { m_limit = length; }
    int limit() const { return m_limit; }

signals:
    void userEdited();
    void gotFocus();
    // A text put in was longer than the room left: only what fits went in.
    void textCut(int limit, bool atWord);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void edited(const QString& now);

    int m_limit = 0;
    QString m_shown;  // the text as the last change left it
};

} // namespace tv
