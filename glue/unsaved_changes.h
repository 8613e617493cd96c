#pragma once

#include <cstdint>
#include <optional>

#include "model/relief_document.h"

// Whether the relief holds work that no model file has: any step (a sweep, a
// swap, a face shape, an undo or redo of one) since the relief was opened or
// saved as a model. A preview is no step. The desktop window asks before it
// lets such work go.
class UnsavedChanges : public ReliefObserver {
public:
    // Watches the window logic until destroyed; starts with nothing unsaved.
    explicit UnsavedChanges(ReliefDocument& document);
    ~UnsavedChanges() override;
    UnsavedChanges(const UnsavedChanges&) = delete;
    UnsavedChanges& operator=(const UnsavedChanges&) = delete;

    bool Any() const { return unsaved_; }
    // How many times the relief was written to a model file: a save asked
    // for succeeded when this grew.
    std::uint64_t Saves() const { return saves_; }

    void ReliefChanging(ReliefChange change) override;
    void ReliefChanged(ReliefChange change) override;
    void ModelSaved() override;

private:
    ReliefDocument& document_;
    bool unsaved_ = false;
    std::uint64_t saves_ = 0;
    std::optional<ReliefChange> began_;  // the change under way, if any
};
