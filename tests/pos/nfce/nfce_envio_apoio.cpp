#include "nfce_envio_apoio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "fiscal/webservices/fsc_nfe.h"
#include "gravacao_apoio.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/db/db_error.h"
#include "platform/ini/ini_file.h"
#include "pos/nfce/nfce.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test::nfce {

namespace {

// ASSERT_FALSE returns from this helper only, so a caller goes on after a failed write until it
// checks HasFatalFailure. The function has to return void for the macro to compile.
void parametro(platform::db::Connection &c, const char *chave, const QString &valor)
{
    ASSERT_FALSE(shared::GravaParametro(c, QString::fromLatin1(chave), valor, {}, 0, true)) << chave;
}

} // namespace

void ApontaNFCeParaSefaz(platform::db::Connection &loja, SefazStandIn &sefaz, TestPki &pki,
                         const QString &pastaXml, const QString &programa)
{
    parametro(loja, "NFCE_AMBIENTE", QStringLiteral("2"));
    parametro(loja, "NFCE_VERSAO", QStringLiteral("4.00"));
    parametro(loja, "NFCE_TOKEN", QStringLiteral("000001") + kCSCEnvio);
    parametro(loja, "CAMINHO_XML", pastaXml);
    const QString pfx = QDir(pastaXml).filePath(QStringLiteral("a1.pfx"));
    // The certificate is issued to CNPJ 11222333000181 and its PFX is protected with the plain
    // password, while the parameter below holds that same password scrambled.
    ASSERT_TRUE(
        TestPki::writePfx(pki.client(QStringLiteral("11222333000181")), QStringLiteral("segredo"), pfx));
    parametro(loja, "NFCE-CONF_AVANCADA", QStringLiteral("1"));
    parametro(loja, "NFCE-CERT-REPOSITORIO", QStringLiteral("1"));
    parametro(loja, "NFCE-CERT-CAMINHO", pfx);
    parametro(loja, "NFCE-CERT-SENHA", platform::EmbaralhaTexto(QStringLiteral("segredo")));
    parametro(loja, "NFCE-LIB_OLD_DEFAULT", QStringLiteral("0"));
    parametro(loja, "NFCE-SSL_LIB", QStringLiteral("1"));
    parametro(loja, "NFCE-CRYPT_LIB", QStringLiteral("1"));
    parametro(loja, "NFCE-HTTP_LIB", QStringLiteral("3"));
    parametro(loja, "NFCE-XMLSIGN_LIB", QStringLiteral("1"));
    parametro(loja, "NFCE-SSL_TYPE", QStringLiteral("5"));
    parametro(loja, "NFCE-TIMEOUT", QStringLiteral("5000"));
    parametro(loja, "API_ENVIO_NFE", QStringLiteral("N"));
    parametro(loja, "VENDAS_ESTOQUE_NEGATIVO", QStringLiteral("N"));

    QString tabela;
    for (const char *amb : {"H", "P"})
        tabela +=
            QStringLiteral("[NFCe_SP_%1]\nNfeAutorizacao_4.00=%2\nNfeRetAutorizacao_4.00=%3\n"
                           "NfeConsultaProtocolo_4.00=%4\nRecepcaoEvento_1.00=%5\nNfeInutilizacao_4.00=%6\n"
                           "NfeStatusServico_4.00=%7\nURL-QRCode=https://nfce.teste/qrcode\n"
                           "URL-ConsultaNFCe=https://nfce.teste/consulta\n")
                .arg(QLatin1String(amb), sefaz.url(QStringLiteral("NFeAutorizacao4")),
                     sefaz.url(QStringLiteral("NFeRetAutorizacao4")),
                     sefaz.url(QStringLiteral("NFeConsultaProtocolo4")),
                     sefaz.url(QStringLiteral("SP/NFeRecepcaoEvento4")),
                     sefaz.url(QStringLiteral("NFeInutilizacao4")),
                     sefaz.url(QStringLiteral("NFeStatusServico4")));
    QFile servicos(QDir(programa).filePath(QStringLiteral("FscNFeServicos.ini")));
    ASSERT_TRUE(servicos.open(QIODevice::WriteOnly));
    servicos.write(tabela.toUtf8());
    servicos.close();
    platform::IniFile ini(QDir(programa).filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("FISCAL"), QStringLiteral("CA_BUNDLE"), sefaz.caFile()));
    ASSERT_TRUE(ini.UpdateFile());
    // A link puts the shared schemas in the program folder without copying them. The target is
    // made absolute because a relative one would be resolved from the link's own folder.
    QFile::link(QFileInfo(QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")).absoluteFilePath(),
                QDir(programa).filePath(QStringLiteral("Schemas")));
}

