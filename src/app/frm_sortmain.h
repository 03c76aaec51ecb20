#pragma once

#include "app/announcer.h"
#include "app/event_pump.h"
#include "app/focus_memory.h"
#include "app/key_dispatch.h"
#include "app/lesson_room.h"
#include "app/palette_switch.h"
#include "app/predict_room.h"
#include "app/start_options.h"
#include "app/step_browser.h"
#include "app/window_controls.h"
#include "app/window_layout.h"
#include "app/window_manager.h"
#include "app/window_services.h"
#include "display/frame_scheduler.h"
#include "display/graph_view.h"
#include "display/step_annotations.h"
#include "display/step_sound.h"
#include "lesson/auto_play.h"
#include "sorting/shapes.h"
#include "sorting/step_protocol.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace sortsteps {

// The program's one window. It owns all state (the value array, the element count and the run
// flags), runs fills and sorts inside its event handlers and is the display the sorts narrate to.
//
// Long work (a fill, a redraw, a sort) processes pending events at fixed points through the
// event pump, which unwinds it when the window closes. Everything that processes events is
// therefore private and reached only through a handler.
class frm_SortMain : public QWidget, public StepProtocol {
    Q_OBJECT

public:
    // The longest the wait between steps sleeps without looking at its flags.
    static constexpr int kStepWaitMilliseconds = 200;

    explicit frm_SortMain(WindowServices services = {});
    ~frm_SortMain() override;

    // The window's load: maximize, create the bars, then the start-up sequence (count 50, the
    // scroll bar moved to 5, which fills a second time, and step display on). The options
    // change what start-up uses: another count for both fills, another seed, values shown
    // instead of filling; and a sort to start once start-up is done (Load returns when it ends).
    void Load(const StartOptions& options = {});

    // Starts the sort of table entry s as a click on its button does, and returns when the run
    // ends. A sort without a button starts the same way, and only while the sort buttons are
    // enabled (so never in the middle of a run).
    void StartSort(std::size_t s);

    // The value array, the element count and the run flags, to read.
    struct RunState {
        std::int16_t NumElements = 0;
        Values ValueArray;
        bool FinishIt = false;    // Pause returns without waiting
        bool StepGranted = false; // Next was clicked during the current wait
        bool ShowSteps = false;   // each step is drawn
    };
    const RunState& State() const { return state_; }

    RunMode Mode() const { return mode_; } // the mode the controls were last set to
    void RedrawGraph();                    // as a resize does, from outside any handler

    // The step protocol's display.
    void SetLegend(const LegendText& red, const LegendText& yellow, const LegendText& green,
                   const LegendText& blue) override;
    void ShowStepText(const std::string& line1, const std::string& line2,
                      const std::string& line3) override;

    // The colours that carry meaning (bars, marker lines, legend). A change during a wait, or
    // while idle, recolours what is on screen at once; a change during the redraw of a step
    // takes effect with the next step, and one during a full redraw once it has ended.
    void SetPalette(PaletteId palette) { palette_.Want(palette); }
    void TogglePalette() { SetPalette(OtherPalette(palette_.Wanted())); }
    const PaletteSwitch& Palette() const { return palette_; }

    // A tone at each step, its pitch rising with the value of the bar it sounds; in run-to-end
    // mode no more than a few dozen a second.
    void SetSoundOn(bool on) { sound_.SetOn(on); }
    const StepSound& Sound() const { return sound_; }

    // The running sort's steps as shown, which of them is on screen, and the ended run kept for
    // saving; auto-play's state and speed.
    const StepBrowser& Browser() const { return browser_; }
    const AutoPlay& AutoPlayer() const { return autoPlay_; }

    // Zoom: a percentage from 50 to 300, or fitting the client area (kept while the window is
    // resized). A change redraws the graph as a resize does.
    void SetZoom(const ZoomChoice& zoom);
    const WindowLayout& Layout() const { return layout_; }
    // Whether the window's room holds every control shown at the current zoom.
    bool HoldsLayout() const;
    // Twips per pixel as the window lays itself out: the screen's factor at the zoom.
    double LayoutTwipsPerPixel() const;

    KeyDispatch& Keys() { return *keys_; } // the window's keys, and the key list

    bool IsClosing() const { return pump_.Closing(); }
    FrameScheduler& Frames() { return frames_; }
    GraphView& Graph() { return *graph_; }
    // How many times its value each bar is drawn tall (values of the user's own; else 1).
    int HeightScale() const { return graph_->HeightScale(); }
    const WindowControls& Ui() const { return ui_; } // by the names users and tests know

