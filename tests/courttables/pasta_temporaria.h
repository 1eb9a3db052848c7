#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

namespace siga::courttables::teste {

class PastaTemporaria {
public:
    PastaTemporaria() {
        static std::atomic<unsigned> contador{0};
        const auto marca = std::chrono::steady_clock::now().time_since_epoch().count();
        caminho_ = std::filesystem::temp_directory_path() /
                   ("siga_courttables_" + std::to_string(marca) + "_" + std::to_string(++contador));
        std::filesystem::create_directories(caminho_);
    }
    ~PastaTemporaria() {
        std::error_code erro;
        std::filesystem::remove_all(caminho_, erro);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }
    std::filesystem::path operator/(const std::string& nome) const { return caminho_ / nome; }

private:
    std::filesystem::path caminho_;
};

inline std::filesystem::path fixture(const std::string& nome) {
    return std::filesystem::path(SIGA_FIXTURES_COURTTABLES) / nome;
}

}  // namespace siga::courttables::teste
