// The generation run: the period, the checks before the run, the January update, the file
// skeleton and its status rows, the options, cancelling, failures and the end of the run.
#include <functional>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "apoio_geracao.h"
#include "settings/caminhos_utf8.h"
#include "courttables/datapacket.h"
#include "generation/geracao.h"
#include "generation/passos.h"
#include "settings/tcmbaparam.h"

namespace fs = std::filesystem;
using namespace siga::generation;
using siga::teste::CenarioGeracao;
using siga::teste::FrenteTeste;

namespace {

const char* const kCpfInvalido =
    "O Campo CPF do Responsável não contém um CPF válido!\rInforme os 11 dígitos do CPF, conferindo os dois "
    "dígitos verificadores.";

TEST(Periodo, InicioEFimDoMes) {
    struct Caso {
        const char* mes;
        const char* ano;
        const char* inicio;
        const char* fim;
    } casos[] = {
        {"01 - Janeiro", "2012", "'01.01.2012'", "'31.01.2012'"},
        {"02 - Fevereiro", "2012", "'01.02.2012'", "'29.02.2012'"},  // leap year
        {"02 - Fevereiro", "2011", "'01.02.2011'", "'28.02.2011'"},
        {"04 - Abril", "2012", "'01.04.2012'", "'30.04.2012'"},
        {"12 - Dezembro", "2012", "'01.12.2012'", "'31.12.2012'"},
    };
    for (const Caso& c : casos) {
        // Each case is one month and year whose first and last days are known; the SQL texts are
        // quoted day.month.year, and the month field keeps only the two leading digits of the
        // combo text.
        auto p = calcularPeriodo(c.mes, c.ano);
        ASSERT_TRUE(p) << c.mes;
        EXPECT_EQ(p->inicioSql(), c.inicio);
        EXPECT_EQ(p->fimSql(), c.fim);
        // The month keeps only its two-digit prefix, so "02 - Fevereiro" gives "02".
        EXPECT_EQ(p->mes, std::string(c.mes).substr(0, 2));
    }
    // The end day is a real date, so February 2012 ends on the 29th, as in the leap-year row
    // above.
    EXPECT_EQ(calcularPeriodo("02 - Fevereiro", "2012")->fim, siga::format::Data(2012, 2, 29));
    // The month must start with two digits from 01 to 12: an empty text, a one-digit prefix, month
    // 13, month 00 and a bare name all give no period.
    for (const char* ruim : {"", "1 - Janeiro", "13 - Treze", "00", "Janeiro"})
        EXPECT_FALSE(calcularPeriodo(ruim, "2012")) << ruim;
    EXPECT_FALSE(calcularPeriodo("01 - Janeiro", "")) << "no exercise year";
}

TEST(Periodo, ArquivosIniciaisSoEmJaneiro) {
    EXPECT_FALSE(naoExportarIniciaisDoMes("01 - Janeiro"));
    // Entries 1 to 11 of MESES() are the months after January, so every one of them skips the
    // initial files, while January alone sends them.
    for (int m = 1; m < 12; ++m) EXPECT_TRUE(naoExportarIniciaisDoMes(MESES()[m])) << MESES()[m];
}

// Nothing of a refused run reaches the disk or the database.
void esperaNadaGravado(const CenarioGeracao& c) {
    // A refused run writes no TCMBAPARAM file and no error log in the program folder. The output
    // folder may exist beforehand, but it must stay empty.
    EXPECT_FALSE(fs::exists(c.tcmbaParam));
    EXPECT_FALSE(fs::exists(c.programa / "LOG_ERROS.XML"));
    if (fs::exists(c.saida)) {
        EXPECT_TRUE(fs::is_empty(c.saida));
    }
}

TEST(VerificacaoAntesDaGeracao, CadaEntradaComSuaMensagem) {
    struct Caso {
        const char* nome;
        std::function<void(EntradasDigitadas&)> altera;
        std::string mensagem;
        Entrada foco;
        Icone icone;
    } casos[] = {
        {"mês", [](EntradasDigitadas& p) { p.mes = ""; }, "Escolha o Mês de Referência!", Entrada::Mes, Icone::Informacao},
        {"nome", [](EntradasDigitadas& p) { p.nome = "  "; }, "O Campo Nome do Responsável não pode Ficar em Branco!", Entrada::Nome, Icone::Informacao},
        // The name is checked before the CPF.
        {"nome e cpf", [](EntradasDigitadas& p) { p.nome = p.cpf = ""; }, "O Campo Nome do Responsável não pode Ficar em Branco!", Entrada::Nome,
         Icone::Informacao},
        {"cpf", [](EntradasDigitadas& p) { p.cpf = ""; }, "O Campo CPF do Responsável não pode Ficar em Branco!", Entrada::Cpf, Icone::Informacao},
        // The second check digit of 123456789 is 9, not 0.
        {"cpf com dígito errado", [](EntradasDigitadas& p) { p.cpf = "12345678900"; }, kCpfInvalido, Entrada::Cpf,
         Icone::Informacao},
        {"cpf de um dígito só", [](EntradasDigitadas& p) { p.cpf = "111.111.111-11"; }, kCpfInvalido, Entrada::Cpf,
         Icone::Informacao},
        // The CPF is checked before the folder.
        {"cpf e pasta", [](EntradasDigitadas& p) { p.cpf = "52998224724"; p.pastaSaida = ""; }, kCpfInvalido,
         Entrada::Cpf, Icone::Informacao},
        {"pasta", [](EntradasDigitadas& p) { p.pastaSaida = ""; }, "Caminho Inválido!", Entrada::Caminho,
         Icone::Informacao},
        // Only one missing level is created; the message names the folder and why.
        {"pasta funda", [](EntradasDigitadas& p) { p.pastaSaida = siga::settings::utf8DeCaminho(siga::settings::caminhoDeUtf8(p.pastaSaida) / "a" / "b"); },
         "Caminho Inválido!\rNão é possível gravar na pasta \"{pasta}\": ela não existe e não pôde ser criada "
         "(a pasta \"{acima}\" também não existe; só a última pasta do caminho é criada).",
         Entrada::Caminho, Icone::Informacao},
        {"arquivo no lugar da pasta",
         [](EntradasDigitadas& p) {
             const fs::path f = siga::settings::caminhoDeUtf8(p.pastaSaida).parent_path() / "ocupado";
             std::ofstream(f) << "x";
             p.pastaSaida = siga::settings::utf8DeCaminho(f);
         },
         "Caminho Inválido!\rNão é possível gravar na pasta \"{pasta}\": ela não existe e não pôde ser criada "
         "(já existe um arquivo com esse nome).",
         Entrada::Caminho, Icone::Informacao},
        {"entidade", [](EntradasDigitadas& p) { p.entidade = ""; }, "Escolha uma Entidade Contábil!", Entrada::Entidade,
         Icone::Informacao},
        {"unidade", [](EntradasDigitadas& p) { p.unidade = ""; }, "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
         "Estão Corretos e de Acordo Com os Códigos do S I G A !\r\rPara isso Utilize o Menu:\r"
         "   >Relacionamento das Tabelas\r   >    >Relacionamento das Entidades Contábeis (ORLA - SIGFIS)",
         Entrada::Unidade,
         Icone::Aviso},
        {"unidade não numérica", [](EntradasDigitadas& p) { p.unidade = "1234' OR '1'='1"; },
         "O Código da Unidade Gestora deve ser um número (o código do S I G A da Entidade)!", Entrada::Unidade, Icone::Aviso},
    };
    // Each case starts from a fresh scenario with valid entries, then breaks one or two of them so
    // that the message shows which check comes first.
    for (const Caso& caso : casos) {
        CenarioGeracao c;
        // This allocation row is dated in March, so the January update would rewrite the date if
        // the run got past the checks.
        c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, DT_INSERIR) VALUES (1, 1, '15.03.2012')");
        EntradasDigitadas p = c.parametros();
        caso.altera(p);
        std::string esperada = caso.mensagem;
        // Paths differ from one scenario to the next, so the {pasta} and {acima} marks are
        // replaced with the changed folder and its parent before the texts are compared.
        for (const auto& [marca, valor] :
             {std::pair<std::string, std::string>{"{pasta}", p.pastaSaida},
              {"{acima}", siga::settings::utf8DeCaminho(siga::settings::caminhoDeUtf8(p.pastaSaida).parent_path())}})
            if (auto i = esperada.find(marca); i != std::string::npos) esperada.replace(i, marca.size(), valor);
        FrenteTeste f;
        const auto r = c.gerar(p, f);
        EXPECT_EQ(r.desfecho, DesfechoGeracao::Recusado) << caso.nome;
        EXPECT_EQ(r.mensagem.texto, esperada) << caso.nome;
        EXPECT_EQ(r.mensagem.titulo, "Atenção") << caso.nome;
        EXPECT_EQ(r.mensagem.foco, caso.foco) << caso.nome;
        EXPECT_EQ(r.mensagem.icone, caso.icone) << caso.nome;
        // Exactly one message reaches the front: the refusal itself, with no end-of-run message
        // after it.
        ASSERT_EQ(f.mensagens.size(), 1u) << caso.nome;
        // No status rows are listed, because the skeleton is built only after every check passes.
        EXPECT_TRUE(c.ultimoStatus.empty()) << caso.nome;
        esperaNadaGravado(c);
        // The January update waits for every check.
        siga::database::Transacao t(c.con);
        siga::database::Comando q(t, "SELECT DT_INSERIR FROM DESDIS");
        q.abrir();
        ASSERT_TRUE(q.proxima());
        // The date is still 15/03/2012, so the DESDIS update was never run for a refused run.
        EXPECT_EQ(q[0].data(), siga::format::Data(2012, 3, 15)) << caso.nome;
    }
}

