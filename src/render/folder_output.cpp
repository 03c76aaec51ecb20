/*
 * Collects files under temporary names and publishes them together. Open makes the folder, Add
 * writes a file and records its temporary and final path, and Commit renames them in the order
 * recorded. Unless Commit succeeded, the destructor has Abandon unlink the recorded files and
 * remove the folders made.
 */
#include "render/folder_output.h"

#include "export/whole_file.h"

#include <cerrno>
#include <optional>
#include <unistd.h>

namespace sortsteps {

FolderOutput::~FolderOutput() {
    if (!committed_) {
        Abandon();
    }
}

bool FolderOutput::Open(std::string& error) {
    std::optional<std::vector<std::string>> made = MakeFolders(folder_, error);
    if (!made) {
        return false;
    }
    madeFolders_ = std::move(*made);
    return true;
}

bool FolderOutput::Add(const std::string& name, std::string_view bytes, std::string& error) {
    std::string path = folder_;
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    path += name;
    std::string reason;
    std::optional<std::string> temporary = WriteBeside(path, bytes, reason);
    if (!temporary) {
        error = path + ": " + reason;
        return false;
    }
    // Taken only after the file is written, so that threads write in parallel and wait for each
    // other just to extend the list.
    const std::lock_guard lock(mutex_);
    written_.emplace_back(std::move(*temporary), std::move(path));
    return true;
}

bool FolderOutput::Commit(std::string& error) {
    const std::lock_guard lock(mutex_);
    for (std::size_t f = 0; f < written_.size(); ++f) {
        if (::rename(written_[f].first.c_str(), written_[f].second.c_str()) != 0) {
            error = written_[f].second + ": " + SystemError(errno);
            // Those renamed already are removed under their names, the rest as they are.
            for (std::size_t g = 0; g < f; ++g) {
                written_[g].first = written_[g].second;
            }
            // committed_ stays false, so the destructor's Abandon does the removal.
            return false;
        }
    }
    committed_ = true;
    return true;
}

void FolderOutput::Abandon() {
    const std::lock_guard lock(mutex_);
    for (const auto& file : written_) {
        ::unlink(file.first.c_str());
    }
    // Emptied lists make a second Abandon, such as the destructor's after an explicit call, do
    // nothing.
    written_.clear();
    // rmdir removes only empty folders, so the files go first and the folders in reverse order.
    for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder) {
        ::rmdir(folder->c_str());
    }
    madeFolders_.clear();
}

} // namespace sortsteps
