#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>

namespace siga::platform::teste {

class PastaTemporaria {
public:
    PastaTemporaria() {
        static std::atomic<unsigned> contador{0};
        std::random_device rd;
        const auto marca = std::chrono::steady_clock::now().time_since_epoch().count();
        for (;;) {
            caminho_ = std::filesystem::temp_directory_path() /
                       ("siga_platform_" + std::to_string(rd()) + "_" + std::to_string(marca) +
                        "_" + std::to_string(++contador));
            if (std::filesystem::create_directory(caminho_)) break;
        }
    }
    ~PastaTemporaria() {
        std::error_code erro;
        std::filesystem::remove_all(caminho_, erro);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }
    std::filesystem::path operator/(const std::filesystem::path& nome) const { return caminho_ / nome; }

private:
    std::filesystem::path caminho_;
};

}  // namespace siga::platform::teste
