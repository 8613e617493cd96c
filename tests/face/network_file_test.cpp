/*
 * Checks how the two networks fail on files they cannot use, and where their model paths come
 * from. Bad files are written to a scratch folder or borrowed from the other network, then loaded
 * through ProblemLoading, which turns the exception into a value that a table of cases can
 * compare. The cut and swapped cases read the real models through the path functions, so those
 * must resolve to existing files.
 */
#include "face/network_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "face/face_mesh_network.h"
#include "face/person_segmentation_network.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder of the test's own, removed at its end.
struct ScratchFolder {
    // The process id keeps test programs running at the same time out of each other's folder,
    // which the destructor removes with all its contents.
    fs::path path = fs::temp_directory_path() / ("vornel-network-" + std::to_string(::getpid()));
    ScratchFolder() { fs::create_directories(path); }
    ~ScratchFolder() { fs::remove_all(path); }
    std::string File(const std::string& name, const std::string& contents) const {
        const fs::path file = path / name;
        // The stream is a temporary, closed at the end of this statement, so the contents are
        // written out before a caller gets the path.
        std::ofstream(file, std::ios::binary) << contents;
        return file.string();
    }
};

using Load = std::function<void(const std::string&)>;
// Constructing the network is the whole load; the object is dropped at once, as only the exception
// matters here.
const Load kLoadFaceMesh = [](const std::string& path) { FaceMeshNetwork network(path); };
const Load kLoadPersonSegmentation = [](const std::string& path) { PersonSegmentationNetwork network(path); };

// Checks the error's path and message on the way and returns its kind. An exception of another
// type is not caught here and fails the running test.
NetworkProblem ProblemLoading(const Load& load, const std::string& path) {
    try {
        load(path);
    } catch (const NetworkFileError& error) {
        EXPECT_EQ(error.Path(), path);
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        return error.Problem();
    }
    // Reached only when the load succeeded. The failure is already recorded, so the value returned
    // below merely completes the function, even where a case expects Missing.
    ADD_FAILURE() << "loaded " << path;
    return NetworkProblem::Missing;
}

TEST(NetworkFile, MissingDamagedAndSwappedFilesAreErrorsThatNameTheFile) {
    const ScratchFolder scratch;
    const std::string missing = (scratch.path / "absent.onnx").string();
    const std::string garbage = scratch.File("garbage.onnx", std::string(4096, '\x5a'));
    // Keeps only the first 200000 bytes of the real mesh model, so the file begins correctly and
    // then breaks off, unlike the garbage, which is wrong from its first byte.
    const std::string cut = [&] {
        std::ifstream whole(FaceMeshModelPath(), std::ios::binary);
        std::string bytes(200000, '\0');
        whole.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return scratch.File("cut.onnx", bytes);
    }();
    const struct {
        const char* what;
        const Load& load;
        std::string path;
        NetworkProblem problem;
    } cases[] = {
        {"mesh, missing", kLoadFaceMesh, missing, NetworkProblem::Missing},
        {"mesh, garbage", kLoadFaceMesh, garbage, NetworkProblem::Damaged},
        {"mesh, cut short", kLoadFaceMesh, cut, NetworkProblem::Damaged},
        {"mesh, the segmentation's file", kLoadFaceMesh, PersonSegmentationModelPath(), NetworkProblem::Damaged},
        {"segmentation, missing", kLoadPersonSegmentation, missing, NetworkProblem::Missing},
        {"segmentation, garbage", kLoadPersonSegmentation, garbage, NetworkProblem::Damaged},
        {"segmentation, the mesh's file", kLoadPersonSegmentation, FaceMeshModelPath(), NetworkProblem::Damaged},
    };
    for (const auto& c : cases) {
        // Adds the case's name to failures reported inside ProblemLoading too, which does not know
        // which case it is running.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProblemLoading(c.load, c.path), c.problem);
    }
}

TEST(NetworkFile, TheVariableNamesTheFileElseTheShippedCopyIsFound) {
    const struct {
        const char* variable;
        // Holds the function and not its result, because each case calls it twice, under different
        // environments.
        std::function<std::string()> path;
        const char* fileName;
    } cases[] = {
        {"VORNEL_FACE_MESH_MODEL", FaceMeshModelPath, "face_mesh.onnx"},
        {"VORNEL_PERSON_MODEL", PersonSegmentationModelPath, "person_segmentation.onnx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        ::setenv(c.variable, "/elsewhere/network.onnx", 1);
        // The variable's value is expected back unchanged, with no file needed at that path.
        EXPECT_EQ(c.path(), "/elsewhere/network.onnx");
        ::unsetenv(c.variable);
        // The test program is not in the build's bin/: the source tree's copy.
        const fs::path found = c.path();
        EXPECT_EQ(found.filename(), c.fileName);
        EXPECT_TRUE(fs::is_regular_file(found)) << found;
    }
}

}  // namespace
