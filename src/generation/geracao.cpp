#include "generation/geracao.h"

#include <cctype>
#include <exception>
#include <system_error>

#include "courttables/datapacket.h"
#include "courttables/tabela.h"
#include "database/erro.h"
#include "format/funcoes.h"
#include "settings/instalacao.h"
#include "settings/tcmbaparam.h"

namespace fs = std::filesystem;

namespace siga::generation {

using database::Comando;
using database::Transacao;
using database::Valor;

const std::vector<std::string>& MESES() {
    static const std::vector<std::string> meses = {
        "01 - Janeiro", "02 - Fevereiro", "03 - Março",    "04 - Abril",
        "05 - Maio",    "06 - Junho",     "07 - Julho",    "08 - Agosto",
        "09 - Setembro", "10 - Outubro",  "11 - Novembro", "12 - Dezembro"};
    return meses;
}

namespace {

std::string doisDigitos(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::string Periodo::inicioSql() const { return "'01." + mes + "." + ano + "'"; }
std::string Periodo::fimSql() const {
    return "'" + std::to_string(fim.dia()) + "." + mes + "." + ano + "'";
}

std::optional<Periodo> calcularPeriodo(std::string_view textoMes, std::string_view exercicio) {
    if (textoMes.size() < 2 || !std::isdigit(static_cast<unsigned char>(textoMes[0])) ||
        !std::isdigit(static_cast<unsigned char>(textoMes[1])))
        return std::nullopt;
    const int mes = (textoMes[0] - '0') * 10 + (textoMes[1] - '0');
    const auto ano = courttables::inteiroDeTexto(exercicio);
    if (mes < 1 || mes > 12 || !ano || *ano < 1 || *ano > 9999) return std::nullopt;
    Periodo p;
    p.mes = doisDigitos(mes);
    p.ano = std::string(format::apara(exercicio));
    const int a = static_cast<int>(*ano);
    p.inicio = format::Data(a, mes, 1);
    p.fim = format::Data(a, mes, format::ULTIMO_DIA_MES(mes, a));
    return p;
}

bool naoExportarIniciaisDoMes(std::string_view mes) { return mes.substr(0, 2) != "01"; }

std::string mensagens::tabelaNaoLocalizada(std::string_view nome) {
    return "Não Foi Localizado o Arquivo de Parâmetros \"" + std::string(nome) +
           "\"!\rFaça uma Atualização do Módulo \"Definições de Tabelas\", antes de Continuar!";
}

// ---------------------------------------------------------------------------------------
// The file being written

ArquivoEmGeracao::ArquivoEmGeracao(const Passo& passo, ContextoGeracao& ctx, FrenteGeracao& frente,
                                   ListaStatus& status, fs::path pasta, FonteRelogio relogio)
    : passo_(passo), ctx_(ctx), frente_(frente), status_(status), pasta_(std::move(pasta)), relogio_(std::move(relogio)) {
    abrir(std::string(passo.nomeArquivo));
}

ArquivoEmGeracao::~ArquivoEmGeracao() = default;

void ArquivoEmGeracao::abrir(const std::string& nome) {
    nomeAtual_ = nome;
    iniciado_ = false;
    parteComErros_ = false;
    escritor_ = std::make_unique<EscritorArquivoTce>(pasta_, nome, 0);
}

void ArquivoEmGeracao::iniciar(int maximo) {
    if (iniciado_) throw std::logic_error("arquivo " + nomeAtual_ + " já iniciado");
    maximo_ = maximo < 0 ? 0 : maximo;
    posicao_ = 0;
    frente_.progressoArquivo(posicao_, maximo_);
    const Relogio agora = relogio_ ? relogio_() : relogioDoSistema();
    escritor_->escreveHeader(passo_.tag, agora, ctx_.parametros.unidade, ctx_.parametros.nomeEntidade);
    iniciado_ = true;
}

void ArquivoEmGeracao::fecharAtual() {
    if (!iniciado_) {
        escritor_->removerAntigo();
        status_.ESCREVE_ESTATUS(nomeAtual_, STATUS_SEM_INFORMACAO);
    } else {
        escritor_->concluir();
        status_.ESCREVE_ESTATUS(nomeAtual_, parteComErros_ ? STATUS_DADOS_INCORRETOS : STATUS_GERADO);
    }
}

void ArquivoEmGeracao::novaParte(const std::string& nomeArquivo) {
    if (!iniciado_) {
        // Nothing written under the current name: the row goes over to the new part.
        escritor_->removerAntigo();
        status_.renomearAtual(nomeAtual_, nomeArquivo);
    } else {
        fecharAtual();
        status_.ESCREVE_ESTATUS(nomeArquivo, STATUS_SENDO_PREENCHIDO, passo_.numero, std::string(passo_.rotulo));
    }
    abrir(nomeArquivo);
}

void ArquivoEmGeracao::concluir() { fecharAtual(); }

void ArquivoEmGeracao::exigeIniciado() const {
    if (!iniciado_)
        throw std::logic_error("registro antes do header no arquivo " + std::string(passo_.nomeArquivo));
}

void ArquivoEmGeracao::avancar() {
    ++posicao_;
    frente_.progressoArquivo(posicao_, maximo_);
}

void ArquivoEmGeracao::erro(std::string_view tipo, std::string_view id, std::string_view erro,
                            std::string_view solucao) {
    comErros_ = true;
    parteComErros_ = true;
    if (ctx_.log.ESCREVE_ERRO(passo_.numero, tipo, id, erro, solucao))
        frente_.erroRegistrado(ctx_.log.linhas().back());
}

std::string ArquivoEmGeracao::valor(const Valor& v, int largura, std::string_view campo,
                                    std::string_view chave) {
    if (v.nulo()) {
        erro(TIPO_VALOR_NULO, std::string(passo_.nomeArquivo) + " " + std::string(chave),
             "VALOR NÃO INFORMADO NO CAMPO \"" + std::string(campo) + "\" - GRAVADO COMO ZERO",
             "INFORME O VALOR NO SISTEMA CONTÁBIL E GERE O ARQUIVO NOVAMENTE");
        return format::FORMATA_VALOR(format::VALOR_TEXTO(2, 0.0), largura);
    }
    if (v.tipo() == Valor::Tipo::Decimal || v.tipo() == Valor::Tipo::Inteiro)
        return format::FORMATA_VALOR(format::VALOR_TEXTO(2, v.decimal()), largura);
    return format::FORMATA_VALOR(format::VALOR_TEXTO(2, v.real()), largura);
}

// ---------------------------------------------------------------------------------------
// The environment

AmbienteGeracao ambienteDaInstalacao(const settings::Instalacao& inst, database::Conexao& conexao) {
    AmbienteGeracao a;
    a.conexao = &conexao;
    a.pastaPrograma = inst.pasta();
    a.arquivoTcmbaParam = inst.arquivoTcmbaParam();
    a.pastaTabelas = fs::path(inst.CAMINHO("TD"));
    a.pastaDados = fs::path(inst.CAMINHO("D"));
    Transacao t(conexao);
    Comando c(t, "SELECT FIRST 1 MEXER FROM CADCLI");
    c.abrir();
    if (c.proxima()) a.exercicio = std::string(format::apara(c[0].texto()));
    c.fechar();
    t.commit();
    a.relogio = relogioDoSistema;
    return a;
}

// ---------------------------------------------------------------------------------------
// The run

namespace {

std::atomic<bool> g_emAndamento{false};

// Keeps a second run from starting inside the first one.
class GuardaExecucao {
public:
    GuardaExecucao() { ok_ = !g_emAndamento.exchange(true); }
    ~GuardaExecucao() {
        if (ok_) g_emAndamento = false;
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

Mensagem msg(std::string texto, std::string foco = {}, Icone icone = Icone::Informacao) {
    return Mensagem{mensagens::TITULO, std::move(texto), icone, std::move(foco)};
}

}  // namespace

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

namespace {

std::string descricaoErro(const std::exception& e) {
    std::string s = e.what();
    return s.empty() ? "erro desconhecido" : s;
}

}  // namespace

GeracaoTxt::GeracaoTxt(AmbienteGeracao ambiente, FrenteGeracao& frente)
    : amb_(std::move(ambiente)),
      frente_(frente),
      status_(fs::path(), [this] { return amb_.relogio ? amb_.relogio().data : relogioDoSistema().data; }) {
    status_.setObservador([this](std::optional<std::size_t> linha) { frente_.statusAlterado(status_, linha); });
}

std::optional<Mensagem> GeracaoTxt::verificar(ParametrosGeracao& p, std::optional<Periodo>& periodo,
                                              std::int64_t& unidade, Transacao& t) {
    using namespace mensagens;
    if (format::EM_BRANCO(p.mes)) return msg(ESCOLHA_MES, "cboMes");
    if (!calcularPeriodo(p.mes, "2000")) return msg(ESCOLHA_MES, "cboMes");
    periodo = calcularPeriodo(p.mes, amb_.exercicio);
    if (!periodo) return msg(EXERCICIO_INVALIDO, "", Icone::Aviso);
    p.naoExportarIniciais = naoExportarIniciaisDoMes(periodo->mes);

    if (format::EM_BRANCO(p.nome)) return msg(NOME_VAZIO, "edNome");
    if (format::EM_BRANCO(p.cpf)) return msg(CPF_VAZIO, "edCPF");

    if (format::EM_BRANCO(p.pastaSaida)) return msg(CAMINHO_INVALIDO, "edCaminho");
    {
        const fs::path pasta(p.pastaSaida);
        std::error_code ec;
        if (!fs::is_directory(pasta, ec)) fs::create_directory(pasta, ec);  // one level only
        if (!fs::is_directory(pasta, ec)) return msg(CAMINHO_INVALIDO, "edCaminho");
    }

    if (format::EM_BRANCO(p.entidade)) return msg(ESCOLHA_ENTIDADE, "edEmpresa");
    if (format::EM_BRANCO(p.unidade)) return msg(UNIDADE_VAZIA, "edUnidade", Icone::Aviso);
    const auto u = courttables::inteiroDeTexto(p.unidade);
    if (!u || *u < 0) return msg(UNIDADE_NAO_NUMERICA, "edUnidade", Icone::Aviso);
    unidade = *u;

    for (const auto& tabela : courttables::ARQUIVOS_TCE) {
        std::error_code ec;
        if (!fs::is_regular_file(amb_.pastaTabelas / std::string(tabela.arquivo), ec))
            return msg(tabelaNaoLocalizada(tabela.nome));
    }

    {
        Comando c(t, SQL_PAGAMENTOS_SEM_RATEIO);
        c.abrir({Valor(periodo->inicio), Valor(periodo->fim)});
        const bool algum = c.proxima();
        c.fechar();
        if (algum) return Mensagem{"", PAGAMENTOS_SEM_RATEIO, Icone::Nenhum, ""};
    }
    {
        Comando c(t, SQL_CONTAS_NAO_RELACIONADAS);
        c.abrir();
        const bool algum = c.proxima();
        c.fechar();
        if (algum) return msg(CONTAS_NAO_RELACIONADAS);
    }
    return std::nullopt;
}

ResultadoGeracao GeracaoTxt::gerar(ParametrosGeracao p) {
    GuardaExecucao guarda;
    if (!guarda.ok()) {
        ResultadoGeracao r{DesfechoGeracao::Recusado, msg(mensagens::JA_EM_ANDAMENTO), {}};
        frente_.mensagem(r.mensagem);
        return r;
    }

    auto falhou = [&](const std::string& texto) {
        ResultadoGeracao r{DesfechoGeracao::Falhou, msg(texto, "", Icone::Erro), log_.arquivo()};
        frente_.progressoArquivo(0, 0);
        frente_.mensagem(r.mensagem);
        return r;
    };

    if (!amb_.conexao || !amb_.conexao->conectada())
        return falhou("A base de dados não está conectada.");

    std::optional<Periodo> periodo;
    std::int64_t unidade = 0;
    try {
        Transacao t(*amb_.conexao);
        if (auto m = verificar(p, periodo, unidade, t)) {
            ResultadoGeracao r{DesfechoGeracao::Recusado, *m, {}};
            frente_.mensagem(r.mensagem);
            return r;
        }
        t.commit();
    } catch (const std::exception& e) {
        return falhou("Não foi possível verificar os dados antes da geração: " + descricaoErro(e));
    }
    return executar(p, *periodo, unidade);
}

ResultadoGeracao GeracaoTxt::executar(ParametrosGeracao& p, const Periodo& periodo,
                                      std::int64_t unidade) {
    using namespace mensagens;
    std::string aviso;  // told at the end of the run
    auto terminar = [&](DesfechoGeracao d, Mensagem m) {
        frente_.progressoArquivo(0, 0);
        frente_.progressoGeral(0, 0);
        if (!aviso.empty()) m.texto += "\r\r" + aviso;
        try {
            if (!log_.arquivo().empty()) log_.salvar();
        } catch (const std::exception& e) {
            m.texto += "\r\rO log de erros não pôde ser gravado: " + descricaoErro(e);
        }
        frente_.mensagem(m);
        return ResultadoGeracao{d, std::move(m), log_.arquivo()};
    };
    auto falhou = [&](const std::string& texto) {
        return terminar(DesfechoGeracao::Falhou, msg(texto, "", Icone::Erro));
    };

    // January: every budget line is sent again with the initial files.
    if (periodo.mes == "01") {
        try {
            Transacao t(*amb_.conexao);
            t.executar("UPDATE DESDIS SET DT_INSERIR = ?", {Valor(format::Data(periodo.inicio.ano(), 1, 1))});
            t.commit();
        } catch (const std::exception& e) {
            return falhou("Não foi possível marcar as dotações para envio (DESDIS): " + descricaoErro(e));
        }
    }

    frente_.progressoArquivo(0, 0);
    const int maximoGeral = maximoProgressoGeral(p.naoExportarIniciais);
    frente_.progressoGeral(0, maximoGeral);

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
    try {
        settings::TcmbaParam param(amb_.arquivoTcmbaParam);
        settings::EntradasGeracao e;
        e.nome = p.nome;
        e.cpf = p.cpf;
        e.data = p.dataMandato;
        e.tipo = p.tipoAto;
        e.caminho = p.pastaSaida;
        e.unidade = p.unidade;
        e.codEnt = p.entidade;
        e.nomeEnt = p.nomeEntidade;
        e.periodo = p.mes;
        param.gravarEntradas(e);
    } catch (const std::exception& e) {
        aviso = std::string(ENTRADAS_NAO_GUARDADAS) + descricaoErro(e);
    }

    const fs::path pasta(p.pastaSaida);
    status_.limpar();
    status_.setPastaSaida(pasta);
    status_.setMostrarSomentePreenchidos(p.somentePreenchidos);

    courttables::TabelaTce espDesp;
    try {
        espDesp = courttables::TabelaTce::carregar(amb_.pastaTabelas / std::string(courttables::ESP_DESPESA.arquivo));
    } catch (const std::exception& e) {
        return falhou(descricaoErro(e));
    }

    std::unique_ptr<Transacao> t;
    FontesTce fontes;
    try {
        t = std::make_unique<Transacao>(*amb_.conexao, Transacao::Instantaneo{});
        fontes = FontesTce::carregar(*t);
    } catch (const std::exception& e) {
        return falhou("Erro ao ler a base de dados: " + descricaoErro(e));
    }

    ContextoGeracao ctx{p, periodo, *t, log_, espDesp, fontes, amb_.pastaTabelas, unidade, amb_.pastaDados, {}};
    const FonteRelogio relogio = amb_.relogio ? amb_.relogio : FonteRelogio(relogioDoSistema);

    int geral = 0;
    for (const Passo& passo : PASSOS()) {
        if (p.naoExportarIniciais && passo.inicial) continue;
        const std::string nome(passo.nomeArquivo);
        status_.ESCREVE_ESTATUS(nome, STATUS_SENDO_PREENCHIDO, passo.numero, std::string(passo.rotulo));

        if (passo.tipo == TipoPasso::NaoProduzido) {
            status_.ESCREVE_ESTATUS(nome, STATUS_NAO_GERADO);
            geral += passo.avancoGeral;
            frente_.progressoGeral(geral, maximoGeral);
            continue;
        }

        const GeradorArquivo* gerador = nullptr;
        for (const auto& [numero, g] : geradoresArquivos())
            if (numero == passo.numero) gerador = &g;
        if (!gerador) {
            status_.registraNaoDisponivel(nome, "Este arquivo ainda não é gerado por esta versão do programa.");
            geral += passo.avancoGeral;
            frente_.progressoGeral(geral, maximoGeral);
            continue;
        }

        frente_.rotuloStatus(std::string(passo.rotulo));
        try {
            ArquivoEmGeracao arquivo(passo, ctx, frente_, status_, pasta, relogio);
            (*gerador)(ctx, arquivo);
            arquivo.concluir();
        } catch (const std::exception& e) {
            // The file being written is gone (its writer removes the temporary file);
            // the files finished before it stay.
            std::string atual = nome;
            if (auto i = status_.atual()) atual = status_.linhas()[*i].nomeArquivo;
            const std::string texto =
                "Erro ao gerar o arquivo " + atual + " (" + std::string(passo.rotulo) + "): " + descricaoErro(e);
            status_.registraFalha(atual, texto);
            return falhou(texto);
        }
        geral += passo.avancoGeral;
        frente_.progressoGeral(geral, maximoGeral);

        if (frente_.cancelamentoPedido()) {
            if (log_.houveErro())
                frente_.mensagem(msg(CANCELADA_COM_ERROS, "", Icone::Aviso));
            return terminar(DesfechoGeracao::Cancelado, msg(CANCELADA));
        }
    }
    try {
        t->commit();
    } catch (const std::exception&) {
    }
    frente_.rotuloStatus("");

    if (log_.houveErro()) return terminar(DesfechoGeracao::ComErros, msg(COM_ERROS, "", Icone::Aviso));
    return terminar(DesfechoGeracao::Sucesso, msg(std::string(SUCESSO) + p.pastaSaida));
}

}  // namespace siga::generation
