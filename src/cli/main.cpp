// siga: the command line of the TCM-BA export tool.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "database/estatisticas.h"
#include "database/tdm.h"
#include "comum.h"
#include "demo.h"
#include "entidades.h"
#include "envio.h"
#include "importar_receitas.h"
#include "fontes_receitas.h"
#include "gerar.h"
#include "plano_contas.h"
#include "platform/console.h"
#include "validar.h"
#include "comparar.h"
#include "relatorio.h"
#include "settings/caminho.h"
#include "settings/caminhos_utf8.h"
#include "settings/erros.h"
#include "settings/instalacao.h"
#include "settings/versao.h"

namespace fs = std::filesystem;
using namespace siga;

namespace {

// Builds the demo installation at the absolute form of PASTA with the given scale and seed. Each
// progress step goes to stderr, indented, and the summary goes to stdout. It returns 0 itself;
// anything construirDemo throws reaches main's handler and becomes status 2.
int comandoDemo(const std::string& pasta, int escala, std::uint64_t semente) {
    demo::OpcoesDemo op;
    op.escala = escala;
    op.semente = semente;
    demo::ResumoDemo r = demo::construirDemo(fs::absolute(settings::caminhoDeUtf8(pasta)), op, [](const std::string& etapa) {
        std::cerr << "  " << etapa << "\n";
    });
    std::cout << "Instalação de demonstração criada em " << settings::utf8DeCaminho(r.pasta) << "\n"
              << "Base de dados: " << settings::utf8DeCaminho(r.banco) << " (" << r.linhas << " linhas)\n";
    return 0;
}

// Status 3 when the database cannot be reached. After listing the exercise, the client and every
// entity, it checks the index statistics. With no stale index, or after a successful update, it
// returns 0. A failed update returns 2, while a failed read only prints a warning and still
// returns 0.
int comandoConexao(const std::string& pasta, bool atualizarEstatisticas) {
    settings::Instalacao inst = cli::abrirInstalacao(pasta);
    database::Tdm dm(inst.orlaIni());
    if (!cli::conectar(dm)) return 3;
    database::Cliente cli = dm.qrCliente();
    std::cout << "Base: " << dm.caminhoBanco() << "\n"
              << "Exercício: " << cli.mexer << "  Cliente: " << cli.clnt1 << "\n"
              << "EMPRESA\tNOME\tCODAUDESP\n";
    for (const database::Entidade& e : dm.CdsEntidade())
        std::cout << e.empresa << "\t" << e.nome << "\t" << e.codaudesp << "\n";

    // Indexes created on the empty tables of a new exercise keep saying "no distinct keys":
    // the engine then walks whole indexes for every row and a large month takes minutes.
    try {
        // Both the check and the update run on the same connection the listing used, so they see
        // the same database.
        std::vector<std::string> velhos = database::indicesComEstatisticaVelha(dm.conexao());
        // Nothing stale means nothing to report or update, whatever the flag says.
        if (velhos.empty()) return 0;
        if (atualizarEstatisticas) {
            database::atualizarEstatisticas(dm.conexao(), velhos);
            std::cout << "Estatísticas atualizadas: " << velhos.size() << " índices.\n";
            return 0;
        }
        std::cerr << "Aviso: " << velhos.size()
                  << " índices têm estatísticas de quando as tabelas estavam vazias (";
        // At most five names are shown: with 7 stale indexes, names 0 to 4 are printed and the
        // next line adds ", ...".
        for (std::size_t i = 0; i < velhos.size() && i < 5; ++i) std::cerr << (i ? ", " : "") << velhos[i];
        std::cerr << (velhos.size() > 5 ? ", ..." : "")
                  << "); a geração pode ficar muito mais lenta. Atualize-as com "
                     "\"siga conexao --atualizar-estatisticas\" (dono da base ou SYSDBA) ou com um backup e "
                     "restauração.\n";
    } catch (const std::exception& e) {
        // The message names the step that failed: reading the statistics or updating them.
        std::cerr << (atualizarEstatisticas ? "Não foi possível atualizar as estatísticas dos índices: "
                                            : "Não foi possível ler as estatísticas dos índices: ")
                  << e.what() << "\n";
        // Only a requested update that failed changes the exit status.
        if (atualizarEstatisticas) return 2;
    }
    return 0;
}

// Prints one line per path type from settings::tiposCaminho(), with its code, resolved folder and
// description, separated by tabs. A type whose resolution throws is shown with its error text, and
// the listing goes on, so the command returns 0 even if some paths fail.
int comandoCaminhos(const std::string& pasta) {
    settings::Instalacao inst = cli::abrirInstalacao(pasta);
    std::cout << "Instalação: " << settings::utf8DeCaminho(inst.pasta()) << "\n";
    for (const settings::TipoCaminho& t : settings::tiposCaminho()) {
        std::string resultado;
        try {
            // Only resolved: listing the folders must not create any.
            resultado = settings::resolverCaminho(inst.orlaIni(), t.codigo).caminho;
        } catch (const std::exception& e) {
            resultado = std::string("(erro: ") + e.what() + ")";
        }
        std::cout << t.codigo << "\t" << resultado << "\t" << t.descricao << "\n";
    }
    return 0;
}

// The help and the command-line errors in Portuguese, CLI11's own words included: the
// labels and value kinds of its formatter, the help flag, the group names, and its fixed
// messages for a wrong command line.
class FormatadorAjuda : public CLI::Formatter {
public:
    // Each label call swaps one of CLI11's fixed English words for its Portuguese form wherever
    // the formatter prints it.
    FormatadorAjuda() {
        label("Usage", "Uso");
        label("OPTIONS", "OPÇÕES");
        label("SUBCOMMAND", "COMANDO");
        label("SUBCOMMANDS", "COMANDOS");
        label("Positionals", "Argumentos");
        label("REQUIRED", "OBRIGATÓRIO");
        label("Env", "Variável");
        label("Needs", "Requer");
        label("Excludes", "Exclui");
    }
    // CLI11 lines the descriptions up by bytes; "NÚMERO" and "OBRIGATÓRIO" would push them
    // out of line: the same layout, counted in characters.
    std::string make_option(const CLI::Option* opt, bool posicional) const override {
        // The left column is the option's name followed by its translated value kind, for example
        // "  --mes TEXTO".
        const std::string nome = "  " + make_option_name(opt, posicional) + make_option_opts(opt);
        const std::string descricao = make_option_desc(opt);
        const std::size_t largura = get_column_width();
        std::size_t caracteres = 0;
        // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). "NÚMERO" is 7 bytes
        // but counts as 6, so the padding below is one space wider than a byte count would give.
        for (unsigned char c : nome) caracteres += (c & 0xC0) != 0x80 ? 1 : 0;
        std::string linha = nome;
        // Pads the name to the column width, so descriptions start in the same column.
        if (caracteres < largura) linha += std::string(largura - caracteres, ' ');
        if (!descricao.empty()) {
            // A name as wide as the column or wider puts its description on the next line,
            // indented by the full width. With width 30 and a 33-character name, that is a newline
            // plus 30 spaces.
            if (caracteres >= largura) linha += "\n" + std::string(largura, ' ');
            for (char c : descricao) {
                linha += c;
                // Each later line of a multi-line description gets the same indent, so it stays
                // under the first line.
                if (c == '\n') linha += std::string(largura, ' ');
            }
        }
        return linha + "\n";
    }
    // The value's kind after an option ("TEXT", "INT", also inside "TEXT:{a,b}").
    std::string make_option_opts(const CLI::Option* opt) const override {
        // Only the value-kind part is translated; the option's own name is left as CLI11 builds
        // it.
        return traduzir(CLI::Formatter::make_option_opts(opt));
    }
    std::string make_description(const CLI::App* app) const override {
        // Descriptions can hold the same kind words (such as REQUIRED), so they pass through the
        // same table.
        return traduzir(CLI::Formatter::make_description(app));
    }

