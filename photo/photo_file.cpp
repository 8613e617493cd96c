/*
 * Loads a file into memory with one read, refusing an oversized one before any buffer is
 * allocated.
 */
#include "photo/photo_file.h"

#include <cstdint>

#include "photo/photo_error.h"
#include "platform/file.h"

namespace {

// Far beyond a photograph's compressed size; keeps a stray disk image out.
constexpr std::uint64_t kMaxPhotoFileBytes = std::uint64_t{256} << 20;

}  // namespace

QByteArray ReadPhotoFile(const std::string& path) {
    File file(path, File::Mode::Read);
    const std::uint64_t length = file.Length();
    if (length > kMaxPhotoFileBytes) throw PhotoError(PhotoProblem::TooLarge);
    QByteArray bytes(static_cast<qsizetype>(length), Qt::Uninitialized);
    const std::size_t got = file.Read(bytes.data(), static_cast<std::size_t>(length));
    // The file may have shrunk since Length(), and the buffer starts uninitialized, so the part
    // that was not filled is cut off.
    bytes.truncate(static_cast<qsizetype>(got));
    file.Close();
    return bytes;
}
