#include "generation/lote.h"

namespace siga::generation {

std::optional<std::vector<Mes>> lerMesesLote(std::string_view) { return std::nullopt; }
std::string pastaDoMes(const Mes& mes) { return mes.doisDigitos(); }
std::vector<UnidadeLote> unidadesDoLote(database::Transacao&) { return {}; }
std::optional<std::vector<UnidadeLote>> unidadesDaLista(database::Transacao&, std::string_view) { return {}; }
std::string mensagens::unidadeSemEntidade(std::string_view u) { return std::string(u); }
std::string mensagens::pastaNaoSubstituida(std::string_view p, std::string_view) { return std::string(p); }

GeracaoLote::GeracaoLote(AmbienteGeracao ambiente, FrenteLote& frente)
    : amb_(std::move(ambiente)), frente_(frente), cache_(std::make_shared<CacheExecucao>()) {}

std::vector<ResultadoUnidadeMes> GeracaoLote::gerar(const PedidoLote&, std::stop_token,
                                                    std::unique_ptr<database::Conexao>,
                                                    std::function<void(const ResultadoUnidadeMes&, const LogErros&)>) {
    return {};
}

int codigoSaidaLote(const std::vector<ResultadoUnidadeMes>&) { return 0; }
const char* nomeDesfecho(DesfechoGeracao) { return "falhou"; }

}  // namespace siga::generation
