#include "close_on_signal.h"
#include "frm_sortmain.h"
#include "version.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kUsage = "Usage: sortsteps [--help] [--version]\n"
                               "Shows step by step how eight sorting algorithms rearrange an\n"
                               "array of 10 to 400 random bars, in one window.\n"
                               "It takes no other options yet.\n"
                               "  --help     print this text\n"
                               "  --version  print the version\n";

} // namespace

int main(int argc, char* argv[]) {
    // Answered before the application exists, so that they need no display.
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[a], "--version") == 0) {
            std::fputs("sortsteps " SORTSTEPS_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }

    QApplication app(argc, argv);
    // Desktops match the window with its desktop entry and icon through these. The display
    // name is left to follow the application name: set on its own, Qt appends it to the
    // window's caption.
    QApplication::setApplicationName(QStringLiteral("sortsteps"));
    QApplication::setApplicationVersion(QStringLiteral(SORTSTEPS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("sortsteps"));

    sortsteps::frm_SortMain window;
    sortsteps::CloseOnTerminationSignals(window);
    // The load runs inside the event loop, so that closing the window during the start-up
    // fills ends the loop like any other close.
    QTimer::singleShot(0, &window, [&window] { window.Load(); });
    return app.exec();
}
