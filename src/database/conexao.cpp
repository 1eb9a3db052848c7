#include "database/conexao.h"

#include <algorithm>
#include <cstring>

#include "database/cliente_firebird.h"
#include "format/win1252.h"
#include "settings/util_texto.h"

using namespace Firebird;

namespace siga::database {

namespace {

constexpr unsigned kCharsetWin1252 = 53;

// The first line of a statement, for error messages.
std::string resumoSql(std::string_view sql) {
    std::string s(sql.substr(0, 160));
    std::replace(s.begin(), s.end(), '\n', ' ');
    std::replace(s.begin(), s.end(), '\r', ' ');
    if (sql.size() > 160) s += "...";
    return s;
}

IXpbBuilder* montarDpb(ClienteFirebird& cli, ThrowStatusWrapper* st, const ParametrosConexao& p, bool criar,
                       int pagina) {
    IXpbBuilder* dpb = cli.util()->getXpbBuilder(st, IXpbBuilder::DPB, nullptr, 0);
    dpb->insertString(st, isc_dpb_user_name, p.usuario.c_str());
    if (!p.senha.empty()) dpb->insertString(st, isc_dpb_password, p.senha.c_str());
    if (!p.papel.empty()) dpb->insertString(st, isc_dpb_sql_role_name, p.papel.c_str());
    dpb->insertString(st, isc_dpb_lc_ctype, p.charset.c_str());
    dpb->insertInt(st, isc_dpb_sql_dialect, p.dialeto);
    if (criar) {
        dpb->insertInt(st, isc_dpb_page_size, pagina);
        dpb->insertString(st, isc_dpb_set_db_charset, p.charset.c_str());
    }
    return dpb;
}

}  // namespace

// ---------------------------------------------------------------- Conexao

Conexao::Conexao(const ParametrosConexao& p) : cli_(&ClienteFirebird::obter(p.biblioteca)), banco_(p.banco) {
    Status st(*cli_);
    IXpbBuilder* dpb = nullptr;
    try {
        dpb = montarDpb(*cli_, &st, p, false, 0);
        att_ = cli_->provider()->attachDatabase(&st, p.banco.c_str(), dpb->getBufferLength(&st),
                                                dpb->getBuffer(&st));
        dpb->dispose();
    } catch (const FbException& e) {
        if (dpb) dpb->dispose();
        cli_->falhar(e, "Não foi possível conectar à base de dados \"" + p.banco + "\"");
    }
}

Conexao Conexao::criar(const ParametrosConexao& p, int tamanhoPagina) {
    Conexao c;
    c.cli_ = &ClienteFirebird::obter(p.biblioteca);
    c.banco_ = p.banco;
    Status st(*c.cli_);
    IXpbBuilder* dpb = nullptr;
    try {
        dpb = montarDpb(*c.cli_, &st, p, true, tamanhoPagina);
        c.att_ = c.cli_->provider()->createDatabase(&st, p.banco.c_str(), dpb->getBufferLength(&st),
                                                    dpb->getBuffer(&st));
        dpb->dispose();
    } catch (const FbException& e) {
        if (dpb) dpb->dispose();
        c.cli_->falhar(e, "Não foi possível criar a base de dados \"" + p.banco + "\"");
    }
    return c;
}

Conexao::Conexao(Conexao&& o) noexcept : cli_(o.cli_), att_(o.att_), banco_(std::move(o.banco_)) { o.att_ = nullptr; }

Conexao& Conexao::operator=(Conexao&& o) noexcept {
    if (this != &o) {
        try {
            desconectar();
        } catch (...) {
        }
        cli_ = o.cli_;
        att_ = o.att_;
        banco_ = std::move(o.banco_);
        o.att_ = nullptr;
    }
    return *this;
}

Conexao::~Conexao() {
    try {
        desconectar();
    } catch (...) {
    }
}

void Conexao::desconectar() {
    if (!att_) return;
    IAttachment* a = att_;
    att_ = nullptr;
    Status st(*cli_);
    try {
        a->detach(&st);
    } catch (const FbException&) {
        // Detach failed (e.g. the server went away): drop our reference anyway.
        a->release();
        return;
    }
}

void Conexao::cancelarOperacao() {
    if (!att_) return;
    Status st(*cli_);
    try {
        att_->cancelOperation(&st, fb_cancel_raise);
    } catch (const FbException&) {
        // Nothing running, or the attachment is going away: nothing to interrupt.
    }
}

// ---------------------------------------------------------------- Transacao

namespace {
Firebird::ITransaction* iniciarTransacao(Conexao& c, bool instantaneo, int esperaBloqueio = -1) {
    if (!c.conectada()) throw ErroBanco("A base de dados não está conectada.");
    ClienteFirebird& cli = c.cliente();
    Status st(cli);
    IXpbBuilder* tpb = nullptr;
    try {
        tpb = cli.util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
        if (instantaneo) {
            tpb->insertTag(&st, isc_tpb_concurrency);
            tpb->insertTag(&st, isc_tpb_wait);
            tpb->insertTag(&st, isc_tpb_read);
        } else {
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, isc_tpb_rec_version);
            tpb->insertTag(&st, isc_tpb_wait);
            tpb->insertTag(&st, isc_tpb_write);
            if (esperaBloqueio >= 0) tpb->insertInt(&st, isc_tpb_lock_timeout, esperaBloqueio);
        }
        Firebird::ITransaction* tra =
            c.att()->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
        return tra;
    } catch (const FbException& e) {
        if (tpb) tpb->dispose();
        cli.falhar(e, "Não foi possível iniciar a transação");
    }
    return nullptr;
}
}  // namespace

