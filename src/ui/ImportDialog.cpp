/*
 * Asks how a screen or picture file should be brought into the level, carries the import out as
 * one undoable step and reports the outcome. ImportScreen drives the path: file to CellGrid, grid
 * to ImportQuestion, the dialog's ImportAnswer to ImportOptions, then ImportAsStep and
 * ShowImported. The file is read before the question is put, because the dialog needs the grid's
 * size to say which outputs are possible. The document is the shared global level, and the last
 * confirmed output is kept in the settings between imports.
 */
#include "ui/ImportDialog.h"
#include "ui/Language.h"

#include <QCoreApplication>
#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStringList>
#include <QVBoxLayout>

#include "model/RussianNumbers.h"
#include "model/ScreenImport.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"
#include "ui/Edit.h"
#include "ui/FileDialogs.h"
#include "ui/FormLook.h"
#include "ui/Document.h"

namespace {

// Explicit names, so the place does not hang on what the application set.
QSettings Settings() { return QSettings(QStringLiteral("Vantorel"), QStringLiteral("Vantorel")); }

// Shared by RememberedImportOutput and RememberImportOutput; under another name, choices already
// stored are no longer found and kLevel is offered.
const QString kOutputKey = QStringLiteral("import/output");
// Translated when shown: a translation installed after the program started applies.
QString RibbonsLanding() {
    return QCoreApplication::translate("ImportDialog", "Уровень не меняется: ленты встают в конец набора.");
}
QString SpritesLanding() { return QCoreApplication::translate("ImportDialog", "Уровень и ленты не меняются."); }

QString SizeText(const ImportQuestion& q) {
    const QString cells =
        QStringLiteral("%1 × %2").arg(q.columns).arg(Shown(Text::Count(unsigned(q.rows), nouns::kCells)));
    if (q.fromScreen) return QCoreApplication::translate("ImportDialog", "Экран Spectrum: %1.").arg(cells);
    // The point sizes are worked out from the cell grid, eight points to a cell side: 32 columns
    // and 24 rows read as 256 × 192.
    return QCoreApplication::translate("ImportDialog", "Картинка %1 × %2: %3.")
        .arg(q.columns * 8)
        .arg(Shown(Text::Count(unsigned(q.rows) * 8, nouns::kPoints)))
        .arg(cells);
}

// The parts ImportAsStep hands to Edit, so the mask has to cover whatever the chosen output
// changes. Each larger output adds to the smaller one: sprites, then the set, then the level.
// kLevel leaves the switch and takes the full mask below.
unsigned PartsOf(ImportOutput output) {
    switch (output) {
        case ImportOutput::kSprites: return part::kSprites;
        case ImportOutput::kRibbons: return part::kSprites | part::kSet;
        case ImportOutput::kLevel: break;
    }
    return part::kSprites | part::kSet | part::kLevel;
}

}  // namespace

