#pragma once
// The models of the generation screen: the status list (`lstStatus`) and the error grid.
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QIcon>

#include "generation/lista_status.h"
#include "generation/log_erros.h"

namespace siga::generation::ui {

// The state icon of a file's row, coloured by its status.
QIcon iconeSituacao(Situacao s);
QColor corSituacao(Situacao s);

class ModeloStatus : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Arquivo, Linhas, Data, Tamanho, Caminho, NumeroColunas };
    using QAbstractTableModel::QAbstractTableModel;

    // A row changed as the run told it: (index, row) adds the row at the end or replaces
    // it; (nullopt, nullopt) is the run's list losing a row or being emptied. The run only
    // ever removes its current row, which is the last one, and empties the list before
    // its first row, so the last row goes (an empty list stays empty).
    void aplicar(std::optional<std::size_t> indice, std::optional<LinhaStatus> linha);
    void limpar();
    const std::vector<LinhaStatus>& linhas() const { return linhas_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

private:
    std::vector<LinhaStatus> linhas_;
};

class ModeloErros : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Status, Seq, Tipo, Id, Erro, Corrigir, NumeroColunas };
    using QAbstractTableModel::QAbstractTableModel;

    void adicionar(LinhaErro l);
    void definir(std::vector<LinhaErro> linhas);
    void limpar();
    const std::vector<LinhaErro>& linhas() const { return linhas_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

private:
    std::vector<LinhaErro> linhas_;
};

}  // namespace siga::generation::ui
