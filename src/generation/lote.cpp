/*
 * Runs the generation for a batch of managing units and months. lerMesesLote and unidadesDaLista
 * read the typed lists, and unidadesDoLote builds the default unit list from the entities.
 * GeracaoLote::gerar first finds once what would refuse every unit-month: the batch reservation,
 * the connection and the base folder. It then runs one GeracaoTxt per unit-month into a hidden
 * staging folder and moves that folder into place by rename, reporting each pair to the batch
 * front end through FrenteDaUnidadeMes. The collected results give the process exit code through
 * codigoSaidaLote.
 */
#include "generation/lote.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "courttables/tabela.h"
#include "format/funcoes.h"
#include "generation/entidades.h"
#include "platform/erro_sistema.h"
#include "settings/caminhos_utf8.h"

namespace fs = std::filesystem;

namespace siga::generation {

namespace {

// Splits on the separator and trims each piece, so "1, 3-5" gives "1" and "3-5". There is always
// at least one piece: empty text gives one empty piece, and two separators in a row give an empty
// piece between them.
std::vector<std::string_view> partes(std::string_view texto, char separador) {
    std::vector<std::string_view> v;
    std::size_t i = 0;
    for (;;) {
        const auto j = texto.find(separador, i);
        v.push_back(format::apara(texto.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i)));
        if (j == std::string_view::npos) return v;
        i = j + 1;
    }
}

// The search resumes after the inserted text, so a replacement that contains `de` is not scanned
// again. An empty `de` would match everywhere and loop forever, so it leaves the text unchanged.
void trocarTodos(std::string& s, const std::string& de, const std::string& para) {
    if (de.empty()) return;
    for (std::size_t i = s.find(de); i != std::string::npos; i = s.find(de, i + para.size()))
        s.replace(i, de.size(), para);
}

}  // namespace

// The months come back sorted and without duplicates. For example, "12,1-3,2" gives 1, 2, 3 and
// 12. A piece without '-' has one limit, so it is both start and end. A bad month number or a
// range whose end comes before its start refuses the whole text.
std::optional<std::vector<Mes>> lerMesesLote(std::string_view texto) {
    std::set<int> meses;
    for (std::string_view parte : partes(texto, ',')) {
        const auto limites = partes(parte, '-');
        // A piece with two dashes, such as "1-2-3", is refused rather than read as a range.
        if (limites.size() > 2) return std::nullopt;
        const auto inicio = Mes::doNumero(limites.front());
        const auto fim = Mes::doNumero(limites.back());
        if (!inicio || !fim || fim->numero() < inicio->numero()) return std::nullopt;
        for (int m = inicio->numero(); m <= fim->numero(); ++m) meses.insert(m);
    }
    std::vector<Mes> v;
    for (int m : meses) v.push_back(*Mes::de(m));
    return v;
}

std::string pastaDoMes(const Mes& mes) { return mes.doisDigitos(); }

std::vector<UnidadeLote> unidadesDoLote(database::Transacao& t) {
    // Numeric codes by number; a code that is no number (the run refuses it, saying
    // why) after them, by text.
    std::map<std::int64_t, UnidadeLote> numericas;
    std::map<std::string, UnidadeLote> outras;
    for (const auto& e : database::listaEntidades(t)) {
        if (format::EM_BRANCO(e.CODAUDESP)) continue;
        if (const auto u = UnidadeGestora::de(e.CODAUDESP)) {
            // Codes are compared by number, so "01" and "1" name the same unit. Once a number
            // holds an entry, later entities with that number are passed over.
            if (numericas.count(u->numero())) continue;
            // The entity a single run of this unit takes.
            if (const auto escolhida = database::entidadeDaUnidade(t, u->numero()))
                numericas.emplace(u->numero(),
                                  UnidadeLote{escolhida->CODAUDESP, escolhida->EMPRESA, escolhida->NOME});
        } else {
            // Here the exact text is the key, and emplace keeps the first entity seen for it.
            outras.emplace(e.CODAUDESP, UnidadeLote{e.CODAUDESP, e.EMPRESA, e.NOME});
        }
    }
    std::vector<UnidadeLote> v;
    // Numeric units come first in numeric order, then the rest in text order.
    for (auto& [_, u] : numericas) v.push_back(std::move(u));
    for (auto& [_, u] : outras) v.push_back(std::move(u));
    return v;
}

