// Another program reading the database: opens the file named on the command line, begins a
// read transaction and keeps it (and its shared lock) until a line or the end of input
// arrives on stdin. Prints "holding" once the lock is held.
#include "platform/Connection.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: HoldReadLock <database>\n");
        return 2;
    }
    try {
        tv::Connection db(QString::fromLocal8Bit(argv[1]));
        db.open();
        db.execute(QStringLiteral("BEGIN"));
        // The first read takes the shared lock; the open transaction keeps it.
        db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        std::printf("holding\n");
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        db.execute(QStringLiteral("COMMIT"));
    } catch (const tv::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.fullText()));
        return 1;
    }
    return 0;
}
