#pragma once
// The text-editor path screen (TfrmCaminhoNotas): the program a double-click on the
// generation screen's status list opens a generated file with ("BLOCO_NOTAS" of section
// "PCMBA" of TCMBAPARAM.ini).
#include <filesystem>

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace siga::ui {

namespace textos_notas {
inline constexpr const char* CAPTION = "Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos";
inline constexpr const char* EXPLICACAO =
    "Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\n"
    "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\n\n"
    "Ex: C:\\windows\\notepad.exe";
inline constexpr const char* ROTULO_CAMINHO = " Salvo Arquivos em: ";
inline constexpr const char* SALVO = "Parâmetro Salvo Com Sucesso!";
}  // namespace textos_notas

class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    TfrmCaminhoNotas(std::filesystem::path arquivoTcmbaParam, QWidget* pai = nullptr);

    QLineEdit* edCaminho() const { return edCaminho_; }
    QPushButton* btnSalvar() const { return btnSalvar_; }
    QToolButton* btnProcurar() const { return btnProcurar_; }

private:
    void procurar();
    void salvar();

    std::filesystem::path arquivo_;
    QLineEdit* edCaminho_;
    QToolButton* btnProcurar_;
    QPushButton* btnSalvar_;
};

}  // namespace siga::ui
