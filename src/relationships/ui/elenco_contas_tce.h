#pragma once
// The court chart pick list ("SIGFIS - Elenco de Contas TCM - BA"): the court's chart of
// accounts with a search box, the filters "Usar Filtro (Conta)" and "Filtrar por Conta",
// "&OK" and "&Voltar", and the maintenance "Importar". Enter or a double click choose the
// current court account when it receives entries. What it filters lives in
// relationships::filtrarElenco.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "relationships/plano_contas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace siga::database {
class Conexao;
}

namespace siga::relationships::ui {

class TfrmElencoContasTce : public QDialog {
    Q_OBJECT
public:
    // Loads the court chart of the folder; a missing or unreadable file is told with its
    // name and the list stays empty.
    explicit TfrmElencoContasTce(const std::filesystem::path& pastaTabelas, QWidget* pai = nullptr);

    // The caller's title line and account-class prefix ("Usar Filtro (Conta)").
    void definirTitulo(const QString& titulo);
    void definirPrefixo(const std::string& prefixo) { filtro_.prefixo = prefixo; }
    // "Importar" (maintenance mode only) writes to this database.
    void definirManutencao(database::Conexao* conexao);

    const ElencoTce& elenco() const { return elenco_; }
    // The chart row of the current grid row.
    std::optional<std::size_t> atual() const;
    // The chosen court row, after the list closed with OK.
    std::optional<std::size_t> escolhida() const;

    // Enter or a double click: accepts when the current court account receives entries.
    void escolher();
    void aplicarFiltro();

    QLabel* lblTitulo() const { return lblTitulo_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QLineEdit* edPesquisa() const { return edPesquisa_; }
    QCheckBox* chUsarFiltro() const { return chUsarFiltro_; }
    QCheckBox* chFiltrarConta() const { return chFiltrarConta_; }
    QTableWidget* grade() const { return grade_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QPushButton* btnImportar() const { return btnImportar_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostrar();
    void importar();

    ElencoTce elenco_;
    FiltroElenco filtro_;
    std::vector<std::size_t> linhas_;
    database::Conexao* conexao_ = nullptr;
    QLabel* lblTitulo_;
    QLabel* lblStatus_;
    QLineEdit* edPesquisa_;
    QCheckBox* chUsarFiltro_;
    QCheckBox* chFiltrarConta_;
    QTableWidget* grade_;
    QPushButton* btnOK_;
    QPushButton* btnVoltar_;
    QPushButton* btnImportar_;
};

}  // namespace siga::relationships::ui
