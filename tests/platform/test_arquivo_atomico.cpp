/*
 * Exercises the atomic file writer through what it leaves in a temporary folder.
 * gravarArquivoAtomico writes a whole buffer in one call. An ArquivoAtomico is built on a target,
 * fed with escrever, and then either made final with concluir or dropped with descartar or its
 * destructor. The tests check that the target keeps its old bytes until concluir and that no
 * temporary stays in the folder afterwards. They also check that failures reach the caller as
 * ErroArquivo, carrying the target path, a system code and a Portuguese cause. Separate POSIX and
 * Windows tests cover file permissions, umask, file-size limits and sharing locks held by another
 * handle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#endif

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "pasta_temporaria.h"
#include "platform/arquivo_atomico.h"

namespace siga::platform {
namespace {

namespace fs = std::filesystem;
using teste::PastaTemporaria;

// Reads in binary mode, so \r\n pairs and non-ASCII bytes come back unchanged. A file that cannot
// be opened yields an empty string, because the stream's iterator then starts at end.
std::string lerBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The unnamed stream is closed at the end of this statement, so the bytes are in the file before
// the next line runs.
void gravarBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Collects bare names in directory order, which is unspecified. Tests that compare more than one
// name sort them first.
std::vector<fs::path> entradas(const fs::path& pasta) {
    std::vector<fs::path> nomes;
    for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename());
    return nomes;
}

// Copies the char8_t units into a std::string, so accented names can be compared with UTF-8
// literals and built into expected messages the same way on every platform.
std::string utf8(const fs::path& p) {
    const std::u8string u = p.u8string();
    return std::string(u.begin(), u.end());
}

TEST(ArquivoAtomico, GravaOConteudoSemDeixarTemporario) {
    PastaTemporaria pasta;
    const fs::path alvo = pasta / "TCMBAPARAM.ini";
    gravarArquivoAtomico(alvo, "[TCMBA]\r\nNOME=A\r\n");
    EXPECT_EQ(lerBytes(alvo), "[TCMBA]\r\nNOME=A\r\n");
    // Only the target is left in the folder, so the temporary did not outlive the write.
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<fs::path>{"TCMBAPARAM.ini"});

    // An empty buffer still replaces the target, leaving a zero-byte file rather than removing it.
    gravarArquivoAtomico(alvo, "");
    EXPECT_TRUE(fs::exists(alvo));
    EXPECT_EQ(fs::file_size(alvo), 0u);
}

// What a writer killed before it could clean up left behind goes; the court files, other
// temporaries and files of the user that look alike stay.
TEST(ArquivoAtomico, RemoveSoOsTemporariosAbandonadosDaExtensaoPedida) {
    PastaTemporaria pasta;
    // Only the first two names have the full shape: a leading dot, a name ending in .txt in either
    // case, a dot, sixteen hex digits and .tmp. Each of the others breaks one part: another
    // extension, a non-hex 'g', four digits, no leading dot, or no target name at all.
    for (const char* nome : {".ContaCont.txt.0123456789abcdef.tmp", ".Dotacao_1.TXT.fedcba9876543210.tmp",
                             "ContaCont.txt", ".LOG_ERROS.XML.0123456789abcdef.tmp",
                             ".ContaCont.txt.0123456789abcdeg.tmp", ".ContaCont.txt.0123.tmp", "dados.tmp",
                             "ContaCont.txt.0123456789abcdef.tmp"})
        gravarBytes(pasta / nome, "x");
    // A folder with a matching name must stay, so the cleanup removes files only.
    fs::create_directory(pasta / ".Pasta.txt.0123456789abcdef.tmp");

    // The return value counts removed entries. Here it is 2, the .txt and the .TXT temporaries,
    // which shows the extension is compared without case.
    EXPECT_EQ(removerTemporariosAbandonados(pasta.caminho(), ".txt"), 2u);
    std::vector<fs::path> restam = entradas(pasta.caminho());
    std::sort(restam.begin(), restam.end());
    EXPECT_EQ(restam,
              (std::vector<fs::path>{".ContaCont.txt.0123.tmp", ".ContaCont.txt.0123456789abcdeg.tmp",
                                     ".LOG_ERROS.XML.0123456789abcdef.tmp", ".Pasta.txt.0123456789abcdef.tmp",
                                     "ContaCont.txt", "ContaCont.txt.0123456789abcdef.tmp", "dados.tmp"}));
    // A folder that is not there is nothing to clear.
    EXPECT_EQ(removerTemporariosAbandonados(pasta / "nao-existe", ".txt"), 0u);
}

TEST(ArquivoAtomico, DestinoGuardaOConteudoAntigoAteAConclusao) {
    PastaTemporaria pasta;
    const fs::path alvo = pasta / "Orgao.txt";
    gravarBytes(alvo, "conteúdo do mês passado, bem mais longo que o novo\r\n");

    // The constructor creates the temporary file at once, so it exists on disk before any
    // escrever.
    ArquivoAtomico arquivo(alvo);
    EXPECT_EQ(arquivo.destino(), alvo);
    // The temporary file sits beside the target, under a name of its own.
    const fs::path temporario = arquivo.temporario();
    EXPECT_EQ(temporario.parent_path(), pasta.caminho());
    const std::string nome = utf8(temporario.filename());
    // rfind from position 0 tests only for a prefix: a dot, the full target name and another dot.
    EXPECT_EQ(nome.rfind(".Orgao.txt.", 0), 0u) << nome;
    EXPECT_EQ(nome.substr(nome.size() - 4), ".tmp") << nome;
    EXPECT_TRUE(fs::exists(temporario));

    arquivo.escrever("novo");
    arquivo.escrever("\r\n");
    // tamanho counts the bytes handed to escrever, 4 + 2 = 6, whether or not they have reached the
    // disk yet.
    EXPECT_EQ(arquivo.tamanho(), 6u);
    // The old text is longer than the new one. Had the writer overwritten the target in place,
    // trailing old bytes would show after concluir.
    EXPECT_EQ(lerBytes(alvo), "conteúdo do mês passado, bem mais longo que o novo\r\n");

    arquivo.concluir();
    EXPECT_TRUE(arquivo.concluido());
    EXPECT_FALSE(arquivo.aberto());
    EXPECT_EQ(lerBytes(alvo), "novo\r\n");
    EXPECT_FALSE(fs::exists(temporario));
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<fs::path>{"Orgao.txt"});
}

TEST(ArquivoAtomico, DoisEscritoresDoMesmoArquivoNaoSeMisturam) {
    PastaTemporaria pasta;
    const fs::path alvo = pasta / "LOG_ERROS.XML";
    ArquivoAtomico primeiro(alvo);
    ArquivoAtomico segundo(alvo);
    // Each instance draws its own temporary name, so two writers of one target never share a file.
    // The last concluir decides what the target holds.
    EXPECT_NE(primeiro.temporario(), segundo.temporario());
    primeiro.escrever("primeiro");
    segundo.escrever("segundo");
    primeiro.concluir();
    EXPECT_EQ(lerBytes(alvo), "primeiro");
    segundo.concluir();
    EXPECT_EQ(lerBytes(alvo), "segundo");
    EXPECT_EQ(entradas(pasta.caminho()).size(), 1u);
}

TEST(ArquivoAtomico, DestrutorEDescarteRemovemTemporarioEPreservamODestino) {
    PastaTemporaria pasta;
    const fs::path alvo = pasta / "Pessoas.txt";
    gravarBytes(alvo, "antigo");
    fs::path temporario;
    {
        ArquivoAtomico arquivo(alvo);
        temporario = arquivo.temporario();
        arquivo.escrever(std::string(100000, 'x'));  // past the memory buffer: on disk already
        EXPECT_TRUE(fs::exists(temporario));
    }
    // Leaving the scope without concluir discards the work: the temporary, already holding data,
    // is removed and the old target stays.
    EXPECT_FALSE(fs::exists(temporario));
    EXPECT_EQ(lerBytes(alvo), "antigo");

    ArquivoAtomico arquivo(alvo);
    temporario = arquivo.temporario();
    arquivo.escrever("novo");
    // After descartar the object is closed for good. Later escrever or concluir calls throw
    // std::logic_error instead of touching the disk.
    arquivo.descartar();
    EXPECT_FALSE(arquivo.aberto());
    EXPECT_FALSE(fs::exists(temporario));
    EXPECT_EQ(lerBytes(alvo), "antigo");
    EXPECT_THROW(arquivo.escrever("x"), std::logic_error);
    EXPECT_THROW(arquivo.concluir(), std::logic_error);
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<fs::path>{"Pessoas.txt"});
}

TEST(ArquivoAtomico, NomeComAcentos) {
    PastaTemporaria pasta;
    // The u8 literal gives the path in UTF-8 on both platforms. The content is a raw Latin-1 byte
    // (\xF3), written unconverted.
    const fs::path alvo = pasta / fs::path(u8"Relatório ção.txt");
    gravarArquivoAtomico(alvo, "Relat\xF3rio");
    const auto nomes = entradas(pasta.caminho());
    ASSERT_EQ(nomes.size(), 1u);
    EXPECT_EQ(utf8(nomes[0]), "Relatório ção.txt");
    EXPECT_EQ(lerBytes(alvo), "Relat\xF3rio");
}

TEST(ArquivoAtomico, NomeLongoCabeNoTemporario) {
    // The temporary name holds the target's: a name near the 255 bytes a folder entry
    // may have is cut, and never in the middle of a character ("ç" takes bytes 200
    // and 201 of this one).
    PastaTemporaria pasta;
    // Worked case from the expectations: the target name kept in the temporary is capped at 200
    // units. In bytes the 200th unit would split "ç", so POSIX keeps only the 199 'a's, giving a
    // temporary of 1+199+1+16+4 = 221 bytes. Windows counts ç as one unit and keeps it.
    const std::string nome = std::string(199, 'a') + "çãoçãoção.txt";
    const fs::path alvo = pasta / fs::path(std::u8string(nome.begin(), nome.end()));
    ArquivoAtomico arquivo(alvo);
    const std::string temporario = utf8(arquivo.temporario().filename());
#ifdef _WIN32
    // Windows counts the name in UTF-16 units: "ç" is one, and the cut falls after it.
    EXPECT_EQ(temporario.substr(0, 203), "." + std::string(199, 'a') + "ç.") << temporario;
    EXPECT_EQ(temporario.size(), 1u + 199 + 2 + 1 + 16 + 4) << temporario;
#else
    EXPECT_EQ(temporario.substr(0, 201), "." + std::string(199, 'a') + ".") << temporario;
    EXPECT_EQ(temporario.size(), 1u + 199 + 1 + 16 + 4) << temporario;
#endif
    arquivo.escrever("conteúdo");
    // Though the temporary's name was shortened, concluir still lands on the full target name.
    arquivo.concluir();
    EXPECT_EQ(lerBytes(alvo), "conteúdo");
    EXPECT_EQ(entradas(pasta.caminho()).size(), 1u);
}

TEST(ArquivoAtomico, GravacaoGrandeEmPedacosPequenos) {
    // 50 MB in pieces of every size around the memory buffer (64 KiB) and mostly short
    // lines, each byte telling where it belongs, so a piece lost, repeated or out of
    // order shows.
    PastaTemporaria pasta;
    const fs::path alvo = pasta / "Grande.txt";
    constexpr std::size_t kTotal = 50u * 1024u * 1024u;
    // One of these sizes is used on every 97th piece: one byte less, exactly and one byte more
    // than the buffer, a single byte, an empty write, and pieces larger than the buffer.
    const std::size_t especiais[] = {65535, 65536, 65537, 1, 131072, 200000, 0, 70000};
    std::string esperado;
    esperado.reserve(kTotal);
    // Bytes 256 apart still differ. i=0 gives 0, and i=256 gives (33536 + 1) & 0xFF = 1.
    for (std::size_t i = 0; i < kTotal; ++i)
        esperado.push_back(static_cast<char>((i * 131 + i / 251) & 0xFF));

    {
        ArquivoAtomico arquivo(alvo);
        std::size_t pos = 0;
        std::size_t n = 0;
        while (pos < kTotal) {
            // Usually 1 to 300 bytes (1 + n*37 mod 300). Pieces n = 96, 193 and so on take the
            // eight special sizes in turn.
            std::size_t tamanho = (n % 97 == 96) ? especiais[(n / 97) % 8] : 1 + (n * 37) % 300;
            // Clamps the last piece so the total is exactly kTotal and substr never runs past the
            // end.
            if (tamanho > kTotal - pos) tamanho = kTotal - pos;
            arquivo.escrever(std::string_view(esperado).substr(pos, tamanho));
            pos += tamanho;
            ++n;
        }
        EXPECT_EQ(arquivo.tamanho(), kTotal);
        arquivo.concluir();
    }
    const std::string lido = lerBytes(alvo);
    ASSERT_EQ(lido.size(), kTotal);
    // Inside EXPECT_TRUE a failure reports only the expression, not both 50 MB strings.
    EXPECT_TRUE(lido == esperado);
}

TEST(ArquivoAtomico, PastaInexistenteDizArquivoECausa) {
    PastaTemporaria pasta;
    const fs::path alvo = pasta / "nao_existe" / "LOG_ERROS.XML";
    // The constructor itself throws, so reaching the next line means no error was raised.
    try {
        ArquivoAtomico arquivo(alvo);
        FAIL() << "criado";
    } catch (const ErroArquivo& e) {
        // The error names the target, not the temporary. Its what() joins an action phrase, the
        // quoted UTF-8 path, the cause text and a final period.
        EXPECT_EQ(e.arquivo(), alvo);
        EXPECT_TRUE(e.codigo() == std::errc::no_such_file_or_directory) << e.codigo().message();
        EXPECT_EQ(e.causa(), "a pasta ou o arquivo não existe");
        EXPECT_EQ(std::string(e.what()), "Não foi possível criar o arquivo \"" + utf8(alvo) +
                                             "\": a pasta ou o arquivo não existe.");
    }
    // Missing parent folders are not created.
    EXPECT_FALSE(fs::exists(pasta / "nao_existe"));
    EXPECT_THROW(gravarArquivoAtomico(alvo, "x"), ErroArquivo);
}

TEST(ArquivoAtomico, DestinoQueEhPastaEhRecusado) {
    PastaTemporaria pasta;
    fs::create_directory(pasta / "saida");
    gravarBytes(pasta / "saida" / "dentro.txt", "fica");
    try {
        // A folder as target is refused before anything is written, so the folder and the file
        // inside stay as they were.
        gravarArquivoAtomico(pasta / "saida", "x");
        FAIL() << "gravado";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(std::string(e.what()), "Não foi possível criar o arquivo \"" +
                                             utf8(pasta / "saida") + "\": o caminho é uma pasta.");
    }
    EXPECT_EQ(lerBytes(pasta / "saida" / "dentro.txt"), "fica");
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<fs::path>{"saida"});
}

#ifndef _WIN32

TEST(ArquivoAtomico, SubstituidoMantemAsPermissoesENovoSegueAUmask) {
    PastaTemporaria pasta;
    const fs::path existente = pasta / "orla.ini";
    gravarBytes(existente, "antigo");
    ::chmod(existente.c_str(), 0640);
    gravarArquivoAtomico(existente, "novo");
    struct stat st {};
    ASSERT_EQ(::stat(existente.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // umask returns the old mask, which is put back right after. A new file gets 0666 & ~027 =
    // 0640.
    const mode_t anterior = ::umask(027);
    gravarArquivoAtomico(pasta / "novo.ini", "x");
    ::umask(anterior);
    ASSERT_EQ(::stat((pasta / "novo.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // 0666 less 027
}

TEST(ArquivoAtomico, PastaSomenteLeituraDizSemPermissao) {
    // root bypasses folder permissions, so the failure this test needs cannot happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root grava em qualquer pasta";
    PastaTemporaria pasta;
    const fs::path alvo = pasta / "orla.ini";
    gravarBytes(alvo, "antigo");
    ::chmod(pasta.caminho().c_str(), 0555);
    try {
        gravarArquivoAtomico(alvo, "novo");
        // ADD_FAILURE, unlike FAIL, does not return, so the folder's write permission is still
        // restored.
        ADD_FAILURE() << "gravado";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.causa(), "sem permissão de acesso");
        EXPECT_EQ(std::string(e.what()), "Não foi possível criar o arquivo \"" + utf8(alvo) +
                                             "\": sem permissão de acesso.");
    }
    ::chmod(pasta.caminho().c_str(), 0755);
    EXPECT_EQ(lerBytes(alvo), "antigo");
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<fs::path>{"orla.ini"});
}

// Files of this process may not grow past `limite` bytes while it lives; a write past
// it fails (EFBIG) instead of killing the process.
class LimiteDeTamanho {
public:
    // SIGXFSZ is ignored before the limit drops, so a write past it fails with EFBIG instead of
    // ending the process. Only the soft limit changes, which lets the destructor raise it again.
    explicit LimiteDeTamanho(rlim_t limite) {
        ::getrlimit(RLIMIT_FSIZE, &anterior_);
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit novo = anterior_;
        novo.rlim_cur = limite;
        ::setrlimit(RLIMIT_FSIZE, &novo);
    }
    // The limit is raised before the old signal action returns, so no write meets the low limit
    // while SIGXFSZ can end the process.
    ~LimiteDeTamanho() {
        ::setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, sinal_);
    }

private:
    // Limits read in the constructor and written back by the destructor.
    rlimit anterior_{};
    // The SIGXFSZ action that std::signal returned, reinstalled on destruction.
    void (*sinal_)(int) = SIG_DFL;
};

TEST(ArquivoAtomico, FalhaAoGravarRemoveTemporarioEPreservaODestino) {
    PastaTemporaria pasta;
    const fs::path alvo = pasta / "Empenho.txt";
    gravarBytes(alvo, "antigo");
    fs::path temporario;
    {
        // A cap of 1 MiB against 20000 lines of 100 bytes (2 MB), so some write to the temporary
        // fails partway, in escrever or in concluir.
        LimiteDeTamanho limite(1024 * 1024);
        ArquivoAtomico arquivo(alvo);
        temporario = arquivo.temporario();
        const std::string linha(100, 'e');
        try {
            for (int i = 0; i < 20000; ++i) arquivo.escrever(linha);  // 2 MB
            arquivo.concluir();
            ADD_FAILURE() << "gravado além do limite";
        } catch (const ErroArquivo& e) {
            // The error names the target even though the failing write was on the temporary.
            EXPECT_EQ(e.arquivo(), alvo);
            EXPECT_EQ(e.codigo(), std::error_code(EFBIG, std::generic_category()));
            EXPECT_EQ(std::string(e.what()), "Falha ao gravar o arquivo \"" + utf8(alvo) +
                                                 "\": o arquivo excede o tamanho permitido.");
        }
        // A failed write closes the object, and further use throws as it does after descartar.
        EXPECT_FALSE(arquivo.aberto());
        EXPECT_THROW(arquivo.escrever("x"), std::logic_error);
    }
    EXPECT_FALSE(fs::exists(temporario));
    EXPECT_EQ(lerBytes(alvo), "antigo");
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<fs::path>{"Empenho.txt"});
}

#endif

#ifdef _WIN32

// The other program's handle on the court file, as Notepad or Excel holds it.
class AbertoEmOutroPrograma {
public:
    // The three share modes used below all leave out FILE_SHARE_DELETE, so this handle blocks any
    // replacement of the file.
    AbertoEmOutroPrograma(const fs::path& arquivo, DWORD compartilhamento) {
        h_ = CreateFileW(arquivo.c_str(), GENERIC_READ, compartilhamento, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    }
    ~AbertoEmOutroPrograma() { fechar(); }
    bool aberto() const { return h_ != INVALID_HANDLE_VALUE; }
    // Resets the handle, so a second call or the destructor after an explicit fechar does nothing.
    void fechar() {
        if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_ = INVALID_HANDLE_VALUE;
};

// A court file that another program holds open is not replaced: after a short wait the
// write fails naming the file and asking to close it; the old file stays as it was and
// no temporary file is left.
TEST(ArquivoAtomico, DestinoAbertoEmOutroProgramaFalhaSemPerderOAntigo) {
    // SCOPED_TRACE tags each failure with the share mode under test.
    const DWORD modos[] = {0, FILE_SHARE_READ, FILE_SHARE_READ | FILE_SHARE_WRITE};
    for (DWORD modo : modos) {
        SCOPED_TRACE(modo);
        PastaTemporaria pasta;
        const fs::path alvo = pasta / u8"Prestação de Contas.txt";
        gravarBytes(alvo, "antigo\r\n");
        AbertoEmOutroPrograma outro(alvo, modo);
        ASSERT_TRUE(outro.aberto());
        const auto inicio = std::chrono::steady_clock::now();
        try {
            gravarArquivoAtomico(alvo, "novo\r\n");
            ADD_FAILURE() << "substituiu um arquivo aberto em outro programa";
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), alvo);
            EXPECT_EQ(std::string(e.what()),
                      "Não foi possível gravar o arquivo \"" + utf8(alvo) +
                          "\": o arquivo está aberto em outro programa. Feche-o nesse programa e gere de novo; o "
                          "arquivo anterior ficou como estava.");
        }
        // It waited for the other program before giving up.
        EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(1500));
        outro.fechar();
        EXPECT_EQ(lerBytes(alvo), "antigo\r\n");
        EXPECT_EQ(entradas(pasta.caminho()), std::vector<fs::path>{alvo.filename()});
    }
}

// A program that lets go of the file within moments (an antivirus, an indexer) does not
// make the write fail.
TEST(ArquivoAtomico, DestinoLiberadoDuranteAEsperaESubstituido) {
    PastaTemporaria pasta;
    const fs::path alvo = pasta / "Empenho.txt";
    gravarBytes(alvo, "antigo");
    AbertoEmOutroPrograma outro(alvo, 0);
    ASSERT_TRUE(outro.aberto());
    // The handle is released after 400 ms, well within the writer's wait of at least 1.5 s shown
    // above, so a retry succeeds.
    std::thread soltar([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        outro.fechar();
    });
    EXPECT_NO_THROW(gravarArquivoAtomico(alvo, "novo"));
    // join comes before the checks, so the thread is finished with outro, which it holds by
    // reference.
    soltar.join();
    EXPECT_EQ(lerBytes(alvo), "novo");
    EXPECT_EQ(entradas(pasta.caminho()), std::vector<fs::path>{"Empenho.txt"});
}

#endif

}  // namespace
}  // namespace siga::platform
