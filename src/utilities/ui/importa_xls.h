#pragma once
// "Importar Tabelas de XLS" (TfrmImportaXLS): the court revenue table rebuilt from a
// spreadsheet (maintenance mode only). What it does lives in utilities::importarReceitas.
#include <QDialog>

#include "ui/sessao.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace siga::utilities::ui {

class TfrmImportaXLS : public QDialog {
    Q_OBJECT
public:
    // `pastaTabelas`: the default of "Salvar Arquivo em:" (the installation's court tables).
    explicit TfrmImportaXLS(const QString& pastaTabelas, QWidget* pai = nullptr);

    QLineEdit* edCaminho() const { return edCaminho_; }
    QLineEdit* edSalvar() const { return edSalvar_; }
    QToolButton* BitLocalizar() const { return btnLocalizar_; }
    QPushButton* BitAgis() const { return btnGerar_; }
    QPushButton* BitSair() const { return btnSair_; }
    QStatusBar* StatusBar1() const { return status_; }
    QProgressBar* RzProgressBar1() const { return progresso_; }

    // "Gerar Arquivos XML"; true when the table was written.
    bool gerar();
    void localizar();

private:
    QLineEdit* edCaminho_;
    QLineEdit* edSalvar_;
    QToolButton* btnLocalizar_;
    QPushButton* btnGerar_;
    QPushButton* btnSair_;
    QStatusBar* status_;
    QProgressBar* progresso_;
};

}  // namespace siga::utilities::ui
