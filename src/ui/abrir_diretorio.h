#pragma once
// The folder chooser (TfrmOpenDiretorio, "Selecione o Diretório"): a folder tree, a status
// line with the selected folder, and "Nova Pasta", "Deletar Pasta", "Selecionar", "Sair".
// The caller reads the chosen folder after the screen closes.
#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

namespace siga::ui {

namespace textos_diretorio {
inline constexpr const char* CAPTION = "Selecione o Diretório";
inline constexpr const char* JA_EXISTE = "Diretório Já Existe!";
inline constexpr const char* INVALIDO = "Diretório Selecionado Não Existe ou Caminho Inválido!";
inline constexpr const char* NAO_VAZIA = "A pasta não pôde ser excluída: só uma pasta vazia pode ser excluída.";
inline constexpr const char* NAO_CRIADA = "A pasta não pôde ser criada: ";
}  // namespace textos_diretorio

class TfrmOpenDiretorio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(const QString& inicial = {}, QWidget* pai = nullptr);

    // The folder chosen with "Selecionar" (ending with the separator); empty otherwise.
    const QString& pastaEscolhida() const { return escolhida_; }
    // The status line: the selected folder, always ending with the separator.
    QString caminhoStatus() const;
    // Selects a folder in the tree (and the status line).
    void selecionarPasta(const QString& pasta);

    QPushButton* btnNovaPasta() const { return btnNova_; }
    QPushButton* btnDeletarPasta() const { return btnDeletar_; }
    QPushButton* btnSelecionar() const { return btnSelecionar_; }
    QPushButton* btnSair() const { return btnSair_; }

private:
    void novaPasta();
    void deletarPasta();
    void selecionar();
    void definirStatus(const QString& pasta);

    QFileSystemModel* modelo_;
    QTreeView* arvore_;
    QLabel* status_;
    QPushButton *btnNova_, *btnDeletar_, *btnSelecionar_, *btnSair_;
    QString escolhida_;
};

// A folder path with the separator at its end ("\" on Windows, "/" elsewhere), unless it
// already ends with "\" or "/".
QString comSeparadorFinal(const QString& pasta);

}  // namespace siga::ui
