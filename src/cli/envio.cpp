/*
 * Handles the send-date commands. comandoEnvio opens the installation and database, then uses tipo
 * to choose among three tasks: the acerto run for programa, acao, unidade or ficha; the bank and
 * cash accounts; or the local chart. The account and chart branches load their rows in a committed
 * transaction. With no --data they list the rows tab-separated; otherwise they give every row (for
 * the chart, every row its filter leaves visible) the date and save. The save's result becomes the
 * printed message and exit code 0 or 2.
 */
#include "envio.h"

#include <iostream>
#include <map>

#include "comum.h"
#include "utilities/acerto.h"
#include "utilities/envio_contas.h"

namespace siga::cli {

namespace {

// The messages' "\r" line breaks become newlines.
std::string linhas(std::string texto) {
    for (char& c : texto)
        if (c == '\r') c = '\n';
    return texto;
}

// A date option: empty is no date; false for a text that is not a date.
bool lerData(const std::string& texto, const char* opcao, format::Data& d) {
    // An absent option counts as read and leaves d empty, so callers test d.vazia() to tell
    // listing from setting.
    if (texto.empty()) return true;
    // A text that parses but gives an empty date is refused as well.
    if (format::Data::deTexto(texto, d) && !d.vazia()) return true;
    std::cerr << opcao << " \"" << texto << "\": " << utilities::textos_envio::DATA_INVALIDA
              << " Use DD/MM/AAAA.\n";
    return false;
}

// The year comes from the database inside a committed transaction. The acerto for that year then
// runs on the chosen group, code and reference.
int acerto(database::Tdm& dm, const OpcoesEnvio& op, utilities::GrupoAcerto grupo) {
    int ano = 0;
    {
        database::Transacao t(dm.conexao());
        ano = utilities::exercicioDaBase(t);
        t.commit();
    }
    const utilities::AcertoGeral a(ano);
    // With no references for the year the acerto cannot run, so it is refused before anything else
    // is done.
    if (a.referencias().empty()) {
        std::cerr << "O exercício " << ano << " não tem referências para o SIGA (só 2007 a 2012). "
                  << utilities::textos_acerto::SEM_REFERENCIA << "\n";
        return 2;
    }
    const utilities::ResultadoAcerto r = a.executar(dm.conexao(), grupo, op.referencia, op.codigo);
    if (r.situacao == utilities::ResultadoAcerto::Situacao::Efetuado) {
        std::cout << r.mensagem << "\n";
        return 0;
    }
    std::cerr << r.mensagem;
    // When the reference is the problem, the accepted range is added from the year's first and
    // last references.
    if (r.situacao == utilities::ResultadoAcerto::Situacao::SemReferencia)
        std::cerr << " (--referencia de " << a.referencias().front() << " a " << a.referencias().back() << ")";
    if (!r.detalhe.empty()) std::cerr << "\n" << r.detalhe;
    std::cerr << "\n";
    return 2;
}

// Shared end of both date saves: 0 when saved, 2 otherwise.
int salvar(const utilities::ResultadoSalvarEnvio& r) {
    (r.salvo ? std::cout : std::cerr) << linhas(r.mensagem) << "\n";
    return r.salvo ? 0 : 2;
}

int contasCorrentes(database::Tdm& dm, const OpcoesEnvio& op) {
    format::Data data;
    if (!lerData(op.data, "--data", data)) return 2;
    utilities::ContasCorrentes c;
    {
        database::Transacao t(dm.conexao());
        c.carregar(t, op.entidade);
        t.commit();
    }
    if (data.vazia()) {
        std::cout << "CONTA\tEMPRESA\tBANCO\tRECUR\tDT_INSERIR\n";
        for (std::size_t l = 0; l < c.linhas(); ++l)
            std::cout << c.texto(l, "CONTA") << "\t" << c.texto(l, "EMPRESA") << "\t" << c.texto(l, "BANCO") << "\t"
                      << c.texto(l, "RECUR") << "\t" << c.texto(l, "DT_INSERIR") << "\n";
        return 0;
    }
    // Every loaded account gets the date, so --entidade limits which accounts change; the count
    // printed covers all loaded rows.
    c.alterarTodas(data);
    std::cout << c.linhas() << " conta(s) corrente(s) com a data " << data.texto() << ".\n";
    return salvar(c.salvar(dm.conexao()));
}

int elenco(database::Tdm& dm, const OpcoesEnvio& op) {
    format::Data data, maiorQue;
    if (!lerData(op.data, "--data", data) || !lerData(op.dataMaiorQue, "--data-maior-que", maiorQue)) return 2;
    utilities::ElencoContabil e;
    // With --corrigir-datas, corrigirDatas runs on the connection instead of carregar, and the
    // text it returns is printed.
    if (op.corrigirDatas) {
        std::cout << e.corrigirDatas(dm.conexao()) << "\n";
    } else {
        database::Transacao t(dm.conexao());
        e.carregar(t);
        t.commit();
    }
    // The filter applies to the listing and the date change alike; the count printed after
    // alterarTodas is of the visible rows.
    e.filtrar(op.conta, maiorQue);
    if (data.vazia()) {
        std::cout << "CONTA\tTITCO\tD_C\tDT_INSERIR\n";
        for (std::size_t l : e.visiveis())
            std::cout << e.conta(l) << "\t" << e.texto(l, "TITCO") << "\t" << e.texto(l, "D_C") << "\t"
                      << e.texto(l, "DT_INSERIR") << "\n";
        return 0;
    }
    e.alterarTodas(data);
    std::cout << e.visiveis().size() << " conta(s) do elenco com a data " << data.texto() << ".\n";
    return salvar(e.salvar(dm.conexao()));
}

}  // namespace

int comandoEnvio(const OpcoesEnvio& op) {
    // Built once; maps the typed group name to the acerto group.
    static const std::map<std::string, utilities::GrupoAcerto> grupos = {
        {"programa", utilities::GrupoAcerto::Programa},
        {"acao", utilities::GrupoAcerto::Acao},
        {"unidade", utilities::GrupoAcerto::Unidade},
        {"ficha", utilities::GrupoAcerto::Ficha}};
    settings::Instalacao inst = abrirInstalacao(op.instalacao);
    database::Tdm dm(inst.orlaIni());
    if (!conectar(dm)) return 3;
    // Any tipo that is neither a group nor "contas-correntes" goes to the chart branch, so a
    // mistyped tipo lists or changes the chart.
    if (auto g = grupos.find(op.tipo); g != grupos.end()) return acerto(dm, op, g->second);
    if (op.tipo == "contas-correntes") return contasCorrentes(dm, op);
    return elenco(dm, op);
}

}  // namespace siga::cli
