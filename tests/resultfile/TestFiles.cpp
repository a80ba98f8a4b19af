#include "TestFiles.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qv::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "qv-resultfile-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

fs::path FixturePath(std::string_view name) {
    const char* root = std::getenv("QUORVANE_TEST_DATA");
    if (root == nullptr) throw std::runtime_error("QUORVANE_TEST_DATA is not set");
    return fs::path(root) / "resultfile" / name;
}

std::string HexBytes(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == ' ') continue;
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        ++i;
    }
    return bytes;
}

std::string HeaderLine() {
    return HexBytes(
        "25 20 89 B7 93 78 20 5B 4B 5D 20 20 20 "
        "83 74 83 46 83 8B 83 7E 8F 80 88 CA 20 5B 65 56 5D 20 20 20 20 "
        "93 64 8E 71 96 A7 93 78 20 5B 63 6D 5E 2D 33 5D 20 20 20 20 "
        "90 B3 8D 45 96 A7 93 78 20 5B 63 6D 5E 2D 33 5D 0D 0A");
}

std::vector<double> Fields(const ResultTable& table) {
    std::vector<double> fields;
    for (int k = 1; k <= ResultTable::kRowCount; ++k) {
        const ResultRow& row = table.Row(k);
        fields.insert(fields.end(), {row.T, row.Ef, row.n, row.p});
    }
    return fields;
}

}  // namespace qv::test
