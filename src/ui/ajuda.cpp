/*
 * Opens the help file from a folder set by definirPastaAjuda, using either a replaceable opener or
 * the platform's viewer. The folder and opener live in function-local statics shared by every
 * call. ABRE_AJUDA first checks that the file exists and shows a message when it does not. It then
 * hands the file and topic to the installed opener, and only when none is set to the default
 * viewer.
 */
#include "ui/ajuda.h"

#include <QDesktopServices>
#include <QUrl>

#include "ui/mensagens.h"
#include "ui/programa.h"
#include "settings/caminhos_utf8.h"

namespace siga::ui {

namespace {
std::filesystem::path& pasta() {
    // Starts empty, so until definirPastaAjuda runs, the file is looked for relative to the
    // current directory.
    static std::filesystem::path p;
    return p;
}
AbridorAjuda& abridor() {
    static AbridorAjuda a;
    return a;
}

bool abrirNoVisualizador(const std::filesystem::path& arquivo, const QString& topico) {
    const QString caminho = QString::fromStdString(settings::utf8DeCaminho(arquivo));
#ifdef _WIN32
    // The HTML help viewer takes the file and the topic joined: "C:\...\ORLA9.chm::/IDH_....htm".
    return EXECUTA_PROGRAMA(QStringLiteral("hh.exe"), {caminho + topico});
#else
    (void)topico;
    // Outside Windows the topic is dropped and the whole file goes to its associated program.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
#endif
}
}  // namespace

void definirPastaAjuda(const std::filesystem::path& p) { pasta() = p; }
const std::filesystem::path& pastaAjuda() { return pasta(); }
void definirAbridorAjuda(AbridorAjuda a) { abridor() = std::move(a); }

bool ABRE_AJUDA(QWidget* pai, const QString& topico) {
    const std::filesystem::path arquivo = pasta() / ARQUIVO_AJUDA;
    std::error_code ec;
    // The error_code overload does not throw; an unreadable path counts as a missing file.
    if (!std::filesystem::is_regular_file(arquivo, ec)) {
        caixaSistema(pai, TITULO_AJUDA, AJUDA_NAO_ENCONTRADA, IconeCaixa::Aviso);
        return false;
    }
    // A set opener replaces the viewer entirely; an empty std::function falls through to the
    // platform's viewer.
    if (abridor()) return abridor()(arquivo, topico);
    return abrirNoVisualizador(arquivo, topico);
}

}  // namespace siga::ui
