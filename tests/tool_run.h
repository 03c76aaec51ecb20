#pragma once

// Runs one of the project's command-line programs as a user would, for the tests of its output.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1; // -1: did not end normally within the time given
    QByteArray out;
    QByteArray err;
};

inline ToolRun
RunProgram(const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

#include <QList>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// Runs program with arguments given as bytes, exactly: QProcess passes its arguments as text,
// which cannot carry a file name that is not UTF-8. exitCode is the status, or -1 when the
// program did not end normally; signal is the signal that ended it, if one did.
struct ByteRun : ToolRun {
    int signal = 0;
};

inline ByteRun RunWithBytes(const QByteArray& program, const QList<QByteArray>& arguments) {
    ByteRun run;
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) {
        return run;
    }
    std::vector<QByteArray> storage{program};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (QByteArray& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(err[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    QByteArray* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0 && ::poll(fds, 2, 120000) > 0) {
        for (int f = 0; f < 2; ++f) {
            if (fds[f].fd < 0 || fds[f].revents == 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t got = ::read(fds[f].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[f]->append(buffer, static_cast<int>(got));
            } else {
                ::close(fds[f].fd);
                fds[f].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        return run;
    }
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    return run;
}
