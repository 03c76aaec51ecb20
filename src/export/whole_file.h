#pragma once

// Files that appear whole or not at all, named by the bytes a user gave: a file name on Linux is
// bytes, not text, and Qt would turn bytes that are not UTF-8 into another name. No Qt here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortsteps {

// Writes bytes to a new temporary file in the folder of path, checking every write and the close
// (a full disk shows at the latest there). Returns the temporary file's path; on failure returns
// nothing, sets error to the system's reason and leaves no file.
std::optional<std::string> WriteBeside(const std::string& path, std::string_view bytes,
                                       std::string& error);

// Writes bytes as the file path: beside it first, then renamed over it, so that path holds
// either its old content or all of bytes. SIGINT, SIGTERM and SIGHUP wait meanwhile, so that
// an interrupted program leaves no temporary file. On failure sets error to the system's reason.
bool WriteWhole(const std::string& path, std::string_view bytes, std::string& error);

// The system's words for an errno value.
std::string SystemError(int number);

// The folder part of path ("." for a bare name) and the name after the last slash.
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// Makes the folder path and any missing folders above it. Returns the folders it made, the
// deepest last; on failure sets error, removes what it made and returns nothing.
std::optional<std::vector<std::string>> MakeFolders(const std::string& path, std::string& error);

} // namespace sortsteps
