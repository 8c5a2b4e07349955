#include "exchange/ImportCertified.h"

#include "core/DamagedWhileRunning.h"
#include "exchange/ExportFileName.h"
#include "exchange/import/Certificates.h"
#include "exchange/import/ImportChecks.h"
#include "exchange/import/ImportWriter.h"
#include "exchange/import/LogonRules.h"
#include "platform/Connection.h"

#include <QFileInfo>

using namespace tv::import;

ImportRun::ImportRun(tv::Connection& working, Context context, QString password)
    : m_working(working), m_ctx(std::move(context)), m_password(std::move(password))
{
}

ImportRun::~ImportRun() { discardCopy(); }

QString ImportRun::refusalText()
{
    return QStringLiteral("The file selected for import failed due to one or more of the following import criteria: "
                          "\r\n1. Invalid LEA / Charter / Period has been selected\r\n2. Insufficient information in "
                          "the import file\r\n3. Corrupted Data in the import file\r\n");
}

int ImportRun::GetFormECtype(const QString& formName) { return formClass(formName); }

QString ImportRun::getFormDetails(const QString& formName) const
{
    const QVariant name = m_working.scalar(
        QStringLiteral("SELECT FORM_DISPLAY_NAME FROM ZAV_VELK_FORMS WHERE FORM_NAME = ? COLLATE NOCASE"), {formName});
    return name.isValid() && !name.isNull() ? name.toString() : QString();
}

qint32 ImportRun::joinedCertificate(const QVector<qint32>& keys) { return tv::import::joinedCertificate(keys); }

qint32 ImportRun::twoTableCertificate(const QString& parentUpper, tv::Recordset& parentRows, int& count)
{
    return tv::import::twoTableCertificate(m_working, QStringLiteral("main"), parentUpper, parentRows, count);
}

void ImportRun::stage(const QString& name) const
{
    if (faultHook)
        faultHook(name);
}

void ImportRun::discardCopy()
{
    if (!m_copy)
        return;  // nothing held: the working connection is left alone (it may be gone)
    m_copy.reset();  // detaches the copy and removes its folder
    m_rules.reset();
    try {
        m_working.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tv_import_rows"));
    } catch (const std::exception&) {
        // the connection keeps an empty list; the next run makes it anew
    }
}

void ImportRun::refuse(QString why)
{
    // The chosen file is named, never the private copy.
    const QString copy = copyPath();
    if (!copy.isEmpty())
        why.replace(copy, m_chosenName);
    m_refusal = m_chosenName + QStringLiteral(" cannot be imported: ") + why;
    discardCopy();
}

bool ImportRun::isFileFault(const tv::DbError& e) const
{
    // A refusal as damaged is the copy's only on a verdict that the working database is sound:
    // one that could not be read says nothing of either file.
    if (tv::endingForDamage())
        return false;
    return e.kind() != tv::DbError::Kind::Damaged || tv::verdictAfterRefusal(e, m_working) == tv::WholeCheck::Verdict::Sound;
}

QString ImportRun::fileFault(const tv::DbError& e)
{
    // The copy is the file's own: whatever it makes the database say is a fault of the file; a
    // refusal as damaged (the working database found sound by its own check) is its damage.
    if (e.kind() == tv::DbError::Kind::Damaged)
        return damagedFileText(e.databaseText());
    return QStringLiteral("The file's copy could not be read: ") + QString::fromUtf8(e.what());
}

QString ImportRun::certificateRefusalText(const CertificateRefusal& r) const
{
    // Made by an earlier version, the file took that version's order: a new export mends it.
    QString why = r.text();
    const std::optional<ExportFileName::Version> made = ExportFileName::versionOf(m_chosenName);
    if (made && *made < ExportFileName::thisVersion())
        why += QStringLiteral(". The file was made by version %1, earlier than this one (%2): ask its sender for a "
                              "new export")
                   .arg(made->text(), ExportFileName::thisVersion().text());
    return why;
}

