/*
 * Builds a dialog where the user types or browses for the program used to view generated files,
 * and stores that path through settings::TcmbaParam on the file given at construction. The
 * constructor lays out the widgets, wires the browse, save and back buttons, and then fills the
 * line edit with the stored value. procurar only changes the text, so nothing reaches the file
 * until salvar runs. Each read or write opens a fresh TcmbaParam on arquivo_, and any exception is
 * shown as a warning rather than leaving the dialog.
 */
#include "ui/caminho_notas.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/mensagens.h"
#include "settings/tcmbaparam.h"

namespace siga::ui {

using namespace textos_notas;

TfrmCaminhoNotas::TfrmCaminhoNotas(std::filesystem::path arquivoTcmbaParam, QWidget* pai)
    : QDialog(pai), arquivo_(std::move(arquivoTcmbaParam)) {
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(QString::fromUtf8(CAPTION));
    resize(620, 230);

    auto* explicacao = new QLabel(QString::fromUtf8(EXPLICACAO), this);
    explicacao->setObjectName(QStringLiteral("lblExplicacao"));
    explicacao->setWordWrap(true);

    auto* grupo = new QGroupBox(QString::fromUtf8(ROTULO_CAMINHO), this);
    edCaminho_ = new QLineEdit(grupo);
    edCaminho_->setObjectName(QStringLiteral("edCaminho"));
    btnProcurar_ = new QToolButton(grupo);
    btnProcurar_->setObjectName(QStringLiteral("btnAbrir"));
    btnProcurar_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnProcurar_->setToolTip(QStringLiteral("Procurar o aplicativo"));
    auto* lg = new QHBoxLayout(grupo);
    lg->addWidget(edCaminho_, 1);
    lg->addWidget(btnProcurar_);

    btnSalvar_ = new QPushButton(QStringLiteral("&Salvar"), this);
    btnSalvar_->setObjectName(QStringLiteral("btnSalvar"));
    auto* fechar = new QPushButton(QStringLiteral("&Voltar"), this);
    auto* lb = new QHBoxLayout;
    lb->addStretch();
    lb->addWidget(btnSalvar_);
    lb->addWidget(fechar);

    auto* l = new QVBoxLayout(this);
    l->addWidget(explicacao);
    l->addWidget(grupo);
    l->addStretch();
    l->addLayout(lb);

    connect(btnProcurar_, &QToolButton::clicked, this, &TfrmCaminhoNotas::procurar);
    connect(btnSalvar_, &QPushButton::clicked, this, &TfrmCaminhoNotas::salvar);
    // Back closes with reject, so a caller running exec sees a rejected result even after a
    // successful save.
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    // If the read throws, the dialog is still built, with an empty box and the reason shown in a
    // warning.
    try {
        edCaminho_->setText(QString::fromStdString(settings::TcmbaParam(arquivo_).lerBlocoNotas()));
    } catch (const std::exception& e) {
        caixaSistema(this, "Atenção", e.what(), IconeCaixa::Aviso);
    }
}

void TfrmCaminhoNotas::procurar() {
#ifdef _WIN32
    const QString filtro = QStringLiteral("Aplicativos (*.exe)");
#else
    const QString filtro = QStringLiteral("Aplicativos (*)");
#endif
    // The file dialog starts at the path already in the box, so an existing setting reopens at
    // that program.
    const QString f = QFileDialog::getOpenFileName(this, QString::fromUtf8(CAPTION), edCaminho_->text(), filtro);
    // Cancelling returns an empty string, which keeps the old text. A chosen file is shown with
    // the platform's separators, e.g. C:/windows/notepad.exe becomes C:\windows\notepad.exe on
    // Windows.
    if (!f.isEmpty()) edCaminho_->setText(QDir::toNativeSeparators(f));
}

void TfrmCaminhoNotas::salvar() {
    try {
        // The text is written exactly as typed, converted to UTF-8 by toStdString, and is not
        // checked against the file system.
        settings::TcmbaParam(arquivo_).gravarBlocoNotas(edCaminho_->text().toStdString());
    } catch (const std::exception& e) {
        caixaSistema(this, "Atenção", e.what(), IconeCaixa::Aviso);
        // Returning here keeps the success message from appearing after a failed write.
        return;
    }
    caixaSistema(this, "Atenção", SALVO);
}

}  // namespace siga::ui
