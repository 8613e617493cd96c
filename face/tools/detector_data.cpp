// Writes dlib's frontal face detector, serialized as dlib reads it back, as a
// C++ source holding its bytes (face/face_detector.cpp). dlib builds the
// detector by decompressing data compiled into it, which takes about 0.4 s in
// every process; reading the serialized form back takes a few milliseconds.
//
//   detector_data OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <dlib/image_processing/frontal_face_detector.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: detector_data OUTPUT.cpp\n";
        return 2;
    }
    std::ostringstream serialized;
    dlib::serialize(dlib::get_frontal_face_detector(), serialized);
    const std::string bytes = serialized.str();

    std::ofstream out(argv[1]);
    out << "// Made by face/tools/detector_data.cpp: dlib's frontal face detector, serialized.\n"
           "#include <cstddef>\n\n"
           "extern const unsigned char kFrontalDetectorData[];\n"
           "extern const std::size_t kFrontalDetectorSize;\n\n"
           "const unsigned char kFrontalDetectorData[] = {";
    constexpr std::size_t kBytesPerLine = 24;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % kBytesPerLine == 0) out << "\n";
        out << static_cast<unsigned>(static_cast<unsigned char>(bytes[i])) << ",";
    }
    out << "\n};\nconst std::size_t kFrontalDetectorSize = " << bytes.size() << ";\n";
    return out.good() ? 0 : 1;
}
