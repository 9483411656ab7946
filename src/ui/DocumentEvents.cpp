/*
 * Emits partial or whole document changes through one shared notifier, which is built on first
 * use.
 */
#include "ui/DocumentEvents.h"

DocumentEvents& DocumentEvents::Instance() {
    static DocumentEvents events;
    return events;
}

void AnnounceChange(unsigned parts) { emit DocumentEvents::Instance().changed(DocumentChange{parts, false}); }

void AnnounceWholeChange() { emit DocumentEvents::Instance().changed(DocumentChange{0x7u, true}); }
