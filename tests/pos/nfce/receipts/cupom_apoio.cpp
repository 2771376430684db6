/*
 * Prepares what a receipt test prints from: emptied sale tables, parameters, a station file and
 * one signed NFC-e saved in a temporary folder. The constructor of Ambiente replaces the DANFE
 * output by callbacks that record each printed or shown report, and the destructor checks the
 * overlaps gathered and removes the callbacks. Venda has to run before the paths of Xml and Pdf
 * mean anything, as it sets the key they are built from. TesteComFila keeps one private CUPS
 * scheduler per suite and gives each test a new Ambiente.
 */
#include "cupom_apoio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "../../../fiscal/danfe/pdf_ferramentas.h"
#include "../../../fiscal/nfe/nota_fiscal_fixture.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ini/ini_file.h"
#include "platform/report/prepared_report.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "standins/cups_server.h"
#include "support/report_overlaps.h"
#include "support/test_database.h"

#include <cups/cups.h>

namespace tavil::testes::cupom {

using platform::TDateTime;
using platform::db::Query;
using platform::db::Transaction;

Ambiente::Ambiente()
{
    danfe::GaranteAplicacao();
    auto &tdb = test::TestDatabase::instance();
    shared::ConexaoPrincipal = &tdb.connection();
    // Tables that carry a sale's id, such as TB_NFE, are listed before TB_NFVENDA; keep dependent
    // tables first when adding one. TB_PARAMETRO is emptied too, so the parameters are written
    // after this.
    tdb.emptyTables({"TB_SAT_CANC", "TB_SAT", "TB_NFCE_BANDEIRA", "TB_NFCE_NFVENDA_CONTING",
                     "TB_NFCE_CONTING", "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE", "TB_NFVENDA_FMAPAGTO_NFCE",
                     "TB_NFVENDA_TROCO_SIMPLES", "TB_NFVENDA_NOME", "TB_CONTA_RECEBER", "TB_NFE",
                     "TB_NFVENDA", "TB_PARAMETRO"});
    Parametro(QStringLiteral("CAMINHO_XML"), pasta.path());
    Parametro(QStringLiteral("FONTE_ALIQUOTAS_IBPT"), QStringLiteral("IBPT"));
    Parametro(QStringLiteral("CHAVE_ALIQUOTAS_IBPT"), QStringLiteral("A1B2C3"));
    // Has to be set before the first Estacao, which writes to this path.
    ini = pasta.filePath(QStringLiteral("tavilcfe.ini"));
    pos::TCFeDados::sArquivoIni = ini;
    Estacao(QStringLiteral("IMPRESSORA"), kFila);
    Estacao(QStringLiteral("MINIIMPRESSORA"), QStringLiteral("S"));
    Estacao(QStringLiteral("MINIIMPRESSORA58MM"), QStringLiteral("N"));
    fiscal::TSaidaDANFE saida;
    // Both callbacks capture `this`, so they must not outlive the object; the destructor takes
    // them out. One call adds one entry, for example "Termica80|1|1|Page1", and a report without
    // pages leaves the last field empty.
    saida.imprimir = [this](const platform::report::PreparedReport &p, const QString &fila, int copias) {
        impressos << QStringLiteral("%1|%2|%3|%4")
                         .arg(fila)
                         .arg(copias)
                         .arg(p.pageCount())
                         .arg(p.pages.empty() ? QString() : p.pages.front().pageName);
        textos << p.dump();
        sobreposicoes << test::SobreposicoesImpressas(p);
    };
    // A preview is recorded as title and page count and checked for overlaps, but its text does
    // not go to `textos`.
    saida.visualizar = [this](const platform::report::PreparedReport &p, const QString &titulo) {
        vistos << QStringLiteral("%1|%2").arg(titulo).arg(p.pageCount());
        sobreposicoes << test::SobreposicoesImpressas(p);
    };
    fiscal::DefineSaidaDANFE(saida);
}

Ambiente::~Ambiente()
{
    // Several copies of one receipt report the same overlap, hence the removal of duplicates.
    // EXPECT_TRUE does not return, so the global output and station path are cleared even when
    // overlaps were found.
    sobreposicoes.removeDuplicates();
    EXPECT_TRUE(sobreposicoes.isEmpty()) << sobreposicoes.join(QLatin1Char('\n')).toStdString();
    fiscal::DefineSaidaDANFE({});
    pos::TCFeDados::sArquivoIni.clear();
}

// A failed assertion returns from this method alone: the constructor or test that called it goes
// on, with the failure recorded. The same holds for Estacao and GravaXml.
void Ambiente::Parametro(const QString &nome, const QString &valor)
{
    ASSERT_FALSE(
        shared::GravaParametro(test::TestDatabase::instance().connection(), nome, valor, {}, 0, true));
}

void Ambiente::Estacao(const QString &nome, const QString &valor)
{
    platform::IniFile f(ini);
    ASSERT_TRUE(f.WriteString(QStringLiteral("NFCE"), nome, valor));
}

// Builds, signs and stores the note, then inserts its rows. `status` goes to TB_NFE alone:
// Venda("110") still writes a protocol with cStat 100 unless `comProtocolo` is false.
void Ambiente::Venda(const QString &status, bool contingencia, bool comProtocolo,
                     void (*ajuste)(fiscal::TNFe &))
{
    // Static, so one signing component serves every call and outlives each note built on it.
    static ComponenteTeste assinador(fiscal::TfscModeloDF::moNFCe);
    fiscal::NotaFiscal nota(assinador.componente);
    PreencheNota(nota.NFe(), 65, 123,
                 contingencia ? fiscal::TfscTipoEmissao::teOffLine : fiscal::TfscTipoEmissao::teNormal);
    if (contingencia) {
        nota.NFe().Ide.dhCont = nota.NFe().Ide.dEmi;
        nota.NFe().Ide.xJust = QStringLiteral("Sem comunicação com a SEFAZ do estado");
    }
    // Runs after the defaults and before signing, so the signature covers what a test changes and
    // the key is read from the adjusted note.
    if (ajuste)
        ajuste(nota.NFe());
    nota.Assinar();
    chave = nota.NumID();
    // The protocol is filled after signing because digVal copies the signature's digest; the two
    // must agree for the receipt to be printed.
    if (comProtocolo) {
        fiscal::TProcNFe &p = nota.NFe().procNFe;
        p.tpAmb = nota.NFe().Ide.tpAmb;
        p.verAplic = QStringLiteral("SP_NFCE_PL009_V400");
        p.chNFe = chave;
        p.dhRecbto = TDateTime::fromDateTime(QDate(2024, 3, 15), QTime(10, 21, 5));
        p.nProt = QStringLiteral("135240000012345");
        p.digVal = nota.NFe().Signature.DigestValue;
        p.cStat = 100;
        p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        p.Versao = QStringLiteral("4.00");
    }
    // The QR code is taken from the XML read back, not from the note in memory, so tests compare
    // the printed code with what the file holds.
    const QString xml = nota.GerarXML();
    fiscal::TNFe lido;
    lido.SetXMLString(xml);
    qrCode = lido.infNFeSupl.qrCode;
    GravaXml(xml);

    auto &c = test::TestDatabase::instance().connection();
    // One transaction for all rows, the sale first because the others carry its id. The ids are
    // fixed (sale 321, TB_NFE record 9), so an Ambiente holds one sale.
    Transaction t(c);
    Query v(c,
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO) "
                           "values (:ID, 123, '1', '65')"),
            &t);
    v.param(QStringLiteral("ID")).setInteger(kVenda);
    v.execute();
    Query n(c,
            QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFE, ID_NFVENDA, STATUS, TIPO) "
                           "values (9, :CHAVE, :ID, :STATUS, '1')"),
            &t);
    n.param(QStringLiteral("CHAVE")).setString(chave);
    n.param(QStringLiteral("ID")).setInteger(kVenda);
    n.param(QStringLiteral("STATUS")).setString(status);
    n.execute();
    // ID_CONTING 1 is the row EntraContingencia inserts, which is why the tests call that method
    // before Venda.
    if (contingencia) {
        Query l(
            c, QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_CONTING, ID_NFVENDA) values (1, :ID)"),
            &t);
        l.param(QStringLiteral("ID")).setInteger(kVenda);
        l.execute();
    }
    t.commit();
}

