/*
 * Swaps Qt's message handler for one that queues formatted messages, until Done puts the previous
 * handler back and prints the queue to stderr.
 */
#include "app/display_opening.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace sortsteps {

namespace {

// One opening at a time: Qt's message handler is a plain function.
std::string noDisplay;
std::vector<QString> held;
QtMessageHandler previous = nullptr;
bool holding = false;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        // Qt aborts once the handler of a fatal message returns, so the process ends here, without
        // running destructors or exit handlers.
        std::fputs(noDisplay.c_str(), stderr);
        std::_Exit(1);
    }
    held.push_back(qFormatLogMessage(type, context, message));
}

} // namespace

DisplayOpening::DisplayOpening(std::string noDisplayLine) {
    noDisplay = std::move(noDisplayLine);
    previous = qInstallMessageHandler(Hold);
    holding = true;
}

DisplayOpening::~DisplayOpening() {
    Done();
}

void DisplayOpening::Done() {
    if (!holding) {
        return;
    }
    // Makes the destructor's call do nothing after an explicit Done.
    holding = false;
    qInstallMessageHandler(previous);
    for (const QString& message : held) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    held.clear();
}

} // namespace sortsteps
