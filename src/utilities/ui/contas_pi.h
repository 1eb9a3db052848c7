/*
 * Declares the two send-date screens as TelaEdicao subclasses that override gravar to save their
 * list and mostrarGravado to refresh the grid after saving. Each screen owns its list object by
 * value and reaches the grid through a ProxyEnvio pointer. The public action methods are the ones
 * connected to the buttons in the constructors, and the accessors expose the widgets and the live
 * list objects.
 */
#pragma once
// The send-date screens of the accounts: "Acerta Conta Corrente para Exportar para o  SIGA"
// (TfrmContaCorrentePI, DESCON) and "Acerta Elenco Contábil para Exportar para o  SIGA"
// (TfrmContaContabilPI, CONPLA_ORLA). What they do lives in utilities::ContasCorrentes and
// utilities::ElencoContabil.
#include "ui/tela_edicao.h"
#include "utilities/envio_contas.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace siga::ui {
class CampoData;
}

namespace siga::utilities::ui {

// Only a pointer is held here; the full type is defined in contas_pi.cpp.
class ProxyEnvio;

class TfrmContaCorrentePI : public siga::ui::TelaEdicao {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    QComboBox* cboEnt() const { return cboEnt_; }
    siga::ui::CampoData* EvDateEdit1() const { return edData_; }
    QPushButton* btnAplicar() const { return btnAplicar_; }
    QPushButton* btnAlterarTodas() const { return btnAlterar_; }
    QPushButton* btnSalvar() const { return btnSalvar_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QToolButton* btnAjuda() const { return btnAjuda_; }
    // This returns the live list that the grid's model edits, not a copy.
    ContasCorrentes& contas() { return contas_; }

    void aplicar();
    void alterarTodas();

protected:
    siga::ui::ResultadoEdicao gravar(database::Conexao& conexao) override;
    void mostrarGravado(const QModelIndex& atual) override;

private:
    ContasCorrentes contas_;
    // The proxy is created in the constructor, with the screen as its Qt parent.
    ProxyEnvio* proxy_ = nullptr;
    QComboBox* cboEnt_;
    siga::ui::CampoData* edData_;
    QPushButton* btnAplicar_;
    QPushButton* btnAlterar_;
    QPushButton* btnSalvar_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

class TfrmContaContabilPI : public siga::ui::TelaEdicao {
    Q_OBJECT
public:
    explicit TfrmContaContabilPI(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    QLineEdit* edConta() const { return edConta_; }
    siga::ui::CampoData* EvDateFiltro() const { return edFiltro_; }
    siga::ui::CampoData* EvDateEdit1() const { return edData_; }
    QPushButton* btnFiltrar() const { return btnFiltrar_; }
    QPushButton* btnCorrigir() const { return btnCorrigir_; }
    QPushButton* btnAlterarTodas() const { return btnAlterar_; }
    QPushButton* btnSalvar() const { return btnSalvar_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QToolButton* btnAjuda() const { return btnAjuda_; }
    ElencoContabil& elenco() { return elenco_; }

    void filtrar();
    void corrigirDatas();
    void alterarTodas();

protected:
    siga::ui::ResultadoEdicao gravar(database::Conexao& conexao) override;
    void mostrarGravado(const QModelIndex& atual) override;

private:
    // This is the shared refresh step: it reloads the model and then filters again. filtrar,
    // corrigirDatas, alterarTodas and mostrarGravado all use it.
    void mostrar();

    ElencoContabil elenco_;
    ProxyEnvio* proxy_ = nullptr;
    QLineEdit* edConta_;
    siga::ui::CampoData* edFiltro_;
    siga::ui::CampoData* edData_;
    QPushButton* btnFiltrar_;
    QPushButton* btnCorrigir_;
    QPushButton* btnAlterar_;
    QPushButton* btnSalvar_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

}  // namespace siga::utilities::ui
