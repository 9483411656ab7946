#include "view/DocumentPictures.h"

#include <system_error>

DocumentPictures::DocumentPictures(Level& document)
    : sheet(document.ribbonSet.spriteSet),
      ribbons(document.ribbonSet, {}, true),
      block(document.blockSet, document.ribbonSet),
      level(document, ribbons),
      document_(document) {
    document_.notices.Listen(this);
}

DocumentPictures::~DocumentPictures() { document_.notices.Leave(this); }

void DocumentPictures::Changed(const Change& change) {
    sheet.Changed(change);
    const bool whole = change.what == Change::What::kReplaced && (change.parts & (part::kSprites | part::kSet)) != 0;
    if (!whole || !secondThread) {
        ribbons.Changed(change);
        block.Changed(change);
        level.Changed(change);
        return;
    }
    // What the ribbons picture does for it, in parts: the small pictures go
    // (the level draws those it shows, here), and the ribbons picture is
    // drawn in shares, by the second thread from the start and by this one
    // once the block and the level are drawn. Without a second thread, this
    // one takes every share.
    ribbons.RenewSmallPictures();
    ribbons.BeginRender();
    const bool helped = helper_.Start(ribbons);
    try {
        block.Changed(change);
        level.Changed(change);
        while (ribbons.RenderShare()) {
        }
    } catch (...) {
        // The other thread still reads the document: it ends before the
        // caller may put the old document back.
        if (helped) {
            try {
                helper_.Finish();
            } catch (...) {
            }
        }
        throw;
    }
    if (helped) helper_.Finish();
    ribbons.EndRender();
}

DocumentPictures::Helper::~Helper() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool DocumentPictures::Helper::Start(RibbonsPicture& ribbons) {
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    {
        std::lock_guard lock(mutex_);
        ribbons_ = &ribbons;
        error_ = nullptr;
        busy_ = true;
    }
    wake_.notify_one();
    return true;
}

void DocumentPictures::Helper::Finish() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !busy_; });
    if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

void DocumentPictures::Helper::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return busy_ || quit_; });
        if (quit_) return;
        lock.unlock();
        std::exception_ptr error;
        try {
            while (ribbons_->RenderShare()) {
            }
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        error_ = error;
        busy_ = false;
        done_.notify_one();
    }
}
