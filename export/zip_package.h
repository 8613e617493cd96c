#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>
#include <vector>

// One file of a ZIP package: its name inside the package and its bytes.
struct PackagePart {
    std::string_view name;
    std::string_view bytes;
};

// The parts deflated into a ZIP archive in memory by libzip, every entry dated
// `modified` (ZIP keeps the local time, in two-second steps). The entries are
// plain ZIP (version 2.0, no ZIP64 fields) as long as sizes stay below 4 GiB.
// Throws std::bad_alloc when memory runs out and std::runtime_error with
// libzip's reason for any other failure.
std::vector<std::uint8_t> ZipPackage(const std::vector<PackagePart>& parts, std::time_t modified);
