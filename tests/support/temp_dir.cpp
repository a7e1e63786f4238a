#include "support/temp_dir.h"

#include <cstdlib>
#include <system_error>

namespace sefer::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sefer-test-XXXXXX").string();
    if (const char* made = ::mkdtemp(pattern.data()))
        m_path = made;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}

} // namespace sefer::test