// Check digits worked out by hand with the taxpayer register's rule (weights 10..2, then
// 11..2; 11 minus the sum modulo 11, 0 for 10 or 11).
TEST(VerificacaoAntesDaGeracao, CpfDoResponsavel) {
    // The false rows each break one rule: a check digit, one repeated digit, length, letters, or
    // being empty. The separators in "529.982.247-25" are ignored.
    const std::pair<const char*, bool> casos[] = {
        {"52998224725", true},     // 295 mod 11 = 9 -> 2; 347 mod 11 = 6 -> 5
        {"529.982.247-25", true},  // as the user may type it
        {"12345678909", true},     // 210 mod 11 = 1 -> 10 -> 0; 255 mod 11 = 2 -> 9
        {"11144477735", true},     // 162 mod 11 = 8 -> 3; 204 mod 11 = 6 -> 5
        {"12345678900", false},    // second check digit should be 9
        {"52998224715", false},    // first check digit should be 2
        {"11111111111", false},    // right check digits, but one digit eleven times
        {"00000000000", false},
        {"5299822472", false},     // ten digits
        {"529982247250", false},   // twelve digits
        {"11222333000181", false}, // a CNPJ is no CPF
        {"529982247AB", false},
        {"", false},
    };
    for (const auto& [cpf, valido] : casos) EXPECT_EQ(cpfResponsavelValido(cpf), valido) << cpf;
}

