#pragma once

#include <QDialog>

#include "model/ScreenImport.h"
#include "ui/Dialogs.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The small dialog of a whole-picture import: what to make of the picture
// and whether inverse patterns share sprites. The level choice is offered
// only for a picture one screen (24 cells) high.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(QWidget* parent, const ImportQuestion& question);

    // The choices as they stand, accepted.
    ImportAnswer Answer() const;

    QLabel* SizeLabel;
    QRadioButton* SpritesButton;  // "Только спрайты"
    QRadioButton* RibbonsButton;
    QRadioButton* LevelButton;
    QCheckBox* InverseBox;
    QPushButton* OkButton;
    QPushButton* CancelButton;
    // Where the picture lands: in the level for the level choice, else that
    // the level stays as it is. Left of the buttons.
    QLabel* LandingLabel;

private:
    void ShowLanding();
    QString levelLanding_;
};

// The whole import as the sprites and level windows start it: a file
// dialog, the picture read, the dialog above (opening on the choice made
// last), one undo step, every window refreshed and a summary shown.
void ImportScreen(QWidget* parent);

// The import into the global document as one undo step, all or nothing:
// when memory runs out anywhere on the way (the undo step's record
// included) the document is as it was, no step is added, and the failure
// says «не хватает памяти». The pictures are left to the caller.
Status ImportAsStep(const CellGrid& grid, const ImportOptions& options, ImportReport& report);

// After ImportAsStep: every window shows the import, and the summary (led
// by `note` when there is one) is shown. When memory runs out while the
// windows follow, the import stays, and the message says that Ctrl+Z takes
// it out whole.
void ShowImported(QWidget* parent, const ImportReport& report, const std::string& note = {});

// The filter of the import's file dialog: screens and every picture format.
QString ImportFileFilter();

// The output chosen last, kept in the user's settings between runs.
ImportOutput RememberedImportOutput();
void RememberImportOutput(ImportOutput output);
