#pragma once

#include "shell/PriorYear.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The justification of a prior-year correction on a form's status row: reason, note and mark.
// Required mode (a corrected screen closing) cannot be left without a reason and note; it only
// asks, and its caller writes the answer once the dialog has closed.
class frmCORRECTION_REASON : public QDialog {
    Q_OBJECT
public:
    explicit frmCORRECTION_REASON(int formNo, bool required, QWidget* parent = nullptr);

    // Creates the dialog for the form and shows it modally through the prompt service.
    static void showFor(int formNo, bool required, QWidget* parent = nullptr);
    // Shows the dialog in required mode and answers what the user gave; writes nothing.
    static tv::CorrectionAnswer askRequired(int formNo, QWidget* parent = nullptr);
    // Marks the form's status row of the current LEA corrected with the reason and note.
    static void storeReason(int formNo, int reasonCode, const QString& note);

    static constexpr int kMaxNoteLength = 1000;

    QComboBox* cboRCode = nullptr;
    QPlainTextEdit* txtnotes = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

    bool isChanged() const { return m_changed; }

protected:
    void reject() override;  // Esc presses Close
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    bool SaveCorrectionReason();
    // Both a reason chosen and a note written: what a reason can be saved with.
    bool reasonGiven() const;
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void reset();
    // The status rows the save (or delete) updates, by the listed LEA kind.
    static QString schoolCondition(QVariantList& params);

    int m_formNo;
    bool m_required;
    bool m_changed = false;
    bool m_closing = false;
    tv::CorrectionAnswer m_answer;
};
