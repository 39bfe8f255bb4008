#include "engine/storage/durable_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::storage {
namespace {

std::string Reason() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text, std::string& error) {
    size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = Reason();
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Writes the text to a new file and flushes it to the disk.
bool WriteDurably(const std::filesystem::path& path, std::string_view text, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason();
        return false;
    }
    bool ok = WriteAll(fd, text, error);
    if (ok && ::fsync(fd) != 0) {
        error = Reason();
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = Reason();
        ok = false;
    }
    return ok;
}

// A rename is a change of the folder: until the folder is flushed, a power cut may undo it.
bool FlushFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason();
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) error = Reason();
    ::close(fd);
    return ok;
}

}  // namespace

std::filesystem::path TemporaryFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view text, std::string& error) {
    const std::filesystem::path temporary = TemporaryFor(file);
    std::error_code ec;
    if (!WriteDurably(temporary, text, error)) {
        error = "cannot write " + temporary.string() + ": " + error;
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    if (!FlushFolder(file.parent_path(), error)) {
        // The new text is in place; only its survival of a power cut is in doubt.
        error = "cannot flush the folder of " + file.string() + ": " + error;
        return false;
    }
    return true;
}

bool RemoveStaleTemporary(const std::filesystem::path& file) {
    // Only a file: anything else of that name is not ours, and the next write reports it.
    const std::filesystem::path temporary = TemporaryFor(file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(temporary, ec))) return false;
    return std::filesystem::remove(temporary, ec);
}

}  // namespace engine::storage
