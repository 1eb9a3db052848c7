#pragma once
// The monthly generation run: its parameters, the checks before it, the skeleton every
// court file follows, cancelling and the end of the run. The run never calls a screen:
// it tells its front end (the desktop screen, the command line) what to show through
// `FrenteGeracao`, and is cancelled through a stop token.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <typeindex>
#include <unordered_map>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "courttables/tabela_tce.h"
#include "database/conexao.h"
#include "format/data.h"
#include "generation/arquivo_tce.h"
#include "generation/auxiliares.h"
#include "generation/lista_status.h"
#include "generation/log_erros.h"
#include "generation/parametros.h"
#include "generation/passos.h"
#include "generation/registro.h"

namespace siga::settings {
class Instalacao;
}
namespace siga::database {
class Tdm;
}

namespace siga::generation {

// The period of a reference month.
struct Periodo {
    std::string mes;  // "01" .. "12"
    std::string ano;  // exercise year, "2012"
    format::Data inicio;
    format::Data fim;
    int numeroMes() const { return inicio.mes(); }
    // The SQL literal forms the statements compare with: '01.MM.YYYY' and 'D.MM.YYYY'.
    std::string inicioSql() const;
    std::string fimSql() const;
};

// The period of a month list text in an exercise year; nullopt when the text does not
// begin with a month 01..12 or the year is not a year.
std::optional<Periodo> calcularPeriodo(std::string_view textoMes, std::string_view exercicio);
// The period of a month in an exercise year; nullopt when the year is not a year.
std::optional<Periodo> calcularPeriodo(const Mes& mes, std::string_view exercicio);

// "Não Exportar Arquivos Iniciais": the initial files go with January runs only.
bool naoExportarIniciaisDoMes(std::string_view mes);

// A question the run asks before it goes on; the answer is one of `opcoes` (by index).
struct Pergunta {
    std::string titulo;
    std::string texto;
    std::vector<std::string> opcoes;  // "Sim", "Não" ...
    std::size_t padrao = 0;           // the answer of a front end that cannot ask
};

// Where the run stands, as numbers the front end reads when it repaints.
struct Progresso {
    int posicaoArquivo = 0;
    int maximoArquivo = 0;  // 0: the number of rows is not known; the position counts them
    int posicaoGeral = 0;
    int maximoGeral = 0;
};

// The front end of a run (the desktop screen, the command line). The run calls it from
// its own thread: every argument is a copy the front end may keep or queue to its own
// thread, never a reference into the run's state. Every method has a default, so a
// front end implements only what it shows.
class FrenteGeracao {
public:
    virtual ~FrenteGeracao() = default;
    // A message box (a check that failed, the end of the run, a cancel, a failure).
    virtual void mensagem(Mensagem) {}
    // Asks and waits for the answer (the screen posts the question to its thread and
    // blocks the run until the user answers). Default: the question's default answer.
    virtual std::size_t perguntar(Pergunta p) { return p.padrao; }
    // The status line (`lblStatus`): the label of the file being written; "" clears it.
    virtual void rotuloStatus(std::string) {}
    // The bars moved (`GParte`, `GTodos`); called at most a few dozen times a second and
    // at every file's start and end.
    virtual void progresso(Progresso) {}
    // A row of the status list was added or changed (its index and a copy), removed
    // (the index and nullopt), or the list was cleared (nullopt, nullopt).
    virtual void statusAlterado(std::optional<std::size_t>, std::optional<LinhaStatus>) {}
    // A row was added to the error log: the screen brings the error grid into view.
    virtual void erroRegistrado(LinhaErro) {}
    // The checks before the run passed and the run gets under way: what the screen shows
    // of the last run (status list, error grid, bars) goes now, never for a refused run.
    virtual void execucaoIniciada() {}
    // The counter beside the bars (`Label6`): the rows the file being written has handled
    // so far, counting from 1. Called at most a few dozen times a second, and always with
    // the file's last count.
    virtual void linhasTratadas(int) {}
};

// The run was cancelled ("Cancelar", Ctrl-C): thrown inside a file, caught by the run.
class GeracaoCancelada : public std::exception {
public:
    const char* what() const noexcept override { return "Operação Cancelada!!"; }
};

// Data loaded once per run and shared by several files (the plan lists, a court table):
// one object per type, built by the first file that asks for it.
class CacheExecucao {
public:
    template <class T, class F>
    T& obter(F&& criar) {
        auto& slot = itens_[std::type_index(typeid(T))];
        if (!slot) {
            slot = std::shared_ptr<void>(std::shared_ptr<T>(criar()));
            ++criados_;
        }
        return *static_cast<T*>(slot.get());
    }
    // Objects built so far (a batch shows with it that it reads them once).
    std::size_t criados() const { return criados_; }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> itens_;
    std::size_t criados_ = 0;
};

// Everything a court file's step reads: the run's parameters and the shared objects.
struct ContextoGeracao {
    const ParametrosGeracao& parametros;
    const Periodo& periodo;
    database::Transacao& transacao;
    LogErros& log;
    // The court expense-specification table (ESP_DESPESA_2012_BA.XML).
    const courttables::TabelaTce& CdsEspDesp;
    // Court codes of the local sources, read once.
    const FontesTce& fontes;
    // The court tables folder (TD).
    std::filesystem::path pastaTabelas;
    // The managing unit code as a number, for binding.
    std::int64_t unidade = 0;
    // The exercise's data folder (kind "D"), where the budget-law annexes are kept.
    std::filesystem::path pastaDados;
    // The output folder.
    std::filesystem::path pastaSaida;
    // Set by "Cancelar": looked at between files and every few hundred rows.
    std::stop_token parada = {};

