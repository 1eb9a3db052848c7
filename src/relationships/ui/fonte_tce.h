#pragma once
// The court source pick list ("SIGA - Fonte de Recurso"): the sources of
// FONTE_RECURSO_2012_BA.XML; "&OK" (or a double-click on a row with a code) closes with the
// current source chosen, "&Voltar" without. The search box filters the sources as the user
// types (code or description, relationships/pesquisa.h) and Enter there or in the grid picks
// the highlighted one. A table that cannot be read is said on the list, naming the file,
// and the list stays empty.
#include <optional>
#include <vector>

#include <QDialog>

#include "relationships/fontes.h"
#include "relationships/tabelas_tce.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace siga::relationships::ui {

class TfrmFonteTce : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFonteTce(TabelaLida tabela, QWidget* pai = nullptr);

    // The text after "TCM - BA:" in the bottom bar (the caller's source).
    void definirTexto(const QString& texto);
    // The current row, after "&OK".
    std::optional<FonteTce> escolhida() const;
    const std::vector<FonteTce>& fontes() const { return fontes_; }
    const std::string& erro() const { return erro_; }

    // The sources the search box lets through (the others' rows are hidden).
    void pesquisar();
    int visiveis() const;

    QLineEdit* edPesquisa() const { return edPesquisa_; }
    QTableWidget* grade() const { return grade_; }
    QLabel* lblTexto() const { return lblTexto_; }
    QLabel* lblStatus() const { return lblStatus_; }
    QPushButton* btnOK() const { return btnOK_; }
    QPushButton* btnVoltar() const { return btnVoltar_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool escolhivel(int linha) const;

    std::vector<FonteTce> fontes_;
    std::string erro_;
    bool avisado_ = false;
    QLineEdit* edPesquisa_;
    QTableWidget* grade_;
    QLabel* lblTexto_;
    QLabel* lblStatus_;
    QPushButton* btnOK_;
    QPushButton* btnVoltar_;
};

}  // namespace siga::relationships::ui