    // Replaces whole words only (\b on both sides), so a kind embedded in a longer word is left
    // alone. "TEXT:{a,b}" still becomes "TEXTO:{a,b}", because ':' ends the word. Every pattern is
    // applied in turn to the whole string.
    static std::string traduzir(std::string s) {
        static const std::pair<std::regex, const char*> tabela[] = {
            {std::regex("\\bTEXT\\b"), "TEXTO"},       {std::regex("\\bUINT\\b"), "NÚMERO"},
            {std::regex("\\bINT\\b"), "NÚMERO"},        {std::regex("\\bFLOAT\\b"), "NÚMERO"},
            {std::regex("\\bFILE\\b"), "ARQUIVO"},      {std::regex("\\bDIR\\b"), "PASTA"},
            {std::regex("\\bPATH\\b"), "CAMINHO"},      {std::regex("\\bBOOLEAN\\b"), "SIM/NÃO"},
            {std::regex("\\bREQUIRED\\b"), "OBRIGATÓRIO"}};
        for (const auto& [de, para] : tabela) s = std::regex_replace(s, de, para);
        return s;
    }
};

// CLI11's messages for a wrong command line, in Portuguese where it has a fixed text.
std::string mensagemDeErro(const CLI::App* app, const CLI::Error& e) {
    // The patterns are tried in order and only the first one that matches is used. This order
    // keeps the specific texts ahead of the generic ones. "A subcommand is required" gives "Falta
    // o comando" rather than "A subcommand é obrigatório", which the later "(.*) is required$"
    // would produce.
    static const std::pair<std::regex, const char*> tabela[] = {
        {std::regex("^The following arguments were not expected: "), "Argumentos não esperados: "},
        {std::regex("^The following argument was not expected: "), "Argumento não esperado: "},
        {std::regex("^A subcommand is required$"), "Falta o comando"},
        {std::regex("^Requires at least ([0-9]+) subcommands$"), "São necessários pelo menos $1 comandos"},
        {std::regex("^(.*) is required$"), "$1 é obrigatório"},
        {std::regex("^(.*): ([0-9]+) required (.*) missing$"), "$1: falta o valor ($3)"},
        {std::regex("^Could not convert: (.*) = (.*)$"), "Valor inválido: $1 = $2"},
        {std::regex("^(.*): (.*) not in (\\{.*\\})$"), "$1: $2 não é um de $3"},
        {std::regex("^(.*) requires (.*)$"), "$1 exige $2"},
        {std::regex("^(.*) excludes (.*)$"), "$1 não pode vir com $2"},
        {std::regex("^Subcommand (.*) is not allowed"), "O comando $1 não é permitido"}};
    // A message that matches no pattern is kept in English but still gets the help hint below.
    std::string texto = e.what();
    for (const auto& [de, para] : tabela) {
        if (std::regex_search(texto, de)) {
            // The replaced text can still carry option kinds such as "TEXT" or "INT", so it goes
            // through traduzir as well.
            texto = FormatadorAjuda::traduzir(std::regex_replace(texto, de, para));
            break;
        }
    }
    std::string ajuda = "--help";
    // The hint names the app's actual help flag, with "--help" used when the app has none.
    if (app->get_help_ptr() != nullptr) ajuda = app->get_help_ptr()->get_name();
    return texto + "\nUse " + ajuda + " para ver as opções.\n";
}

// Called once every command and option is defined: CLI11 gives each subcommand the help
// flag, the group names and the formatter in English when it is created.
void ajudaEmPortugues(CLI::App& app, const std::shared_ptr<FormatadorAjuda>& formatador) {
    // The same formatter object is shared by the whole command tree, so every level lays out and
    // translates its help the same way.
    app.formatter(formatador);
    // Only CLI11's default group names are renamed, so a group that was given another name stays
    // as it is.
    if (app.get_group() == "Subcommands") app.group("Comandos");
    for (CLI::Option* o : app.get_options([](CLI::Option*) { return true; }))
        if (o->get_group() == "Options") o->group("Opções");
    if (CLI::Option* ajuda = app.get_help_ptr()) ajuda->description("Mostra esta ajuda e sai");
    // Recurses into every subcommand, nested ones included (plano-contas exportar and importar).
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) ajudaEmPortugues(*sub, formatador);
}

