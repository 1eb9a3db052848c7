// The municipality's reference data: the court-related chart of accounts, the resource
// sources, the revenue items, the expense elements, the entities and the budget units.
#include <stdexcept>

#include "construtor.h"

namespace siga::demo {

// The court chart code of a local code: its digits grouped as the court writes them.
std::string codigoTceDe(const std::string& balco) {
    std::string d = balco;
    while (d.size() < 9) d += '0';
    // 1.1.1.1.1.01.00
    return d.substr(0, 1) + "." + d.substr(1, 1) + "." + d.substr(2, 1) + "." + d.substr(3, 1) + "." +
           d.substr(4, 1) + "." + d.substr(5, 2) + "." + d.substr(7, 2);
}

std::vector<Conta> planoDeContas() {
    struct C {
        const char* balco;
        const char* titulo;
        char tipo, grupo, dc;
        int primeiroMes = 1;
        const char* relacionadaA = nullptr;  // local code of the court account it was related to
    };
    static const C base[] = {
        {"1", "ATIVO", 'S', 'F', 'D'},
        {"11", "ATIVO CIRCULANTE", 'S', 'F', 'D'},
        {"111", "CAIXA E EQUIVALENTES DE CAIXA", 'S', 'F', 'D'},
        {"1111", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL", 'S', 'F', 'D'},
        {"11111", "BANCOS", 'S', 'F', 'D'},
        {"111110100", "BANCOS CONTA MOVIMENTO", 'A', 'F', 'D'},
        {"111110200", "BANCOS CONTA VINCULADA", 'A', 'F', 'D'},
        {"111110300", "APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA", 'A', 'F', 'D'},
        {"112", "CRÉDITOS A CURTO PRAZO", 'S', 'F', 'D'},
        {"112110100", "CRÉDITOS TRIBUTÁRIOS A RECEBER", 'A', 'F', 'D'},
        {"12", "ATIVO NÃO CIRCULANTE", 'S', 'P', 'D'},
        {"123", "IMOBILIZADO", 'S', 'P', 'D'},
        {"123110100", "BENS MÓVEIS", 'A', 'P', 'D'},
        {"123210100", "BENS IMÓVEIS", 'A', 'P', 'D'},
        {"2", "PASSIVO", 'S', 'F', 'C'},
        {"21", "PASSIVO CIRCULANTE", 'S', 'F', 'C'},
        {"211", "OBRIGAÇÕES TRABALHISTAS A PAGAR", 'S', 'F', 'C'},
        {"211110100", "SALÁRIOS E REMUNERAÇÕES A PAGAR", 'A', 'F', 'C'},
        {"213", "FORNECEDORES A PAGAR", 'S', 'F', 'C'},
        {"213110100", "FORNECEDORES NACIONAIS", 'A', 'F', 'C'},
        {"218", "DEPÓSITOS E CONSIGNAÇÕES", 'S', 'F', 'C'},
        {"218810100", "CONSIGNAÇÕES - INSS", 'A', 'F', 'C'},
        {"218810200", "CONSIGNAÇÕES - IMPOSTO DE RENDA RETIDO", 'A', 'F', 'C'},
        {"3", "VARIAÇÃO PATRIMONIAL DIMINUTIVA", 'S', 'O', 'D'},
        {"311", "REMUNERAÇÃO A PESSOAL", 'S', 'O', 'D'},
        {"311110100", "VENCIMENTOS E SALÁRIOS", 'A', 'O', 'D'},
        {"332", "SERVIÇOS", 'S', 'O', 'D'},
        {"332110100", "SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", 'A', 'O', 'D'},
        {"4", "VARIAÇÃO PATRIMONIAL AUMENTATIVA", 'S', 'O', 'C'},
        {"411", "IMPOSTOS", 'S', 'O', 'C'},
        {"411120100", "IMPOSTO SOBRE A PROPRIEDADE PREDIAL E TERRITORIAL URBANA", 'A', 'O', 'C'},
        {"411130100", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA", 'A', 'O', 'C'},
        {"452", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", 'S', 'O', 'C'},
        {"452110100", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS", 'A', 'O', 'C'},
        {"452110200", "COTA-PARTE DO ICMS", 'A', 'O', 'C'},
        // Opened in March: the March chart file has new accounts too.
        {"111110400", "BANCOS CONTA VINCULADA - CONVÊNIOS", 'A', 'F', 'D', 3},
        {"123110200", "VEÍCULOS", 'A', 'P', 'D', 3},
        // The cash of the treasury, and the budget-control classes the monthly movement
        // file types apart.
        {"111110500", "CAIXA", 'A', 'F', 'D'},
        {"5", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO", 'S', 'O', 'D'},
        {"522", "FIXAÇÃO DA DESPESA", 'S', 'O', 'D'},
        {"522110100", "DOTAÇÃO INICIAL", 'A', 'O', 'D'},
        {"522120100", "CRÉDITOS ADICIONAIS SUPLEMENTARES", 'A', 'O', 'D'},
        {"6", "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO", 'S', 'O', 'C'},
        {"622", "EXECUÇÃO DA DESPESA", 'S', 'O', 'C'},
        {"622110100", "CRÉDITO DISPONÍVEL", 'A', 'O', 'C'},
        {"622130100", "CRÉDITO EMPENHADO A LIQUIDAR", 'A', 'O', 'C'},
        // Related by mistake to a synthetic court account, which takes no postings: the
        // chart file leaves it out.
        {"112110200", "CRÉDITOS DE DÍVIDA ATIVA", 'A', 'F', 'D', 1, "112"},
    };
    std::vector<Conta> r;
    int seq = 0;
    for (const C& c : base) {
        if (c.relacionadaA) continue;
        r.push_back({c.balco, c.titulo, c.tipo, c.grupo, c.dc, codigoTceDe(c.balco), ++seq, c.primeiroMes, true});
    }
    for (const C& c : base) {
        if (!c.relacionadaA) continue;
        const Conta* alvo = nullptr;
        for (const Conta& k : r) alvo = k.balco == c.relacionadaA ? &k : alvo;
        if (!alvo) throw std::logic_error(std::string("Conta de relacionamento inexistente: ") + c.relacionadaA);
        r.push_back({c.balco, c.titulo, c.tipo, c.grupo, c.dc, alvo->codigoTce, alvo->seq, c.primeiroMes, false});
    }
    return r;
}

// Ancestors of a local code, level 1 upwards (the synthetic accounts it belongs to). A
// synthetic account heads the codes that begin with its own code without the "00" levels
// that close it: the expense element 333903000 heads its unfolding 333903001, not the
// element 333903600.
std::vector<std::string> ancestrais(const std::string& balco, const std::vector<Conta>& plano) {
    std::vector<std::string> r;
    for (const Conta& c : plano) {
        if (c.tipo != 'S' || c.balco == balco) continue;
        std::string raiz = c.balco;
        while (raiz.size() > 2 && raiz.compare(raiz.size() - 2, 2, "00") == 0) raiz.resize(raiz.size() - 2);
        if (raiz.size() < balco.size() && balco.compare(0, raiz.size(), raiz) == 0) r.push_back(c.balco);
    }
    return r;
}

const std::vector<Fonte>& fontes() {
    static const std::vector<Fonte> f = {
        {"0000", "RECURSOS ORDINÁRIOS", "L", 0},
        {"0001", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - EDUCAÇÃO", "V", 1},
        {"0002", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - SAÚDE", "V", 2},
        {"0014", "TRANSFERÊNCIAS DO SISTEMA ÚNICO DE SAÚDE", "V", 14},
        {"0019", "TRANSFERÊNCIAS DO FUNDEB - MAGISTÉRIO", "V", 19},
        {"0022", "CONVÊNIOS DA EDUCAÇÃO", "V", 22},
        {"0042", "ROYALTIES DO PETRÓLEO", "V", 42},
        {"0099", "RECURSOS A CLASSIFICAR", "L", -1},
    };
    return f;
}

const std::vector<FonteTce>& fontesTce() {
    static const std::vector<FonteTce> f = {
        {0, "Recursos Ordinários"},
        {1, "Receitas de Impostos e de Transferências de Impostos - Educação"},
        {2, "Receitas de Impostos e de Transferências de Impostos - Saúde"},
        {4, "Contribuição para o Regime Próprio de Previdência"},
        {14, "Transferências de Recursos do SUS"},
        {19, "Transferências do FUNDEB - Remuneração do Magistério"},
        {22, "Transferências de Convênios - Educação"},
        {24, "Transferências de Convênios - Outros"},
        {42, "Royalties e Participações Especiais"},
        {91, "Recursos Ordinários - Exercícios Anteriores"},
    };
    return f;
}

// The digits of a code: the court's item tables write their codes without separators.
std::string digitos(const std::string& codigo) {
    std::string r;
    for (char ch : codigo)
        if (ch >= '0' && ch <= '9') r += ch;
    return r;
}

const std::vector<ItemReceita>& receitas() {
    static const std::vector<ItemReceita> r = {
        {"1112020000", "IMPOSTO PREDIAL E TERRITORIAL URBANO - IPTU", "1112.02.00", "0000", "411120"},
        {"1113050000", "IMPOSTO SOBRE SERVIÇOS DE QUALQUER NATUREZA - ISS", "1113.05.00", "0000", "411130"},
        {"1721010200", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS", "1721.01.02", "0000", "452110"},
        {"1722010100", "COTA-PARTE DO ICMS", "1722.01.01", "0000", "452110"},
        {"1721330000", "TRANSFERÊNCIAS DO SUS - ATENÇÃO BÁSICA", "1721.33.00", "0014", "452110"},
        {"1724010000", "TRANSFERÊNCIAS DO FUNDEB", "1724.01.00", "0019", "452110"},
        {"1325010000", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS", "1325.01.00", "0000", "411130"},
    };
    return r;
}

const std::vector<ItemPendente>& receitasPendentes() {
    static const std::vector<ItemPendente> r = {
        // Related to a code of an older court table, which this year's table no longer has;
        // it collects into the source not yet related to a court source.
        {"1990990000", "OUTRAS RECEITAS A CLASSIFICAR", "19909900", "0099"},
        // Related to the heading of the court's group instead of one of its items: the
        // heading takes no entries.
        {"1325020000", "REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS", "13250000", "0000"},
    };
    return r;
}

const std::vector<ElementoDespesa>& despesas() {
    static const std::vector<ElementoDespesa> d = {
        {"3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL", '3', '1', "90", "11"},
        {"3.1.90.13.00", "OBRIGAÇÕES PATRONAIS", '3', '1', "90", "13"},
        {"3.3.90.30.00", "MATERIAL DE CONSUMO", '3', '3', "90", "30"},
        {"3.3.90.36.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA", '3', '3', "90", "36"},
        {"3.3.90.39.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA", '3', '3', "90", "39"},
        {"4.4.90.51.00", "OBRAS E INSTALAÇÕES", '4', '4', "90", "51"},
        {"4.4.90.52.00", "EQUIPAMENTOS E MATERIAL PERMANENTE", '4', '4', "90", "52"},
        {"3.3.90.91.00", "SENTENÇAS JUDICIAIS", '3', '3', "90", "91"},
        {"4.6.90.71.00", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO", '4', '6', "90", "71"},
        {"9.9.99.99.00", "RESERVA DE CONTINGÊNCIA", '9', '9', "99", "99"},
    };
    return d;
}

const ElementoDespesa& elementoDe(const char* codigo) {
    for (const ElementoDespesa& d : despesas())
        if (std::string(d.codigo) == codigo) return d;
    throw std::logic_error(std::string("Elemento de despesa inexistente: ") + codigo);
}

const std::vector<Desdobro>& desdobros() {
    static const std::vector<Desdobro> d = {
        {"3.3.90.30.00", "01", "COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS", true},
        // The court's table stops at the element for this one: the item goes as 33903000.
        {"3.3.90.30.00", "07", "GÊNEROS DE ALIMENTAÇÃO", false},
        {"3.3.90.30.00", "16", "MATERIAL DE EXPEDIENTE", true},
    };
    return d;
}

// Local expense item code: category, group, modality, element and unfolding.
std::string catecDe(const ElementoDespesa& d, const std::string& desdobro) {
    return std::string(1, d.categoria) + d.grupo + d.modalidade + d.elemento + desdobro;
}

// The account of an expense item in the court-related chart: "3" and the item code, the
// account the budget lines and their unfoldings are related to.
std::string contaDespesaDe(const ElementoDespesa& d, const std::string& desdobro) {
    return "3" + catecDe(d, desdobro);
}

const std::vector<Ent>& entidades() {
    static const std::vector<Ent> e = {
        {1, "PREFEITURA MUNICIPAL DE SANTA LUZIA DO SUL", 1234, "13.927.801/0001-03"},
        {2, "CÂMARA MUNICIPAL DE SANTA LUZIA DO SUL", 1235, "14.105.704/0001-36"},
        {3, "FUNDO MUNICIPAL DE SAÚDE DE SANTA LUZIA DO SUL", 1236, "11.423.571/0001-50"},
        {4, "INSTITUTO DE PREVIDÊNCIA DOS SERVIDORES DE SANTA LUZIA DO SUL", 0, "15.226.417/0001-90"},
    };
    return e;
}

// The expense accounts of the court-related chart: one per expense element, synthetic when
// the element has unfoldings, which then have analytic accounts of their own. They take no
// ledger movement and the court's chart does not list them.
std::vector<Conta> contasDespesa() {
    std::vector<Conta> r;
    for (const ElementoDespesa& d : despesas()) {
        bool temDesdobros = false;
        for (const Desdobro& x : desdobros()) temDesdobros = temDesdobros || std::string(x.elemento) == d.codigo;
        r.push_back({contaDespesaDe(d, "00"), d.nome, temDesdobros ? 'S' : 'A', 'O', 'D', "", 0, 0, false});
        for (const Desdobro& x : desdobros())
            if (std::string(x.elemento) == d.codigo)
                r.push_back({contaDespesaDe(d, x.desdobro), x.nome, 'A', 'O', 'D', "", 0, 0, false});
    }
    return r;
}

const std::vector<UnidadeOrc>& unidadesOrcamentarias() {
    static const std::vector<UnidadeOrc> u = {
        {2, "01", "01", "0101", "CÂMARA MUNICIPAL"},
        {1, "02", "02", "0201", "GABINETE DO PREFEITO"},
        {1, "02", "03", "0301", "SECRETARIA DE EDUCAÇÃO"},
        {3, "02", "04", "0401", "FUNDO MUNICIPAL DE SAÚDE"},
        {1, "02", "05", "0501", "SECRETARIA DE OBRAS E SERVIÇOS PÚBLICOS"},
        {1, "02", "06", "0601", "ENCARGOS GERAIS DO MUNICÍPIO"},
    };
    return u;
}
std::string codloDe(const UnidadeOrc& u) { return std::string(u.orgao) + u.unidade; }

namespace {

// Check digits of the taxpayer registers, so the demo's suppliers carry real-looking
// numbers: a CPF from nine digits, a CNPJ from twelve.
int digitoVerificador(const std::string& d, const std::vector<int>& pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < pesos.size(); ++i) soma += (d[i] - '0') * pesos[i];
    const int r = 11 - soma % 11;
    return r >= 10 ? 0 : r;
}

}  // namespace

std::string cpfValido(long base) {
    std::string d = std::to_string(100000000 + base % 800000000);
    d += static_cast<char>('0' + digitoVerificador(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += static_cast<char>('0' + digitoVerificador(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

std::string cnpjValido(long base) {
    std::string d = std::to_string(10000000 + base % 80000000) + "0001";
    d += static_cast<char>('0' + digitoVerificador(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    d += static_cast<char>('0' + digitoVerificador(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
           d.substr(12, 2);
}

}  // namespace siga::demo
