// Runs the selections of a generation run through the database layer and reads every
// value of every row, writing nothing: the floor a full run cannot go below.
//   siga-bench-selecoes PASTA_INSTALACAO [MES] [UNIDADE] [--planos]
// With --planos, each selection's time, rows and the engine's access plan go to stderr.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "courttables/tabela_tce.h"
#include "database/tdm.h"
#include "generation/auxiliares.h"
#include "generation/geracao.h"
#include "generation/layouts/layouts.h"
#include "generation/listas_ppa.h"
#include "settings/instalacao.h"

using namespace siga;
using namespace siga::generation;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "uso: siga-bench-selecoes PASTA_INSTALACAO [MES] [UNIDADE] [--planos]\n";
        return 2;
    }
    try {
        const auto inicio = std::chrono::steady_clock::now();
        const bool planos = argc > 4 && std::string(argv[4]) == "--planos";
        settings::Instalacao inst(argv[1]);
        database::Tdm dm(inst.orlaIni());
        AmbienteGeracao amb = ambienteDaInstalacao(inst, dm);
        // The selections read only the month and the unit; the other inputs just pass.
        EntradasDigitadas e;
        e.mes = argc > 2 ? argv[2] : "01";
        if (e.mes.size() == 1) e.mes = "0" + e.mes;
        e.unidade = argc > 3 ? argv[3] : "1234";
        e.nome = e.pastaSaida = e.entidade = "-";
        e.cpf = "52998224725";
        auto lido = lerParametros(e);
        if (!std::holds_alternative<ParametrosGeracao>(lido)) throw std::runtime_error("mês ou unidade inválidos");
        ParametrosGeracao p = std::get<ParametrosGeracao>(std::move(lido));
        const auto periodo = calcularPeriodo(p.mes, amb.exercicio);
        if (!periodo) throw std::runtime_error("mês ou exercício inválido");

        // January: the run stamps every budget line to be sent again with the initial
        // files, a write the floor must include since no run can skip it.
        if (p.mes.janeiro()) {
            database::Transacao u(dm.conexao());
            u.executar("UPDATE DESDIS SET DT_INSERIR = ?", {database::Valor(format::Data(periodo->inicio.ano(), 1, 1))});
            u.commit();
        }
        // What the run loads before its first file.
        auto espDesp = courttables::TabelaTce::carregar(amb.pastaTabelas / std::string(courttables::ESP_DESPESA.arquivo));
        database::Transacao t(dm.conexao(), database::Transacao::Instantaneo{});
        FontesTce fontes = FontesTce::carregar(t);
        LogErros log;
        ContextoGeracao ctx{p, *periodo, t, log, espDesp, fontes, amb.pastaTabelas, p.unidade.numero(), amb.pastaDados, {}};
        (void)ctx.pastaSaida;

        long linhas = 0, valores = 0;
        std::size_t bytes = 0;
        // The checks before the run.
        for (const char* sql : {SQL_PAGAMENTOS_SEM_RATEIO, SQL_CONTAS_NAO_RELACIONADAS}) {
            database::Comando q(t, sql);
            if (sql == SQL_PAGAMENTOS_SEM_RATEIO)
                q.abrir({database::Valor(periodo->inicio), database::Valor(periodo->fim)});
            else
                q.abrir();
            while (q.proxima()) ++linhas;
        }
        if (!p.naoExportarIniciais) {
            ListasPpa listas(t);
            listas.CARREGA_PROGRAMAS_PPA("PPA", periodo->fim);
            linhas += static_cast<long>(listas.CdsPrograma().size());
            ListasPpa indicadores(t);
            for (const auto& prog : listas.CdsPrograma()) {
                indicadores.CARREGA_INDICADORES_PPA(std::to_string(prog.CODPROG), periodo->fim);
                linhas += static_cast<long>(indicadores.CdsMetasPPA().size());
            }
        }
        for (const Selecao& s : layouts::todasSelecoes()) {
            const Passo* passo = passoDoArquivo(s.numero);
            if (passo && passo->inicial && p.naoExportarIniciais) continue;
            if (s.vale && !s.vale(ctx)) continue;
            const auto antes = std::chrono::steady_clock::now();
            const long linhasAntes = linhas;
            database::Comando q(t, s.sql);
            q.abrir(s.parametros(ctx));
            while (q.proxima()) {
                ++linhas;
                for (std::size_t i = 0; i < q.linha().colunas(); ++i) {
                    bytes += q[i].texto().size();
                    ++valores;
                }
            }
            if (planos)
                std::fprintf(stderr, "%03d %8.3f s %8ld linhas\n%s\n\n", s.numero,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - antes).count(),
                             linhas - linhasAntes, q.plano().c_str());
        }
        t.commit();
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        std::printf("selecoes: %ld linhas, %ld valores, %zu bytes de texto, %.3f s\n", linhas, valores, bytes, s);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "Erro: " << e.what() << "\n";
        return 2;
    }
}
