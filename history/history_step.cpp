/*
 * Exchanges a step with a snapshot and measures its memory, according to which alternative the
 * variant holds; exchanging twice brings the snapshot back.
 */
#include "history/history_step.h"

void HistoryStep::ExchangeWith(ReliefSnapshot& snapshot) {
    if (auto* depths = std::get_if<DepthChanges>(&other))
        depths->ExchangeWith(snapshot.depths);
    else
        std::get<PictureState>(other).ExchangeWith(snapshot);
}

std::size_t HistoryStep::Bytes() const {
    // The variant's storage is counted once, as part of this object.
    if (const auto* depths = std::get_if<DepthChanges>(&other))
        return sizeof *this - sizeof *depths + depths->Bytes();
    // With a third alternative in the variant, std::get would throw here for it.
    const PictureState& picture = std::get<PictureState>(other);
    return sizeof *this - sizeof picture + picture.Bytes();
}
