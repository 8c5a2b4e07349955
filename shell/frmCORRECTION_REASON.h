#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The justification of a prior-year correction on a form's status row: reason, note and mark.
// Required mode (a corrected screen closing) cannot be left without a saved reason and note.
class frmCORRECTION_REASON : public QDialog {
    Q_OBJECT
public:
    explicit frmCORRECTION_REASON(int formNo, bool required, QWidget* parent = nullptr);

    // Creates the dialog for the form and shows it modally through the prompt service.
    static void showFor(int formNo, bool required, QWidget* parent = nullptr);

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
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void reset();
    // The status rows the save (or delete) updates, by the listed LEA kind.
    QString schoolCondition(bool forDelete, QVariantList& params) const;

    int m_formNo;
    bool m_required;
    bool m_changed = false;
    bool m_closing = false;
};
