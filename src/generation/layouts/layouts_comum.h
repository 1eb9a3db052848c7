#pragma once
// What the court files' code shares: the run's values every record repeats, the view of
// a selection's row through columns resolved once, the file being written with its own
// description, the walk over a selection, and the blocks that register a file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "courttables/tabela.h"
#include "database/conexao.h"
#include "database/erro.h"
#include "database/valor.h"
#include "format/funcoes.h"
#include "generation/geracao.h"
#include "generation/layouts/layouts.h"

namespace siga::generation::layouts {

// The run's values as the records write them.
struct Comum {
    std::string ano;          // exercise year of the reference month, "2012"
    std::string mes;          // "01" .. "12"
    std::string unidade;      // managing unit code as typed
    std::string cpf;          // the responsible official's CPF as typed
    std::string dataMandato;  // "Dt Ini. Mandato:" as typed

    static Comum de(const ContextoGeracao& ctx) {
        return Comum{ctx.periodo.ano, ctx.periodo.mes, ctx.parametros.unidade, ctx.parametros.cpf,
                     ctx.parametros.dataMandato};
    }
};

// A whole number written in a text column (a court sequence, a year), or nullopt.
using courttables::inteiroDeTexto;

// Null, empty or only spaces.
inline bool EM_BRANCO_OU_NULO(const database::Valor& v) { return v.nulo() || format::EM_BRANCO(v.texto()); }

class LinhaSelecao;

// A column a file reads from its selection, declared as a member of the file's row view
// and resolved once when the statement is prepared.
class Col {
public:
    Col(LinhaSelecao* dono, const char* nome);
    Col(const Col&) = delete;
    Col& operator=(const Col&) = delete;

    const char* nome() const { return nome_; }
    // The current row's value.
    const database::Valor& valor() const;
    // Its text with CR and LF removed: a line break typed in the accounting system never
    // reaches a record, and is gone before the field's own steps (LIMPA_TEXTO ...) run.
    std::string texto() const;
    bool nulo() const { return valor().nulo(); }
    format::Data data() const { return valor().data(); }

private:
    friend class LinhaSelecao;
    const LinhaSelecao* dono_;
    const char* nome_;
    database::Coluna coluna_;
};

// The row view of a file: a struct deriving from it declares its columns as `Col`
// members (`Col BALCO{this, "BALCO"};`) and, beside them, what the file's rules work out
// for the row. `vincular` resolves every declared column on the prepared statement.
class LinhaSelecao {
public:
    LinhaSelecao() = default;
    LinhaSelecao(const LinhaSelecao&) = delete;
    LinhaSelecao& operator=(const LinhaSelecao&) = delete;

    // Throws database::ErroBanco naming the first declared column the statement does not
    // return: before any row is read.
    void vincular(const database::Comando& q);
    const std::vector<const Col*>& colunas() const { return colunas_; }

    const Comum* c = nullptr;

private:
    friend class Col;
    std::vector<Col*> colunasMutaveis_;
    std::vector<const Col*> colunas_;
    const database::Comando* q_ = nullptr;
};

inline Col::Col(LinhaSelecao* dono, const char* nome) : dono_(dono), nome_(nome) {
    dono->colunasMutaveis_.push_back(this);
    dono->colunas_.push_back(this);
}

inline const database::Valor& Col::valor() const { return (*dono_->q_)[coluna_]; }
inline std::string Col::texto() const { return format::TIRA_ENTER(valor().texto()); }

inline void LinhaSelecao::vincular(const database::Comando& q) {
    for (Col* col : colunasMutaveis_) col->coluna_ = q.coluna(col->nome_);
    q_ = &q;
}

// A selection whose columns are read through the row view `L`; the file's registration
// (`produzido`) gives it the file's number.
template <class L>
Selecao selecao(std::string sql, std::function<std::vector<database::Valor>(const ContextoGeracao&)> parametros,
                std::function<bool(const ContextoGeracao&)> vale = {}) {
    return Selecao{0, std::move(sql), std::move(parametros), std::move(vale), [](const database::Comando& q) {
                       L linha;
                       linha.vincular(q);
                   }};
}

// The file being written, with its own description: `detalhe(linha)`.
template <class L>
class SaidaArquivo {
public:
    SaidaArquivo(ArquivoEmGeracao& a, const DescricaoArquivo<L>& d) : a_(a), d_(d) {}