ImportDialog::ImportDialog(QWidget* parent, const ImportQuestion& question) : QDialog(parent) {
    setWindowTitle(QCoreApplication::translate("ImportDialog", "Импорт экрана"));
    SetFormLook(this);

    SizeLabel = new QLabel(SizeText(question), this);
    SpritesButton = new QRadioButton(QCoreApplication::translate("ImportDialog", "Только спрайты"), this);
    RibbonsButton = new QRadioButton(QCoreApplication::translate("ImportDialog", "Спрайты и ленты: по ленте на каждую строку знакомест"), this);
    LevelButton = new QRadioButton(
        QCoreApplication::translate("ImportDialog", "Спрайты, ленты и уровень: каждая строка уровня продолжается своей лентой"), this);
    auto* group = new QButtonGroup(this);
    group->addButton(SpritesButton);
    group->addButton(RibbonsButton);
    group->addButton(LevelButton);
    // A level row is continued by its own ribbon, so the heights must match exactly; a picture of
    // 23 or 25 rows leaves this choice disabled.
    const bool levelPossible = question.rows == Level::kRows;
    LevelButton->setEnabled(levelPossible);
    if (!levelPossible)
        LevelButton->setToolTip(QCoreApplication::translate("ImportDialog", "Уровень продолжает только картинка высотой 192 точки (24 знакоместа)"));
    // The output asked for may be one remembered from a taller picture. If this one cannot
    // continue the level, the start falls back to ribbons, so the checked button is never the
    // disabled one.
    ImportOutput start = question.output;
    if (start == ImportOutput::kLevel && !levelPossible) start = ImportOutput::kRibbons;
    (start == ImportOutput::kSprites ? SpritesButton : start == ImportOutput::kRibbons ? RibbonsButton : LevelButton)
        ->setChecked(true);

    InverseBox = new QCheckBox(
        QCoreApplication::translate("ImportDialog", "Обращённый узор берёт тот же спрайт (чернила и бумага меняются местами)"), this);
    InverseBox->setChecked(question.shareInverse);

    OkButton = new QPushButton(QCoreApplication::translate("ImportDialog", "Импортировать"), this);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QCoreApplication::translate("ImportDialog", "Отмена"), this);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Must be set before the first ShowLanding, which reads it when the level choice is checked.
    levelLanding_ = question.landing;
    LandingLabel = new QLabel(this);
    LandingLabel->setWordWrap(true);
    LandingLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Changing the choice toggles two buttons, one off and one on; acting only on the one turned
    // on sets the text once per change.
    for (QRadioButton* b : {SpritesButton, RibbonsButton, LevelButton})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on) ShowLanding();
        });
    // The starting button was checked before the signals were connected, so the first text has to
    // be set by hand.
    ShowLanding();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LandingLabel, 1);
    buttons->addWidget(OkButton, 0, Qt::AlignTop);
    buttons->addWidget(CancelButton, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SizeLabel);
    layout->addSpacing(4);
    layout->addWidget(SpritesButton);
    layout->addWidget(RibbonsButton);
    layout->addWidget(LevelButton);
    layout->addSpacing(4);
    layout->addWidget(InverseBox);
    layout->addLayout(buttons);
    // The line takes the room the dialog has beside the buttons and wraps
    // there, so the dialog stays as wide as its choices make it.
    ensurePolished();  // measured in the fonts it will show
    // A hidden widget takes no room in a layout, so this width comes from the choices and buttons
    // alone, not from the length of the landing text.
    LandingLabel->hide();
    const int width = sizeHint().width();
    LandingLabel->show();
    const int margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    // What is left of the row after both buttons and the two gaps between its three items. With a
    // width of 500, margins of 22, buttons of 110 and 80 and a spacing of 6, the text gets 500 -
    // 22 - 190 - 12 = 276. It never gets less than 80.
    const int lineWidth = std::max(80, width - margins - OkButton->sizeHint().width() -
                                           CancelButton->sizeHint().width() - 2 * buttons->spacing());
    LandingLabel->setFixedWidth(lineWidth);
    // Tall enough for the longest of its texts, so that none is cut.
    const QString shown = LandingLabel->text();
    int height = 0;
    for (const QString& text : {levelLanding_, RibbonsLanding(), SpritesLanding()}) {
        LandingLabel->setText(text);
        height = std::max(height, LandingLabel->heightForWidth(lineWidth));
    }
    LandingLabel->setText(shown);
    LandingLabel->setMinimumHeight(height);
    buttons->invalidate();  // a nested layout keeps its sizes until told
    layout->invalidate();
    // The width is the one measured without the label; the height is asked for again, now that the
    // label's minimum height is part of it. Being fixed, the dialog does not jump when the choice
    // changes.
    setFixedSize(width, sizeHint().height());
}

void ImportDialog::ShowLanding() {
    if (LevelButton->isChecked())
        LandingLabel->setText(levelLanding_);
    else if (RibbonsButton->isChecked())
        LandingLabel->setText(RibbonsLanding());
    else
        LandingLabel->setText(SpritesLanding());
}

// Reads the buttons only and sets accepted regardless of how the dialog ended, so call it only
// after the dialog was confirmed.
ImportAnswer ImportDialog::Answer() const {
    ImportAnswer a;
    a.accepted = true;
    a.output = SpritesButton->isChecked()   ? ImportOutput::kSprites
               : RibbonsButton->isChecked() ? ImportOutput::kRibbons
                                            : ImportOutput::kLevel;
    a.shareInverse = InverseBox->isChecked();
    return a;
}

Status ImportAsStep(const CellGrid& grid, const ImportOptions& options, ImportReport& report) {
    // Made only once the memory is back: the words too need some.
    auto noMemory = [] { return Status::Fail(VT_TEXT("ImportDialog", "Импорт не выполнен: не хватает памяти. Документ не изменён")); };
    try {
        Edit edit(PartsOf(options.output));  // records the state before; nothing changed yet
        screen_import::PutIn putIn;
        // A refusal returns before Done is reached, with the status of Import passed on unchanged.
        if (Status s = screen_import::Import(level, grid, options, report, &putIn); !s) return s;
        // Taken before Done, so that the handler below can tell whether the step was recorded
        // before memory ran out: 5 steps before and 6 after means it was.
        const std::size_t steps = DocumentHistory().UndoCount();
        const bool couldUndo = DocumentHistory().CanUndo();
        try {
            // The caller shows the import in every window once this is over.
            edit.Done(Edit::Announce::kByCaller);
        } catch (const std::bad_alloc&) {
            // A step that got recorded undoes the import as a whole; with
            // none, the import comes out again.
            if (DocumentHistory().UndoCount() > steps || (!couldUndo && DocumentHistory().CanUndo())) return Status::Ok();
            // Without a recorded step, undo could not remove the import, so what putIn noted is
            // used to take it out of the level here.
            putIn.TakeOut(level);
            return noMemory();
        }
    } catch (const std::bad_alloc&) {
        // Reached when Edit or Import runs out of memory, or when the inner handler does while
        // making its message. Unwinding has destroyed edit and putIn by now, before the words are
        // made.
        return noMemory();
    }
    return Status::Ok();
}