TEST(VerificacaoAntesDaGeracao, PastaDeSaidaCriadaUmNivel) {
    CenarioGeracao c;
    // The output folder of a fresh scenario does not exist yet, and its parent does, so the single
    // level the run may create is enough.
    ASSERT_FALSE(fs::exists(c.saida));
    const auto r = c.gerar(c.parametros());
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Sucesso) << r.mensagem.texto;
    EXPECT_TRUE(fs::is_directory(c.saida));
}

TEST(VerificacaoAntesDaGeracao, TabelasDoTceNaOrdemDaVerificacao) {
    struct Caso {
        std::vector<siga::courttables::ArquivoTce> faltando;
        const char* nome;
    } casos[] = {
        {{siga::courttables::FONTE_RECURSO}, "FONTE DE RECURSO"},
        {{siga::courttables::PLANO_CONTAS}, "ELENCO DE CONTA CONTÁBIL"},
        {{siga::courttables::ESP_RECEITA, siga::courttables::ESP_DESPESA}, "ESPECIFICAÇÃO DA DESPESA"},
        {{siga::courttables::PLANO_CONTAS, siga::courttables::ESP_RECEITA}, "ESPECIFICAÇÃO DA RECEITA"},
    };
    // Each case deletes the named table files from the tables folder. When two are missing, only
    // the first one checked is named.
    for (const Caso& caso : casos) {
        CenarioGeracao c;
        // The cases show the check order: the expense table before the revenue table, and the
        // revenue table before the chart of accounts.
        for (const auto& t : caso.faltando) fs::remove(c.td / std::string(t.arquivo));
        const auto r = c.gerar(c.parametros());
        EXPECT_EQ(r.desfecho, DesfechoGeracao::Recusado);
        EXPECT_EQ(r.mensagem.texto, std::string("Não Foi Localizado o Arquivo de Parâmetros \"") + caso.nome +
                                        "\"!\rFaça uma Atualização do Módulo \"Definições de Tabelas\", antes de "
                                        "Continuar!");
        esperaNadaGravado(c);
    }
}

TEST(VerificacaoAntesDaGeracao, PagamentosSemRateioNoPeriodo) {
    struct Caso {
        const char* nome;
        const char* comp;
        const char* data;
        bool rateado;
        bool recusa;
    } casos[] = {
        {"pago no mês sem rateio", "S", "15.01.2012", false, true},
        {"último dia do mês", "S", "31.01.2012", false, true},
        {"pago em fevereiro", "S", "01.02.2012", false, false},
        {"rateado", "S", "10.01.2012", true, false},
        {"sem empenho", "N", "10.01.2012", false, false},
    };
    for (const Caso& caso : casos) {
        CenarioGeracao c;
        // One payment order, number 10, is dated by the case. The run is for January, so 31.01 is
        // still inside the period and 01.02 is outside it.
        c.sql("INSERT INTO ORDPAG (ORDPG, DTPAG, COMP, VALOR) VALUES (10, ?, ?, 100)",
              {std::string(caso.data), std::string(caso.comp)});
        // A RATEIO_PAGAMENTO row for the same order counts as its split over commitments and lifts
        // the refusal. A COMP value of "N" keeps the order out of the check.
        if (caso.rateado) c.sql("INSERT INTO RATEIO_PAGAMENTO (ORDPG, VALOR) VALUES (10, 100)");
        const auto r = c.gerar(c.parametros());
        if (caso.recusa) {
            EXPECT_EQ(r.desfecho, DesfechoGeracao::Recusado) << caso.nome;
            EXPECT_EQ(r.mensagem.texto,
                      "Foram encontrados alguns pagamentos sem especificação do empenho!\r"
                      "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                      "\"6-Efetuar Rateio dos cheques p/ empenhos\"!") << caso.nome;
            esperaNadaGravado(c);
        } else {
            EXPECT_EQ(r.desfecho, DesfechoGeracao::Sucesso) << caso.nome << ": " << r.mensagem.texto;
        }
    }
}

