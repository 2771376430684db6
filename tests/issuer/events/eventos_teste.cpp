#include "eventos_teste.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include "../../fiscal/issuing/sefaz_teste.h"
#include "../../fiscal/issuing/venda_fixture.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "issuer/actions/acoes_nfe.h"
#include "platform/core/datetime.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::test::eventos {

namespace {
const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
}

QTemporaryDir *EventosNFe::s_pasta = nullptr;
testes::CertificadoTeste *EventosNFe::s_cert = nullptr;
TestPki *EventosNFe::s_pki = nullptr;

// Apart from the number and the model all parts are constant, so the same arguments rebuild the
// same key and another number gives another key.
QString ChaveFornecedor(int numero, int modelo)
{
    return fiscal::MontaChaveAcesso(35, platform::TDateTime::fromDate(QDate(2026, 12, 1)),
                                    QStringLiteral("11444777000161"), modelo, 1, numero, 1, 12345678);
}

// The name goes into the XML unescaped, so it must hold no & or <. The value gets two decimals:
// 1234.5 becomes 1234.50.
QByteArray ResumoNFe(const QString &chave, const QString &nome, double valor)
{
    return (QStringLiteral("<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>") +
            chave + QStringLiteral("</chNFe><CNPJ>11444777000161</CNPJ><xNome>") + nome +
            QStringLiteral(
                "</xNome><IE>111222333444</IE><dhEmi>2026-12-01T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
                "<vNF>") +
            QString::number(valor, 'f', 2) +
            QStringLiteral("</vNF><digVal>AAAA</digVal><dhRecbto>2026-12-01T10:00:05-03:00</dhRecbto><nProt>"
                           "135260000000001</nProt><cSitNFe>1</cSitNFe></resNFe>"))
        .toUtf8();
}

// The key is written both in the Id and in the protocol, from one argument, so the two agree. With
// tpNF 0 the window refuses the document as not being a purchase.
QByteArray ProcNFe(const QString &chave, const QString &nome, double valor, int tpNF)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe") +
            chave +
            QStringLiteral(
                "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>Venda de mercadoria</natOp><mod>55</mod>"
                "<dhEmi>2026-12-02T09:30:00-03:00</dhEmi><tpNF>") +
            QString::number(tpNF) + QStringLiteral("</tpNF></ide><emit><CNPJ>11444777000161</CNPJ><xNome>") +
            nome + QStringLiteral("</xNome><IE>111222333444</IE></emit><total><ICMSTot><vNF>") +
            QString::number(valor, 'f', 2) +
            QStringLiteral(
                "</vNF></ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>") +
            chave +
            QStringLiteral("</chNFe><nProt>135260000000002</nProt><cStat>100</cStat></infProt></protNFe>"
                           "</nfeProc>"))
        .toUtf8();
}

void EventosNFe::SetUpTestSuite()
{
    // The folder comes first because the certificate is generated inside it; TearDownTestSuite
    // deletes it last.
    s_pasta = new QTemporaryDir;
    s_cert = new testes::CertificadoTeste(testes::GeraCertificadoTeste(s_pasta->path()));
    s_pki = new TestPki;
}

void EventosNFe::TearDownTestSuite()
{
    delete s_pki;
    delete s_cert;
    delete s_pasta;
}

