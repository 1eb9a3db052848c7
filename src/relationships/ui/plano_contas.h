#pragma once
// The chart-of-accounts relationship screen ("(ORLA - SIGA)"): the accounts of the
// court-related chart with their court code and sequence, F2 to pick the court account in
// the court chart, "&Salvar", the list without relationship, and the export and import of
// the relationship file. What it does lives in relationships::RelacionamentoPlanoContas
// and relationships/arquivo_relacionamento.h.
#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "ui/tela_edicao.h"
#include "relationships/plano_contas.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace siga::relationships::ui {

class ModeloPlanoContas;
class TfrmElencoContasTce;

class TfrmPlanoContas : public siga::ui::TelaEdicao {
    Q_OBJECT
public:
    // `manutencao`: the program was started with the maintenance word (the pick list then
    // shows its "Importar").
    explicit TfrmPlanoContas(siga::ui::Sessao& sessao, bool manutencao = false, QWidget* pai = nullptr);
    ~TfrmPlanoContas() override;

    // Asks for the file of the export (salvar) or the import; an empty text is a cancel.
    // The file dialogs by default; tests and pictures answer in their place.
    std::function<QString(bool salvar)> escolherArquivo;
    // Called with the pick list before it is shown (tests answer in the user's place).
    std::function<void(TfrmElencoContasTce&)> aoAbrirElenco;

    QLabel* lblTitulo() const { return lblTitulo_; }
    QLabel* lblBarraTce() const { return lblBarraTce_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QLabel* lblF2() const { return lblF2_; }
    QCheckBox* chSemRelacionamento() const { return chSemRelacionamento_; }
    QPushButton* btnSalvar() const { return btnSalvar_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QPushButton* btnExportar() const { return btnExportar_; }
    QPushButton* btnImportar() const { return btnImportar_; }
    QToolButton* btnAjuda() const { return btnAjuda_; }
    RelacionamentoPlanoContas& relacionamento() { return rel_; }
    const ElencoTce& elenco() const { return elenco_; }

    // The actions of the controls.
    void localizarF2();
    void alternarExibicao();
    void exportar();
    void importar();
    void atualizarBarra();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    siga::ui::ResultadoEdicao gravar(database::Conexao& conexao) override;
    void mostrarGravado(const QModelIndex& atual) override;
    // Posts the cell being typed in; false when its code was refused (the message shown).
    bool concluirEdicao() override;

private:
    void carregar(ExibicaoPlano exibicao);
    void recusar(const std::string& motivo);
    bool mostrarRecusa();
    std::optional<std::size_t> linhaAtual() const;
    void irParaPrimeira();

    bool manutencao_;
    RelacionamentoPlanoContas rel_;
    ElencoTce elenco_;
    std::string recusa_;  // a typed code refused, not yet told
    ModeloPlanoContas* plano_ = nullptr;
    QLabel* lblTitulo_;
    QLabel* lblBarraTce_;
    QLabel* lblStatus_;
    QLabel* lblF2_;
    QCheckBox* chSemRelacionamento_;
    QPushButton* btnSalvar_;
    QPushButton* btnVoltar_;
    QPushButton* btnExportar_;
    QPushButton* btnImportar_;
    QToolButton* btnAjuda_;
};

}  // namespace siga::relationships::ui
