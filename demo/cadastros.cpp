// The registers of the municipality: the Prefeitura, its entities and resource sources, the
// court-related chart of accounts, the organs and budget units, and the local chart of
// each entity.
#include "construtor.h"

namespace siga::demo {

namespace {

// The Prefeitura, its entities and the resource sources.
void inserirEntidades(Transacao& t, Gravador& exec, int ano) {
    {
        Comando c(t, "INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC, CIDADE, UF) VALUES (?, ?, ?, ?, ?, ?)");
        exec(c, {std::to_string(ano), "PREFEITURA MUNICIPAL DE SANTA LUZIA DO SUL", "PRAÇA DA MATRIZ, 1 - CENTRO",
                 "13.927.801/0001-03", "SANTA LUZIA DO SUL", "BA"});
    }
    {
        Comando c(t, "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO, CNPJ) VALUES (?, ?, ?, ?, ?)");
        for (const Ent& e : entidades())
            exec(c, {e.empresa, e.nome, e.codaudesp ? Valor(e.codaudesp) : Valor(), std::to_string(e.empresa),
                     e.cnpj});
    }
    {
        Comando c(t, "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES (?, ?, ?, ?)");
        for (const Fonte& f : fontes())
            exec(c, {f.local, f.descricao, f.tipo, f.tce >= 0 ? Valor(std::to_string(f.tce)) : Valor()});
    }
}

// Chart of accounts of the court-related plan, with the expense accounts the budget lines
// are related to.
void inserirPlanoContasTce(Transacao& t, Gravador& exec, const std::vector<Conta>& plano) {
    std::vector<Conta> todas = plano;
    for (const Conta& k : contasDespesa()) todas.push_back(k);
    Comando c(t,
              "INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, SEQ_TCE, TIPO, GRUPO, D_C, N1, N2, N3, N4, N5, "
              "N6, N7) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Conta& k : todas) {
        const bool relacionada = k.seq > 0;
        std::vector<Valor> v = {k.balco, k.titulo, relacionada ? Valor(k.codigoTce) : Valor(),
                                relacionada ? Valor(std::to_string(k.seq)) : Valor(), std::string(1, k.tipo),
                                std::string(1, k.grupo), std::string(1, k.dc)};
        std::vector<std::string> anc = ancestrais(k.balco, todas);
        for (std::size_t n = 0; n < 7; ++n) v.push_back(n < anc.size() ? Valor(anc[n]) : Valor());
        exec(c, v);
    }
}

}  // namespace

void inserirMunicipio(Transacao& t, Gravador& exec, const OpcoesDemo& op, const std::vector<Conta>& plano) {
    inserirEntidades(t, exec, op.ano);
    inserirPlanoContasTce(t, exec, plano);
}

// Organs and budget units.
void inserirOrgaosUnidades(Transacao& t, Gravador& exec) {
    Comando co(t, "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES (?, ?, ?)");
    exec(co, {"01", "01", "CÂMARA MUNICIPAL"});
    exec(co, {"02", "02", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"});
    exec(co, {"02", "03", "SECRETARIA MUNICIPAL DE EDUCAÇÃO"});
    exec(co, {"02", "04", "SECRETARIA MUNICIPAL DE SAÚDE"});
    exec(co, {"02", "05", "SECRETARIA MUNICIPAL DE OBRAS E SERVIÇOS PÚBLICOS"});
    exec(co, {"02", "06", "ENCARGOS GERAIS DO MUNICÍPIO"});
    Comando cu(t, "INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES (?, ?, ?, ?, ?)");
    for (const UnidadeOrc& u : unidadesOrcamentarias()) exec(cu, {codloDe(u), u.poder, u.orgao, u.unidade, u.nome});
}

// The local chart of each entity as the send-date screen of the accounting accounts shows
// it (CONPLA_ORLA, read by no court file): dates before, at and after the exercise's first
// month, and one account not yet dated.
void inserirElencoOrla(Conexao& con, int ano) {
    struct C {
        const char* balco;
        const char* titulo;
        const char* dc;
        Data data;
    };
    const C contas[] = {
        {"111101", "CAIXA", "D", Data(ano, 1, 15)},
        {"111201", "BANCOS CONTA MOVIMENTO", "D", Data(ano - 1, 3, 3)},
        {"111202", "BANCOS CONTA VINCULADA", "D", Data(ano, 2, 1)},
        {"112101", "CRÉDITOS TRIBUTÁRIOS A RECEBER", "D", Data()},
        {"211101", "SALÁRIOS E REMUNERAÇÕES A PAGAR", "C", Data(ano, 1, 1)},
        {"213101", "FORNECEDORES NACIONAIS", "C", Data(ano, 3, 1)},
    };
    Transacao t(con);
    Comando c(t, "INSERT INTO CONPLA_ORLA (EMPRESA, BALCO, TITCO, D_C, TIPO, DT_INSERIR) VALUES (?, ?, ?, ?, 'A', ?)");
    for (const Ent& e : entidades())
        for (const C& k : contas) c.executar({e.empresa, k.balco, k.titulo, k.dc, Valor(k.data)});
    t.commit();
}

}  // namespace siga::demo