TEST(VerificacaoAntesDaGeracao, ContaComMovimentoSemRelacionamento) {
    struct Caso {
        const char* nome;
        std::optional<std::string> seq;
        const char* tipo;
        bool movimento;
        bool recusa;
    } casos[] = {
        {"sem sequência", std::nullopt, "A", true, true},
        {"sequência vazia", std::string(""), "A", true, true},
        {"sequência em branco", std::string("   "), "A", true, true},
        {"relacionada", std::string("12"), "A", true, false},
        // Without movement the account is not looked at, nor is a synthetic one.
        {"sem movimento", std::string(""), "A", false, false},
        {"sintética", std::nullopt, "S", true, false},
    };
    for (const Caso& caso : casos) {
        CenarioGeracao c;
        // A missing, an empty and a blank SEQ_TCE are all treated as "not related". Only type "A"
        // accounts that have movement are looked at.
        c.sql("INSERT INTO CONPLA_TCE (BALCO, TITCO, SEQ_TCE, TIPO, D_C) VALUES ('111110100', 'CAIXA', ?, ?, 'D')",
              {caso.seq ? siga::database::Valor(*caso.seq) : siga::database::Valor(), std::string(caso.tipo)});
        // A bank account of the chart account: the check looks at the chart account.
        c.sql("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, BALCO_TCE) VALUES ('1', 1, '001', '1', '111110100')");
        // The movement is dated in June while the run is for March, and the account is still
        // refused.
        if (caso.movimento)
            c.sql("INSERT INTO CONDIA_TCE (BALCO, DATAE, DEBIT) VALUES ('111110100', '10.06.2012', 5)");
        const auto r = c.gerar(c.parametros("03 - Março"));
        if (caso.recusa) {
            EXPECT_EQ(r.desfecho, DesfechoGeracao::Recusado) << caso.nome;
            EXPECT_EQ(r.mensagem.texto,
                      "Existem Contas não relacionadas!\rCorrija o Relacionamento Acessando o Menu: \r\r"
                      ">\"Relacionamento das Tabelas\"\r>>\"Relacionamento do Plano de Contas\", antes de Continuar!") << caso.nome;
            esperaNadaGravado(c);
        } else {
            // Only "not refused" is required here, because other checks or steps may still end the
            // run differently.
            EXPECT_NE(r.desfecho, DesfechoGeracao::Recusado) << caso.nome << ": " << r.mensagem.texto;
        }
    }
}

std::set<std::string> datasDesdis(CenarioGeracao& c) {
    std::set<std::string> v;
    // Reads the dates straight from the database. Because it returns a set, rows with the same
    // date collapse into one element.
    siga::database::Transacao t(c.con);
    siga::database::Comando q(t, "SELECT DT_INSERIR FROM DESDIS");
    q.abrir();
    while (q.proxima()) v.insert(q[0].nulo() ? "nulo" : q[0].data().texto());
    return v;
}

TEST(AtualizacaoDeJaneiro, TodasAsDotacoesMarcadasParaEnvio) {
    CenarioGeracao c;
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, DT_INSERIR) VALUES (1, 1, '15.03.2012')");
    // This row has NULL for its date and belongs to entity 9, not to the one being run.
    c.sql("INSERT INTO DESDIS (FICHA, EMPRESA, DT_INSERIR) VALUES (2, 9, NULL)");  // any entity
    EXPECT_EQ(c.gerar(c.parametros("03 - Março")).desfecho, DesfechoGeracao::Sucesso);
    // A March run leaves both dates as they were.
    EXPECT_EQ(datasDesdis(c), (std::set<std::string>{"15/03/2012", "nulo"}));
    EXPECT_EQ(c.gerar(c.parametros("01 - Janeiro")).desfecho, DesfechoGeracao::Sucesso);
    // A January run sets every row to the first day of the year, whatever its entity or earlier
    // date, so the set shrinks to one date.
    EXPECT_EQ(datasDesdis(c), (std::set<std::string>{"01/01/2012"}));
}

std::vector<int> numerosListados(const CenarioGeracao& c) {
    std::vector<int> v;
    for (const auto& l : c.ultimoStatus) v.push_back(l.numero);
    return v;
}

