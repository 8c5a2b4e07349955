#pragma once

#include "core/clsGlobalParam.h"

#include <QDialog>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
namespace tv {
class Recordset;
}

// Set at the end of every completed copy; the tax screen clears it before it opens the dialog.
extern bool bDataCopied;

// What a two-list copy from the previous period is about: its texts, the rows it offers (each
// label with its row's key as item data) and the copy of the chosen keys, which runs inside the
// dialog's transaction and answers false when the keys matched no row of the LEA.
struct PriorPeriodCopy {
    QString module;
    QString title;
    QString leftCaption;
    QString rightCaption;
    QString copyCaption;
    QString closeQuestion;
    QString nothingCopied;   // told when the copy matched nothing
    QString failureLead;     // before the database's reason
    QString failureTail;     // after it
    bool lockedWhenEmpty = false;  // no row offered: only Close stays usable
    // "&Close" offers the copy after any move, also when the right list was emptied again (the
    // answer Yes then says there is nothing to copy and closes); otherwise only with lines to copy.
    bool closeAsksWhenEmptied = false;
    std::function<QVector<QPair<QString, QVariant>>(const clsGlobalParam&)> load;
    std::function<bool(clsGlobalParam&, const QVariantList& keys)> copy;
};

// "District List": carries the LEA's P-1 tax rows of the districts of residence moved into the
// right list over to P-2, in one transaction: a P-2 row with a copied row's key is replaced,
// the period's certification keys are renewed and the status row records the form checked.
// Each entry carries its district code as item data.
class frmTaxCopy : public QDialog {
    Q_OBJECT

public:
    explicit frmTaxCopy(const clsGlobalParam& context, QWidget* parent = nullptr);
    // The same dialog for another table's copy.
    frmTaxCopy(const clsGlobalParam& context, PriorPeriodCopy setup, QWidget* parent = nullptr);

    static PriorPeriodCopy taxCopy();

    // For a setup's copy: the row of `table` chosen by `condition` (the text after the table's
    // name, "WHERE ...") with `priorValues` replaces the one chosen with `currentValues`, as a row
    // of `period`. False when the prior period holds no such row (nothing is written then).
    static bool copyRowToPeriod(const QString& table, const QString& condition, const QVariantList& priorValues,
                                const QVariantList& currentValues, int period);
    // The end of a setup's copy: the period's rows of `table` keyed again and stored, the context
    // stamped with the change (with `checked` also as the check) and the form's status recorded.
    static void recordCopy(clsGlobalParam& context, const QString& table, tv::Recordset& period, bool checked,
                           bool editCheck);

    // The copy of the right list's districts; false when nothing was copied.
    bool cmdAddNew_Click();
    void cmdCancel_Click();

    void MoveSchoolsRightTax();
    void MoveAllSchoolsRightTax();
    void MoveSchoolsLeftTax();
    void MoveAllSchoolsLeftTax();

    QLabel* Label1 = nullptr;
    QListWidget* lstSchools = nullptr;
    QPushButton* cmdRightAll = nullptr;
    QPushButton* cmdRight = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdLeftAll = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* lstSelected = nullptr;
    QPushButton* cmdAddNew = nullptr;
    QPushButton* cmdCancel = nullptr;

    bool changed() const { return m_changed; }

public slots:
    // Escape ends as "&Close" does, offering the copy first.
    void reject() override;

private:
    void LoadPriorPeriodRows();
    static bool copyTaxRows(clsGlobalParam& context, const QVariantList& districts);
    // Inserts the current row of `source` into `table` as a row of `period`.
    static void insertIntoPeriod(const QString& table, const tv::Recordset& source, int period);
    void move(QListWidget* from, QListWidget* to, bool all);

    clsGlobalParam GParam;
    PriorPeriodCopy m_setup;
    bool m_changed = false;
    bool m_closing = false;
};
