#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sortsteps {

// The PNGs of a folder run. Each is written whole under a hidden temporary name in the folder,
// and all of them get their names only at the end, so that a run that fails or is interrupted
// leaves the folder as it found it (files of an earlier run with the same names included), and
// a folder it made is removed again. Names are bytes, whatever they are.
class FolderOutput {
public:
    explicit FolderOutput(std::string folder) : folder_(std::move(folder)) {}
    // Removes whatever was not committed.
    ~FolderOutput();
    FolderOutput(const FolderOutput&) = delete;
    FolderOutput& operator=(const FolderOutput&) = delete;

    // Makes the folder and any missing folders above it; on failure sets error to the reason.
    bool Open(std::string& error);
    // Writes one file of the folder; several threads may add at once. On failure sets error to
    // the path and the reason.
    bool Add(const std::string& name, std::string_view bytes, std::string& error);
    // Gives every file its name; on failure removes them all and sets error.
    bool Commit(std::string& error);
    // Removes the files written and the folders made.
    void Abandon();

private:
    std::string folder_;
    std::vector<std::string> madeFolders_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> written_; // temporary name, final name
    bool committed_ = false;
};

} // namespace sortsteps
