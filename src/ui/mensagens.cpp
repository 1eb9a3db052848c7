/*
 * Routes every message and input box through one check. If a Respondedor was set with
 * definirRespondedor, it receives a PedidoCaixa and its answer is returned with no window shown;
 * otherwise a QMessageBox or QInputDialog runs modally. The answerer lives in a function-local
 * static shared by all callers for the whole run. caixaSistema converts UTF-8 system texts with
 * textoTela and then takes the same path.
 */
#include "ui/mensagens.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace siga::ui {

namespace {
Respondedor& respondedor() {
    static Respondedor r;
    return r;
}
}  // namespace

void definirRespondedor(Respondedor r) { respondedor() = std::move(r); }
bool temRespondedor() { return static_cast<bool>(respondedor()); }

QString textoTela(std::string_view texto) {
    QString s = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    // CRLF is replaced first, so a "\r\n" pair becomes one line break rather than two. For
    // example, "a\r\nb\rc" gives "a\nb\nc".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

int caixaMensagem(QWidget* pai, const QString& titulo, const QString& texto, IconeCaixa icone,
                  const QStringList& botoes, int padrao) {
    // With no buttons given there is a single OK, so the answer is 0.
    const QStringList rotulos = botoes.isEmpty() ? QStringList{QStringLiteral("OK")} : botoes;
    if (auto& r = respondedor()) {
        PedidoCaixa p{titulo, texto, icone, rotulos, padrao, false, {}};
        // The answerer sees the labels actually used, including the default OK, and its index is
        // returned as given.
        return r(p).botao;
    }
    QMessageBox caixa(pai);
    caixa.setWindowTitle(titulo.isEmpty() ? QStringLiteral("TCM-BA") : titulo);
    caixa.setText(texto);
    switch (icone) {
        case IconeCaixa::Informacao: caixa.setIcon(QMessageBox::Information); break;
        case IconeCaixa::Aviso: caixa.setIcon(QMessageBox::Warning); break;
        case IconeCaixa::Erro: caixa.setIcon(QMessageBox::Critical); break;
        case IconeCaixa::Pergunta: caixa.setIcon(QMessageBox::Question); break;
        case IconeCaixa::Nenhum: caixa.setIcon(QMessageBox::NoIcon); break;
    }
    std::vector<QPushButton*> lista;
    // Every button takes AcceptRole, so the result comes from which button was clicked, not from
    // exec's return value.
    for (const QString& b : rotulos) lista.push_back(caixa.addButton(b, QMessageBox::AcceptRole));
    // A padrao outside the list leaves the choice of default button to Qt.
    if (padrao >= 0 && padrao < static_cast<int>(lista.size())) caixa.setDefaultButton(lista[static_cast<std::size_t>(padrao)]);
    caixa.exec();
    // Buttons are matched by pointer. With labels Sim and Não, closing with Esc or the window's
    // button gives 1, which is Não.
    for (std::size_t i = 0; i < lista.size(); ++i)
        if (caixa.clickedButton() == lista[i]) return static_cast<int>(i);
    // Closed with Esc or the window's button: the last option (the one that gives up).
    return static_cast<int>(lista.size()) - 1;
}

int caixaSistema(QWidget* pai, std::string_view titulo, std::string_view texto, IconeCaixa icone) {
    return caixaMensagem(pai, textoTela(titulo), textoTela(texto), icone);
}

std::optional<QString> pedirTexto(QWidget* pai, const QString& titulo, const QString& rotulo, const QString& inicial) {
    if (auto& r = respondedor()) {
        PedidoCaixa p{titulo, rotulo, IconeCaixa::Pergunta, {QStringLiteral("OK"), QStringLiteral("Cancelar")}, 0, true,
                      inicial};
        RespostaCaixa resposta = r(p);
        // Any answer other than 0 counts as cancel, like the real dialog's Cancel.
        if (resposta.botao != 0) return std::nullopt;
        return resposta.texto;
    }
    bool ok = false;
    const QString t = QInputDialog::getText(pai, titulo, rotulo, QLineEdit::Normal, inicial, &ok);
    if (!ok) return std::nullopt;
    return t;
}

}  // namespace siga::ui
