#pragma once
// The one reader of whole files from outside the program (scripts, the store, settings, manifests,
// particle files, pictures): regular files only (or a pipe where the caller says so), never more than
// a given number of bytes, so a link to /dev/zero or a huge file costs a refusal, not the memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

enum class FileReadError {
    TooLarge = 1,  // more bytes than the caller accepts
    NotRegular,    // a folder, a device, a socket (or a pipe where none is accepted)
};
std::error_code make_error_code(FileReadError e);

struct FileReadLimits {
    std::size_t most;          // the largest number of bytes accepted
    bool pipeAllowed = false;  // a pipe, socket or character device (a terminal) is read within `most`
};

// The whole file into `bytes`; std::errc::no_such_file_or_directory when there is none, an errno value
// when it cannot be read, FileReadError when it is refused. `bytes` is left empty on failure.
std::error_code readWholeFile(const std::string& path, const FileReadLimits& limits, std::string& bytes);
std::error_code readWholeFile(const std::string& path, const FileReadLimits& limits, std::vector<std::uint8_t>& bytes);
// The same from an open descriptor (standard input), which is not closed.
std::error_code readWholeDescriptor(int fd, const FileReadLimits& limits, std::string& bytes);

// "larger than 1 MB", "not a regular file", or the error's own message.
std::string describeReadError(std::error_code error, std::size_t most);

}  // namespace engine

template <>
struct std::is_error_code_enum<engine::FileReadError> : std::true_type {};
