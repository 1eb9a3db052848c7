#pragma once
// A batch of generation runs: several managing units and several months in one go, each
// unit-month written exactly as a single run writes it, into SAIDA/<unidade>/<MM>/. What
// depends on neither the unit nor the month (the attachment, the court tables, the
// local sources' court codes) is read once for the whole batch. Like the single run, the
// batch never calls a screen: the desktop's "Geração em lote" screen and `siga gerar`
// both follow it through `FrenteLote`.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"
#include "generation/geracao.h"
#include "generation/log_erros.h"
#include "generation/parametros.h"

namespace siga::generation {

// The months of a batch as typed: a range "01-03", a list "01,03,12", or one month
// ("3", "03"); spaces around the parts are allowed. Ascending, each month once.
// nullopt for anything else (a month outside 01..12, a range going backwards, an empty
// part).
std::optional<std::vector<Mes>> lerMesesLote(std::string_view texto);

// The folder of a month inside a unit's folder: "01" .. "12".
std::string pastaDoMes(const Mes& mes);

// A managing unit of the batch and the accounting entity it belongs to.
struct UnidadeLote {
    std::string unidade;       // TABEMPRESA.CODAUDESP, as the run writes it
    std::string entidade;      // TABEMPRESA.EMPRESA; empty: no entity has this unit
    std::string nomeEntidade;
    friend bool operator==(const UnidadeLote&, const UnidadeLote&) = default;
};

// Every entity with a managing unit (CODAUDESP not blank), by unit code (numerically)
// and then by entity code: the units of "todas" and the screen's check list. Two
// entities under one code give one unit, the first by entity code, as a single run
// would pick it.
std::vector<UnidadeLote> unidadesDoLote(database::Transacao& t);

// The units of a typed list, "1234,5678" (spaces aside), in the order typed, each once.
// A code no entity has comes back with an empty `entidade`: the batch refuses that unit's
// months with `unidadeSemEntidade` and goes on with the others. nullopt when the text
// holds an empty part.
std::optional<std::vector<UnidadeLote>> unidadesDaLista(database::Transacao& t, std::string_view texto);

namespace mensagens {
// A unit of the batch that no entity has.
std::string unidadeSemEntidade(std::string_view unidade);
// A unit-month not started because the batch was cancelled before it.
inline constexpr const char* LOTE_NAO_INICIADO = "Não iniciada: a geração em lote foi cancelada antes.";
// The unit-month could not be put in place of its folder (`causa` in Portuguese).
std::string pastaNaoSubstituida(std::string_view pasta, std::string_view causa);
}  // namespace mensagens

// What a batch is asked to do.
struct PedidoLote {
    std::vector<UnidadeLote> unidades;
    std::vector<Mes> meses;
    // The inputs every unit-month shares, as typed: nome, cpf, dataMandato, tipoAto,
    // somentePreenchidos. `pastaSaida` is the base folder (SAIDA); mes, unidade,
    // entidade and nomeEntidade are each unit-month's own and are ignored here.
    EntradasDigitadas comuns;
    // When not empty: the file name of the error report (PDF) written in every
    // unit-month's folder that got as far as its error log (see GeracaoLote::gerar).
    std::string nomeRelatorio;
};

// The end of one unit-month.
struct ResultadoUnidadeMes {
    UnidadeLote unidade;
    Mes mes = *Mes::de(1);
    DesfechoGeracao desfecho = DesfechoGeracao::Falhou;
    bool iniciada = false;         // false: not started (the batch was cancelled before)
    // What the folder put in place holds; all 0 for a unit-month not put in place.
    int arquivosGravados = 0;      // files written (with or without logged errors)
    int arquivosSemDados = 0;      // files whose selection had no rows
    std::size_t linhasErro = 0;    // rows of its error log
    std::string motivo;            // the refusal's or failure's text ("\r" line breaks)
    std::filesystem::path pasta;   // SAIDA/<unidade>/<MM>: set once the folder is in place
    std::filesystem::path logErros;   // its LOG_ERROS.XML, when in place
    std::filesystem::path relatorio;  // its PDF report, when asked for and written
    std::string falhaRelatorio;       // why the asked-for report was not written
};

// The front end of a batch: the per-file calls of the unit-month being run (as in a
// single run; `mensagem` carries that run's own messages), plus where the batch stands.
// Called from the batch's thread, with copies, as FrenteGeracao.
class FrenteLote : public FrenteGeracao {
public:
    // Unit-month `indice` (from 0) of `total` starts.
    virtual void unidadeMesIniciada(std::size_t /*indice*/, std::size_t /*total*/, const UnidadeLote&,
                                    const Mes&) {}
    // Unit-month `indice` ended (also for one refused before it ran, and for each one
    // not started after a cancel).
    virtual void unidadeMesConcluida(std::size_t /*indice*/, const ResultadoUnidadeMes&) {}
};

// The batch. Each unit-month is a single run (GeracaoTxt) into a hidden staging folder
// beside its final one; only when that run ends with its files written (with or without
// error rows) does the staging folder take the place of SAIDA/<unidade>/<MM>, replacing an
// old one. A refused, failed or cancelled unit-month leaves nothing behind and an old
// folder as it was; it does not stop the others (a cancel does: the rest are not started).
// A batch leaves TCMBAPARAM.ini and the program folder's LOG_ERROS.XML alone: each
// unit-month's log goes to its own folder.
class GeracaoLote {
public:
    GeracaoLote(AmbienteGeracao ambiente, FrenteLote& frente);

    // Runs every unit × month, units in the order given, months ascending within a unit.
    // `conexao`: the attachment for the whole batch (the command line's session); one is
    // opened from the environment when none is given. `gravarRelatorio`, called when
    // `nomeRelatorio` is set and a unit-month got as far as its log, writes the PDF at
    // the result's `relatorio` (inside the staging folder, before it is put in place); an
    // exception it throws is kept in `falhaRelatorio` and does not fail the unit-month.
    std::vector<ResultadoUnidadeMes> gerar(
        const PedidoLote& pedido, std::stop_token parada, std::unique_ptr<database::Conexao> conexao = nullptr,
        std::function<void(const ResultadoUnidadeMes&, const LogErros&)> gravarRelatorio = {});

    // What the batch has read once for all its unit-months (court tables, sources): a
    // load counter shows it is once per batch.
    const CacheExecucao& compartilhado() const { return *cache_; }

private:
    AmbienteGeracao amb_;
    FrenteLote& frente_;
    std::shared_ptr<CacheExecucao> cache_;
};

// The exit status of a batch: 130 when it was cancelled, else 2 when a unit-month was
// refused or failed, else 1 when one has error rows, else 0.
int codigoSaidaLote(const std::vector<ResultadoUnidadeMes>& resultados);

// Name of the outcome for tables and JSON: "sucesso", "com_erros", "cancelado",
// "recusado", "falhou".
const char* nomeDesfecho(DesfechoGeracao d);

}  // namespace siga::generation
