#pragma once
// The base of the edit screens: a list read from the database into a grid, typed (or
// picked) into in memory, and written back all at once by the screen's save button, in
// one transaction that first checks nobody changed the rows meanwhile ("&Voltar" drops
// the pending edits without a question). The screen builds its own layout with the parts
// made here, says how its list is written (gravar) and keeps what is its own.
#include <functional>
#include <string>
#include <string_view>

#include <QAbstractItemView>
#include <QDialog>
#include <QModelIndex>

#include "ui/sessao.h"

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace siga::ui {

class ModeloListaEditavel;

// What writing the pending edits came to: the message is told under the screen's title,
// as information when saved, as a warning when not (rows changed by another user).
struct ResultadoEdicao {
    bool salvo = false;
    std::string mensagem;
};

class TelaEdicao : public QDialog {
    Q_OBJECT
public:
    QTableView* grade() const { return grade_; }
    ModeloListaEditavel* modelo() const { return modelo_; }

    // The save button: posts the cell being typed, writes every pending edit, shows the
    // list again and tells the result (with `avisar` false only a refusal is told). True
    // when saved.
    bool salvar(bool avisar = true);

protected:
    // `titulo`: the title of the screen's messages; `erroGravar`: the text before the
    // database's own when the writing fails (told under `tituloErroGravar`, the screen's
    // title when empty).
    struct Textos {
        std::string titulo;
        std::string erroGravar;
        std::string tituloErroGravar;
    };
    TelaEdicao(Sessao& sessao, Textos textos, QWidget* pai);

    // Writes the pending edits (the screen's list does it in its own transaction).
    virtual ResultadoEdicao gravar(database::Conexao& conexao) = 0;
    // Shows the list once written; `atual` is the grid's cell before. By default the
    // model shows the list anew and the same cell stays current.
    virtual void mostrarGravado(const QModelIndex& atual);
    // Posts the cell being typed in before any command; false when the screen refused
    // what was typed (and has told why). By default it posts and goes on.
    virtual bool concluirEdicao();

    // Posts the cell being typed in, as the grid does when it loses the focus.
    void postarCelula();
    // Shows the list anew keeping the current cell at `atual`'s row, in `coluna` (or in
    // `atual`'s own column when negative).
    void recarregarEm(const QModelIndex& atual, int coluna = -1);
    // Reads in a transaction of the session; a failure is told under `titulo` as `erro`
    // followed by the database's text. True when read.
    bool ler(const std::function<void(database::Transacao&)>& leitura, std::string_view titulo,
             std::string_view erro);

    // The parts of the screens.
    // The blue title bar.
    QLabel* barraTitulo(const QString& texto, int altura, QWidget* pai);
    // The grid of the list (one cell at a time; `linhas` selects whole rows). With
    // `f2Lista` F2 is left to the screen's pick list, not to the cell editor.
    QTableView* criarGrade(const char* nome, QAbstractItemView::SelectionBehavior selecao, bool f2Lista,
                           int folgaLinha, QWidget* pai);
    // A grid the screen made itself.
    void definirGrade(QTableView* grade) { grade_ = grade; }
    void definirModelo(ModeloListaEditavel* modelo) { modelo_ = modelo; }
    // A button of the bottom bar (Enter does not press it).
    static QPushButton* botao(const QString& texto, const char* nome, QWidget* pai);
    // The save button (calls salvar) and the back button (closes with cancel).
    QPushButton* botaoSalvar(const QString& texto, const char* nome, QWidget* pai);
    QPushButton* botaoVoltar(const QString& texto, const char* nome, QWidget* pai);
    // The help button (F1) that opens `topico`.
    QToolButton* botaoAjuda(const char* topico, QWidget* pai);

    Sessao& sessao_;

private:
    Textos textos_;
    QTableView* grade_ = nullptr;
    ModeloListaEditavel* modelo_ = nullptr;
};

}  // namespace siga::ui