TEST(EsqueletoDaGeracao, JaneiroListaCadaPassoEmOrdem) {
    CenarioGeracao c;
    FrenteTeste f;
    // lidos turns the typed entries into run parameters. The flag is then set against January on
    // purpose, to show that the run works it out again from the month.
    ParametrosGeracao p = c.lidos(c.parametros());
    p.naoExportarIniciais = true;  // recomputed from the month: January sends the initial files
    const auto r = c.gerar(p, f);
    ASSERT_EQ(r.desfecho, DesfechoGeracao::Sucesso) << r.mensagem.texto;

    std::vector<int> esperados;
    // A January run lists every step of PASSOS(), in the table's own order, with no step left out.
    for (const Passo& s : PASSOS()) esperados.push_back(s.numero);
    EXPECT_EQ(numerosListados(c), esperados);
    ASSERT_NE(c.status("Cargos.txt"), nullptr);
    // Cargos.txt is a step that is listed but not written: it is marked NaoGerado, and no file by
    // that name exists.
    EXPECT_EQ(c.status("Cargos.txt")->status, Situacao::NaoGerado);
    EXPECT_EQ(c.status("ContaCont.txt")->status, Situacao::SemInformacao);
    EXPECT_EQ(c.status("ProgramaPPA.txt")->status, Situacao::SemInformacao);
    EXPECT_FALSE(fs::exists(c.saida / "Cargos.txt"));
    // With no data at all, every listed file is left unwritten, so the folder stays empty.
    EXPECT_TRUE(fs::is_empty(c.saida)) << "no file without data, no temporary file";

    // The overall bar goes to its maximum, then back to 0 at the end.
    ASSERT_GE(f.geral.size(), 3u);
    // Each pair is a position and a maximum. A January run sets the maximum to 90, reaches 90 just
    // before the end, and then resets the bar to 0.
    EXPECT_EQ(f.geral.front(), std::make_pair(0, 90));
    EXPECT_EQ(f.geral[f.geral.size() - 2], std::make_pair(90, 90));
    EXPECT_EQ(f.geral.back().first, 0);
    EXPECT_EQ(r.mensagem.texto, "Operação Concluida com Sucesso!\r\rArquivos Gerados em: " + siga::settings::utf8DeCaminho(c.saida));
    ASSERT_EQ(f.mensagens.size(), 1u);
}

TEST(EsqueletoDaGeracao, ForaDeJaneiroSemArquivosIniciais) {
    CenarioGeracao c;
    FrenteTeste f;
    ParametrosGeracao p = c.lidos(c.parametros("03 - Março"));
    p.naoExportarIniciais = false;  // recomputed: only January sends them
    ASSERT_EQ(c.gerar(p, f).desfecho, DesfechoGeracao::Sucesso);
    std::set<int> listados;
    for (int n : numerosListados(c)) listados.insert(n);
    // These step numbers are the initial files, which are left out when the run is not for
    // January. The steps in the next list are still listed.
    for (int n : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 26, 92})
        EXPECT_EQ(listados.count(n), 0u) << n;
    for (int n : {1, 2, 13, 24, 25, 27, 50, 91, 99}) EXPECT_EQ(listados.count(n), 1u) << n;
    // With fewer steps listed, the March bar's maximum is 68 instead of 90.
    EXPECT_EQ(f.geral.front(), std::make_pair(0, 68));
    EXPECT_EQ(f.geral[f.geral.size() - 2], std::make_pair(68, 68));
}

TEST(EsqueletoDaGeracao, SomentePreenchidosTiraLinhasSemArquivo) {
    CenarioGeracao c;
    c.sql("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'GABINETE DO PREFEITO')");
    c.sql("INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, DOTAC) VALUES (1, '02', '01', '001', '0201001', 10)");
    EntradasDigitadas p = c.parametros();
    // somentePreenchidos drops the rows for files with no data. The NaoGerado rows stay, and each
    // of them keeps its note.
    p.somentePreenchidos = true;
    ASSERT_EQ(c.gerar(p).desfecho, DesfechoGeracao::Sucesso);
    for (const auto& l : c.ultimoStatus) {
        EXPECT_NE(l.status, Situacao::SemInformacao) << l.nomeArquivo;
        // Files this build does not write yet stay listed with their note.
        if (l.status == Situacao::NaoGerado) {
            EXPECT_FALSE(l.observacao.empty()) << l.nomeArquivo;
        }
    }
    EXPECT_EQ(c.status("Cargos.txt"), nullptr);
    ASSERT_NE(c.status("Orgao.txt"), nullptr);
    EXPECT_EQ(c.status("Orgao.txt")->status, Situacao::Gerado);
}

TEST(EsqueletoDaGeracao, ArquivoComDadosSeusNumerosETrailer) {
    CenarioGeracao c;
    for (int i = 1; i <= 3; ++i) {
        // Three budget units, 020101 to 020103, each with an allocation in entity 1, so
        // UnidOrca.txt gets three data lines.
        const std::string codlo = "02010" + std::to_string(i);
        c.sql("INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES (?, '02', '01', ?, ?)",
              {codlo, "00" + std::to_string(i), "UNIDADE " + std::to_string(i)});
        c.sql("INSERT INTO DESORC (EMPRESA, CODLO, DOTAC) VALUES (1, ?, 1)", {codlo});
    }
    ASSERT_EQ(c.gerar(c.parametros()).desfecho, DesfechoGeracao::Sucesso);
    const auto linhas = c.linhas("UnidOrca.txt");
    // Five lines in all: a header, three records and a trailer.
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0].substr(0, 16), "0UnidOrca       ");
    // The header's sequence number, 1, is right-aligned in the last ten columns, which start at
    // offset 152.
    EXPECT_EQ(linhas[0].substr(152), "         1");
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(linhas[i].size(), 83u);
        // Each record is 83 characters long and ends with its sequence number in ten columns. The
        // records follow the header, so they are numbered 2, 3 and 4.
        EXPECT_EQ(linhas[i].substr(73), std::string("         ") + std::to_string(i + 1));
    }
    // The trailer is record type 9 followed by the total line count, 5, which includes the header
    // and the trailer.
    EXPECT_EQ(linhas[4], "9         5");
    const LinhaStatus* s = c.status("UnidOrca.txt");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->status, Situacao::Gerado);
    // The status counts only the data lines: 3, not 5.
    EXPECT_EQ(s->linhas, "3");
    // The date comes from the scenario's clock.
    EXPECT_EQ(s->data, "12/12/2026");
    EXPECT_EQ(s->caminho, siga::settings::utf8DeCaminho(c.saida / "UnidOrca.txt"));
    EXPECT_FALSE(s->tamanho.empty());
}

