#include "platform/file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/folder_sync.h"
#include "platform/hidden_file.h"
#include "platform/path.h"

// How a set is saved whole or not at all:
//
//  1. Every new content is written to a hidden file beside the file it
//     replaces and synced. Nothing the user sees has changed yet, so a
//     failure here only removes the hidden files.
//  2. Every file that is there is kept under a second hidden name: a hard
//     link to it (the old file itself, not a copy), or, on a file system
//     without links, a synced copy with the same mode, owner and group.
//  3. The new files are renamed over the old ones, one after the other.
//     Each rename is atomic, and while the kept files exist any number of
//     them can be taken back by renaming each kept file over its path (and
//     removing a file that was not there before), in the opposite order.
//  4. Every folder the renames touched is synced. Only when all succeed is
//     the set on the disk; if one fails, the renames are taken back as in 3
//     before the failure is reported, so the folder shows every old file and
//     no new one, as when the set failed in 1 or 2. (Which names a crash at
//     that moment would leave on the disk, a folder that cannot be synced
//     does not say; the folders are synced once more, hoping.)
//  5. The kept files are removed.
//
// A kept file that cannot be put back is left where it is rather than lost.
namespace {

constexpr char kKeptTag[] = "old-";

// One file of the set on its way from written to renamed.
struct Member {
    std::string path;    // as given, for messages
    std::string target;  // the file it names in the end, links followed
    std::string hidden;  // the new content, until renamed
    std::string kept;    // the old file, while the set can still be taken back
    bool existed = false;
    bool renamed = false;
};

// Bytes written between two reports to the progress: a few milliseconds.
constexpr std::size_t kBytesBetweenReports = std::size_t{4} << 20;

// Pieces on their way to the disk while the next are written: enough to
// keep the disk busy, few enough that the sync after the last piece is short.
constexpr off_t kPiecesInFlight = 4;

// Starts writing a piece just written to the disk and waits for the one
// kPiecesInFlight before it, so that the reports follow the disk rather
// than the page cache and the sync after the last piece is short (a large
// file's whole sync took up to 0.3 s, without a report). Best effort: a file
// system that does not do this syncs all at the end as before.
void SendToDisk(int fd, off_t offset, std::size_t piece) {
    sync_file_range(fd, offset, static_cast<off_t>(piece), SYNC_FILE_RANGE_WRITE);
    const off_t earlier = offset - kPiecesInFlight * static_cast<off_t>(kBytesBetweenReports);
    if (earlier >= 0)
        sync_file_range(
            fd, earlier, static_cast<off_t>(kBytesBetweenReports),
            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
}

// The new content of one file in its hidden file, synced; the progress is
// told of `written` and the bytes written since, piece by piece.
void WriteHidden(Member& member, const FileContent& content, std::uint64_t& written,
                 const WriteProgress& progress) {
    member.target = FinalTarget(content.path);
    HiddenFile hidden = CreateHiddenFile(content.path, member.target);
    member.hidden = hidden.path;
    const std::uint8_t* bytes = content.bytes.data();
    std::size_t left = content.bytes.size();
    int error = 0;
    off_t offset = 0;
    try {
        while (left > 0 && error == 0) {
            const std::size_t piece = progress ? std::min(left, kBytesBetweenReports) : left;
            error = WriteAll(hidden.fd, bytes, piece);
            if (error == 0 && progress) SendToDisk(hidden.fd, offset, piece);
            bytes += piece;
            left -= piece;
            written += piece;
            offset += static_cast<off_t>(piece);
            if (error == 0 && progress) progress(written);
        }
    } catch (...) {
        close(hidden.fd);
        throw;
    }
    if (error != 0) {
        close(hidden.fd);
        throw FileError(content.path, std::strerror(error));
    }
    if (const int closing = SyncAndClose(hidden.fd); closing != 0)
        throw FileError(content.path, std::strerror(closing));
    if (progress) progress(written);
}

// A copy of the old file under a hidden name, for a file system without links.
std::string CopyOld(const Member& member) {
    File old(member.target, File::Mode::Read);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(old.Length()));
    bytes.resize(old.Read(bytes.data(), bytes.size()));
    old.Close();
    const HiddenFile copy = CreateHiddenFile(member.path, member.target, kKeptTag);
    if (const int error = WriteSyncAndClose(copy.fd, bytes.data(), bytes.size()); error != 0) {
        unlink(copy.path.c_str());
        throw FileError(member.path, std::strerror(error));
    }
    return copy.path;
}

// Keeps the file now at the member's target, if there is one.
void KeepOld(Member& member) {
    struct stat info {};
    // A folder is never replaced by a file (its rename is refused): nothing to keep.
    if (stat(member.target.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return;
    member.existed = true;
    // A free hidden name, taken by a file made for it and then replaced by
    // the link; link() will not replace, so the name is freed first.
    const HiddenFile reserved = CreateHiddenFile(member.path, member.target, kKeptTag);
    close(reserved.fd);
    unlink(reserved.path.c_str());
    if (link(member.target.c_str(), reserved.path.c_str()) == 0) {
        member.kept = reserved.path;
        return;
    }
    if (!S_ISREG(info.st_mode)) throw FileError(member.path, std::strerror(errno));
    member.kept = CopyOld(member);
}

// Puts the member's old file back, or removes the new one where there was
// none. Runs while another failure is being reported: it reports nothing.
void TakeBack(Member& member) noexcept {
    if (!member.renamed) return;
    if (!member.existed) {
        if (unlink(member.target.c_str()) == 0) member.renamed = false;
    } else if (std::rename(member.kept.c_str(), member.target.c_str()) == 0) {
        member.kept.clear();
        member.renamed = false;
    }
}

// Removes what is left of the hidden files: the new contents never renamed,
// and the kept files (after a failure, those put back are gone already; one
// that could not be put back stays, when keepUnrestored).
void RemoveHidden(std::vector<Member>& members, bool keepUnrestored) noexcept {
    for (Member& member : members) {
        if (!member.hidden.empty()) unlink(member.hidden.c_str());
        if (!member.kept.empty() && !(keepUnrestored && member.renamed))
            unlink(member.kept.c_str());
    }
}

void TakeBackAll(std::vector<Member>& members) noexcept {
    for (auto member = members.rbegin(); member != members.rend(); ++member) TakeBack(*member);
    RemoveHidden(members, true);
}

std::set<std::string> FoldersOf(const std::vector<Member>& members) {
    std::set<std::string> folders;
    for (const Member& member : members) folders.insert(path::FolderOf(member.target));
    return folders;
}

// The member whose folder failed to sync, to name in the report.
const Member& FirstIn(const std::vector<Member>& members, const std::string& folder) {
    for (const Member& member : members)
        if (path::FolderOf(member.target) == folder) return member;
    return members.front();
}

}  // namespace

void WriteFilesTogether(std::span<const FileContent> files, const WriteProgress& progress) {
    if (files.empty()) return;
    std::vector<Member> members(files.size());
    try {
        std::uint64_t written = 0;
        for (std::size_t i = 0; i < files.size(); ++i) {
            members[i].path = files[i].path;
            WriteHidden(members[i], files[i], written, progress);
        }
        for (Member& member : members) KeepOld(member);
        // The last moment to give up with nothing changed.
        if (progress) progress(written);
        for (Member& member : members) {
            if (std::rename(member.hidden.c_str(), member.target.c_str()) != 0)
                throw FileError(member.path, std::strerror(errno));
            member.hidden.clear();
            member.renamed = true;
        }
    } catch (...) {
        TakeBackAll(members);
        throw;
    }
    const std::set<std::string> folders = FoldersOf(members);
    for (const std::string& folder : folders) {
        if (const int error = SyncFolder(folder); error != 0) {
            TakeBackAll(members);
            // Best effort: the old names on the disk again.
            for (const std::string& each : folders) SyncFolder(each);
            throw FileError(FirstIn(members, folder).path, std::strerror(error));
        }
    }
    RemoveHidden(members, false);
}
