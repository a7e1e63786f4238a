/*
 * Both writeBytes overloads pass a pointer and a length to one local write(), which makes the
 * parent folders, replaces the file and reports whether the bytes went out.
 */
#include "support/file_bytes.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine::test {
namespace {

bool write(const std::filesystem::path& file, const char* data, std::size_t size) {
    std::error_code ignored;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, std::streamsize(size));
    // Flushing before the stream is tested makes a failed open, write or flush all come back as
    // false; the destructor's own flush would come too late to be reported.
    return bool(out.flush());
}

} // namespace

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    return write(file, bytes.data(), bytes.size());
}

bool writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    return write(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

} // namespace engine::test
