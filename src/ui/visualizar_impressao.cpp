#include "ui/visualizar_impressao.h"

#include <QAction>
#include <QEvent>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "ui/mensagens.h"
#include "settings/caminhos_utf8.h"

namespace siga::ui {

namespace {

// Keeps the preview at the top of page 1 with the whole page width in view while the
// window takes its size (the maximize comes after the first layout, and every new size
// refits the pages), until the user scrolls, zooms or clicks in it.
class InicioDaPrimeiraPagina : public QObject {
public:
    InicioDaPrimeiraPagina(QPrintPreviewWidget* w, QToolBar* barra, bool largura)
        : QObject(w), w_(w), largura_(largura) {
        view_ = w->findChild<QGraphicsView*>();
        if (!view_) return;
        view_->installEventFilter(this);
        view_->viewport()->installEventFilter(this);
        for (QScrollBar* b : {view_->verticalScrollBar(), view_->horizontalScrollBar()}) {
            b->installEventFilter(this);
            connect(b, &QScrollBar::sliderPressed, this, &InicioDaPrimeiraPagina::soltar);
        }
        // The toolbar's zoom, page and view buttons: the user took over.
        if (barra) connect(barra, &QToolBar::actionTriggered, this, &InicioDaPrimeiraPagina::soltar);
        agendar();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::Resize:
            case QEvent::Show:
                if (o == view_->viewport() || o == view_) agendar();
                break;
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
                soltar();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void soltar() {
        if (!view_) return;
        view_->removeEventFilter(this);
        view_->viewport()->removeEventFilter(this);
        view_->verticalScrollBar()->removeEventFilter(this);
        view_->horizontalScrollBar()->removeEventFilter(this);
        view_ = nullptr;
    }
    void agendar() {
        if (!view_) return;
        QTimer::singleShot(0, this, [this] { ajustar(); });
    }
    void ajustar() {
        // Each new size once; a bounded number in all, in case the scroll bars coming and
        // going keep changing the size.
        if (!view_ || ajustando_ || view_->viewport()->size() == ajustadoEm_ || ajustes_ >= 20) return;
        ajustando_ = true;
        if (largura_) {
            if (w_->zoomMode() != QPrintPreviewWidget::FitToWidth) w_->fitToWidth();
        } else {
            // 100 %, unless the page is then wider than the window.
            w_->setZoomMode(QPrintPreviewWidget::CustomZoom);
            w_->setZoomFactor(1.0);
            const QRectF pagina = primeiraPagina();
            if (!pagina.isEmpty() && view_->transform().mapRect(pagina).width() > view_->viewport()->width())
                w_->fitToWidth();
        }
        // The toolbar's zoom buttons say the zoom in use.
        const bool largura = w_->zoomMode() == QPrintPreviewWidget::FitToWidth;
        for (QAction* a : w_->window()->findChildren<QAction*>()) {
            if (a->objectName() == QStringLiteral("fitWidthAction") && a->isChecked() != largura) a->setChecked(largura);
            if (a->objectName() == QStringLiteral("fitPageAction") && a->isChecked()) a->setChecked(false);
        }
        const QRectF pagina = primeiraPagina();
        if (!pagina.isEmpty()) {
            // The page's top a few pixels below the window's top, its middle in the middle.
            QScrollBar* v = view_->verticalScrollBar();
            QScrollBar* h = view_->horizontalScrollBar();
            const QPoint topo = view_->mapFromScene(pagina.topLeft());
            v->setValue(v->value() + topo.y() - 8);
            const QPoint meio = view_->mapFromScene(pagina.center());
            h->setValue(h->value() + meio.x() - view_->viewport()->width() / 2);
            ajustadoEm_ = view_->viewport()->size();
            ++ajustes_;
        }
        ajustando_ = false;
    }
    // Page 1 in scene coordinates: the pages are the scene's top-level items, laid out
    // from the top.
    QRectF primeiraPagina() const {
        QRectF r;
        if (!view_ || !view_->scene()) return r;
        for (QGraphicsItem* i : view_->scene()->items()) {
            if (i->parentItem()) continue;
            const QRectF b = i->sceneBoundingRect();
            if (r.isEmpty() || b.top() < r.top()) r = b;
        }
        return r;
    }

    QPrintPreviewWidget* w_;
    QGraphicsView* view_ = nullptr;
    bool largura_;
    bool ajustando_ = false;
    QSize ajustadoEm_;
    int ajustes_ = 0;
};

}  // namespace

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
            if (arquivo.isEmpty()) return;
            try {
                v.gravarPdf(settings::caminhoDeUtf8(arquivo.toStdString()));
            } catch (const std::exception& e) {
                caixaSistema(&dlg, "Atenção", e.what(), IconeCaixa::Erro);
            }
        });
    }
    if (auto* w = dlg.findChild<QPrintPreviewWidget*>())
        new InicioDaPrimeiraPagina(w, dlg.findChild<QToolBar*>(), v.larguraDaPagina);
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

}  // namespace siga::ui
