#pragma once
// The send-date screens of the accounts: "Acerta Conta Corrente para Exportar para o  SIGA"
// (TfrmContaCorrentePI, DESCON) and "Acerta Elenco Contábil para Exportar para o  SIGA"
// (TfrmContaContabilPI, CONPLA_ORLA). What they do lives in utilities::ContasCorrentes and
// utilities::ElencoContabil.
#include <QDialog>

#include "app/comum/sessao.h"
#include "utilities/envio_contas.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace siga::app {
class CampoData;
class ModeloListaEditavel;
}

namespace siga::utilities::ui {

class ProxyEnvio;

class TfrmContaCorrentePI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(app::Sessao& sessao, QWidget* pai = nullptr);

    QComboBox* cboEnt() const { return cboEnt_; }
    app::CampoData* EvDateEdit1() const { return edData_; }
    QTableView* grade() const { return grade_; }
    QPushButton* btnAplicar() const { return btnAplicar_; }
    QPushButton* btnAlterarTodas() const { return btnAlterar_; }
    QPushButton* btnSalvar() const { return btnSalvar_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }
    QToolButton* btnAjuda() const { return btnAjuda_; }
    ContasCorrentes& contas() { return contas_; }

    void aplicar();
    void alterarTodas();
    bool salvar();

private:
    void concluirEdicao();

    app::Sessao& sessao_;
    ContasCorrentes contas_;
    app::ModeloListaEditavel* modelo_ = nullptr;
    ProxyEnvio* proxy_ = nullptr;
    QComboBox* cboEnt_;
    app::CampoData* edData_;
    QTableView* grade_;
    QPushButton* btnAplicar_;
    QPushButton* btnAlterar_;
    QPushButton* btnSalvar_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

class TfrmContaContabilPI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContaContabilPI(app::Sessao& sessao, QWidget* pai = nullptr);

    QLineEdit* edConta() const { return edConta_; }
    app::CampoData* EvDateFiltro() const { return edFiltro_; }
    app::CampoData* EvDateEdit1() const { return edData_; }
    QTableView* grade() const { return grade_; }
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
    bool salvar();

private:
    void concluirEdicao();
    void mostrar();

    app::Sessao& sessao_;
    ElencoContabil elenco_;
    app::ModeloListaEditavel* modelo_ = nullptr;
    ProxyEnvio* proxy_ = nullptr;
    QLineEdit* edConta_;
    app::CampoData* edFiltro_;
    app::CampoData* edData_;
    QTableView* grade_;
    QPushButton* btnFiltrar_;
    QPushButton* btnCorrigir_;
    QPushButton* btnAlterar_;
    QPushButton* btnSalvar_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

}  // namespace siga::utilities::ui