// An empty piece refuses the list, for example "1,,2", a trailing comma or empty text. A code with
// no entity is kept with empty entity and name, so the run refuses that pair later with
// unidadeSemEntidade.
std::optional<std::vector<UnidadeLote>> unidadesDaLista(database::Transacao& t, std::string_view texto) {
    std::vector<UnidadeLote> v;
    std::set<std::string> vistas;
    for (std::string_view parte : partes(texto, ',')) {
        if (parte.empty()) return std::nullopt;
        UnidadeLote u{std::string(parte), {}, {}};
        if (const auto e = entidadeDaUnidade(t, parte)) u = UnidadeLote{e->CODAUDESP, e->EMPRESA, e->NOME};
        // Duplicates are dropped by the code stored after the lookup. Two spellings that resolve
        // to the same entity's code therefore count once, in first-seen order.
        if (vistas.insert(u.unidade).second) v.push_back(std::move(u));
    }
    return v;
}

std::string mensagens::unidadeSemEntidade(std::string_view unidade) {
    // The "\r" characters break the message into lines for the menu path it names.
    return "Nenhuma entidade contábil tem a Unidade Gestora \"" + std::string(unidade) +
           "\".\rRelacione-a no Menu:\r   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades "
           "Contábeis (ORLA - SIGFIS)";
}

std::string mensagens::pastaNaoSubstituida(std::string_view pasta, std::string_view causa) {
    return "Os arquivos gerados não puderam ser postos na pasta \"" + std::string(pasta) + "\" (" +
           std::string(causa) + "); a pasta ficou como estava.";
}

// The first Cancelado returns 130 at once, ignoring any later results. Recusado and Falhou give 2,
// and ComErros gives at least 1. For example, ComErros, Falhou, Sucesso gives 2, while ComErros,
// Cancelado gives 130. No results, or only Sucesso, gives 0.
int codigoSaidaLote(const std::vector<ResultadoUnidadeMes>& resultados) {
    int codigo = 0;
    for (const auto& r : resultados) {
        switch (r.desfecho) {
            case DesfechoGeracao::Cancelado: return 130;
            case DesfechoGeracao::Recusado:
            case DesfechoGeracao::Falhou: codigo = 2; break;
            case DesfechoGeracao::ComErros: codigo = std::max(codigo, 1); break;
            case DesfechoGeracao::Sucesso: break;
        }
    }
    return codigo;
}

const char* nomeDesfecho(DesfechoGeracao d) {
    switch (d) {
        case DesfechoGeracao::Sucesso: return "sucesso";
        case DesfechoGeracao::ComErros: return "com_erros";
        case DesfechoGeracao::Cancelado: return "cancelado";
        case DesfechoGeracao::Recusado: return "recusado";
        case DesfechoGeracao::Falhou: return "falhou";
    }
    // Reached only for a value outside the named enumerators.
    return "falhou";
}

namespace {

// The single run's front end inside a batch: every call goes to the batch's front end,
// with the staging folder's name read as the folder the files end up in.
class FrenteDaUnidadeMes : public FrenteGeracao {
public:
    FrenteDaUnidadeMes(FrenteLote& f, std::string provisoria, std::string definitiva)
        : f_(f), provisoria_(std::move(provisoria)), definitiva_(std::move(definitiva)) {}