bool ImportRun::bDatabaseValid(const QString& chosenFile)
{
    m_refusal.clear();
    discardCopy();
    m_chosenName = QFileInfo(chosenFile).fileName();
    try {
        m_copy = std::make_unique<PrivateCopy>(chosenFile, m_password, [this] { stage(QStringLiteral("copy folder")); });
        m_copy->attachTo(m_working);
        m_rules = std::make_unique<LogonRules>(m_working, m_ctx);
        CheckScope scope{m_working, m_copy->file(), m_ctx, *m_rules, catalogueForms(m_working), {}, {}, {}};
        runChecks(scope);
        m_rows = scope.rows;
        m_leftOut = scope.leftOut;
        return true;
    } catch (const CannotCopy&) {
        discardCopy();
        throw;
    } catch (const CertificateRefusal& r) {
        refuse(certificateRefusalText(r));
    } catch (const Refusal& r) {
        refuse(r.text());
    } catch (const tv::DbError& e) {
        if (!isFileFault(e)) {
            discardCopy();
            throw;
        }
        refuse(fileFault(e));
    } catch (const std::exception& e) {
        // The copy is the file's own: whatever it makes the database say is a fault of the file.
        refuse(QStringLiteral("The file's copy could not be read: ") + QString::fromUtf8(e.what()));
    }
    return false;
}

bool ImportRun::ImportCertified(QString& strLog, const QDateTime& strImportTime)
{
    if (!m_copy)
        throw std::logic_error("ImportCertified without an accepted file");
    try {
        QVector<ImportGroup> groups;
        for (int i = 0; i < m_rows.size(); ++i) {
            if (groups.isEmpty() || groups.last().name != m_rows[i].group) {
                ImportGroup g;
                g.name = m_rows[i].group;
                g.display = getFormDetails(g.name);
                g.first = i;
                groups.append(g);
            }
            groups.last().end = i + 1;
            if (const auto left = m_leftOut.constFind(i); left != m_leftOut.cend())
                groups.last().leftOut.insert(i, *left);
        }
        // The questions come first, before anything is written: a group is asked about when any
        // row of its LEAs is stored here already.
        enum Answer { Yes = 6, No = 7, YesToAll = 1, NoToAll = 2 };
        int answer = Yes;
        for (ImportGroup& g : groups) {
            lookUp(m_working, g, m_rows);
            const bool stored = g.stored >= 0;
            if (progress)
                progress();
            if (answer == NoToAll)
                continue;
            if (stored && answer == Yes)
                answer = ask ? ask(QStringLiteral("Record for ") + g.display + QStringLiteral(" already exists, Overwrite?"),
                                   QStringLiteral("Import"))
                             : No;
            // No, and whatever is not one of the other three buttons, passes over this group only:
            // the next group may be asked again.
            if (answer != Yes && answer != YesToAll && answer != NoToAll) {
                answer = Yes;
                continue;
            }
            g.write = answer == Yes || answer == YesToAll;
        }
        if (beforeWrite && !beforeWrite()) {
            discardCopy();
            return false;
        }
        QString log;
        writeImport(m_working, *m_rules, m_ctx, m_rows, groups, strImportTime, log,
                    [this](const QString& name) { stage(name); });
        strLog += log;
    } catch (const CertificateRefusal& r) {
        refuse(certificateRefusalText(r));
        return false;
    } catch (const Refusal& r) {
        refuse(r.text());
        return false;
    } catch (const tv::DbError& e) {
        // The write was rolled back. Refused as damaged while the working database passes its own
        // check: the copy attached beside it is the file that refused.
        if (e.kind() != tv::DbError::Kind::Damaged || !isFileFault(e)) {
            discardCopy();
            throw;
        }
        refuse(fileFault(e));
        return false;
    } catch (...) {
        discardCopy();
        throw;
    }
    discardCopy();
    return true;
}
