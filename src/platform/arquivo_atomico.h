#pragma once
// A file written so that its name always holds either the old content or the whole new
// one, never half of it, even when the program or the machine stops in the middle.
//
// The bytes go to a temporary file created beside the target (same folder, so the
// final rename never crosses disks), named ".<name>.<random>.tmp" and created only if
// no such file exists. `concluir()` pushes the bytes to the disk and renames the
// temporary file over the target in one step; until then the target is left as it was.
// A file that is never concluded leaves nothing behind.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace siga::platform {

// A file that could not be created, written or put in place. The message is Portuguese
// and names the file (in UTF-8) and the cause.
class ErroArquivo : public std::runtime_error {
public:
    ErroArquivo(std::filesystem::path arquivo, std::error_code codigo, const std::string& mensagem);

    // The file the caller asked for (the target, not the temporary file).
    const std::filesystem::path& arquivo() const { return arquivo_; }
    // The system's error.
    std::error_code codigo() const { return codigo_; }
    // The cause alone, in Portuguese (descricaoErroSistema of the code), for callers
    // that word the rest of the message themselves.
    const std::string& causa() const { return causa_; }

private:
    std::filesystem::path arquivo_;
    std::error_code codigo_;
    std::string causa_;
};

class ArquivoAtomico {
public:
    // Creates the temporary file beside `destino`. Throws ErroArquivo when it cannot
    // (missing folder, no permission...) or when `destino` is a folder.
    explicit ArquivoAtomico(std::filesystem::path destino);
    // Discards the temporary file unless the file was concluded.
    ~ArquivoAtomico();
    ArquivoAtomico(const ArquivoAtomico&) = delete;
    ArquivoAtomico& operator=(const ArquivoAtomico&) = delete;

    // Appends bytes. Small pieces are gathered in memory and written in large blocks.
    // A failure discards the temporary file and throws ErroArquivo; std::logic_error
    // once the file is concluded or discarded.
    void escrever(std::string_view bytes);

    // Writes what is left, pushes it to the disk, closes the temporary file and renames
    // it over the target, replacing an existing file in one step. An existing target
    // keeps its permissions. A failure discards the temporary file, leaves the target
    // as it was and throws ErroArquivo.
    void concluir();

    // Removes the temporary file; the target is left as it was. Nothing once concluded.
    void descartar() noexcept;

    // Neither concluded nor discarded (a failure discards).
    bool aberto() const { return estado_ == Estado::Aberto; }
    bool concluido() const { return estado_ == Estado::Concluido; }
    const std::filesystem::path& destino() const { return destino_; }
    const std::filesystem::path& temporario() const { return temporario_; }
    // Bytes given to `escrever` so far.
    std::uintmax_t tamanho() const { return tamanho_; }

private:
    enum class Estado { Aberto, Concluido, Descartado };

    void exigeAberto() const;
    void descarregar();
    void gravarNoArquivo(const char* dados, std::size_t n);
    void fecharDescritor() noexcept;
    [[noreturn]] void falha(const char* acao, std::error_code codigo);

    std::filesystem::path destino_;
    std::filesystem::path temporario_;
    Estado estado_ = Estado::Descartado;
#ifdef _WIN32
    void* identificador_ = nullptr;  // HANDLE of the temporary file
#else
    int descritor_ = -1;
#endif
    std::unique_ptr<char[]> memoria_;
    std::size_t usado_ = 0;
    std::uintmax_t tamanho_ = 0;
};

// Replaces the file with the content through ArquivoAtomico. Throws ErroArquivo.
void gravarArquivoAtomico(const std::filesystem::path& destino, std::string_view conteudo);

// Removes from the folder the temporary files that a writer stopped before it could
// clean up (the program killed, the machine off) left for targets whose name ends in
// `extensao`. Only names of the writer's own form are touched; what cannot be removed
// is left. Returns how many were removed.
std::size_t removerTemporariosAbandonados(const std::filesystem::path& pasta, std::string_view extensao);

}  // namespace siga::platform
