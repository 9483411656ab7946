#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"

// Folders for crash-recovery copies of the document. Every running editor
// owns one folder under the root, named by its start time and process id and
// held by a lock file for as long as the editor runs; it writes and removes
// files only there. A folder whose lock no live process holds is a leftover
// of a run that did not end cleanly. Two editors never touch each other's
// folders: a leftover is taken by locking it, which only one of them can do.
class RecoveryStore {
public:
    // `root` empty: "recovery" in the user's data folder for this program.
    explicit RecoveryStore(std::string root = {});
    ~RecoveryStore();  // unlocks; the folder stays unless Close() removed it
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Creates and locks this editor's folder.
    Status Open();
    bool IsOpen() const;
    const std::string& Folder() const { return folder_; }

    // Writes one file of this editor's folder atomically.
    Status Write(const std::string& name, std::string_view bytes);
    // Removes one file / all files of this editor's folder, keeping the
    // locked folder.
    void Remove(const std::string& name);
    void RemoveFiles();
    // A clean exit: this editor's folder goes, lock and all.
    void Close();

    // Leftover folders (not this editor's), newest first, each now locked by
    // this store until it is discarded or released.
    std::vector<std::string> TakeLeftovers();
    // The names of the data files in a folder (lock file excepted).
    static std::vector<std::string> Files(const std::string& folder);
    static Status Read(const std::string& folder, const std::string& name, std::string& out);
    // Deletes a taken leftover folder with everything in it.
    void Discard(const std::string& folder);
    // Unlocks a taken leftover folder, leaving it for a later start.
    void Release(const std::string& folder);

    // When the folder's newest file was written, as local "dd.mm.yyyy hh:mm"
    // text; empty without files.
    static std::string SavedText(const std::string& folder);

private:
    struct Locks;
    std::string root_;
    std::string folder_;
    std::unique_ptr<Locks> locks_;
};
