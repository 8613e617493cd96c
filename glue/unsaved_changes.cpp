#include "glue/unsaved_changes.h"

UnsavedChanges::UnsavedChanges(ReliefDocument& document) : document_(document) {
    document_.AddObserver(*this);
}

UnsavedChanges::~UnsavedChanges() { document_.RemoveObserver(*this); }

void UnsavedChanges::ReliefChanging(ReliefChange change) { began_ = change; }

void UnsavedChanges::ReliefChanged(ReliefChange change) {
    const std::optional<ReliefChange> began = began_;
    began_.reset();
    switch (change) {
        case ReliefChange::Previewed: return;
        case ReliefChange::Replaced:
            // A fresh image or model has nothing unsaved; a step that failed
            // half way is reported as Replaced too, and it did change the relief.
            unsaved_ = began.has_value() && *began != ReliefChange::Replaced &&
                       *began != ReliefChange::Previewed;
            return;
        case ReliefChange::Shaped:
        case ReliefChange::Swapped:
        case ReliefChange::Restored:
        case ReliefChange::FaceShaped: unsaved_ = true; return;
    }
}

void UnsavedChanges::ModelSaved() {
    unsaved_ = false;
    ++saves_;
}