QString ImportFileFilter() {
    QStringList patterns{QStringLiteral("*.scr")};
    for (const std::string& p : PictureFilePatterns()) patterns << QString::fromStdString(p);
    const QString all = patterns.join(u';');
    // The filter is a run of label|patterns pairs, and %1 is filled in both places by the one arg
    // call. With *.scr and *.png the first pair is "Экраны и рисунки (*.scr;*.png)|*.scr;*.png".
    // The closing bar joins it to the pairs of PictureFileFilter.
    return QCoreApplication::translate("ImportDialog", "Экраны и рисунки (%1)|%1|Экран Spectrum (*.scr)|*.scr|").arg(all) + PictureFileFilter();
}

// A missing key, or a number matching none of the outputs, gives kLevel.
ImportOutput RememberedImportOutput() {
    const int v = Settings().value(kOutputKey, int(ImportOutput::kLevel)).toInt();
    if (v == int(ImportOutput::kSprites)) return ImportOutput::kSprites;
    if (v == int(ImportOutput::kRibbons)) return ImportOutput::kRibbons;
    return ImportOutput::kLevel;
}

// Stored as the enumerator's number, so renumbering ImportOutput would change what saved settings
// mean.
void RememberImportOutput(ImportOutput output) { Settings().setValue(kOutputKey, int(output)); }

void ImportScreen(QWidget* parent) {
    const QString chosen =
        ChooseFileToOpen(parent, FileKind::kPicture, QCoreApplication::translate("ImportDialog", "Импорт экрана"), ImportFileFilter());
    if (chosen.isEmpty()) return;
    const std::string name = chosen.toStdString();
    if (!FileExists(name)) return Dialogs().ShowWarning(parent, QCoreApplication::translate("ImportDialog", "Файл не найден"));
    CellGrid grid;
    if (const Status s = screen_import::CellsFromFile(name, grid); !s)
        return ShowFailure(parent, s, QCoreApplication::translate("ImportDialog", "Импорт экрана не выполнен"));

    ImportQuestion question;
    question.columns = grid.columns;
    question.rows = grid.rows;
    question.fromScreen = grid.fromScreen;
    question.output = RememberedImportOutput();
    question.shareInverse = !grid.fromScreen;  // a screen's cells are kept as drawn
    // Worked out once and used twice, for the text in the dialog and for the import itself, so
    // that the import goes where the user was told.
    const std::optional<std::size_t> landing = screen_import::CursorLanding(level);
    question.landing = Shown(screen_import::LandingText(level, landing, grid.columns));
    const ImportAnswer answer = Dialogs().AskImport(parent, question);
    if (!answer.accepted) return;
    // Stored on confirmation, before the import runs, so the choice is kept even if the import
    // then fails. A cancelled dialog leaves the old one.
    RememberImportOutput(answer.output);

    ImportReport report;
    if (const Status s = ImportAsStep(grid, {answer.output, answer.shareInverse, landing}, report); !s)
        return ShowFailure(parent, s);
    ShowImported(parent, report);
}

void ShowImported(QWidget* parent, const ImportReport& report, const std::string& note) {
    // The import and its undo step are in; what is left only shows them.
    QString summary;
    // The document has already changed, so running out of memory here must not look like a failed
    // import: the message says it is done and can be undone.
    try {
        RepaintAllWindows();  // the pictures show the import already
        summary = Shown(screen_import::ReportText(report));
        if (!note.empty()) summary = QString::fromStdString(note + ".\n") + summary;
    } catch (const std::bad_alloc&) {
        summary = QCoreApplication::translate("ImportDialog", "Импорт выполнен, но не хватает памяти, чтобы показать его во всех окнах и "
                                 "описать итог. Отмена (Ctrl+Z) уберёт его целиком");
    }
    Dialogs().ShowMessage(parent, summary);
}
