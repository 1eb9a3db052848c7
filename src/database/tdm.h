#pragma once
// The shared session of the program: the one connection to the exercise's accounting
// database, opened on first use after the start-up check.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/conexao.h"
#include "settings/orla_ini.h"

namespace siga::database {

inline constexpr const char* kMensagemBaseNaoEncontrada =
    "Base de Dados do sistema não encontrada !!! O Sistema será finalizado.";
inline constexpr const char* kTituloErroBase = "Erro na Base de Dados";

// The start-up check failed: the message above, plus the cause for the technical detail.
class ErroBaseNaoEncontrada : public ErroBanco {
public:
    ErroBaseNaoEncontrada(std::string banco, std::string causa)
        : ErroBaseNaoEncontrada(kMensagemBaseNaoEncontrada, std::move(banco), std::move(causa)) {}
    const std::string& banco() const { return banco_; }
    const std::string& causa() const { return causa_; }

protected:
    ErroBaseNaoEncontrada(const std::string& mensagem, std::string banco, std::string causa)
        : ErroBanco(mensagem), banco_(std::move(banco)), causa_(std::move(causa)) {}

private:
    std::string banco_;
    std::string causa_;
};

// The start-up check failed because another program holds the database file alone: the
// file exists and is sound, so the message says who keeps it and which file it is (and
// not that the database is missing).
class ErroBaseEmUso : public ErroBaseNaoEncontrada {
public:
    ErroBaseEmUso(const std::string& mensagem, std::string banco)
        : ErroBaseNaoEncontrada(mensagem, std::move(banco), std::string()) {}
};

// "ORLA" + Ano + ".FDB"
std::string nomeArquivoBanco(const settings::OrlaIni& ini);

// Connection parameters of the installation for a database location: user, password and
// role from orla.ini (their defaults otherwise), WIN1252, dialect 3, the "DLL" library.
ParametrosConexao parametrosInstalacao(const settings::OrlaIni& ini, std::string banco);

// Opens and closes a trial connection to CAMINHO(kind with its first "D" turned into "B")
// followed by the file name; true when it worked, nothing shown otherwise.
bool TESTA_CONEXAO(const settings::OrlaIni& ini, std::string_view arquivo, std::string_view tipo,
                   std::string* causa = nullptr, bool* emUso = nullptr);

struct Entidade {
    std::int64_t empresa = 0;
    std::string nome;
    std::string codaudesp;
};

struct Cliente {
    std::string mexer;  // exercise year
    std::string clnt1;  // client name
};

class Tdm {
public:
    explicit Tdm(settings::OrlaIni ini);
    Tdm(const Tdm&) = delete;
    Tdm& operator=(const Tdm&) = delete;

    // The connection, opened on first use: the start-up check runs first and throws
    // ErroBaseNaoEncontrada when the exercise's database cannot be reached (ErroBaseEmUso
    // when another program holds it).
    Conexao& conexao();
    bool aberta() const { return con_ != nullptr; }
    void fechar();
    // Gives the open connection away (to a run that takes it to its own thread); the
    // session opens a new one on its next use. Null when none is open.
    std::unique_ptr<Conexao> entregarConexao() { return std::move(con_); }

    const settings::OrlaIni& ini() const { return ini_; }
    // CAMINHO("B") + "ORLA" + Ano + ".FDB"
    std::string caminhoBanco() const;

    // qrCliente: the client record (first row of CADCLI).
    Cliente qrCliente();
    // qrEntidade: the entity of that code, if any.
    std::optional<Entidade> qrEntidade(std::int64_t empresa);
    // CdsEntidade: every entity ordered by its code.
    std::vector<Entidade> CdsEntidade();

    // When the main window opens: while no budget line (DESDIS) and no revenue item (RECDIS)
    // has a court code yet, each starts as a copy of its earlier court-code column. Once any
    // is set the table is left alone. Returns how many rows were filled.
    std::uint64_t preencherCodigosTce();

private:
    settings::OrlaIni ini_;
    std::unique_ptr<Conexao> con_;
};

}  // namespace siga::database
