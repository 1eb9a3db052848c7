/*
 * Runs one month's generation of the court's text files: it checks the inputs, the output folder,
 * the parameter tables and the database, marks the budget lines in January, then walks PASSOS()
 * and writes each produced file through an ArquivoEmGeracao. Every GeracaoTxt::gerar overload goes
 * through iniciar, which takes the process-wide run flag, picks a connection and may refuse with a
 * Mensagem before executar starts. An ArquivoEmGeracao holds one writer per file part: abrir, then
 * iniciar writes the header, records follow, and fecharAtual or concluir set the part's status
 * line. Progress updates, cancel checks and error log entries pass through it to the
 * FrenteGeracao.
 */
#include "generation/geracao.h"

#include <cctype>
#include <exception>
#include <system_error>

#include "courttables/datapacket.h"
#include "courttables/tabela.h"
#include "database/erro.h"
#include "format/funcoes.h"
#include "platform/arquivo_atomico.h"
#include "platform/erro_sistema.h"
#include "database/tdm.h"
#include "settings/caminhos_utf8.h"
#include "settings/instalacao.h"
#include "settings/tcmbaparam.h"

namespace fs = std::filesystem;

namespace siga::generation {

using database::Comando;
using database::Transacao;
using database::Valor;

namespace {

// Pads to two digits: 7 gives "07" and 12 stays "12".
std::string doisDigitos(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

// The SQL date literals are written as day.month.year in quotes; the start's day is always 01, and
// the end's day comes from fim and is not zero-padded.
std::string Periodo::inicioSql() const { return "'01." + mes + "." + ano + "'"; }
std::string Periodo::fimSql() const {
    return "'" + std::to_string(fim.dia()) + "." + mes + "." + ano + "'";
}

std::optional<Periodo> calcularPeriodo(std::string_view textoMes, std::string_view exercicio) {
    // Only the first two characters are read, so a text like "03 - Março" gives month 3; text
    // shorter than two characters, or not starting with two digits, is refused.
    if (textoMes.size() < 2 || !std::isdigit(static_cast<unsigned char>(textoMes[0])) ||
        !std::isdigit(static_cast<unsigned char>(textoMes[1])))
        return std::nullopt;
    const int mes = (textoMes[0] - '0') * 10 + (textoMes[1] - '0');
    const auto ano = courttables::inteiroDeTexto(exercicio);
    if (mes < 1 || mes > 12 || !ano || *ano < 1 || *ano > 9999) return std::nullopt;
    Periodo p;
    p.mes = doisDigitos(mes);
    // ano keeps the trimmed exercise text itself, not the parsed number, so the SQL literals use
    // the text as written.
    p.ano = std::string(format::apara(exercicio));
    const int a = static_cast<int>(*ano);
    p.inicio = format::Data(a, mes, 1);
    // The last day depends on the year as well as the month, which is how February is handled.
    p.fim = format::Data(a, mes, format::ULTIMO_DIA_MES(mes, a));
    return p;
}

std::optional<Periodo> calcularPeriodo(const Mes& mes, std::string_view exercicio) {
    return calcularPeriodo(mes.texto(), exercicio);
}

// True for every month text that does not start with "01", including empty or one-character text.
bool naoExportarIniciaisDoMes(std::string_view mes) { return mes.substr(0, 2) != "01"; }

std::string mensagens::exercicioDeOutroAno(std::string_view banco, std::string_view doBanco,
                                           std::string_view doIni) {
    return "A base de dados " + std::string(banco) + " é do exercício " + std::string(doBanco) +
           ", mas o orla.ini indica o ano " + std::string(doIni) +
           ": confira a chave \"Ano\" do orla.ini e a base de dados do exercício.";
}

std::string mensagens::pastaNaoCriada(std::string_view pasta, std::string_view causa) {
    // Lines inside these message texts are separated with "\r".
    return std::string(CAMINHO_INVALIDO) + "\rNão é possível gravar na pasta \"" + std::string(pasta) +
           "\": ela não existe e não pôde ser criada (" + std::string(causa) + ").";
}

std::string mensagens::pastaSemGravacao(std::string_view pasta, std::string_view causa) {
    return "Não é possível gravar na pasta \"" + std::string(pasta) + "\": " + std::string(causa) + ".";
}

std::string mensagens::tabelaNaoLocalizada(std::string_view nome) {
    return "Não Foi Localizado o Arquivo de Parâmetros \"" + std::string(nome) +
           "\"!\rFaça uma Atualização do Módulo \"Definições de Tabelas\", antes de Continuar!";
}

// ---------------------------------------------------------------------------------------
// The file being written

namespace {

// Rows between two looks at "Cancelar" inside a file.
constexpr unsigned LINHAS_ENTRE_OLHADAS = 256;
// The bars move at most this often (25 times a second).
constexpr auto INTERVALO_PROGRESSO = std::chrono::milliseconds(40);

}  // namespace

ArquivoEmGeracao::ArquivoEmGeracao(const Passo& passo, ContextoGeracao& ctx, FrenteGeracao& frente,
                                   ListaStatus& status, Progresso& progresso, FonteRelogio relogio)
    : passo_(passo),
      ctx_(ctx),
      frente_(frente),
      status_(status),
      progresso_(progresso),
      relogio_(std::move(relogio)) {
    // The writer exists once construction ends, so iniciar and the record calls can always use
    // escritor_.
    abrir(passo.nomeArquivo);
}

ArquivoEmGeracao::~ArquivoEmGeracao() = default;

// Resets the per-part state for a new part; comErros_ is left as it is, so it covers every part of
// the file.
void ArquivoEmGeracao::abrir(const std::string& nome) {
    nomeAtual_ = nome;
    iniciado_ = false;
    parteComErros_ = false;
    escritor_ = std::make_unique<EscritorArquivoTce>(ctx_.pastaSaida, nome, 0);
}

void ArquivoEmGeracao::iniciar(int maximo) {
    // A second header on the same part is refused. A negative maximum becomes 0, and the progress
    // is forced out before the header is written.
    if (iniciado_) throw std::logic_error("arquivo " + nomeAtual_ + " já iniciado");
    progresso_.maximoArquivo = maximo < 0 ? 0 : maximo;
    progresso_.posicaoArquivo = 0;
    informarProgresso(true);
    // The injected clock, when one is given, stamps the header; otherwise the system clock is
    // used.
    const Relogio agora = relogio_ ? relogio_() : relogioDoSistema();
    escritor_->escreveHeader(passo_.tag, agora, ctx_.parametros.unidade.texto(), ctx_.parametros.nomeEntidade);
    iniciado_ = true;
}

void ArquivoEmGeracao::fecharAtual() {
    // A part whose header was never written leaves no file: any old file of that name is removed
    // and the status says there was no information.
    if (!iniciado_) {
        escritor_->removerAntigo();
        status_.ESCREVE_ESTATUS(nomeAtual_, Situacao::SemInformacao);
    } else {
        escritor_->concluir();
        // A finished part is marked as having incorrect data when any error was logged while it
        // was current.
        status_.ESCREVE_ESTATUS(nomeAtual_, parteComErros_ ? Situacao::DadosIncorretos : Situacao::Gerado);
    }
}

// Starts a new part of the same file. When nothing has been written yet, the current status line
// is renamed instead of a new line being added.
void ArquivoEmGeracao::novaParte(const std::string& nomeArquivo) {
    if (!iniciado_) {
        // Nothing written under the current name: the row goes over to the new part.
        escritor_->removerAntigo();
        status_.renomearAtual(nomeAtual_, nomeArquivo);
    } else {
        fecharAtual();
        status_.ESCREVE_ESTATUS(nomeArquivo, Situacao::SendoPreenchido, passo_.numero, passo_.rotulo);
    }
    abrir(nomeArquivo);
}

void ArquivoEmGeracao::concluir() {
    fecharAtual();
    // At the end the bar jumps to its maximum when one is known; with a maximum of 0 the position
    // stays as counted.
    progresso_.posicaoArquivo = progresso_.maximoArquivo > 0 ? progresso_.maximoArquivo : progresso_.posicaoArquivo;
    informarProgresso(true);
}

void ArquivoEmGeracao::exigeIniciado() const {
    if (!iniciado_) throw std::logic_error("registro antes do header no arquivo " + passo_.nomeArquivo);
}

void ArquivoEmGeracao::olharCancelamento() {
    linhasDesdeOlhar_ = 0;
    // The counter is reset before the stop test; GeracaoCancelada is caught in executar along with
    // the other exceptions.
    if (ctx_.parada.stop_requested()) throw GeracaoCancelada();
}

void ArquivoEmGeracao::linhaLida() {
    // With 256 rows between checks, a cancel is seen at most 256 rows after it was asked for.
    if (++linhasDesdeOlhar_ >= LINHAS_ENTRE_OLHADAS) olharCancelamento();
}

void ArquivoEmGeracao::informarProgresso(bool sempre) {
    const auto agora = std::chrono::steady_clock::now();
    // Forced updates bypass the 40 ms limit; other updates that come sooner than 40 ms after the
    // last one are dropped.
    if (!sempre && agora - ultimoProgresso_ < INTERVALO_PROGRESSO) return;
    ultimoProgresso_ = agora;
    frente_.progresso(progresso_);
}

void ArquivoEmGeracao::contarLinhas(int n, bool ultima) {
    const auto agora = std::chrono::steady_clock::now();
    // The row counter has its own timestamp; the last count is always sent, so the final number
    // shown is exact.
    if (!ultima && agora - ultimoContador_ < INTERVALO_PROGRESSO) return;
    ultimoContador_ = agora;
    frente_.linhasTratadas(n);
}

void ArquivoEmGeracao::avancar() {
    ++progresso_.posicaoArquivo;
    informarProgresso(false);
    linhaLida();
}

void ArquivoEmGeracao::erro(std::string_view tipo, std::string_view id, std::string_view erro,
                            std::string_view solucao) {
    comErros_ = true;
    parteComErros_ = true;
    // Both error flags are set even when the log refuses the entry; the front end gets the log's
    // last line only when ESCREVE_ERRO returns true.
    if (ctx_.log.ESCREVE_ERRO(passo_.numero, tipo, id, erro, solucao)) frente_.erroRegistrado(ctx_.log.linhas().back());
}

namespace {

const char* const SOLUCAO_VALOR =
    "INFORME O VALOR NO SISTEMA CONTÁBIL E GERE O ARQUIVO NOVAMENTE";
const char* const SOLUCAO_CAMPO_EXCEDIDO =
    "CORRIJA O VALOR NO SISTEMA CONTÁBIL: O LEIAUTE DO TCM NÃO COMPORTA MAIS DÍGITOS NESTE CAMPO";

// For example, field "Valor" with width 12 and digits "1234567890123" reads: O CAMPO "Valor"
// COMPORTA 12 DÍGITOS E O VALOR 1234567890123 TEM 13, followed by the cut notice.
std::string erroCampoExcedido(std::string_view campo, int largura, const std::string& digitos) {
    return "O CAMPO \"" + std::string(campo) + "\" COMPORTA " + std::to_string(largura) + " DÍGITOS E O VALOR " +
           digitos + " TEM " + std::to_string(digitos.size()) + " - GRAVADO CORTADO, COMO O LEIAUTE MANDA";
}

}  // namespace

void ArquivoEmGeracao::registraEstouros(const std::string& chave) {
    // One log entry for each collected overflow, identified by the current part's name, the
    // record's key and the field's name.
    for (const Estouro& e : estouros_)
        erro(TIPO_CAMPO_EXCEDIDO, nomeAtual_ + " " + chave + " " + e.campo,
             erroCampoExcedido(e.campo, e.largura, e.digitos), SOLUCAO_CAMPO_EXCEDIDO);
}

std::string ArquivoEmGeracao::valor(const Valor& v, int largura, std::string_view campo,
                                    std::string_view chave) {
    if (v.nulo()) {
        // A null amount is logged as not informed and written as zero framed to the width, so the
        // record keeps its length.
        erro(TIPO_VALOR_NULO, passo_.nomeArquivo + " " + std::string(chave),
             "VALOR NÃO INFORMADO NO CAMPO \"" + std::string(campo) + "\" - GRAVADO COMO ZERO", SOLUCAO_VALOR);
        return format::FORMATA_VALOR(format::VALOR_TEXTO(2, 0.0), largura);
    }
    // Decimal and integer values go through decimal() and any other type through real(); both are
    // written with 2 decimals.
    const std::string texto = (v.tipo() == Valor::Tipo::Decimal || v.tipo() == Valor::Tipo::Inteiro)
                                  ? format::VALOR_TEXTO(2, v.decimal())
                                  : format::VALOR_TEXTO(2, v.real());
    // A too-wide amount is logged with the digits that fit (one fewer when negative), then written
    // cut by FORMATA_VALOR. The log id uses the step's file name, not the current part's.
    const std::string digitos = digitosDoValorAlemDaLargura(texto, largura);
    if (!digitos.empty())
        erro(TIPO_CAMPO_EXCEDIDO, passo_.nomeArquivo + " " + std::string(chave) + " " + std::string(campo),
             erroCampoExcedido(campo, digitosQueCabemNoValor(texto, largura), digitos), SOLUCAO_CAMPO_EXCEDIDO);
    return format::FORMATA_VALOR(texto, largura);
}

// ---------------------------------------------------------------------------------------
// The environment

AmbienteGeracao ambienteDaInstalacao(const settings::Instalacao& inst, database::Tdm& dm) {
    AmbienteGeracao a;
    a.conexao = database::parametrosInstalacao(inst.orlaIni(), dm.caminhoBanco());
    a.pastaPrograma = inst.pasta();
    a.arquivoTcmbaParam = inst.arquivoTcmbaParam();
    a.pastaTabelas = settings::caminhoDeUtf8(inst.CAMINHO("TD"));
    a.pastaDados = settings::caminhoDeUtf8(inst.CAMINHO("D"));
    a.exercicio = dm.qrCliente().mexer;
    // Both the exercise from the client row and the year from the ini file are trimmed, because
    // verificarExercicio compares them as text.
    a.exercicio = std::string(format::apara(a.exercicio));
    a.anoInstalacao = std::string(format::apara(inst.orlaIni().ano));
    a.relogio = relogioDoSistema;
    return a;
}

// ---------------------------------------------------------------------------------------
// The run

namespace {

// One flag for the whole process: only one run at a time, across all threads.
std::atomic<bool> g_emAndamento{false};

// Set on the thread of a batch that holds the run for its whole length.
thread_local bool t_dentroDeLote = false;

// Keeps a second run from starting inside the first one. The unit-months of a batch run
// inside the batch's hold.
class GuardaExecucao {
public:
    GuardaExecucao() {
        // On a batch thread the guard succeeds without owning the flag. Elsewhere, exchange
        // returning false means this guard took the flag and must release it.
        if (t_dentroDeLote) ok_ = true;
        else ok_ = dono_ = !g_emAndamento.exchange(true);
    }
    ~GuardaExecucao() {
        // Only the guard that took the flag clears it, so a guard inside a batch leaves the
        // batch's hold in place.
        if (dono_) g_emAndamento = false;
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    bool dono_ = false;
};

Mensagem msg(std::string texto, Entrada foco = Entrada::Nenhuma, Icone icone = Icone::Informacao) {
    return Mensagem{mensagens::TITULO, std::move(texto), icone, foco};
}

std::string descricaoErro(const std::exception& e) {
    std::string s = e.what();
    // An empty what() gets a fixed text, so messages never end in a bare colon.
    return s.empty() ? "erro desconhecido" : s;
}

}  // namespace

ReservaDeLote::ReservaDeLote() {
    // A batch is refused when this thread is already in a batch or any run holds the flag. On
    // success, the thread mark lets the batch's own runs through their guards.
    ok_ = !t_dentroDeLote && !g_emAndamento.exchange(true);
    if (ok_) t_dentroDeLote = true;
}

ReservaDeLote::~ReservaDeLote() {
    if (!ok_) return;
    t_dentroDeLote = false;
    g_emAndamento = false;
}

// Payments with COMP 'S' paid within the period that have no row in RATEIO_PAGAMENTO: the left
// join leaves ID null for them.
const char* const SQL_PAGAMENTOS_SEM_RATEIO =
    "SELECT ORDPAG.ORDPG FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO RP ON RP.ORDPG=ORDPAG.ORDPG "
    "WHERE ID IS NULL AND ORDPAG.COMP='S' AND ORDPAG.DTPAG>=? AND ORDPAG.DTPAG<=?";

// An analytic account with ledger movement and no court sequence stops the run. Asked
// as an existence test: joining every movement to every bank account of the account and
// sorting them, to look for the first empty sequence, grows with movements times bank
// accounts and took seconds on a large ledger; the answer is the same.
const char* const SQL_CONTAS_NAO_RELACIONADAS =
    "SELECT FIRST 1 A.BALCO FROM CONPLA_TCE A WHERE A.TIPO = 'A' AND COALESCE(TRIM(A.SEQ_TCE), '') = '' "
    "AND EXISTS (SELECT 1 FROM CONDIA_TCE E WHERE E.BALCO = A.BALCO)";

GeracaoTxt::GeracaoTxt(AmbienteGeracao ambiente, FrenteGeracao& frente)
    : amb_(std::move(ambiente)),
      frente_(frente),
      status_(fs::path(), [this] { return amb_.relogio ? amb_.relogio().data : relogioDoSistema().data; }) {
    // The front end gets copies: the run goes on changing its own list.
    status_.setObservador([this](std::optional<std::size_t> linha) {
        // The index is checked against the current list size; an absent or out-of-range index
        // reaches the front end as no line.
        if (linha && *linha < status_.linhas().size())
            frente_.statusAlterado(linha, status_.linhas()[*linha]);
        else
            frente_.statusAlterado(linha, std::nullopt);
    });
}

void GeracaoTxt::informarProgresso() { frente_.progresso(progresso_); }

std::optional<Mensagem> GeracaoTxt::verificarExercicio(const Mes& mes, std::optional<Periodo>& periodo) {
    using namespace mensagens;
    periodo = calcularPeriodo(mes, amb_.exercicio);
    // An invalid month or exercise refuses the run with a warning.
    if (!periodo) return msg(EXERCICIO_INVALIDO, Entrada::Nenhuma, Icone::Aviso);
    // A database of another exercise under this year's name would give another year's
    // files without a word.
    if (auto divergente = exercicioDivergente(amb_.conexao.banco, periodo->ano, amb_.anoInstalacao))
        return msg(*divergente, Entrada::Nenhuma, Icone::Aviso);
    return std::nullopt;
}

std::optional<Mensagem> GeracaoTxt::verificarPasta(const std::string& pastaSaida) {
    using namespace mensagens;
    const fs::path pasta = settings::caminhoDeUtf8(pastaSaida);
    std::error_code ec;
    if (!fs::is_directory(pasta, ec)) {
        std::error_code criar;
        // create_directory's error is kept separately, because the check after it reuses ec.
        fs::create_directory(pasta, criar);  // one level only
        if (!fs::is_directory(pasta, ec)) {
            // The cause the user can act on. A missing folder above it is named: only
            // the last folder of the path is created.
            const fs::path acima = pasta.parent_path();
            std::string causa;
            if (!acima.empty() && !fs::exists(acima, ec))
                causa = "a pasta \"" + settings::utf8DeCaminho(acima) +
                        "\" também não existe; só a última pasta do caminho é criada";
            else
                causa = platform::descricaoErroSistema(criar ? criar : std::make_error_code(std::errc::file_exists));
            return msg(pastaNaoCriada(pastaSaida, causa), Entrada::Caminho);
        }
    }
    // A folder that takes no files is found out now, before the January stamp
    // changes the database for a run that could not write a single file.
    try {
        // A probe file is created and then discarded; an ErroArquivo from either step means the
        // folder cannot be written to.
        platform::ArquivoAtomico sonda(pasta / ".siga-teste-gravacao");
        sonda.descartar();
    } catch (const platform::ErroArquivo& e) {
        return msg(pastaSemGravacao(pastaSaida, e.causa()), Entrada::Caminho, Icone::Erro);
    }
    return std::nullopt;
}

std::optional<Mensagem> GeracaoTxt::verificarTabelasEBase(const Periodo& periodo, Transacao& t) {
    using namespace mensagens;
    for (const auto& tabela : courttables::ARQUIVOS_TCE) {
        std::error_code ec;
        // Every table in ARQUIVOS_TCE must exist as a regular file in the tables folder; the first
        // one missing is named.
        if (!fs::is_regular_file(amb_.pastaTabelas / std::string(tabela.arquivo), ec))
            return msg(tabelaNaoLocalizada(tabela.nome));
    }
    {
        Comando c(t, SQL_PAGAMENTOS_SEM_RATEIO);
        c.abrir({Valor(periodo.inicio), Valor(periodo.fim)});
        // Only existence matters, so the first row is enough. The refusal has no title and no
        // icon.
        const bool algum = c.proxima();
        c.fechar();
        if (algum) return Mensagem{"", PAGAMENTOS_SEM_RATEIO, Icone::Nenhum, Entrada::Nenhuma};
    }
    {
        // FIRST 1 with EXISTS stops at the first analytic account found.
        Comando c(t, SQL_CONTAS_NAO_RELACIONADAS);
        c.abrir();
        const bool algum = c.proxima();
        c.fechar();
        if (algum) return msg(CONTAS_NAO_RELACIONADAS);
    }
    return std::nullopt;
}

ResultadoGeracao GeracaoTxt::gerar(const EntradasDigitadas& e, std::stop_token parada) {
    return iniciar(&e, std::nullopt, std::move(parada), nullptr);
}

ResultadoGeracao GeracaoTxt::gerar(const EntradasDigitadas& e, std::stop_token parada,
                                   std::unique_ptr<database::Conexao> con) {
    return iniciar(&e, std::nullopt, std::move(parada), std::move(con));
}

ResultadoGeracao GeracaoTxt::gerar(const EntradasDigitadas& e, std::stop_token parada, database::Conexao& con) {
    return iniciar(&e, std::nullopt, std::move(parada), nullptr, &con);
}

ResultadoGeracao GeracaoTxt::gerar(ParametrosGeracao p, std::stop_token parada,
                                   std::unique_ptr<database::Conexao> con) {
    return iniciar(nullptr, std::move(p), std::move(parada), std::move(con));
}

ResultadoGeracao GeracaoTxt::iniciar(const EntradasDigitadas* entradas, std::optional<ParametrosGeracao> p,
                                     std::stop_token parada, std::unique_ptr<database::Conexao> con,
                                     database::Conexao* emprestada) {
    // The guard is taken before anything else and released when iniciar returns, after executar.
    GuardaExecucao guarda;
    if (!guarda.ok()) {
        ResultadoGeracao r{DesfechoGeracao::Recusado, msg(mensagens::JA_EM_ANDAMENTO), {}, {}};
        frente_.mensagem(r.mensagem);
        return r;
    }

    // A failure before executar resets the progress bars and carries the current log file.
    auto falhou = [&](const std::string& texto) {
        ResultadoGeracao r{DesfechoGeracao::Falhou, msg(texto, Entrada::Nenhuma, Icone::Erro), log_.arquivo(), {}};
        progresso_ = Progresso{};
        informarProgresso();
        frente_.mensagem(r.mensagem);
        return r;
    };

    // The run's own attachment: the screen's session stays free for the screen, and a
    // cancel can interrupt a statement of the run without touching anyone else's.
    try {
        // A borrowed connection that is connected is used as it is. Otherwise the given connection
        // is used when connected, or a new one is opened with the installation's parameters.
        if (emprestada && emprestada->conectada()) {
        } else if (!con || !con->conectada()) {
            con = std::make_unique<database::Conexao>(amb_.conexao);
        }
    } catch (const std::exception& e) {
        return falhou("Não foi possível conectar à base de dados para a geração: " + descricaoErro(e));
    }

    // An owned connection wins over a borrowed one.
    auto conexao = [&]() -> database::Conexao& { return con ? *con : *emprestada; };

    std::optional<Periodo> periodo;
    try {
        std::optional<Mensagem> recusa;
        if (entradas) {
            // The installation's checks fall between the inputs', where the user meets them.
            VerificacoesDaInstalacao instalacao;
            // The month check also fills periodo, which the later checks and executar read.
            instalacao.aposMes = [&](const Mes& mes) { return verificarExercicio(mes, periodo); };
            instalacao.aposPasta = [&](const std::string& pasta) { return verificarPasta(pasta); };
            auto lido = lerParametros(*entradas, instalacao);
            if (auto* r = std::get_if<RecusaEntrada>(&lido)) recusa = std::move(r->mensagem);
            else p = std::move(std::get<ParametrosGeracao>(lido));
        } else {
            // Parameters given directly get the same checks in the same order: month, then folder.
            recusa = verificarExercicio(p->mes, periodo);
            if (!recusa) recusa = verificarPasta(p->pastaSaida);
        }
        if (!recusa) {
            Transacao t(conexao());
            recusa = verificarTabelasEBase(*periodo, t);
            // The checks run in their own transaction, committed only when nothing refused the
            // run.
            if (!recusa) t.commit();
        }
        if (recusa) {
            ResultadoGeracao r{DesfechoGeracao::Recusado, *recusa, {}, {}};
            frente_.mensagem(r.mensagem);
            return r;
        }
    } catch (const std::exception& e) {
        return falhou("Não foi possível verificar os dados antes da geração: " + descricaoErro(e));
    }
    // Whatever came in p, only January exports the initial files.
    p->naoExportarIniciais = !p->mes.janeiro();
    return executar(conexao(), *p, *periodo, std::move(parada));
}

// January: every budget line is sent again with the initial files. Another user editing
// a budget line holds it; the run waits a while, then asks whether to try again instead
// of waiting for ever. Returns the failure's text, if any.
std::optional<std::string> GeracaoTxt::marcarDotacoes(database::Conexao& con, const Periodo& periodo) {
    // Retries for as long as the user picks "Tentar de Novo"; each try waits on a lock for at most
    // esperaBloqueioSegundos.
    for (;;) {
        try {
            Transacao t(con, Transacao::EsperaBloqueio{amb_.esperaBloqueioSegundos});
            // Every DESDIS row gets the first of January of the period's year.
            t.executar("UPDATE DESDIS SET DT_INSERIR = ?", {Valor(format::Data(periodo.inicio.ano(), 1, 1))});
            t.commit();
            return std::nullopt;
        } catch (const database::ErroBanco& e) {
            // Only a lock conflict leads to the question; any other database error ends the run.
            if (!e.bloqueio())
                return "Não foi possível marcar as dotações para envio (DESDIS): " + descricaoErro(e);
            Pergunta q{mensagens::TITULO, mensagens::DOTACOES_BLOQUEADAS, {"Tentar de Novo", "Cancelar"}, 1};
            // Any answer other than the first button gives up.
            if (frente_.perguntar(std::move(q)) != 0) return std::string(mensagens::DOTACOES_BLOQUEADAS_DESISTIU);
        } catch (const std::exception& e) {
            return "Não foi possível marcar as dotações para envio (DESDIS): " + descricaoErro(e);
        }
    }
}

ResultadoGeracao GeracaoTxt::executar(database::Conexao& con, const ParametrosGeracao& p, const Periodo& periodo,
                                      std::stop_token parada) {
    using namespace mensagens;
    std::string aviso;  // told at the end of the run
    std::vector<TempoArquivo> tempos;
    // Resets the progress, adds the end-of-run notice, and saves the log when it has a file; a
    // failed save is added to the message instead of changing the outcome.
    auto terminar = [&](DesfechoGeracao d, Mensagem m) {
        progresso_ = Progresso{};
        informarProgresso();
        if (!aviso.empty()) m.texto += "\r\r" + aviso;
        try {
            if (!log_.arquivo().empty()) log_.salvar();
        } catch (const std::exception& e) {
            m.texto += "\r\rO log de erros não pôde ser gravado: " + descricaoErro(e);
        }
        frente_.mensagem(m);
        return ResultadoGeracao{d, std::move(m), log_.arquivo(), std::move(tempos)};
    };
    auto falhou = [&](const std::string& texto) {
        return terminar(DesfechoGeracao::Falhou, msg(texto, Entrada::Nenhuma, Icone::Erro));
    };

    frente_.execucaoIniciada();
    // The January marking comes before the log is reset and before any file is written.
    if (periodo.mes == "01") {
        if (auto falha = marcarDotacoes(con, periodo)) return falhou(*falha);
    }

    // The overall maximum depends on whether the initial files are included.
    progresso_ = Progresso{0, 0, 0, maximoProgressoGeral(p.naoExportarIniciais)};
    informarProgresso();

    try {
        log_.reiniciar(amb_.pastaPrograma);
    } catch (const std::exception& e) {
        return falhou("Não foi possível criar o log de erros: " + descricaoErro(e));
    }
    frente_.rotuloStatus("");
    log_.limparErro();

    // The inputs are remembered for the next run; a settings file that cannot be
    // written does not keep the month's files from being generated: the end of the run
    // says so.
    if (amb_.guardarEntradas) try {
        settings::TcmbaParam param(amb_.arquivoTcmbaParam);
        settings::EntradasGeracao e;
        e.nome = p.nome;
        e.cpf = p.cpf.texto();
        e.data = p.dataMandato.texto();
        e.tipo = p.tipoAto ? p.tipoAto->texto() : std::string();
        e.caminho = p.pastaSaida;
        e.unidade = p.unidade.texto();
        e.codEnt = p.entidade;
        e.nomeEnt = p.nomeEntidade;
        e.periodo = p.mes.texto();
        param.gravarEntradas(e);
    } catch (const std::exception& e) {
        aviso = std::string(ENTRADAS_NAO_GUARDADAS) + descricaoErro(e);
    }

    const fs::path pasta = settings::caminhoDeUtf8(p.pastaSaida);
    // The status list is cleared and pointed at this run's folder before any step writes to it.
    status_.limpar();
    status_.setPastaSaida(pasta);
    status_.setMostrarSomentePreenchidos(p.somentePreenchidos);
    // What a run killed in the middle left behind in the folder goes before the folder
    // is sent to the court.
    platform::removerTemporariosAbandonados(pasta, ".txt");

    // A batch reads these once for all its runs; a single run, once.
    CacheExecucao proprio;
    // In a batch the cache outlives this run; otherwise the local cache is dropped when executar
    // returns.
    CacheExecucao& lidosUmaVez = amb_.cacheLote ? *amb_.cacheLote : proprio;
    // The table is wrapped in its own type so the cache can keep it by type.
    struct EspDespesa {
        courttables::TabelaTce tabela;
    };
    const courttables::TabelaTce* espDesp = nullptr;
    try {
        espDesp = &lidosUmaVez
                       .obter<EspDespesa>([&] {
                           return std::make_unique<EspDespesa>(EspDespesa{courttables::TabelaTce::carregar(
                               amb_.pastaTabelas / std::string(courttables::ESP_DESPESA.arquivo))});
                       })
                       .tabela;
    } catch (const std::exception& e) {
        return falhou(descricaoErro(e));
    }

    std::unique_ptr<Transacao> t;
    const FontesTce* fontes = nullptr;
    try {
        // One snapshot transaction serves the whole run, so every file reads the same view of the
        // database.
        t = std::make_unique<Transacao>(con, Transacao::Instantaneo{});
        fontes = &lidosUmaVez.obter<FontesTce>([&] { return std::make_unique<FontesTce>(FontesTce::carregar(*t)); });
    } catch (const std::exception& e) {
        return falhou("Erro ao ler a base de dados: " + descricaoErro(e));
    }

    ContextoGeracao ctx{p,      periodo, *t, log_, *espDesp, *fontes, amb_.pastaTabelas, p.unidade.numero(),
                        amb_.pastaDados, pasta, parada};
    ctx.cacheLote = amb_.cacheLote.get();
    const FonteRelogio relogio = amb_.relogio ? amb_.relogio : FonteRelogio(relogioDoSistema);
    // "Cancelar" also interrupts the statement the run is waiting on.
    std::stop_callback interromper(parada, [&con] { con.cancelarOperacao(); });

    auto cancelada = [&] {
        // When errors were logged, an extra warning is shown before the cancel message.
        if (log_.houveErro()) frente_.mensagem(msg(CANCELADA_COM_ERROS, Entrada::Nenhuma, Icone::Aviso));
        return terminar(DesfechoGeracao::Cancelado, msg(CANCELADA));
    };

    for (const Passo& passo : PASSOS()) {
        // Outside January the initial files are skipped entirely and do not advance the overall
        // progress.
        if (p.naoExportarIniciais && passo.inicial) continue;
        // The second stage shows every number it passes, a file it does not write too;
        // the first stage shows only the files it writes.
        if (passo.tipo != TipoPasso::Produzido && passo.segundaEtapa()) frente_.rotuloStatus(passo.rotulo);
        status_.ESCREVE_ESTATUS(passo.nomeArquivo, Situacao::SendoPreenchido, passo.numero, passo.rotulo);

        // Steps that write no file still get a status line and advance the overall progress.
        if (passo.tipo != TipoPasso::Produzido) {
            if (passo.tipo == TipoPasso::NaoDisponivel)
                status_.registraNaoDisponivel(passo.nomeArquivo, NAO_DISPONIVEL);
            else
                status_.ESCREVE_ESTATUS(passo.nomeArquivo, Situacao::NaoGerado);
            progresso_.posicaoGeral += passo.avancoGeral;
            informarProgresso();
            continue;
        }

        try {
            // The label goes up once the file is open, as the user sees it being written.
            const auto inicio = std::chrono::steady_clock::now();
            const std::uint64_t comandos = database::comandosExecutados(), lidas = database::linhasLidas();
            // Constructing the file opens its writer under the step's file name.
            ArquivoEmGeracao arquivo(passo, ctx, frente_, status_, progresso_, relogio);
            frente_.rotuloStatus(passo.rotulo);
            passo.gerar(ctx, arquivo);
            arquivo.concluir();
            // Time, statements and rows read are the differences of the process-wide counters
            // around this step.
            tempos.push_back(TempoArquivo{
                passo.numero, passo.rotulo,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(),
                database::comandosExecutados() - comandos, database::linhasLidas() - lidas, arquivo.registros()});
        } catch (const std::exception& e) {
            // The file being written is gone (its writer removes the temporary file and
            // any old file of its name); the files finished before it stay.
            std::string atual = passo.nomeArquivo;
            // When the file was split into parts, the failure is put on the part that is current.
            if (auto i = status_.atual()) atual = status_.linhas()[*i].nomeArquivo;
            // Any exception while a stop is requested counts as a cancel, including
            // GeracaoCancelada and an interrupted statement.
            if (parada.stop_requested()) {
                status_.registraFalha(atual, ARQUIVO_CANCELADO);
                return cancelada();
            }
            const std::string texto =
                "Erro ao gerar o arquivo " + atual + " (" + passo.rotulo + "): " + descricaoErro(e);
            status_.registraFalha(atual, texto);
            return falhou(texto);
        }
        progresso_.posicaoGeral += passo.avancoGeral;
        informarProgresso();

        // A cancel is also checked between files.
        if (parada.stop_requested()) return cancelada();
    }
    try {
        // The snapshot's commit errors are ignored; the files are already written by then.
        t->commit();
    } catch (const std::exception&) {
    }
    frente_.rotuloStatus("");

    // Any error logged during the run ends it as "with errors"; otherwise the success message ends
    // with the output folder.
    if (log_.houveErro()) return terminar(DesfechoGeracao::ComErros, msg(COM_ERROS, Entrada::Nenhuma, Icone::Aviso));
    return terminar(DesfechoGeracao::Sucesso, msg(std::string(SUCESSO) + p.pastaSaida));
}

}  // namespace siga::generation
