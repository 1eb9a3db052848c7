#pragma once
// Shared pieces of the settings tests: a temporary folder per test, environment
// variables set for one test, and whole-file reads and writes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "settings/caminhos_utf8.h"

namespace siga::settings::teste {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with its content at the end.
class PastaTemporaria {
public:
    PastaTemporaria() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string nome = "siga_settings_";
        if (info) nome += std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : nome)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
        std::random_device rd;
        caminho_ = fs::temp_directory_path() / (nome + "_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(caminho_);
    }
    ~PastaTemporaria() {
        std::error_code ec;
        fs::remove_all(caminho_, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const fs::path& caminho() const { return caminho_; }
    fs::path operator/(const std::string& nome) const { return caminho_ / nome; }
    // The folder as text with a trailing "/", as orla.ini writes base folders.
    std::string texto() const { return utf8DeCaminho(caminho_) + "/"; }

private:
    fs::path caminho_;
};

// Sets (or unsets, with nullopt) an environment variable for the life of the object.
class VariavelAmbienteTemporaria {
public:
    VariavelAmbienteTemporaria(std::string nome, const std::optional<std::string>& valor)
        : nome_(std::move(nome)) {
        if (const char* antes = std::getenv(nome_.c_str())) anterior_ = antes;
        definir(valor);
    }
    ~VariavelAmbienteTemporaria() { definir(anterior_); }

private:
    void definir(const std::optional<std::string>& valor) {
#ifdef _WIN32
        _putenv_s(nome_.c_str(), valor ? valor->c_str() : "");
#else
        if (valor)
            ::setenv(nome_.c_str(), valor->c_str(), 1);
        else
            ::unsetenv(nome_.c_str());
#endif
    }
    std::string nome_;
    std::optional<std::string> anterior_;
};

inline void gravarBytes(const fs::path& arquivo, const std::string& bytes) {
    std::ofstream out(arquivo, std::ios::binary);
    out << bytes;
}

inline std::string lerBytes(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace siga::settings::teste