// Entry point for the whole tree. --versao and the failure message are set on the root app, which
// is the one main passes errors to through app.exit.
void ajudaEmPortugues(CLI::App& app) {
    ajudaEmPortugues(app, std::make_shared<FormatadorAjuda>());
    if (CLI::Option* versao = app.get_option_no_throw("--versao")) versao->description("Mostra a versão do programa e sai");
    app.failure_message(mensagemDeErro);
}

}  // namespace

int main(int argc, char** argv) {
    // UTF-8 on the console, and the arguments in UTF-8 (on Windows taken from the system
    // in UTF-16 and converted once: a folder with accents never meets the ANSI code page).
    platform::prepararConsole();
    // The converted strings must outlive parsing, because argumentosC points into them; both live
    // until main returns.
    const std::vector<std::string> argumentos = platform::argumentosUtf8(argc, argv);
    std::vector<char*> argumentosC;
    for (const std::string& a : argumentos) argumentosC.push_back(const_cast<char*>(a.c_str()));
    // argc comes from the converted list, which may differ from the count the system passed in.
    argc = static_cast<int>(argumentosC.size());
    // A trailing null keeps argv shaped like the C convention, where argv[argc] is null.
    argumentosC.push_back(nullptr);
    argv = argumentosC.data();

    CLI::App app{"siga - arquivos do SIGA (TCM-BA), Layout Versão 32"};
    // CLI11 takes "/x" for an option on Windows: a path such as "/dados/Março" would be one.
    app.allow_windows_style_options(false);
    app.set_version_flag("--versao", settings::VERSAO_EXE());
    // Exactly one command must be given, so a bare "siga" is a parse error and ends with status 2.
    app.require_subcommand(1);

    std::string pastaDemo;
    int escala = 1;
    // A fixed default seed, so two demo runs without --semente get the same data.
    std::uint64_t semente = 2012;
    auto* demo = app.add_subcommand("demo", "Cria uma instalação de demonstração em PASTA (substitui a que existir)");
    demo->add_option("PASTA", pastaDemo, "Pasta da instalação")->required();
    // The demo checks the scale itself and tells its limits.
    demo->add_option("--escala", escala,
                     "Fator de escala do movimento do exercício (1 a " + std::to_string(demo::kEscalaMaxima) + ")");
    demo->add_option("--semente", semente, "Semente dos dados gerados");

    std::string instalacao;
    auto* conexao = app.add_subcommand("conexao", "Verifica a base de dados e lista as entidades contábeis");
    conexao->add_option("--instalacao", instalacao, "Pasta da instalação (onde está o orla.ini)");
    bool atualizarEstatisticas = false;
    conexao->add_flag("--atualizar-estatisticas", atualizarEstatisticas,
                      "Recalcula as estatísticas dos índices que ainda são as das tabelas vazias");
    auto* caminhos = app.add_subcommand("caminhos", "Mostra as pastas que o orla.ini define para cada tipo");
    caminhos->add_option("--instalacao", instalacao, "Pasta da instalação (onde está o orla.ini)");

    // The gerar options are bound straight into OpcoesGerar. Options left out stay empty
    // optionals, so comandoGerar can tell "not given" from an empty value.
    cli::OpcoesGerar og;
    auto* gerar = app.add_subcommand("gerar", "Gera os arquivos do mês para o SIGA (Layout Versão 32)");
    gerar->add_option("--instalacao", og.instalacao, "Pasta da instalação (onde está o orla.ini)");
    gerar->add_option("--mes", og.mes, "Mês de referência, 01 a 12; em lote, um intervalo (01-03) ou uma lista (01,03,12)");
    gerar->add_option("--unidade", og.unidade,
                      "Código da Unidade Gestora (CODAUDESP da entidade); em lote, todas ou uma lista (1234,5678)");
    gerar->add_option("--nome", og.nome, "Nome do Secretário Municipal Responsável");
    gerar->add_option("--cpf", og.cpf, "CPF do responsável");
    gerar->add_option("--saida", og.saida, "Pasta onde os arquivos são gravados");
    gerar->add_option("--entidade", og.entidade, "Código da Entidade Contábil (EMPRESA)");
    gerar->add_option("--data-mandato", og.dataMandato, "Início do mandato, DD/MM/AAAA");
    gerar->add_option("--tipo-ato", og.tipoAto, "Tipo de ato jurídico: 1 Lei, 2 Decreto, 3 Portaria, 4 Outros");
    gerar->add_option("--relatorio", og.relatorio, "Grava o relatório de erros da geração neste arquivo PDF");
    gerar->add_flag("--mostrar-todos", og.mostrarTodos, "Lista também os arquivos sem informação ou não gerados");
    gerar->add_flag("--json", og.json, "Resumo em JSON na saída padrão");
    gerar->add_flag("--tempos", og.tempos,
                    "Mostra na saída de erros, por arquivo, o tempo, os comandos SQL, as linhas lidas e as gravadas");
    gerar->footer("Os valores não informados vêm das últimas entradas da tela de geração (TCMBAPARAM.ini).\n"
                  "Saída: 0 arquivos gerados; 1 gerados com inconsistências no log de erros; "
                  "2 geração recusada ou com falha; 130 cancelada (Ctrl-C).\n"
                  "Em lote (--unidade todas ou uma lista, --mes com intervalo ou lista), cada unidade e mês vai para "
                  "SAIDA/<unidade>/<mês>/ com o seu LOG_ERROS.XML, sem tocar o TCMBAPARAM.ini; ao fim, uma tabela "
                  "(ou --json). Saída: 0 todos sem erros; 1 algum com inconsistências; 2 algum recusado ou com "
                  "falha; 130 cancelada.");

    cli::OpcoesValidar ov;
    auto* validar = app.add_subcommand("validar", "Confere os arquivos de uma pasta antes do envio ao SIGA");
    validar->add_option("PASTA", ov.pasta, "Pasta com os arquivos gerados")->required();
    validar->add_option("--unidade", ov.unidade, "Código da Unidade Gestora que os arquivos devem ter");
    validar->add_option("--ano", ov.ano, "Exercício que os arquivos devem ter, AAAA");
    validar->add_option("--mes", ov.mes, "Mês de referência que os arquivos devem ter, 01 a 12");
    validar->add_flag("--json", ov.json, "Resultado em JSON na saída padrão");
    validar->footer("Cada problema sai numa linha: Arquivo.txt:LINHA:COLUNA: campo: o que está errado.\n"
                    "Saída: 0 nenhum problema; 1 problemas encontrados; 2 pasta ilegível ou opção inválida.");
    cli::OpcoesComparar ocmp;
    auto* comparar = app.add_subcommand("comparar", "Mostra o que mudou entre duas pastas de arquivos do SIGA");
    comparar->add_option("A", ocmp.pastaA, "Pasta de antes (os arquivos já enviados, por exemplo)")->required();
    comparar->add_option("B", ocmp.pastaB, "Pasta de depois (os arquivos gerados agora)")->required();
    comparar->add_flag("--json", ocmp.json, "Resultado em JSON na saída padrão");
    comparar->footer("Compara arquivo por arquivo e registro por registro, pelos campos que identificam o registro\n"
                     "no leiaute; a data e a hora de geração do header não contam como diferença.\n"
                     "Saída: 0 nenhuma diferença; 1 diferenças; 2 pasta que não existe ou arquivo que não é do SIGA.");
    std::string instalacaoEntidades;
    std::vector<std::string> definicoes;
    auto* entidades = app.add_subcommand("entidades", "Lista as entidades contábeis e o seu Código SIGA (CODAUDESP), ou o define");
    entidades->add_option("--instalacao", instalacaoEntidades, "Pasta da instalação (onde está o orla.ini)");
    // Each --definir takes one or more EMPRESA=CODAUDESP values, so several entities can be set in
    // one call.
    entidades->add_option("--definir", definicoes, "EMPRESA=CODAUDESP (código vazio desfaz o relacionamento)")
        ->expected(1, -1);

    cli::OpcoesRelacionamento ofon;
    auto* fontes = app.add_subcommand("fontes", "Lista as fontes de recurso e o seu Código do TCM (FONCODIGOTCE)");
    fontes->add_option("--instalacao", ofon.instalacao, "Pasta da instalação (onde está o orla.ini)");
    fontes->add_flag("--pendentes", ofon.pendentes, "Só as fontes ainda sem relacionamento válido");
    fontes->add_flag("--json", ofon.json, "Lista em JSON na saída padrão");
    cli::OpcoesRelacionamento orec;
    // Bound to a plain number, and copied into the optional below only when the option was
    // actually given, so the default 0 never acts as a filter.
    long long entidadeReceitas = 0;
    auto* receitas = app.add_subcommand("receitas", "Lista as fichas de receita orçamentária e o seu código do TCM (COD_TCE)");
    receitas->add_option("--instalacao", orec.instalacao, "Pasta da instalação (onde está o orla.ini)");
    auto* opEntidade = receitas->add_option("--entidade", entidadeReceitas, "Só as fichas desta entidade (EMPRESA)");
    receitas->add_flag("--pendentes", orec.pendentes, "Só as fichas ainda sem relacionamento válido");
    receitas->add_flag("--json", orec.json, "Lista em JSON na saída padrão");

    std::string instalacaoRelatorio, arquivoRelatorio;
    auto* relatorio = app.add_subcommand("relatorio-erros",
                                         "Grava em PDF o relatório de erros do último LOG_ERROS.XML da instalação");
    relatorio->add_option("--instalacao", instalacaoRelatorio, "Pasta da instalação (onde está o orla.ini)");
    relatorio->add_option("ARQUIVO", arquivoRelatorio, "Arquivo PDF a gravar")->required();

    cli::OpcoesPlanoContas opc;
    auto* plano = app.add_subcommand("plano-contas",
                                     "Lista o Relacionamento do Plano de Contas com o Elenco de Contas do TCM, ou o exporta e importa");
    plano->add_option("--instalacao", opc.instalacao, "Pasta da instalação (onde está o orla.ini)");
    plano->add_flag("--pendentes", opc.pendentes, "Lista só as contas que ainda não têm relacionamento completo");
    plano->add_flag("--json", opc.json, "Lista em JSON na saída padrão");
    auto* planoExportar = plano->add_subcommand("exportar", "Grava o arquivo XML do relacionamento");
    planoExportar->add_option("ARQUIVO", opc.exportar, "Arquivo XML a gravar")->required();
    auto* planoImportar = plano->add_subcommand("importar", "Lê um arquivo XML de relacionamento e o salva na base");
    planoImportar->add_option("ARQUIVO", opc.importar, "Arquivo XML a ler")->required();
    // Lets the parent's options, such as --instalacao and --json, appear after "exportar" or
    // "importar" and still be parsed.
    planoExportar->fallthrough();
    planoImportar->fallthrough();
    // At most one of exportar or importar. With neither, plano-contas just lists the relationship.
    plano->require_subcommand(0, 1);
    plano->footer("Saída: 0 listado, gravado ou importado; 2 arquivo ilegível ou com contas ou códigos inexistentes "
                  "(nada muda), pasta inexistente ou alteração não salva; 3 base de dados inacessível.");

    cli::OpcoesEnvio oe;
    auto* envio = app.add_subcommand("envio", "Acerta a data de envio ao SIGA (DT_INSERIR) de cadastros e contas");
    envio->add_option("TIPO", oe.tipo, "programa, acao, unidade, ficha, contas-correntes ou elenco")
        ->required()
        ->check(CLI::IsMember({"programa", "acao", "unidade", "ficha", "contas-correntes", "elenco"}));
    envio->add_option("CODIGO", oe.codigo, "Código do programa, da ação, da unidade ou número da ficha");
    envio->add_option("--instalacao", oe.instalacao, "Pasta da instalação (onde está o orla.ini)");
    envio->add_option("--referencia", oe.referencia, "Mês de referência MM.AAAA do exercício (programa ... ficha)");
    envio->add_option("--data", oe.data, "Data DD/MM/AAAA para todas as contas listadas (contas-correntes, elenco)");
    envio->add_option("--entidade", oe.entidade, "Só as contas correntes desta entidade (EMPRESA)");
    envio->add_option("--conta", oe.conta, "Só as contas do elenco que começam com este texto");
    envio->add_option("--data-maior-que", oe.dataMaiorQue, "Só as contas do elenco com data posterior a DD/MM/AAAA");
    envio->add_flag("--corrigir-datas", oe.corrigirDatas,
                    "Elenco: datas até 31/01 do exercício passam a 01/01 (\"Corrigir Datas\")");
    envio->footer("Sem --data, contas-correntes e elenco só listam as contas.\n"
                  "Saída: 0 feito; 2 recusado (a mensagem diz por quê); 3 base de dados inacessível.");

    std::string instalacaoImportar, planilhaImportar, saidaImportar;
    auto* importar = app.add_subcommand("importar-receitas",
                                        "Gera ESP_RECEITA_2012_BA.XML a partir de uma planilha (.xls ou .csv)");
    importar->add_option("PLANILHA", planilhaImportar, "Planilha: código, descrição e tipo nas colunas A, B e C")
        ->required();
    importar->add_option("--saida", saidaImportar, "Pasta onde a tabela é gravada (padrão: a pasta TABDEF da instalação)");
    importar->add_option("--instalacao", instalacaoImportar, "Pasta da instalação (onde está o orla.ini)");

    // Must run after every command and option above exists, or the ones added later would keep
    // CLI11's English.
    ajudaEmPortugues(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --versao end well; a wrong command line is refused like a bad input.
        return app.exit(e) == 0 ? 0 : 2;
    }

    try {
        // Exactly one command is parsed, so exactly one of these branches runs.
        if (*demo) return comandoDemo(pastaDemo, escala, semente);
        if (*conexao) return comandoConexao(instalacao, atualizarEstatisticas);
        if (*caminhos) return comandoCaminhos(instalacao);
        if (*gerar) return cli::comandoGerar(og);
        if (*validar) return cli::comandoValidar(ov);
        if (*comparar) return cli::comandoComparar(ocmp);
        if (*entidades) return cli::comandoEntidades(instalacaoEntidades, definicoes);
        if (*fontes) return cli::comandoFontes(ofon);
        if (*receitas) {
            // orec.entidade is set only when --entidade was present on the command line.
            if (*opEntidade) orec.entidade = entidadeReceitas;
            return cli::comandoReceitas(orec);
        }
        if (*plano) return cli::comandoPlanoContas(opc);
        if (*relatorio) return cli::comandoRelatorioErros(instalacaoRelatorio, arquivoRelatorio);
        if (*envio) return cli::comandoEnvio(oe);
        if (*importar) return cli::comandoImportarReceitas(instalacaoImportar, planilhaImportar, saidaImportar);
    } catch (const std::exception& e) {
        // Any exception from a command, such as an installation that cannot be opened, ends here
        // as "Erro:" with status 2.
        std::cerr << "Erro: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
