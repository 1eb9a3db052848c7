// The fixed assets, the fleet and the bidding processes of the year.
#include <algorithm>
#include <array>

#include "construtor.h"
#include "numeracao.h"

namespace siga::demo {

using namespace numeracao;

namespace {

// Suppliers of the bidding processes.
struct Fornecedor {
    int codif;
    std::string nome;
};

// Products the processes buy.
struct Produto {
    const char *codigo, *nome, *unidade;
};
const Produto produtos[] = {
    {"L0001", "Papel A4 75g/m² - resma", "RESMA"}, {"L0002", "Caneta esferográfica azul", "UN"},
    {"L0003", "Gasolina comum", "LT"},            {"L0004", "Óleo diesel S10", "LT"},
    {"L0005", "Cimento CP-II 50kg", "SC"},         {"L0006", "Merenda escolar - arroz", "KG"},
    {"L0007", "Medicamento - dipirona 500mg", "CX"}, {"L0008", "Serviço de manutenção predial", "SERV"},
    {"L0009", "Microcomputador", "UN"},            {"L0010", "Toner para impressora", "UNIDAD"},
};

// Departments (the Câmara's last: its assets belong to another managing unit) and two
// sectors in each.
struct Departamento {
    int codigo, empresa;
    const char *poder, *orgao, *unidade, *nome;
};
const Departamento departamentos[] = {
    {2401, 1, "02", "02", "0201", "GABINETE DO PREFEITO"},
    {2402, 1, "02", "03", "0301", "SECRETARIA DE EDUCAÇÃO"},
    {2403, 1, "02", "05", "0501", "SECRETARIA DE OBRAS E SERVIÇOS PÚBLICOS"},
    {2404, 2, "01", "01", "0101", "CÂMARA MUNICIPAL"},
};
const char* const responsaveis[] = {"Antônio Carlos Mendes", "Luíza d'Ávila Prado",
                                    "Raimundo Nonato-Silva", "Joana Batista",
                                    "Francisco das Chagas", "Marta Rocha",
                                    "Vereador Pedro Alves", "Sônia Reis"};

// The fixed assets of the Prefeitura's and the Câmara's departments with their movements,
// the fleet, and the bidding processes of the year with their items, invited suppliers,
// participants and quotations. Besides the ordinary data: assets with two write-offs,
// suppliers whose CPF or CNPJ fails its check digits, modality and criterion texts the
// court's tables do not know, every fuel code.
class PatrimonioLicitacoes : Secao {
public:
    PatrimonioLicitacoes(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd)
        : Secao(t, exec, op), rnd(rnd) {}

    void inserir() {
        const std::vector<int> setores = inserirDepartamentos();
        inserirBens(setores);
        inserirFrota(setores);
        const std::vector<Fornecedor> fornecedores = inserirFornecedores();
        inserirProdutos();
        inserirProcessos(fornecedores);
    }

private:
    // The departments and two sectors in each; the sectors' codes, in order.
    std::vector<int> inserirDepartamentos() {
        std::vector<int> setores;  // by department, two each
        Comando cd(t,
                   "INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, EMPRESA_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) "
                   "VALUES (?, ?, ?, ?, ?, ?)");
        Comando cs(t,
                   "INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET, RESPONSA_SET) VALUES (?, ?, ?, ?)");
        std::size_t r = 0;
        for (const Departamento& d : departamentos) {
            exec(cd, {d.codigo, d.nome, d.empresa, d.poder, d.orgao, d.unidade});
            for (int s = 1; s <= 2; ++s) {
                const int codigo = d.codigo * 10 + s;
                exec(cs, {codigo, std::string(s == 1 ? "ALMOXARIFADO - " : "ADMINISTRAÇÃO - ") + d.nome, d.codigo,
                          responsaveis[r++ % std::size(responsaveis)]});
                setores.push_back(codigo);
            }
        }
        return setores;
    }

    // Assets entered every month: three per scale step in the Prefeitura's departments and
    // one in the Câmara's. Most have an entry movement, some an increase; some are written
    // off, and the first asset of January and of March twice.
    void inserirBens(const std::vector<int>& setores) {
        Comando cp(t,
                   "INSERT INTO PT_CADPAT (CODIGO_PAT, DATAE_PAT, CODIGO_TIP_PAT, DISCR_PAT, NEMPG_PAT, "
                   "CODIGO_SET_ATU_PAT) VALUES (?, ?, ?, ?, ?, ?)");
        Comando cm(t, "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (?, ?, ?, ?)");
        int n = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            const int porMes = 4 * op.escala;
            for (int i = 0; i < porMes; ++i) {
                inserirBem(cp, cm, setores, mes, i, ++n);
            }
        }
    }

