// The inputs of a run read once, the same way for the screen and the command line: each
// value's reader, the order of the refusals and where the installation's checks fall.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "apoio_geracao.h"
#include "generation/geracao.h"
#include "generation/parametros.h"

using namespace siga::generation;

namespace {

// daLista accepts "MM - Name" or a bare two-digit month. It refuses a one-digit prefix, an
// out-of-range number and a name alone. doNumero takes one or two digits with surrounding spaces.
// It refuses a sign, three digits, zero and trailing letters.
TEST(LeituraDasEntradas, MesDaListaEDoNumero) {
    const std::pair<const char*, int> lista[] = {
        {"01 - Janeiro", 1}, {"03 - Março", 3}, {"12 - Dezembro", 12}, {"07", 7},
        {"", 0},  {"1 - Janeiro", 0}, {"13 - Treze", 0}, {"00 - Nada", 0}, {"Janeiro", 0},
    };
    for (const auto& [texto, mes] : lista) {
        const auto m = Mes::daLista(texto);
        EXPECT_EQ(m ? m->numero() : 0, mes) << texto;
    }
    const std::pair<const char*, int> numeros[] = {
        {"1", 1}, {"01", 1}, {" 9 ", 9}, {"12", 12},
        {"13", 0}, {"0", 0}, {"00", 0}, {"001", 0}, {"1a", 0}, {"+1", 0}, {"", 0},
    };
    for (const auto& [texto, mes] : numeros) {
        const auto m = Mes::doNumero(texto);
        EXPECT_EQ(m ? m->numero() : 0, mes) << texto;
    }
    // texto gives the list form and doisDigitos gives the zero-padded form, so month 3 reads "03 -
    // Março" and "03".
    EXPECT_EQ(Mes::doNumero("3")->texto(), "03 - Março");
    EXPECT_EQ(Mes::doNumero("3")->doisDigitos(), "03");
    EXPECT_EQ(Mes::de(10)->doisDigitos(), "10");
}

// Empty or blank text is accepted as "no date". Anything else must be exactly dd/mm/yyyy and a
// real calendar day: 29/02/2012 passes because the year is a leap year, while 29/02/2011 and
// 31/04/2012 are refused.
TEST(LeituraDasEntradas, DataDoMandato) {
    struct Caso {
        const char* texto;
        bool aceita;
        std::optional<siga::format::Data> data;
    } casos[] = {
        {"01/01/2009", true, siga::format::Data(2009, 1, 1)},
        {"29/02/2012", true, siga::format::Data(2012, 2, 29)},  // leap year
        {"", true, std::nullopt},
        {"   ", true, std::nullopt},
        {"29/02/2011", false, std::nullopt},
        {"31/04/2012", false, std::nullopt},
        {"00/01/2012", false, std::nullopt},
        {"1/1/2009", false, std::nullopt},
        {"01-01-2009", false, std::nullopt},
        {"01/01/09", false, std::nullopt},
        {"aa/bb/cccc", false, std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto d = DataMandato::de(c.texto);
        ASSERT_EQ(d.has_value(), c.aceita) << c.texto;
        if (!d) continue;
        EXPECT_EQ(d->data(), c.data) << c.texto;
        // texto returns the date as typed, or an empty string when there is no date.
        EXPECT_EQ(d->texto(), c.data ? std::string(c.texto) : std::string()) << c.texto;
    }
}

// An act type is accepted as a bare number 1–4, spaces allowed, or as the full "n - Name". The
// full form passes only when the name belongs to the number, so "1 - Decreto" is refused.
TEST(LeituraDasEntradas, TipoDeAtoEUnidadeGestora) {
    const std::pair<const char*, const char*> atos[] = {
        {"1", "1 - Lei"}, {" 3 ", "3 - Portaria"}, {"2 - Decreto", "2 - Decreto"}, {"4 - Outros", "4 - Outros"},
        {"5", nullptr},   {"0", nullptr},          {"Lei", nullptr},             {"1 - Decreto", nullptr},
    };
    for (const auto& [texto, lido] : atos) {
        const auto t = TipoAto::de(texto);
        // "-" stands for "refused" on both sides, so one string comparison covers both accepted
        // and refused cases.
        EXPECT_EQ(t ? t->texto() : std::string("-"), lido ? std::string(lido) : std::string("-")) << texto;
    }
    // The records write the unit as typed; the statements bind its number.
    const auto u = UnidadeGestora::de("0012");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->texto(), "0012");
    EXPECT_EQ(u->numero(), 12);
    // "0" is a valid unit, with number 0.
    EXPECT_EQ(UnidadeGestora::de("0")->numero(), 0);
    // Blank text, a sign, a letter, a dot or quoted SQL each refuse the unit, so only plain digits
    // reach the statements.
    for (const char* ruim : {"", "  ", "-1", "12a", "1234' OR '1'='1", "1.5"})
        EXPECT_FALSE(UnidadeGestora::de(ruim)) << ruim;
    // The CPF is kept as typed; the records take its digits.
    const auto cpf = Cpf::de("529.982.247-25");
    ASSERT_TRUE(cpf);
    EXPECT_EQ(cpf->texto(), "529.982.247-25");
    EXPECT_EQ(cpf->digitos(), "52998224725");
    // A wrong last check digit refuses the CPF.
    EXPECT_FALSE(Cpf::de("529.982.247-24"));
    // digitosDoCpf only strips the separators, spaces included, and does not test the check
    // digits, so "…24" passes here. Ten digits are refused.
    EXPECT_EQ(digitosDoCpf("529 982 247 24"), std::optional<std::string>("52998224724"));
    EXPECT_FALSE(digitosDoCpf("5299822472"));
}

// Every field holds a valid value, so each case below changes one field to test one refusal.
EntradasDigitadas entradasBoas(const char* mes = "01 - Janeiro") {
    EntradasDigitadas e;
    e.mes = mes;
    e.nome = "JOSE DA SILVA";
    e.cpf = "529.982.247-25";
    e.dataMandato = "01/01/2009";
    e.tipoAto = "1 - Lei";
    e.pastaSaida = "/tmp/saida";
    e.entidade = "1";
    e.nomeEntidade = "PREFEITURA MUNICIPAL";
    e.unidade = "1234";
    return e;
}

TEST(LeituraDasEntradas, ParametrosLidos) {
    auto r = lerParametros(entradasBoas("03 - Março"));
    ASSERT_TRUE(std::holds_alternative<ParametrosGeracao>(r));
    const auto& p = std::get<ParametrosGeracao>(r);
    EXPECT_EQ(p.mes.numero(), 3);
    // March sets naoExportarIniciais and January clears it.
    EXPECT_TRUE(p.naoExportarIniciais) << "initial files only in January";
    EXPECT_EQ(p.cpf.texto(), "529.982.247-25");
    EXPECT_EQ(p.dataMandato.data(), siga::format::Data(2009, 1, 1));
    ASSERT_TRUE(p.tipoAto);
    EXPECT_EQ(p.tipoAto->numero(), 1);
    EXPECT_EQ(p.unidade.numero(), 1234);

    auto j = lerParametros(entradasBoas("01 - Janeiro"));
    ASSERT_TRUE(std::holds_alternative<ParametrosGeracao>(j));
    EXPECT_FALSE(std::get<ParametrosGeracao>(j).naoExportarIniciais);

    // Date and act type may be left empty.
    auto e = entradasBoas();
    // The chained assignment empties both optional fields.
    e.dataMandato = e.tipoAto = "";
    auto v = lerParametros(e);
    ASSERT_TRUE(std::holds_alternative<ParametrosGeracao>(v));
    EXPECT_FALSE(std::get<ParametrosGeracao>(v).dataMandato.data());
    EXPECT_FALSE(std::get<ParametrosGeracao>(v).tipoAto);
}

// The installation's checks come where the screen always made them: the exercise right
// after the month, the folder right after its name; each refuses with its own message.
TEST(LeituraDasEntradas, VerificacoesDaInstalacaoEntreAsEntradas) {
    std::vector<std::string> chamadas;
    const Mensagem doExercicio{"Atenção", "exercício", Icone::Aviso, Entrada::Nenhuma};
    const Mensagem daPasta{"Atenção", "pasta", Icone::Erro, Entrada::Caminho};
    struct Caso {
        const char* nome;
        void (*altera)(EntradasDigitadas&);
        bool exercicioRecusa, pastaRecusa;
        std::string mensagem;
        Entrada foco;
        std::vector<std::string> chamadas;
    } casos[] = {
        {"mês antes do exercício", [](EntradasDigitadas& e) { e.mes = ""; }, true, true,
         "Escolha o Mês de Referência!", Entrada::Mes, {}},
        {"exercício antes do nome", [](EntradasDigitadas& e) { e.nome = ""; }, true, true, "exercício",
         Entrada::Nenhuma, {"mes 1"}},
        {"nome depois do exercício", [](EntradasDigitadas& e) { e.nome = ""; }, false, true,
         "O Campo Nome do Responsável não pode Ficar em Branco!", Entrada::Nome, {"mes 1"}},
        {"pasta em branco não vai à instalação", [](EntradasDigitadas& e) { e.pastaSaida = " "; }, false, true,
         "Caminho Inválido!", Entrada::Caminho, {"mes 1"}},
        {"pasta antes da entidade", [](EntradasDigitadas& e) { e.entidade = ""; }, false, true, "pasta",
         Entrada::Caminho, {"mes 1", "pasta /tmp/saida"}},
        {"entidade depois da pasta", [](EntradasDigitadas& e) { e.entidade = ""; }, false, false,
         "Escolha uma Entidade Contábil!", Entrada::Entidade, {"mes 1", "pasta /tmp/saida"}},
        {"data inválida antes da pasta", [](EntradasDigitadas& e) { e.dataMandato = "31/02/2012"; }, false, true,
         mensagens::DATA_MANDATO_INVALIDA, Entrada::DataMandato, {"mes 1"}},
        {"ato fora da lista", [](EntradasDigitadas& e) { e.tipoAto = "5 - Resolução"; }, false, true,
         mensagens::TIPO_ATO_INVALIDO, Entrada::Nenhuma, {"mes 1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        chamadas.clear();
        VerificacoesDaInstalacao inst;
        // Records the month the hook sees and refuses when the case says so. Its place in chamadas
        // shows when lerParametros calls it.
        inst.aposMes = [&](const Mes& m) -> std::optional<Mensagem> {
            chamadas.push_back("mes " + std::to_string(m.numero()));
            if (c.exercicioRecusa) return doExercicio;
            return std::nullopt;
        };
        inst.aposPasta = [&](const std::string& pasta) -> std::optional<Mensagem> {
            chamadas.push_back("pasta " + pasta);
            if (c.pastaRecusa) return daPasta;
            return std::nullopt;
        };
        auto e = entradasBoas();
        c.altera(e);
        // Case by case: an empty month is refused before any installation check; the exercise
        // check outranks an empty name; a blank folder is refused without calling aposPasta; the
        // folder check comes before the entity; an invalid date or act type is refused before the
        // folder check.
        auto r = lerParametros(e, inst);
        ASSERT_TRUE(std::holds_alternative<RecusaEntrada>(r));
        const auto& recusa = std::get<RecusaEntrada>(r);
        EXPECT_EQ(recusa.mensagem.texto, c.mensagem);
        EXPECT_EQ(recusa.mensagem.foco, c.foco);
        // The refusal's field matches the message's focus in every case.
        EXPECT_EQ(recusa.campo, c.foco);
        EXPECT_EQ(chamadas, c.chamadas);
    }
}

// Years are compared after trimming. If either side is blank, nothing is compared. A real mismatch
// returns a message naming the database file and both years.
TEST(LeituraDasEntradas, ExercicioDoBancoEDoOrlaIni) {
    EXPECT_FALSE(exercicioDivergente("B.FDB", "2012", "2012"));
    EXPECT_FALSE(exercicioDivergente("B.FDB", " 2012 ", "2012"));
    // A year missing on either side is not compared.
    EXPECT_FALSE(exercicioDivergente("B.FDB", "", "2013"));
    EXPECT_FALSE(exercicioDivergente("B.FDB", "2012", " "));
    EXPECT_EQ(exercicioDivergente("B.FDB", "2012", "2013"),
              std::optional<std::string>("A base de dados B.FDB é do exercício 2012, mas o orla.ini indica o ano 2013: "
                                         "confira a chave \"Ano\" do orla.ini e a base de dados do exercício."));
}

// Inputs read elsewhere still meet the installation's checks: a folder that cannot be
// made refuses the run, with the folder's message and focus, and nothing is written.
TEST(LeituraDasEntradas, ParametrosJaLidosPassamPelaInstalacao) {
    siga::teste::CenarioGeracao c;
    auto e = c.parametros();
    // Points the output at a two-level subfolder of the output folder. The test expects this to be
    // refused when the folder is checked.
    e.pastaSaida = siga::settings::utf8DeCaminho(c.saida / "a" / "b");
    // The inputs are read by lidos, outside gerar, yet gerar still runs the installation's folder
    // check.
    const ParametrosGeracao p = c.lidos(e);
    const auto r = c.gerar(p);
    EXPECT_EQ(r.desfecho, DesfechoGeracao::Recusado);
    EXPECT_EQ(r.mensagem.foco, Entrada::Caminho);
    // rfind with position 0 tests only whether the text starts with the folder message.
    EXPECT_EQ(r.mensagem.texto.rfind("Caminho Inválido!\rNão é possível gravar na pasta", 0), 0u) << r.mensagem.texto;
    // A refused run leaves the settings file unwritten.
    EXPECT_FALSE(std::filesystem::exists(c.tcmbaParam));
}

}  // namespace
