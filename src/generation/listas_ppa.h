#pragma once
// The multi-year plan (PPA) in force at a date, as three in-memory lists: its programmes
// (`CdsPrograma`), the indicators of a programme (`CdsMetasPPA`) and the actions of the
// programmes flagged for the budget guidelines law (`CdsAcao`). Files 003, 004 and 018
// read these lists instead of the plan tables, because plan rows count only under the
// amendment laws in force at the date.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"
#include "format/data.h"

namespace siga::generation {

struct ProgramaPpa {        // a row of CdsPrograma
    std::int64_t CODPROG = 0;
    std::string PROGRAMA;       // programme code (TABPROGRAMA), 4
    std::string NOMEPROGRAMA;   // 100
    std::string OBJETIVO;       // first 250 characters of TABPROGRAMA.OBJETIVO
    std::string JUSTIFICATIVA;  // first 250 characters of PPA_PROGRAMA.JUSTIF
    std::string LOCAL;          // power, organ and unit of the programme's first action
    std::optional<std::int64_t> EMPRESA;  // entity of the programme's first action
    double TOTALPROG = 0;       // the four yearly amounts of its actions, summed
};

struct MetaPpa {            // a row of CdsMetasPPA
    std::string CODPROG;        // the programme value the list was built for
    std::int64_t CODMETA = 0;
    std::string INDICADOR;      // 255
    std::string UNIDADEMEDIDA;  // 5
    double INDICER = 0;
    double INDICEF = 0;
    double ANO1 = 0, ANO2 = 0, ANO3 = 0, ANO4 = 0;
};

struct AcaoPpa {            // a row of CdsAcao
    std::int64_t CODACAO = 0;
    std::string PROJATIV;       // 4
    std::string NOME;           // 100
    std::string TIPOACAO;       // "1" .. "4" or empty
    std::string INDICADOR;      // 100
    std::string UNIDADEMEDIDA;  // 5
    std::string OPERACAO;       // not filled by the builder
};

// The plan-module flag columns of PPA_PROGRAMA a caller may name. Any other name is
// refused (std::invalid_argument), so no text reaches the statement as a column.
inline constexpr std::string_view MODULOS_PPA[] = {"PPA", "LDO", "LOA"};

// The action type of a project/activity code: first character "0" and second not "9":
// "3"; "1": "1"; "2": "2"; "9": "4"; "0" then "9": "4"; otherwise empty.
std::string tipoAcaoDoProjativ(std::string_view projativ);

// The builders. Each call empties its list and refills it; database errors go to the
// caller, the list then holding what was filled so far. Every value is bound; the
// statements run a fixed number of times whatever the number of programmes.
class ListasPpa {
public:
    explicit ListasPpa(database::Transacao& t) : t_(t) {}

    // Programmes of the plan in force at `data` whose module flag column is 'S'.
    void CARREGA_PROGRAMAS_PPA(std::string_view modulo, const format::Data& data);
    // Indicators of one programme in force at `data`. `programa` is the programme's key
    // (CODPROG of PPA_PROGRAMA), as text; it is copied into CODPROG of every row.
    void CARREGA_INDICADORES_PPA(std::string_view programa, const format::Data& data);
    // Actions of the programmes flagged for the budget guidelines law, in force on
    // 1 January of the exercise year (CADCLI.MEXER); the first action of a
    // project/activity code wins.
    void CARREGA_ACOES_PPA();

    const std::vector<ProgramaPpa>& CdsPrograma() const { return programas_; }
    const std::vector<MetaPpa>& CdsMetasPPA() const { return metas_; }
    const std::vector<AcaoPpa>& CdsAcao() const { return acoes_; }

private:
    database::Transacao& t_;
    std::vector<ProgramaPpa> programas_;
    std::vector<MetaPpa> metas_;
    std::vector<AcaoPpa> acoes_;
    // Indicators of every programme at one date, read once and answered per programme.
    struct CacheMetas;
    std::shared_ptr<CacheMetas> cacheMetas_;
};

}  // namespace siga::generation