Transacao::Transacao(Conexao& c) : con_(&c) { tra_ = iniciarTransacao(c, false); }

Transacao::Transacao(Conexao& c, Instantaneo) : con_(&c) { tra_ = iniciarTransacao(c, true); }

Transacao::Transacao(Conexao& c, EsperaBloqueio espera) : con_(&c) {
    tra_ = iniciarTransacao(c, false, espera.segundos < 0 ? 0 : espera.segundos);
}

Transacao::Transacao(Transacao&& o) noexcept : con_(o.con_), tra_(o.tra_) { o.tra_ = nullptr; }

Transacao::~Transacao() {
    try {
        rollback();
    } catch (...) {
    }
}

void Transacao::commit() {
    if (!tra_) throw ErroBanco("A transação já foi encerrada.");
    Status st(con_->cliente());
    try {
        tra_->commit(&st);
        tra_ = nullptr;
    } catch (const FbException& e) {
        con_->cliente().falhar(e, "Erro ao confirmar a transação");
    }
}

void Transacao::rollback() {
    if (!tra_) return;
    ITransaction* t = tra_;
    tra_ = nullptr;
    Status st(con_->cliente());
    try {
        t->rollback(&st);
    } catch (const FbException& e) {
        t->release();
        con_->cliente().falhar(e, "Erro ao desfazer a transação");
    }
}

std::uint64_t Transacao::executar(std::string_view sql, const std::vector<Valor>& parametros) {
    Comando c(*this, sql);
    return c.executar(parametros);
}

// ---------------------------------------------------------------- Linha

const Valor& Linha::operator[](std::string_view nome) const {
    int i = indice(nome);
    if (i < 0) throw ErroBanco("Coluna \"" + std::string(nome) + "\" não existe na seleção.");
    return valores_[static_cast<std::size_t>(i)];
}

