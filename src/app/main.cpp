#include "app/close_from_window_manager.h"
#include "app/close_on_signal.h"
#include "app/display_opening.h"
#include "app/frm_sortmain.h"
#include "app/source_tree.h"
#include "app/start_command.h"
#include "app/window_accessibility.h"
#include "app/window_export.h"
#include "options/command_line.h"
#include "version.h"

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The source tree's run.sh when the program runs from a build folder of it.
std::optional<std::filesystem::path> RunScriptOfSourceTree() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return sortsteps::SourceTreeRunScript(program.parent_path());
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
        return sortsteps::options::PrintText("sortsteps", sortsteps::StartUsage());
    case StartCommand::Action::Version:
        return sortsteps::options::PrintText("sortsteps", "sortsteps " SORTSTEPS_VERSION "\n");
    case StartCommand::Action::Run:
        break;
    }

    // Without a display Qt's several-line report and abort give way to one line saying what
    // to do.
    std::error_code error;
    sortsteps::DisplayOpening opening(
        sortsteps::NoDisplayMessage(RunScriptOfSourceTree(), std::filesystem::current_path(error)));
    QApplication app(argc, argv);
    opening.Done();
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
    // Shown after the zoom: fitting counts the panel, and a panel that would stand off the
    // screen at the zoom asked for makes the window fit.
    window.SetZoom(command.options.zoom);
    window.Lesson().SetShown(command.options.panel);
    window.Lesson().SetPresenterOpen(command.options.presenter);
    window.Predict().SetOn(command.options.predict, false);
    window.SetPalette(command.options.palette);
    window.SetSoundOn(command.options.sound);
    // The load runs inside the event loop, so that closing the window during the start-up
    // fills ends the loop like any other close.
    QTimer::singleShot(0, &window, [&window, &command] { window.Load(command.options); });
    return app.exec();
}
