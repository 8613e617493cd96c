#include "export/zip_package.h"

#include <libdeflate.h>

#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/memory_tuning.h"

namespace {

// libdeflate's fastest level: the package is written while the user waits.
// For the model part of a fine relief (78 MB) level 6 takes 3.5 times as long
// for a file a quarter smaller.
constexpr int kDeflateLevel = 1;

constexpr std::uint16_t kVersionNeeded = 20;  // 2.0: deflate
constexpr std::uint16_t kMadeBy = 20;         // 2.0, MS-DOS attributes
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::size_t kLocalHeaderBytes = 30;
constexpr std::size_t kCentralHeaderBytes = 46;
constexpr std::size_t kEndBytes = 22;
constexpr std::uint64_t kLargestZip32 = 0xFFFFFFFFu;
constexpr int kFirstDosYear = 1980;

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const {
        libdeflate_free_compressor(compressor);
    }
};

// A part deflated: the bytes libdeflate wrote, left uninitialised beyond them
// so that the untouched rest of its bound costs no memory.
struct Deflated {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    std::uint32_t crc = 0;
    std::uint64_t offset = 0;  // of its local header in the archive
};

// Bytes checksummed, or placed into the archive, between two reports: a few
// milliseconds.
constexpr std::size_t kPiece = std::size_t{4} << 20;

// The work of each byte of a part, about as the times go (libdeflate at
// level 1, the archive's memory touched for the first time): its checksum,
// its compression and its compressed bytes' placing into the archive.
constexpr std::uint64_t kChecksumWork = 1;
constexpr std::uint64_t kDeflateWork = 16;
constexpr std::uint64_t kPlacingWork = 3;

// The part's checksum, told piece by piece, then the part deflated in one
// call; `done` counts the work (PackageWork) so far.
Deflated Deflate(libdeflate_compressor* compressor, std::string_view bytes, std::uint64_t& done,
                 const PackageProgress& progress) {
    Deflated part;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::size_t piece = std::min(kPiece, bytes.size() - at);
        part.crc = libdeflate_crc32(part.crc, bytes.data() + at, piece);
        done += kChecksumWork * piece;
        if (progress) progress(done);
    }
    const std::size_t bound = libdeflate_deflate_compress_bound(compressor, bytes.size());
    part.bytes.reset(new std::uint8_t[bound]);
    part.size = libdeflate_deflate_compress(compressor, bytes.data(), bytes.size(),
                                            part.bytes.get(), bound);
    if (part.size == 0) throw std::runtime_error("ZIP package: deflate found no room");
    done += kDeflateWork * bytes.size();
    if (progress) progress(done);
    return part;
}

// The deflated bytes of a part of `partBytes` bytes appended piece by piece,
// told as the part's placing work; `done` counts the work so far.
void Place(std::vector<std::uint8_t>& zip, const Deflated& part, std::size_t partBytes,
           std::uint64_t& done, const PackageProgress& progress) {
    const std::uint64_t before = done;
    for (std::size_t at = 0; at < part.size; at += kPiece) {
        const std::size_t piece = std::min(kPiece, part.size - at);
        zip.insert(zip.end(), part.bytes.get() + at, part.bytes.get() + at + piece);
        done = before + static_cast<std::uint64_t>(static_cast<double>(kPlacingWork * partBytes) *
                                                   static_cast<double>(at + piece) /
                                                   static_cast<double>(part.size));
        if (progress) progress(done);
    }
    done = before + kPlacingWork * partBytes;
}

struct DosStamp {
    std::uint16_t date = 0;
    std::uint16_t time = 0;
};

DosStamp DosStampOf(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    if (local.tm_year + 1900 < kFirstDosYear) return DosStamp{(1 << 5) | 1, 0};
    return DosStamp{
        static_cast<std::uint16_t>(local.tm_mday | (local.tm_mon + 1) << 5 |
                                   (local.tm_year + 1900 - kFirstDosYear) << 9),
        static_cast<std::uint16_t>(local.tm_sec / 2 | local.tm_min << 5 | local.tm_hour << 11)};
}

// Little-endian fields appended one after another.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    Writer& U16(std::uint16_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    Writer& U32(std::uint64_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        return *this;
    }
    Writer& Bytes(const void* data, std::size_t size) {
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), from, from + size);
        return *this;
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

// The fields the local and the central header share, from "version needed"
// to the extra field's length.
void CommonFields(Writer& out, const PackagePart& part, const Deflated& deflated, DosStamp stamp) {
    out.U16(kVersionNeeded).U16(0).U16(kDeflated).U16(stamp.time).U16(stamp.date);
    out.U32(deflated.crc).U32(deflated.size).U32(part.bytes.size());
    out.U16(static_cast<std::uint16_t>(part.name.size())).U16(0);
}

}  // namespace

std::uint64_t PackageWork(const std::vector<PackagePart>& parts) {
    std::uint64_t work = 0;
    for (const PackagePart& part : parts)
        work += (kChecksumWork + kDeflateWork + kPlacingWork) * std::uint64_t{part.bytes.size()};
    return work;
}

std::vector<std::uint8_t> ZipPackage(const std::vector<PackagePart>& parts, std::time_t modified,
                                     const PackageProgress& progress) {
    std::set<std::string_view> names;
    for (const PackagePart& part : parts) {
        if (!names.insert(part.name).second)
            throw std::invalid_argument("ZIP package: two parts named " + std::string(part.name));
        if (part.bytes.size() > kLargestZip32 || part.name.size() > 0xFFFF)
            throw std::length_error("ZIP package: a part too large for a plain ZIP archive");
    }
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kDeflateLevel));
    if (!compressor) throw std::bad_alloc();
    std::vector<Deflated> deflated;
    std::uint64_t size = kEndBytes;
    std::uint64_t done = 0;
    for (const PackagePart& part : parts) {
        deflated.push_back(Deflate(compressor.get(), part.bytes, done, progress));
        size +=
            kLocalHeaderBytes + kCentralHeaderBytes + 2 * part.name.size() + deflated.back().size;
    }
    if (size > kLargestZip32) throw std::length_error("ZIP package: 4 GiB or more");

    const DosStamp stamp = DosStampOf(modified);
    std::vector<std::uint8_t> zip;
    zip.reserve(size);
    PreferHugePages(zip.data(), zip.capacity());
    Writer out(zip);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        deflated[i].offset = zip.size();
        out.U32(kLocalHeaderSignature);
        CommonFields(out, parts[i], deflated[i], stamp);
        out.Bytes(parts[i].name.data(), parts[i].name.size());
        Place(zip, deflated[i], parts[i].bytes.size(), done, progress);
        deflated[i].bytes.reset();
    }
    const std::uint64_t directory = zip.size();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out.U32(kCentralHeaderSignature).U16(kMadeBy);
        CommonFields(out, parts[i], deflated[i], stamp);
        // Comment length, first disk, internal and external attributes.
        out.U16(0).U16(0).U16(0).U32(0).U32(deflated[i].offset);
        out.Bytes(parts[i].name.data(), parts[i].name.size());
    }
    const std::uint64_t directorySize = zip.size() - directory;
    const auto count = static_cast<std::uint16_t>(parts.size());
    out.U32(kEndSignature).U16(0).U16(0).U16(count).U16(count);
    out.U32(directorySize).U32(directory).U16(0);
    return zip;
}
