#include "export/whole_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sortsteps {

namespace {

// Holds back the signals that end a program while a file is between its temporary and its
// final name; they are delivered when the scope ends.
class HeldSignals {
public:
    HeldSignals() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            sigaddset(&held, signal);
        }
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t previous_;
};

// The user's umask, read once: reading it means setting it, which must not happen while
// writer threads make files.
mode_t UserMask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string SystemError(int number) {
    return std::strerror(number);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<std::string> WriteBeside(const std::string& path, std::string_view bytes,
                                       std::string& error) {
    // Hidden and marked as the tool's, in case a crash ever leaves one; a long name is cut so
    // that the temporary name stays within the system's limit.
    std::string name = FolderOf(path) + "/." + NameOf(path).substr(0, 200) + ".sortsteps-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = SystemError(errno);
        return std::nullopt;
    }
    // The permissions of the file it replaces, or those a new file gets from the user's umask;
    // not mkstemp's private ones.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = old.st_mode & 07777;
    } else {
        mode = 0666 & ~UserMask();
    }
    const bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes);
    const int writeError = errno;
    // A full disk may be told only by the close (on network file systems) or already by write.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = SystemError(written ? errno : writeError);
        ::unlink(name.c_str());
        return std::nullopt;
    }
    return name;
}

bool WriteWhole(const std::string& path, std::string_view bytes, std::string& error) {
    const HeldSignals held;
    const std::optional<std::string> temporary = WriteBeside(path, bytes, error);
    if (!temporary) {
        return false;
    }
    if (::rename(temporary->c_str(), path.c_str()) != 0) {
        error = SystemError(errno);
        ::unlink(temporary->c_str());
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> MakeFolders(const std::string& path, std::string& error) {
    std::vector<std::string> made;
    const auto undo = [&made] {
        for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
            ::rmdir(folder->c_str());
        }
    };
    std::size_t end = 0;
    while (end != std::string::npos) {
        end = path.find('/', end + 1);
        const std::string folder = path.substr(0, end);
        if (folder.empty() || folder.back() == '/') {
            continue; // a doubled slash
        }
        if (::mkdir(folder.c_str(), 0777) == 0) {
            made.push_back(folder);
            continue;
        }
        const int mkdirError = errno;
        struct stat status {};
        const bool exists = mkdirError == EEXIST && ::stat(folder.c_str(), &status) == 0;
        if (exists && S_ISDIR(status.st_mode)) {
            continue;
        }
        error = SystemError(exists ? ENOTDIR : mkdirError);
        undo();
        return std::nullopt;
    }
    return made;
}

} // namespace sortsteps
