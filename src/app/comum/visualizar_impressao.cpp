/*
 * Shows a maximized, modal print preview for a Visualizacao. The dialog calls v.imprimir each time
 * it repaints, and an added toolbar action writes a PDF through v.gravarPdf to a file the user
 * picks. A zero-delay timer sets the zoom once the dialog is running. Errors thrown by either
 * callback appear in a message box instead of leaving the slot. The lambdas capture v and the
 * dialog by reference and run only inside exec, so v and the printer must outlive the call.
 */
#include "app/comum/visualizar_impressao.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "app/comum/mensagens.h"
#include "settings/caminhos_utf8.h"

namespace siga::app {

void visualizarImpressao(QWidget* pai, QPrinter& impressora, const Visualizacao& v) {
    impressora.setDocName(QString::fromUtf8(v.titulo));
    QPrintPreviewDialog dlg(&impressora, pai);
    dlg.setObjectName(QString::fromUtf8(v.nomeObjeto));
    dlg.setWindowTitle(QString::fromUtf8(v.titulo));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&v, &dlg](QPrinter* p) {
        try {
            v.imprimir(*p);
        } catch (const std::exception& e) {
            caixaSistema(&dlg, "Atenção", e.what(), IconeCaixa::Erro);
        }
    });

    // The PDF action is added only if the preview's toolbar is found. Without it the dialog still
    // previews and prints.
    if (auto* barra = dlg.findChild<QToolBar*>()) {
        barra->addSeparator();
        QAction* pdf = barra->addAction(dlg.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                        QStringLiteral("Salvar em PDF..."));
        pdf->setObjectName(QStringLiteral("acaoSalvarPdf"));
        pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        pdf->setToolTip(QString::fromUtf8(v.dicaPdf));
        QObject::connect(pdf, &QAction::triggered, &dlg, [&v, &dlg] {
            const QString inicial = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                    QStringLiteral("/") + QString::fromUtf8(v.arquivoPdf);
            const QString arquivo =
                QFileDialog::getSaveFileName(&dlg, QStringLiteral("Salvar em PDF"), inicial, QStringLiteral("PDF (*.pdf)"));
            // An empty name means the user cancelled the dialog, so nothing is written.
            if (arquivo.isEmpty()) return;
            try {
                v.gravarPdf(settings::caminhoDeUtf8(arquivo.toStdString()));
            } catch (const std::exception& e) {
                caixaSistema(&dlg, "Atenção", e.what(), IconeCaixa::Erro);
            }
        });
    }
    const bool largura = v.larguraDaPagina;
    // With zero delay the timer fires once exec starts, after the preview widget exists and has
    // applied its own initial zoom. The chosen zoom therefore overrides it. A missing preview
    // widget leaves the zoom as it is.
    QTimer::singleShot(0, &dlg, [&dlg, largura] {
        auto* w = dlg.findChild<QPrintPreviewWidget*>();
        if (!w) return;
        if (largura) {
            w->fitToWidth();
        } else {
            w->setZoomMode(QPrintPreviewWidget::CustomZoom);
            w->setZoomFactor(1.0);
        }
    });
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

}  // namespace siga::app
