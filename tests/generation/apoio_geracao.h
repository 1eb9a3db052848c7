#pragma once
// A generation run on a fixture: an empty accounting database of its own, the four court
// tables in a TABDEF folder, an output folder and a program folder, and a front end that
// records what the run shows.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <stop_token>
#include <sstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "banco_teste.h"
#include "courttables/datapacket.h"
#include "courttables/tabela.h"
#include "courttables/tabela_tce.h"
#include "database/conexao.h"
#include "format/win1252.h"
#include "generation/geracao.h"
#include "generation/passos.h"
#include "settings/caminhos_utf8.h"

namespace siga::teste {

// Records every call of the run to its front end.
class FrenteTeste : public generation::FrenteGeracao {
public:
    std::vector<generation::Mensagem> mensagens;
    std::vector<std::string> rotulos;
    std::vector<std::pair<int, int>> geral;  // (position, maximum) of the overall bar, as it moved
    std::vector<generation::LinhaErro> erros;
    std::vector<generation::Pergunta> perguntas;
    std::size_t resposta = 0;  // the answer to every question
    // "Cancelar" pressed when the produced file of this order starts (1: the first); the
    // labels of the numbers the second stage only lists do not count.
    std::optional<int> cancelarApos;
    std::stop_source parada;

    void mensagem(generation::Mensagem m) override { mensagens.push_back(std::move(m)); }
    std::size_t perguntar(generation::Pergunta p) override {
        perguntas.push_back(std::move(p));
        return resposta;
    }
    void rotuloStatus(std::string r) override {
        if (!r.empty() && !rotuloDeNaoProduzido(r) && cancelarApos && ++arquivos_ >= *cancelarApos)
            parada.request_stop();
        rotulos.push_back(std::move(r));
    }
    void progresso(generation::Progresso p) override {
        if (geral.empty() || geral.back() != std::make_pair(p.posicaoGeral, p.maximoGeral))
            geral.emplace_back(p.posicaoGeral, p.maximoGeral);
    }
    void erroRegistrado(generation::LinhaErro l) override { erros.push_back(std::move(l)); }

private:
    // The second stage shows the label of a number it does not write too: that is no
    // produced file.
    static bool rotuloDeNaoProduzido(const std::string& r) {
        for (const auto& p : generation::PASSOS())
            if (p.rotulo == r) return p.tipo != generation::TipoPasso::Produzido;
        return false;
    }
    int arquivos_ = 0;
};

// A court table with the columns CODIGO, DESCRICAO, TIPO and SEQ.
struct LinhaTce {
    std::string codigo, descricao, tipo;
    long seq = 0;
};

class CenarioGeracao {
public:
    PastaTemporaria pasta{"siga-geracao"};
    database::Conexao con;
    std::filesystem::path td, saida, programa, tcmbaParam, dados;

    CenarioGeracao() : con(copiaDoBancoVazio(pasta / "ORLA2012.FDB")) {
        td = pasta / "TABDEF";
        saida = pasta / "saida";
        programa = pasta / "programa";
        tcmbaParam = pasta / "TCMBAPARAM.ini";
        dados = pasta / "ARQ2012";
        std::filesystem::create_directories(dados);
        std::filesystem::create_directories(td);
        std::filesystem::create_directories(programa);
        for (const auto& t : courttables::ARQUIVOS_TCE) tabelaTce(t, {});
        sql("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2012', 'MUNICIPIO DE TESTE')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 1234, '1')");
    }

    // Runs a statement and commits it.
    void sql(const std::string& texto, const std::vector<database::Valor>& p = {}) {
        database::Transacao t(con);
        t.executar(texto, p);
        t.commit();
    }

    void tabelaTce(const courttables::ArquivoTce& arquivo, const std::vector<LinhaTce>& linhas) {
        courttables::PacoteDados p;
        p.campos = {courttables::campoTexto("CODIGO", 30), courttables::campoTexto("DESCRICAO", 255),
                    courttables::campoTexto("TIPO", 1), courttables::campoInteiro("SEQ")};
        for (const auto& l : linhas) p.linhas.push_back({l.codigo, l.descricao, l.tipo, std::to_string(l.seq)});
        courttables::gravarPacoteDados(p, td / std::string(arquivo.arquivo));
    }

    generation::AmbienteGeracao ambiente() {
        generation::AmbienteGeracao a;
        a.conexao = siga::teste::parametros(pasta / "ORLA2012.FDB");
        a.pastaPrograma = programa;
        a.arquivoTcmbaParam = tcmbaParam;
        a.pastaTabelas = td;
        a.pastaDados = dados;
        a.exercicio = "2012";
        a.relogio = [] { return generation::Relogio{format::Data(2026, 12, 12), 10, 20, 30}; };
        return a;
    }

