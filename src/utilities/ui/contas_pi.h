#pragma once
// The send-date screens of the accounts: "Acerta Conta Corrente para Exportar para o  SIGA"
// (TfrmContaCorrentePI, DESCON) and "Acerta Elenco Contábil para Exportar para o  SIGA"
// (TfrmContaContabilPI, CONPLA_ORLA). What they do lives in utilities::ContasCorrentes and
// utilities::ElencoContabil.
#include <QDialog>

#include "ui/sessao.h"
#include "utilities/envio_contas.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace siga::ui {
class CampoData;
class ModeloListaEditavel;
}

namespace siga::utilities::ui {

class ProxyEnvio;

class TfrmContaCorrentePI : public QDialog {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    QComboBox* cboEnt() const { return cboEnt_; }
    siga::ui::CampoData* EvDateEdit1() const { return edData_; }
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

    siga::ui::Sessao& sessao_;
    ContasCorrentes contas_;
    siga::ui::ModeloListaEditavel* modelo_ = nullptr;
    ProxyEnvio* proxy_ = nullptr;
    QComboBox* cboEnt_;
    siga::ui::CampoData* edData_;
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
    explicit TfrmContaContabilPI(siga::ui::Sessao& sessao, QWidget* pai = nullptr);

    QLineEdit* edConta() const { return edConta_; }
    siga::ui::CampoData* EvDateFiltro() const { return edFiltro_; }
    siga::ui::CampoData* EvDateEdit1() const { return edData_; }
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

    siga::ui::Sessao& sessao_;
    ElencoContabil elenco_;
    siga::ui::ModeloListaEditavel* modelo_ = nullptr;
    ProxyEnvio* proxy_ = nullptr;
    QLineEdit* edConta_;
    siga::ui::CampoData* edFiltro_;
    siga::ui::CampoData* edData_;
    QTableView* grade_;
    QPushButton* btnFiltrar_;
    QPushButton* btnCorrigir_;
    QPushButton* btnAlterar_;
    QPushButton* btnSalvar_;
    QPushButton* btnVoltar_;
    QToolButton* btnAjuda_;
};

}  // namespace siga::utilities::ui