int Linha::indice(std::string_view nome) const {
    for (std::size_t i = 0; i < nomes_.size(); ++i)
        if (settings::igualSemCaixa(nomes_[i], nome)) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- Comando

Coluna Comando::coluna(std::string_view nome) const {
    if (auto c = colunaOpcional(nome)) return *c;
    throw ErroBanco("A coluna \"" + std::string(nome) + "\" não existe na seleção [" + resumoSql(sql_) + "]");
}

std::optional<Coluna> Comando::colunaOpcional(std::string_view nome) const {
    const int i = linha_.indice(nome);
    if (i < 0) return std::nullopt;
    return Coluna(static_cast<std::size_t>(i));
}

Comando::Comando(Transacao& t, std::string_view sql) : tra_(&t), sql_(sql) {
    if (!t.ativa()) throw ErroBanco("A transação já foi encerrada.");
    ClienteFirebird& cli = t.conexao().cliente();
    Status st(cli);
    try {
        // The statement text travels in the connection's character set, like every text.
        const std::string textoWin = format::utf8ParaWin1252(sql_);
        stmt_ = t.conexao().att()->prepare(&st, t.tra(), static_cast<unsigned>(textoWin.size()), textoWin.c_str(), 3,
                                           IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* saida = stmt_->getOutputMetadata(&st);
        unsigned n = saida->getCount(&st);
        if (n > 0) {
            // Text comes in the connection character set; keep the engine's types otherwise.
            saidaMeta_ = saida;
            saidaBuf_.assign(saida->getMessageLength(&st), 0);
            linha_.nomes_.resize(n);
            linha_.valores_.resize(n);
            for (unsigned i = 0; i < n; ++i) {
                const char* alias = saida->getAlias(&st, i);
                linha_.nomes_[i] = format::win1252ParaUtf8(alias ? alias : "");
            }
        } else {
            saida->release();
        }
    } catch (const FbException& e) {
        if (stmt_) {
            stmt_->release();
            stmt_ = nullptr;
        }
        cli.falhar(e, "Erro no comando SQL [" + resumoSql(sql_) + "]");
    }
}

Comando::Comando(Comando&& o) noexcept
    : tra_(o.tra_),
      sql_(std::move(o.sql_)),
      stmt_(o.stmt_),
      rs_(o.rs_),
      saidaMeta_(o.saidaMeta_),
      entradaMeta_(o.entradaMeta_),
      entradaBuf_(std::move(o.entradaBuf_)),
      saidaBuf_(std::move(o.saidaBuf_)),
      linha_(std::move(o.linha_)) {
    o.stmt_ = nullptr;
    o.rs_ = nullptr;
    o.saidaMeta_ = nullptr;
    o.entradaMeta_ = nullptr;
}

Comando::~Comando() {
    try {
        fechar();
    } catch (...) {
    }
    if (entradaMeta_) entradaMeta_->release();
    if (saidaMeta_) saidaMeta_->release();
    if (stmt_) {
        ClienteFirebird& cli = tra_->conexao().cliente();
        Status st(cli);
        try {
            stmt_->free(&st);
        } catch (const FbException&) {
            stmt_->release();
        }
    }
}

void Comando::fechar() {
    if (!rs_) return;
    IResultSet* r = rs_;
    rs_ = nullptr;
    Status st(tra_->conexao().cliente());
    try {
        r->close(&st);
    } catch (const FbException&) {
        r->release();
    }
}

namespace {

// Layout of one bound parameter in the input message, chosen from the C++ value.
struct TipoParametro {
    unsigned tipo;
    unsigned comprimento;
    int escala;
    unsigned charset;
};

TipoParametro tipoDe(const Valor& v, const std::string& textoWin) {
    switch (v.tipo()) {
        case Valor::Tipo::Nulo: return {SQL_VARYING, 1, 0, kCharsetWin1252};
        case Valor::Tipo::Texto:
            return {SQL_VARYING, static_cast<unsigned>(std::max<std::size_t>(textoWin.size(), 1)), 0, kCharsetWin1252};
        case Valor::Tipo::Inteiro: return {SQL_INT64, 8, 0, 0};
        case Valor::Tipo::Decimal: return {SQL_INT64, 8, -v.decimal().escala, 0};
        case Valor::Tipo::Real: return {SQL_DOUBLE, 8, 0, 0};
        case Valor::Tipo::Data: return {SQL_TYPE_DATE, 4, 0, 0};
        case Valor::Tipo::DataHora: return {SQL_TIMESTAMP, 8, 0, 0};
        case Valor::Tipo::Hora: return {SQL_TYPE_TIME, 4, 0, 0};
        case Valor::Tipo::Booleano: return {SQL_BOOLEAN, 1, 0, 0};
    }
    return {SQL_VARYING, 1, 0, kCharsetWin1252};
}

}  // namespace

void Comando::prepararEntrada(const std::vector<Valor>& parametros) {
    ClienteFirebird& cli = tra_->conexao().cliente();
    Status st(cli);
    IMessageMetadata* declarada = stmt_->getInputMetadata(&st);
    unsigned n = declarada->getCount(&st);
    if (n != parametros.size()) {
        declarada->release();
        throw ErroBanco("O comando espera " + std::to_string(n) + " parâmetro(s) e recebeu " +
                        std::to_string(parametros.size()) + " [" + resumoSql(sql_) + "]");
    }
    if (entradaMeta_) {
        entradaMeta_->release();
        entradaMeta_ = nullptr;
    }
    entradaBuf_.clear();
    if (n == 0) {
        declarada->release();
        return;
    }
    std::vector<std::string> textos(n);
    for (unsigned i = 0; i < n; ++i) {
        if (parametros[i].tipo() == Valor::Tipo::Texto) {
            const std::string& t = parametros[i].texto();
            // A text the database cannot hold would be stored altered: refuse it instead.
            if (!format::representavelWin1252(t)) {
                declarada->release();
                throw ErroBanco("O texto \"" + t + "\" contém caracteres que não existem na codificação Windows-1252 "
                                "da base de dados e não pode ser gravado.");
            }
            textos[i] = format::utf8ParaWin1252(t);
        }
    }
    IMetadataBuilder* b = declarada->getBuilder(&st);
    declarada->release();
    try {
        for (unsigned i = 0; i < n; ++i) {
            TipoParametro tp = tipoDe(parametros[i], textos[i]);
            b->setType(&st, i, tp.tipo + 1);  // +1: nullable
            b->setLength(&st, i, tp.comprimento);
            b->setScale(&st, i, tp.escala);
            if (tp.tipo == SQL_VARYING) b->setCharSet(&st, i, tp.charset);
        }
        entradaMeta_ = b->getMetadata(&st);
        b->release();
    } catch (...) {
        b->release();
        throw;
    }
    entradaBuf_.assign(entradaMeta_->getMessageLength(&st), 0);
    for (unsigned i = 0; i < n; ++i) {
        unsigned char* dado = entradaBuf_.data() + entradaMeta_->getOffset(&st, i);
        auto* nulo = reinterpret_cast<short*>(entradaBuf_.data() + entradaMeta_->getNullOffset(&st, i));
        const Valor& v = parametros[i];
        *nulo = v.nulo() ? -1 : 0;
        switch (v.tipo()) {
            case Valor::Tipo::Nulo: break;
            case Valor::Tipo::Texto: {
                auto len = static_cast<unsigned short>(textos[i].size());
                std::memcpy(dado, &len, 2);
                std::memcpy(dado + 2, textos[i].data(), textos[i].size());
                break;
            }
            case Valor::Tipo::Inteiro: {
                std::int64_t x = v.inteiro();
                std::memcpy(dado, &x, 8);
                break;
            }
            case Valor::Tipo::Decimal: {
                std::int64_t x = v.decimal().valor;
                std::memcpy(dado, &x, 8);
                break;
            }
            case Valor::Tipo::Real: {
                double x = v.real();
                std::memcpy(dado, &x, 8);
                break;
            }
            case Valor::Tipo::Data: {
                Data d = v.data();
                ISC_DATE x = cli.util()->encodeDate(d.ano(), d.mes(), d.dia());
                std::memcpy(dado, &x, 4);
                break;
            }
            case Valor::Tipo::DataHora: {
                DataHora dh = v.dataHora();
                ISC_TIMESTAMP ts;
                ts.timestamp_date = cli.util()->encodeDate(dh.data.ano(), dh.data.mes(), dh.data.dia());
                ts.timestamp_time =
                    cli.util()->encodeTime(dh.hora.hora, dh.hora.minuto, dh.hora.segundo, dh.hora.decimilesimos);
                std::memcpy(dado, &ts, sizeof ts);
                break;
            }
            case Valor::Tipo::Hora: {
                DataHora dh = v.dataHora();
                ISC_TIME x =
                    cli.util()->encodeTime(dh.hora.hora, dh.hora.minuto, dh.hora.segundo, dh.hora.decimilesimos);
                std::memcpy(dado, &x, 4);
                break;
            }
            case Valor::Tipo::Booleano: {
                unsigned char x = v.booleano() ? 1 : 0;
                std::memcpy(dado, &x, 1);
                break;
            }
        }
    }
}

void Comando::abrir(const std::vector<Valor>& parametros) {
    fechar();
    ClienteFirebird& cli = tra_->conexao().cliente();
    try {
        prepararEntrada(parametros);
        if (!saidaMeta_) throw ErroBanco("O comando não devolve linhas [" + resumoSql(sql_) + "]");
        Status st(cli);
        rs_ = stmt_->openCursor(&st, tra_->tra(), entradaMeta_, entradaMeta_ ? entradaBuf_.data() : nullptr,
                                saidaMeta_, 0);
    } catch (const FbException& e) {
        cli.falhar(e, "Erro ao abrir a seleção [" + resumoSql(sql_) + "]");
    }
}

bool Comando::proxima() {
    if (!rs_) return false;
    ClienteFirebird& cli = tra_->conexao().cliente();
    Status st(cli);
    int r = 0;
    try {
        r = rs_->fetchNext(&st, saidaBuf_.data());
    } catch (const FbException& e) {
        fechar();
        cli.falhar(e, "Erro ao ler a seleção [" + resumoSql(sql_) + "]");
    }
    if (r != IStatus::RESULT_OK) {
        fechar();
        return false;
    }
    decodificarLinha();
    return true;
}

void Comando::decodificarLinha() {
    ClienteFirebird& cli = tra_->conexao().cliente();
    Status st(cli);
    try {
        const unsigned n = static_cast<unsigned>(linha_.valores_.size());
        for (unsigned i = 0; i < n; ++i) {
            const unsigned char* dado = saidaBuf_.data() + saidaMeta_->getOffset(&st, i);
            short nulo;
            std::memcpy(&nulo, saidaBuf_.data() + saidaMeta_->getNullOffset(&st, i), 2);
            Valor& v = linha_.valores_[i];
            if (nulo) {
                v = Valor();
                continue;
            }
            const unsigned tipo = saidaMeta_->getType(&st, i) & ~1u;
            const int escala = saidaMeta_->getScale(&st, i);
            auto numero = [&](std::int64_t x) {
                if (escala < 0)
                    v = Decimal{x, -escala};
                else
                    v = x;
            };
            switch (tipo) {
                case SQL_TEXT: {
                    unsigned len = saidaMeta_->getLength(&st, i);
                    v = format::win1252ParaUtf8(std::string_view(reinterpret_cast<const char*>(dado), len));
                    break;
                }
                case SQL_VARYING: {
                    unsigned short len;
                    std::memcpy(&len, dado, 2);
                    v = format::win1252ParaUtf8(std::string_view(reinterpret_cast<const char*>(dado + 2), len));
                    break;
                }
                case SQL_SHORT: {
                    std::int16_t x;
                    std::memcpy(&x, dado, 2);
                    numero(x);
                    break;
                }
                case SQL_LONG: {
                    std::int32_t x;
                    std::memcpy(&x, dado, 4);
                    numero(x);
                    break;
                }
                case SQL_INT64: {
                    std::int64_t x;
                    std::memcpy(&x, dado, 8);
                    numero(x);
                    break;
                }
                case SQL_FLOAT: {
                    float x;
                    std::memcpy(&x, dado, 4);
                    v = static_cast<double>(x);
                    break;
                }
                case SQL_DOUBLE:
                case SQL_D_FLOAT: {
                    double x;
                    std::memcpy(&x, dado, 8);
                    v = x;
                    break;
                }
                case SQL_TYPE_DATE: {
                    ISC_DATE x;
                    std::memcpy(&x, dado, 4);
                    unsigned a, m, d;
                    cli.util()->decodeDate(x, &a, &m, &d);
                    v = Data(static_cast<int>(a), static_cast<int>(m), static_cast<int>(d));
                    break;
                }
                case SQL_TYPE_TIME: {
                    ISC_TIME x;
                    std::memcpy(&x, dado, 4);
                    unsigned h, mi, s, f;
                    cli.util()->decodeTime(x, &h, &mi, &s, &f);
                    v = Hora{static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s), static_cast<int>(f)};
                    break;
                }
                case SQL_TIMESTAMP: {
                    ISC_TIMESTAMP x;
                    std::memcpy(&x, dado, sizeof x);
                    unsigned a, m, d, h, mi, s, f;
                    cli.util()->decodeDate(x.timestamp_date, &a, &m, &d);
                    cli.util()->decodeTime(x.timestamp_time, &h, &mi, &s, &f);
                    v = DataHora{Data(static_cast<int>(a), static_cast<int>(m), static_cast<int>(d)),
                                 Hora{static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                                      static_cast<int>(f)}};
                    break;
                }
                case SQL_BOOLEAN: v = (*dado != 0); break;
                case SQL_BLOB: {
                    ISC_QUAD id;
                    std::memcpy(&id, dado, sizeof id);
                    IBlob* blob = tra_->conexao().att()->openBlob(&st, tra_->tra(), &id, 0, nullptr);
                    std::string bytes;
                    char pedaco[16384];
                    try {
                        for (;;) {
                            unsigned lidos = 0;
                            int r = blob->getSegment(&st, sizeof pedaco, pedaco, &lidos);
                            if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                                bytes.append(pedaco, lidos);
                            else
                                break;
                        }
                        blob->close(&st);
                    } catch (...) {
                        blob->release();
                        throw;
                    }
                    // Text blobs are read whole and converted; binary ones stay as bytes.
                    if (saidaMeta_->getSubType(&st, i) == 1)
                        v = format::win1252ParaUtf8(bytes);
                    else
                        v = std::move(bytes);
                    break;
                }
                default:
                    throw ErroBanco("Tipo de coluna não suportado (" + std::to_string(tipo) + ") em \"" +
                                    linha_.nomes_[i] + "\"");
            }
        }
    } catch (const FbException& e) {
        cli.falhar(e, "Erro ao ler a seleção [" + resumoSql(sql_) + "]");
    }
}

std::uint64_t Comando::executar(const std::vector<Valor>& parametros) {
    fechar();
    ClienteFirebird& cli = tra_->conexao().cliente();
    try {
        prepararEntrada(parametros);
        Status st(cli);
        // A statement with output (EXECUTE PROCEDURE, RETURNING) gets a buffer to write into.
        stmt_->execute(&st, tra_->tra(), entradaMeta_, entradaMeta_ ? entradaBuf_.data() : nullptr, saidaMeta_,
                       saidaMeta_ ? saidaBuf_.data() : nullptr);
        return stmt_->getAffectedRecords(&st);
    } catch (const FbException& e) {
        cli.falhar(e, "Erro ao executar o comando [" + resumoSql(sql_) + "]");
    }
}

bool testarConexao(const ParametrosConexao& p, std::string* erro) {
    try {
        Conexao c(p);
        c.desconectar();
        return true;
    } catch (const std::exception& e) {
        if (erro) *erro = e.what();
        return false;
    }
}

}  // namespace siga::database