void Ambiente::EntraContingencia()
{
    auto &c = test::TestDatabase::instance().connection();
    Transaction t(c);
    Query q(c,
            QStringLiteral("insert into TB_NFCE_CONTING (ID_CONTING, DT_HR_ENTRADA, MOTIVO) "
                           "values (1, current_timestamp, 'Sem comunicação')"),
            &t);
    q.execute();
    t.commit();
}

// Replaces the registered issuer within one transaction. An empty `logo` is stored as null rather
// than as an empty blob. The constructor does not empty TB_EMITENTE, so the row outlasts this
// Ambiente.
void Ambiente::Emitente(const QByteArray &logo)
{
    auto &c = test::TestDatabase::instance().connection();
    Transaction t(c);
    Query d(c, QStringLiteral("delete from TB_EMITENTE"), &t);
    d.execute();
    Query q(c,
            QStringLiteral(
                "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, NOME_FANTA, END_LOGRAD, END_NUMERO, "
                "END_BAIRRO, DDD_COMER, FONE_COMER, INSC_ESTAD, LOGO) values (1, '11222333000181', "
                "'EMPRESA DE TESTE LTDA', 'LOJA TESTE', 'RUA DAS FLORES', '10', 'CENTRO', '11', '32104567', "
                "'110042490114', :LOGO)"),
            &t);
    if (logo.isEmpty())
        q.param(QStringLiteral("LOGO")).setNull();
    else
        q.param(QStringLiteral("LOGO")).setBlob(logo);
    q.execute();
    t.commit();
}

