#include "platform/file_set.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <memory>

#include "platform/file.h"
#include "platform/path.h"

namespace {

// What was at a path before it is replaced, so that it can be put back: a
// hard link under a hidden name beside it, or, where the file system has no
// links, its bytes. For a symbolic link, the file it names.
class OldFile {
public:
    explicit OldFile(const std::string& path) : path_(FinalTarget(path)) {
        struct stat info {};
        if (stat(path_.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
        existed_ = true;
        std::string pattern = path::FolderOf(path_) + "." + path::FileNameOf(path_) + ".old-XXXXXX";
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            unlink(pattern.c_str());
            if (link(path_.c_str(), pattern.c_str()) == 0) {
                link_ = pattern;
                return;
            }
        }
        File old(path_, File::Mode::Read);
        bytes_.resize(static_cast<std::size_t>(old.Length()));
        bytes_.resize(old.Read(bytes_.data(), bytes_.size()));
        old.Close();
    }
    ~OldFile() {
        if (!link_.empty()) unlink(link_.c_str());
    }
    OldFile(const OldFile&) = delete;
    OldFile& operator=(const OldFile&) = delete;

    // Puts the old file back in place of the new one, or removes the new one.
    // Best effort: it runs while another failure is being reported.
    void Restore() noexcept {
        if (!existed_) {
            unlink(path_.c_str());
        } else if (!link_.empty()) {
            if (std::rename(link_.c_str(), path_.c_str()) == 0) link_.clear();
        } else {
            try {
                File file(path_, File::Mode::Replace);
                file.Write(bytes_.data(), bytes_.size());
                file.Close();
            } catch (const FileError&) {
            }
        }
    }

private:
    std::string path_;
    bool existed_ = false;
    std::string link_;
    std::vector<std::uint8_t> bytes_;
};

void WriteOne(const FileContent& content) {
    File file(content.path, File::Mode::Replace);
    file.Write(content.bytes.data(), content.bytes.size());
    file.Close();
}

}  // namespace

void WriteFilesTogether(std::span<const FileContent> files) {
    if (files.size() == 1) {
        WriteOne(files.front());
        return;
    }
    std::vector<std::unique_ptr<OldFile>> olds;
    for (const FileContent& content : files)
        olds.push_back(std::make_unique<OldFile>(content.path));
    std::size_t written = 0;
    try {
        for (; written < files.size(); ++written) WriteOne(files[written]);
    } catch (const FileError&) {
        for (std::size_t i = 0; i < written; ++i) olds[i]->Restore();
        throw;
    }
}
