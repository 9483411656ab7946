#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Status.h"

// Folders for crash-recovery copies of the document. Every running editor
// owns one folder under the root, named by its start time and process id and
// held by a lock file for as long as the editor runs; it writes and removes
// files only there. A folder whose lock no live process holds is a leftover
// of a run that did not end cleanly. Two editors never touch each other's
// folders: a leftover is taken by locking it, which only one of them can do,
// and a folder is made and locked under a temporary name before it gets its
// own, so no editor ever takes one that is still being made.
//
// Only real folders directly under the root, named as this class names them
// and owned by this user, are ever locked, read or emptied; a link or anything
// else found there is left alone. Files are opened and removed relative to
// the opened folder, never through a link, and only the names this class
// writes are removed.
//
// A copy is the parts of one moment: each write puts every part into files of
// a new generation ("7-level.bin"), and only when all of them are on disk
// does the small file "copy", naming the generation and its parts, switch to
// them. A write that fails leaves the previous copy whole. Folders of earlier
// versions hold the parts under their own names ("level.bin") and no "copy".
class RecoveryStore {
public:
    // One part of the document: its name, lower-case letters and ".bin".
    struct Part {
        std::string name;
        std::string bytes;
    };
    // What a folder's copy holds.
    struct Copy {
        bool exists = false;  // false: nothing to restore
        bool damaged = false;  // "copy" is there but cannot be read
        std::string saved;     // when it was written, "dd.mm.yyyy hh:mm"
        std::vector<std::string> parts;  // the names of the parts it holds
        // Parts written at an earlier moment than the newest one, as
        // "name (dd.mm.yyyy hh:mm)" (only copies of earlier versions, which
        // wrote part by part, can have them).
        std::vector<std::string> olderParts;
    };

    // `root` empty: "recovery" in the user's data folder for this program.
    explicit RecoveryStore(std::string root = {});
    ~RecoveryStore();  // unlocks; the folders stay unless Close() or Discard() removed them
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Creates and locks this editor's folder.
    Status Open();
    bool IsOpen() const;
    const std::string& Folder() const { return folder_; }

    // Writes the parts as this editor's copy (see above). Parts not given are
    // not in the copy.
    Status WriteCopy(const std::vector<Part>& parts);
    // Removes this editor's copy, keeping the locked folder.
    void RemoveCopy();
    // A clean exit: this editor's folder goes, lock and all.
    void Close();

    // Leftover folders (not this editor's), newest first, each now locked by
    // this store until it is discarded or released.
    std::vector<std::string> TakeLeftovers();
    // Deletes a taken leftover folder: the files this class writes, and the
    // folder itself when nothing else is left in it.
    void Discard(const std::string& folder);
    // Unlocks a taken leftover folder, leaving it for a later start.
    void Release(const std::string& folder);

    // The copy in a folder, and one of its parts. The folder itself is never
    // followed through a link.
    static Copy Describe(const std::string& folder);
    static Status ReadPart(const std::string& folder, const std::string& name, std::string& out);

private:
    struct Held {
        int dir = -1;
        int lock = -1;
        std::string name;  // within the root
    };
    static void Unlock(Held& held);
    Status OpenRoot();
    // A folder left half made or half removed by a run that ended there.
    void RemoveStale(const std::string& name);

    std::string root_;
    int rootFd_ = -1;
    std::string folder_;
    Held own_;
    unsigned long long generation_ = 0;
    std::map<std::string, Held> taken_;
};
