#include "app/close_from_window_manager.h"
#include "app/close_on_signal.h"
#include "app/frm_sortmain.h"
#include "app/start_command.h"
#include "app/window_accessibility.h"
#include "app/window_export.h"
#include "options/command_line.h"
#include "version.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Whether the program runs from a build folder of the source tree, which has scripts/run.sh
// beside it; an installed program (the package's, or one installed from source) has not.
bool RunsFromSourceTree() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return !error && std::filesystem::exists(
                         program.parent_path().parent_path() / "scripts" / "run.sh", error);
}

// What Qt says while it opens the display is held back: when no platform can be opened, Qt
// ends in a fatal error, and one line saying what to do replaces its report and the abort.
std::vector<QString> heldMessages;

void OpeningDisplayMessages(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(RunsFromSourceTree()
                       ? "sortsteps: no display could be opened; to run it without one, use "
                         "./scripts/run.sh, which starts a virtual X display\n"
                       : "sortsteps: no display could be opened; start it in a desktop session, "
                         "or on a virtual X display with xvfb-run sortsteps (package xvfb)\n",
                   stderr);
        std::_Exit(1);
    }
    heldMessages.push_back(qFormatLogMessage(type, context, message));
}

} // namespace

int main(int argc, char* argv[]) {
    // The options are read before the application exists: --help and --version need no
    // display, and bad usage opens no window.
    using sortsteps::StartCommand;
    const StartCommand command =
        sortsteps::ParseStartArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
    case StartCommand::Action::Fail:
        return sortsteps::options::ReportUsageError("sortsteps", command.error);
    case StartCommand::Action::Help:
        std::fputs(sortsteps::StartUsage().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case StartCommand::Action::Version:
        std::fputs("sortsteps " SORTSTEPS_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case StartCommand::Action::Run:
        break;
    }

    const QtMessageHandler previous = qInstallMessageHandler(OpeningDisplayMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : heldMessages) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    heldMessages.clear();
    // Desktops match the window with its desktop entry and icon through these: the application
    // name is the X11 window class (the entry's StartupWMClass), the desktop file name the
    // Wayland app id. The display name is left to follow the application name: set on its own,
    // Qt appends it to the window's caption.
    QApplication::setApplicationName(QStringLiteral("sortsteps"));
    QApplication::setApplicationVersion(QStringLiteral(SORTSTEPS_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(SORTSTEPS_APP_ID));

    sortsteps::InstallWindowAccessibility();
    sortsteps::frm_SortMain window;
    // Closing the window ends the program, also from inside the nested waits of a run: they
    // unwind once the event loop is told to end.
    QObject::connect(&window, &sortsteps::frm_SortMain::Closed, &app, &QCoreApplication::quit);
    // Ctrl+C and Ctrl+S.
    sortsteps::WindowExport exporter(window);
    sortsteps::CloseOnTerminationSignals(window);
    sortsteps::CloseFromWindowManagerWhenBlocked(window);
    // Shown before the zoom, so that fitting counts it.
    window.Lesson().SetShown(command.options.panel);
    window.SetZoom(command.options.zoom);
    window.SetPalette(command.options.palette);
    window.SetSoundOn(command.options.sound);
    // The load runs inside the event loop, so that closing the window during the start-up
    // fills ends the loop like any other close.
    QTimer::singleShot(0, &window, [&window, &command] { window.Load(command.options); });
    return app.exec();
}
