// A save replaces a file's content and keeps everything else the user had:
// links, modes, the old files of a set that failed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_set.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', '!'};

void Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    File file(path, File::Mode::Replace);
    file.Write(bytes.data(), bytes.size());
    file.Close();
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// What the process's mask is, read the only way the C library offers
// (harmless here: the test runs on one thread).
mode_t UmaskNow() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

std::vector<std::string> HiddenLeftovers(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
        if (entry.path().filename().string().front() == '.') names.push_back(entry.path().string());
    return names;
}

TEST(FileSave, ThroughALinkTheNamedFileChangesAndTheLinkStays) {
    // Absolute, relative, into another folder, and a chain of two links.
    TempDir dir;
    fs::create_directory(dir.File("real"));
    const std::string target = dir.Write("real/model.stl", kOld);
    const struct {
        const char* link;
        std::string pointsTo;
    } cases[] = {
        {"absolute.stl", target},
        {"relative.stl", "real/model.stl"},
        {"second.stl", "relative.stl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string link = dir.File(c.link);
        fs::create_symlink(c.pointsTo, link);
        Save(link, kNew);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), c.pointsTo);
        EXPECT_EQ(TempDir::Read(target), kNew);
        Save(target, kOld);
    }
    EXPECT_TRUE(HiddenLeftovers(dir).empty());
}

TEST(FileSave, ALinkToNoFileYetCreatesTheFileItNames) {
    TempDir dir;
    const std::string link = dir.File("link.png");
    fs::create_symlink("made.png", link);
    Save(link, kNew);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempDir::Read(dir.File("made.png")), kNew);
}

TEST(FileSave, AReplacedFileKeepsItsModeANewOneGetsTheUmasks) {
    TempDir dir;
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        SCOPED_TRACE(mode);
        const std::string path = dir.Write("kept", kOld);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        Save(path, kNew);
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(TempDir::Read(path), kNew);
    }
    // Also through a link: the mode is the named file's, the link's untouched.
    const std::string named = dir.Write("named", kOld);
    ASSERT_EQ(chmod(named.c_str(), 0600), 0);
    fs::create_symlink("named", dir.File("link"));
    Save(dir.File("link"), kNew);
    EXPECT_EQ(ModeOf(named), 0600u);

    const mode_t mask = UmaskNow();
    EXPECT_EQ(ProcessUmask(), mask);
    Save(dir.File("fresh"), kNew);
    EXPECT_EQ(ModeOf(dir.File("fresh")), 0666u & ~mask);
    // Saving never leaves the mask changed.
    EXPECT_EQ(UmaskNow(), mask);
}

TEST(FileSave, AFailedSetPutsBackTheFileALinkNames) {
    // The material library is a link; the texture cannot be written (its
    // folder is missing), so the model and the material file get their old
    // content back and the link stays.
    TempDir dir;
    const std::string model = dir.Write("face.obj", kOld);
    const std::string shared = dir.Write("shared.mtl", kOld);
    ASSERT_EQ(chmod(shared.c_str(), 0640), 0);
    fs::create_symlink("shared.mtl", dir.File("face.mtl"));
    const std::vector<FileContent> files = {
        {model, kNew}, {dir.File("face.mtl"), kNew}, {dir.File("missing/face.png"), kNew}};
    EXPECT_THROW(WriteFilesTogether(files), FileError);
    EXPECT_EQ(TempDir::Read(model), kOld);
    EXPECT_EQ(TempDir::Read(shared), kOld);
    EXPECT_EQ(ModeOf(shared), 0640u);
    EXPECT_TRUE(fs::is_symlink(dir.File("face.mtl")));
    EXPECT_TRUE(HiddenLeftovers(dir).empty());
}

TEST(FileSave, ALoopOfLinksIsAFileErrorNamingThePath) {
    TempDir dir;
    fs::create_symlink("b", dir.File("a"));
    fs::create_symlink("a", dir.File("b"));
    try {
        Save(dir.File("a"), kNew);
        FAIL() << "saved through a loop";
    } catch (const FileError& error) {
        EXPECT_EQ(error.Path(), dir.File("a"));
    }
}

}  // namespace