    CacheExecucao cache = {};
    // A batch's cache, shared by its unit-months; null in a single run.
    CacheExecucao* cacheLote = nullptr;

    // Data shared by several files, one object per type (see CacheExecucao).
    template <class T, class F>
    T& compartilhado(F&& criar) {
        return cache.obter<T>(std::forward<F>(criar));
    }
    // The same for data that depends on neither the unit nor the month (a court table):
    // read once per batch, once per run otherwise.
    template <class T, class F>
    T& compartilhadoDoLote(F&& criar) {
        return (cacheLote ? *cacheLote : cache).obter<T>(std::forward<F>(criar));
    }
};

// The file being written by a step: the skeleton's side a file's code sees. It writes to
// a temporary name, and on `concluir` replaces the file of that name by the finished one,
// or removes an old one when the selection had no rows, and sets its status row.
class ArquivoEmGeracao {
public:
    ArquivoEmGeracao(const Passo& passo, ContextoGeracao& ctx, FrenteGeracao& frente,
                     ListaStatus& status, Progresso& progresso, FonteRelogio relogio);
    ~ArquivoEmGeracao();
    ArquivoEmGeracao(const ArquivoEmGeracao&) = delete;
    ArquivoEmGeracao& operator=(const ArquivoEmGeracao&) = delete;

    // The selection has rows: writes the header. `maximo` is the per-file bar's maximum
    // (0 when the number of rows is not known in advance). Called once per file; a file
    // that never calls it had no data (status "3", no file left).
    void iniciar(int maximo = 0);
    bool iniciado() const { return iniciado_; }

    // Writes a detail record built from `linha` by the description, with the next
    // sequence number, and advances the per-file bar.
    template <class L>
    void detalhe(const DescricaoArquivo<L>& d, const L& linha) {
        escreve(d, linha);
        avancar();
    }
    // Writes a detail record without advancing the bar (a file whose bar counts
    // something other than its records).
    template <class L>
    void escreve(const DescricaoArquivo<L>& d, const L& linha) {
        exigeIniciado();
        estouros_.clear();
        const int sequencia = escritor_->proximaSequencia();
        ++registros_;
        const auto enquadra = [this](const database::Valor& v, int largura, const std::string& campo,
                                     const std::string& chave) { return valor(v, largura, campo, chave); };
        escritor_->escreveDetalhe(montaRegistro(d, linha, sequencia, nomeAtual_, estouros_, enquadra),
                                  d.comprimentoRegistro);
        if (!estouros_.empty())
            registraEstouros(d.chave ? d.chave(linha) : "REGISTRO " + std::to_string(sequencia));
    }
    // Advances the per-file bar by one without a record; looks at "Cancelar" every few
    // hundred rows.
    void avancar();
    // A row read and passed over: looks at "Cancelar" every few hundred rows.
    void linhaLida();
    // The screen's counter of rows handled (`Label6`): `n` so far. It reaches the front
    // end at the pace of the bars; `ultima` (the file's last row) sends it in any case.
    void contarLinhas(int n, bool ultima = false);