    // The inputs of a January run for unit 1234.
    generation::EntradasDigitadas parametros(const std::string& mes = "01 - Janeiro") {
        generation::EntradasDigitadas p;
        p.mes = mes;
        p.nome = "JOSE DA SILVA";
        p.cpf = "529.982.247-25";
        p.dataMandato = "01/01/2009";
        p.tipoAto = "1 - Lei";
        p.pastaSaida = settings::utf8DeCaminho(saida);
        p.entidade = "1";
        p.nomeEntidade = "PREFEITURA MUNICIPAL";
        p.unidade = "1234";
        p.somentePreenchidos = false;
        return p;
    }

    // Inputs that pass every check, read.
    static generation::ParametrosGeracao lidos(const generation::EntradasDigitadas& e) {
        auto r = generation::lerParametros(e);
        if (auto* recusa = std::get_if<generation::RecusaEntrada>(&r))
            throw std::runtime_error("entradas recusadas: " + recusa->mensagem.texto);
        return std::get<generation::ParametrosGeracao>(std::move(r));
    }

    template <class P>
    generation::ResultadoGeracao gerar(const P& p, FrenteTeste& frente) {
        generation::GeracaoTxt g(ambiente(), frente);
        auto r = g.gerar(p, frente.parada.get_token());
        ultimoStatus = g.status().linhas();
        ultimoLog = g.log().linhas();
        return r;
    }
    template <class P>
    generation::ResultadoGeracao gerar(const P& p) {
        FrenteTeste f;
        return gerar(p, f);
    }

    // One court file's code alone, as the run would call it, without the rest of the run:
    // its status row and log rows end up in `ultimoStatus` and `ultimoLog`.
    void gerarArquivo(int numero, const generation::EntradasDigitadas& entradas) {
        using namespace generation;
        const Passo* passo = passoDoArquivo(numero);
        ASSERT_NE(passo, nullptr) << numero;
        const ParametrosGeracao p = lidos(entradas);
        const auto periodo = calcularPeriodo(p.mes, "2012");
        ASSERT_TRUE(periodo);
        std::filesystem::create_directories(saida);
        database::Transacao t(con, database::Transacao::Instantaneo{});
        LogErros log;
        const auto espDesp = courttables::TabelaTce::carregar(td / std::string(courttables::ESP_DESPESA.arquivo));
        const FontesTce fontes = FontesTce::carregar(t);
        ContextoGeracao ctx{p, *periodo, t, log, espDesp, fontes, td, p.unidade.numero(), dados,
                            saida, {}};
        ListaStatus status(saida, [] { return format::Data(2026, 12, 12); });
        FrenteTeste frente;
        Progresso progresso;
        status.ESCREVE_ESTATUS(passo->nomeArquivo, Situacao::SendoPreenchido, passo->numero, passo->rotulo);
        {
            ArquivoEmGeracao arquivo(*passo, ctx, frente, status, progresso, ambiente().relogio);
            passo->gerar(ctx, arquivo);
            arquivo.concluir();
        }
        ultimoStatus = status.linhas();
        ultimoLog = log.linhas();
    }
    void gerarArquivo(int numero) { gerarArquivo(numero, parametros()); }

    // The lines of an output file, decoded from Windows-1252, without their CR LF; fails
    // the calling test (empty result) when a line does not end with CR LF.
    std::vector<std::string> linhas(const std::string& nome) const {
        std::ifstream in(saida / nome, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string bytes = ss.str();
        std::vector<std::string> v;
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto fim = bytes.find("\r\n", i);
            if (fim == std::string::npos) return {};
            v.push_back(format::win1252ParaUtf8(bytes.substr(i, fim - i)));
            i = fim + 2;
        }
        return v;
    }

    // The status row of a file, when the run left one.
    const generation::LinhaStatus* status(const std::string& nome) const {
        for (const auto& l : ultimoStatus)
            if (l.nomeArquivo == nome) return &l;
        return nullptr;
    }

    std::vector<generation::LinhaStatus> ultimoStatus;
    std::vector<generation::LinhaErro> ultimoLog;
};

// A second entity, of another managing unit: its rows never reach unit 1234's files.
inline void outraUnidade(CenarioGeracao& c) {
    c.sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 999, '2')");
}

// An amount of the fixture, from a number of centavos.
inline database::Valor reais(long long centavos) { return format::Decimal{centavos, 2}; }

// A column left null.
inline database::Valor nulo() { return {}; }

// A day of January of the exercise.
inline format::Data jan(int dia) { return format::Data(2012, 1, dia); }

}  // namespace siga::teste
