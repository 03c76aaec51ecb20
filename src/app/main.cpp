#include "app/frm_sortmain.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    sortsteps::frm_SortMain window;
    // The load runs inside the event loop, so that closing the window during the start-up
    // fills ends the loop like any other close.
    QTimer::singleShot(0, &window, [&window] { window.Load(); });
    return app.exec();
}
