// The test program: loads one component library, asks its version and makes it create its two
// objects, then says on standard output whether it passed. The program runs it before it loads a
// new library itself, so a library that crashes or hangs takes this process down, not the
// program.
//   tallyvane-probe <library>
//   "probe: passed", exit code 0; "probe refused: <why>", exit code 2
#include "platform/ComponentInterface.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void end(int code, const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    // What the library does when it is unloaded at exit is not what is being tried.
    std::_Exit(code);
}

[[noreturn]] void refuse(const QString& why)
{
    end(2, "probe refused: " + why.toUtf8());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tallyvane-probe <component library>\n", stderr);
        return 64;
    }
    QLibrary library(QString::fromLocal8Bit(argv[1]));
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load())
        refuse(QStringLiteral("the library is not usable (%1)").arg(library.errorString()));
    const auto version = reinterpret_cast<tv_component_api_version_fn>(library.resolve("tv_component_api_version"));
    if (!version)
        refuse(QStringLiteral("it has no entry point tv_component_api_version"));
    const auto factory = reinterpret_cast<tv_create_component_fn>(library.resolve("tv_create_component"));
    if (!factory)
        refuse(QStringLiteral("it has no entry point tv_create_component"));
    if (version() != tv::kComponentApiVersion)
        refuse(QStringLiteral("it was built for another version of this program"));
    // A class the library does not have is the program's to report when it is asked for; an
    // error thrown by the factory is taken the same way there.
    for (const char* className : {"clsCalculate", "clsValidate"}) {
        try {
            delete factory(className);
        } catch (...) {
        }
    }
    end(0, "probe: passed");
}