void EventosNFe::SetUp()
{
    auto &tdb = TestDatabase::instance();
    sefaz = std::make_unique<SefazStandIn>(*s_pki, kSchemas);
    ASSERT_TRUE(sefaz->isRunning());
    shared::ConexaoPrincipal = &tdb.connection();
    fiscal::NumeroSerieCertificado.clear();
    testes::issuing::PreparaVendaExemplo(tdb, *s_cert);
    tdb.emptyTables({"TB_CFOP_SIS", "TB_NFVENDA_GEN_ID", "TB_NFE_CCE", "TB_NFE_CANC", "TB_GR_CONVERTIDO",
                     "TB_NFE_MDE_EVENTOS", "TB_NFE_MDE", "TB_NFE_COMP_ENTREGA", "TB_FUNC_AUDITORIA_SIS",
                     "TB_OTICARECEITA"});
    pasta = tdb.folder();
    platform::setProgramFolder(pasta);
    // Output left by an earlier test could otherwise pass for a file written by this one.
    QDir(pasta + QStringLiteral("/log")).removeRecursively();
    QDir(pasta + QStringLiteral("/XML")).removeRecursively();
    ConfiguraSefazTeste(*shared::ConexaoPrincipal, pasta, *s_pki, *sefaz, kSchemas);
    // The national services (events of the recipient and of the delivery, the distribution).
    QFile servicos(pasta + QStringLiteral("/FscNFeServicos.ini"));
    // Append keeps the sections already in the file and adds the national ones after them.
    ASSERT_TRUE(servicos.open(QIODevice::Append));
    for (const char *ambiente : {"H", "P"})
        servicos.write((QStringLiteral("[NFe_AN_%1]\nRecepcaoEvento_1.00=%2\nNFeDistribuicaoDFe_1.01=%3\n")
                            .arg(QLatin1String(ambiente), sefaz->url(QStringLiteral("AN/NFeRecepcaoEvento4")),
                                 sefaz->url(QStringLiteral("AN/NFeDistribuicaoDFe"))))
                           .toUtf8());
    servicos.close();
    executa(QStringLiteral("insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5102', 'S')"));
    executa(QStringLiteral("insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5405', 'S')"));
    executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 10"));
    executa(
        QStringLiteral("insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values "
                       "('1', '55', 'A', 130)"));
    for (const char *chave : {"NFE-ULTNSU", "NFE-ULTIMA_BUSCA_MDE", "NFE_SENHA_CANCELAMENTO"})
        parametro(chave, QString());
    // Waits that go through the platform sleeper return at once; the previous one is kept for
    // TearDown.
    anteriorSono = platform::setSleeper([](std::chrono::milliseconds) {});
}

// The wait is bounded: 600 rounds of 50 ms, 30 seconds at most, and then the teardown goes on. It
// uses QThread::msleep because the platform sleeper does nothing at this point.
void EventosNFe::TearDown()
{
    // The archive copies a cancellation starts end before the next test, and before the database does.
    for (int i = 0; i < 600 && fiscal::EnviosXmlEmAndamento() > 0; ++i)
        QThread::msleep(50);
    platform::setSleeper(anteriorSono);
    platform::setProgramFolder(QString());
}

void EventosNFe::executa(const QString &sql)
{
    platform::db::Query(*shared::ConexaoPrincipal, sql).execute();
}

// A failed assertion leaves this helper but not the calling test. An empty value is how the tests
// reset a setting.
void EventosNFe::parametro(const char *chave, const QString &valor)
{
    ASSERT_FALSE(shared::GravaParametro(*shared::ConexaoPrincipal, QString::fromLatin1(chave), valor,
                                        QString(), 0, true));
}

int EventosNFe::contagem(const QString &sql)
{
    platform::db::Transaction t(*shared::ConexaoPrincipal);
    platform::db::Query q(*shared::ConexaoPrincipal, sql, &t);
    q.open();
    return q.field(0).asInteger();
}

// No row, a null and an empty text all come back as an empty string, and padding blanks are
// trimmed.
QString EventosNFe::texto(const QString &sql)
{
    platform::db::Transaction t(*shared::ConexaoPrincipal);
    platform::db::Query q(*shared::ConexaoPrincipal, sql, &t);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

// Each call reads the row again, so a status just written is seen. A missing row fails the test
// and yields a blank row instead of reading an empty optional.
issuer::TLinhaNFe EventosNFe::linha()
{
    const std::optional<issuer::TLinhaNFe> l = issuer::LeLinhaNFe(*shared::ConexaoPrincipal, 1);
    EXPECT_TRUE(l.has_value());
    return l.value_or(issuer::TLinhaNFe{});
}

// Matches part of the service name and counts from the start of the test, so compare two readings
// to judge a single step.
int EventosNFe::pedidos(const char *servico) const
{
    int n = 0;
    for (const SefazRequest &r : sefaz->requests())
        if (r.service.contains(QLatin1String(servico)))
            ++n;
    return n;
}

void EventosNFe::emiteVenda()
{
    issuer::TLinhaNFe l = linha();
    ASSERT_EQ(issuer::ProcessaNFe(*shared::ConexaoPrincipal, l, pasta + QLatin1Char('/')),
              issuer::TDesfechoEmissao::Emitida);
    ASSERT_EQ(linha().status, QStringLiteral("100"));
}

} // namespace tavil::test::eventos
