// The physical floor of a generation run: every row and every value of every table the
// run's statements read, read once, in one transaction, and January's stamp of the
// budget lines. A run that reads each table a bounded number of times stays within a
// small factor of it at every scale.
//   siga-bench-varredura PASTA_INSTALACAO [MES] [UNIDADE]
// The tables are those named in the run's statements, with the tables the views and
// procedures named there depend on.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "database/tdm.h"
#include "format/funcoes.h"
#include "generation/geracao.h"
#include "generation/layouts/layouts.h"
#include "settings/instalacao.h"

using namespace siga;
using namespace siga::generation;

namespace {

// Statements the run executes besides the files' selections: the lists of the
// multi-year plan, the court sources and the client record.
const char* const OUTRAS_TABELAS =
    "CADCLI FONCODIGO PPA_ACAOALT PPA_ACOES PPA_CADASTRO PPA_METAALT PPA_METAS PPA_PROGALT PPA_PROGRAMA "
    "TABPROGRAMA TABPROJATIV DESDIS";

// The words of a statement, in upper case: table, view and procedure names among them.
std::set<std::string> palavras(const std::string& sql) {
    std::set<std::string> r;
    std::string w;
    auto fechar = [&] {
        if (!w.empty()) r.insert(w);
        w.clear();
    };
    for (char c : sql) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '_' || c == '$')
            w.push_back(static_cast<char>(std::toupper(u)));
        else
            fechar();
    }
    fechar();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "uso: siga-bench-varredura PASTA_INSTALACAO [MES] [UNIDADE]\n";
        return 2;
    }
    try {
        const auto inicio = std::chrono::steady_clock::now();
        settings::Instalacao inst(argv[1]);
        database::Tdm dm(inst.orlaIni());
        AmbienteGeracao amb = ambienteDaInstalacao(inst, dm);
        const std::string mes = MESES()[static_cast<std::size_t>(std::stoi(argc > 2 ? argv[2] : "1") - 1)];
        const auto periodo = calcularPeriodo(mes, amb.exercicio);
        if (!periodo) throw std::runtime_error("mês ou exercício inválido");

        if (periodo->mes == "01") {
            database::Transacao u(dm.conexao());
            u.executar("UPDATE DESDIS SET DT_INSERIR = ?", {database::Valor(format::Data(periodo->inicio.ano(), 1, 1))});
            u.commit();
        }

        std::set<std::string> nomes = palavras(OUTRAS_TABELAS);
        for (const char* sql : {SQL_PAGAMENTOS_SEM_RATEIO, SQL_CONTAS_NAO_RELACIONADAS})
            for (auto& w : palavras(sql)) nomes.insert(w);
        for (const Selecao& s : layouts::todasSelecoes())
            for (auto& w : palavras(s.sql)) nomes.insert(w);

        database::Transacao t(dm.conexao(), database::Transacao::Instantaneo{});
        // The user tables, and what each view and procedure reads.
        std::set<std::string> tabelas, visoes;
        {
            database::Comando q(t,
                                "SELECT TRIM(RDB$RELATION_NAME) AS NOME, RDB$VIEW_BLR IS NOT NULL AS VISAO "
                                "FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
            q.abrir();
            while (q.proxima()) (q["VISAO"].booleano() ? visoes : tabelas).insert(q["NOME"].texto());
        }
        std::vector<std::string> pendentes;
        std::set<std::string> lidas, vistos;
        for (const auto& n : nomes) pendentes.push_back(n);
        database::Comando dep(t,
                              "SELECT DISTINCT TRIM(RDB$DEPENDED_ON_NAME) AS NOME FROM RDB$DEPENDENCIES "
                              "WHERE RDB$DEPENDENT_NAME = ?");
        while (!pendentes.empty()) {
            const std::string n = pendentes.back();
            pendentes.pop_back();
            if (!vistos.insert(n).second) continue;
            if (tabelas.count(n)) {
                lidas.insert(n);
                continue;
            }
            // A view or a procedure: what it reads (a word that is neither gives nothing).
            dep.abrir({database::Valor(n)});
            while (dep.proxima()) pendentes.push_back(dep["NOME"].texto());
        }

        long linhas = 0, valores = 0;
        std::size_t bytes = 0;
        for (const auto& tabela : lidas) {
            database::Comando q(t, "SELECT * FROM " + tabela);
            q.abrir();
            while (q.proxima()) {
                ++linhas;
                for (std::size_t i = 0; i < q.linha().colunas(); ++i) {
                    bytes += q[i].texto().size();
                    ++valores;
                }
            }
        }
        t.commit();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::printf("varredura: %zu tabelas, %ld linhas, %ld valores, %zu bytes de texto, %.3f s\n", lidas.size(),
                    linhas, valores, bytes, s);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "Erro: " << e.what() << "\n";
        return 2;
    }
}
