/*
 * Runs the generation of the court files from the command line, either one unit and month
 * (comandoGerar) or a batch (gerarLote). Options are read first, and the screen's remembered
 * inputs fill any gaps. Each value is checked by the generation's own readers, and a refused value
 * raises a configuration error. The run itself works on a thread that comCtrlC starts, with
 * FrenteTerminal as its front end, while the main thread watches for Ctrl-C. The results are then
 * printed as JSON or as text tables, and the outcome becomes the exit code: 0 success, 1 with
 * errors, 2 refused or failed, 130 cancelled.
 */
#include "gerar.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <mutex>
#include <stop_token>
#include <thread>
#include <chrono>

#include "comum.h"
#include "database/tdm.h"
#include "format/funcoes.h"
#include "format/utf8.h"
#include "generation/entidades.h"
#include "generation/geracao.h"
#include "generation/lote.h"
#include "relatorio.h"
#include "settings/caminhos_utf8.h"
#include "settings/erros.h"
#include "settings/instalacao.h"
#include "settings/tcmbaparam.h"

#ifdef _WIN32
#include <io.h>
// On Windows these are the underscore names; the same two names serve on every platform.
#define siga_isatty _isatty
#define siga_fileno _fileno
#else
#include <unistd.h>
#define siga_isatty isatty
#define siga_fileno fileno
#endif

namespace fs = std::filesystem;

namespace siga::cli {

using namespace siga::generation;

namespace {

// Written by the signal handler and read by the waiting loop and by desenha; atomic because a
// handler and two threads use it.
std::atomic<bool> g_cancelar{false};

// The first Ctrl-C asks the run to stop after the current file, as "Cancelar" does; a
// second one ends the program at once.
extern "C" void aoInterromper(int sinal) {
    // exchange returns the earlier value. On the first Ctrl-C that is false and only the flag is
    // set. On the second it is true, so the default action is restored and the signal is raised
    // again, which ends the program.
    if (g_cancelar.exchange(true)) {
        std::signal(sinal, SIG_DFL);
        std::raise(sinal);
    }
}

// The message boxes' line breaks ("\r") on a terminal.
std::string linhas(std::string texto) {
    for (char& c : texto)
        if (c == '\r') c = '\n';
    return texto;
}

// Width is measured with format::comprimento rather than in bytes, so accented text lines up;
// longer text is left as it is, never cut.
std::string preencher(const std::string& s, std::size_t largura) {
    const std::size_t n = format::comprimento(s);
    return n >= largura ? s : s + std::string(largura - n, ' ');
}

// The terminal as the run's front end (a batch's too: its line then begins with the
// unit-month being run). The run calls it from its own thread while the main thread waits
// for Ctrl-C: what both touch is behind a lock.
class FrenteTerminal : public FrenteLote {
public:
    // vivo is true only when stderr is a terminal and the output is not JSON; only then is the
    // status line drawn in place.
    explicit FrenteTerminal(bool vivo) : vivo_(vivo) {}

    // Messages are kept instead of printed; comandoGerar prints them after the run has ended.
    void mensagem(Mensagem m) override {
        std::lock_guard<std::mutex> trava(m_);
        mensagens_.push_back(std::move(m));
    }
    // Nobody to ask on a terminal run: the question and its default answer are told.
    std::size_t perguntar(Pergunta p) override {
        std::lock_guard<std::mutex> trava(m_);
        // The status line is cleared first so the question is not written over it.
        limpaLinhaSemTrava();
        // at() throws if padrao is not an index into opcoes.
        std::cerr << linhas(p.texto) << "\n(" << p.opcoes.at(p.padrao) << ")\n";
        return p.padrao;
    }
    void rotuloStatus(std::string r) override {
        std::lock_guard<std::mutex> trava(m_);
        rotulo_ = std::move(r);
        desenha();
    }
    void progresso(Progresso p) override {
        std::lock_guard<std::mutex> trava(m_);
        arqPos_ = p.posicaoArquivo;
        arqMax_ = p.maximoArquivo;
        geralPos_ = p.posicaoGeral;
        geralMax_ = p.maximoGeral;
        desenha();
    }
    // indice is zero-based and is shown one-based: index 0 of 5 gives "[1/5 unidade ... mês ...]
    // ". The label is cleared so the line waits for the new unit-month's first label.
    void unidadeMesIniciada(std::size_t indice, std::size_t total, const UnidadeLote& u, const Mes& m) override {
        std::lock_guard<std::mutex> trava(m_);
        prefixo_ = "[" + std::to_string(indice + 1) + "/" + std::to_string(total) + " unidade " + u.unidade +
                   " mês " + pastaDoMes(m) + "] ";
        rotulo_.clear();
        if (vivo_) {
            // "\r\033[K" returns to the start of the line and erases it, so the line is rewritten
            // in place.
            std::cerr << "\r\033[K" << prefixo_ << std::flush;
            desenhado_ = true;
        }
    }
    // Ctrl-C was pressed: the line says a cancel is pending.
    void cancelando() {
        std::lock_guard<std::mutex> trava(m_);
        desenha();
    }