    void iniciar(int maximo = 0) { a_.iniciar(maximo); }
    bool iniciado() const { return a_.iniciado(); }
    void detalhe(const L& linha) { a_.detalhe(d_, linha); }
    void escreve(const L& linha) { a_.escreve(d_, linha); }
    void avancar() { a_.avancar(); }
    void linhaLida() { a_.linhaLida(); }
    void contarLinhas(int n, bool ultima = false) { a_.contarLinhas(n, ultima); }
    void novaParte(const std::string& nome) { a_.novaParte(nome); }
    void erro(std::string_view tipo, std::string_view id, std::string_view erro, std::string_view solucao) {
        a_.erro(tipo, id, erro, solucao);
    }
    std::string valor(const database::Valor& v, int largura, std::string_view campo, std::string_view chave) {
        return a_.valor(v, largura, campo, chave);
    }
    ArquivoEmGeracao& arquivo() { return a_; }
    const Passo& passo() const { return a_.passo(); }
    // The file's selection of that index, as its registration lists them.
    const Selecao& selecao(std::size_t i = 0) const { return a_.passo().selecoes.at(i); }
    const DescricaoArquivo<L>& descricao() const { return d_; }

private:
    ArquivoEmGeracao& a_;
    const DescricaoArquivo<L>& d_;
};

// Reads a file's selection through its row view: the columns are resolved when the
// statement is prepared (a column it does not return fails there, naming the file), and
// `porLinha` runs for every row; "Cancelar" is looked at every few hundred rows.
template <class L, class Saida, class F>
void lerSelecao(ContextoGeracao& ctx, Saida& arq, const Selecao& s, L& linha, F&& porLinha) {
    database::Comando q(ctx.transacao, s.sql);
    try {
        linha.vincular(q);
    } catch (const database::ErroBanco& e) {
        throw database::ErroBanco("Arquivo " + std::to_string(s.numero) + ": " + e.what(), e.codigoSql(),
                                  e.codigoGds());
    }
    q.abrir(s.parametros(ctx));
    while (q.proxima()) {
        porLinha(linha);
        arq.linhaLida();
    }
}

// Walks a file's selection: the file is started (its header written) at the first row,
// so a selection without rows leaves no file.
template <class L, class F>
void percorrer(ContextoGeracao& ctx, SaidaArquivo<L>& arq, const Selecao& s, L& linha, F&& porLinha) {
    lerSelecao(ctx, arq, s, linha, [&](L& l) {
        if (!arq.iniciado()) arq.iniciar();
        porLinha(l);
    });
}

// Walks the file's (first) selection through a row view that sees the run's values:
// `porLinha` works out and writes each row's record.
template <class L, class F>
void paraCadaLinha(ContextoGeracao& ctx, SaidaArquivo<L>& arq, F&& porLinha) {
    const Comum comum = Comum::de(ctx);
    L l;
    l.c = &comum;
    percorrer(ctx, arq, arq.selecao(), l, std::forward<F>(porLinha));
}

// A file whose records map its selection's rows one to one.
template <class L>
void registroPorLinha(ContextoGeracao& ctx, SaidaArquivo<L>& arq) {
    paraCadaLinha(ctx, arq, [&](L& l) { arq.detalhe(l); });
}

// The bound values most selections take from the run.
inline std::vector<database::Valor> semParametros(const ContextoGeracao&) { return {}; }
inline std::vector<database::Valor> unidade(const ContextoGeracao& ctx) { return {database::Valor(ctx.unidade)}; }
inline std::vector<database::Valor> unidadeDuasVezes(const ContextoGeracao& ctx) {
    return {database::Valor(ctx.unidade), database::Valor(ctx.unidade)};
}
// The period's first and last days.
inline std::vector<database::Valor> limitesDoPeriodo(const ContextoGeracao& ctx) {
    return {database::Valor(ctx.periodo.inicio), database::Valor(ctx.periodo.fim)};
}
// The managing unit, then the period's first and last days; and the other way round.
inline std::vector<database::Valor> unidadeEPeriodo(const ContextoGeracao& ctx) {
    return {database::Valor(ctx.unidade), database::Valor(ctx.periodo.inicio), database::Valor(ctx.periodo.fim)};
}
inline std::vector<database::Valor> periodoEUnidade(const ContextoGeracao& ctx) {
    return {database::Valor(ctx.periodo.inicio), database::Valor(ctx.periodo.fim), database::Valor(ctx.unidade)};
}
// A statement of two halves, each filtering on the managing unit and the period.
inline std::vector<database::Valor> unidadeEPeriodoDuasVezes(const ContextoGeracao& ctx) {
    auto v = unidadeEPeriodo(ctx);
    const auto w = unidadeEPeriodo(ctx);
    v.insert(v.end(), w.begin(), w.end());
    return v;
}
// The period's last day, then the managing unit (a procedure that takes the day first).
inline std::vector<database::Valor> fimEUnidade(const ContextoGeracao& ctx) {
    return {database::Valor(ctx.periodo.fim), database::Valor(ctx.unidade)};
}

// One court file's registration: what the status list, the step table and the writer
// need, its detail record, its selections and its code, in one block.
template <class L>
struct DefinicaoArquivo {
    int numero = 0;
    const char* rotulo = "";       // "002. CONTA CONTÁBIL"
    const char* nomeArquivo = "";  // "ContaCont.txt"
    const char* tag = "";          // "ContaCont"
    bool inicial = false;          // sent in January runs only
    int comprimentoRegistro = 0;
    std::vector<CampoTce<L>> campos;
    std::function<std::string(const L&)> chave = {};
    std::vector<Selecao> selecoes = {};
    std::function<void(ContextoGeracao&, SaidaArquivo<L>&)> gerar = {};
    bool emPartes = false;  // a long file goes in parts (nomeDaParte)
};

// The step of a produced file.
template <class L>
Passo produzido(DefinicaoArquivo<L> d) {
    auto descricao = std::make_shared<DescricaoArquivo<L>>(
        DescricaoArquivo<L>{d.comprimentoRegistro, std::move(d.campos), std::move(d.chave)});
    Passo p;
    p.numero = d.numero;
    p.rotulo = d.rotulo;
    p.nomeArquivo = d.nomeArquivo;
    p.tag = d.tag;
    p.tipo = TipoPasso::Produzido;
    p.inicial = d.inicial;
    p.emPartes = d.emPartes;
    p.comprimentoRegistro = d.comprimentoRegistro;
    p.campos = formaDosCampos(*descricao);
    p.selecoes = std::move(d.selecoes);
    for (Selecao& s : p.selecoes) s.numero = d.numero;
    p.gerar = [descricao, gerar = std::move(d.gerar)](ContextoGeracao& ctx, ArquivoEmGeracao& a) {
        SaidaArquivo<L> saida(a, *descricao);
        gerar(ctx, saida);
    };
    return p;
}

// The step of a file this layout version never produces: a status row, no file.
inline Passo naoProduzido(int numero, const char* rotulo, const char* nomeArquivo, bool inicial,
                          int avancoGeral = 1) {
    Passo p;
    p.numero = numero;
    p.rotulo = rotulo;
    p.nomeArquivo = nomeArquivo;
    p.tipo = TipoPasso::NaoProduzido;
    p.inicial = inicial;
    p.avancoGeral = avancoGeral;
    return p;
}

// Flags of the registrations.
inline constexpr bool INICIAL = true;  // sent in January runs only
inline constexpr bool SEMPRE = false;  // sent every month

// Field builders used across the files.
template <class L>
using Campo = CampoTce<L>;

}  // namespace siga::generation::layouts
