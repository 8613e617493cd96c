#pragma once

#include <functional>
#include <span>

#include "model/relief_observer.h"
#include "model/relief_snapshot.h"
#include "model/relief_view.h"

// The one door through which the additions around the main window (3D view,
// export, history, face shape) read and change the relief. The window logic
// implements it; nothing outside it names the logic's own fields.
class ReliefDocument {
public:
    virtual ~ReliefDocument() = default;

    // Observers are told of every change; one may add or remove observers,
    // itself included, while it is being told.
    virtual void AddObserver(ReliefObserver& observer) = 0;
    virtual void RemoveObserver(ReliefObserver& observer) = 0;

    virtual ReliefView Relief() const = 0;
    // The main window's title.
    virtual const std::string& Title() const = 0;

    virtual ReliefSnapshot Capture() const = 0;
    // Puts a snapshot of this relief (same size) back, draws every view again
    // as a swap does, but from memory (the photograph's pixels are the
    // snapshot's; the bitmap on disk is not read), and tells the observers
    // with `change`. Returns false, and
    // changes nothing, for a snapshot of another size.
    virtual bool Restore(const ReliefSnapshot& snapshot,
                         ReliefChange change = ReliefChange::Restored) = 0;
    // Replaces every depth (one per point, in the model's order), draws the
    // views again and tells the observers with `change`. Returns false, and
    // changes nothing, when the count is not the relief's or no relief is open.
    virtual bool ApplyDepths(std::span<const float> depths, ReliefChange change) = 0;

    // An ellipse picked in part loses all its clicks (the views stay).
    virtual void AbandonPick() = 0;
    // Takes back the last click of an ellipse picked in part: its white mark
    // goes and the prompt goes back one stage. False when there is no click.
    virtual bool TakeBackClick() = 0;

    // Runs an action on the window to completion like an event: a file error
    // that ends it is reported as the window would.
    virtual void SendAction(const std::function<void()>& action) = 0;
};
