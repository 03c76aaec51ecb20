#include "app/step_saver.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProgressDialog>
#include <QStyle>

#include <iostream>

namespace sortsteps {

namespace {

// The length goes with the pointer, so the conversion does not depend on a terminating null.
QString TitleOf(const SortEntry& sort) {
    return QString::fromUtf8(sort.title.data(), static_cast<int>(sort.title.size()));
}

// Counts of steps run to tens of thousands: grouped in threes wherever the save shows one.
QString Grouped(std::size_t count) {
    return QLocale(QLocale::English).toString(static_cast<qulonglong>(count));
}

QString Steps(std::size_t count) {
    return Grouped(count) + (count == 1 ? QStringLiteral(" step") : QStringLiteral(" steps"));
}

// The failure flag only picks the kind of message box; a caller's own tell function gets the
// message without it.
void Tell(frm_SortMain& window, const SaveDialogs& dialogs, const QString& message, bool failure) {
    if (dialogs.tell) {
        dialogs.tell(message);
    } else if (failure) {
        QMessageBox::warning(&window, window.windowTitle(), message);
    } else {
        QMessageBox::information(&window, window.windowTitle(), message);
    }
}

QString AskForPath(frm_SortMain& window, const QString& sortTitle, std::size_t count,
                   bool runEnded) {
    QFileDialog dialog(&window, SaveDialogTitle(count, runEnded));
    // Qt's own dialog everywhere, so that the icon provider below is the one it uses.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons);
    // The dialog does not take ownership of the provider, so it has to live through exec() below.
    NameOnlyIconProvider icons;
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Animated GIF (*.gif)"));
    dialog.selectFile(sortTitle + QStringLiteral(".gif"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        // An empty path stands for a cancelled dialog, and SaveRunSteps then returns without a
        // message.
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace

NameOnlyIconProvider::NameOnlyIconProvider() {
    // Keeps the base class from looking inside folders for icons of their own.
    setOptions(DontUseCustomDirectoryIcons);
}

QIcon NameOnlyIconProvider::icon(IconType type) const {
    QIcon icon = QAbstractFileIconProvider::icon(type);
    if (!icon.isNull()) {
        return icon;
    }
    // Without an icon theme the provider has no picture, and the dialog's side bar scales the
    // null pixmap up to its size, warning each time it opens: the style's own icons instead.
    const QStyle::StandardPixmap standard = type == Drive    ? QStyle::SP_DriveHDIcon
                                            : type == Folder ? QStyle::SP_DirIcon
                                                             : QStyle::SP_FileIcon;
    return QApplication::style()->standardIcon(standard);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo& info) const {
    // Roots are tested first because a root is also a directory and would otherwise get the folder
    // icon.
    if (info.isRoot()) {
        return icon(Drive);
    }
    return icon(info.isDir() ? Folder : File);
}

QString NameOnlyIconProvider::type(const QFileInfo& info) const {
    if (info.isRoot()) {
        return QStringLiteral("Drive");
    }
    if (info.isDir()) {
        return QStringLiteral("Folder");
    }
    // By the name only: finding the type by the content would read the file.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    // Some types have no readable description, so the bare type name stands in.
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

QString SaveDialogTitle(std::size_t steps, bool runEnded) {
    // For 12 steps of an ended run: "Save the 12 steps of the last run as an animated GIF".
    return QStringLiteral("Save the %1 %2 as an animated GIF")
        .arg(Steps(steps),
             runEnded ? QStringLiteral("of the last run") : QStringLiteral("shown so far"));
}

QString SaveProgressLabel(std::size_t done, std::size_t count, const QString& fileName) {
    return QStringLiteral("Saving %1 of %2 to %3").arg(Grouped(done), Steps(count), fileName);
}

void SaveRunSteps(frm_SortMain& window, const SortEntry& sort, std::size_t count, bool runEnded,
                  const StepReplay& replay, const SaveDialogs& dialogs) {
    const QString path = dialogs.choosePath ? dialogs.choosePath()
                                            : AskForPath(window, TitleOf(sort), count, runEnded);
    // A close during the dialog ends the program instead.
    if (path.isEmpty() || window.IsClosing()) {
        return;
    }
    const QString name = QFileInfo(path).fileName();
    QProgressDialog progress(&window);
    progress.setWindowTitle(window.windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setRange(0, static_cast<int>(count));
    const auto label = [&](std::size_t done) { return SaveProgressLabel(done, count, name); };
    progress.setLabelText(label(0));
    // Shown at once: being modal, it keeps the window's buttons from changing the run or its
    // array while the steps are drawn again.
    progress.show();
    bool cancelled = false;
    QString error;
    const bool saved =
        SaveStepsAsGif(window, sort, count, replay, path, error, [&](std::size_t done) {
            progress.setLabelText(label(done));
            // Being modal, it processes events here: a click on Cancel arrives now.
            progress.setValue(static_cast<int>(done));
            cancelled = progress.wasCanceled();
            return !cancelled;
        });
    progress.hide();
    if (saved) {
        return;
    }
    if (window.IsClosing()) {
        std::cerr << "sortsteps: " << error.toStdString() << '\n';
    } else if (cancelled) {
        Tell(window, dialogs, QStringLiteral("%1 not written: the save was cancelled.").arg(path),
             false);
    } else {
        Tell(window, dialogs, error, true);
    }
}

void TellNothingToSave(frm_SortMain& window, const SaveDialogs& dialogs) {
    // Passed as no failure, so the user gets an information box and not a warning.
    Tell(window, dialogs,
         QStringLiteral("There are no steps to save: Ctrl+S saves the steps of a sort, while it "
                        "runs or after it has ended, until the next sort or fill."),
         false);
}

} // namespace sortsteps
