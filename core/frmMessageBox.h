#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The four-answer question: "&Yes" (6), "&No" (7), "Yes to &All" (1) and "N&o to All" (2).
// "&Yes" is the default button (Enter) and "&No" the cancel button: Esc and the window's close
// answer No.
class frmMessageBox : public QDialog {
    Q_OBJECT

public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;
    static constexpr int kYesToAll = 1;
    static constexpr int kNoToAll = 2;

    explicit frmMessageBox(QWidget* parent = nullptr);

    void setMessage(const QString& text);
    QString message() const;
    int answer() const { return m_answer; }
    // Buttons 0 to 3 of cmdAction.
    QPushButton* cmdAction(int index) const;

    // Esc and the close: the cancel button's answer.
    void reject() override;

private:
    QLabel* m_lblMessage;
    QPushButton* m_buttons[4];
    int m_answer = 0;
};
