/*
 * A dialog that takes a spreadsheet path and a destination folder and runs importarReceitas on
 * them, showing progress as it goes. The constructor only builds the widgets, with the destination
 * box filled from pastaTabelas. gerar converts both texts to paths, resets the progress bar, and
 * lets importarReceitas drive the bar and the status bar through a callback. An ErroImportacao
 * ends in a warning and false; otherwise gerar shows a success message and returns true.
 */
#include "utilities/ui/importa_xls.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/mensagens.h"
#include "settings/caminhos_utf8.h"
#include "utilities/importa_receitas.h"

namespace siga::utilities::ui {

using namespace textos_importacao;

TfrmImportaXLS::TfrmImportaXLS(const QString& pastaTabelas, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmImportaXLS"));
    setWindowTitle(QString::fromUtf8(TITULO_TELA));
    resize(620, 240);

    edCaminho_ = new QLineEdit(this);
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    btnLocalizar_ = new QToolButton(this);
    btnLocalizar_->setObjectName(QStringLiteral("BitLocalizar"));
    btnLocalizar_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnLocalizar_->setToolTip(QStringLiteral("Localizar"));
    edSalvar_ = new QLineEdit(pastaTabelas, this);
    edSalvar_->setObjectName(QStringLiteral("edSalvar"));
    btnGerar_ = new QPushButton(QString::fromUtf8(BOTAO_GERAR), this);
    btnGerar_->setObjectName(QStringLiteral("BitAgis"));
    btnGerar_->setAutoDefault(false);
    btnSair_ = new QPushButton(QString::fromUtf8(BOTAO_SAIR), this);
    btnSair_->setObjectName(QStringLiteral("BitSair"));
    btnSair_->setAutoDefault(false);
    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("RzProgressBar1"));
    // A range of 0 to 1 at value 0 shows an empty bar; a 0-to-0 range would show Qt's busy
    // indicator instead.
    progresso_->setRange(0, 1);
    progresso_->setValue(0);

    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QString::fromUtf8(ROTULO_ARQUIVO), this));
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(edCaminho_, 1);
    arquivo->addWidget(btnLocalizar_);
    l->addLayout(arquivo);
    l->addWidget(new QLabel(QString::fromUtf8(ROTULO_SALVAR), this));
    l->addWidget(edSalvar_);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGerar_);
    botoes->addWidget(btnSair_);
    l->addLayout(botoes);
    l->addStretch(1);
    l->addWidget(status_);
    l->addWidget(progresso_);

    connect(btnLocalizar_, &QToolButton::clicked, this, &TfrmImportaXLS::localizar);
    // The lambda drops the bool that gerar returns.
    connect(btnGerar_, &QPushButton::clicked, this, [this] { gerar(); });
    connect(btnSair_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmImportaXLS::localizar() {
    const QString f = QFileDialog::getOpenFileName(this, QString::fromUtf8(ROTULO_ARQUIVO), edCaminho_->text(),
                                                   QString::fromUtf8(FILTRO));
    // Cancelling the file dialog returns an empty name, and the box keeps its text.
    if (f.isEmpty()) return;
    edCaminho_->setText(f);
    edCaminho_->setFocus();
}

bool TfrmImportaXLS::gerar() {
    // Both paths are built from the boxes' text as UTF-8.
    const auto planilha = settings::caminhoDeUtf8(edCaminho_->text().toStdString());
    const auto pasta = settings::caminhoDeUtf8(edSalvar_->text().toStdString());
    // The bar is reset on each run so that a finished bar from an earlier run is not shown.
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    ResultadoImportacao r;
    try {
        // The callback sets the range to the total and the value to the count done; for example, 3
        // of 10 shows 30%. processEvents runs with user input excluded, so the bar and message
        // repaint while clicks and keys wait.
        r = importarReceitas(planilha, pasta, [this](std::size_t feitas, std::size_t total, const std::string& d) {
            progresso_->setRange(0, static_cast<int>(total));
            progresso_->setValue(static_cast<int>(feitas));
            status_->showMessage(QString::fromStdString(d));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const ErroImportacao& e) {
        // The status message is cleared before the warning, so progress text does not stay behind
        // after the failure.
        status_->clearMessage();
        siga::ui::caixaSistema(this, "Atenção", e.what(), siga::ui::IconeCaixa::Aviso);
        return false;
    }
    status_->clearMessage();
    siga::ui::caixaSistema(this, "Atenção", SUCESSO);
    return true;
}

}  // namespace siga::utilities::ui