    void inserirBem(Comando& cp, Comando& cm, const std::vector<int>& setores, int mes, int i, int n) {
        static const char* const descricoes[] = {
            "Mesa de escritório em MDF", "Cadeira giratória com braços", "Microcomputador - Core i5 4GB",
            "Impressora multifuncional", "Armário de aço 2 portas", "Ar-condicionado split 12.000 BTU",
            "Bebedouro elétrico", "Projetor multimídia", "Estante de aço", "Notebook 14\""};
        const std::string numero = std::to_string(n);
        const std::string codigo = "BP" + std::string(numero.size() < 6 ? 6 - numero.size() : 0, '0') + numero;
        const bool camara = i % 4 == 3;
        const std::size_t setor = camara ? 6 + static_cast<std::size_t>(i % 2)
                                         : static_cast<std::size_t>(rnd.entre(0, 5));
        const int dia = static_cast<int>(rnd.entre(1, format::diasNoMes(mes, ano)));
        exec(cp, {codigo, Data(ano, mes, dia), static_cast<int>(rnd.entre(1, 20)),
                  descricoes[static_cast<std::size_t>(n) % std::size(descricoes)],
                  n % 5 == 0 ? Valor() : Valor(static_cast<int>(rnd.entre(1, 900))), setores[setor]});
        const bool duasBaixas = i == 0 && (mes == 1 || mes == 3);
        if (n % 6 == 5 && !duasBaixas) return;  // no movement yet
        exec(cm, {codigo, "I", Data(ano, mes, dia), rnd.valor(150, 9000)});
        if (n % 4 == 1) exec(cm, {codigo, "A", Data(ano, mes, dia), rnd.valor(10, 500)});
        if (duasBaixas || n % 7 == 3) {
            const int diaBaixa = std::min(dia + 1, format::diasNoMes(mes, ano));
            exec(cm, {codigo, "B", Data(ano, mes, diaBaixa), Decimal{0, 2}});
            if (duasBaixas) exec(cm, {codigo, "B", Data(ano, mes, dia), Decimal{0, 2}});
        }
    }

