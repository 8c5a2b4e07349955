#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tv::report {
class PageModel;
}

// The operation log window: the log of a long run, which the user reads, saves as a text file
// or prints. TransferStatus shows a new one, modally, for every log once install() has run.
class frmStatus : public QDialog {
    Q_OBJECT

public:
    explicit frmStatus(QWidget* parent = nullptr);

    // Makes TransferStatus show its log in this window.
    static void install();

    void setLog(const QString& logText);
    // The log as the text box holds it, line breaks as "\n".
    QString log() const;

    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    // The printed log: one line of text per line of the log, a new page when one is full.
    static tv::report::PageModel printedLog(const QString& logText);
    // "Status  \ FY \ period \ county", with the district for district and charter users and
    // the school for charter users, from the global context.
    static QString caption();
    // The label above the log: "Status for " and the parts of the caption the context holds.
    static QString statusFor();

    QLabel* lblStatusFor = nullptr;
    QPlainTextEdit* txtStatus = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void Form_Load();
    // Writes the file, asking to try again while it cannot be written.
    void writeFile(const QString& path);
};
