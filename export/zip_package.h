#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string_view>
#include <vector>

// One file of a ZIP package: its name inside the package and its bytes.
struct PackagePart {
    std::string_view name;
    std::string_view bytes;
};

// The parts deflated (libdeflate) into a plain ZIP archive in memory: version
// 2.0 entries without extra fields or ZIP64, every entry dated `modified` (ZIP
// keeps the local time, in two-second steps; before 1980 as 1980-01-01).
// Throws std::invalid_argument for two parts of one name, std::length_error
// for a part or archive of 4 GiB or more, and std::bad_alloc when memory runs
// out.
//
// progress, when given, hears how much of the work is done, counted in units
// per byte of the parts (its checksum, its compression and its placing into
// the archive, weighed about as their times go); libdeflate compresses a part
// in one call, heard of before and after. Whatever it throws is thrown on.
using PackageProgress = std::function<void(std::uint64_t done)>;
std::vector<std::uint8_t> ZipPackage(const std::vector<PackagePart>& parts, std::time_t modified,
                                     const PackageProgress& progress = {});
// The units of work ZipPackage reports for the parts.
std::uint64_t PackageWork(const std::vector<PackagePart>& parts);
