/*
 * Builds a demo installation in a folder. It first prepares the folder behind a marker file and
 * writes orla.ini pointing at it. It then creates the exercise database, fills it in one
 * transaction and adds the ORLA cast of records, and finally writes the court tables and the
 * budget-law annexes. One Sorteio seeded from the options serves the database sections first and
 * the annexes after, so the order of these calls fixes what each part draws.
 */
#include "demo.h"

#include <fstream>
#include <stdexcept>

#include "construtor.h"
#include "esquema.h"

namespace fs = std::filesystem;

namespace siga::demo {

namespace {

// Only a folder holding this file may be emptied when it is not already empty; it is written back
// after every clear.
const char* const kMarca = ".siga-demo";
// The installation's default user owns the demo database, so orla.ini needs no user.
const char* const kUsuarioDono = "KVTRMBQ5";

std::string sep() { return std::string(1, static_cast<char>(fs::path::preferred_separator)); }

void escreverTexto(const fs::path& arq, const std::string& conteudo) {
    // trunc replaces an earlier file, and binary keeps the \r\n of orla.ini as given.
    std::ofstream f(arq, std::ios::binary | std::ios::trunc);
    f << conteudo;
    // Checked after writing, so a failed open or a failed write both throw with the path.
    if (!f) throw std::runtime_error("Não foi possível gravar " + arq.string());
}

// Clears the folder of an earlier demo; a folder holding anything else is left alone.
void prepararPasta(const fs::path& pasta) {
    // A missing folder is just created; an existing one must be empty or carry the marker.
    if (fs::exists(pasta)) {
        if (!fs::is_directory(pasta)) throw std::runtime_error("\"" + pasta.string() + "\" não é uma pasta.");
        bool vazia = fs::is_empty(pasta);
        if (!vazia && !fs::exists(pasta / kMarca))
            throw std::runtime_error("A pasta \"" + pasta.string() +
                                     "\" já tem arquivos e não é uma instalação de demonstração: nada foi apagado.");
        // This also removes the marker, which is rewritten at the end.
        for (const auto& e : fs::directory_iterator(pasta)) fs::remove_all(e.path());
    }
    fs::create_directories(pasta);
    escreverTexto(pasta / kMarca, "Instalação de demonstração do siga: pode ser apagada e recriada.\n");
}

// The exercise's database, section by section in one transaction. The order is the
// demo's: the sections that draw from `rnd` draw in it, and later sections read what the
// earlier ones inserted.
long inserirBanco(Conexao& con, const OpcoesDemo& op, Sorteio& rnd) {
    // commit runs only after every section has returned.
    Transacao t(con);
    Gravador exec;
    const std::vector<Conta> plano = planoDeContas();
    inserirMunicipio(t, exec, op, plano);
    const std::vector<std::string> contasPrefeitura = inserirContasBancarias(t, exec, op);
    inserirRazaoDiario(t, exec, op, rnd, plano);
    inserirOrdensPagamento(t, exec, op, rnd, contasPrefeitura);
    const std::vector<Previsao> previsoes = inserirItensReceita(t, exec, rnd);
    inserirOrgaosUnidades(t, exec);
    inserirPlanoPlurianual(t, exec, op, rnd);
    const Cronograma cronograma = inserirOrcamento(t, exec, op, rnd);
    inserirPatrimonioLicitacoes(t, exec, op, rnd);
    inserirAlteracoesReceitaConciliacao(t, exec, op, rnd);
    inserirPagamentos(t, exec, op, contasPrefeitura);
    inserirEmpenhos(t, exec, op);
    inserirFolhaContratos(t, exec, op, contasPrefeitura);
    inserirRegularizacaoCombustivelRestos(t, exec, op);
    inserirConveniosObras(t, exec, op);
    inserirOrcamentoLdo(t, exec, op, rnd, previsoes, cronograma);
    t.commit();
    // The rows counted by the shared Gravador across all sections.
    return exec.linhas();
}

}  // namespace

ResumoDemo construirDemo(const fs::path& pastaDada, const OpcoesDemo& op,
                         const std::function<void(const std::string&)>& progresso) {
    auto passo = [&](const std::string& s) {
        if (progresso) progresso(s);
    };
    // Both checks come before any file or folder is touched.
    if (op.escala < 1) throw std::runtime_error("A escala deve ser um número inteiro a partir de 1.");
    if (op.escala > kEscalaMaxima)
        throw std::runtime_error("A escala da demonstração vai até " + std::to_string(kEscalaMaxima) +
                                 ": a partir de " + std::to_string(kEscalaMaxima + 1) +
                                 " a numeração das licitações do ano alcança a dos processos citados pelos empenhos.");
    // Absolute and normalized, so the paths written into orla.ini carry no relative or ".." parts.
    const fs::path pasta = fs::absolute(pastaDada).lexically_normal();
    prepararPasta(pasta);
    const std::string ano = std::to_string(op.ano);
    const fs::path dados = pasta / ("ARQ" + ano);
    const fs::path td = pasta / "TABDEF";
    fs::create_directories(dados);
    fs::create_directories(td);

    passo("orla.ini");
    std::string base = pasta.string();
    // Makes the base end in one separator, e.g. "/x/demo" becomes "/x/demo/", as both path keys of
    // orla.ini take it.
    if (base.empty() || base.back() != fs::path::preferred_separator) base += sep();
    escreverTexto(pasta / "orla.ini", "[ORLA]\r\nAno=" + ano + "\r\nServidor=\r\nCaminho_Base_Dados=" + base +
                                          "\r\nDiretorio_Servidor=" + base + "\r\nDLL=\r\n");

    // The annexes draw from this same sequence after the database sections, so their values depend
    // on everything drawn before.
    Sorteio rnd(op.semente);
    ResumoDemo r;
    r.pasta = pasta;
    r.banco = dados / ("ORLA" + ano + ".FDB");

    passo("base de dados " + r.banco.string());
    database::ParametrosConexao p;
    p.banco = r.banco.string();
    p.usuario = kUsuarioDono;
    {
        // The block ends the connection's lifetime before the table and annex files are written.
        Conexao con = schema::criarBanco(p);
        passo("dados do exercício (escala " + std::to_string(op.escala) + ")");
        r.linhas = inserirBanco(con, op, rnd);
        inserirElencoOrla(con, op.ano);
    }

    passo("tabelas do TCM em " + td.string());
    tabelasTce(td, op.ano);
    passo("anexos da LDO em " + dados.string());
    anexosLdo(dados, op.ano, rnd);
    return r;
}

}  // namespace siga::demo