    // The fleet: vehicles of every fuel, most of them assets bought in earlier years; the
    // first one's asset was written off twice.
    void inserirFrota(const std::vector<int>& setores) {
        Comando cp(t,
                   "INSERT INTO PT_CADPAT (CODIGO_PAT, DATAE_PAT, CODIGO_TIP_PAT, DISCR_PAT, NEMPG_PAT, "
                   "CODIGO_SET_ATU_PAT) VALUES (?, ?, 9, ?, NULL, ?)");
        Comando cm(t, "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (?, ?, ?, ?)");
        Comando cv(t,
                   "INSERT INTO VEICULO (PLACA, MODELO, COMBUSTIVEL, RENAVAM, CHASSI, ANO, AQUISICAO, CODIGO_TIPO_VEI, "
                   "CODIGO_MARCA_VEI, CODIGO_BEM_PAR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const int veiculos = 6 * op.escala;
        for (int i = 0; i < veiculos; ++i) {
            inserirVeiculo(cp, cm, cv, setores, i);
        }
    }

    void inserirVeiculo(Comando& cp, Comando& cm, Comando& cv, const std::vector<int>& setores, int i) {
        static const char* const combustiveis[] = {"G", "A", "D", "F", "E", ""};
        static const char* const modelos[] = {"GOL 1.0", "UNO MILLE", "HILUX CD 4X4", "ÔNIBUS ESCOLAR", "AMBULÂNCIA",
                                              "MOTO CG 150"};
        const std::size_t k = static_cast<std::size_t>(i) % std::size(combustiveis);
        const int anoModelo = ano - static_cast<int>(rnd.entre(1, 8));
        // The day is drawn before the month, one draw to a statement, so the order of the draws
        // does not depend on the order the compiler evaluates arguments in.
        const int diaAquisicao = static_cast<int>(rnd.entre(1, 28));
        const Data aquisicao(anoModelo, static_cast<int>(rnd.entre(1, 12)), diaAquisicao);
        const std::string numero = std::to_string(1000 + i);
        const std::string placa = "FRT" + numero;
        // Every sixth vehicle is lent to the municipality: no asset of its own.
        Valor bem;
        if (i % 6 != 5) {
            const std::string codigo = "BV0" + numero;
            bem = Valor(codigo);
            exec(cp, {codigo, aquisicao, std::string("VEÍCULO ") + modelos[k] + " PLACA " + placa,
                      setores[static_cast<std::size_t>(i) % 6]});
            exec(cm, {codigo, "I", aquisicao, rnd.valor(25000, 350000)});
            if (i == 0 || i % 9 == 4) exec(cm, {codigo, "B", Data(ano, 1, 10), Decimal{0, 2}});
            if (i == 0) exec(cm, {codigo, "B", Data(ano, 2, 3), Decimal{0, 2}});
        }
        exec(cv, {placa, modelos[k], *combustiveis[k] ? Valor(combustiveis[k]) : Valor(),
                  "00" + std::to_string(rnd.entre(100000000, 999999999)),
                  "9BW" + std::string(k % 2 ? "zzz" : "-ZZZ") + std::to_string(rnd.entre(10000000, 99999999)),
                  anoModelo, aquisicao, static_cast<int>(k) + 1, static_cast<int>(rnd.entre(1, 120)), bem});
    }

    // Suppliers: the odd documents first (the last of them only ever takes part, never
    // quotes), then ordinary people and companies.
    std::vector<Fornecedor> inserirFornecedores() {
        std::vector<Fornecedor> fornecedores = {
            {50000, "JOSÉ CARLOS DE ALMEIDA"},          {50001, "PAPELARIA CENTRAL LTDA"},
            {50002, "MARIA APARECIDA SOUZA"},           {50003, "CONSTRUTORA BOA OBRA LTDA"},
            {50004, "DISTRIBUIDORA SÃO JORGE EIRELI"},   {50005, "PEDRO HENRIQUE LIMA"},
        };
        Comando c(t, "INSERT INTO DESFOR (CODIF, NOME, INSMF, ENDERECO) VALUES (?, ?, ?, ?)");
        exec(c, {50000, fornecedores[0].nome, "529.982.247-25", "RUA DIREITA, 10"});        // valid CPF
        exec(c, {50001, fornecedores[1].nome, "11.222.333/0001-81", "PRAÇA DA MATRIZ, 5"});   // valid CNPJ
        exec(c, {50002, fornecedores[2].nome, "529.982.247-52", "RUA DO CAMPO, 33"});       // CPF, wrong digits
        exec(c, {50003, fornecedores[3].nome, "11.444.777/0001-16", "AV. BRASIL, 1200"});     // CNPJ, wrong digits
        exec(c, {50004, fornecedores[4].nome, "1144477700016", "ROD. BA-001, KM 3"});         // 13 digits
        exec(c, {50005, fornecedores[5].nome, "111.444.777-53", "RUA NOVA, 8"});              // CPF, wrong digits
        static const char* const pessoas[] = {"ANA PAULA", "CARLOS EDUARDO", "FRANCISCA", "JOÃO BATISTA"};
        static const char* const empresas[] = {"COMERCIAL", "DISTRIBUIDORA", "INFORMÁTICA", "MATERIAIS"};
        const int outros = 10 * op.escala;
        for (int i = 0; i < outros; ++i) {
            const int codif = codifFornecedor(i);
            const bool empresa = i % 2 == 1;
            std::string nome = empresa ? std::string(empresas[i / 2 % 4]) + " SANTA LUZIA " + std::to_string(i) + " LTDA"
                                       : std::string(pessoas[i / 2 % 4]) + " DOS SANTOS " + std::to_string(i);
            exec(c, {codif, nome, empresa ? cnpjValido(4471000 + 37L * i) : cpfValido(31337000 + 53L * i),
                     "RUA " + std::to_string(i + 1)});
            fornecedores.push_back({codif, nome});
        }
        return fornecedores;
    }

    void inserirProdutos() {
        Comando c(t, "INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES (?, ?, ?)");
        for (const Produto& p : produtos) exec(c, {p.codigo, p.nome, p.unidade});
    }

    // The processes: three a month per scale step, published, awarded and homologated in
    // their month, with every modality and judging criterion the court knows and one it
    // does not. Their items are quoted by three suppliers: the winner, a losing price and
    // one that did not quote (price zero or none); the first two are qualified.
    void inserirProcessos(const std::vector<Fornecedor>& fornecedores) {
        Comando cl(t,
                   "INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR7, DISCR, DATAE, DTPUB, NROPUBL, "
                   "NOMPUBL, VALOR, DTADJ, DTHOM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Comando ci(t,
                   "INSERT INTO CADPRO (NUMLIC, CODIF, CADPRO, ITEM, QUAN1, VAUN1, SUBEM) VALUES (?, ?, ?, ?, ?, ?, ?)");
        Comando cp(t, "INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (?, ?, ?, ?)");
        const std::size_t comuns = fornecedores.size() - 6;
        int numlic = 0;
        for (int mes = 1; mes <= 12; ++mes) {
            for (int i = 0; i < 3 * op.escala; ++i) {
                inserirProcesso(cl, mes, i, ++numlic);
                inserirPropostas(ci, cp, fornecedores, comuns, i, numlic);
            }
        }
    }

    void inserirProcesso(Comando& cl, int mes, int i, int numlic) {
        static const char* const modalidades[] = {"CON4", "CON7", "CCO2", "CCO5", "TOM3",
                                                  "TOM6", "PP01", "PE01", "DISP"};
        static const char* const criterios[] = {"Menor Preco Global", "Menor Preco Unitario", "Melhor Tecnica",
                                                "Tecnica e Preco", "menor preco global", "Maior Desconto"};
        static const char* const objetos[] = {
            "Aquisição de material de expediente para as secretarias",
            "Aquisição de combustíveis para a frota municipal",
            "Contratação de empresa para reforma da Escola Municipal São José\r\ncom fornecimento de material",
            "Aquisição de gêneros alimentícios para a merenda escolar",
            "Aquisição de medicamentos para o Fundo Municipal de Saúde"};
        const std::string numero = std::to_string(numlic);
        const std::string proclic = numeroProcesso(numlic) + "/" + std::to_string(ano);
        const int diaPub = static_cast<int>(rnd.entre(1, 10));
        const Data entrada = mes > 1 && i % 2 ? Data(ano, mes - 1, 20) : Data(ano, mes, diaPub);
        // Past the month's first two: now and then one never awarded, or one
        // homologated only the next month.
        const bool semAdjudicacao = i >= 2 && numlic % 4 == 1;
        const bool homologaDepois = i >= 2 && numlic % 4 == 3 && mes < 12;
        const Data homologacao = homologaDepois ? Data(ano, mes + 1, 5) : Data(ano, mes, 25);
        exec(cl, {numlic, proclic, "PA-" + numero + "/" + std::to_string(ano),
                  modalidades[static_cast<std::size_t>(numlic + 7) % std::size(modalidades)],
                  criterios[static_cast<std::size_t>(numlic + 4) % std::size(criterios)],
                  objetos[static_cast<std::size_t>(numlic - 1) % std::size(objetos)], entrada,
                  Data(ano, mes, diaPub), "DOM " + numero + "/" + std::to_string(ano),
                  numlic % 3 ? "DIÁRIO OFICIAL DO MUNICÍPIO" : "JORNAL A TARDE", rnd.valor(8000, 650000),
                  semAdjudicacao ? Valor() : Valor(Data(ano, mes, 20)), homologacao});
    }

    // The items of a process and their quotations, and the participants.
    void inserirPropostas(Comando& ci, Comando& cp, const std::vector<Fornecedor>& fornecedores, std::size_t comuns,
                          int i, int numlic) {
        // The month's first two processes bring the suppliers with odd documents.
        std::array<std::size_t, 3> quem{};
        if (i == 0)
            quem = {0, 2, 3};
        else if (i == 1)
            quem = {1, 4, 0};
        else
            for (std::size_t q = 0; q < 3; ++q)
                quem[q] = 6 + (static_cast<std::size_t>(numlic) * 3 + q) % comuns;
        const int itens = 1 + numlic % 3;
        for (int it = 1; it <= itens; ++it) {
            const Produto& p = produtos[static_cast<std::size_t>(numlic + it) % std::size(produtos)];
            const Decimal quantidade{rnd.entre(1, 500) * 100 + (it == 2 ? 50 : 0), 2};
            const Decimal preco = rnd.valor(2, 900);
            exec(ci, {numlic, fornecedores[quem[0]].codif, p.codigo, it, quantidade, preco, 1});
            exec(ci, {numlic, fornecedores[quem[1]].codif, p.codigo, it, quantidade,
                      Decimal{preco.valor + rnd.entre(1, 5000), 2}, 0});
            exec(ci, {numlic, fornecedores[quem[2]].codif, p.codigo, it, quantidade,
                      it % 2 ? Valor(Decimal{0, 2}) : Valor(), Valor()});
        }
        for (std::size_t q = 0; q < 3; ++q)
            exec(cp, {numlic, fornecedores[quem[q]].codif, fornecedores[quem[q]].nome, q < 2 ? "A" : "I"});
        // A participant turned away before quoting, whose CPF fails its check digits.
        if (i == 0) exec(cp, {numlic, 50005, fornecedores[5].nome, "I"});
    }

    Sorteio& rnd;
};

}  // namespace

void inserirPatrimonioLicitacoes(Transacao& t, Gravador& exec, const OpcoesDemo& op, Sorteio& rnd) {
    PatrimonioLicitacoes(t, exec, op, rnd).inserir();
}

}  // namespace siga::demo
