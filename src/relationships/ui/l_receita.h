#pragma once
// The court revenue list (TFLReceita): the items of ESP_RECEITA_2012_BA.XML in code order,
// filtered as the user types by the beginning of the code or by the description
// (relationships/pesquisa.h). With DEVOLVE = "SIM" it is a pick list (Enter in the search
// box or in the grid, or a double-click in the grid, acts as "&OK"); otherwise a plain
// consultation. "Imprimir" previews the list as it is filtered (print or save as PDF).
#include <optional>
#include <string>
#include <vector>

#include <QDialog>

#include "relationships/tabelas_tce.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace siga::relationships::ui {

class ModeloReceitaTce;

class TFLReceita : public QDialog {
    Q_OBJECT
public:
    explicit TFLReceita(TabelaLida tabela, QWidget* pai = nullptr);

    // "SIM": the list picks a code for its caller.
    QString DEVOLVE;

    void definirTitulo(const QString& titulo);
    // The search text; the list is filtered at once.
    void definirPesquisa(const QString& texto);
    // Filters by the search box (code beginning, or description); an empty box shows every item.
    void pesquisar();
    // The items shown, as rows of the table.
    const std::vector<std::size_t>& visiveis() const;
    // The code of the current item, after "&OK".
    std::optional<std::string> escolhido() const;
    const courttables::TabelaTce* tabela() const;
    const std::string& erro() const { return erro_; }

    // "Imprimir": the preview of the printed list.
    void imprimir();

    QLabel* lblTitulo() const { return lblTitulo_; }
    QLineEdit* edPesquisa() const { return edPesquisa_; }
    QTableView* grade() const { return grade_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QPushButton* btnImprimir() const { return btnImprimir_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool escolhendo() const;
    void atualizarStatus();

    std::optional<courttables::TabelaTce> tabela_;
    std::string erro_;
    bool avisado_ = false;
    ModeloReceitaTce* modelo_;
    QLabel* lblTitulo_;
    QLineEdit* edPesquisa_;
    QTableView* grade_;
    QLabel* lblStatus_;
    QPushButton* btnOK_;
    QPushButton* btnVoltar_;
    QPushButton* btnImprimir_;
};

}  // namespace siga::relationships::ui