    // Replaces every occurrence of the staging folder's path text with the final folder's path.
    std::string traduzir(std::string s) const {
        trocarTodos(s, provisoria_, definitiva_);
        return s;
    }
    void mensagem(Mensagem m) override {
        m.texto = traduzir(std::move(m.texto));
        f_.mensagem(std::move(m));
    }
    // Questions, labels and progress pass through unchanged. Only message text and a status line's
    // path are rewritten.
    std::size_t perguntar(Pergunta p) override { return f_.perguntar(std::move(p)); }
    void rotuloStatus(std::string r) override { f_.rotuloStatus(std::move(r)); }
    void progresso(Progresso p) override { f_.progresso(p); }
    void statusAlterado(std::optional<std::size_t> i, std::optional<LinhaStatus> l) override {
        if (l) l->caminho = traduzir(std::move(l->caminho));
        f_.statusAlterado(i, std::move(l));
    }
    void erroRegistrado(LinhaErro l) override { f_.erroRegistrado(std::move(l)); }
    void execucaoIniciada() override { f_.execucaoIniciada(); }
    void linhasTratadas(int n) override { f_.linhasTratadas(n); }

private:
    FrenteLote& f_;
    std::string provisoria_, definitiva_;
};

std::string causaDe(const std::error_code& ec) { return platform::descricaoErroSistema(ec); }

// Removes a folder and all in it; says nothing when it cannot (a staging folder left by
// a failure is removed again by the next batch of that unit-month).
void removerPasta(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
}

}  // namespace

// One cache per batch, handed to every unit-month run as cacheLote, so all runs of this batch
// share it.
GeracaoLote::GeracaoLote(AmbienteGeracao ambiente, FrenteLote& frente)
    : amb_(std::move(ambiente)), frente_(frente), cache_(std::make_shared<CacheExecucao>()) {}

