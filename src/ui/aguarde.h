#pragma once
// The waiting window (Tfrmaguarde): "Aguarde..." with a small animation while a long
// preparation runs. Callers show it before and destroy it after.
#include <QWidget>

class QTimer;

namespace siga::ui {

class Tfrmaguarde : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmaguarde(QWidget* pai = nullptr);
    // Shows it centred and paints it at once (the caller's work then blocks the loop).
    void mostrar();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer* timer_;
    int quadro_ = 0;
};

}  // namespace siga::ui
