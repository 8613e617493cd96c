#include "export/zip_package.h"

#include <zip.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// zlib's fastest level: the package is written while the user waits. For a
// 130 x 150 relief, level 6 takes 3.6 times as long for a file a fifth smaller.
constexpr zip_uint32_t kDeflateLevel = 1;

struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// An archive that was not closed is dropped with what it holds.
struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;

// An error of our own, its text freed with it.
struct LocalError {
    LocalError() { zip_error_init(&error); }
    ~LocalError() { zip_error_fini(&error); }
    LocalError(const LocalError&) = delete;
    LocalError& operator=(const LocalError&) = delete;
    zip_error_t error;
};

// libzip's reason without the system's: everything happens in memory, where
// errno would name something unrelated.
[[noreturn]] void Fail(zip_error_t* error, const char* step) {
    if (zip_error_code_zip(error) == ZIP_ER_MEMORY) throw std::bad_alloc();
    std::string reason = zip_error_strerror(error);
    if (zip_error_system_type(error) == ZIP_ET_SYS) reason = reason.substr(0, reason.find(": "));
    throw std::runtime_error(std::string("ZIP package: ") + step + ": " + reason);
}

void AddPart(zip_t* archive, const PackagePart& part, std::time_t modified) {
    zip_source_t* source = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
    if (source == nullptr) Fail(zip_get_error(archive), "adding a part");
    const zip_int64_t index =
        zip_file_add(archive, std::string(part.name).c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        Fail(zip_get_error(archive), "adding a part");
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
        zip_file_set_mtime(archive, entry, modified, 0) != 0)
        Fail(zip_get_error(archive), "setting a part's compression and date");
}

std::vector<std::uint8_t> ReadAll(zip_source_t* source) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_open(source) != 0) Fail(zip_source_error(source), "reading the archive");
    if (zip_source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        zip_source_close(source);
        Fail(zip_source_error(source), "reading the archive");
    }
    std::vector<std::uint8_t> bytes(stat.size);
    const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
        Fail(zip_source_error(source), "reading the archive");
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> ZipPackage(const std::vector<PackagePart>& parts, std::time_t modified) {
    LocalError opening;
    Source output(zip_source_buffer_create(nullptr, 0, 0, &opening.error));
    if (!output) Fail(&opening.error, "creating the archive");
    Archive archive(zip_open_from_source(output.get(), ZIP_TRUNCATE, &opening.error));
    if (!archive) Fail(&opening.error, "creating the archive");
    // The archive owns one reference from here on; ours outlives its closing.
    zip_source_keep(output.get());
    for (const PackagePart& part : parts) AddPart(archive.get(), part, modified);
    if (zip_close(archive.get()) != 0) Fail(zip_get_error(archive.get()), "writing the archive");
    archive.release();  // closed, and freed by zip_close
    return ReadAll(output.get());
}
