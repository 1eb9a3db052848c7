/*
 * Builds the installation's connection parameters from orla.ini, checks that the exercise's
 * database can be opened, and keeps the one connection that Tdm hands out. conexao runs that check
 * before each first opening and creates the connection only when the check passes. The query
 * methods all go through conexao, each in its own transaction.
 */
#include "database/tdm.h"

#include "settings/caminho.h"

namespace siga::database {

namespace {

Entidade entidadeDaLinha(const Linha& l) {
    Entidade e;
    e.empresa = l["EMPRESA"].inteiro();
    e.nome = l["NOME"].texto();
    // CODAUDESP is read only when the row carries it. qrEntidade selects just EMPRESA and NOME, so
    // its entities keep codaudesp empty.
    int i = l.indice("CODAUDESP");
    if (i >= 0) e.codaudesp = l[static_cast<std::size_t>(i)].texto();
    return e;
}

}  // namespace

std::string nomeArquivoBanco(const settings::OrlaIni& ini) { return "ORLA" + ini.ano + ".FDB"; }

ParametrosConexao parametrosInstalacao(const settings::OrlaIni& ini, std::string banco) {
    ParametrosConexao p;
    p.banco = std::move(banco);
    p.usuario = ini.usuario;
    p.senha = ini.senha;
    p.papel = ini.papel;
    p.biblioteca = ini.dll;
    p.charset = "WIN1252";
    p.dialeto = 3;
    return p;
}

bool TESTA_CONEXAO(const settings::OrlaIni& ini, std::string_view arquivo, std::string_view tipo,
                   std::string* causa, bool* emUso) {
    if (emUso) *emUso = false;
    std::string t(tipo);
    // Only the first D or d becomes B, so the kind "D" reads CAMINHO(ini, "B").
    std::size_t d = t.find_first_of("Dd");
    if (d != std::string::npos) t[d] = 'B';
    try {
        std::string banco = settings::CAMINHO(ini, t) + std::string(arquivo);
        return testarConexao(parametrosInstalacao(ini, banco), causa, emUso);
    } catch (const std::exception& e) {
        // An unreadable orla.ini value is a failed check too, never a crash.
        if (causa) *causa = e.what();
        return false;
    }
}

Tdm::Tdm(settings::OrlaIni ini) : ini_(std::move(ini)) {}

std::string Tdm::caminhoBanco() const { return settings::CAMINHO(ini_, "B") + nomeArquivoBanco(ini_); }

Conexao& Tdm::conexao() {
    if (!con_) {
        std::string causa;
        std::string banco;
        try {
            banco = caminhoBanco();
        } catch (const std::exception& e) {
            // When the path cannot be built, the error carries an empty database name, with the
            // reason as the cause.
            throw ErroBaseNaoEncontrada(std::string(), e.what());
        }
        bool emUso = false;
        if (!TESTA_CONEXAO(ini_, nomeArquivoBanco(ini_), "D", &causa, &emUso)) {
            // When another program holds the file, the cause text becomes the message itself and
            // the path is carried along with it.
            if (emUso) throw ErroBaseEmUso(causa, banco);
            throw ErroBaseNaoEncontrada(banco, causa);
        }
        // con_ is set only after the check has passed, so a failed call leaves it null and the
        // next call checks again.
        con_ = std::make_unique<Conexao>(parametrosInstalacao(ini_, banco));
    }
    return *con_;
}

void Tdm::fechar() { con_.reset(); }

Cliente Tdm::qrCliente() {
    Transacao t(conexao());
    Comando q(t, "SELECT * FROM CADCLI");
    q.abrir();
    Cliente c;
    // An empty CADCLI gives a Cliente with both fields empty.
    if (q.proxima()) {
        c.mexer = q["MEXER"].texto();
        c.clnt1 = q["CLNT1"].texto();
    }
    return c;
}

std::optional<Entidade> Tdm::qrEntidade(std::int64_t empresa) {
    Transacao t(conexao());
    Comando q(t, "select EMPRESA, NOME from TABEMPRESA WHERE EMPRESA = ?");
    q.abrir({empresa});
    if (!q.proxima()) return std::nullopt;
    return entidadeDaLinha(q.linha());
}

std::vector<Entidade> Tdm::CdsEntidade() {
    Transacao t(conexao());
    Comando q(t, "select * from tabempresa order by empresa ascending");
    q.abrir();
    std::vector<Entidade> r;
    while (q.proxima()) r.push_back(entidadeDaLinha(q.linha()));
    return r;
}

std::uint64_t Tdm::preencherCodigosTce() {
    std::uint64_t preenchidas = 0;
    Transacao t(conexao());
    for (const char* tabela : {"DESDIS", "RECDIS"}) {
        // Table names come from this fixed list, never from outside.
        Comando q(t, std::string("SELECT COUNT(*) AS TOT FROM ") + tabela + " WHERE COALESCE(COD_TCE, '') <> ''");
        q.abrir();
        // A table is filled only when its count of non-empty COD_TCE is zero. The row counts that
        // executar returns are summed: if 120 DESDIS rows are filled and RECDIS already has codes,
        // the result is 120. Both tables share one transaction, committed after both.
        if (q.proxima() && q["TOT"].inteiro() == 0)
            preenchidas += t.executar(std::string("UPDATE ") + tabela + " SET COD_TCE = BALCO_TCE");
    }
    t.commit();
    return preenchidas;
}

}  // namespace siga::database
