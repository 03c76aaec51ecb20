#pragma once

// A private X server (Xvfb, on a display number it picks itself, so that it never meets another
// server on the machine), optionally with the openbox window manager, the real program on it,
// synthetic input through xdotool and screen grabs through ImageMagick's import.

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace x11 {

inline constexpr double kTwipsPerPixel = 15; // the server's 96 DPI

// A point of the window's client area, from twips.
inline QPoint Px(int xTwips, int yTwips) {
    return {xTwips / 15, yTwips / 15};
}

inline void Stop(QProcess& p) {
    if (p.state() == QProcess::NotRunning) {
        return;
    }
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

class XServer {
public:
    ~XServer() {
        for (const std::unique_ptr<QProcess>& wm : wms_) {
            Stop(*wm);
        }
        Stop(xvfb_);
    }

    bool Start(bool windowManager, QSize screen = {1280, 1024}) {
        return StartScreens(windowManager, {screen});
    }

    // One X screen of each size, side by side as a laptop beside a projector: Qt sees each as
    // a screen of its own, and an openbox manages each.
    bool StartScreens(bool windowManager, const QList<QSize>& screens) {
        QDir(dir_.path()).mkpath("home");
        const QString file = dir_.filePath("display");
        xvfb_.setStandardOutputFile(QProcess::nullDevice());
        xvfb_.setStandardErrorFile(QProcess::nullDevice());
        QString screenArgs;
        for (int i = 0; i < screens.size(); ++i) {
            screenArgs += QString(" -screen %1 %2x%3x24")
                              .arg(i)
                              .arg(screens[i].width())
                              .arg(screens[i].height());
        }
        // Xvfb writes the number it found free to descriptor 3 once it accepts clients.
        xvfb_.start(
            "sh", {"-c", "exec Xvfb -displayfd 3" + screenArgs + " -nolisten tcp 3>\"$0\"", file});
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray number = f.readAll();
                if (number.endsWith('\n')) {
                    display_ = ":" + QString::fromLatin1(number.trimmed());
                    break;
                }
            }
            QTest::qWait(20);
        }
        if (display_.isEmpty()) {
            return false;
        }
        if (!windowManager) {
            return true;
        }
        for (int i = 0; i < screens.size(); ++i) {
            auto* wm = new QProcess;
            wms_.emplace_back(wm);
            QProcessEnvironment env = Environment();
            env.insert("DISPLAY", ScreenDisplay(i));
            wm->setProcessEnvironment(env);
            wm->setStandardOutputFile(QProcess::nullDevice());
            wm->setStandardErrorFile(QProcess::nullDevice());
            wm->start("openbox", {});
            bool running = false;
            while (!running && !deadline.hasExpired()) {
                running =
                    ToolOn(i, "xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
                if (!running) {
                    QTest::qWait(20);
                }
            }
            if (!running) {
                return false;
            }
        }
        return true;
    }

    // The display name of one of the server's X screens (":5.1").
    QString ScreenDisplay(int screen) const {
        return screen == 0 ? display_ : display_ + "." + QString::number(screen);
    }

    QString Display() const { return display_; }

    // What runs on this server, openbox and the program included, has a home and XDG folders
    // of its own, removed with the server: openbox keeps its log there and the program its
    // file dialog's history, never in the user's home.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display_);
        env.remove("WAYLAND_DISPLAY");
        env.insert("HOME", dir_.filePath("home"));
        env.insert("XDG_CONFIG_HOME", dir_.filePath("home/.config"));
        env.insert("XDG_CACHE_HOME", dir_.filePath("home/.cache"));
        env.insert("XDG_DATA_HOME", dir_.filePath("home/.local/share"));
        env.insert("XDG_STATE_HOME", dir_.filePath("home/.local/state"));
        return env;
    }

    // Runs one X tool on this server and returns what it printed.
    QByteArray Tool(const QString& program, const QStringList& args, int timeoutMs = 10000) const {
        return ToolOn(0, program, args, timeoutMs);
    }
    // The same on one of its X screens.
    QByteArray ToolOn(int screen, const QString& program, const QStringList& args,
                      int timeoutMs = 10000) const {
        QProcess p;
        QProcessEnvironment env = Environment();
        env.insert("DISPLAY", ScreenDisplay(screen));
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(timeoutMs)) {
            Stop(p);
            return {};
        }
        return p.readAllStandardOutput();
    }

    QImage Grab(int screen = 0) const {
        return QImage::fromData(ToolOn(screen, "import", {"-window", "root", "png:-"}), "PNG")
            .convertToFormat(QImage::Format_RGB32);
    }

private:
    QTemporaryDir dir_;
    QProcess xvfb_;
    std::vector<std::unique_ptr<QProcess>> wms_;
    QString display_;
};

