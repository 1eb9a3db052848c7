/*
 * Implements the folder chooser dialog over a QFileSystemModel that lists only directories and
 * drives. The status line is the single record of the current folder: tree selection changes,
 * folder creation and folder removal all update it. "Selecionar" validates it and copies it into
 * escolhida_, while "Sair" clears escolhida_. Status paths are in native separators and always end
 * with one, which lets novaPasta append a name to them directly.
 */
#include "ui/abrir_diretorio.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/mensagens.h"

namespace siga::ui {

using namespace textos_diretorio;

QString comSeparadorFinal(const QString& pasta) {
    // Either separator counts, so "C:/dados/" is kept as it is. On Windows "C:\dados" gets "\"
    // appended.
    if (pasta.endsWith(QChar('\\')) || pasta.endsWith(QChar('/'))) return pasta;
    return pasta + QDir::separator();
}

TfrmOpenDiretorio::TfrmOpenDiretorio(const QString& inicial, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QString::fromUtf8(CAPTION));
    resize(560, 520);

    modelo_ = new QFileSystemModel(this);
    // Only directories are listed, plus drives; "." and ".." are hidden.
    modelo_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // An empty root path makes the model watch the whole file system, so any folder can be reached
    // from the top of the tree.
    modelo_->setRootPath(QString());
    arvore_ = new QTreeView(this);
    arvore_->setObjectName(QStringLiteral("ShellTree"));
    arvore_->setModel(modelo_);
    // Only column 0, the name, stays visible. Size, type and date columns are hidden.
    for (int c = 1; c < modelo_->columnCount(); ++c) arvore_->hideColumn(c);
    arvore_->header()->hide();
    arvore_->setAnimated(false);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar"));
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnNova_ = new QPushButton(QStringLiteral("&Nova Pasta"), this);
    btnDeletar_ = new QPushButton(QStringLiteral("&Deletar Pasta"), this);
    btnSelecionar_ = new QPushButton(QStringLiteral("S&elecionar"), this);
    btnSair_ = new QPushButton(QStringLiteral("&Sair"), this);
    btnSelecionar_->setDefault(true);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnNova_);
    botoes->addWidget(btnDeletar_);
    botoes->addStretch();
    botoes->addWidget(btnSelecionar_);
    botoes->addWidget(btnSair_);
    auto* l = new QVBoxLayout(this);
    l->addWidget(arvore_, 1);
    l->addWidget(status_);
    l->addLayout(botoes);

    // Every change of the current tree item rewrites the status line; an invalid index leaves it
    // alone.
    connect(arvore_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid()) definirStatus(modelo_->filePath(atual));
            });
    connect(btnNova_, &QPushButton::clicked, this, &TfrmOpenDiretorio::novaPasta);
    connect(btnDeletar_, &QPushButton::clicked, this, &TfrmOpenDiretorio::deletarPasta);
    connect(btnSelecionar_, &QPushButton::clicked, this, &TfrmOpenDiretorio::selecionar);
    connect(btnSair_, &QPushButton::clicked, this, [this] {
        // Cleared so that a dialog closed with "Sair" reports no folder, even after an earlier
        // "Selecionar".
        escolhida_.clear();
        reject();
    });

    // An initial value that is empty or not an existing directory starts at the user's home
    // folder.
    const QString inicio = QFileInfo(inicial).isDir() ? inicial : QDir::homePath();
    selecionarPasta(inicio);
}

QString TfrmOpenDiretorio::caminhoStatus() const { return status_->text(); }

void TfrmOpenDiretorio::definirStatus(const QString& pasta) {
    status_->setText(comSeparadorFinal(QDir::toNativeSeparators(pasta)));
}

void TfrmOpenDiretorio::selecionarPasta(const QString& pasta) {
    // The index is looked up on the cleaned path. For a path the model does not know, the tree
    // keeps its selection but the status line is still set.
    const QModelIndex i = modelo_->index(QDir::cleanPath(pasta));
    if (i.isValid()) {
        arvore_->setCurrentIndex(i);
        arvore_->scrollTo(i);
    }
    definirStatus(QDir::cleanPath(pasta));
}

void TfrmOpenDiretorio::novaPasta() {
    const auto nome = pedirTexto(this, QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"),
                                 QStringLiteral("Nova Pasta"));
    // A cancelled prompt or a name of only blanks does nothing.
    if (!nome || nome->trimmed().isEmpty()) return;
    // Relies on the status line ending with a separator. mkpath below also creates any
    // intermediate folders that a name containing separators implies.
    const QString destino = caminhoStatus() + nome->trimmed();
    if (QFileInfo::exists(destino)) {
        caixaSistema(this, "Atenção", JA_EXISTE);
        return;
    }
    if (!QDir().mkpath(destino)) {
        caixaMensagem(this, QStringLiteral("Atenção"), QString::fromUtf8(NAO_CRIADA) + destino, IconeCaixa::Aviso);
        return;
    }
    // Moves the tree and the status line to the folder just created.
    selecionarPasta(destino);
}

void TfrmOpenDiretorio::deletarPasta() {
    QString pasta = caminhoStatus();
    if (!QFileInfo(pasta).isDir()) {
        caixaSistema(this, "Atenção", INVALIDO);
        return;
    }
    // cleanPath removes the trailing separator, so "C:\dados\x\" gives parent "C:/dados". The
    // parent is taken before the removal, for the reselection below.
    const QString pai = QFileInfo(QDir::cleanPath(pasta)).absolutePath();
    // rmdir removes only an empty folder; any other failure also shows the "not empty" message.
    if (!QDir().rmdir(QDir::cleanPath(pasta))) {
        caixaSistema(this, "Atenção", NAO_VAZIA, IconeCaixa::Aviso);
        return;
    }
    selecionarPasta(pai);
}

void TfrmOpenDiretorio::selecionar() {
    const QString pasta = caminhoStatus();
    // A status line of only "\" is refused even if it exists as a directory.
    if (pasta == QStringLiteral("\\") || !QFileInfo(pasta).isDir()) {
        caixaSistema(this, "Atenção", INVALIDO);
        return;
    }
    // Stored with its trailing separator, exactly as the status line shows it.
    escolhida_ = pasta;
    accept();
}

}  // namespace siga::ui
