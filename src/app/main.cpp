#include "app/frm_sortmain.h"
#include "app/start_options.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    using sortsteps::StartCommand;
    // The options are read before anything of the window exists: bad usage opens no window.
    const StartCommand command =
        sortsteps::ParseStartArguments(std::vector<std::string>(argv + 1, argv + argc));
    switch (command.action) {
    case StartCommand::Action::Fail:
        return sortsteps::options::ReportUsageError("sortsteps", command.error);
    case StartCommand::Action::Help:
        std::fputs(sortsteps::StartUsage().c_str(), stdout);
        return 0;
    case StartCommand::Action::Version:
        std::puts("sortsteps " SORTSTEPS_VERSION);
        return 0;
    case StartCommand::Action::Run:
        break;
    }

    QApplication app(argc, argv);
    sortsteps::frm_SortMain window;
    window.SetZoom(command.options.zoom);
    // The load runs inside the event loop, so that closing the window during the start-up
    // fills ends the loop like any other close.
    QTimer::singleShot(0, &window, [&window, &command] { window.Load(command.options); });
    return app.exec();
}
