/*
 * Blanks a table's root page directly in the database file, after asking SQLite where that page
 * lies.
 */
#include "support/LostPage.h"

#include "platform/Connection.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace tvtest {

void zeroFirstPageOf(const QString& databaseFile, const QString& table)
{
    qint64 page = 0, size = 0;
    {
        tv::Connection c(databaseFile);
        c.open();
        page = c.scalar("SELECT rootpage FROM sqlite_master WHERE name = ?", {table}).toLongLong();
        size = c.scalar("PRAGMA page_size").toLongLong();
    }
    // Page 1 holds the file header and the schema, so it must not be the one blanked.
    ASSERT_GT(page, 1) << table.toStdString();
    QFile f(databaseFile);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray header = f.read(100);
    // Offset 24 is the change counter and 92 its version-valid-for copy; raising both alike tells
    // other connections their cached pages are stale.
    const quint32 changes = qFromBigEndian<quint32>(header.constData() + 24) + 1;
    qToBigEndian(changes, header.data() + 24);
    qToBigEndian(changes, header.data() + 92);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(header), 100);
    // Pages count from 1: page 5 of 4096 bytes starts at 16384.
    ASSERT_TRUE(f.seek((page - 1) * size));
    ASSERT_EQ(f.write(QByteArray(int(size), '\0')), size);
}

} // namespace tvtest
