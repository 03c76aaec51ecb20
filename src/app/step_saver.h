#pragma once

#include "app/frm_sortmain.h"
#include "app/step_gif.h"

#include <QAbstractFileIconProvider>
#include <QString>

#include <cstddef>
#include <functional>

namespace sortsteps {

// Icons and type names for the save dialog from a file's name and kind alone. Qt's own
// provider reads a file's first bytes to tell its type, on the window's thread, and some files
// never answer (/proc/kmsg as root): a dialog that only lists a folder must not block.
class NameOnlyIconProvider : public QAbstractFileIconProvider {
public:
    NameOnlyIconProvider();
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};

// What Ctrl+S asks and tells. Empty functions: the real save dialog and message boxes.
struct SaveDialogs {
    // Where to save; empty saves nothing.
    std::function<QString()> choosePath;
    // Says what went wrong, or that nothing was saved.
    std::function<void(const QString& message)> tell;
};

// The title of the save dialog, with the number of steps it saves.
QString SaveDialogTitle(std::size_t steps, bool runEnded);

// The progress dialog's words: "Saving 15,429 of 41,290 steps to Bubble Sort.gif".
QString SaveProgressLabel(std::size_t done, std::size_t count, const QString& fileName);

// Ctrl+S: asks where to save steps 0 to count - 1 of the run of sort (the
// run that is waiting, or the one that has ended), then saves them with SaveStepsAsGif under a
// progress dialog, modal to the window, that shows the steps done and can cancel. A save that
// is cancelled or fails leaves nothing and says so; one stopped by closing the window says so
// on standard error, as the program is ending then.
void SaveRunSteps(frm_SortMain& window, const SortEntry& sort, std::size_t count, bool runEnded,
                  const StepReplay& replay, const SaveDialogs& dialogs);

// Ctrl+S with no steps to save: says so.
void TellNothingToSave(frm_SortMain& window, const SaveDialogs& dialogs);

} // namespace sortsteps
