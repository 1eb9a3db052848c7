#pragma once
// MOSTRA_MODAL: a screen shown modally over a dimmed background that covers the desktop's
// work area. Five backgrounds exist (TFrmFundo .. TFrmFundo5), so screens stack at most
// five deep; a sixth is refused.
#include <QWidget>

class QDialog;

namespace siga::ui {

inline constexpr int MAXIMO_FUNDOS = 5;

// The dimmed background: borderless, RGB(83, 83, 83), 200 of 255 opaque.
class TFrmFundo : public QWidget {
    Q_OBJECT
public:
    explicit TFrmFundo(int slot);
    int slot() const { return slot_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int slot_;
};

// Shows `tela` modally over a background and returns its result (QDialog::exec); 0 when
// all five backgrounds are in use, without showing anything. The caller keeps `tela`.
int MOSTRA_MODAL(QDialog* tela);

// How many backgrounds are showing now.
int fundosEmUso();

}  // namespace siga::ui
