#include "tsat_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "../../nfce/gravacao_apoio.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/ini/ini_file.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/code_tables.h"
#include "support/test_database.h"

namespace tavil::pos::sat::testes {

using pos::TDados_NF;
using pos::TGravacaoVenda;

platform::db::Connection &TSatFixture::conexao()
{
    return test::TestDatabase::instance().connection();
}

void TSatFixture::executa(const QString &sql)
{
    test::nfce::Executa(conexao(), sql);
}

QString TSatFixture::valor(const QString &sql)
{
    return test::nfce::Valor(conexao(), sql);
}

QStringList TSatFixture::linhas(const QString &sql)
{
    return test::nfce::Linhas(conexao(), sql);
}

// A false result from GravaParametro counts as the good case here. ASSERT leaves only this helper:
// the failure is recorded, but a test body that called it runs on.
void TSatFixture::parametro(const char *chave, const QString &v)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), QString::fromLatin1(chave), v, {}, 0, true));
}

// Writes to the file that sArquivoIni names at that moment, so it can be used only after SetUp has
// set the path. The same goes for empresa and sArquivoIniEmpresa.
void TSatFixture::estacao(const QString &secao, const QString &chave, const QString &v)
{
    platform::IniFile ini(TCFeDados::sArquivoIni);
    ASSERT_TRUE(ini.WriteString(secao, chave, v));
}

void TSatFixture::empresa(const QString &secao, const QString &chave, const QString &v)
{
    platform::IniFile ini(TCFeDados::sArquivoIniEmpresa);
    ASSERT_TRUE(ini.WriteString(secao, chave, v));
}

void TSatFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(standin.valida()) << test::SatStandin::Caminho().toStdString();
    ASSERT_TRUE(arquivo.isRunning());
    hook = test::RecordingMessageHook::install();
    auto &tdb = test::TestDatabase::instance();
    shared::ConexaoPrincipal = &conexao();
    // Dependent tables stand before those they refer to: the item taxes before TB_NFV_ITEM, the
    // items and payments before TB_NFVENDA. A table added here has to keep to that order, or rows
    // may be left pointing at deleted ones.
    tdb.emptyTables({"TB_SAT_CANC",
                     "TB_SAT",
                     "TB_VFPE",
                     "TB_NFCE_BANDEIRA",
                     "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE",
                     "TB_A2_PAF",
                     "TB_NFVENDA_FMAPAGTO_NFCE",
                     "TB_NFV_LOTE",
                     "TB_NFV_SERIAL",
                     "TB_NFV_ITEM_ICMS",
                     "TB_NFV_ITEM_FCP",
                     "TB_NFV_ITEM_PIS",
                     "TB_NFV_ITEM_COFINS",
                     "TB_NFV_ITEM_ISS",
                     "TB_NFV_ITEM_ST",
                     "TB_NFV_ITEM_OBSERV",
                     "TB_NFV_ITEM",
                     "TB_NFE",
                     "TB_NFVENDA_NOME",
                     "TB_NFVENDA",
                     "TB_FUNC_AUDITORIA_SIS",
                     "TB_EMITENTE",
                     "TB_CARTAO_BANDEIRA"});
    // the program folder holds the database settings the upload thread connects with
    platform::setProgramFolder(tdb.folder());
    QDir().mkpath(pastaXml());
    test::nfce::PreparaLoja(conexao());
    test::nfce::PreparaEmissaoNFCe(conexao());
    parametro("CAMINHO_XML", pastaXml());
    parametro("NFCE-CNPJ_SAT", QStringLiteral("16716114000172"));
    parametro("EMITENTE_CRT", QStringLiteral("3"));
    parametro("API_ENVIO_SAT", QStringLiteral("S"));
    // The city table is not among those emptied above, so the row may exist already; hence "update
    // or insert". TB_EMITENTE was emptied, so a plain insert is enough for the emitter, which
    // refers to this city by 2304400.
    executa(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (2304400, "
                           "'FORTALEZA', 'CE') matching (ID_CIDADE)"));
    executa(
        QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, INSC_ESTAD, INSC_MUNIC, ID_CIDADE, "
                       "SIMPLES) values (1, '11.222.333/0001-81', 'LOJA TESTE LTDA', '12.345.678-9', "
                       "'98.765', 2304400, 'N')"));
    // There is no where clause, so the signature and the acceptance go to whatever rows the table
    // holds; an empty table would stay empty without an error.
    executa(QStringLiteral("update RDB$SUP set SIGNACSAT = '%1', NOTELIO_ACEITE = 'S'")
                .arg(QString(344, QLatin1Char('A'))));

    // These paths must be set before the first call of estacao or empresa below. The company file
    // carries the emitter's CNPJ in digits: 11.222.333/0001-81 gives tavilcfe_11222333000181.ini.
    TCFeDados::sArquivoIni = dir.filePath(QStringLiteral("tavilcfe.ini"));
    TCFeDados::sArquivoIniEmpresa = dir.filePath(QStringLiteral("tavilcfe_11222333000181.ini"));
    TCFeDados::bSatLocal = true;
    TCFeDados::sSatLayout = QStringLiteral("0,08");
    estacao(QStringLiteral("SAT"), QStringLiteral("MODELO"), QStringLiteral("Emulador"));
    estacao(QStringLiteral("SAT"), QStringLiteral("CODIGOATIVACAO"), QStringLiteral("87654321"));
    estacao(QStringLiteral("SAT_BIBLIOTECAS"), QStringLiteral("Emulador"), test::SatStandin::Caminho());
    empresa(QStringLiteral("MFE"), QStringLiteral("IECOMZEROS"), QStringLiteral("S"));

    platform::IniFile ini(tdb.folder() + QStringLiteral("/tavil.ini"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_PRODUCAO"),
                                arquivo.baseUrl() + QStringLiteral("/prod/rpc/v1/")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("URL_HOMOLOGACAO"),
                                arquivo.baseUrl() + QStringLiteral("/homolog/rpc/v1/")));
    // The tokens pass through EmbaralhaTexto first, so the file holds them scrambled and not as
    // the plain text given here.
    ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_PRODUCAO"),
                                platform::EmbaralhaTexto(QStringLiteral("TokenProducao123"))));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("TOKEN_HOMOLOGACAO"),
                                platform::EmbaralhaTexto(QStringLiteral("TokenHomologacao9"))));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("NOTELIO"), QStringLiteral("CA_BUNDLE"), arquivo.caBundle()));
    // The default answer of the archive is an empty JSON list, so uploads that a test does not
    // care about still get a reply.
    arquivo.setHandler([](const test::ReceivedRequest &) {
        test::HttpsStandIn::Answer a;
        a.body = "[]";
        return a;
    });

    standin.reiniciar();
    // DadosDispositivoSAT returns a reference to data that outlives the fixture. Assigning a fresh
    // object undoes what an earlier test changed, and it is done before the device is installed.
    test::DadosDispositivoSAT() = test::SatDispositivoDados();
    standin.instalaDispositivo();
}

void TSatFixture::TearDown()
{
    standin.liberar();
    esperaEnvios();
    platform::setProgramFolder(QString());
    TCFeDados::Limpar();
    hook.reset();
}

QStringList TSatFixture::mensagens() const
{
    return hook->texts();
}

void TSatFixture::statusOk(int vezes)
{
    standin.statusOk(vezes);
}

