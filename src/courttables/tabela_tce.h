#pragma once
// A court code table (chart of accounts, revenue and expense specifications, resource
// sources) as the court publishes it: the columns CODIGO, DESCRICAO, TIPO, SEQ and ANO,
// as each table has them; any other column is loaded and kept.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "courttables/tabela.h"

namespace siga::courttables {

// A court table file of the court tables folder and the name the user reads when it is
// missing.
struct ArquivoTce {
    std::string_view arquivo;
    std::string_view nome;
};

inline constexpr ArquivoTce PLANO_CONTAS{"PLANO_CONTAS_2012_BA.XML", "ELENCO DE CONTA CONTÁBIL"};
inline constexpr ArquivoTce ESP_RECEITA{"ESP_RECEITA_2012_BA.XML", "ESPECIFICAÇÃO DA RECEITA"};
inline constexpr ArquivoTce ESP_DESPESA{"ESP_DESPESA_2012_BA.XML", "ESPECIFICAÇÃO DA DESPESA"};
inline constexpr ArquivoTce FONTE_RECURSO{"FONTE_RECURSO_2012_BA.XML", "FONTE DE RECURSO"};

// The four tables in the order a run checks that they are present.
inline constexpr std::array<ArquivoTce, 4> ARQUIVOS_TCE{FONTE_RECURSO, ESP_DESPESA, ESP_RECEITA,
                                                        PLANO_CONTAS};

// The conditions of the screens' filters; an empty or absent condition lets every row in.
struct FiltroTce {
    // "CODIGO = 'prefixo*'": codes that begin with the prefix (letter case counts).
    std::string prefixoCodigo;
    // "DESCRICAO LIKE '%texto%'": descriptions that contain the text, taken literally.
    std::string descricaoContem;
    // The "UPPER(DESCRICAO) LIKE" form: the text is found whatever its letter case.
    bool ignorarCaixa = true;
    // " SEQ = n".
    std::optional<std::int64_t> seq;
};

class TabelaTce {
public:
    TabelaTce() = default;
    // Throws ErroTabela when the table has no CODIGO column.
    explicit TabelaTce(Tabela tabela);

    // Loads a court table file; throws ErroPacoteDados naming the file when it is missing
    // or damaged, ErroTabela when it has no CODIGO column.
    static TabelaTce carregar(const std::filesystem::path& arquivo);
    // Loads a table whose classification the run relies on: a file without one of the
    // named columns throws ErroTabela naming the file and the column, instead of every
    // code reading as having no type.
    static TabelaTce carregar(const std::filesystem::path& arquivo, std::initializer_list<std::string_view> exigidas);

    const Tabela& tabela() const { return tabela_; }
    std::size_t tamanho() const { return tabela_.tamanho(); }
    bool vazia() const { return tabela_.vazia(); }

    // The named columns of a row; empty text (or nullopt) when null or when the table
    // does not have the column.
    std::string codigo(std::size_t linha) const;
    std::string descricao(std::size_t linha) const;
    std::string tipo(std::size_t linha) const;
    std::string ano(std::size_t linha) const;
    // nullopt also when the value is not an integer.
    std::optional<std::int64_t> seq(std::size_t linha) const;

    // The first row whose CODIGO is exactly the text (no trimming, letter case counts).
    // When CODIGO is an integer column, "01" finds the row of 1.
    std::optional<std::size_t> localizar(std::string_view codigo) const;
    bool contem(std::string_view codigo) const { return localizar(codigo).has_value(); }

    // Rows whose SEQ is the number, in table order.
    std::vector<std::size_t> filtrarPorSeq(std::int64_t seq) const;
    std::optional<std::size_t> localizarPorSeq(std::int64_t seq) const;
    std::vector<std::size_t> filtrarPorPrefixo(std::string_view prefixo) const;
    std::vector<std::size_t> filtrarPorDescricao(std::string_view texto, bool ignorarCaixa = true) const;
    // Rows meeting every condition of the filter, in table order.
    std::vector<std::size_t> filtrar(const FiltroTce& filtro) const;

    // Orders the rows by CODIGO (numerically when it is an integer column).
    void ordenarPorCodigo();

private:
    void indexar();
    std::string chaveCodigo(std::string_view codigo) const;

    Tabela tabela_;
    std::optional<std::size_t> campoCodigo_, campoDescricao_, campoTipo_, campoSeq_, campoAno_;
    bool codigoInteiro_ = false;
    std::unordered_map<std::string, std::size_t> porCodigo_;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> porSeq_;
    std::vector<std::string> descricoesMaiusculas_;
};

}  // namespace siga::courttables
