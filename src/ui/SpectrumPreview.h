#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Status.h"

class QWidget;

// A program the windows started and may end again.
class StartedProgram {
public:
    // Leaves the program running.
    virtual ~StartedProgram() = default;
    virtual bool Running() = 0;
    // Asks the program to close and waits a moment for it; ends it by force
    // when it does not.
    virtual void Stop() = 0;
};

// Finds and starts outside programs for the windows. A test installs its
// own so that no emulator is ever started.
class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    // The full path of the first of `names` installed; empty for none.
    virtual std::string Find(const std::vector<std::string>& names) = 0;
    // Starts it without waiting for it. Null, with the reason in `status`,
    // when it could not be started.
    virtual std::unique_ptr<StartedProgram> Start(const std::string& program, const std::vector<std::string>& args,
                                                  Status& status) = 0;
};

ProgramRunner& Programs();
// Installs a replacement (not owned); nullptr restores the real one. The
// emulator the previous one started is forgotten, not ended.
void SetPrograms(ProgramRunner* runner);

// Writes a 48K snapshot of the document, showing the level from the cursor's
// column, to a temporary file and starts the Fuse emulator on it. The
// emulator an earlier call started is closed first when it still runs, so
// there is one preview at a time (Fuse takes no new snapshot from outside
// once running). Says what to install when no emulator is there, and why
// when the snapshot cannot be made or written; then the running emulator is
// left as it is.
void ShowOnSpectrum(QWidget* parent);

// The emulator's arguments: the 48K ROM, the first of `roms` that is there
// (none when none is), then the snapshot.
extern const std::vector<std::string> kSpectrum48Roms;
std::vector<std::string> FuseArguments(const std::string& snapshotFile,
                                       const std::vector<std::string>& roms = kSpectrum48Roms);

// Closes the emulator of the last preview, if it still runs, and removes its
// snapshot; done when the application quits.
void EndSpectrumPreview();

// F5 in the level window and "Показать на Спектруме" in the level picture's
// context menu: the action goes on `picture`, the preview's messages and
// programs belong to `window`.
void AddSpectrumPreview(QWidget* window, QWidget* picture);
