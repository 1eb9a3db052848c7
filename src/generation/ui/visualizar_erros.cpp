#include "generation/ui/visualizar_erros.h"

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
#include "generation/relatorio/relatorio_erros.h"
#include "settings/caminhos_utf8.h"

namespace siga::generation::ui {

void visualizarRelatorioErros(QWidget* pai, const CabecalhoRelatorio& cabecalho, const std::vector<LinhaErro>& linhas) {
    const relatorio::RelatorioErros rel(cabecalho, linhas);
    QPrinter impressora(QPrinter::HighResolution);
    relatorio::configurarPagina(impressora);
    impressora.setDocName(QString::fromUtf8(relatorio::TITULO_RELATORIO));

    QPrintPreviewDialog dlg(&impressora, pai);
    dlg.setObjectName(QStringLiteral("frmRelatorioErros"));
    dlg.setWindowTitle(QString::fromUtf8(relatorio::TITULO_RELATORIO));
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&rel, &dlg](QPrinter* p) {
        try {
            rel.imprimir(*p);
        } catch (const std::exception& e) {
            app::caixaSistema(&dlg, "Atenção", e.what(), app::IconeCaixa::Erro);
        }
    });

    // Saving as PDF straight from the preview, whatever printers the machine has.
    if (auto* barra = dlg.findChild<QToolBar*>()) {
        barra->addSeparator();
        QAction* pdf = barra->addAction(dlg.style()->standardIcon(QStyle::SP_DialogSaveButton),
                                        QStringLiteral("Salvar em PDF..."));
        pdf->setObjectName(QStringLiteral("acaoSalvarPdf"));
        pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        pdf->setToolTip(QStringLiteral("Salvar o relatório em PDF (Ctrl+S)"));
        QObject::connect(pdf, &QAction::triggered, &dlg, [&rel, &dlg] {
            const QString inicial = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                                    QStringLiteral("/RELATORIO_ERROS_SIGA.pdf");
            const QString arquivo =
                QFileDialog::getSaveFileName(&dlg, QStringLiteral("Salvar em PDF"), inicial, QStringLiteral("PDF (*.pdf)"));
            if (arquivo.isEmpty()) return;
            try {
                rel.gravarPdf(settings::caminhoDeUtf8(arquivo.toStdString()));
            } catch (const std::exception& e) {
                app::caixaSistema(&dlg, "Atenção", e.what(), app::IconeCaixa::Erro);
            }
        });
    }
    // Maximized, at 100 %.
    QTimer::singleShot(0, &dlg, [&dlg] {
        if (auto* w = dlg.findChild<QPrintPreviewWidget*>()) {
            w->setZoomMode(QPrintPreviewWidget::CustomZoom);
            w->setZoomFactor(1.0);
        }
    });
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

}  // namespace siga::generation::ui