std::vector<ResultadoUnidadeMes> GeracaoLote::gerar(
    const PedidoLote& pedido, std::stop_token parada, std::unique_ptr<database::Conexao> con,
    std::function<void(const ResultadoUnidadeMes&, const LogErros&)> gravarRelatorio) {
    std::vector<ResultadoUnidadeMes> resultados;
    // The count of all unit-month pairs, sent with each start notice. Index i counts every pair,
    // including cancelled and refused ones.
    const std::size_t total = pedido.unidades.size() * pedido.meses.size();
    resultados.reserve(total);

    // What refuses every unit-month alike is found once: another run in progress, the
    // attachment, the base folder.
    std::optional<std::pair<DesfechoGeracao, std::string>> recusaGeral;
    // The reservation is held for the whole call. When it cannot be had, every pair is refused
    // with JA_EM_ANDAMENTO.
    const ReservaDeLote reserva;
    if (!reserva.ok()) {
        recusaGeral.emplace(DesfechoGeracao::Recusado, mensagens::JA_EM_ANDAMENTO);
    } else {
        try {
            // The connection passed in is reused while it is connected; otherwise a new one is
            // opened from the environment. A failure here fails every pair.
            if (!con || !con->conectada()) con = std::make_unique<database::Conexao>(amb_.conexao);
        } catch (const std::exception& e) {
            recusaGeral.emplace(DesfechoGeracao::Falhou,
                                std::string("Não foi possível conectar à base de dados para a geração: ") + e.what());
        }
    }
    const fs::path base = settings::caminhoDeUtf8(pedido.comuns.pastaSaida);
    if (!recusaGeral) {
        std::error_code ec;
        if (format::EM_BRANCO(pedido.comuns.pastaSaida)) {
            recusaGeral.emplace(DesfechoGeracao::Recusado, mensagens::CAMINHO_INVALIDO);
        } else if (!fs::is_directory(base, ec)) {
            // As the single run: only the last folder of the path is created.
            std::error_code criar;
            fs::create_directory(base, criar);
            // When the parent folder is missing, the cause names it. Otherwise the cause comes
            // from the creation error, or is file_exists when creation reported none but the path
            // is still not a folder.
            if (!fs::is_directory(base, ec)) {
                const fs::path acima = base.parent_path();
                std::string causa;
                if (!acima.empty() && !fs::exists(acima, ec))
                    causa = "a pasta \"" + settings::utf8DeCaminho(acima) +
                            "\" também não existe; só a última pasta do caminho é criada";
                else
                    causa = causaDe(criar ? criar : std::make_error_code(std::errc::file_exists));
                recusaGeral.emplace(DesfechoGeracao::Recusado,
                                    mensagens::pastaNaoCriada(pedido.comuns.pastaSaida, causa));
            }
        }
    }

    std::size_t indice = 0;
    for (const UnidadeLote& unidade : pedido.unidades) {
        for (const Mes& mes : pedido.meses) {
            ResultadoUnidadeMes r;
            r.unidade = unidade;
            r.mes = mes;
            const std::size_t i = indice++;
            auto concluir = [&] {
                frente_.unidadeMesConcluida(i, r);
                resultados.push_back(r);
            };
            // After a stop request, each remaining pair is reported as cancelled without being
            // started, and its `iniciada` stays false.
            if (parada.stop_requested()) {
                r.desfecho = DesfechoGeracao::Cancelado;
                r.motivo = mensagens::LOTE_NAO_INICIADO;
                concluir();
                continue;
            }
            r.iniciada = true;
            frente_.unidadeMesIniciada(i, total, unidade, mes);
            // Refusals come after unidadeMesIniciada, so the front end sees each of these pairs
            // both start and end.
            if (recusaGeral) {
                r.desfecho = recusaGeral->first;
                r.motivo = recusaGeral->second;
                concluir();
                continue;
            }
            if (unidade.entidade.empty()) {
                r.desfecho = DesfechoGeracao::Recusado;
                r.motivo = mensagens::unidadeSemEntidade(unidade.unidade);
                concluir();
                continue;
            }
            const auto codigo = UnidadeGestora::de(unidade.unidade);
            if (!codigo) {
                r.desfecho = DesfechoGeracao::Recusado;
                r.motivo = mensagens::UNIDADE_NAO_NUMERICA;
                concluir();
                continue;
            }

            // The layout is base/unit/MM for the final folder, base/unit/.MM.siga-lote for staging
            // and base/unit/.MM.siga-lote-antiga for the old folder set aside. The unit folder is
            // named after the trimmed code.
            const fs::path pastaUnidade = base / settings::caminhoDeUtf8(std::string(format::apara(codigo->texto())));
            const fs::path definitiva = pastaUnidade / pastaDoMes(mes);
            // Hidden and beside the final folder, so putting it in place is a rename.
            const fs::path provisoria = pastaUnidade / ("." + pastaDoMes(mes) + ".siga-lote");
            const fs::path antiga = pastaUnidade / ("." + pastaDoMes(mes) + ".siga-lote-antiga");
            {
                std::error_code ec;
                // An already existing unit folder leaves `ec` clear. The staging folder is always
                // made fresh, so nothing from an earlier attempt is mixed in.
                fs::create_directory(pastaUnidade, ec);
                removerPasta(provisoria);  // left by a batch that was killed
                if (!ec) fs::create_directory(provisoria, ec);
                if (ec) {
                    r.desfecho = DesfechoGeracao::Falhou;
                    r.motivo = mensagens::pastaNaoCriada(settings::utf8DeCaminho(provisoria), causaDe(ec));
                    removerPasta(provisoria);
                    concluir();
                    continue;
                }
            }

            EntradasDigitadas e = pedido.comuns;
            e.mes = mes.texto();
            e.unidade = unidade.unidade;
            e.entidade = unidade.entidade;
            e.nomeEntidade = unidade.nomeEntidade;
            e.pastaSaida = settings::utf8DeCaminho(provisoria);
            // Every row kept, so the files without data can be counted.
            e.somentePreenchidos = false;

            AmbienteGeracao a = amb_;
            // The staging folder also serves as the program folder, so the pair's LOG_ERROS.XML is
            // written there and moves with the folder.
            a.pastaPrograma = provisoria;  // the unit-month's own LOG_ERROS.XML
            a.guardarEntradas = false;
            a.cacheLote = cache_;
            FrenteDaUnidadeMes frente(frente_, e.pastaSaida, settings::utf8DeCaminho(definitiva));
            GeracaoTxt geracao(std::move(a), frente);
            // `con` is set here: a missing or failed connection would have set recusaGeral above.
            const ResultadoGeracao rg = geracao.gerar(e, parada, *con);

            r.desfecho = rg.desfecho;
            r.linhasErro = geracao.log().tamanho();
            for (const LinhaStatus& l : geracao.status().linhas()) {
                // Both Gerado and DadosIncorretos count as files written; SemInformacao counts as
                // a file without data.
                if (l.status == Situacao::Gerado || l.status == Situacao::DadosIncorretos) ++r.arquivosGravados;
                else if (l.status == Situacao::SemInformacao) ++r.arquivosSemDados;
            }
            // The counts are of a folder put in place: nothing of this one is kept.
            auto descartar = [&] {
                r.arquivosGravados = r.arquivosSemDados = 0;
                r.linhasErro = 0;
                removerPasta(provisoria);
            };
            // Any outcome other than Sucesso or ComErros discards the staging folder. The final
            // folder is left as it was, and only a non-cancelled message has its paths translated.
            if (rg.desfecho != DesfechoGeracao::Sucesso && rg.desfecho != DesfechoGeracao::ComErros) {
                if (rg.desfecho != DesfechoGeracao::Cancelado) r.motivo = frente.traduzir(rg.mensagem.texto);
                else r.motivo = rg.mensagem.texto;
                descartar();
                concluir();
                continue;
            }

            // The report is written inside the staging folder, so it moves with the swap. A
            // failure is recorded in falhaRelatorio and does not stop the swap.
            if (!pedido.nomeRelatorio.empty() && gravarRelatorio) {
                r.relatorio = provisoria / settings::caminhoDeUtf8(pedido.nomeRelatorio);
                try {
                    gravarRelatorio(r, geracao.log());
                } catch (const std::exception& ex) {
                    r.falhaRelatorio = ex.what();
                    r.relatorio.clear();
                }
            }

            // In place: the old folder goes aside, the new one takes its name, the old
            // one goes. Should the rename fail, the old one comes back.
            std::error_code ec;
            // A leftover aside folder is removed first, so renaming the final folder to that name
            // is not blocked.
            removerPasta(antiga);
            const bool haviaAntiga = fs::exists(definitiva, ec);
            if (haviaAntiga) fs::rename(definitiva, antiga, ec);
            if (!ec) {
                fs::rename(provisoria, definitiva, ec);
                // When the new folder cannot take the name, the old one is renamed back. An error
                // from that rename back is not reported.
                if (ec && haviaAntiga) {
                    std::error_code volta;
                    fs::rename(antiga, definitiva, volta);
                }
            }
            if (ec) {
                r.desfecho = DesfechoGeracao::Falhou;
                r.motivo = mensagens::pastaNaoSubstituida(settings::utf8DeCaminho(definitiva), causaDe(ec));
                r.relatorio.clear();
                descartar();
                concluir();
                continue;
            }
            if (haviaAntiga) removerPasta(antiga);
            r.pasta = definitiva;
            // The log and report paths are rebased from staging to the final folder by their file
            // names.
            if (!rg.arquivoLog.empty()) r.logErros = definitiva / rg.arquivoLog.filename();
            if (!r.relatorio.empty()) r.relatorio = definitiva / r.relatorio.filename();
            concluir();
        }
    }
    return resultados;
}

}  // namespace siga::generation
