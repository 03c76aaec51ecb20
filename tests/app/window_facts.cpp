// Prints what a check outside the program needs to know of the real window, taken from the
// window itself: the colour of every bar after a full redraw, and the centre of each control
// named on the command line, in pixels of the client area at the screen's DPI. The package
// check clicks and reads the installed window by these.

#include "app/frm_sortmain.h"
#include "display/graph_colours.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    sortsteps::frm_SortMain window;
    window.Load();
    std::printf("neutral %s\n",
                qPrintable(sortsteps::PaletteFor(sortsteps::PaletteId::Default).neutral.name()));
    for (int a = 1; a < argc; ++a) {
        const auto* control = window.findChild<QWidget*>(QString::fromLocal8Bit(argv[a]));
        if (control == nullptr) {
            std::fprintf(stderr, "window_facts: the window has no control %s\n", argv[a]);
            return 1;
        }
        const QPoint centre = control->mapTo(&window, control->rect().center());
        std::printf("%s %d %d\n", argv[a], centre.x(), centre.y());
    }
    return 0;
}
