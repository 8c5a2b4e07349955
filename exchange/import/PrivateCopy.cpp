#include "exchange/import/PrivateCopy.h"

#include "core/DamagedWhileRunning.h"
#include "core/PrivateFolder.h"
#include "core/WholeCheck.h"
#include "exchange/ExchangeFile.h"
#include "exchange/import/ImportRows.h"
#include "platform/Connection.h"
#include "platform/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <sqlite3.h>

namespace tv::import {

namespace {

const QString kPrefix = QStringLiteral("tallyvane-import-");

// The copy as SQLite reads a read-only file name (a URI where it reads them).
QString readOnlyName(const QString& path)
{
    if (sqlite3_compileoption_used("USE_URI") != 1)
        return path;
    return QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(QDir::fromNativeSeparators(path), "/"))
           + QStringLiteral("?mode=ro");
}

} // namespace

QString damagedFileText(const QString& words)
{
    return QStringLiteral("The file's database is damaged: %1.\n%2 Ask its sender for the file again.")
        .arg(words, nothingTakenText());
}

PrivateCopy::PrivateCopy(const QString& chosenFile, const QString& password, const std::function<void()>& made)
{
    m_folder = makePrivateFolder(kPrefix, made);
    if (!m_folder.dir->isValid())
        throw CannotCopy("No private temporary folder could be made for the import copy");
    if (!m_folder.made())
        throw CannotCopy("The private temporary folder of the import copy could not be marked as in use");
    const QString plain = m_folder.dir->filePath(QStringLiteral("exchange.db"));
    try {
        ExchangeFile::open(chosenFile, plain, password);
    } catch (const std::exception& e) {
        throw Refusal(QStringLiteral("The file does not unseal: ") + QString::fromUtf8(e.what()));
    }
    // What the database says of a damaged copy names the copy: the chosen file is named instead.
    const auto damaged = [&](const QString& why) {
        return Refusal(damagedFileText(QString(why).replace(plain, QFileInfo(chosenFile).fileName())));
    };
    m_file = std::make_unique<Connection>(plain);
    try {
        m_file->open();
    } catch (const DbError& e) {
        throw damaged(e.fullText());
    }
    // Checked whole by SQLite's integrity check before any statement reads it: an index that names
    // rows its table lacks passes the quick check, and a statement reading through it would meet
    // the damage on the working connection the copy is attached to; a key changed under its index
    // or held twice would replace rows its status row does not describe.
    const WholeCheck check = checkWhole(m_file->handle());
    if (check.damaged())
        throw damaged(check.detail);
    if (check.verdict == WholeCheck::Verdict::Unread)
        throw Refusal(QStringLiteral("The file's copy could not be read: ")
                      + QString(check.detail).replace(plain, QFileInfo(chosenFile).fileName()));
}

PrivateCopy::~PrivateCopy()
{
    if (m_attachedTo) {
        try {
            m_attachedTo->execute(QStringLiteral("DETACH DATABASE tv_file"));
        } catch (const std::exception&) {
            // the connection goes on without it; the copy goes with its folder
        }
    }
    if (m_file)
        m_file->close();
    m_file.reset();
    m_folder = {};
}

QString PrivateCopy::path() const { return m_file ? m_file->path() : QString(); }

void PrivateCopy::attachTo(Connection& working)
{
    working.execute(QStringLiteral("ATTACH DATABASE ? AS tv_file"), {readOnlyName(path())});
    m_attachedTo = &working;
}

void PrivateCopy::removeStaleCopies()
{
    removeLeftPrivateFolders(kPrefix);
}

} // namespace tv::import
