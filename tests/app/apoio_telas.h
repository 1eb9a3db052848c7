#pragma once
// What the screen tests share: an automatic answerer that records every message box, the
// demo installation (built once per test program, each test working on a copy of its
// own), and waiting for the event loop.
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <QElapsedTimer>
#include <QString>
#include <QTest>

#include "ui/mensagens.h"
#include "banco_teste.h"
#include "database/conexao.h"
#include "database/tdm.h"
#include "demo.h"
#include "pasta_temporaria.h"
#include "settings/caminhos_utf8.h"

namespace siga::teste {

namespace fs = std::filesystem;

// Stands in for the user at every message box while it lives: records the box and gives
// the next queued answer, or the box's default one.
class Caixas {
public:
    Caixas() {
        siga::ui::definirRespondedor([this](const siga::ui::PedidoCaixa& p) {
            pedidos.push_back(p);
            if (aoPerguntar) aoPerguntar(p);
            if (!respostas.empty()) {
                siga::ui::RespostaCaixa r = respostas.front();
                respostas.pop_front();
                return r;
            }
            return siga::ui::RespostaCaixa{p.padrao, p.valorInicial};
        });
    }
    ~Caixas() { siga::ui::definirRespondedor(nullptr); }
    Caixas(const Caixas&) = delete;
    Caixas& operator=(const Caixas&) = delete;

    QStringList textos() const {
        QStringList l;
        for (const auto& p : pedidos) l << p.texto;
        return l;
    }
    const siga::ui::PedidoCaixa* ultimo() const { return pedidos.empty() ? nullptr : &pedidos.back(); }

    std::vector<siga::ui::PedidoCaixa> pedidos;
    std::deque<siga::ui::RespostaCaixa> respostas;
    std::function<void(const siga::ui::PedidoCaixa&)> aoPerguntar;
};

// Runs the event loop until `pronto` or the time is up; returns `pronto()`.
inline bool esperarAte(const std::function<bool()>& pronto, int ms = 120000) {
    QElapsedTimer t;
    t.start();
    while (!pronto() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return pronto();
}

// Calls `fazer` with the modal dialog of type T as soon as one is showing (a dialog whose
// opener processes events before it shows it is waited for).
template <class T, class F>
void aoAbrirModal(F fazer, int ms = 60000) {
    auto* timer = new QTimer;
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    QObject::connect(timer, &QTimer::timeout, [timer, inicio, fazer]() mutable {
        if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            fazer(d);
        } else if (inicio->elapsed() > 60000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    (void)ms;
    timer->start(20);
}

// A double-click as the mouse makes it: press and release, then the second press.
inline void duploClique(QWidget* w, const QPoint& pos) {
    QTest::mouseClick(w, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
}

// The user's settings go to folders of the test, never to the machine's user.
inline void isolarUsuario(const fs::path& pasta) {
    fs::create_directories(pasta / "config");
    fs::create_directories(pasta / "dados");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settings::utf8DeCaminho(pasta / "config")));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(settings::utf8DeCaminho(pasta / "dados")));
    qunsetenv("ORLA_INSTALACAO");
}

inline std::string lerArquivo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The demo installation, built once per test program.
inline const fs::path& demoModelo() {
    static PastaTemporaria pasta("siga-demo-telas");
    static const fs::path raiz = [] {
        const fs::path r = pasta / "demo";
        demo::construirDemo(r, demo::OpcoesDemo{});
        return r;
    }();
    return raiz;
}

// What every screen test program starts from: a user of its own (settings folders in a
// temporary folder, never the machine's user) and the demo installation its tests copy.
class UsuarioDeTeste {
public:
    UsuarioDeTeste() : pasta_("siga-usuario") {
        isolarUsuario(pasta_.caminho());
        demoModelo();
    }
    const fs::path& caminho() const { return pasta_.caminho(); }

private:
    PastaTemporaria pasta_;
};

// A copy of the demo installation of one test, its orla.ini pointing at the copy.
class InstalacaoDemo {
public:
    InstalacaoDemo() {
        raiz = pasta / "demo";
        fs::copy(demoModelo(), raiz, fs::copy_options::recursive);
        std::string ini = lerArquivo(raiz / "orla.ini");
        const std::string de = settings::utf8DeCaminho(demoModelo());
        const std::string para = settings::utf8DeCaminho(raiz);
        for (std::size_t i = ini.find(de); i != std::string::npos; i = ini.find(de, i + para.size()))
            ini.replace(i, de.size(), para);
        std::ofstream(raiz / "orla.ini", std::ios::binary | std::ios::trunc) << ini;
    }
    fs::path banco() const { return raiz / "ARQ2012" / "ORLA2012.FDB"; }
    database::ParametrosConexao parametros() const { return siga::teste::parametros(banco()); }
    // Runs a statement on an attachment of its own and commits it.
    void sql(const std::string& texto, const std::vector<database::Valor>& p = {}) const {
        database::Conexao c(parametros());
        database::Transacao t(c);
        t.executar(texto, p);
        t.commit();
    }
    // The first column of every row of a selection, as text ("" for null).
    std::vector<std::string> coluna(const std::string& texto) const {
        database::Conexao c(parametros());
        database::Transacao t(c);
        database::Comando q(t, texto);
        q.abrir();
        std::vector<std::string> v;
        while (q.proxima()) v.push_back(q[std::size_t{0}].nulo() ? "" : q[std::size_t{0}].texto());
        return v;
    }

    PastaTemporaria pasta{"siga-telas"};
    fs::path raiz;
};

}  // namespace siga::teste