    void limpaLinha() {
        std::lock_guard<std::mutex> trava(m_);
        limpaLinhaSemTrava();
    }
    std::vector<Mensagem> mensagens() const {
        std::lock_guard<std::mutex> trava(m_);
        return mensagens_;
    }

private:
    // Callers must already hold m_.
    void limpaLinhaSemTrava() {
        if (vivo_ && desenhado_) std::cerr << "\r\033[K" << std::flush;
        desenhado_ = false;
    }
    void desenha() {
        // Nothing is drawn before a label exists, or when the output is not a live terminal.
        if (!vivo_ || rotulo_.empty()) return;
        std::ostringstream o;
        o << "\r\033[K" << prefixo_ << "[" << std::setw(2) << geralPos_ << "/" << geralMax_ << "] " << rotulo_;
        if (g_cancelar) o << "  (cancelando; Ctrl-C de novo interrompe já)";
        // With a known file maximum, progress shows as "pos/max". With no maximum but a position
        // above zero, it shows as a line count.
        if (arqMax_ > 0)
            o << "  " << arqPos_ << "/" << arqMax_;
        else if (arqPos_ > 0)
            o << "  " << arqPos_ << " linhas";
        std::cerr << o.str() << std::flush;
        desenhado_ = true;
    }

    // mutable so that the const mensagens() can lock it.
    mutable std::mutex m_;
    bool vivo_;
    bool desenhado_ = false;
    std::string rotulo_;
    std::string prefixo_;
    int arqPos_ = 0, arqMax_ = 0, geralPos_ = 0, geralMax_ = 0;
    std::vector<Mensagem> mensagens_;
};

// The run goes on a thread of its own, as on the screen; this thread turns Ctrl-C into
// the run's stop request, and the terminal's Ctrl-C handling is put back afterwards.
template <class Trabalho>
void comCtrlC(FrenteTerminal& frente, Trabalho trabalho) {
    // Reset so that a Ctrl-C from an earlier run does not cancel this one.
    g_cancelar = false;
    // The handler in place before is kept so it can be restored afterwards.
    auto anterior = std::signal(SIGINT, aoInterromper);
    {
        std::atomic<bool> terminou{false};
        // The jthread's stop token is the run's cancel request. Leaving the block destroys the
        // jthread, which requests stop and joins it, so the work has finished before the handler
        // is restored.
        std::jthread execucao([&](std::stop_token parada) {
            trabalho(parada);
            terminou = true;
        });
        bool avisado = false;
        // Checks every 50 ms. The stop request and the cancel notice are sent once; a further
        // Ctrl-C is dealt with by the handler itself.
        while (!terminou) {
            if (g_cancelar && !avisado) {
                execucao.request_stop();
                frente.cancelando();
                avisado = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // If installing the handler failed (SIG_ERR), the default action is restored instead.
    std::signal(SIGINT, anterior == SIG_ERR ? SIG_DFL : anterior);
    // Done after the join, so no drawing from the run can come after the clearing.
    frente.limpaLinha();
}

// The options are read by the run's own readers; a value they refuse is a typing mistake
// the command line tells at once.
std::string textoMes(const std::string& mes) {
    // doNumero is the run's own month reader; an empty result is turned into a typing-mistake
    // error here.
    const auto m = Mes::doNumero(mes);
    if (!m) throw settings::ErroConfiguracao("Mês inválido: \"" + mes + "\" (use 01 a 12).");
    return m->texto();
}

std::string textoTipoAto(const std::string& tipo) {
    const auto t = TipoAto::de(tipo);
    if (!t) throw settings::ErroConfiguracao("Tipo de ato inválido: \"" + tipo + "\" (use 1 a 4).");
    return t->texto();
}

// The CPF as the screen's mask takes it: eleven digits (dots, dash and spaces are let
// through and dropped). Letters are a typing mistake, not a CPF; the check digits are the
// run's to check.
std::string textoCpf(const std::string& cpf) {
    // An empty result means the text is not a CPF; otherwise the eleven digits alone are returned.
    const auto digitos = digitosDoCpf(cpf);
    if (!digitos) throw settings::ErroConfiguracao("CPF inválido: \"" + cpf + "\" (informe os 11 dígitos).");
    return *digitos;
}

std::string textoDataMandato(const std::string& data) {
    if (!DataMandato::de(data))
        throw settings::ErroConfiguracao("Data de início do mandato inválida: \"" + data + "\" (use DD/MM/AAAA).");
    return data;
}

// 130 follows the shell convention for a program ended by SIGINT (128 + 2). The final return
// covers any value outside the enumeration.
int codigoSaida(DesfechoGeracao d) {
    switch (d) {
        case DesfechoGeracao::Sucesso: return 0;
        case DesfechoGeracao::ComErros: return 1;
        case DesfechoGeracao::Cancelado: return 130;
        case DesfechoGeracao::Recusado:
        case DesfechoGeracao::Falhou: return 2;
    }
    return 2;
}

// The run's messages send the user to the screen's "Visualizar Erros"; on a terminal they
// say where the error log is and how to get its report instead.
std::string textoTerminal(const std::string& texto, const std::string& arquivoLog, const std::string& instalacao,
                          const std::string& relatorioGravado) {
    // Only two messages are rewritten. One that starts with COM_ERROS keeps the text after that
    // start; CANCELADA_COM_ERROS is replaced whole. Any other text is returned unchanged. The new
    // lines are joined with "\r" like the message boxes, and linhas turns them into newlines
    // later.
    std::string inicio;
    std::string resto;
    const std::string comErros = mensagens::COM_ERROS;
    // rfind with position 0 only checks for a match at the very start, which is a prefix test.
    if (texto.rfind(comErros, 0) == 0) {
        inicio = "Arquivos Gerados Com Erro.";
        resto = texto.substr(comErros.size());
    } else if (texto == mensagens::CANCELADA_COM_ERROS) {
        inicio = "Ocorreram Erros na Geração dos Arquivos.";
    } else {
        return texto;
    }
    std::string t = inicio + "\rAs ocorrências estão no log de erros: " + arquivoLog;
    // When the report was written its path is given; otherwise the command and option that would
    // make one.
    if (!relatorioGravado.empty())
        t += "\rRelatório de erros (PDF): " + relatorioGravado;
    else
        t += "\rPara o relatório de erros em PDF: siga relatorio-erros --instalacao \"" + instalacao +
             "\" relatorio.pdf\r(ou, numa próxima geração, a opção --relatorio ARQUIVO.pdf).";
    return t + resto;
}


// The inputs a single run and every unit-month of a batch take alike. What is not given
// comes from the screen's remembered inputs.
void entradasComuns(const OpcoesGerar& op, const settings::TcmbaParam& param,
                    const settings::EntradasGeracao& lembradas, EntradasDigitadas& p) {
    // For each input, the option is used when given, otherwise the remembered value.
    p.nome = op.nome.value_or(lembradas.nome);
    p.cpf = op.cpf ? textoCpf(*op.cpf) : lembradas.cpf;
    // A remembered date or act type the screen would not show (its boxes stay empty)
    // is not taken either.
    p.dataMandato = op.dataMandato ? textoDataMandato(*op.dataMandato)
                                   : (DataMandato::de(lembradas.data) ? lembradas.data : std::string());
    // A remembered act type is used only if TipoAto reads it and gives back the same text, meaning
    // it is already in the form the screen shows.
    if (op.tipoAto)
        p.tipoAto = textoTipoAto(*op.tipoAto);
    else if (const auto t = TipoAto::de(lembradas.tipo); t && t->texto() == lembradas.tipo)
        p.tipoAto = lembradas.tipo;
    // A given output folder is made absolute, going through a filesystem path so that UTF-8 names
    // survive.
    p.pastaSaida = op.saida ? settings::utf8DeCaminho(fs::absolute(settings::caminhoDeUtf8(*op.saida)))
                            : lembradas.caminho;
    if (op.mostrarTodos)
        p.somentePreenchidos = false;
    else
        p.somentePreenchidos = param.lerCheio().value_or(true);
}

// Every unit ("todas"), a list of units or of months, or a range of months: a batch. One
// unit and one month is the single run.
bool eLote(const OpcoesGerar& op) {
    // A comma or a dash marks a list or a range: "01-03" and "1234,5678" make a batch, while "03"
    // with a single unit does not.
    const auto varios = [](const std::optional<std::string>& o) {
        return o && o->find_first_of(",-") != std::string::npos;
    };
    // Only the unit option is trimmed and compared with "todas"; the month option has no such
    // word.
    return (op.unidade && format::apara(*op.unidade) == "todas") || varios(op.unidade) || varios(op.mes);
}

// A batch's reason on one line of the table.
std::string umaLinha(std::string texto) {
    for (char& c : texto)
        if (c == '\r' || c == '\n') c = ' ';
    return texto;
}

// Gives a batch row's result in the text table; a unit-month that never started is reported before
// its outcome is looked at.
std::string textoResultado(const ResultadoUnidadeMes& r) {
    if (!r.iniciada) return "não iniciada";
    switch (r.desfecho) {
        case DesfechoGeracao::Sucesso: return "sucesso";
        case DesfechoGeracao::ComErros: return "com erros";
        case DesfechoGeracao::Cancelado: return "cancelada";
        case DesfechoGeracao::Recusado: return "recusada: " + umaLinha(r.motivo);
        case DesfechoGeracao::Falhou: return "falhou: " + umaLinha(r.motivo);
    }
    return "falhou";
}

int gerarLote(const OpcoesGerar& op, const settings::Instalacao& inst, database::Tdm& dm,
              const settings::TcmbaParam& param, const settings::EntradasGeracao& lembradas) {
    // A batch chooses its units by --unidade only, so --entidade is refused rather than ignored.
    if (op.entidade) {
        std::cerr << "A opção --entidade não vale para a geração em lote: indique as unidades gestoras com "
                     "--unidade (todas, ou os códigos separados por vírgula).\n";
        return 2;
    }
    PedidoLote pedido;
    // The months come from the option, else from the remembered period as one month, else the run
    // is refused.
    if (op.mes) {
        const auto meses = lerMesesLote(*op.mes);
        if (!meses) {
            std::cerr << "Meses inválidos: \"" << *op.mes
                      << "\" (use 01 a 12, um intervalo como 01-03 ou uma lista como 01,03,12).\n";
            return 2;
        }
        pedido.meses = *meses;
    } else if (const auto m = Mes::daLista(lembradas.periodo)) {
        pedido.meses = {*m};
    } else {
        std::cerr << mensagens::ESCOLHA_MES << "\n";
        return 2;
    }
    // The same inputs apply to every unit-month of the batch.
    entradasComuns(op, param, lembradas, pedido.comuns);
    if (op.relatorio)
        pedido.nomeRelatorio = settings::utf8DeCaminho(settings::caminhoDeUtf8(*op.relatorio).filename());
    {
        database::Transacao t(dm.conexao());
        // The unit text is the trimmed option, or the remembered unit when none is given.
        const std::string texto = op.unidade ? std::string(format::apara(*op.unidade)) : lembradas.unidade;
        // "todas" takes every entity that has a managing unit; any other text must read as a list
        // of codes.
        if (texto == "todas") {
            pedido.unidades = unidadesDoLote(t);
            if (pedido.unidades.empty()) {
                std::cerr << "Nenhuma entidade contábil tem Unidade Gestora (CODAUDESP) para gerar.\n";
                return 2;
            }
        } else if (auto lista = unidadesDaLista(t, texto)) {
            pedido.unidades = std::move(*lista);
        } else {
            std::cerr << "Unidades gestoras inválidas: \"" << texto
                      << "\" (use todas, ou os códigos separados por vírgula, como 1234,5678).\n";
            return 2;
        }
        t.commit();
    }

    // A redirected or JSON run gets no escape codes and no status line.
    const bool vivo = !op.json && siga_isatty(siga_fileno(stderr));
    FrenteTerminal frente(vivo);
    GeracaoLote lote(ambienteDaInstalacao(inst, dm), frente);
    // Called by the batch for a unit-month, to write a report from that unit-month's log to the
    // path in r.relatorio.
    auto relatorio = [&dm](const ResultadoUnidadeMes& r, const LogErros& log) {
        gravarRelatorio(dm, log.linhas(), r.relatorio);
    };
    std::vector<ResultadoUnidadeMes> resultados;
    // One attachment for the whole batch: the session's, once its lookups are done.
    comCtrlC(frente, [&, con = dm.entregarConexao()](std::stop_token parada) mutable {
        resultados = lote.gerar(pedido, parada, std::move(con), relatorio);
    });

    // A single exit code worked out from every unit-month's result.
    const int codigo = codigoSaidaLote(resultados);
    std::vector<std::string> concluidas;
    // A unit-month counts as finished when it has an output folder; the list is used in the cancel
    // message.
    for (const auto& r : resultados)
        if (!r.pasta.empty()) concluidas.push_back(r.unidade.unidade + "/" + pastaDoMes(r.mes));

    if (op.json) {
        std::ostringstream o;
        o << "{\n  \"codigo_saida\": " << codigo << ",\n  \"pasta_saida\": " << json(pedido.comuns.pastaSaida)
          << ",\n  \"comandos_sql\": " << database::comandosExecutados()
          << ",\n  \"lidos_uma_vez_no_lote\": " << lote.compartilhado().criados() << ",\n  \"unidades_mes\": [";
        for (std::size_t i = 0; i < resultados.size(); ++i) {
            const auto& r = resultados[i];
            o << (i ? "," : "") << "\n    {\"unidade\": " << json(r.unidade.unidade)
              << ", \"entidade\": " << json(r.unidade.entidade)
              << ", \"nome_entidade\": " << json(r.unidade.nomeEntidade) << ", \"mes\": " << json(pastaDoMes(r.mes))
              << ", \"resultado\": " << json(r.iniciada ? nomeDesfecho(r.desfecho) : "nao_iniciada")
              << ", \"arquivos_gravados\": " << r.arquivosGravados
              << ", \"arquivos_sem_dados\": " << r.arquivosSemDados << ", \"linhas_erro\": " << r.linhasErro;
            // linhas turns "\r" into "\n" before json escapes it, so the reason keeps its line
            // breaks.
            if (!r.motivo.empty()) o << ", \"motivo\": " << json(linhas(r.motivo));
            if (!r.pasta.empty()) o << ", \"pasta\": " << json(settings::utf8DeCaminho(r.pasta));
            if (!r.logErros.empty()) o << ", \"log_erros\": " << json(settings::utf8DeCaminho(r.logErros));
            if (!r.relatorio.empty()) o << ", \"relatorio\": " << json(settings::utf8DeCaminho(r.relatorio));
            if (!r.falhaRelatorio.empty()) o << ", \"falha_relatorio\": " << json(r.falhaRelatorio);
            o << "}";
        }
        o << "\n  ]\n}\n";
        std::cout << o.str();
        return codigo;
    }

    // The header is padded to the same widths as the rows below it.
    std::cout << preencher("Unidade", 8) << "  " << preencher("Mês", 3) << "  " << preencher("Gravados", 8) << "  "
              << preencher("Sem dados", 9) << "  " << preencher("Erros", 6) << "  Resultado\n";
    for (const auto& r : resultados) {
        std::cout << preencher(r.unidade.unidade, 8) << "  " << preencher(pastaDoMes(r.mes), 3) << "  "
                  << preencher(std::to_string(r.arquivosGravados), 8) << "  "
                  << preencher(std::to_string(r.arquivosSemDados), 9) << "  "
                  << preencher(std::to_string(r.linhasErro), 6) << "  " << textoResultado(r) << "\n";
        // A report that could not be written is told on the error output but leaves the exit code
        // as it is.
        if (!r.falhaRelatorio.empty())
            std::cerr << "Relatório de erros de " << r.unidade.unidade << "/" << pastaDoMes(r.mes)
                      << " não gravado: " << r.falhaRelatorio << "\n";
    }
    std::cout << "Pastas geradas em: " << pedido.comuns.pastaSaida << " (<unidade>/<mês>, cada uma com o seu "
              << "LOG_ERROS.XML)\n";
    // 130 is the cancelled code; the finished unit-months are listed so the user knows which
    // folders are complete.
    if (codigo == 130) {
        std::string lista;
        for (const auto& c : concluidas) lista += (lista.empty() ? "" : ", ") + c;
        std::cerr << "\nGeração em lote cancelada. Concluídas: " << (lista.empty() ? "nenhuma" : lista) << ".\n";
    }
    return codigo;
}

}  // namespace

int comandoGerar(const OpcoesGerar& op) {
    settings::Instalacao inst = abrirInstalacao(op.instalacao);
    database::Tdm dm(inst.orlaIni());
    // A database that cannot be reached gives 2 here, not the 3 the other commands use.
    if (!conectar(dm)) return 2;
    // The run takes its year from the database; a database of another exercise under
    // this year's name would give another year's files without a word.
    if (auto divergente = exercicioDivergente(dm.caminhoBanco(), dm.qrCliente().mexer, inst.orlaIni().ano)) {
        std::cerr << *divergente << "\n";
        return 2;
    }

    // What is not given comes from the screen's remembered inputs.
    const settings::TcmbaParam param(inst.arquivoTcmbaParam());
    const settings::EntradasGeracao lembradas = param.lerEntradas();
    // A batch is detected before the single-run inputs are read, so a month list never reaches
    // textoMes.
    if (eLote(op)) return gerarLote(op, inst, dm, param, lembradas);
    EntradasDigitadas p;
    // The month of a single run is checked by textoMes; the remembered period is taken as it is.
    p.mes = op.mes ? textoMes(*op.mes) : lembradas.periodo;
    entradasComuns(op, param, lembradas, p);
    p.unidade = op.unidade.value_or(lembradas.unidade);
    // The remembered entity is the default; --entidade or the unit lookup below may replace it.
    p.entidade = lembradas.codEnt;
    p.nomeEntidade = lembradas.nomeEnt;

    {
        database::Transacao t(dm.conexao());
        // With --entidade, the trimmed code is compared exactly with each EMPRESA; if several
        // match, the last one is kept.
        if (op.entidade) {
            const std::string codigo(format::apara(*op.entidade));
            std::optional<EntidadeContabil> escolhida;
            for (const auto& e : listaEntidades(t))
                if (e.EMPRESA == codigo) escolhida = e;
            if (!escolhida) {
                std::cerr << "Entidade contábil " << codigo << " não encontrada.\n";
                return 2;
            }
            const EscolhaEntidade esc = escolherEntidade(*escolhida);
            p.entidade = esc.entidade;
            p.nomeEntidade = esc.nomeEntidade;
            // The entity's unit fills the unit only when --unidade was not given, and then only
            // its warning is printed if it has no unit.
            if (!op.unidade) {
                if (esc.unidade) p.unidade = *esc.unidade;
                else if (esc.aviso) std::cerr << linhas(*esc.aviso) << "\n";
            }
        } else if (op.unidade || !format::EM_BRANCO(p.unidade)) {
            // As leaving the managing unit box: the entity of that code.
            if (auto e = entidadeDaUnidade(t, p.unidade)) {
                // The entity's own CODAUDESP replaces the unit text typed or remembered.
                p.entidade = e->EMPRESA;
                p.nomeEntidade = e->NOME;
                p.unidade = e->CODAUDESP;
            } else if (!format::EM_BRANCO(p.unidade)) {
                // No entity has this non-blank unit: the registered entities are listed so the
                // right --entidade can be picked. A blank unit with no match passes through
                // unchanged.
                std::cerr << "Nenhuma entidade contábil tem a Unidade Gestora \"" << p.unidade
                          << "\". Entidades cadastradas (EMPRESA, NOME, CODAUDESP):\n";
                for (const auto& x : listaEntidades(t))
                    std::cerr << "  " << x.EMPRESA << "\t" << x.NOME << "\t" << x.CODAUDESP << "\n";
                std::cerr << "Indique a entidade com --entidade N.\n";
                return 2;
            }
        }
        // Reached only when every check passed; an early return leaves the transaction without
        // commit.
        t.commit();
    }

    const bool vivo = !op.json && siga_isatty(siga_fileno(stderr));
    FrenteTerminal frente(vivo);
    GeracaoTxt geracao(ambienteDaInstalacao(inst, dm), frente);
    ResultadoGeracao r;
    // The session's lookups are done: its attachment goes with the run.
    comCtrlC(frente, [&, con = dm.entregarConexao()](std::stop_token parada) mutable {
        r = geracao.gerar(p, parada, std::move(con));
    });

    // The error report of the run, when asked for and the run got as far as its log.
    std::string falhaRelatorio;
    // A report needs the run's log, so a run that never produced a log path gets a reason instead.
    if (op.relatorio && r.arquivoLog.empty()) {
        falhaRelatorio = "a geração não chegou a começar, não há log de erros desta geração.";
    } else if (op.relatorio) {
        try {
            // A failure to write the report is caught and told later; it does not change the exit
            // code.
            gravarRelatorio(dm, geracao.log().linhas(), settings::caminhoDeUtf8(*op.relatorio));
        } catch (const std::exception& e) {
            falhaRelatorio = e.what();
        }
    }

    // Per-file timing table on the error output; %03d pads the file number, so 7 prints as 007.
    if (op.tempos) {
        std::ostringstream o;
        o << "arquivo  segundos  comandos  linhas_lidas  registros  rotulo\n";
        // 96 bytes hold the fixed-width numbers; the label is written separately so its length is
        // not limited.
        char linha[96];
        for (const TempoArquivo& t : r.tempos) {
            std::snprintf(linha, sizeof linha, "%03d      %8.3f  %8llu  %12llu  %9d  ", t.numero, t.segundos,
                          static_cast<unsigned long long>(t.comandos),
                          static_cast<unsigned long long>(t.linhasLidas), t.registros);
            o << linha << t.rotulo << "\n";
        }
        std::cerr << o.str();
    }

    const auto& status = geracao.status().linhas();
    if (!falhaRelatorio.empty()) std::cerr << "Relatório de erros não gravado: " << falhaRelatorio << "\n";
    // The report path is named only when it was asked for, the run had a log, and writing it did
    // not fail.
    const std::string relatorioGravado =
        (op.relatorio && !r.arquivoLog.empty() && falhaRelatorio.empty()) ? *op.relatorio : std::string();
    auto paraTerminal = [&](const std::string& texto) {
        return textoTerminal(texto, settings::utf8DeCaminho(r.arquivoLog), settings::utf8DeCaminho(inst.pasta()),
                             relatorioGravado);
    };
    if (op.json) {
        std::ostringstream o;
        // "mes" takes the first two characters of the month text, the month number.
        o << "{\n  \"resultado\": " << json(nomeDesfecho(r.desfecho)) << ",\n  \"codigo_saida\": "
          << codigoSaida(r.desfecho) << ",\n  \"mensagem\": " << json(paraTerminal(r.mensagem.texto))
          << ",\n  \"mes\": " << json(p.mes.substr(0, 2)) << ",\n  \"unidade\": " << json(p.unidade)
          << ",\n  \"entidade\": " << json(p.entidade) << ",\n  \"nome_entidade\": " << json(p.nomeEntidade)
          << ",\n  \"pasta_saida\": " << json(p.pastaSaida)
          << ",\n  \"log_erros\": " << json(settings::utf8DeCaminho(r.arquivoLog))
          << ",\n  \"erros_registrados\": " << geracao.log().tamanho()
          << ",\n  \"comandos_sql\": " << database::comandosExecutados();
        // Same three conditions as relatorioGravado.
        if (op.relatorio && !r.arquivoLog.empty() && falhaRelatorio.empty())
            o << ",\n  \"relatorio\": " << json(*op.relatorio);
        o << ",\n  \"arquivos\": [";
        for (std::size_t i = 0; i < status.size(); ++i) {
            const LinhaStatus& l = status[i];
            o << (i ? "," : "") << "\n    {\"numero\": " << l.numero << ", \"arquivo\": " << json(l.nomeArquivo)
              << ", \"rotulo\": " << json(l.rotulo) << ", \"status\": " << json(codigoSituacao(l.status))
              << ", \"situacao\": " << json(legendaStatus(l.status));
            if (!l.linhas.empty()) o << ", \"linhas\": " << l.linhas;
            if (!l.tamanho.empty()) o << ", \"tamanho\": " << json(l.tamanho);
            if (!l.caminho.empty()) o << ", \"caminho\": " << json(l.caminho);
            if (!l.falha.empty()) o << ", \"falha\": " << json(l.falha);
            if (!l.observacao.empty()) o << ", \"observacao\": " << json(l.observacao);
            o << "}";
        }
        o << "\n  ]\n}\n";
        std::cout << o.str();
        return codigoSaida(r.desfecho);
    }

    if (!status.empty()) {
        // 14 is the width of the "Arquivo Gerado" header, so the column is never narrower than its
        // title.
        std::size_t largura = 14;
        for (const auto& l : status) largura = std::max(largura, format::comprimento(l.nomeArquivo));
        std::cout << preencher("Arquivo Gerado", largura) << "  " << preencher("Situação", 29) << "  "
                  << preencher("Linhas", 7) << "  " << preencher("Tamanho", 10) << "  Arquivo Gerado em...\n";
        for (const auto& l : status) {
            std::string situacao = legendaStatus(l.status);
            // The status legend is replaced when a file was cancelled, failed or carries a note.
            // Cancel is checked first because it also sets falha.
            if (l.falha == mensagens::ARQUIVO_CANCELADO) situacao = "Cancelado";
            else if (!l.falha.empty()) situacao = "Falhou";
            else if (!l.observacao.empty()) situacao = "Ainda não disponível";
            std::cout << preencher(l.nomeArquivo, largura) << "  " << preencher(situacao, 29) << "  "
                      << preencher(l.linhas, 7) << "  " << preencher(l.tamanho, 10) << "  " << l.caminho;
            if (!l.falha.empty()) std::cout << l.falha;
            if (!l.observacao.empty()) std::cout << l.observacao;
            std::cout << "\n";
        }
    }
    for (const Mensagem& m : frente.mensagens()) {
        // On success the messages go to standard output, otherwise to the error output.
        std::ostream& s = (r.desfecho == DesfechoGeracao::Sucesso) ? std::cout : std::cerr;
        s << "\n" << linhas(paraTerminal(m.texto)) << "\n";
    }
    if (op.relatorio && !r.arquivoLog.empty() && falhaRelatorio.empty())
        std::cout << "Relatório de erros: " << *op.relatorio << "\n";
    // The count takes the singular only when it is exactly 1.
    if (!r.arquivoLog.empty())
        std::cout << "Log de erros: " << settings::utf8DeCaminho(r.arquivoLog) << " (" << geracao.log().tamanho()
                  << (geracao.log().tamanho() == 1 ? " ocorrência" : " ocorrências") << ")\n";
    return codigoSaida(r.desfecho);
}

}  // namespace siga::cli
