/*
 * Implements the date box: a line edit with a calendar button, where data_ holds the date last
 * taken and the text may differ from it while the user types. Text becomes a date through
 * interpretar. confirmar calls it when the box is left or Enter is pressed, verificar calls it
 * before a screen acts, and the calendar uses it to choose its start page; mostrar writes data_
 * back as dd/MM/yyyy. aoEditar inserts slashes during forward typing, and the event filter on the
 * editor handles the calendar keys, Enter and focus-out. textoAvisado_, avisando_ and
 * avisoPendente_ together make sure a bad text is warned about once and a second leave restores
 * the last date.
 */
#include "ui/campo_data.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/mensagens.h"

namespace siga::ui {

namespace {

bool teclaAbreCalendario(const QKeyEvent* k) {
    // F4 alone opens the calendar, as does Down with Alt held; other modifiers held along with Alt
    // still match.
    return k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
}

}  // namespace

QLocale CampoData::localidade() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

std::optional<QDate> CampoData::interpretar(const QString& texto) {
    const QString t = texto.trimmed();
    // An empty text gives an engaged null QDate, not nullopt, so it counts as valid and means no
    // date.
    if (t.isEmpty()) return QDate();
    static const QRegularExpression comBarras(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    static const QRegularExpression semBarras(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    QRegularExpressionMatch m = comBarras.match(t);
    // D/M/AAAA with one or two digits per part is tried first, then exactly eight digits. For
    // example "05032024" gives day 5, month 3, year 2024, while "5032024" matches neither pattern.
    if (!m.hasMatch()) m = semBarras.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const int dia = m.captured(1).toInt(), mes = m.captured(2).toInt(), ano = m.captured(3).toInt();
    if (ano < 1) return std::nullopt;
    const QDate d(ano, mes, dia);
    // QDate checks the day against the month and leap years: 29/02/2023 is refused and 29/02/2024
    // is taken.
    if (!d.isValid()) return std::nullopt;
    return d;
}

CampoData::CampoData(QWidget* pai) : QWidget(pai) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    editor_ = new QLineEdit(this);
    editor_->setObjectName(QStringLiteral("editorData"));
    // Ten characters fit DD/MM/AAAA exactly. The validator admits only digits and slashes, so the
    // shape itself is checked later by interpretar.
    editor_->setMaxLength(10);
    editor_->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    editor_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), editor_));
    editor_->setMinimumWidth(editor_->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    botao_ = new QToolButton(this);
    botao_->setObjectName(QStringLiteral("botaoCalendario"));
    botao_->setArrowType(Qt::DownArrow);
    botao_->setFocusPolicy(Qt::NoFocus);  // the keyboard opens the calendar with Alt+Down or F4
    botao_->setToolTip(QString::fromUtf8("Abrir o calendário (Alt+Seta para baixo)"));
    l->addWidget(editor_, 1);
    l->addWidget(botao_);
    // Focus given to the whole widget goes to the editor, so setFocus on the box lands where
    // typing happens.
    setFocusProxy(editor_);
    setFocusPolicy(editor_->focusPolicy());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this, &CampoData::aoEditar);
    connect(botao_, &QToolButton::clicked, this, &CampoData::abrirCalendario);
}

void CampoData::setData(const QDate& d) {
    // An invalid date is stored as the null date, so data_ is always either valid or null.
    const QDate nova = d.isValid() ? d : QDate();
    // A date set from code drops any "told once" state left over from the old text.
    textoAvisado_.clear();
    const bool mudou = nova != data_;
    data_ = nova;
    mostrar();
    if (mudou) emit dataAlterada(data_);
}

// Looks only at the current text; data_ is not changed.
bool CampoData::valido() const { return interpretar(editor_->text()).has_value(); }

void CampoData::mostrar() {
    editor_->setText(data_.isNull() ? QString() : data_.toString(QString::fromUtf8(textos_data::FORMATO)));
    // ultimoTexto_ follows the text set from code, so aoEditar compares the next keystroke against
    // what is actually shown.
    ultimoTexto_ = editor_->text();
}

// The slashes go in as the digits are typed (only while typing forward, so that erasing a
// slash is not undone).
void CampoData::aoEditar(const QString& texto) {
    // A change counts as forward typing only when exactly one character was added at the end with
    // the cursor there. Pasting, deleting or typing in the middle never gets a slash inserted.
    const bool avancou = texto.size() == ultimoTexto_.size() + 1 && texto.startsWith(ultimoTexto_) &&
                         editor_->cursorPosition() == texto.size();
    // For example, "12/" followed by a typed "/" gives "12//", which is cut back to "12/".
    if (avancou && texto.endsWith(QStringLiteral("//"))) {
        // The slash typed over the one put in for the user.
        editor_->setText(texto.chopped(1));
        ultimoTexto_ = editor_->text();
        return;
    }
    ultimoTexto_ = texto;
    // ultimoTexto_ is updated even when nothing is inserted, so the next comparison is made
    // against what the user sees.
    if (!avancou || !texto.back().isDigit()) return;
    static const QRegularExpression diaCompleto(QStringLiteral("^\\d{2}$"));
    static const QRegularExpression mesCompleto(QStringLiteral("^\\d{1,2}/\\d{2}$"));
    // "12" becomes "12/", and "12/03" or "1/03" get a slash appended. "1" and "1/3" are left alone
    // because that part does not have two digits yet.
    if (diaCompleto.match(texto).hasMatch() || mesCompleto.match(texto).hasMatch()) {
        editor_->setText(texto + QChar('/'));
        ultimoTexto_ = editor_->text();
    }
}

