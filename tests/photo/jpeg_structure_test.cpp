// A JPEG cut short is told by its segments, before the reader fills the gap.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "photo/jpeg_structure.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Bytes kStart{0xFF, 0xD8};
const Bytes kApp0{0xFF, 0xE0, 0x00, 0x06, 'J', 'F', 'I', 'F'};
// An APP1 holding a thumbnail with its own start, scan and end.
const Bytes kThumbnail{0xFF, 0xE1, 0x00, 0x0A, 0xFF, 0xD8, 0xFF, 0xDA, 0xFF, 0xD9, 0x00, 0x00};
const Bytes kScanHeader{0xFF, 0xDA, 0x00, 0x04, 0x01, 0x02};
// Entropy-coded data: 0xFF 0x00 is a stuffed byte, 0xFF 0xD3 a restart.
const Bytes kScanData{0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56};
const Bytes kEnd{0xFF, 0xD9};

bool CutShort(const Bytes& bytes) { return JpegIsCutShort(bytes.data(), bytes.size()); }

}  // namespace

TEST(JpegStructure, TellsAFileCutShortFromAWholeOne) {
    const Bytes whole = Join({kStart, kApp0, kScanHeader, kScanData, kEnd});
    EXPECT_FALSE(CutShort(whole));
    EXPECT_FALSE(CutShort(Join({whole, Bytes{0x00, 0x11}})));  // trailing bytes are fine
    EXPECT_FALSE(CutShort(Join({kStart, kThumbnail, kScanHeader, kScanData, kEnd})));
    // A second (progressive) scan before the end.
    EXPECT_FALSE(CutShort(Join({kStart, kScanHeader, kScanData, kScanHeader, kScanData, kEnd})));

    EXPECT_TRUE(CutShort(Join({kStart, kApp0, kScanHeader, kScanData})));
    EXPECT_TRUE(
        CutShort(Join({kStart, kThumbnail, kScanHeader, kScanData})));  // not the thumbnail's end
    EXPECT_TRUE(CutShort(Join({kStart, Bytes(kApp0.begin(), kApp0.begin() + 5)})));
    EXPECT_TRUE(CutShort(Join({kStart, kApp0})));
    EXPECT_TRUE(CutShort(kStart));
}

TEST(JpegStructure, BytesThatAreNoJpegSegmentsAreLeftToTheReader) {
    EXPECT_FALSE(CutShort(Bytes{}));
    EXPECT_FALSE(CutShort(Bytes{0x89, 'P', 'N', 'G'}));
    EXPECT_FALSE(CutShort(Join({kStart, Bytes{0x12, 0x34}})));
    EXPECT_FALSE(CutShort(Join({kStart, Bytes{0xFF, 0xE0, 0x00, 0x01}})));  // length below 2
}
