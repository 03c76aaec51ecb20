#include "frm_sortmain.h"
#include "window_options.h"

#include <QApplication>
#include <QTimer>

#include <iostream>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // QApplication has taken its own options out of argv.
    const sortsteps::WindowOptions options =
        sortsteps::ParseWindowOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::cerr << "sortsteps: " << options.error << '\n';
        return 2;
    }
    sortsteps::frm_SortMain window;
    window.SetPalette(options.palette);
    window.SetSoundOn(options.sound);
    // The load runs inside the event loop, so that closing the window during the start-up
    // fills ends the loop like any other close.
    QTimer::singleShot(0, &window, [&window] { window.Load(); });
    return app.exec();
}
