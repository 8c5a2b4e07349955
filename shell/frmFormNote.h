#pragma once

#include "core/FormNotes.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class clsGlobalParam;

// One free-text note per entry-screen form, LEA, fiscal year and period (VELK_FORM_NOTES). Below
// it, where the LEA holds certification answers under no kind the program makes (an outside write
// or another machine stored them; no screen, report or export reads them), the window lists them
// and deletes them, which is the export's way past them.
class frmFormNote : public QDialog {
    Q_OBJECT
public:
    explicit frmFormNote(QWidget* parent = nullptr);

    // The calling screen's own context; the period clamp is written back into it.
    clsGlobalParam* GParam = nullptr;

    // Loads the note of the context's key into the box.
    void RefreshData();
    // Shows the note of the screen's form modally.
    static void ShowFormNote(clsGlobalParam& context, QWidget* parent = nullptr);

    QPlainTextEdit* txtformnote = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* lblNoKind = nullptr;             // the LEA's answers of no kind, shown only when it holds some
    QPushButton* cmdDeleteNoKind = nullptr;  // deletes them

    // Caption text and the saved (clean) text, for the screen and tests.
    QString savedText() const { return m_savedText; }
    bool isChanged() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdDeleteNoKind_Click();
    // Lists the LEA's answers of no kind, or hides the list where it holds none.
    void showNotesOfNoKind();
    // Writes the note; false when the form has no saved data ("Cannot save now!" and why).
    bool saveNote();
    bool formHasData() const;
    void activate();
    void focusText();
    QString trimmedText() const;
    tv::FormNoteKey noteKey() const;

    QString m_savedText;
    bool m_unloading = false;
};
