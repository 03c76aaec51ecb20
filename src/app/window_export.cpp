#include "app/window_export.h"

#include "app/frm_sortmain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScopedValueRollback>

namespace sortsteps {

WindowExport::WindowExport(frm_SortMain& window) : window_(window) {
    window_.Keys().SetAction(WindowAction::CopyPicture,
                             {[] { return true; }, [this] { CopyPicture(); }});
    window_.Keys().SetAction(WindowAction::SaveSteps,
                             {[this] { return !saving_; }, [this] { SaveSteps(); }});
}

WindowExport::~WindowExport() {
    window_.Keys().SetAction(WindowAction::CopyPicture, {});
    window_.Keys().SetAction(WindowAction::SaveSteps, {});
}

void WindowExport::CopyPicture() {
    QGuiApplication::clipboard()->setImage(window_.grab().toImage());
}

void WindowExport::SaveSteps() {
    if (saving_) {
        return;
    }
    const QScopedValueRollback saving(saving_, true);
    // The steps of the run that waits; else those of the run that has ended, kept alive here
    // even if a fill or a sort drops them meanwhile.
    const bool running =
        window_.Browser().Sort() != nullptr && !window_.Browser().History().Empty();
    const std::shared_ptr<const StepHistory> ended =
        running ? nullptr : window_.Browser().EndedRun();
    const StepHistory* history = running ? &window_.Browser().History() : ended.get();
    if (history == nullptr || history->Empty()) {
        TellNothingToSave(window_, dialogs_);
        return;
    }
    // A waiting sort stays below this handler, so its history stays as it is while it is saved.
    SaveRunSteps(
        window_, running ? *window_.Browser().Sort() : *window_.Browser().EndedSort(),
        history->Size(), !running,
        [history](StepProtocol& display, std::size_t k) {
            const RecordedStep step = history->At(k);
            display.SetLegend(step.legend[0], step.legend[1], step.legend[2], step.legend[3]);
            display.ShowStepText(step.lines[0], step.lines[1], step.lines[2]);
            display.UpdateGraph(step.values, step.marks);
        },
        dialogs_);
}

} // namespace sortsteps