TEST(EsqueletoDaGeracao, SelecaoVaziaApagaArquivoAntigo) {
    CenarioGeracao c;
    fs::create_directories(c.saida);
    // Files left in the folder by an earlier run are deleted when their selection is now empty, so
    // no stale data stays beside the new files.
    std::ofstream(c.saida / "Orgao.txt") << "arquivo do mês passado\r\n";
    std::ofstream(c.saida / "ContaCont.txt") << "arquivo do mês passado\r\n";
    ASSERT_EQ(c.gerar(c.parametros()).desfecho, DesfechoGeracao::Sucesso);
    EXPECT_FALSE(fs::exists(c.saida / "Orgao.txt"));
    EXPECT_FALSE(fs::exists(c.saida / "ContaCont.txt"));
    EXPECT_EQ(c.status("Orgao.txt")->status, Situacao::SemInformacao);
}

TEST(EsqueletoDaGeracao, ValorNuloViraZeroEEntraNoLog) {
    CenarioGeracao c;
    c.sql("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0012', 'SAUDE')");
    // A NULL DOTAC cannot be formatted as a value. The run writes zeros in its place and records
    // the row in the error log.
    c.sql("INSERT INTO DESORC (EMPRESA, PROGRAMA, DOTAC) VALUES (1, '0012', NULL)");
    FrenteTeste f;
    const auto r = c.gerar(c.parametros(), f);
    // A logged error turns a finished run into ComErros, and the message uses the warning icon
    // rather than the success text.
    EXPECT_EQ(r.desfecho, DesfechoGeracao::ComErros);
    EXPECT_EQ(r.mensagem.texto, "Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    EXPECT_EQ(r.mensagem.icone, Icone::Aviso);
    const auto linhas = c.linhas("Programa.txt");
    ASSERT_EQ(linhas.size(), 3u);
    // The value field at offset 185 is sixteen zero digits.
    EXPECT_EQ(linhas[1].substr(185, 16), "0000000000000000");
    EXPECT_EQ(c.status("Programa.txt")->status, Situacao::DadosIncorretos);
    ASSERT_EQ(c.ultimoLog.size(), 1u);
    // The single log row carries sequence 7 and the type "VALOR NÃO INFORMADO", and the front
    // receives exactly one error.
    EXPECT_EQ(c.ultimoLog[0].SEQ, 7);
    EXPECT_EQ(c.ultimoLog[0].TIPO, "VALOR NÃO INFORMADO");
    ASSERT_EQ(f.erros.size(), 1u);
    // The log is kept in the program folder as a data packet with the row.
    const auto salvo = LogErros::carregar(c.programa / "LOG_ERROS.XML");
    ASSERT_EQ(salvo.linhas().size(), 1u);
    EXPECT_EQ(salvo.linhas()[0].TIPO, "VALOR NÃO INFORMADO");
    EXPECT_EQ(r.arquivoLog, c.programa / "LOG_ERROS.XML");
}

TEST(EsqueletoDaGeracao, SemErrosDeixaLogVazioEGuardaEntradas) {
    CenarioGeracao c;
    fs::create_directories(c.programa);
    // A log of an earlier run is replaced by an empty one.
    LogErros antigo;
    // Writes a log with one row into the program folder before the run, so the test can show that
    // the run replaces it.
    antigo.reiniciar(c.programa);
    antigo.ESCREVE_ERRO(2, "CONTA CONTÁBIL", "1", "ERRO", "SOLUÇÃO");
    antigo.salvar();
    EntradasDigitadas p = c.parametros("03 - Março");
    ASSERT_EQ(c.gerar(p).desfecho, DesfechoGeracao::Sucesso);
    // After a run without errors, the saved log is empty rather than still holding the earlier
    // row.
    EXPECT_TRUE(LogErros::carregar(c.programa / "LOG_ERROS.XML").vazio());

    // After the run, the entries read back from TCMBAPARAM match the typed ones. Unit, entity
    // code, entity name and month come from the scenario and the chosen month.
    const auto e = siga::settings::TcmbaParam(c.tcmbaParam).lerEntradas();
    EXPECT_EQ(e.nome, p.nome);
    EXPECT_EQ(e.cpf, p.cpf);
    EXPECT_EQ(e.data, p.dataMandato);
    EXPECT_EQ(e.tipo, p.tipoAto);
    EXPECT_EQ(e.caminho, p.pastaSaida);
    EXPECT_EQ(e.unidade, "1234");
    EXPECT_EQ(e.codEnt, "1");
    EXPECT_EQ(e.nomeEnt, "PREFEITURA MUNICIPAL");
    EXPECT_EQ(e.periodo, "03 - Março");
}

TEST(EsqueletoDaGeracao, CancelarParaDepoisDoArquivoAtual) {
    CenarioGeracao c;
    FrenteTeste f;
    // The front asks to cancel once one produced file has been written. The run then stops before
    // the next step.
    f.cancelarApos = 1;  // "Cancelar" pressed while the first produced file is written
    const auto r = c.gerar(c.parametros("03 - Março"), f);
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Cancelado);
    EXPECT_EQ(r.mensagem.texto, "Operação Cancelada!!");
    // Only the rows for steps 1 and 2 were listed when the run stopped.
    EXPECT_EQ(numerosListados(c), (std::vector<int>{1, 2}));
    ASSERT_EQ(f.mensagens.size(), 1u);  // no end-of-run message
}

