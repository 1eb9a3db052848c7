#pragma once
// "Comparar com…": what changed between the folder just written and another folder of
// court files (the month already sent), in a grid (file, difference, record key, field,
// before, after) with a summary line, printable like the error report.
#include <string>
#include <vector>

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>

#include "generation/comparacao.h"

class QLabel;
class QTableView;

namespace siga::generation::ui {

// One row of the grid: a file only in one folder, a header field, a record added or
// removed, or one changed field of a record.
struct LinhaComparacao {
    std::string arquivo;
    std::string diferenca;  // "só na pasta A", "incluído", "alterado", "header" ...
    std::string registro;   // the record's key; empty for a whole file or the header
    std::string campo;      // the field's name in the layout
    std::string antes;
    std::string depois;
};

// The rows of a comparison, file by file in name order, the files without differences left out.
std::vector<LinhaComparacao> linhasDaComparacao(const ResultadoComparacao& r);

class ModeloComparacao : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Arquivo, Diferenca, Registro, Campo, Antes, Depois, NumeroColunas };
    explicit ModeloComparacao(std::vector<LinhaComparacao> linhas, QObject* pai = nullptr);
    const std::vector<LinhaComparacao>& linhas() const { return linhas_; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

private:
    std::vector<LinhaComparacao> linhas_;
};

// The dialog of one comparison already made: A is the folder before, B the one after.
class TfrmComparacao : public QDialog {
    Q_OBJECT
public:
    TfrmComparacao(ResultadoComparacao resultado, QString pastaA, QString pastaB, QWidget* pai = nullptr);
    const ModeloComparacao& modelo() const { return *modelo_; }
    // The printed comparison: title, folders, summary and the grid's rows, as HTML.
    QString documentoImpressao() const;

public slots:
    void imprimir();

private:
    ResultadoComparacao resultado_;
    QString pastaA_, pastaB_;
    ModeloComparacao* modelo_ = nullptr;
    QTableView* grade_ = nullptr;
};

// Compares `pastaA` (before) with `pastaB` (after) and shows the dialog; a folder missing or
// a file that is not a court file is told in a message box.
void mostrarComparacao(QWidget* pai, const QString& pastaA, const QString& pastaB);

// "Comparar com…": asks for the folder to compare with (the one sent before) and shows what
// changed from it to `pastaAtual` (the folder the generation screen writes to).
void abrirComparacao(QWidget* pai, const QString& pastaAtual);

}  // namespace siga::generation::ui