    // A file written in parts: ends the current part and goes on under `nomeArquivo`, a
    // complete file of its own (status row, header, trailer, numbering from 2). A current
    // part that holds no record yet hands its status row over instead, and leaves no file.
    void novaParte(const std::string& nomeArquivo);
    const std::string& nomeAtual() const { return nomeAtual_; }

    // A file whose status line reads otherwise than its label once it is open.
    void rotuloStatus(const std::string& rotulo) { frente_.rotuloStatus(rotulo); }

    // A check failed: a row in the error log under this file's number; the file's
    // status becomes "0". The record stays as the file's rules say.
    void erro(std::string_view tipo, std::string_view id, std::string_view erro,
              std::string_view solucao);

    // An amount where a number is needed: VALOR_TEXTO with 2 decimals, then
    // FORMATA_VALOR of the width. A null amount is written as zero and logged, an amount
    // wider than the field is cut as the layout says and logged (`campo` names the
    // field, `chave` the record).
    std::string valor(const database::Valor& v, int largura, std::string_view campo,
                      std::string_view chave);

    int proximaSequencia() const { return escritor_->proximaSequencia(); }
    // Detail records written by the step, over all its parts.
    int registros() const { return registros_; }
    bool comErros() const { return comErros_; }
    const Passo& passo() const { return passo_; }
    ContextoGeracao& contexto() { return ctx_; }

    // End of the step (the skeleton calls it): the current file is concluded, or
    // removed when it had no data, and its status row set.
    void concluir();

private:
    void exigeIniciado() const;
    void abrir(const std::string& nome);
    void fecharAtual();
    void registraEstouros(const std::string& chave);
    void olharCancelamento();
    void informarProgresso(bool sempre);

    const Passo& passo_;
    ContextoGeracao& ctx_;
    FrenteGeracao& frente_;
    ListaStatus& status_;
    Progresso& progresso_;
    FonteRelogio relogio_;  // the header carries the moment the file is written
    std::unique_ptr<EscritorArquivoTce> escritor_;
    std::string nomeAtual_;
    std::vector<Estouro> estouros_;
    bool iniciado_ = false;
    int registros_ = 0;
    bool comErros_ = false;       // the step logged an error
    bool parteComErros_ = false;  // the current part did
    unsigned linhasDesdeOlhar_ = 0;
    std::chrono::steady_clock::time_point ultimoProgresso_{};
    std::chrono::steady_clock::time_point ultimoContador_{};
};

// The TIPO of the error-log rows for a null amount, and for a number or amount wider
// than its field.
inline constexpr const char* TIPO_VALOR_NULO = "VALOR NÃO INFORMADO";
inline constexpr const char* TIPO_CAMPO_EXCEDIDO = "TAMANHO DO CAMPO EXCEDIDO";

enum class DesfechoGeracao {
    Sucesso,    // every file written without logged inconsistencies
    ComErros,   // files written; the error log holds inconsistencies
    Cancelado,  // "Cancelar" stopped the run
    Recusado,   // a check before the run failed; nothing written
    Falhou,     // an error stopped the run (database, disk ...)
};

// What one produced file cost the run: the wall time of its step (its statements and
// its writing), the statements it ran, the rows they fetched and the records written.
struct TempoArquivo {
    int numero = 0;
    std::string rotulo;
    double segundos = 0;
    std::uint64_t comandos = 0;
    std::uint64_t linhasLidas = 0;
    int registros = 0;
};

struct ResultadoGeracao {
    DesfechoGeracao desfecho = DesfechoGeracao::Falhou;
    Mensagem mensagem;  // the last message shown
    std::filesystem::path arquivoLog;  // LOG_ERROS.XML, when the log was reset
    std::vector<TempoArquivo> tempos;  // the produced files, in the order run
};

// Where the run takes its database, its settings and its clock. The run opens an
// attachment of its own with these parameters, so it can live on a thread of its own.
struct AmbienteGeracao {
    database::ParametrosConexao conexao;
    std::filesystem::path pastaPrograma;    // where LOG_ERROS.XML goes
    std::filesystem::path arquivoTcmbaParam;
    std::filesystem::path pastaTabelas;     // CAMINHO("TD")
    std::filesystem::path pastaDados;       // CAMINHO("D")
    std::string exercicio;                  // CADCLI.MEXER
    std::string anoInstalacao;              // orla.ini "Ano"; empty: not checked
    FonteRelogio relogio;                   // "now" for headers and status rows
    // How long the January update waits for budget lines another user holds, each try.
    int esperaBloqueioSegundos = 15;
    // The inputs are remembered in TCMBAPARAM.ini (the single run); a batch leaves it alone.
    bool guardarEntradas = true;
    // A batch's data that depends on neither the unit nor the month, shared by its runs.
    std::shared_ptr<CacheExecucao> cacheLote;
};

// The environment of an installation: its orla.ini folders, its TCMBAPARAM.ini, its
// database and the exercise year read from CADCLI through the session `dm`.
AmbienteGeracao ambienteDaInstalacao(const settings::Instalacao& inst, database::Tdm& dm);


// A batch holds "a run in progress" for its whole length, so a run started elsewhere in the
// process (the generation screen) between two of its unit-months is refused as during any
// run; the batch's own runs, on the thread that holds it, go through.
class ReservaDeLote {
public:
    ReservaDeLote();
    ~ReservaDeLote();
    ReservaDeLote(const ReservaDeLote&) = delete;
    ReservaDeLote& operator=(const ReservaDeLote&) = delete;
    // False when another run or batch was in progress: the batch must not start.
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

class GeracaoTxt {
public:
    GeracaoTxt(AmbienteGeracao ambiente, FrenteGeracao& frente);

