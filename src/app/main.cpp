#include "app/close_on_signal.h"
#include "app/frm_sortmain.h"
#include "app/window_options.h"
#include "options/command_line.h"
#include "version.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: sortsteps [--palette default|colour-blind] [--sound] [--help] [--version]\n"
    "Shows step by step how eight sorting algorithms rearrange an\n"
    "array of 10 to 400 random bars, in one window.\n"
    "  --palette NAME  the colours of the bars, markers and legend; colour-blind\n"
    "                  gives colours told apart with any colour vision (key C)\n"
    "  --sound         a tone at each step, higher for a taller bar (key M)\n"
    "  --help          print this text\n"
    "  --version       print the version\n";

// What Qt says while it opens the display is held back: when no platform can be opened, Qt
// ends in a fatal error, and one line saying what to do replaces its report and the abort.
std::vector<QString> heldMessages;

void OpeningDisplayMessages(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs("sortsteps: no display could be opened; to run it without one, use "
                   "./scripts/run.sh, which starts a virtual X display\n",
                   stderr);
        std::_Exit(1);
    }
    heldMessages.push_back(qFormatLogMessage(type, context, message));
}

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

    const QtMessageHandler previous = qInstallMessageHandler(OpeningDisplayMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : heldMessages) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    heldMessages.clear();
    // Desktops match the window with its desktop entry and icon through these. The display
    // name is left to follow the application name: set on its own, Qt appends it to the
    // window's caption.
    QApplication::setApplicationName(QStringLiteral("sortsteps"));
    QApplication::setApplicationVersion(QStringLiteral(SORTSTEPS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("sortsteps"));

    // QApplication has taken its own options out of argv.
    const sortsteps::WindowOptions options =
        sortsteps::ParseWindowOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        return sortsteps::options::ReportUsageError("sortsteps", options.error);
    }
    sortsteps::frm_SortMain window;
    window.SetPalette(options.palette);
    window.SetSoundOn(options.sound);
    sortsteps::CloseOnTerminationSignals(window);
    // The load runs inside the event loop, so that closing the window during the start-up
    // fills ends the loop like any other close.
    QTimer::singleShot(0, &window, [&window] { window.Load(); });
    return app.exec();
}
