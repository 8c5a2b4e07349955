#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace tv {

// A multi-line text box (memo): lines wrap at its width, Enter starts a new line and Tab moves
// the focus on. It selects its whole text when it takes the focus and reports user edits
// (userEdited) apart from writes made by code. Typing stops at maxLength characters, a line
// break counting as two as the stored text counts it, and a paste or drop is cut to what still
// fits (platform/TextRoom.h), which it tells by textCut; a longer text written by code is shown
// and kept whole.
class MaskMemoBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MaskMemoBox(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // A write by code: no userEdited.
    void setText(const QString& text);
    // 0: no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }
    // The length of a text as stored: a line break is two characters.
    static int storedLength(const QString& text);

signals:
    void userEdited();
    void gotFocus();
    // A text put in was longer than the room left: only what fits went in.
    void textCut(int maxLength, bool atWord);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void edited();

    QString m_shown;  // the text before the user's last keystroke
    int m_maxLength = 0;
    bool m_codeWrites = false;
};

} // namespace tv
