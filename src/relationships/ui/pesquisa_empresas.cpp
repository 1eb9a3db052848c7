/*
 * Shows, in a read-only single-row-selection table, the accounting entities read from the database
 * when the dialog is built, with "&Ok" and "&Cancela". escolhida returns the current row only
 * after the dialog was accepted. The dialog watches Hide and Close on the window that opened it
 * and on each of that window's ancestors, and rejects itself on a queued check once that window is
 * no longer visible or has been destroyed. exec does not run at all for a parent that is already
 * hidden.
 */
#include "relationships/ui/pesquisa_empresas.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/estilo.h"
#include "ui/mensagens.h"

namespace siga::relationships::ui {

TfrmPesquisaEmpresas::TfrmPesquisaEmpresas(siga::ui::Sessao& sessao, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmPesquisaEmpresas"));
    setWindowTitle(QString::fromUtf8(textos::TITULO_PESQUISA));
    resize(640, 420);

    grade_ = new QTableWidget(this);
    grade_->setObjectName(QStringLiteral("grdEmpresas"));
    siga::ui::estiloGrade(grade_);
    grade_->setColumnCount(3);
    grade_->setHorizontalHeaderLabels({QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP")});
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    btnOk_ = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    btnCancela_ = new QPushButton(QStringLiteral("&Cancela"), this);
    btnCancela_->setObjectName(QStringLiteral("btnCancela"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk_);
    botoes->addWidget(btnCancela_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grade_, 1);
    l->addLayout(botoes);

    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancela_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grade_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { accept(); });
    // The screen that opened it closing (its window closed, hidden or freed) closes it too,
    // so nothing of that screen stays on view or takes keys.
    if (pai) {
        // The filter goes on the parent and every ancestor, so closing the top-level window also
        // counts.
        for (QWidget* w = pai; w; w = w->parentWidget()) w->installEventFilter(this);
        connect(pai, &QObject::destroyed, this, [this] {
            // Rejects only while shown, so a dialog that has already closed is not rejected a
            // second time.
            if (isVisible()) reject();
        });
    }

    // On a read failure an error box appears and the table stays empty; "&Cancela" still closes
    // the dialog.
    try {
        database::Transacao t(sessao.dm.conexao());
        empresas_ = database::listaEntidades(t);
        t.commit();
    } catch (const std::exception& e) {
        siga::ui::caixaSistema(this, "Atenção", std::string(textos::ERRO_LEITURA) + e.what(),
                          siga::ui::IconeCaixa::Erro);
    }
    grade_->setRowCount(static_cast<int>(empresas_.size()));
    for (int i = 0; i < static_cast<int>(empresas_.size()); ++i) {
        const auto& e = empresas_[static_cast<std::size_t>(i)];
        auto* c0 = new QTableWidgetItem(QString::fromStdString(e.EMPRESA));
        c0->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* c2 = new QTableWidgetItem(QString::fromStdString(e.CODAUDESP));
        c2->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade_->setItem(i, 0, c0);
        grade_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(e.NOME)));
        grade_->setItem(i, 2, c2);
    }
    // The first row starts selected, so "&Ok" at once returns the first entity.
    if (!empresas_.empty()) grade_->selectRow(0);
}

int TfrmPesquisaEmpresas::exec() {
    // Asked for by a screen that has just closed (its unit box lost the focus to the click
    // that closed it): there is nothing left to choose for.
    if (QWidget* p = parentWidget(); p && !p->isVisible()) {
        // Setting the result makes escolhida return nullopt after this early exit.
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

bool TfrmPesquisaEmpresas::eventFilter(QObject* o, QEvent* e) {
    // The dialog's own hide or close is ignored; only a hide or close of the watched windows while
    // the dialog is shown counts.
    if ((e->type() == QEvent::Hide || e->type() == QEvent::Close) && o != this && isVisible()) {
        // After the event: the screen may still refuse to close.
        QMetaObject::invokeMethod(this, [this] {
            // Rejects only if the parent is really no longer visible once the event is done, so a
            // close that was refused leaves the dialog open.
            if (isVisible() && parentWidget() && !parentWidget()->isVisible()) reject();
        }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

std::optional<database::EntidadeContabil> TfrmPesquisaEmpresas::escolhida() const {
    // Returns nullopt before exec, after a rejection, or when the current row is -1, as it is with
    // an empty list.
    if (result() != QDialog::Accepted) return std::nullopt;
    const int l = grade_->currentRow();
    if (l < 0 || l >= static_cast<int>(empresas_.size())) return std::nullopt;
    return empresas_[static_cast<std::size_t>(l)];
}

}  // namespace siga::relationships::ui
