#pragma once
// "Acerta Informações Gerais para Importação": the send date (DT_INSERIR) of one programme,
// action, budget unit or expense record (ficha) becomes the first day of a reference month
// of the exercise, so that the court receives the record in that month's files.
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"
#include "utilities/consulta.h"

namespace siga::utilities {

enum class GrupoAcerto { Programa, Acao, Unidade, Ficha };

namespace textos_acerto {
inline constexpr const char* TITULO_TELA = "Acerta Informações Gerais para Importação";
inline constexpr const char* TITULO = "ATENÇÃO";
inline constexpr const char* ROTULO_REFERENCIA = "Selecione a Referência que Deseja Importar no SIGA";
inline constexpr const char* TOPICO_AJUDA = "::/IDH_Topic140.htm";
inline constexpr const char* SEM_REFERENCIA = "Selecione um Referência Antes de Executar ...";
inline constexpr const char* SUCESSO = "Operação Efetuada Com Sucesso!";
inline constexpr const char* ERRO = "Ocorreram Alguns Erros, Operação Cancelada";
inline constexpr const char* FICHA_INVALIDA =
    "A Ficha deve ter só dígitos (no máximo 2147483647). Verifique o número digitado.";
}  // namespace textos_acerto

// What a group shows and says.
struct TextosGrupo {
    const char* grupo;         // caption of the group box
    const char* rotulo;        // label of the code box
    const char* semCodigo;     // the code box is empty
    const char* naoEncontrado; // no such record
};
const TextosGrupo& textosGrupo(GrupoAcerto g);

// The lookup of a group and the column whose value goes into the code box.
DefinicaoConsulta consultaDoGrupo(GrupoAcerto g);
const char* colunaCodigoDoGrupo(GrupoAcerto g);

// The twelve references "01.AAAA" .. "12.AAAA" of an exercise, only for the exercises
// 2007 to 2012 (empty otherwise: nothing can then be executed).
std::vector<std::string> referenciasDoExercicio(int exercicio);

// The exercise of the database: MEXER of the client record (0 when it is not a number).
int exercicioDaBase(database::Transacao& t);

struct ResultadoAcerto {
    enum class Situacao { SemReferencia, SemCodigo, CodigoInvalido, NaoEncontrado, Efetuado, Erro };
    Situacao situacao = Situacao::Erro;
    std::string mensagem;
    // The box has no title ("Digite ...", "Selecione ..."); the others are titled "ATENÇÃO".
    bool semTitulo = false;
    // The database's own message, when it failed.
    std::string detalhe;
};

class AcertoGeral {
public:
    explicit AcertoGeral(int exercicio);

    int exercicio() const { return exercicio_; }
    const std::vector<std::string>& referencias() const { return referencias_; }

    // "Executar" of a group: checks the reference (one of the exercise's) and the code,
    // looks the record up and sets its DT_INSERIR to the first day of the reference month,
    // committed on `con`. The code is only ever a bound parameter.
    ResultadoAcerto executar(database::Conexao& con, GrupoAcerto grupo, std::string_view referencia,
                             std::string_view codigo) const;

private:
    int exercicio_;
    std::vector<std::string> referencias_;
};

}  // namespace siga::utilities