// Polls every 10 ms and handles pending Qt events meanwhile, so work posted to this thread is not
// held up by the wait. After 60 seconds it returns without reporting a failure, even if uploads
// are still running.
void TSatFixture::esperaEnvios()
{
    QElapsedTimer t;
    t.start();
    while (fiscal::EnviosXmlEmAndamento() > 0 && t.elapsed() < 60000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// GravaNFCe comes first because the payment and the financial records need the number it returns;
// Confirma comes after all of them. The 30 paid in cash covers the three items of 10 exactly, so
// this sale has no change.
int TSatFixture::gravaVenda()
{
    TGravacaoVenda f;
    test::nfce::PreencheVenda(f, 3, 1);
    test::nfce::Pagamento(f, 1, "30");
    const TDados_NF nf = f.GravaNFCe(QStringLiteral("SAT"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    return nf.id_NFVenda;
}

// Starts from the plain sale and alters its rows in place. The fixed ids 7, 9001, 9002 and 1 would
// be inserted again by a second call, so a test can build only one such sale.
int TSatFixture::gravaVendaCompleta()
{
    const int id = gravaVenda();
    const QString n = QString::number(id);
    // the items' taxes and products
    const QStringList itens =
        linhas(QStringLiteral("select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = %1 order by ID_NFVITEM")
                   .arg(n));
    executa(QStringLiteral("update TB_NFV_ITEM_ICMS set CST_ICMS = '020', ALIQ_ICMS = 18, POR_BC_ICMS = 50 "
                           "where ID_NFVITEM = %1")
                .arg(itens.at(0)));
    executa(
        QStringLiteral("update TB_NFV_ITEM_PIS set POR_BC_PIS = 100 where ID_NFVITEM = %1").arg(itens.at(0)));
    executa(QStringLiteral("update TB_NFV_ITEM_COFINS set POR_BC_COFINS = 50 where ID_NFVITEM = %1")
                .arg(itens.at(0)));
    // This and the next two updates change the stock and product tables, not the sale's own rows,
    // so they act on any request that takes these products' data from there.
    executa(QStringLiteral("update TB_ESTOQUE set CFOP_NF = '5656' where ID_ESTOQUE = 2"));
    executa(QStringLiteral("update TB_EST_PRODUTO set ANP = '210203001' where ID_IDENTIFICADOR = 2"));
    executa(QStringLiteral(
        "update TB_EST_PRODUTO set MVA = 40, COD_CEST = '0300100' where ID_IDENTIFICADOR = 3"));
    // The payments still add up to the sale: 10 + 10 + 10 = 30. The change of 5 comes on top of
    // the cash, which is why 15 was handed over for a payment of 10.
    executa(QStringLiteral("update TB_NFVENDA set VLR_TROCO = 5 where ID_NFVENDA = %1").arg(n));
    // cash 10 (15 handed over), a wallet credit card 10, a CIELO debit card 10
    executa(
        QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set VLR_PAGTO = 10 where ID_NFVENDA = %1").arg(n));
    // The description comes from NomeRedeTEF and not from a literal, so the brand row always has
    // the name that the code table gives for CARDSE.
    executa(QStringLiteral("insert into TB_CARTAO_BANDEIRA (ID_BANDEIRA, DESCRICAO) values (7, '%1')")
                .arg(shared::NomeRedeTEF(QStringLiteral("CARDSE"))));
    executa(
        QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO, "
                       "ID_PARCELA) values (9001, %1, 3, 10, 2)")
            .arg(n));
    executa(QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, ID_BANDEIRA) values (9001, 7)"));
    executa(
        QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO, "
                       "ID_PARCELA) values (9002, %1, 4, 10, 2)")
            .arg(n));
    // Ties the acquirer to payment 9002 through TB_VFPE, whereas the credit card above gets its
    // brand through TB_NFCE_BANDEIRA.
    executa(QStringLiteral(
        "insert into TB_VFPE (ID, ID_NUMPAG, INSTITUICAO_FINANCEIRA) values (1, 9002, 'cielo')"));
    executa(QStringLiteral("update or insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, CPF_CNPJ) values (%1, "
                           "'José da Silva', '123.456.789-09') matching (ID_NFVENDA)")
                .arg(n));
    return id;
}

// A file that cannot be opened gives the same empty result as an empty file, so a test that
// expects something to be absent should also check for something that must be present.
QByteArray LeArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace tavil::pos::sat::testes