// The real program on a server.
class Program {
public:
    explicit Program(XServer& x) : x_(x) {}
    ~Program() { Stop(p_); }

    // Starts the program with these arguments and waits for its window. With keepErrors, its
    // standard error is kept for Errors() (and it gets a runtime folder of its own, as on a
    // desktop, so that only its own lines are there).
    bool Start(const QStringList& arguments = {}, bool keepErrors = false) {
        QProcessEnvironment env = x_.Environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        if (keepErrors) {
            env.insert("XDG_RUNTIME_DIR", runtime_.path());
            // The leak checker's list of the suppressions it used is not the program's to say.
            if (env.contains("LSAN_OPTIONS")) {
                env.insert("LSAN_OPTIONS", env.value("LSAN_OPTIONS") + ":print_suppressions=0");
            }
        }
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(keepErrors ? QProcess::SeparateChannels
                                            : QProcess::ForwardedErrorChannel);
        p_.start(SORTSTEPS_PROGRAM, arguments);
        if (!p_.waitForStarted(5000)) {
            return false;
        }
        window_ = QString::fromLatin1(
            x_.Tool("xdotool", {"search", "--sync", "--name", "^Next$"}).split('\n').value(0));
        return !window_.isEmpty();
    }

    // The start every test of the window makes: starts the program with these arguments and
    // grabs its client area until check finds nothing wrong. Returns the last finding, or why
    // there is no window.
    QString StartAndWaitFor(const std::function<QString(const QImage&)>& check,
                            const QStringList& arguments = {}, bool keepErrors = false) {
        if (!Start(arguments, keepErrors)) {
            return "the program showed no window";
        }
        return WaitFor(check);
    }

    QString Window() const { return window_; }
    QProcess& Process() { return p_; }
    QString Errors() { return QString::fromLocal8Bit(p_.readAllStandardError()); }

    // The client area on the screen.
    QRect Client() const {
        const QString info = QString::fromLatin1(x_.Tool("xwininfo", {"-id", window_}));
        const auto field = [&](const char* name) {
            const QRegularExpression re(QString(name) + R"(:\s+(-?\d+))");
            return re.match(info).captured(1).toInt();
        };
        return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                field("Height")};
    }

    // The window manager's frame around the client area: left, right, top, bottom.
    QList<int> FrameExtents() const {
        const QString out =
            QString::fromLatin1(x_.Tool("xprop", {"-id", window_, "_NET_FRAME_EXTENTS"}));
        QList<int> extents;
        for (const QString& part : out.section('=', 1).split(',', Qt::SkipEmptyParts)) {
            extents << part.trimmed().toInt();
        }
        return extents;
    }

    bool Viewable() const { return x_.Tool("xwininfo", {"-id", window_}).contains("IsViewable"); }

    bool Maximized() const {
        return x_.Tool("xprop", {"-id", window_, "_NET_WM_STATE"})
            .contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    // A click at a point of the client area (in pixels), or a double click.
    void Click(QPoint client, int repeat = 1) const {
        const QPoint at = Client().topLeft() + client;
        x_.Tool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click",
                            "--repeat", QString::number(repeat), "--delay", "80", "1"});
    }
    void Key(const QString& keys) const { x_.Tool("xdotool", {"key", "--clearmodifiers", keys}); }

    // The peak of the main thread's stack so far, in kB.
    int PeakStackKb() const {
        QFile status(QString("/proc/%1/status").arg(p_.processId()));
        if (!status.open(QIODevice::ReadOnly)) {
            return -1;
        }
        const QRegularExpression re(R"(VmStk:\s+(\d+))");
        return re.match(QString::fromLatin1(status.readAll())).captured(1).toInt();
    }

    // Closes the window through the window manager (Alt+F4) and gives the program limitMs to
    // end; the time it took is left in elapsedMs.
    bool CloseWithin(int limitMs, qint64& elapsedMs) {
        QElapsedTimer t;
        t.start();
        Key("alt+F4");
        const bool ended = p_.waitForFinished(limitMs);
        elapsedMs = t.elapsed();
        return ended;
    }

    // Grabs the client area until check finds nothing wrong (an empty text) or the time is up;
    // returns the last finding.
    QString WaitFor(const std::function<QString(const QImage&)>& check, int ms = 15000) const {
        QDeadlineTimer deadline(ms);
        QString finding = "no grab";
        do {
            const QImage screen = x_.Grab();
            if (!screen.isNull()) {
                finding = check(screen.copy(Client()));
                if (finding.isEmpty()) {
                    return finding;
                }
            }
            QTest::qWait(50);
        } while (!deadline.hasExpired());
        return finding;
    }

private:
    XServer& x_;
    QProcess p_;
    QString window_;
    QTemporaryDir runtime_;
};

inline QString ColourText(QRgb c) {
    return QString("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

} // namespace x11
