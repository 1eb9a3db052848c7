#pragma once
// The monthly generation run: its parameters, the checks before it, the skeleton every
// court file follows, cancelling and the end of the run. The run never calls a screen:
// it tells its front end (the desktop screen, the command line) what to show through
// `FrenteGeracao`, and reads the cancel request through it.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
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
#include "generation/passos.h"
#include "generation/registro.h"

namespace siga::settings {
class Instalacao;
}

namespace siga::generation {

// The month list of the generation screen, "01 - Janeiro" .. "12 - Dezembro".
const std::vector<std::string>& MESES();

// What the user typed on the generation screen.
struct ParametrosGeracao {
    std::string mes;           // the month list text ("01 - Janeiro"); its first two characters count
    std::string nome;          // responsible official
    std::string cpf;
    std::string dataMandato;   // "Dt Ini. Mandato:", as typed (dd/mm/aaaa)
    std::string tipoAto;       // "1 - Lei" .. "4 - Outros"
    std::string pastaSaida;    // "Salvo Arquivos em"
    std::string entidade;      // TABEMPRESA.EMPRESA
    std::string nomeEntidade;
    std::string unidade;       // managing unit code (TABEMPRESA.CODAUDESP)
    bool naoExportarIniciais = false;  // recomputed from the month at the start of a run
    bool somentePreenchidos = true;    // "Mostrar Somente os Itens Preenchidos"
};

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

// "Não Exportar Arquivos Iniciais": the initial files go with January runs only.
bool naoExportarIniciaisDoMes(std::string_view mes);

enum class Icone { Informacao, Aviso, Erro, Nenhum };

// A message box of the run: title, text (line breaks as "\r"), icon, and the input the
// screen puts the focus on ("" for none).
struct Mensagem {
    std::string titulo;
    std::string texto;
    Icone icone = Icone::Informacao;
    std::string foco;
};

// The front end of a run. Every method has a default that does nothing, so a front end
// implements only what it shows.
class FrenteGeracao {
public:
    virtual ~FrenteGeracao() = default;
    // A message box (a check that failed, the end of the run, a cancel, a failure).
    virtual void mensagem(const Mensagem&) {}
    // The status line (`lblStatus`): the label of the file being written; "" clears it.
    virtual void rotuloStatus(const std::string&) {}
    // Per-file bar (`GParte`). A maximum of 0 means the number of rows is not known in
    // advance: the position then counts the rows done.
    virtual void progressoArquivo(int /*posicao*/, int /*maximo*/) {}
    // Overall bar (`GTodos`), maximum 90, or 68 without the initial files.
    virtual void progressoGeral(int /*posicao*/, int /*maximo*/) {}
    // A row of the status list changed (nullopt: the current row was removed).
    virtual void statusAlterado(const ListaStatus&, std::optional<std::size_t>) {}
    // A row was added to the error log: the screen brings the error grid into view.
    virtual void erroRegistrado(const LinhaErro&) {}
    // Lets pending input through and answers whether "Cancelar" was pressed.
    virtual bool cancelamentoPedido() { return false; }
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
    // The court tables folder (TD), ending with its separator.
    std::filesystem::path pastaTabelas;
    // The managing unit code as a number, for binding.
    std::int64_t unidade = 0;
    // The exercise's data folder (kind "D"), where the budget-law annexes are kept.
    std::filesystem::path pastaDados;

    // Data loaded once per run and shared by several files (the plan lists, a court
    // table): a file asks for it by name and builds it on first use.
    template <class T>
    T& compartilhado(const std::string& nome, const std::function<std::unique_ptr<T>()>& criar);

    struct Guardado {
        virtual ~Guardado() = default;
    };
    std::vector<std::pair<std::string, std::unique_ptr<Guardado>>> guardados;
};

template <class T>
struct GuardadoDe : ContextoGeracao::Guardado {
    std::unique_ptr<T> valor;
};

template <class T>
T& ContextoGeracao::compartilhado(const std::string& nome,
                                  const std::function<std::unique_ptr<T>()>& criar) {
    for (auto& [n, g] : guardados)
        if (n == nome) return *static_cast<GuardadoDe<T>&>(*g).valor;
    auto g = std::make_unique<GuardadoDe<T>>();
    g->valor = criar();
    T& ref = *g->valor;
    guardados.emplace_back(nome, std::move(g));
    return ref;
}

// The file being written by a step: the skeleton's side a file's code sees. It opens the
// step's file when created (deleting an old file of that name), writes to a temporary
// name, and on `concluir` renames the finished file, or removes it when the selection had
// no rows, and sets its status row.
class ArquivoEmGeracao {
public:
    ArquivoEmGeracao(const Passo& passo, ContextoGeracao& ctx, FrenteGeracao& frente,
                     ListaStatus& status, std::filesystem::path pasta, FonteRelogio relogio);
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
    template <class C>
    void detalhe(const DescricaoArquivo<C>& d, const C& linha) {
        exigeIniciado();
        escritor_->escreveDetalhe(d, linha);
        avancar();
    }
    // Writes a detail record without advancing the bar (a file whose bar counts
    // something other than its records).
    template <class C>
    void escreve(const DescricaoArquivo<C>& d, const C& linha) {
        exigeIniciado();
        escritor_->escreveDetalhe(d, linha);
    }
    // Advances the per-file bar by one without a record.
    void avancar();