bool CampoData::confirmar(bool avisar) {
    const QString texto = editor_->text();
    if (const auto d = interpretar(texto)) {
        textoAvisado_.clear();
        const bool mudou = *d != data_;
        data_ = *d;
        mostrar();
        // The signal fires only on a real change, and only after the text already shows the new
        // date in full format.
        if (mudou) emit dataAlterada(data_);
        return true;
    }
    if (!avisar) return false;
    if (texto == textoAvisado_) {
        // Told once already: leaving again gives the text up and the box its last date back.
        textoAvisado_.clear();
        mostrar();
        return true;
    }
    // The refused text is remembered, so a second leave with the same text takes the branch above
    // and restores the last date.
    textoAvisado_ = texto;
    return false;
}

bool CampoData::verificar() {
    // With avisar false, confirmar never gives up on the text, so a bad text here always leads to
    // the message.
    if (confirmar(false)) return true;
    // Recording the text means a following focus-out with the text unchanged restores the last
    // date instead of warning again.
    textoAvisado_ = editor_->text();
    avisoPendente_ = false;  // told now, not once more when the focus has settled
    // avisando_ keeps a second message from opening while one is already on screen.
    if (!avisando_) {
        avisando_ = true;
        caixaSistema(this, textos_data::TITULO, textos_data::DATA_INVALIDA, IconeCaixa::Aviso);
        avisando_ = false;
    }
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectAll();
    return false;
}

bool CampoData::eventFilter(QObject* o, QEvent* e) {
    if (o == editor_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (teclaAbreCalendario(k)) {
                abrirCalendario();
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // A date that exists goes on (Enter moves along the screen); any other is told.
                if (!verificar()) return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            // Another window taking the focus (the calendar, a message box, another program)
            // is no leaving of the box.
            if (razao != Qt::PopupFocusReason && razao != Qt::ActiveWindowFocusReason && !avisando_ &&
                !avisoPendente_ && !confirmar(true)) {
                // Told after the focus has moved on, then brought back once.
                avisoPendente_ = true;
                // The message waits for the event loop, so it opens after the focus change has
                // finished and then puts the focus back in the editor.
                QTimer::singleShot(0, this, [this] {
                    if (!avisoPendente_) return;  // told already
                    avisoPendente_ = false;
                    if (editor_->text() != textoAvisado_) return;  // corrected meanwhile
                    avisando_ = true;
                    caixaSistema(this, textos_data::TITULO, textos_data::DATA_INVALIDA, IconeCaixa::Aviso);
                    avisando_ = false;
                    editor_->setFocus(Qt::OtherFocusReason);
                    editor_->selectAll();
                });
            }
        }
    } else if (o == calendario_ && e->type() == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            // Escape closes only the popup and hands the focus back to the editor; the key is
            // consumed here.
            popup_->close();
            editor_->setFocus(Qt::PopupFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void CampoData::abrirCalendario() {
    if (!popup_) {
        // The popup and calendar are built once, as children of the box, and reused on every later
        // open.
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setObjectName(QStringLiteral("popupCalendario"));
        static_cast<QFrame*>(popup_)->setFrameShape(QFrame::StyledPanel);
        auto* l = new QVBoxLayout(popup_);
        l->setContentsMargins(1, 1, 1, 1);
        calendario_ = new QCalendarWidget(popup_);
        calendario_->setObjectName(QStringLiteral("calendario"));
        const QLocale pt = localidade();
        calendario_->setLocale(pt);
        calendario_->setFirstDayOfWeek(pt.firstDayOfWeek());
        calendario_->setGridVisible(true);
        calendario_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendario_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
        calendario_->installEventFilter(this);
        l->addWidget(calendario_);
        connect(calendario_, &QCalendarWidget::clicked, this, &CampoData::escolherNoCalendario);
        connect(calendario_, &QCalendarWidget::activated, this, &CampoData::escolherNoCalendario);
    }
    // The date typed so far, else the one held, else today.
    QDate inicial = data_;
    // An empty text gives a null date and is skipped. For example, with "15/08/2024" typed but not
    // yet taken, the calendar opens on August 2024.
    if (const auto d = interpretar(editor_->text()); d && d->isValid()) inicial = *d;
    if (!inicial.isValid()) inicial = QDate::currentDate();
    calendario_->setSelectedDate(inicial);
    calendario_->setCurrentPage(inicial.year(), inicial.month());

    popup_->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        const QSize t = popup_->sizeHint();
        // The popup opens below the box. If it would pass the bottom of the work area it goes
        // above the box instead, and is then clamped to the right, left and top edges.
        if (pos.y() + t.height() > area.bottom()) pos.setY(mapToGlobal(QPoint(0, 0)).y() - t.height());
        if (pos.x() + t.width() > area.right()) pos.setX(area.right() - t.width());
        pos.setX(std::max(pos.x(), area.left()));
        pos.setY(std::max(pos.y(), area.top()));
    }
    popup_->move(pos);
    popup_->show();
    // The focus moves with PopupFocusReason, which the focus-out filter ignores, so opening the
    // calendar neither takes nor warns about the typed text.
    calendario_->setFocus(Qt::PopupFocusReason);
}

void CampoData::escolherNoCalendario(const QDate& d) {
    // The popup is closed before setData, so it is already gone when dataAlterada listeners run.
    popup_->close();
    setData(d);
    editor_->setFocus(Qt::PopupFocusReason);
}

}  // namespace siga::ui
