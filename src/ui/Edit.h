#pragma once

#include "model/History.h"  // part::

// Every change of the document made by a window goes through one Edit:
//
//     Edit edit(part::kSet);          // before anything changes
//     if (!allowed) return refuse();  // no Done(): nothing is recorded
//     ... change the document ...
//     edit.Done();                    // one undo step; the parts are unsaved
//
// An Edit left without Done() (a refusal, a failed load, an exception) leaves
// no undo step behind.
class Edit {
public:
    explicit Edit(unsigned parts);
    ~Edit();
    Edit(const Edit&) = delete;
    Edit& operator=(const Edit&) = delete;

    void Done();

private:
    unsigned parts_;
    bool done_ = false;
};

// Renders every model picture anew and repaints every window: for changes
// that replace the document as a whole (loads, undo, redo).
void RefreshAllWindows();

// Shows in every window what the model's pictures, the block names and the
// colour dialog's target are now, without rendering: after a model call that
// has drawn its pictures itself (the set file's load).
void RepaintAllWindows();