    // A file written in parts: ends the current part and goes on under `nomeArquivo`, a
    // complete file of its own (status row, header, trailer, numbering from 2). A current
    // part that holds no record yet hands its status row over instead, and leaves no file.
    void novaParte(const std::string& nomeArquivo);
    const std::string& nomeAtual() const { return nomeAtual_; }

    // A check failed: a row in the error log under this file's number; the file's
    // status becomes "0". The record stays as the file's rules say.
    void erro(std::string_view tipo, std::string_view id, std::string_view erro,
              std::string_view solucao);

    // An amount where a number is needed: VALOR_TEXTO with 2 decimals, then
    // FORMATA_VALOR of the width. A null amount is written as zero and logged
    // (`campo` names the field, `chave` the record).
    std::string valor(const database::Valor& v, int largura, std::string_view campo,
                      std::string_view chave);

    int proximaSequencia() const { return escritor_->proximaSequencia(); }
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

    const Passo& passo_;
    ContextoGeracao& ctx_;
    FrenteGeracao& frente_;
    ListaStatus& status_;
    std::filesystem::path pasta_;
    FonteRelogio relogio_;  // the header carries the moment the file is written
    std::unique_ptr<EscritorArquivoTce> escritor_;
    std::string nomeAtual_;
    bool iniciado_ = false;
    bool comErros_ = false;       // the step logged an error
    bool parteComErros_ = false;  // the current part did
    int posicao_ = 0;
    int maximo_ = 0;
};

// The code of a produced file: opens its selection and writes through `arquivo`.
using GeradorArquivo = std::function<void(ContextoGeracao&, ArquivoEmGeracao&)>;

// The files this build can write, by number. A produced step without one is listed as
// not built yet and writes nothing.
const std::vector<std::pair<int, GeradorArquivo>>& geradoresArquivos();

// The text of the error log rows for a null amount.
inline constexpr const char* TIPO_VALOR_NULO = "VALOR NÃO INFORMADO";

enum class DesfechoGeracao {
    Sucesso,    // every file written without logged inconsistencies
    ComErros,   // files written; the error log holds inconsistencies
    Cancelado,  // "Cancelar" stopped the run after a file
    Recusado,   // a check before the run failed; nothing written
    Falhou,     // an error stopped the run (database, disk ...)
};

struct ResultadoGeracao {
    DesfechoGeracao desfecho = DesfechoGeracao::Falhou;
    Mensagem mensagem;  // the last message shown
    std::filesystem::path arquivoLog;  // LOG_ERROS.XML, when the log was reset
};

// Where the run takes its database, its settings and its clock.
struct AmbienteGeracao {
    database::Conexao* conexao = nullptr;
    std::filesystem::path pastaPrograma;    // where LOG_ERROS.XML goes
    std::filesystem::path arquivoTcmbaParam;
    std::filesystem::path pastaTabelas;     // CAMINHO("TD")
    std::filesystem::path pastaDados;       // CAMINHO("D")
    std::string exercicio;                  // CADCLI.MEXER
    FonteRelogio relogio;                   // "now" for headers and status rows
};

// The environment of an installation: its orla.ini folders, its TCMBAPARAM.ini and the
// exercise year read from CADCLI through `conexao`.
AmbienteGeracao ambienteDaInstalacao(const settings::Instalacao& inst, database::Conexao& conexao);

class GeracaoTxt {
public:
    GeracaoTxt(AmbienteGeracao ambiente, FrenteGeracao& frente);

    // "Gerar Arquivos". Refused at once when another run is in progress in this process.
    ResultadoGeracao gerar(ParametrosGeracao p);

    const ListaStatus& status() const { return status_; }
    const LogErros& log() const { return log_; }

private:
    struct Execucao;
    std::optional<Mensagem> verificar(ParametrosGeracao& p, std::optional<Periodo>& periodo,
                                      std::int64_t& unidade, database::Transacao& t);
    ResultadoGeracao executar(ParametrosGeracao& p, const Periodo& periodo, std::int64_t unidade);

    AmbienteGeracao amb_;
    FrenteGeracao& frente_;
    ListaStatus status_;
    LogErros log_;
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
inline constexpr const char* JA_EM_ANDAMENTO =
    "Já existe uma geração de arquivos em andamento. Aguarde o seu término.";
// The court table missing from the TD folder: its name as the message gives it.
std::string tabelaNaoLocalizada(std::string_view nome);
}  // namespace mensagens

}  // namespace siga::generation
