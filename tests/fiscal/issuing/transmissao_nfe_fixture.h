#pragma once

// The NF-e of the fixture sale sent to the tax-authority stand-in: the certificate, the services table, the
// document archive's stand-in and the store's settings, on the test database or on another (loja()).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "../../platform/xml/certificado_teste.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/gera_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/core/sleeper.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "standins/https_standin.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "venda_fixture.h"

namespace tavil::test::issuing {

using namespace tavil::fiscal;
using platform::db::Connection;
using platform::db::Query;
using platform::db::Transaction;

const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
// Protects the pfx file and, scrambled, goes into NFE-CERT-SENHA; the two uses have to agree or
// the certificate does not open.
const QString kSenha = QStringLiteral("senha-de-teste");

// Derived fixtures change the database and program folder through loja() and pastaPrograma();
// SetUp reads both, so whatever they return must be ready before it runs.
class TransmissaoNFe : public ::testing::Test
{
protected:
    // Runs once for a suite because the keys and certificates can be shared by its tests. The
    // folder comes first: the certificate is generated inside it and the pfx is written there.
    static void SetUpTestSuite()
    {
        s_pasta = new QTemporaryDir;
        s_cert = new testes::CertificadoTeste(testes::GeraCertificadoTeste(s_pasta->path()));
        s_pki = new test::TestPki;
        s_pfx = s_pasta->filePath(QStringLiteral("cliente.pfx"));
        // The 14 digits are the issuer's CNPJ, the same that stand from the seventh digit on in
        // the access keys used by the tests.
        test::TestPki::writePfx(s_pki->client(QStringLiteral("11222333000181")), kSenha, s_pfx);
    }
    // Frees in the reverse order of creation. A derived suite runs this pair again and gets new
    // objects.
    static void TearDownTestSuite()
    {
        delete s_pki;
        delete s_cert;
        delete s_pasta;
    }