    // The lesson panel beside the layout (key L, --panel).
    LessonRoom& Lesson() { return *lesson_; }
    const LessonRoom& Lesson() const { return *lesson_; }

    // Predict mode (key Q, --predict).
    PredictRoom& Predict() { return *predict_; }
    const PredictRoom& Predict() const { return *predict_; }

signals:
    // The window was closed: what runs in it unwinds; the program ends (main quits on this).
    void Closed();

protected:
    // Windows that show arrays of their own (the picture window) set them here.
    RunState state_;
    // Whether showing the lesson panel where it would stand outside the window makes the window
    // fit; a picture window grows to hold it instead.
    bool panelFitsTheWindow_ = true;
    // The rest of the running sort goes to its end undrawn and without waiting, as in
    // run-to-end mode with the steps hidden.
    void FinishUndrawn();

    void ShowStep(const Values& DisplayArray, const GraphMarks& marks) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    // Accessible names and descriptions of the controls.
    void DescribeControls();
    // Places every control from its twips at the current zoom, with fonts and line widths.
    void ApplyLayout();
    // Shows the given values instead of filling, for start-up with values of the user's own.
    void ShowValues(const Values& values);

    void SetNumElements(std::int16_t n);
    void FillArray(Values& array);
    void SetFillMode(bool busy);

    // Run control: the start of a run of sort, or with nullptr its end.
    void SetSortMode(const SortEntry* sort);
    void Pause();
    // Sets FinishIt and every control's enabled state from the mode table.
    void SetRunMode(RunMode mode, FocusMemory::Change change = FocusMemory::Change::Plain);

    void DrawGraph(const Values& DisplayArray);

    // Stepping through the history of the run while it waits.
    void StepForward();
    void StepBack();
    // Tells a screen reader where auto-play was stopped (the key P).
    void TellPaused();
    void BrowseTo(std::size_t step);
    // Draws step k of the history. tell: the texts change and are told; relayOut: the bars are
    // placed anew first.
    void PaintRecordedStep(const RecordedStep& step, std::size_t k, bool tell, bool relayOut);
    // A step of the running sort is on the graph (step mode, steps shown, no full redraw).
    bool StepOnScreen() const;
    // The step on screen, drawn again at the current layout as soon as it can be.
    void RedrawShownStep();
    void UpdateTitle();

    // Event handlers.
    void cmd_Sort_Click(const SortEntry& sort);
    void cmd_Fill_Click();
    void cmd_Next_Click();
    void cmd_Finish_Click();
    void cmd_pause_Click();
    void cmd_Show_Click();
    void scr_NumElement_Change(int position);
    void scr_NumElement_Scroll(int position);
    void Form_Resize();

    const SortEntries sorts_;
    RandomSource& random_;
    RunMode mode_ = RunMode::Idle;
    EventPump pump_; // processes events inside long work, and unwinds it on a close
    FrameScheduler frames_;
    std::unique_ptr<GraphView> graph_;
    std::unique_ptr<StepAnnotations> annotations_;
    std::unique_ptr<Announcer> announcer_; // what assistive technologies are told, and when
    std::function<void(int)> sleep_;
    int pendingGrants_ = 0; // presses of Next not yet used by a wait
    AutoPlay autoPlay_;
    StepBrowser browser_; // the run's steps as shown, and which one is on screen
    FocusMemory focus_;
    int redrawEventDepth_ = 0; // the nesting at which the innermost redraw processes events
    StepSound sound_;          // says on standard error when there is no audio output
    PaletteSwitch palette_;    // the colours wanted and those on screen, and the redraws under way

    // The legend and step text as the sort last set them.
    LegendRows legend_;
    StepLines lines_;
    bool waiting_ = false;
    bool focusStays_ = false; // a fill disables controls without handing the focus on

    WindowLayout layout_; // every control's twips, and the zoom

    WindowControls ui_;
    std::unique_ptr<KeyDispatch> keys_;
    FillChoice fill_; // how Fill and a count change make the array (--shape, the lesson panel)
    std::unique_ptr<LessonRoom> lesson_;
    std::unique_ptr<PredictRoom> predict_;
    MaximizedStart start_; // start-up's maximize, which a program-driven start waits for
};

} // namespace sortsteps
