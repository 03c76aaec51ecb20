#pragma once

#include <string>

namespace sortsteps {

// Qt wants a private runtime folder (XDG_RUNTIME_DIR) and, where the session gives none (a root
// shell, ssh, cron), says so on standard error, a line that is not the tool's. Made before the
// application, this gives it one of the tool's own for the tool's lifetime: a new folder only
// the user can enter, removed with everything in it when the object goes. Where the session
// has one, nothing changes.
class RuntimeFolder {
public:
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    // The folder made, or empty when the session's is used (or none could be made, and Qt
    // then picks its own).
    const std::string& Made() const { return made_; }

private:
    std::string made_;
};

} // namespace sortsteps
