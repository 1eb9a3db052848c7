/*
 * Splits the command line into an installation folder and the remaining arguments, then builds the
 * program in dependency order: installation, help folder, database module, session, first
 * connection, main window. Any failure is reported in a message box and yields nullopt rather than
 * a partial program.
 */
#include "app/inicio.h"

#include "ui/ajuda.h"
#include "ui/mensagens.h"

namespace siga::app {

// Later occurrences win; a bare "--instalacao" as the last argument has nothing after it to take
// and stays among the other arguments.
LinhaComando lerLinhaComando(const QStringList& argumentos) {
    LinhaComando r;
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if (a == QStringLiteral("--instalacao") && i + 1 < argumentos.size()) {
            r.instalacao = argumentos[++i].toStdString();
        } else if (a.startsWith(QStringLiteral("--instalacao="))) {
            // "--instalacao=" is 13 characters, so "--instalacao=PASTA" gives "PASTA".
            r.instalacao = a.mid(13).toStdString();
        } else {
            r.argumentos << a;
        }
    }
    return r;
}

std::optional<Programa> iniciar(const LinhaComando& linha) {
    Programa p;
    try {
        settings::Instalacao inst = settings::Instalacao::localizar(linha.instalacao);
        ui::definirPastaAjuda(inst.pasta());
        p.dm = std::make_unique<database::Tdm>(inst.orlaIni());
        p.sessao = std::make_unique<ui::Sessao>(ui::Sessao{std::move(inst), *p.dm});
        // The database connects on its first use; the start-up check runs then.
        p.dm->conexao();
        // The window keeps a reference to the session; both live on the heap, so returning
        // Programa by value leaves that reference valid.
        p.janela = std::make_unique<TFrmPrincipalTCMBA>(*p.sessao, linha.argumentos);
    } catch (const database::ErroBaseEmUso& e) {
        // The database is there and sound: the message says who holds it, not that it is missing.
        ui::caixaSistema(nullptr, database::kTituloErroBase, e.what(), ui::IconeCaixa::Erro);
        return std::nullopt;
    } catch (const database::ErroBaseNaoEncontrada&) {
        ui::caixaSistema(nullptr, database::kTituloErroBase, database::kMensagemBaseNaoEncontrada, ui::IconeCaixa::Erro);
        return std::nullopt;
    } catch (const std::exception& e) {
        ui::caixaSistema(nullptr, "TCM-BA", std::string("O programa não pôde ser iniciado:\r") + e.what(), ui::IconeCaixa::Erro);
        return std::nullopt;
    }
    return p;
}

}  // namespace siga::app