TEST(EsqueletoDaGeracao, UmaGeracaoNuncaComecaDentroDeOutra) {
    CenarioGeracao c;
    struct FrenteReentrante : FrenteTeste {
        CenarioGeracao* c = nullptr;
        std::optional<ResultadoGeracao> interna;
        // Starts a second run from inside the first one, at its first non-empty status label. The
        // guard on interna means only one inner run is ever tried.
        void rotuloStatus(std::string r) override {
            FrenteTeste::rotuloStatus(r);
            if (!interna && !r.empty()) {
                FrenteTeste outra;
                // The inner run gets its own front, so its labels do not come back into this
                // override.
                GeracaoTxt g(c->ambiente(), outra);
                interna = g.gerar(c->parametros());
            }
        }
    } f;
    f.c = &c;
    const auto r = c.gerar(c.parametros(), f);
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Sucesso);
    ASSERT_TRUE(f.interna);
    // While the outer run is in progress, a new run is refused with the "already running" message.
    // The outer run still finishes successfully.
    EXPECT_EQ(f.interna->desfecho, DesfechoGeracao::Recusado);
    EXPECT_EQ(f.interna->mensagem.texto, "Já existe uma geração de arquivos em andamento. Aguarde o seu término.");
    // Once finished, the next run starts.
    EXPECT_EQ(c.gerar(c.parametros()).desfecho, DesfechoGeracao::Sucesso);
}

TEST(FalhaNaGeracao, ComandoQueFalhaNaoDeixaArquivoPelaMetade) {
    CenarioGeracao c;
    c.sql("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'GABINETE DO PREFEITO')");
    c.sql("INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, DOTAC) VALUES (1, '02', '01', '001', '0201001', 10)");
    fs::create_directories(c.saida);
    // A file from the previous month is placed under the name of the step that will fail, to show
    // that the failure removes it.
    std::ofstream(c.saida / "UnidOrca.txt") << "arquivo do mês passado\r\n";
    // The budget units' table is gone: file 006's statement fails.
    c.sql("DROP TABLE TABUNIDADE");
    FrenteTeste f;
    const auto r = c.gerar(c.parametros(), f);
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Falhou);
    EXPECT_EQ(r.mensagem.icone, Icone::Erro);
    // The error message names both the file being written and the table from the failing
    // statement.
    EXPECT_NE(r.mensagem.texto.find("UnidOrca.txt"), std::string::npos) << r.mensagem.texto;
    EXPECT_NE(r.mensagem.texto.find("TABUNIDADE"), std::string::npos) << r.mensagem.texto;
    // Files finished before it stay; the file being written is gone, temporary included.
    EXPECT_EQ(c.linhas("Orgao.txt").size(), 3u);
    EXPECT_FALSE(fs::exists(c.saida / "UnidOrca.txt"));
    // No file ending in .tmp is left in the output folder after the failure.
    for (const auto& e : fs::directory_iterator(c.saida)) {
        const std::string nome = e.path().filename().string();
        EXPECT_FALSE(nome.size() >= 4 && nome.substr(nome.size() - 4) == ".tmp") << nome;
    }
    const LinhaStatus* s = c.status("UnidOrca.txt");
    ASSERT_NE(s, nullptr);
    // The failing file's row stays SendoPreenchido, with the failure text attached.
    EXPECT_EQ(s->status, Situacao::SendoPreenchido);
    EXPECT_FALSE(s->falha.empty());
    EXPECT_EQ(c.ultimoStatus.back().nomeArquivo, "UnidOrca.txt") << "the run stops at the failure";
    // A failed run does not block the next one.
    EXPECT_EQ(c.gerar(c.parametros()).desfecho, DesfechoGeracao::Falhou);
}

}  // namespace

