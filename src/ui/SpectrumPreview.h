#pragma once

#include <string>
#include <vector>

#include "platform/Status.h"

class QWidget;
class TForm1;

// Finds and starts outside programs for the windows. A test installs its
// own so that no emulator is ever started.
class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    // The full path of the first of `names` installed; empty for none.
    virtual std::string Find(const std::vector<std::string>& names) = 0;
    // Starts it without waiting for it.
    virtual Status Start(const std::string& program, const std::vector<std::string>& args) = 0;
};

ProgramRunner& Programs();
// Installs a replacement (not owned); nullptr restores the real one.
void SetPrograms(ProgramRunner* runner);

// Writes a 48K snapshot of the document, showing the level from the cursor's
// column, to a temporary file and starts the Fuse emulator on it. Says what
// to install when no emulator is there, and why when the snapshot cannot be
// made or written.
void ShowOnSpectrum(QWidget* parent);

// F5 in the level window and "Показать на Спектруме" in the level picture's
// context menu.
void AddSpectrumPreview(TForm1* form);
