#pragma once
// A folder of its own under the system's temporary folder, removed with everything in it
// when the object dies. Header only: the tests of every layer use it.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace siga::teste {

class PastaTemporaria {
public:
    explicit PastaTemporaria(const std::string& prefixo = "siga-teste") {
        static std::atomic<unsigned> contador{0};
        std::random_device rd;
        const auto carimbo = std::chrono::steady_clock::now().time_since_epoch().count();
        for (;;) {
            caminho_ = std::filesystem::temp_directory_path() /
                       (prefixo + "-" + std::to_string(rd()) + "-" + std::to_string(carimbo) + "-" +
                        std::to_string(contador++));
            if (std::filesystem::create_directory(caminho_)) break;
        }
    }
    ~PastaTemporaria() {
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }
    std::filesystem::path operator/(const std::filesystem::path& nome) const { return caminho_ / nome; }

private:
    std::filesystem::path caminho_;
};

}  // namespace siga::teste
