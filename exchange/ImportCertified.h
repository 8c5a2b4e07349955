#pragma once

#include "exchange/import/ImportRows.h"
#include "exchange/import/PrivateCopy.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace tv {
class Connection;
class DbError;
class Recordset;
}

namespace tv::import {
class LogonRules;
struct ImportGroup;
}

// The certified-data import, without widgets: the chosen exchange file is unsealed into a
// private copy (exchange/import/PrivateCopy), checked whole by the declared checks
// (exchange/import/ImportChecks), and only then written in one transaction
// (exchange/import/ImportWriter). A refused file, or a failure anywhere in the write, leaves the
// working database as it was; the copy goes at every ending. Questions and progress go through
// the two functions the screen sets.
class ImportRun {
public:
    using Context = tv::import::RunContext;
    using CannotCopy = tv::import::PrivateCopy::CannotCopy;

    ImportRun(tv::Connection& working, Context context, QString password);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // Unseals and checks the file; false when it must not be imported (refusal() says why).
    // Throws CannotCopy when no private copy can be made.
    bool bDatabaseValid(const QString& chosenFile);
    // The chosen file's name, the table, row and reason of the refusal.
    QString refusal() const { return m_refusal; }

    // Asks about the groups whose rows are stored already, then copies the accepted file into
    // the working database in one transaction and appends the log blocks. False, with nothing
    // written, when the stored rows a question rested on changed before the write (refusal()
    // says which). Throws (after the rollback) when anything fails; the copy is gone then too.
    bool ImportCertified(QString& strLog, const QDateTime& strImportTime);

    // The four-answer question: 6 Yes, 7 No, 1 Yes to All, 2 No to All; any other answer is taken
    // as No. Unset: No.
    std::function<int(const QString& message, const QString& caption)> ask;
    // Told after each group is looked up or written, for the screen to show its progress.
    std::function<void()> progress;
    // Called once the questions are answered, before the write begins: the screen's backup.
    // False stops the run with nothing written (refusal() is then empty).
    std::function<bool()> beforeWrite;
    // Tests inject a failure at a named stage: "copy folder" (the private folder made, its lock
    // not yet), "group" (after each group's rows), "resets", "notes", "commit".
    std::function<void(const QString& stage)> faultHook;

    // The refusal text the screen shows for every refused file.
    static QString refusalText();
    static int GetFormECtype(const QString& formName);
    // The form's display name in the catalogue, or empty.
    QString getFormDetails(const QString& formName) const;
    static QString cdsCode(qint64 district, qint64 school) { return tv::import::cdsCode(district, school); }
    static qint32 joinedCertificate(const QVector<qint32>& keys);
    // Certificate number and record count of a two-table form over its parent rows of one LEA
    // now in the working database.
    qint32 twoTableCertificate(const QString& parentUpper, tv::Recordset& parentRows, int& count);

    static void removeStaleCopies() { tv::import::PrivateCopy::removeStaleCopies(); }
    // Where the unsealed copy lies while the run holds it (empty otherwise).
    QString copyPath() const { return m_copy ? m_copy->path() : QString(); }

private:
    void stage(const QString& name) const;
    void discardCopy();
    void refuse(QString why);
    QString certificateRefusalText(const tv::import::CertificateRefusal& r) const;
    // Whether a refusal of the database while the copy is read is the file's fault: any but a
    // refusal as damaged, and that one only where the working database was found sound.
    bool isFileFault(const tv::DbError& e) const;
    // What a refusal of the database while the copy is read says of the file.
    static QString fileFault(const tv::DbError& e);

    tv::Connection& m_working;
    Context m_ctx;
    QString m_password;
    QString m_refusal;
    QString m_chosenName;  // the chosen file's name, for the refusals
    std::unique_ptr<tv::import::PrivateCopy> m_copy;
    std::unique_ptr<tv::import::LogonRules> m_rules;
    QVector<tv::import::ImportRow> m_rows;
    QHash<int, QString> m_leftOut;  // import rows left out of a corrections import, with their lines
};
