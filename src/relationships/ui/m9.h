#pragma once
// The revenue relationship screen (TFM9, "Relacionamento da Receita Orçamentária"): the
// court revenue code (COD_TCE) of every budget revenue item of an entity or of all, typed,
// picked from the court's list with F2 or found by "Classificação Automática"; the export
// flag (EXP_TCE) marked for every item from the grid's menu; "&Salvar" writes them. What
// it does lives in relationships::RelacionamentoReceitas.
#include <optional>

#include "ui/tela_edicao.h"
#include "relationships/receitas.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace siga::relationships::ui {

class ModeloReceitas;

class TFM9 : public siga::ui::TelaEdicao {
    Q_OBJECT
public:
    explicit TFM9(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    // "Aplicar": the items of the entity chosen (all for "<CONSOLIDADO>").
    void aplicar();
    // "Classificação Automática".
    void classificar();
    // F2: the court's list for the current row; true when a code was put in.
    bool relacionarReceita();
    // "Marcar Todos os Itens" / "Desmarcar Todos os Itens": every listed item, then saved.
    bool marcarTodos(bool exportar);

    RelacionamentoReceitas& relacionamento() { return rel_; }
    const courttables::TabelaTce* tabelaTce() const { return tabela_ ? &*tabela_ : nullptr; }
    QTabWidget* paginas() const { return paginas_; }
    QComboBox* cboEntidade() const { return cboEntidade_; }
    QPushButton* BitAplicar() const { return BitAplicar_; }
    QPushButton* BitBtn1() const { return BitBtn1_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btncancelar() const { return btncancelar_; }
    QLabel* lblDescricao() const { return lblDescricao_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QAction* acaoMarcar() const { return acaoMarcar_; }
    QAction* acaoDesmarcar() const { return acaoDesmarcar_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    siga::ui::ResultadoEdicao gravar(database::Conexao& conexao) override;
    void mostrarGravado(const QModelIndex& atual) override;

private:
    void carregar(std::optional<long long> empresa);
    void lerTabela(bool avisarAusente);
    void mostrarLista();
    void atualizarDescricao();

    RelacionamentoReceitas rel_;
    std::optional<courttables::TabelaTce> tabela_;
    std::string avisoAbertura_;
    bool avisado_ = false;
    ModeloReceitas* receitas_ = nullptr;
    QTabWidget* paginas_;
    QComboBox* cboEntidade_;
    QPushButton* BitAplicar_;
    QPushButton* BitBtn1_;
    QPushButton* btnOK_;
    QPushButton* btncancelar_;
    QLabel* lblDescricao_;
    QLabel* lblStatus_;
    QAction* acaoMarcar_;
    QAction* acaoDesmarcar_;
};

}  // namespace siga::relationships::ui
