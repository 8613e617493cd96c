// A set of files (a model, its material and its texture) is saved whole or
// not at all, also when the folder cannot be synced after the renames.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/file_set.h"
#include "platform/folder_sync.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', '!'};

// Folder syncs fail with EIO for one folder while it is in place.
class FailingFolderSync {
public:
    explicit FailingFolderSync(std::string folder) : previous_(ReplaceFolderSync(&Sync)) {
        failing_ = std::move(folder);
    }
    ~FailingFolderSync() { ReplaceFolderSync(previous_); }
    FailingFolderSync(const FailingFolderSync&) = delete;
    FailingFolderSync& operator=(const FailingFolderSync&) = delete;

private:
    static int Sync(const std::string& folder) { return folder == failing_ ? EIO : 0; }

    static inline std::string failing_;
    FolderSyncFunction previous_;
};

std::vector<std::string> HiddenLeftovers(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
        if (entry.path().filename().string().front() == '.') names.push_back(entry.path().string());
    return names;
}

TEST(FileSet, AFolderThatCannotBeSyncedLeavesEveryOldFile) {
    // The model and the texture in the set's folder, the material a link
    // into a shared folder; the texture is new. The sync fails for one folder.
    const struct {
        const char* name;
        const char* failingFolder;  // under the test's folder; nullptr: none fails
    } cases[] = {
        {"the set's folder", ""},
        {"the folder a link leads to", "shared/"},
        {"no folder", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory(dir.File("shared"));
        const std::string model = dir.Write("face.obj", kOld);
        const std::string material = dir.Write("shared/face.mtl", kOld);
        ASSERT_EQ(chmod(material.c_str(), 0640), 0);
        fs::create_symlink("shared/face.mtl", dir.File("face.mtl"));
        const std::string texture = dir.File("face.png");
        const std::vector<FileContent> files = {
            {model, kNew}, {dir.File("face.mtl"), kNew}, {texture, kNew}};

        const bool fails = c.failingFolder != nullptr;
        {
            const FailingFolderSync sync(fails ? dir.File(c.failingFolder) : std::string("-"));
            if (fails)
                EXPECT_THROW(WriteFilesTogether(files), FileError);
            else
                WriteFilesTogether(files);
        }
        const std::vector<std::uint8_t>& expected = fails ? kOld : kNew;
        EXPECT_EQ(TempDir::Read(model), expected);
        EXPECT_EQ(TempDir::Read(material), expected);
        EXPECT_EQ(fs::exists(texture), !fails);
        EXPECT_TRUE(fs::is_symlink(dir.File("face.mtl")));
        EXPECT_EQ(fs::status(material).permissions(), fs::perms(0640));
        EXPECT_TRUE(HiddenLeftovers(dir).empty());
    }
}

TEST(FileSet, ARenameRefusedHalfWayTakesBackTheRenamesBefore) {
    // The third file's name is a folder: the first two are renamed already
    // when the third rename fails.
    TempDir dir;
    const std::string model = dir.Write("face.obj", kOld);
    const std::string material = dir.File("face.mtl");
    fs::create_directories(dir.File("face.png/inside"));
    const std::vector<FileContent> files = {
        {model, kNew}, {material, kNew}, {dir.File("face.png"), kNew}};
    EXPECT_THROW(WriteFilesTogether(files), FileError);
    EXPECT_EQ(TempDir::Read(model), kOld);
    EXPECT_FALSE(fs::exists(material));
    EXPECT_TRUE(fs::is_directory(dir.File("face.png/inside")));
    EXPECT_TRUE(HiddenLeftovers(dir).empty());
}

}  // namespace
