/*
 * Trades the picture fields between a state and a snapshot by swapping, so pixel buffers change
 * hands without being copied and a second exchange undoes the first.
 */
#include "history/picture_state.h"

#include <utility>

static_assert(sizeof PictureState::header == sizeof ReliefSnapshot::header);

PictureState PictureState::Of(ReliefSnapshot&& snapshot) {
    PictureState state;
    // The snapshot is left with the new state's empty fields.
    state.ExchangeWith(snapshot);
    return state;
}

void PictureState::ExchangeWith(ReliefSnapshot& snapshot) {
    std::swap(colors, snapshot.colors);
    std::swap(photo, snapshot.photo);
    std::swap(sourcePath, snapshot.sourcePath);
    std::swap(imageName, snapshot.imageName);
    std::swap(header, snapshot.header);
    std::swap(title, snapshot.title);
    std::swap(gridOff, snapshot.gridOff);
    std::swap(gridButtons, snapshot.gridButtons);
}

std::size_t PictureState::Bytes() const {
    // By length, not capacity: texts trade buffers with snapshots.
    const auto heapText = [](const std::string& text) {
        // A text that fits a string's inline buffer uses no heap; a longer one counts its
        // terminator too.
        return text.size() > std::string().capacity() ? text.size() + 1 : 0;
    };
    return sizeof *this + colors.capacity() + photo.capacity() + heapText(sourcePath) +
           heapText(imageName) + heapText(title);
}