    // "Gerar Arquivos", on the calling thread (the screen calls it from a worker thread).
    // `parada` is "Cancelar". Refused at once when another run is in progress in this
    // process.
    // The inputs as typed are read (lerParametros) between the installation's checks, in
    // the order the screen has always shown them.
    ResultadoGeracao gerar(const EntradasDigitadas& e, std::stop_token parada = {});
    // The same on an attachment the caller gives away (the command line's session, once
    // its lookups are done), instead of opening one from the parameters.
    ResultadoGeracao gerar(const EntradasDigitadas& e, std::stop_token parada,
                           std::unique_ptr<database::Conexao> conexao);
    // The same on an attachment the caller keeps (a batch's, shared by its runs).
    ResultadoGeracao gerar(const EntradasDigitadas& e, std::stop_token parada, database::Conexao& conexao);
    // Inputs already read: the installation's checks alone.
    ResultadoGeracao gerar(ParametrosGeracao p, std::stop_token parada = {},
                           std::unique_ptr<database::Conexao> conexao = nullptr);

    // The run's own lists; read them once `gerar` has returned.
    const ListaStatus& status() const { return status_; }
    const LogErros& log() const { return log_; }

private:
    ResultadoGeracao iniciar(const EntradasDigitadas* entradas, std::optional<ParametrosGeracao> lidos,
                             std::stop_token parada, std::unique_ptr<database::Conexao> con,
                             database::Conexao* emprestada = nullptr);
    std::optional<Mensagem> verificarExercicio(const Mes& mes, std::optional<Periodo>& periodo);
    std::optional<Mensagem> verificarPasta(const std::string& pastaSaida);
    std::optional<Mensagem> verificarTabelasEBase(const Periodo& periodo, database::Transacao& t);
    ResultadoGeracao executar(database::Conexao& con, const ParametrosGeracao& p, const Periodo& periodo,
                              std::stop_token parada);
    std::optional<std::string> marcarDotacoes(database::Conexao& con, const Periodo& periodo);
    void informarProgresso();