void Ambiente::Sql(const QString &sql)
{
    auto &c = test::TestDatabase::instance().connection();
    Transaction t(c);
    Query q(c, sql, &t);
    q.execute();
    t.commit();
}

// Before Venda the key is empty and the name shrinks to "-nfe.xml".
QString Ambiente::Xml() const
{
    return pasta.filePath(QStringLiteral("LogNFCe/NFCe/") + chave + QStringLiteral("-nfe.xml"));
}

void Ambiente::GravaXml(const QString &xml)
{
    // QFile::open does not create missing folders. An existing file is overwritten, which lets a
    // test store an altered XML under the same key.
    QDir().mkpath(QFileInfo(Xml()).absolutePath());
    QFile f(Xml());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
}

QString Ambiente::Pdf(const QString &subpasta) const
{
    return pasta.filePath(QStringLiteral("LogNFCe/NFCe/") + subpasta + QStringLiteral("/") + chave +
                          QStringLiteral("-nfce.pdf"));
}

namespace {

std::unique_ptr<test::CupsTestServer> s_cups;
// Keeps the outcome of the suite's set-up, so that SetUp can report it in each test.
bool s_ok = false;

} // namespace

void TesteComFila::SetUpTestSuite()
{
    if (!test::CupsTestServer::isInstalled())
        return;
    s_cups = std::make_unique<test::CupsTestServer>();
    s_ok = s_cups->start() && s_cups->addRawQueue(kFila);
}

void TesteComFila::TearDownTestSuite()
{
    s_cups.reset();
}

void TesteComFila::SetUp()
{
    // Must stay ahead of the assertion: without cupsd `s_cups` is null, and the assertion's
    // message would dereference it.
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed: the receipt tests need a printer queue";
    ASSERT_TRUE(s_ok) << s_cups->error().toStdString() << s_cups->logTail().toStdString();
    // Points libcups at the private scheduler, so that queues are looked up there and not on the
    // machine's own server.
    cupsSetServer(s_cups->address().toUtf8().constData());
    amb = std::make_unique<Ambiente>();
}

// Dereferences without a check, so call it from a test body, where SetUp has already shown that
// the scheduler started.
test::CupsTestServer &TesteComFila::Cups()
{
    return *s_cups;
}

} // namespace tavil::testes::cupom
