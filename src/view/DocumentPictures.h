#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "model/Changes.h"
#include "model/Level.h"
#include "view/BlockPicture.h"
#include "view/LevelPicture.h"
#include "view/RibbonsPicture.h"
#include "view/SheetPicture.h"

// Every picture of a document, drawn from it and following its notices:
// each change is drawn where it shows, the sheet first, the level after the
// ribbons (it pastes their small pictures). Made, it draws them all (the
// sheet when first asked for); a program that shows nothing makes none.
//
// When sprites or the set are replaced as a whole (a load, an undo across
// one), every picture is drawn again, and that drawing is most of what the
// user waits for: a second thread then draws the ribbons picture while this
// one draws the block and the level (with the small ribbon pictures the
// level asks for), and then helps with what is left of the ribbons. No two
// of them write the same pixels, and the change returns only when both
// threads are done.
class DocumentPictures : public ChangeListener {
public:
    explicit DocumentPictures(Level& document);
    ~DocumentPictures();
    DocumentPictures(const DocumentPictures&) = delete;
    DocumentPictures& operator=(const DocumentPictures&) = delete;

    void Changed(const Change& change) override;

    // Off, every picture is drawn on this thread (benchmarks compare).
    bool secondThread = true;

    SheetPicture sheet;
    RibbonsPicture ribbons;
    BlockPicture block;
    LevelPicture level;

private:
    // The second thread, started at the first whole replacement and kept.
    class Helper {
    public:
        ~Helper();
        // Starts drawing shares of `ribbons` (begun); false when no thread
        // can be had, and the caller draws it itself.
        bool Start(RibbonsPicture& ribbons);
        // Waits for it; rethrows what the drawing threw.
        void Finish();

    private:
        void Run();

        std::mutex mutex_;
        std::condition_variable wake_, done_;
        RibbonsPicture* ribbons_ = nullptr;
        bool busy_ = false;
        bool quit_ = false;
        std::exception_ptr error_;
        std::thread thread_;
    };

    Level& document_;
    Helper helper_;
};
