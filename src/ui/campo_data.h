#pragma once
// The date box of every screen: a date typed as DD/MM/AAAA (the slashes may be left out)
// or picked from a calendar that speaks Portuguese. It can hold no date, and then it shows
// nothing. A date that does not exist is refused with "Data Inválida!" when the box is
// left; the focus goes back to it once, and a second try to leave puts the last valid
// value back (no date, or the date it held) so the keyboard is never trapped.
#include <optional>

#include <QDate>
#include <QLocale>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace siga::ui {

namespace textos_data {
inline constexpr const char* DATA_INVALIDA = "Data Inválida!";
inline constexpr const char* TITULO = "Atenção";
inline constexpr const char* FORMATO = "dd/MM/yyyy";
}  // namespace textos_data

class CampoData : public QWidget {
    Q_OBJECT
public:
    explicit CampoData(QWidget* pai = nullptr);

    // The date the box last took (typed and left, Enter, the calendar, setData); a null
    // QDate when it is empty. Text still being typed counts once it is taken.
    QDate data() const { return data_; }
    // A null or invalid date empties the box.
    void setData(const QDate& d);
    bool vazio() const { return data_.isNull(); }
    // The typed text is a date, or nothing.
    bool valido() const;
    // Before the screen acts on the date: takes the typed text, or says "Data Inválida!"
    // and puts the focus on the box (false).
    bool verificar();

    // The typing part (Enter, Tab and the focus land on it).
    QLineEdit* editor() const { return editor_; }
    QToolButton* botaoCalendario() const { return botao_; }
    // The calendar drop-down, created on first use (nullptr before).
    QCalendarWidget* calendario() const { return calendario_; }

    // The Brazilian Portuguese the calendar speaks.
    static QLocale localidade();
    // The date a text means: DD/MM/AAAA, D/M/AAAA or DDMMAAAA; an empty text is the null
    // date; nullopt when the text is no date that exists.
    static std::optional<QDate> interpretar(const QString& texto);

public slots:
    void abrirCalendario();

signals:
    // The date changed (a null QDate: the box was emptied).
    void dataAlterada(QDate data);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Takes the typed text; false (after saying so, once) when it is no date.
    bool confirmar(bool avisar);
    void mostrar();
    void escolherNoCalendario(const QDate& d);
    void aoEditar(const QString& texto);

    QLineEdit* editor_;
    QToolButton* botao_;
    QWidget* popup_ = nullptr;
    QCalendarWidget* calendario_ = nullptr;
    QDate data_;
    QString ultimoTexto_;
    // The text the user was told is no date: leaving again with it gives up on it.
    QString textoAvisado_;
    bool avisando_ = false;   // the message is on screen
    bool avisoPendente_ = false;  // the message is about to be shown
};

}  // namespace siga::ui