void EnvioNFCeTest::SetUp()
{
    shared::ConexaoPrincipal = &loja();
    // Detail tables come before the tables they hang from, for example TB_NFV_ITEM_ICMS, then
    // TB_NFV_ITEM, then TB_NFVENDA, so that a delete does not meet rows still referring to it.
    // Keep this order when adding a table.
    for (const char *tabela : {"TB_NFCE_BANDEIRA",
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
                               "TB_NFE_CANC",
                               "TB_NFE",
                               "TB_NFE_EMISSAO",
                               "TB_NFVENDA_NOME",
                               "TB_NFVENDA",
                               "TB_NFCE_NFVENDA_CONTING",
                               "TB_NFCE_CONTING",
                               "TB_NFCE_CONTING_TRAVA",
                               "TB_USO_RECURSO_MODULO",
                               "TB_USO_RECURSO"})
        Executa(loja(), QStringLiteral("delete from %1").arg(QLatin1String(tabela)));
    PreparaLoja(loja());
    PreparaEmissaoNFCe(loja());
    sefaz = std::make_unique<SefazStandIn>(pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4"));
    ASSERT_TRUE(sefaz->isRunning());
    SefazAuthorisationScript script;
    script.nfceCsc = kCSCEnvio;
    sefaz->authorisation(script);

    ApontaNFCeParaSefaz(loja(), *sefaz, pki, pasta.path(), programa.path());
    // A failed ASSERT inside ApontaNFCeParaSefaz returns only from that function. Without this
    // check SetUp would go on to change the program folder over an incomplete setup.
    if (HasFatalFailure())
        return;
    // Read before it is replaced, since TearDown needs the earlier value.
    programaAnterior = platform::programFolder();
    platform::setProgramFolder(programa.path());
}

// SetUp already goes through this method, so conexaoLoja has to be set before SetUp runs; later it
// would leave the seeding in one database and the reads in another.
platform::db::Connection &EnvioNFCeTest::loja()
{
    return conexaoLoja ? *conexaoLoja : TestDatabase::instance().connection();
}

void EnvioNFCeTest::TearDown()
{
    // Handed back here because the temporary folder is deleted when the fixture is destroyed,
    // after TearDown.
    platform::setProgramFolder(programaAnterior);
    sefaz.reset();
}

// The stock tests switch to "1", since an authorised sale in homologation leaves the stock alone.
void EnvioNFCeTest::ambiente(const QString &valor)
{
    parametro(loja(), "NFCE_AMBIENTE", valor);
}

// GravaNFCe comes first because the payment and the financial rows need the id and data it
// returns, and Confirma closes the recording. The sale takes one unit of each of products 1, 2 and
// 3, so a stock of 100 becomes 99 once it moves.
int EnvioNFCeTest::gravaVenda(platform::db::Connection *c)
{
    pos::TGravacaoVenda f(c);
    PreencheVenda(f, 3, 1);
    Pagamento(f, 1, "30");
    const pos::TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
    f.GravaFormaPagamento(nf.id_NFVenda);
    f.GravaFinanceiro(nf);
    f.Confirma();
    return nf.id_NFVenda;
}

std::unique_ptr<pos::TNFCe> EnvioNFCeTest::nfce(platform::db::Connection *c)
{
    auto r = std::make_unique<pos::TNFCe>(nullptr, c ? c : &loja());
    // A fixed offset of -03:00 keeps the times in the document independent of the time zone of the
    // machine running the tests.
    r->AoConfigurar = [](fiscal::TFscNFe &nfe) {
        nfe.Configuracoes.WebServices.TimeZoneConf = fiscal::TFusoHorario::Manual(QStringLiteral("-03:00"));
    };
    return r;
}

// The key is there as soon as the sale is recorded, which lets a test script an answer for it
// before the first send.
QString EnvioNFCeTest::chave(int id)
{
    return Valor(loja(), QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = %1").arg(id));
}

QString EnvioNFCeTest::status(int id)
{
    return Valor(loja(), QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = %1").arg(id));
}

QString EnvioNFCeTest::estoque(int produto)
{
    return Valor(
        loja(),
        QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1").arg(produto));
}

EnvioNFCeTest::AutorizadaSemEstoque EnvioNFCeTest::autorizadaSemEstoque()
{
    AutorizadaSemEstoque r;
    ambiente(QStringLiteral("1"));
    r.id = gravaVenda();
    // The feature record fails once the stock has moved: both go back together.
    const shared::RegistroUsoRecurso anterior = shared::setRegistroUsoRecurso(
        [](int, int, int) { throw platform::db::DbError(QStringLiteral("falha forcada")); });
    {
        // The hook lives in this block only, so its entries are copied into the result before it
        // goes away.
        auto hook = RecordingMessageHook::install();
        // A thrown error is kept as text instead of leaving the method, so the earlier recorder is
        // always put back below and the caller can check that none was thrown.
        try {
            r.enviada = nfce()->EnviarNFCe(r.id);
        } catch (const std::exception &e) {
            r.erro = QString::fromUtf8(e.what());
        }
        for (const auto &m : hook->entries())
            r.mensagens << m.text;
    }
    shared::setRegistroUsoRecurso(anterior);
    return r;
}

QString EnvioNFCeTest::estoquePendente(int id)
{
    return Valor(
        loja(),
        QStringLiteral("select coalesce(ESTOQUE_PENDENTE, '') from TB_NFE where ID_NFVENDA = %1").arg(id));
}

// A missing file and an empty one both give an empty array; callers test isEmpty before comparing
// content.
QByteArray EnvioNFCeTest::arquivo(const QString &k)
{
    QFile f(pos::CaminhoArquivoNFCe(pastaXML(), k));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

EnvioNFCeTest::Recebimentos EnvioNFCeTest::recebimentos(int id, const QByteArray &esperado)
{
    Recebimentos r;
    const QString k = chave(id);
    for (const auto &[recebida, bytes] : sefaz->receptions()) {
        if (recebida == k) {
            ++r.vezes;
            if (bytes != esperado)
                ++r.diferentes;
        }
    }
    return r;
}

// The 6 is the length of "</NFe>", so the closing tag is included. In "<a><NFe>x</NFe></a>" the
// start is 3 and the end tag is at 9, giving 12 bytes: "<NFe>x</NFe>". The search is
// case-sensitive and so does not stop at "<nfeProc". If either tag is absent the result is empty.
QByteArray EnvioNFCeTest::elementoNFe(const QByteArray &xml)
{
    const qsizetype inicio = xml.indexOf("<NFe");
    const qsizetype fim = xml.indexOf("</NFe>");
    return inicio < 0 || fim < 0 ? QByteArray() : xml.mid(inicio, fim + 6 - inicio);
}

} // namespace tavil::test::nfce
