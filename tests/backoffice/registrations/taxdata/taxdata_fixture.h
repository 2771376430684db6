/*
 * Gives the tax data tests a local HTTPS server that plays the tax-rule service and a fixture that
 * points the client under test at it. The fixture empties the tables, stores an issuer and the
 * basic parameters, and then puts the server's address, credentials and certificate bundle into
 * the client's global configuration. A test fills in its products with the static helpers, sets
 * the server's answers, runs the code and reads back the database, the recorded messages or the
 * requests received. Connection, configuration, working folder and service state are process-wide,
 * so the tear-down has to give back or clear what the set-up changed.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>

#include "backoffice/registrations/taxdata/imendes_client.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "standins/https_standin.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// The tax-rule service on 127.0.0.1: every request must carry the partner's two credential headers, and a
// sanitation request must open with the issuer's header object; otherwise it answers 401 or 400. The
// sanitation answer is made per product sent by `respostaProduto` (an empty object leaves the product out).
class IMendesStandIn
{
public:
    static constexpr const char *kLogin = "12345678000199";
    static constexpr const char *kSenha = "Parceiro2024x";

    using RespostaProduto = std::function<QJsonObject(const QJsonObject &produtoEnviado)>;

    // The handler keeps `this`, so the object must stay at one address while the server answers;
    // the mutex member already rules out copying and moving it.
    IMendesStandIn()
    {
        m_servidor.setHandler([this](const ReceivedRequest &r) { return atende(r); });
    }

    HttpsStandIn &servidor() { return m_servidor; }
    QString baseUrl() const { return m_servidor.baseUrl(); }
    QString caBundle() const { return m_servidor.caBundle(); }

    void setRespostaProduto(RespostaProduto f)
    {
        // The same mutex is held through the whole of atende(), so an answer can't be changed
        // halfway through a request.
        std::lock_guard lock(m_mutex);
        m_respostaProduto = std::move(f);
    }
    // The answer of EnviaRecebeDados by its "nomeServico".
    void setRespostaServico(const QString &servico, const QByteArray &json)
    {
        std::lock_guard lock(m_mutex);
        m_servicos[servico] = json;
    }
    // Any value other than 200 makes a sanitation request with valid credentials and header fail
    // with an HTML body instead of JSON.
    void setStatusSaneamento(int status)
    {
        std::lock_guard lock(m_mutex);
        m_statusSaneamento = status;
    }
    // The bodies of the sanitation requests received.
    std::vector<QJsonObject> saneamentos() const
    {
        // Reads the server's own record of requests, without m_mutex and without the checks made
        // in atende(), so it can be called while the tests hold no answer set.
        std::vector<QJsonObject> r;
        for (const ReceivedRequest &req : m_servidor.requests())
            if (req.path.endsWith("/Saneamento"))
                r.push_back(QJsonDocument::fromJson(req.body).object());
        return r;
    }
    // Counts both kinds of refusal, the 401 for the credentials and the 400 for an incomplete
    // header object, so a test can tell that the client sent neither.
    int recusadas() const
    {
        std::lock_guard lock(m_mutex);
        return m_recusadas;
    }

private:
    // Runs for each request, with the checks in a fixed order: credentials first, then the path. A
    // path that matches none of the three known services gets 404.
    HttpsStandIn::Answer atende(const ReceivedRequest &r)
    {
        // The lock is still held when m_respostaProduto is called below. That function must not
        // call the setters or recusadas() of this object, because std::mutex can't be locked twice
        // by one thread.
        std::lock_guard lock(m_mutex);
        if (r.header("login") != kLogin || r.header("senha") != kSenha) {
            ++m_recusadas;
            return {401, "{\"sucesso\": false, \"mensagem\": \"Acesso negado\"}"};
        }
        const QJsonObject corpo = QJsonDocument::fromJson(r.body).object();
        if (r.path.endsWith("/Saneamento")) {
            const QJsonObject cab = corpo.value("cabecalho").toObject();
            // Only the presence of the keys is checked, not their values; the first one missing
            // ends the request with 400.
            const QStringList esperadas = {"cnpj", "uf", "crt", "cnae", "codFaixa", "amb", "ver"};
            for (const QString &k : esperadas)
                if (!cab.contains(k)) {
                    ++m_recusadas;
                    return {400, "{\"cabecalho\": {\"mensagem\": \"Cabecalho invalido\"}}"};
                }
            // Tested after the credentials and the header, so a simulated failure is reached only
            // by a request that is otherwise well formed.
            if (m_statusSaneamento != 200)
                return {m_statusSaneamento, "<html>erro</html>", "text/html"};
            QJsonArray produtos;
            for (const QJsonValue &v : corpo.value("produto").toArray()) {
                // Without a function set, each product gets an empty object and is left out, so
                // the answer is still 200 but with prodRet 0.
                QJsonObject resp = m_respostaProduto ? m_respostaProduto(v.toObject()) : QJsonObject();
                if (resp.isEmpty())
                    continue;
                // The id is copied from the request and replaces any id the function put in, so
                // the answer can be matched to the product sent.
                resp.insert("id", v.toObject().value("id"));
                produtos.append(resp);
            }
            // The two counts may differ: with two products sent and one left out, prodEnv is 2 and
            // prodRet is 1.
            QJsonObject cabResp{{"mensagem", "OK"},
                                {"prodEnv", corpo.value("produto").toArray().size()},
                                {"prodRet", produtos.size()}};
            return {200, QJsonDocument(QJsonObject{{"cabecalho", cabResp}, {"produto", produtos}}).toJson()};
        }
        if (r.path.endsWith("/EnviaRecebeDados")) {
            const QString servico = corpo.value("nomeServico").toString();
            // A service without a set answer gets the default below, a success with nothing
            // returned and nothing pending.
            if (m_servicos.contains(servico))
                return {200, m_servicos.value(servico)};
            return {200, "{\"cabecalho\": {\"mensagem\": \"OK\", \"produtosRetornados\": 0}, "
                         "\"resumo\": {\"produtosPendentes_Devolvidos\": 0}, \"sucesso\": true}"};
        }
        // Matched with contains, unlike the others, because more of the path may follow the final
        // slash.
        if (r.path.contains("/GetStatusCliente/"))
            return {200, "{\"sucesso\": true, \"mensagem\": \"OK\"}"};
        return {404, "{}"};
    }

    HttpsStandIn m_servidor{HttpsStandIn::Protocolo::Https};
    mutable std::mutex m_mutex;
    RespostaProduto m_respostaProduto;
    QMap<QString, QByteArray> m_servicos;
    int m_statusSaneamento = 200;
    int m_recusadas = 0;
};

// The test database as the main connection, the product tables emptied, an issuer in São Paulo and the
// client pointed at the stand-in, its working folder a temporary one.
class TaxDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({"TB_PARAMETRO", "TB_EST_PRODUTO_COMBUSTIVEL", "TB_EST_PRODUTO",
                         "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_CFOP_CST", "TB_TAXA_UF_BC",
                         "TB_TAXA_UF_BC_ST", "TB_TAXA_UF_CST", "TB_TAXA_UF", "TB_EMITENTE",
                         "TB_FUNC_AUDITORIA_SIS", "TB_ARQUIVO_TRIBUTACAO", "TB_ALIQUOTAS_IBPT"});
        // TB_CIDADE_SIS is not among the emptied tables; only this one row is replaced, and
        // emitente() below refers to it by its id.
        exec("delete from TB_CIDADE_SIS where ID_CIDADE = 990001");
        exec("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (990001, 'SAO PAULO', 'SP')");
        emitente(false);
        hook = RecordingMessageHook::install();
        m_standIn = std::make_unique<IMendesStandIn>();
        backoffice::TConfigIMendes config;
        config.endereco = standIn().baseUrl();
        config.login = IMendesStandIn::kLogin;
        config.senha = IMendesStandIn::kSenha;
        config.caBundle = standIn().caBundle();
        // Both setters hand back the value they replace, which is kept for the tear-down.
        m_configAnterior = backoffice::setConfigIMendes(config);
        m_pastaAnterior = backoffice::setPastaTrabalhoIMendes(m_pasta.path());
        // Defaults only: a test that calls parametro() with the same key replaces the value.
        parametro("EMITENTE_CRT", "3");
        parametro("IMENDES_COD_FAIXA", "2");
    }

    void TearDown() override
    {
        backoffice::setConfigIMendes(m_configAnterior);
        backoffice::setPastaTrabalhoIMendes(m_pastaAnterior);
        hook.reset();
        m_standIn.reset();
        shared::ConexaoPrincipal = nullptr;
        // This state is global too; without the reset an option turned on in one test, such as the
        // IPI query, would still be on in the next.
        backoffice::EstadoIMendes() = {};
    }

    IMendesStandIn &standIn() { return *m_standIn; }

    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }
    static void exec(const char *sql) { exec(QString::fromUtf8(sql)); }

    // Returns the first column of the first row as text. "<nenhum>" stands for no row at all, so a
    // test can tell that from an empty value.
    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }
    static QString le(const char *sql) { return le(QString::fromUtf8(sql)); }

    static void emitente(bool simples)
    {
        // Deleting first keeps a single issuer, so a test may call this again to switch SIMPLES
        // between 'S' and 'N'.
        exec("delete from TB_EMITENTE");
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, ID_CIDADE, SIMPLES, CNAE) "
                            "values (1, '11.222.333/0001-81', 'LOJA TESTE', 990001, '%1', '4711302')")
                 .arg(simples ? "S" : "N"));
    }

    static void parametro(const QString &chave, const QString &valor)
    {
        platform::db::Query q(conexao());
        // Matching on the key and employee 0 makes a second call for the same key overwrite the
        // content instead of adding a row.
        q.setSql("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                 "values (gen_id(GEN_TB_PARAMETRO_ID, 1), :I, :C, 0) matching (INFORMACAO, ID_FUNCIONARIO)");
        q.param("I").setString(chave);
        q.param("C").setString(valor);
        q.execute();
    }

    // A goods product: master and identifier `id`, stored CST, bar code and the service's code.
    static void produto(int id, const QString &descricao, const QString &cst = QString(),
                        const QString &codBarra = QString(), const QString &codigoImendes = QString(),
                        int idEstoque = 0)
    {
        // With idEstoque 0 the master takes the identifier's number; another value lets several
        // identifiers share one master.
        const int estoque = idEstoque ? idEstoque : id;
        platform::db::Query q(conexao());
        // Update or insert, because a shared master may already exist; it then takes the
        // description of the latest call. The two inserts that follow are plain, so each call
        // needs a new `id`.
        q.setSql("update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS) "
                 "values (:E, :D, 0, 'A') matching (ID_ESTOQUE)");
        q.param("E").setInteger(estoque);
        q.param("D").setString(descricao);
        q.execute();
        q.setSql("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:I, :E)");
        q.param("I").setInteger(id);
        q.param("E").setInteger(estoque);
        q.execute();
        q.setSql("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, COD_BARRA, CODIGO_IMENDES) "
                 "values (:I, :C, :B, :M)");
        q.param("I").setInteger(id);
        // An empty argument is stored as SQL null, not as an empty string, here and in the two
        // fields below.
        if (cst.isEmpty())
            q.param("C").setNull();
        else
            q.param("C").setString(cst);
        if (codBarra.isEmpty())
            q.param("B").setNull();
        else
            q.param("B").setString(codBarra);
        if (codigoImendes.isEmpty())
            q.param("M").setNull();
        else
            q.param("M").setString(codigoImendes);
        q.execute();
    }

    // Many goods products at once (identifiers and masters from `primeiro`).
    static void produtos(int primeiro, int quantidade)
    {
        // The upper bound is exclusive: produtos(10, 3) creates 10, 11 and 12, and a quantity of 0
        // creates none. The :i inside the block is its own variable, not a parameter to bind.
        exec(
            QStringLiteral("execute block as declare i integer = %1; begin "
                           "while (i < %2) do begin "
                           "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS) "
                           "values (:i, 'PRODUTO ' || :i, 0, 'A'); "
                           "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (:i, :i); "
                           "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR) values (:i); "
                           "i = i + 1; end end")
                .arg(primeiro)
                .arg(primeiro + quantidade));
    }

    static void taxa(const QString &id, const QString &descricao, const QString &aliquotaSP,
                     const QString &base, const QString &baseST)
    {
        // The arguments don't follow the order of the parameters: aliquotaSP, passed third, goes
        // into the last column. taxa("018", "Trib. 18", "18", "100", "0") stores BASE_ICMS 100,
        // BASE_ICMS_ST 0 and UF_SP 18. The three numbers are inserted without quotes, so they need
        // a decimal point, not a comma.
        exec(QStringLiteral("insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMS_ST, UF_SP) "
                            "values ('%1', '%2', %3, %4, %5)")
                 .arg(id, descricao, base, baseST, aliquotaSP));
    }

    std::shared_ptr<RecordingMessageHook> hook;
    // The folder and what the tests write in it are removed when the fixture is destroyed.
    QTemporaryDir m_pasta;

private:
    std::unique_ptr<IMendesStandIn> m_standIn;
    // Empty when no configuration was set before the test, and handed back as such.
    std::optional<backoffice::TConfigIMendes> m_configAnterior;
    QString m_pastaAnterior;
};

} // namespace tavil::test
