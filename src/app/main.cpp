#include "app/frm_sortmain.h"
#include "app/window_options.h"
#include "options/command_line.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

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
    const QtMessageHandler previous = qInstallMessageHandler(OpeningDisplayMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : heldMessages) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    heldMessages.clear();

    // QApplication has taken its own options out of argv.
    const sortsteps::WindowOptions options =
        sortsteps::ParseWindowOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::cout << sortsteps::WindowUsage();
        return 0;
    }
    if (!options.error.empty()) {
        return sortsteps::options::ReportUsageError("sortsteps", options.error);
    }
    sortsteps::frm_SortMain window;
    window.SetPalette(options.palette);
    window.SetSoundOn(options.sound);
    // The load runs inside the event loop, so that closing the window during the start-up
    // fills ends the loop like any other close.
    QTimer::singleShot(0, &window, [&window] { window.Load(); });
    return app.exec();
}
