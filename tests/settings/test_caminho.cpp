/*
 * Checks how a path kind code such as "D", "BA2" or "TB" and an OrlaIni become a folder path, in
 * server mode and in local mode, with Windows or Linux separators. resolverCaminho only computes:
 * it returns the path and, for some kinds, the folder that would need creating (pastaACriar).
 * CAMINHO returns the same path but also creates that folder, one level at most, and throws
 * ErroCriarDiretorio when it cannot. Both throw ErroValorConfiguracao when a kind needs the year
 * and "Ano" is not a number. The last test ties the published list of kinds to the server table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "apoio_settings.h"
#include "settings/caminho.h"

namespace siga::settings {
namespace {

namespace fs = std::filesystem;
using teste::PastaTemporaria;

// One expectation: the kind code as typed, the path expected, and the folder reported as
// pastaACriar, which stays empty for kinds that create nothing.
struct Caso {
    const char* tipo;
    const char* caminho;
    const char* criada = "";  // folder CAMINHO creates
};

// SCOPED_TRACE names the kind, so a failure inside the loop says which case of a long table broke.
void conferir(const OrlaIni& ini, char separador, const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("tipo \"") + c.tipo + "\"");
        const ResolucaoCaminho r = resolverCaminho(ini, c.tipo, separador);
        EXPECT_EQ(r.caminho, c.caminho);
        EXPECT_EQ(r.pastaACriar, c.criada);
    }
}

// Server mode with year 2012 and server "srv". In the tables below, "B" kinds come out as "srv:"
// plus caminhoBaseDados, and "D" kinds are built on diretorioServidor, the folder as this machine
// sees it.
OrlaIni servidor(std::string so, std::string cb, std::string ds) {
    OrlaIni o;
    o.ano = "2012";
    o.servidor = "srv";
    o.soServidor = std::move(so);
    o.caminhoBaseDados = std::move(cb);
    o.diretorioServidor = std::move(ds);
    return o;
}

// Local mode: only the year and the base folder are set, with no server at all.
OrlaIni local(std::string cb) {
    OrlaIni o;
    o.ano = "2012";
    o.caminhoBaseDados = std::move(cb);
    return o;
}

// --- Server mode --------------------------------------------------------------------

TEST(CaminhoServidor, ServidorWindowsFormaWindows) {
    // Worked through: year 2012 gives ARQ2012, and an "A" steps back one year per count, so DA2
    // and B2A give ARQ2010 and b4a gives ARQ2008. Case is ignored. BK kinds use the base folder
    // without the "srv:" prefix. Every kind with a folder to create reports it on the Z: side,
    // even when the path returned is on D:, as BKAB and TPB show.
    conferir(servidor("WINDOWS", R"(D:\ORLA_8\)", R"(Z:\ORLA_8\)"), '\\',
             {
                 {"D", R"(Z:\ORLA_8\ARQ2012\)"},
                 {"d", R"(Z:\ORLA_8\ARQ2012\)"},
                 {"B", R"(srv:D:\ORLA_8\ARQ2012\)"},
                 {"b", R"(srv:D:\ORLA_8\ARQ2012\)"},
                 {"DA", R"(Z:\ORLA_8\ARQ2011\)"},
                 {"DA2", R"(Z:\ORLA_8\ARQ2010\)"},
                 {"da3", R"(Z:\ORLA_8\ARQ2009\)"},
                 {"BA", R"(srv:D:\ORLA_8\ARQ2011\)"},
                 {"BA2", R"(srv:D:\ORLA_8\ARQ2010\)"},
                 {"B2A", R"(srv:D:\ORLA_8\ARQ2010\)"},
                 {"B3A", R"(srv:D:\ORLA_8\ARQ2009\)"},
                 {"b4a", R"(srv:D:\ORLA_8\ARQ2008\)"},
                 {"TD", R"(Z:\ORLA_8\TABDEF\)"},
                 {"TB", R"(srv:D:\ORLA_8\TABDEF\)"},
                 {"BK", R"(D:\ORLA_8\ARQ2012\)"},
                 {"BKA", R"(D:\ORLA_8\ARQ2011\)"},
                 {"BKT", R"(D:\ORLA_8\ARQ2012\TEMP\)"},
                 {"BKAD", R"(Z:\ORLA_8\ARQ2012\BCK\)", R"(Z:\ORLA_8\ARQ2012\BCK\)"},
                 {"BKAB", R"(D:\ORLA_8\ARQ2012\BCK\)", R"(Z:\ORLA_8\ARQ2012\BCK\)"},
                 {"AP", R"(Z:\ORLA_8\)"},
                 {"TPD", R"(Z:\ORLA_8\ARQ2012\TEMP\)", R"(Z:\ORLA_8\ARQ2012\TEMP\)"},
                 {"TPB", R"(D:\ORLA_8\ARQ2012\TEMP\)", R"(Z:\ORLA_8\ARQ2012\TEMP\)"},
                 {"DE", R"(Z:\ORLA_8\ARQ2012\EXPORTA\)", R"(Z:\ORLA_8\ARQ2012\EXPORTA\)"},
                 {"DI", R"(Z:\ORLA_8\ARQ2012\IMPORTA\)", R"(Z:\ORLA_8\ARQ2012\IMPORTA\)"},
                 {"rtm", R"(Z:\ORLA_8\RTM\)", R"(Z:\ORLA_8\RTM\)"},
                 {"EXE", R"(Z:\ORLA_8\)"},
                 // Outside the table: nothing.
                 {"XYZ", ""},
                 {"", ""},
                 {"TDX", ""},
                 {"BKAX", ""},
             });
}

// orla.ini's example: a Linux server seen from Windows.
TEST(CaminhoServidor, ServidorLinuxFormaWindows) {
    // Each side keeps its own separators: "B" kinds keep the server's "/" while "D" kinds use
    // '\\'. TB takes servidorTabdef instead of "srv", and cuts the base at ORLA_8, written in
    // capitals, before adding TABDEF.
    OrlaIni ini = servidor("LINUX", "/dados/orla_8/", R"(Z:\ORLA_8\)");
    ini.servidorTabdef = "tabsrv";
    ini.diretorioServidorTabdef = "   ";  // blank: "Diretorio_Servidor" is used
    conferir(ini, '\\',
             {
                 {"B", "srv:/dados/orla_8/ARQ2012/"},
                 {"D", R"(Z:\ORLA_8\ARQ2012\)"},
                 {"BA3", "srv:/dados/orla_8/ARQ2009/"},
                 {"B2A", "srv:/dados/orla_8/ARQ2010/"},
                 {"BK", "/dados/orla_8/ARQ2012/"},
                 {"BKT", "/dados/orla_8/ARQ2012/TEMP/"},
                 {"BKAB", "/dados/orla_8/ARQ2012/BCK/", R"(Z:\ORLA_8\ARQ2012\BCK\)"},
                 {"TPB", "/dados/orla_8/ARQ2012/TEMP/", R"(Z:\ORLA_8\ARQ2012\TEMP\)"},
                 {"TD", R"(Z:\ORLA_8\TABDEF\)"},
                 {"TB", "tabsrv:/dados/ORLA_8/TABDEF/"},
                 {"EXE", R"(Z:\ORLA_8\)"},
             });
}

// TD comes from diretorioServidorTabdef and TB from caminhoBaseDadosTabdef. EXE cuts the folder at
// ORLA_8 and writes it in capitals ("/mnt/ORLA_8/"), while AP returns diretorioServidor exactly as
// written.
TEST(CaminhoServidor, ServidorLinuxFormaLinux) {
    OrlaIni ini = servidor("LINUX", "/dados/orla_8/", "/mnt/orla_8/");
    ini.diretorioServidorTabdef = "/mnt/tabelas/";
    ini.caminhoBaseDadosTabdef = "/tab/";
    conferir(ini, '/',
             {
                 {"D", "/mnt/orla_8/ARQ2012/"},
                 {"DA", "/mnt/orla_8/ARQ2011/"},
                 {"B", "srv:/dados/orla_8/ARQ2012/"},
                 {"TD", "/mnt/tabelas/TABDEF/"},
                 // The base already ends in the server's separator: no second one.
                 {"TB", "srv:/tab/TABDEF/"},
                 {"BKAD", "/mnt/orla_8/ARQ2012/BCK/", "/mnt/orla_8/ARQ2012/BCK/"},
                 {"BKAB", "/dados/orla_8/ARQ2012/BCK/", "/mnt/orla_8/ARQ2012/BCK/"},
                 {"RTM", "/mnt/orla_8/RTM/", "/mnt/orla_8/RTM/"},
                 {"AP", "/mnt/orla_8/"},
                 {"EXE", "/mnt/ORLA_8/"},
             });
}

// Second round: "E:\TAB" gets the missing separator before TABDEF. "Y:\tab\orla_8\x\" is cut after
// the ORLA_8 component, which is written in capitals, so the trailing "x\" is dropped.
TEST(CaminhoServidor, PastasDasTabelasConfiguradas) {
    OrlaIni ini = servidor("WINDOWS", R"(D:\ORLA_8\)", R"(Z:\ORLA_8\)");
    ini.caminhoBaseDadosTabdef = R"(E:\TAB\)";
    ini.diretorioServidorTabdef = R"(Y:\TAB\)";
    conferir(ini, '\\', {{"TD", R"(Y:\TAB\TABDEF\)"}, {"TB", R"(srv:E:\TAB\TABDEF\)"}});

    ini.caminhoBaseDadosTabdef = R"(E:\TAB)";
    ini.diretorioServidorTabdef = R"(Y:\tab\orla_8\x\)";
    conferir(ini, '\\', {{"TD", R"(Y:\tab\ORLA_8\TABDEF\)"}, {"TB", R"(srv:E:\TAB\TABDEF\)"}});
}

// --- Local mode ---------------------------------------------------------------------

TEST(CaminhoLocal, FormaWindows) {
    // Locally D, B and BK all resolve to the same year folder, and a folder to create equals the
    // path itself. BKA and BKT, which have their own meaning in server mode, fall with any unknown
    // or empty kind to TABDEF.
    conferir(local(R"(C:\ORLA_8\)"), '\\',
             {
                 {"D", R"(C:\ORLA_8\ARQ2012\)"},
                 {"d", R"(C:\ORLA_8\ARQ2012\)"},
                 {"B", R"(C:\ORLA_8\ARQ2012\)"},
                 {"BK", R"(C:\ORLA_8\ARQ2012\)"},
                 {"DA", R"(C:\ORLA_8\ARQ2011\)"},
                 {"DA2", R"(C:\ORLA_8\ARQ2010\)"},
                 {"ba", R"(C:\ORLA_8\ARQ2011\)"},
                 {"BA4", R"(C:\ORLA_8\ARQ2008\)"},
                 {"B2A", R"(C:\ORLA_8\ARQ2010\)"},
                 {"B3A", R"(C:\ORLA_8\ARQ2009\)"},
                 {"B4A", R"(C:\ORLA_8\ARQ2008\)"},
                 {"AP", R"(C:\ORLA_8\)"},
                 {"BKAD", R"(C:\ORLA_8\ARQ2012\BCK\)", R"(C:\ORLA_8\ARQ2012\BCK\)"},
                 {"BKAB", R"(C:\ORLA_8\ARQ2012\BCK\)", R"(C:\ORLA_8\ARQ2012\BCK\)"},
                 {"TPB", R"(C:\ORLA_8\ARQ2012\TEMP\)", R"(C:\ORLA_8\ARQ2012\TEMP\)"},
                 {"tpd", R"(C:\ORLA_8\ARQ2012\TEMP\)", R"(C:\ORLA_8\ARQ2012\TEMP\)"},
                 {"DE", R"(C:\ORLA_8\ARQ2012\EXPORTA\)", R"(C:\ORLA_8\ARQ2012\EXPORTA\)"},
                 {"DI", R"(C:\ORLA_8\ARQ2012\IMPORTA\)", R"(C:\ORLA_8\ARQ2012\IMPORTA\)"},
                 {"RTM", R"(C:\ORLA_8\RTM\)", R"(C:\ORLA_8\RTM\)"},
                 {"EXE", R"(C:\ORLA_8\)"},
                 // Everything else is the court tables folder.
                 {"TD", R"(C:\ORLA_8\TABDEF\)"},
                 {"td", R"(C:\ORLA_8\TABDEF\)"},
                 {"TB", R"(C:\ORLA_8\TABDEF\)"},
                 {"BKA", R"(C:\ORLA_8\TABDEF\)"},
                 {"BKT", R"(C:\ORLA_8\TABDEF\)"},
                 {"XYZ", R"(C:\ORLA_8\TABDEF\)"},
                 {"", R"(C:\ORLA_8\TABDEF\)"},
             });
}

// The root is the base cut after ORLA_8 and written in capitals. Here that gives "C:\ORLA_8\" for
// TD and EXE, while D and AP keep "DADOS" and the original case.
TEST(CaminhoLocal, RaizDaBase) {
    conferir(local(R"(C:\orla_8\DADOS\)"), '\\',
             {
                 {"D", R"(C:\orla_8\DADOS\ARQ2012\)"},
                 {"AP", R"(C:\orla_8\DADOS\)"},
                 {"TD", R"(C:\ORLA_8\TABDEF\)"},
                 {"EXE", R"(C:\ORLA_8\)"},
             });
    // Without "ORLA_8" the root is the whole folder.
    conferir(local(R"(D:\CONTAB\)"), '\\',
             {
                 {"D", R"(D:\CONTAB\ARQ2012\)"},
                 {"TD", R"(D:\CONTAB\TABDEF\)"},
                 {"EXE", R"(D:\CONTAB\)"},
             });
    // A base folder written without its trailing separator is joined as it is.
    conferir(local(R"(D:\CONTAB)"), '\\',
             {
                 {"D", R"(D:\CONTABARQ2012\)"},
                 {"TD", R"(D:\CONTAB\TABDEF\)"},
                 {"EXE", R"(D:\CONTAB\)"},
             });
}

// The same rules with '/': the root "/srv/ORLA_8/" is written in capitals, but the year folders
// keep "orla_8".
TEST(CaminhoLocal, FormaLinux) {
    conferir(local("/srv/orla_8/"), '/',
             {
                 {"D", "/srv/orla_8/ARQ2012/"},
                 {"DA2", "/srv/orla_8/ARQ2010/"},
                 {"TD", "/srv/ORLA_8/TABDEF/"},
                 {"DE", "/srv/orla_8/ARQ2012/EXPORTA/", "/srv/orla_8/ARQ2012/EXPORTA/"},
                 {"RTM", "/srv/orla_8/RTM/", "/srv/orla_8/RTM/"},
                 {"EXE", "/srv/ORLA_8/"},
             });
    // No ORLA_8 component, so the root is the whole base folder unchanged.
    conferir(local("/dados/contab/"), '/',
             {{"TD", "/dados/contab/TABDEF/"}, {"EXE", "/dados/contab/"}});
}

// With no separator given, resolverCaminho uses this platform default; that call is checked only
// outside Windows.
TEST(Caminho, SeparadorPadraoDaPlataforma) {
#ifdef _WIN32
    EXPECT_EQ(separadorClientePadrao(), '\\');
#else
    EXPECT_EQ(separadorClientePadrao(), '/');
    EXPECT_EQ(resolverCaminho(local("/srv/orla_8/"), "D").caminho, "/srv/orla_8/ARQ2012/");
#endif
}

// --- The year -----------------------------------------------------------------------

TEST(Caminho, AnoVazioOuInvalido) {
    // Both modes must reject a bad year the same way.
    for (bool modoServidor : {false, true}) {
        SCOPED_TRACE(modoServidor ? "servidor" : "local");
        OrlaIni ini = modoServidor ? servidor("WINDOWS", R"(D:\ORLA_8\)", R"(Z:\ORLA_8\)")
                                   : local(R"(C:\ORLA_8\)");
        // The file name set here shows up in the error text checked below.
        ini.arquivo = "/inst/orla.ini";

        ini.ano = "20x2";
        try {
            resolverCaminho(ini, "D", '\\');
            ADD_FAILURE() << "deveria falhar";
        } catch (const ErroValorConfiguracao& e) {
            EXPECT_STREQ(e.what(), "O valor de \"Ano\" em /inst/orla.ini não é um número: \"20x2\"");
        }
        ini.ano = "";
        try {
            resolverCaminho(ini, "DA2", '\\');
            ADD_FAILURE() << "deveria falhar";
        } catch (const ErroValorConfiguracao& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("O valor de \"Ano\" em /inst/orla.ini"), std::string::npos) << m;
        }
        // Every kind that counts years or sits under the year folder fails once the year is empty.
        for (const char* tipo : {"B", "BA", "B3A", "BKAD", "DE"}) {
            EXPECT_THROW(resolverCaminho(ini, tipo, '\\'), ErroValorConfiguracao) << tipo;
        }
        // Kinds that do not need the year still resolve.
        EXPECT_NO_THROW(resolverCaminho(ini, "TD", '\\'));
        EXPECT_NO_THROW(resolverCaminho(ini, "AP", '\\'));
        EXPECT_NO_THROW(resolverCaminho(ini, "EXE", '\\'));
        EXPECT_NO_THROW(resolverCaminho(ini, "RTM", '\\'));
    }
}

// The count after "A" is not a number, so the message quotes the kind, upper-cased as "DAX".
TEST(Caminho, NumeroDeAnosInvalidoNoTipo) {
    try {
        resolverCaminho(local(R"(C:\ORLA_8\)"), "dax", '\\');
        FAIL() << "deveria falhar";
    } catch (const ErroValorConfiguracao& e) {
        EXPECT_NE(std::string(e.what()).find("\"DAX\""), std::string::npos) << e.what();
    }
}

// --- Created folders ----------------------------------------------------------------

TEST(CaminhoCriado, CriaUmNivelQuandoOPaiExiste) {
    // The base folder exists but ARQ2012 does not, so EXPORTA would be two levels down.
    PastaTemporaria pasta;
    const OrlaIni ini = local(pasta.texto());
    const std::string esperado = pasta.texto() + "ARQ2012/EXPORTA/";

    // Two levels missing: the folder is not created and the message names it.
    try {
        CAMINHO(ini, "DE", '/');
        FAIL() << "deveria falhar";
    } catch (const ErroCriarDiretorio& e) {
        EXPECT_EQ(std::string(e.what()), "Não é possível criar o diretório: " + esperado);
    }
    // A failed CAMINHO leaves no partial folders behind.
    EXPECT_FALSE(fs::exists(pasta / "ARQ2012"));

    // With the parent present the single missing level is created, and the lower-case "de" gives
    // the same path.
    fs::create_directory(pasta / "ARQ2012");
    EXPECT_EQ(CAMINHO(ini, "de", '/'), esperado);
    EXPECT_TRUE(fs::is_directory(pasta / "ARQ2012" / "EXPORTA"));
    // Already there: same answer, no error.
    EXPECT_EQ(CAMINHO(ini, "DE", '/'), esperado);

    // Computing the path alone creates nothing.
    EXPECT_EQ(resolverCaminho(ini, "DI", '/').caminho, pasta.texto() + "ARQ2012/IMPORTA/");
    EXPECT_FALSE(fs::exists(pasta / "ARQ2012" / "IMPORTA"));
    // Kinds without a created folder touch nothing.
    EXPECT_EQ(CAMINHO(ini, "DA", '/'), pasta.texto() + "ARQ2011/");
    EXPECT_FALSE(fs::exists(pasta / "ARQ2011"));
}

// The returned path is the server's own (caminhoBaseDados), which does not exist here. The folder
// is created under diretorioServidor, the temporary folder.
TEST(CaminhoCriado, ServidorCriaAPastaVistaDestaMaquina) {
    PastaTemporaria pasta;
    OrlaIni ini = servidor("LINUX", "/nao/existe/orla_8/", pasta.texto());
    fs::create_directory(pasta / "ARQ2012");
    EXPECT_EQ(CAMINHO(ini, "BKAB", '/'), "/nao/existe/orla_8/ARQ2012/BCK/");
    EXPECT_TRUE(fs::is_directory(pasta / "ARQ2012" / "BCK"));
    EXPECT_EQ(CAMINHO(ini, "RTM", '/'), pasta.texto() + "RTM/");
    EXPECT_TRUE(fs::is_directory(pasta / "RTM"));
}

// A plain file named RTM is in the way, so creation fails with the same message as a missing
// parent.
TEST(CaminhoCriado, ArquivoNoLugarDaPasta) {
    PastaTemporaria pasta;
    teste::gravarBytes(pasta / "RTM", "x");
    try {
        CAMINHO(local(pasta.texto()), "RTM", '/');
        FAIL() << "deveria falhar";
    } catch (const ErroCriarDiretorio& e) {
        EXPECT_EQ(std::string(e.what()), "Não é possível criar o diretório: " + pasta.texto() + "RTM/");
    }
}

// --- The list of kinds --------------------------------------------------------------

TEST(Caminho, TiposListadosSaoConhecidos) {
    // Order and flags are fixed: D, B and TD come first and are the only ones marked
    // usadoPeloSistema. Each kind also needs a description and a non-empty server-mode path.
    const auto& tipos = tiposCaminho();
    ASSERT_GE(tipos.size(), 3u);
    EXPECT_EQ(tipos[0].codigo, "D");
    EXPECT_EQ(tipos[1].codigo, "B");
    EXPECT_EQ(tipos[2].codigo, "TD");
    const OrlaIni ini = servidor("WINDOWS", R"(D:\ORLA_8\)", R"(Z:\ORLA_8\)");
    for (const TipoCaminho& t : tipos) {
        SCOPED_TRACE(std::string(t.codigo));
        EXPECT_EQ(t.usadoPeloSistema, t.codigo == "D" || t.codigo == "B" || t.codigo == "TD");
        EXPECT_FALSE(t.descricao.empty());
        // Every listed kind is in the server table (outside it the answer is empty).
        EXPECT_FALSE(resolverCaminho(ini, t.codigo, '\\').caminho.empty());
    }
}

}  // namespace
}  // namespace siga::settings
