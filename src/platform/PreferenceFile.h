// PreferenceFile: the file operations under PreferenceStore — reading prefs.json without trusting
// what lies there, replacing it atomically, keeping a damaged one aside, and clearing what saves
// killed half-way left behind. The store calls them, and so does the advertising settings file.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "platform/PreferenceStore.h"

namespace chipfall::preference_file {

std::string ErrnoText(int error);
std::string Quoted(const std::filesystem::path& path);

// What reading prefs.json found: no file, its bytes, or why it cannot be used.
struct NoFile {};
struct Unusable {
    std::string reason;
};
using Contents = std::variant<NoFile, std::string, Unusable>;

// Reads a regular file of at most PreferenceStore::maxFileSize bytes. Opening does not wait for
// a writer (a named pipe would hang the game), and nothing but a regular file is read.
Contents Read(const std::filesystem::path& path, const PreferenceStore::FileSystem& fileSystem);

// The first free name of the form <file>.broken-<UTC stamp>[-<n>]: where an unreadable file is
// kept aside.
std::filesystem::path BrokenName(const std::filesystem::path& file, std::chrono::system_clock::time_point when);

// Writes `bytes` to a temporary file beside `target`, flushes it to disk and renames it over
// `target`, then flushes the directory. Throws std::runtime_error naming the path, the step and
// the reason; `target` then keeps its previous contents and no temporary file is left.
// `what` names the file's contents in that message.
void WriteAtomically(const std::filesystem::path& target, std::string_view bytes,
                     const PreferenceStore::FileSystem& fileSystem, std::string_view what = "preferences");

// Removes from `dir` the temporary files that saves of `fileName` (WriteAtomically over
// `dir`/`fileName`) left behind when they were killed before their rename.
void RemoveStaleTemporaries(const std::filesystem::path& dir, std::string_view fileName);

}  // namespace chipfall::preference_file