    // Some tests call TearDown() and SetUp() themselves to start over inside one test, so each
    // step here has to bear being repeated on the same object.
    void SetUp() override
    {
        // A fresh authority per run: it remembers what it authorised.
        s_sefaz = std::make_unique<test::SefazStandIn>(*s_pki, kSchemas);
        // A failed assertion here leaves SetUp at once; Google Test then skips the test's body but
        // still calls TearDown.
        ASSERT_TRUE(s_sefaz->isRunning());
        ASSERT_TRUE(arquivo.isRunning());
        // Has to precede the first valor(), executa() or parametro(), which reach the database
        // through this pointer.
        shared::ConexaoPrincipal = &loja();
        NumeroSerieCertificado.clear();
        // What a test before it in the suite made is there unless that test was put back.
        if (valor(QStringLiteral("select count(*) from RDB$EXCEPTIONS where RDB$EXCEPTION_NAME = 'E_TESTE_CANC'")) ==
            QLatin1String("0")) {
            // The register tables come with the script; the views over them are the point of sale's.
            for (const char *tabela : {"TB_J1_PAF", "TB_J2_PAF"})
                ASSERT_EQ(valor(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'")
                                    .arg(QLatin1String(tabela))),
                          QStringLiteral("1"))
                    << tabela;
            // The views come with the script where it holds them.
            const auto semVisao = [](const char *visao) {
                // Firebird keeps unquoted names in upper case, so the names passed in must be
                // written that way to be found.
                return valor(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '%1'")
                                 .arg(QLatin1String(visao))) == QLatin1String("0");
            };
            // The constant 5 is the ID_MODULO by which the register checks select their rows from
            // this view.
            if (semVisao("V_CUPOM_PAF_J1"))
                executa("create view V_CUPOM_PAF_J1 as select J.ID_NFVENDA as ID, 5 as ID_MODULO, J.CHAVE from "
                        "TB_J1_PAF J");
            if (semVisao("V_CUPOM_PAF_J2"))
                executa(
                    "create view V_CUPOM_PAF_J2 as select J.ID_NFVITEM as ID_ITEM, I.ID_NFVENDA as ID_DOC, 5 as "
                    "ID_MODULO, I.QTD_ITEM, J.CHAVE from TB_J2_PAF J join TB_NFV_ITEM I on I.ID_NFVITEM = "
                    "J.ID_NFVITEM");
            // Created last because its presence is what the test above looks for: once it exists,
            // the whole block is skipped. Anything added to the block belongs before this line.
            executa("create exception E_TESTE_CANC 'falha forçada'");
        }
        testes::issuing::PreparaVendaExemplo(loja(), *s_cert);
        // The sample's NF-e rows take small ids; the routines' own start above them.
        executa("alter sequence GEN_TB_NFE_ID restart with 10");
        // Several tests read these tables without a where clause, such as ID_CANCELA from
        // TB_NFE_CANC, and valor() takes the first row it gets, so rows of an earlier test would
        // be read as theirs.
        for (const char *tabela :
             {"TB_NFE_CANC", "TB_NFE_CCE", "TB_NFVENDA_GEN_ID", "TB_CFOP_SIS", "TB_J1_PAF", "TB_J2_PAF"})
            loja().executeImmediate(QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
        pasta = pastaPrograma();
        platform::setProgramFolder(pasta);
        // An authorised file left in the log stops a new issue of its note, so the copies of an
        // earlier test have to go.
        QDir(pasta + QStringLiteral("/log")).removeRecursively();
        // QFile::link does not replace an existing entry, so the old link is removed first. The
        // target is made absolute because a relative one would be resolved from the link's own
        // folder.
        QFile::remove(pasta + QStringLiteral("/Schemas"));
        QFile::link(QFileInfo(kSchemas).absoluteFilePath(), pasta + QStringLiteral("/Schemas"));
        parametro("NFE-CERT-CAMINHO", s_pfx);
        parametro("NFE-CERT-SENHA", platform::EmbaralhaTexto(kSenha));
        parametro("NFE-LIB_OLD_DEFAULT", "0");
        parametro("NFE-SSL_LIB", "1");
        parametro("NFE-CRYPT_LIB", "1");
        parametro("NFE-HTTP_LIB", "3");
        parametro("NFE-XMLSIGN_LIB", "1");
        parametro("NFE-SSL_TYPE", "5");
        // Tests that lose a reply delay it by 4000 ms; this value has to stay well below that for
        // the reply to count as lost.
        parametro("NFE-TIMEOUT", "2000");
        // EntradaNFe sets this to 'N'; the tests that wait for the archive's stamp need the 'S'.
        parametro("API_ENVIO_NFE", "S");
        executa("update RDB$SUP set NOTELIO_ACEITE = 'S'");
        executa("insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5102', 'S')");
        executa("insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5405', 'S')");
        // The sample sale takes 2 of product 11 and 1 of product 12, so a note that moved stock
        // leaves 8 and 9, and one that did not leaves 10.
        executa("update TB_EST_PRODUTO set QTD_ATUAL = 10");
        // The next number is 130: the voiding test counts on 131 being beyond it and 125 and 129
        // being below it.
        executa("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values ('1', "
                "'55', 'A', 130)");

        QString tabela;
        for (const char *amb : {"H", "P"})
            tabela += QStringLiteral(
                          "[NFe_SP_%1]\nNfeAutorizacao_4.00=%2\nNfeRetAutorizacao_4.00=%3\n"
                          "NfeConsultaProtocolo_4.00=%4\nRecepcaoEvento_1.00=%5\nNfeInutilizacao_4.00=%6\n"
                          "NfeStatusServico_4.00=%7\n")
                          .arg(QLatin1String(amb), s_sefaz->url(QStringLiteral("NFeAutorizacao4")),
                               s_sefaz->url(QStringLiteral("NFeRetAutorizacao4")),
                               s_sefaz->url(QStringLiteral("NFeConsultaProtocolo4")),
                               s_sefaz->url(QStringLiteral("SP/NFeRecepcaoEvento4")),
                               s_sefaz->url(QStringLiteral("NFeInutilizacao4")),
                               s_sefaz->url(QStringLiteral("NFeStatusServico4")));
        QFile f(pasta + QStringLiteral("/FscNFeServicos.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(tabela.toUtf8());
        f.close();
        platform::IniFile ini(pasta + QStringLiteral("/tavil.ini"));
        EXPECT_TRUE(
            ini.WriteString(QStringLiteral("FISCAL"), QStringLiteral("CA_BUNDLE"), s_sefaz->caFile()));
        // The two environments differ in the path, /prod against /homolog, which is how a test
        // sees from the request which one was chosen.
        EXPECT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_PRODUCAO"),
                                    arquivo.baseUrl() + QStringLiteral("/prod/rpc/v1/")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_HOMOLOGACAO"),
                                    arquivo.baseUrl() + QStringLiteral("/homolog/rpc/v1/")));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_PRODUCAO"),
                                    platform::EmbaralhaTexto(QStringLiteral("TokenP"))));
        EXPECT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_HOMOLOGACAO"),
                                    platform::EmbaralhaTexto(QStringLiteral("TokenH"))));
        EXPECT_TRUE(
            ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("CA_BUNDLE"), arquivo.caBundle()));
        ASSERT_TRUE(ini.UpdateFile());
        // Accepts any request with an empty JSON list, which is enough for the sender to stamp the
        // document as delivered.
        arquivo.setHandler([](const test::ReceivedRequest &) {
            test::HttpsStandIn::Answer a;
            a.body = "[]";
            return a;
        });
        // Empty scripts mean the ordinary answers; tests make the same calls to return to them
        // after a scripted refusal.
        s_sefaz->authorisation({});
        s_sefaz->events({});
        s_sefaz->script(QStringLiteral("NFeAutorizacao4"), {test::SefazAnswer{}});
        pausas = 0;
        // Pauses asked of the sleeper are counted instead of waited for, so polling the authority
        // takes no time. The lambda holds this object's address and must be taken out in TearDown
        // before the object dies. QThread::msleep is not affected.
        anterior = platform::setSleeper([this](std::chrono::milliseconds) { ++pausas; });
    }
    // Waits up to 600 times 50 ms, 30 seconds, since a copy still running would use the database
    // and settings that are about to be withdrawn.
    void TearDown() override
    {
        // The archive copies end before the database does.
        for (int i = 0; i < 600 && EnviosXmlEmAndamento() > 0; ++i)
            QThread::msleep(50);
        platform::setSleeper(anterior);
        platform::setProgramFolder(QString());
    }

    // The store's database (the test database's main connection) and the program folder of its settings.
    virtual Connection &loja() { return test::TestDatabase::instance().connection(); }
    virtual QString pastaPrograma() { return test::TestDatabase::instance().folder(); }

    // Two stations issuing at the same moment, in production with "no negative stock", the NF-e of two sales
    // that each take the last units of both products, the stations on `a` and `b`: in every round one is
    // authorised and takes the stock to zero, the other is refused for want of stock; the stock never goes
    // below zero.
    void corridaUltimasUnidades(Connection &a, Connection &b)
    {
        // Production is needed here because an authorisation in homologation leaves the stock as
        // it was.
        parametro("NFE-AMBIENTE", "1");
        parametro("VENDAS_ESTOQUE_NEGATIVO", "N");
        // The issues wait long enough for the other station's authorisation on a busy machine.
        shared::DefineEsperaTravaSegundos(30);
        auto hook = test::RecordingMessageHook::install();
        for (int rodada = 0; rodada < 20; ++rodada) {
            SCOPED_TRACE(rodada);
            // Sale 100 sells 2 of product 11 and 1 of product 12.
            executa("update TB_EST_PRODUTO set QTD_ATUAL = 2 where ID_IDENTIFICADOR = 11");
            executa("update TB_EST_PRODUTO set QTD_ATUAL = 1 where ID_IDENTIFICADOR = 12");
            // Round 0 uses sales 200 and 201 and round 19 uses 238 and 239, so no round meets a
            // sale of an earlier one or the sample sale 100.
            const int idA = 200 + 2 * rodada, idB = idA + 1;
            testes::issuing::CopiaVendaExemplo(*shared::ConexaoPrincipal, idA, 1000 + idA);
            testes::issuing::CopiaVendaExemplo(*shared::ConexaoPrincipal, idB, 1000 + idB);
            hook->clear();
            QString ra, rb;
            std::atomic<int> prontos{0};
            // Both threads spin until the counter reaches 2, so neither starts issuing while the
            // other is still being created. Each writes its own result string.
            const auto emite = [&](Connection &c, int id, QString &r) {
                ++prontos;
                while (prontos.load() < 2) {
                }
                r = GeraTransmiteNFe(c, id, TfscModeloDF::moNFe, false);
            };
            // One station runs on a new thread and the other on the test's own. The join must come
            // before rb is read.
            std::thread tb([&] { emite(b, idB, rb); });
            emite(a, idA, ra);
            tb.join();

            // Reads through the main connection in a new transaction, so it sees what the two
            // stations have committed.
            const auto status = [](int id) {
                return valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = %1").arg(id));
            };
            const bool autorizadaA = status(idA) == QLatin1String("100");
            // Unequal flags mean exactly one note was authorised; two successes or two refusals
            // both fail here.
            EXPECT_NE(autorizadaA, status(idB) == QLatin1String("100")) << ra.toStdString() << " / " << rb.toStdString();
            EXPECT_TRUE((autorizadaA ? ra : rb).startsWith(QStringLiteral("100 - "))) << (autorizadaA ? ra : rb).toStdString();
            const QStringList textos = hook->texts();
            EXPECT_EQ(textos.filter(QStringLiteral("Quantidade em estoque insuficiente!")).size(), 1)
                << textos.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(estoque(11), QStringLiteral("0"));
            EXPECT_EQ(estoque(12), QStringLiteral("0"));
        }
        // The wait is global and would carry over to later tests. The checks in the loop are
        // EXPECTs, which do not leave the function, so this line is reached after a failed round
        // too.
        shared::DefineEsperaTravaSegundos(0);
    }

    // GravaParametro answers true for a failure, hence ASSERT_FALSE. The assertion returns from
    // this helper only; the calling test goes on.
    static void parametro(const char *chave, const QString &valor)
    {
        ASSERT_FALSE(
            shared::GravaParametro(*shared::ConexaoPrincipal, QLatin1String(chave), valor, {}, 0, true));
    }
    // Schema statements are run directly and the rest in a transaction committed at once, so other
    // connections see the change. The prefix check is case-sensitive: write create, drop and alter
    // in lower case.
    static void executa(const QString &sql)
    {
        if (sql.startsWith(QLatin1String("create")) || sql.startsWith(QLatin1String("drop")) ||
            sql.startsWith(QLatin1String("alter"))) {
            shared::ConexaoPrincipal->executeImmediate(sql);
            return;
        }
        Transaction t(*shared::ConexaoPrincipal);
        Query q(*shared::ConexaoPrincipal, sql, &t);
        q.execute();
        t.commit();
    }
    // Gives the first column of the first row, trimmed because CHAR columns come padded with
    // blanks. No row and a null both give an empty string, so a test that must tell them apart has
    // to count rows. Each call opens its own transaction and sees the latest committed data.
    static QString valor(const QString &sql)
    {
        Transaction t(*shared::ConexaoPrincipal);
        Query q(*shared::ConexaoPrincipal, sql, &t);
        q.open();
        return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    }
    QString nfe(const char *coluna)
    {
        return valor(
            QStringLiteral("select %1 from TB_NFE where ID_NFVENDA = 100").arg(QLatin1String(coluna)));
    }
    // The cast drops the decimals, so a test can compare with "8" whatever the column's scale.
    QString estoque(int id)
    {
        return valor(QStringLiteral(
                         "select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                         .arg(id));
    }
    bool carimbado()
    {
        return !valor(QStringLiteral("select ENVIO_API from TB_NFVENDA where ID_NFVENDA = 100")).isEmpty();
    }
    // Waits up to 200 times 50 ms, 10 seconds, because the stamp is written by a background send.
    // The last call reads again, so a stamp that arrives during the final pause still counts.
    bool esperaCarimbo()
    {
        for (int i = 0; i < 200 && !carimbado(); ++i)
            QThread::msleep(50);
        return carimbado();
    }
    QString emite() { return GeraTransmiteNFe(*shared::ConexaoPrincipal, 100, TfscModeloDF::moNFe, false); }

    inline static QTemporaryDir *s_pasta = nullptr;
    inline static testes::CertificadoTeste *s_cert = nullptr;
    inline static test::TestPki *s_pki = nullptr;
    // Belongs to the test object in spite of its prefix; each SetUp replaces it, and its logs
    // start empty.
    std::unique_ptr<test::SefazStandIn> s_sefaz;
    inline static QString s_pfx;
    // Not rebuilt by SetUp, so its list of requests keeps growing when a test runs SetUp a second
    // time.
    test::HttpsStandIn arquivo;
    QString pasta;
    int pausas = 0;
    platform::Sleeper anterior;
};



} // namespace tavil::test::issuing