    AmbienteGeracao amb_;
    FrenteGeracao& frente_;
    ListaStatus status_;
    LogErros log_;
    Progresso progresso_;
};

// The statements of the checks before the run: payments of the period (start and end
// bound) without their commitment split, and related accounts with movement but no court
// sequence.
extern const char* const SQL_PAGAMENTOS_SEM_RATEIO;
extern const char* const SQL_CONTAS_NAO_RELACIONADAS;

// The message texts of the checks and the end of the run, as the screen shows them.
namespace mensagens {
inline constexpr const char* TITULO = "Atenção";
inline constexpr const char* ESCOLHA_MES = "Escolha o Mês de Referência!";
inline constexpr const char* NOME_VAZIO = "O Campo Nome do Responsável não pode Ficar em Branco!";
inline constexpr const char* CPF_VAZIO = "O Campo CPF do Responsável não pode Ficar em Branco!";
inline constexpr const char* CPF_INVALIDO =
    "O Campo CPF do Responsável não contém um CPF válido!\rInforme os 11 dígitos do CPF, conferindo os dois "
    "dígitos verificadores.";
// Only a caller other than the screen (whose date box and list allow nothing else) can
// give these.
inline constexpr const char* DATA_MANDATO_INVALIDA =
    "A Data de Início do Mandato não é uma data válida (dd/mm/aaaa)!";
inline constexpr const char* TIPO_ATO_INVALIDO =
    "O Tipo de Ato Jurídico deve ser um dos da lista (1 - Lei, 2 - Decreto, 3 - Portaria ou 4 - Outros)!";
inline constexpr const char* CAMINHO_INVALIDO = "Caminho Inválido!";
inline constexpr const char* ESCOLHA_ENTIDADE = "Escolha uma Entidade Contábil!";
inline constexpr const char* UNIDADE_VAZIA =
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
    "Estão Corretos e de Acordo Com os Códigos do S I G A !\r\rPara isso Utilize o Menu:\r"
    "   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades Contábeis (ORLA - SIGFIS)";
inline constexpr const char* UNIDADE_SEM_CODAUDESP =
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
    "Estão Corretos e de Acordo Com os Códigos do S I G A!\r\rPara isso Utilize o Menu:\r"
    "   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades Contábeis (ORLA - SIGFIS)";
inline constexpr const char* UNIDADE_NAO_NUMERICA =
    "O Código da Unidade Gestora deve ser um número (o código do S I G A da Entidade)!";
inline constexpr const char* PAGAMENTOS_SEM_RATEIO =
    "Foram encontrados alguns pagamentos sem especificação do empenho!\r"
    "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
    "\"6-Efetuar Rateio dos cheques p/ empenhos\"!";
inline constexpr const char* CONTAS_NAO_RELACIONADAS =
    "Existem Contas não relacionadas!\rCorrija o Relacionamento Acessando o Menu: \r\r"
    ">\"Relacionamento das Tabelas\"\r>>\"Relacionamento do Plano de Contas\", antes de Continuar!";
inline constexpr const char* SUCESSO = "Operação Concluida com Sucesso!\r\rArquivos Gerados em: ";
inline constexpr const char* COM_ERROS = "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!";
inline constexpr const char* CANCELADA = "Operação Cancelada!!";
inline constexpr const char* CANCELADA_COM_ERROS =
    "Ocorreram Erros na Geração dos Arquivos, Clique em Visualizar Erros para Conferir!";
inline constexpr const char* EXERCICIO_INVALIDO =
    "O exercício do cadastro do cliente (CADCLI, campo MEXER) não é um ano válido. Corrija-o no "
    "sistema contábil antes de gerar os arquivos.";
inline constexpr const char* ENTRADAS_NAO_GUARDADAS =
    "As entradas desta geração não puderam ser guardadas em TCMBAPARAM.ini: ";
inline constexpr const char* DOTACOES_BLOQUEADAS =
    "As dotações (DESDIS) estão em uso por outro usuário e não puderam ser marcadas para envio.\r"
    "Peça que ele conclua ou saia da tela de dotações e tente de novo.";
inline constexpr const char* DOTACOES_BLOQUEADAS_DESISTIU =
    "A geração não foi feita: as dotações (DESDIS) estão em uso por outro usuário.";
inline constexpr const char* ARQUIVO_CANCELADO = "Cancelado antes do fim: o arquivo não foi gravado.";
inline constexpr const char* NAO_DISPONIVEL = "Este arquivo ainda não é gerado por esta versão do programa.";
inline constexpr const char* JA_EM_ANDAMENTO =
    "Já existe uma geração de arquivos em andamento. Aguarde o seu término.";
// The database of another exercise than the installation's year.
std::string exercicioDeOutroAno(std::string_view banco, std::string_view doBanco, std::string_view doIni);
// The output folder could not be created (`causa` in Portuguese).
std::string pastaNaoCriada(std::string_view pasta, std::string_view causa);
// The output folder takes no files (`causa` in Portuguese).
std::string pastaSemGravacao(std::string_view pasta, std::string_view causa);
// The court table missing from the TD folder: its name as the message gives it.
std::string tabelaNaoLocalizada(std::string_view nome);
}  // namespace mensagens

}  // namespace siga::generation
