/*
 * The constructor exports XDG_RUNTIME_DIR only after it has made a folder, and made_ records that,
 * so the destructor undoes just what this object did.
 */
#include "export/runtime_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sortsteps {

RuntimeFolder::RuntimeFolder() {
    const char* given = std::getenv("XDG_RUNTIME_DIR");
    // An empty value counts as unset, here and for TMPDIR below.
    if (given != nullptr && *given != '\0') {
        return;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string name =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/sortsteps-runtime-XXXXXX";
    // mkdtemp makes it with mode 0700, as Qt requires of a runtime folder.
    if (::mkdtemp(name.data()) == nullptr) {
        return;
    }
    made_ = name;
    ::setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
}

RuntimeFolder::~RuntimeFolder() {
    if (made_.empty()) {
        return;
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    // With an error code, a failed removal is dropped instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(made_, ignored);
}

} // namespace sortsteps