namespace {

// The exercise the run works in: the client record's year must be a year, and the year the
// installation says (the screen and the command line alike), or the run would write
// another year's files under this one. Either is refused before anything is written.
TEST(VerificacaoAntesDaGeracao, ExercicioDoCadastroDoCliente) {
    struct Caso {
        const char* nome;
        // mudar breaks one field of the environment. mensagem builds the expected text from that
        // environment, because the database name goes into the text.
        std::function<void(AmbienteGeracao&)> mudar;
        std::function<std::string(const AmbienteGeracao&)> mensagem;
        Icone icone;
    };
    const std::vector<Caso> casos = {
        {"MEXER vazio", [](AmbienteGeracao& a) { a.exercicio = ""; },
         [](const AmbienteGeracao&) {
             return std::string("O exercício do cadastro do cliente (CADCLI, campo MEXER) não é um ano válido. "
                                "Corrija-o no sistema contábil antes de gerar os arquivos.");
         },
         Icone::Aviso},
        {"outro exercício", [](AmbienteGeracao& a) { a.anoInstalacao = "2013"; },
         [](const AmbienteGeracao& a) {
             return "A base de dados " + a.conexao.banco +
                    " é do exercício 2012, mas o orla.ini indica o ano 2013: confira a chave \"Ano\" do orla.ini "
                    "e a base de dados do exercício.";
         },
         Icone::Aviso},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        CenarioGeracao c;
        FrenteTeste f;
        auto amb = c.ambiente();
        caso.mudar(amb);
        // The run is built directly on the changed environment instead of going through the
        // scenario's gerar.
        GeracaoTxt g(amb, f);
        auto r = g.gerar(c.parametros());
        EXPECT_EQ(r.desfecho, DesfechoGeracao::Recusado);
        EXPECT_EQ(r.mensagem.texto, caso.mensagem(amb));
        EXPECT_EQ(r.mensagem.icone, caso.icone);
        // An empty month is still the month's message.
        auto p = c.parametros();
        p.mes = "";
        // When both the month and the exercise are wrong, the month's message wins, so the month
        // is checked before the exercise.
        EXPECT_EQ(g.gerar(p).mensagem.texto, "Escolha o Mês de Referência!");
        esperaNadaGravado(c);
    }
    // The installation's own year runs.
    CenarioGeracao c;
    FrenteTeste f;
    auto amb = c.ambiente();
    // The installation year equals the client record's exercise, 2012, so this check passes.
    amb.anoInstalacao = "2012";
    GeracaoTxt g(amb, f);
    EXPECT_NE(g.gerar(c.parametros()).desfecho, DesfechoGeracao::Recusado);
}

TEST(EsqueletoDaGeracao, EntradasQueNaoPodemSerGuardadasNaoImpedemAGeracao) {
    CenarioGeracao c;
    // A folder where the settings file should be: it cannot be written.
    fs::create_directories(c.tcmbaParam);
    const auto r = c.gerar(c.parametros("03 - Março"));
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Sucesso);
    // rfind with position 0 tests that the text starts with the success message. The note about
    // the unsaved entries is added after it.
    EXPECT_EQ(r.mensagem.texto.rfind("Operação Concluida com Sucesso!\r\rArquivos Gerados em: " + siga::settings::utf8DeCaminho(c.saida), 0), 0u) << r.mensagem.texto;
    EXPECT_NE(r.mensagem.texto.find("As entradas desta geração não puderam ser guardadas em TCMBAPARAM.ini: "), std::string::npos) << r.mensagem.texto;
}

TEST(EsqueletoDaGeracao, HeaderComOMomentoEmQueOArquivoEGravado) {
    CenarioGeracao c;
    c.sql("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'GABINETE DO PREFEITO')");
    c.sql("INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('0201001', '02', '01', '001', 'GABINETE')");
    c.sql("INSERT INTO DESORC (EMPRESA, PODER, ORGAO, UNIDADE, CODLO, DOTAC) VALUES (1, '02', '01', '001', '0201001', 10)");
    auto amb = c.ambiente();
    int segundos = 0;
    // Every read of the clock moves the seconds on by one, wrapping at 60, so two files written
    // one after the other get different times.
    amb.relogio = [&segundos] { return Relogio{siga::format::Data(2026, 12, 12), 23, 59, segundos++ % 60}; };
    FrenteTeste f;
    GeracaoTxt g(amb, f);
    ASSERT_EQ(g.gerar(c.parametros()).desfecho, DesfechoGeracao::Sucesso);
    const auto orgao = c.linhas("Orgao.txt");
    const auto unidade = c.linhas("UnidOrca.txt");
    ASSERT_FALSE(orgao.empty());
    ASSERT_FALSE(unidade.empty());
    // Date at 17, time at 27 (1-based): each file reads the clock when it is written.
    EXPECT_EQ(orgao[0].substr(26, 6), "23:59:");
    // The header times of the two files differ in their seconds, so each header is stamped when
    // its own file is written, not once for the whole run.
    EXPECT_NE(orgao[0].substr(26, 8), unidade[0].substr(26, 8));
}

}  // namespace
