// A save replaces a file's content and keeps everything else the user had:
// links, modes, the old files of a set that failed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_set.h"
#include "platform/process_umask.h"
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

TEST(FileSave, WhereTheOwnerCannotBeKeptTheGroupIs) {
    // A file of another user in a group the saver belongs to: the saver
    // cannot give the new file that owner, but can give it the group.
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    constexpr uid_t kOtherUser = 54321;
    constexpr uid_t kSaver = 54322;
    constexpr gid_t kSharedGroup = 54323;
    constexpr gid_t kSaversGroup = 54324;
    TempDir dir;
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.Write("shared.obj", kOld);
    ASSERT_EQ(chown(path.c_str(), kOtherUser, kSharedGroup), 0);
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The saver: its own user and group, and the shared group besides.
        const gid_t groups[] = {kSharedGroup};
        if (setgroups(1, groups) != 0 || setresgid(kSaversGroup, kSaversGroup, kSaversGroup) != 0 ||
            setresuid(kSaver, kSaver, kSaver) != 0)
            _exit(2);
        try {
            Save(path, kNew);
        } catch (const FileError&) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: could not become the saver, 3: the save failed";
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(TempDir::Read(path), kNew);
    EXPECT_EQ(info.st_uid, kSaver);
    EXPECT_EQ(info.st_gid, kSharedGroup);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
}

TEST(FileSave, TheHiddenFileIsClosedWhenAProgramIsStarted) {
    TempDir dir;
    File file(dir.File("face.stl"), File::Mode::Replace);
    int found = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code unreadable;
        const std::string names = fs::read_symlink(entry.path(), unreadable).string();
        if (unreadable || names.rfind(dir.Path(), 0) != 0) continue;
        ++found;
        const int fd = std::stoi(entry.path().filename().string());
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << names;
    }
    EXPECT_EQ(found, 1);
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
