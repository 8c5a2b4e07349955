#include "core/DatabaseBuilder.h"
#include "core/ErrorReport.h"
#include "core/PromptService.h"
#include "core/clsMyAdoUtils.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZAV-QOR"));
    const QString database = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data/REZARA.db"));
    try {
        tv::ensureDatabase(database);
        gAdoUtils = std::make_unique<clsMyAdoUtils>(database);
        gAdoUtils->OpenConn();
    } catch (...) {
        tv::ReportError(tv::errorFromException(std::current_exception(), QStringLiteral("modMain"), QStringLiteral("Main")));
        return 1;
    }
    QMainWindow window;
    window.setWindowTitle(tv::programTitle());
    auto* label = new QLabel(QStringLiteral("Database: %1").arg(database), &window);
    label->setMargin(24);
    window.setCentralWidget(label);
    window.resize(640, 240);
    window.show();
    return app.exec();
}
