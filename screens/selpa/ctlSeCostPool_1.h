#pragma once

#include "shell/EntryPage.h"

class QLabel;

namespace tv {
class MaskDateBox;
class MaskTextBox;
}

// The one page of the extraordinary cost pool claim screen (form 100): the nonpublic school of
// the claim on six read-only lines (A-1 to A-6, written by the host from the row or the add
// dialog's choice), and the student's birth and placement dates, TOLMERA identifier, total cost
// and, for a necessary small SELPA only, the threshold, bound to SeCostPool.
class ctlSeCostPool_1 : public tv::EntryPage {
    Q_OBJECT

public:
    explicit ctlSeCostPool_1(QWidget* parent = nullptr);

    static tv::PageLayout layout();

    // The school lines.
    QString NpsName() const;
    void setNpsName(const QString& text);
    QString NPSAddress() const;
    void setNPSAddress(const QString& text);
    QString NPSCity() const;
    void setNPSCity(const QString& text);
    QString NPSState() const;
    void setNPSState(const QString& text);
    QString NPSZipCode() const;
    void setNPSZipCode(const QString& text);
    QString NpsCode() const;
    void setNpsCode(const QString& text);

    // The dates as the boxes show them, "__/__/____" when nothing is typed; the identifier as
    // typed, blanks included. The setters are code writes: they never mark the screen changed.
    QString StudentBirthDate() const;
    void setStudentBirthDate(const QString& text);
    QString StudentPlacementDate() const;
    void setStudentPlacementDate(const QString& text);
    QString TOLMERAStudentID() const;
    void setTOLMERAStudentID(const QString& text);
    double TotalNonPubSinglePlace() const;
    void setTotalNonPubSinglePlace(double value);
    double ThreSmallSELPA() const;
    void setThreSmallSELPA(double value);

    // The threshold takes input (white) only for a necessary small SELPA; otherwise it is grey
    // and Tab passes over it.
    void txtThreSmallSELPA_Enable(bool enable);

    tv::MaskDateBox* txtStudentBirthDate = nullptr;
    tv::MaskDateBox* txtStudentPlacementDate = nullptr;
    tv::MaskTextBox* txtTOLMERAStudentID = nullptr;
    QLabel* lblNPSName = nullptr;
    QLabel* lblNPSAddress = nullptr;
    QLabel* lblNPSCity = nullptr;
    QLabel* lblNPSState = nullptr;
    QLabel* lblNPSZipCode = nullptr;
    QLabel* lblNPSCode = nullptr;
};
