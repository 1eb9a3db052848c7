#pragma once
// The generic lookup (caption "Cosulta ..."): a search box with "Pesquisar", a grid of the
// rows of the caller's base statement, "&OK" and "&Voltar"; a double-click, or Enter in the
// search box or the grid, confirms the highlighted row. The grid follows the search box as
// the user types (utilities::filtrarConsulta: code or description, case and accents
// aside); "Pesquisar" reads the base statement again. The caller reads the chosen row's
// column after an OK result.
#include <vector>

#include <QDialog>

#include "ui/sessao.h"
#include "utilities/consulta.h"

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace siga::utilities::ui {

class TfrmCosulta : public QDialog {
    Q_OBJECT
public:
    // Runs the base statement at once.
    TfrmCosulta(siga::ui::Sessao& sessao, DefinicaoConsulta definicao, QWidget* pai = nullptr);

    QLineEdit* edPesquisa() const { return edPesquisa_; }
    QPushButton* btnPesquisar() const { return btnPesquisar_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QTableView* grade() const { return grade_; }

    // "Pesquisar": reads the base statement again and filters it by the search box.
    void pesquisar();
    // The rows the search box lets through, shown in the grid.
    void filtrar();
    // The current row's value of a column ("" with no row or no such column).
    QString valor(const QString& coluna) const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    siga::ui::Sessao& sessao_;
    DefinicaoConsulta definicao_;
    ResultadoConsulta resultado_;
    std::vector<std::size_t> visiveis_;
    QLineEdit* edPesquisa_;
    QPushButton* btnPesquisar_;
    QPushButton* btnOK_;
    QPushButton* btnVoltar_;
    QTableView* grade_;
    QStandardItemModel* modelo_;
};

// The colours of the lookup and send-date grids: odd rows RGB(218, 218, 197), even rows
// RGB(249, 249, 247), the selected cell RGB(255, 182, 108), black text.
void coresGradeUtilitarios(QTableView* grade);

}  // namespace siga::utilities::ui
