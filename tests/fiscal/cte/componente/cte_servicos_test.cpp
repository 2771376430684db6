// The CT-e component's service look-up over a test services file and over the built-in table made from
// the reference data, the schema names and the configuration.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include "cte_componente_apoio.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/enums/state_codes.h"
#include "platform/ini/ini_file.h"

using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_componente;

namespace {

// Each section sets up one situation of the look-up. CTe_SC_P holds an empty key and
// RecepcaoEventoAN, whose name merely begins like RecepcaoEvento, so a loose match would show.
// CTe_SP_P has an empty address and no Usar to continue with. CTe_RO_P and CTe_RR_P point at each
// other. CTeOS_MG_H has its own QR-code address but takes the rest from CTe_MG_H. The addresses
// are only compared as text.
const QString kTabelaTeste = QStringLiteral(R"([CTe_SC_P]
CTeConsultaCadastro_3.00=
RecepcaoEventoAN_3.00=https://sc.example/ws/RecepcaoEventoAN.asmx
Usar=CTe_SVRS_P

[CTe_AC_P]
CTeConsultaCadastro_3.00=
Usar=CTe_SVRS_P

[CTe_SVRS_P]
RecepcaoEvento_3.00=https://svrs.example/ws/cterecepcaoevento/CTeRecepcaoEvento.asmx
RecepcaoEvento_4.00=https://svrs.example/ws/CTeRecepcaoEventoV4/CTeRecepcaoEventoV4.asmx
CTeRecepcao_3.00=https://svrs.example/ws/cterecepcao/CTeRecepcao.asmx
CTeStatusServico_3.00=https://svrs.example/ws/ctestatusservico/CTeStatusServico.asmx
CTeStatusServico_4.00=https://svrs.example/ws/CTeStatusServicoV4/CTeStatusServicoV4.asmx
CTeConsultaProtocolo_4.00=https://svrs.example/ws/CTeConsultaV4/CTeConsultaV4.asmx
URL-QRCode=https://svrs.example/cte/qrCode
URL-ConsultaCTe=https://svrs.example/CTE/Consulta

[CTe_SVC-RS_H]
CTeStatusServico_3.00=https://svc-rs.example/ws/ctestatusservico/CTeStatusServico.asmx

[CTe_SP_P]
CTeRecepcaoSinc_3.00=
CTeStatusServico_3.00=https://sp.example/ws/CTeStatusServico.asmx
URL-QRCode=https://sp.example/CTeConsulta/qrCode?origem=cte

[CTe_SP_H]
CTeStatusServico_3.00=https://sp-h.example/ws/CTeStatusServico.asmx
URL-QRCode=https://sp-h.example/CTeConsulta/qrCode

[CTe_MG_H]
CTeStatusServico_3.00=https://mg-h.example/ws/CTeStatusServico
URL-QRCode=https://mg-h.example/portalcte/qrcode.xhtml?

[CTeOS_MG_H]
URL-QRCode=https://mg-h.example/portalcteos/qrcode.xhtml
Usar=CTe_MG_H

[CTe_RO_P]
Usar=CTe_RR_P

[CTe_RR_P]
Usar=CTe_RO_P
)");

// No server is involved: the tests resolve addresses, names and folders and compare the results.
class CTeServicos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The look-up reads this folder too, because the version it returns is limited by the
        // schemas found there; without schemas it raises an error.
        cte.Configuracoes().Dados.Arquivos.PathSchemas = pastaSchemasCTe();
        cte.Configuracoes().Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("docs"));
        usaTabela(cte, dir.path(), kTabelaTeste);
    }

    // Sets together the values that choose a section and key: model, place and environment form
    // the section, as in CTe_SP_P, and the version ends the key, as in CTeStatusServico_3.00. The
    // emission form may replace the state by a contingency place.
    void configura(const QString &uf, TfscTipoAmbiente ambiente, TVersaoCTe versao,
                   TModeloCTe modelo = TModeloCTe::moCTe, TfscTipoEmissao forma = TfscTipoEmissao::teNormal)
    {
        TConfiguracoesCTe &c = cte.Configuracoes();
        c.SetUF(uf);
        c.Dados.WebServices.Ambiente = ambiente;
        c.GeralCTe.VersaoDF = versao;
        c.GeralCTe.SetModeloDF(modelo);
        c.Dados.Geral.FormaEmissao = forma;
    }

    QTemporaryDir dir;
    TFscCTe cte;
};

// A row expects either an address with its version or an error. When erro is not empty, url and
// versaoLida are not looked at.
struct CasoBusca
{
    const char *nome;
    const char *uf;
    TfscTipoAmbiente ambiente;
    TVersaoCTe versao;
    TModeloCTe modelo;
    TfscTipoEmissao forma;
    int codigoUF; // 0: the state's own
    TLayOutCTe layout;
    const char *url;   // expected address, or empty when an error is expected
    double versaoLida; // expected version
    const char *erro;  // expected error text
};

TEST_F(CTeServicos, BuscaDoServicoPorModeloLugarAmbienteEVersao)
{
    using A = TfscTipoAmbiente;
    using V = TVersaoCTe;
    using M = TModeloCTe;
    using E = TfscTipoEmissao;
    using L = TLayOutCTe;
    // Example of a redirect: for AC in 4.00, CTe_AC_P has no CTeStatusServico, so Usar leads to
    // CTe_SVRS_P, where CTeStatusServico_4.00 is found. For CTeRecepcao in 4.00, neither SC nor
    // SVRS has a 4.00 key, so the search falls back to CTeRecepcao_3.00 and reports version 3.0.
    // An address that stays empty with no Usar to follow is an error, and so is a chain that
    // returns to a section already visited.
    const CasoBusca casos[] = {
        {"SC produção 3.00 lê o evento do SVRS depois de não achá-lo em CTe_SC_P", "SC", A::taProducao,
         V::ve300, M::moCTe, E::teNormal, 0, L::LayCTeEvento,
         "https://svrs.example/ws/cterecepcaoevento/CTeRecepcaoEvento.asmx", 3.0, ""},
        {"AC 4.00 segue Usar", "AC", A::taProducao, V::ve400, M::moCTe, E::teNormal, 0,
         L::LayCTeStatusServico, "https://svrs.example/ws/CTeStatusServicoV4/CTeStatusServicoV4.asmx", 4.0,
         ""},
        {"4.00 pedida onde só há 3.00 dá a 3.00", "SC", A::taProducao, V::ve400, M::moCTe, E::teNormal, 0,
         L::LayCTeRecepcao, "https://svrs.example/ws/cterecepcao/CTeRecepcao.asmx", 3.0, ""},
        {"teDPEC com o estado 35 lê CTe_SVC-RS", "SP", A::taHomologacao, V::ve300, M::moCTe, E::teDPEC, 0,
         L::LayCTeStatusServico, "https://svc-rs.example/ws/ctestatusservico/CTeStatusServico.asmx", 3.0, ""},
        {"teDPEC com 99 deixa o lugar vazio", "SP", A::taHomologacao, V::ve300, M::moCTe, E::teDPEC, 99,
         L::LayCTeStatusServico, "", 0, "UF não pode ser vazia"},
        {"teSVCAN não tem seção", "SP", A::taHomologacao, V::ve300, M::moCTe, E::teSVCAN, 0,
         L::LayCTeStatusServico, "", 0,
         "Sessão \"CTe_SVC-AN_H\", não encontrada no arquivo \"FscCTeServicos\""},
        {"CTeRecepcaoSinc_3.00 vazio em SP sem Usar", "SP", A::taProducao, V::ve300, M::moCTe, E::teNormal, 0,
         L::LayCTeRecepcaoSinc, "", 0,
         "URL para o serviço \"CTeRecepcaoSinc\" não encontrada na sessão \"CTe_SP_P\" no arquivo "
         "\"FscCTeServicos\""},
        {"Usar circular", "RO", A::taProducao, V::ve300, M::moCTe, E::teNormal, 0, L::LayCTeStatusServico, "",
         0, "Redirecionamento circular detectado: Sessão \"CTe_RO_P\" no arquivo \"FscCTeServicos\""},
        {"CTeOS_MG_H: o status pela seção CTe_MG_H", "MG", A::taHomologacao, V::ve300, M::moCTeOS,
         E::teNormal, 0, L::LayCTeStatusServico, "https://mg-h.example/ws/CTeStatusServico", 3.0, ""},
    };
    for (const CasoBusca &c : casos) {
        SCOPED_TRACE(c.nome);
        configura(QString::fromLatin1(c.uf), c.ambiente, c.versao, c.modelo, c.forma);
        // Comes after configura, because SetUF sets the code to that of the state and would
        // overwrite this value. The next round's SetUF puts a valid code back.
        if (c.codigoUF)
            cte.Configuracoes().Dados.WebServices.UFCodigo = c.codigoUF;
        // Declared inside the loop, so a result left by an earlier row cannot satisfy a later one.
        double versao = 0;
        QString url;
        const QString erro = erroDe([&] { cte.LerServicoDeParams(c.layout, versao, url); });
        // A row without an error expects the empty text, so this line also proves that the
        // successful look-ups raised nothing. The messages hold accented letters and need UTF-8,
        // whereas the addresses are plain ASCII.
        EXPECT_EQ(erro, QString::fromUtf8(c.erro));
        if (*c.erro == 0) {
            EXPECT_EQ(url, QString::fromLatin1(c.url));
            EXPECT_DOUBLE_EQ(versao, c.versaoLida);
        }
    }
    // CTeOS_MG_H answers its own QR-code key; the CT-e section has another.
    EXPECT_EQ(cte.LerURLDeParams(QStringLiteral("CTeOS"), QStringLiteral("MG"),
                                 TfscTipoAmbiente::taHomologacao, QStringLiteral("URL-QRCode"), 0),
              QStringLiteral("https://mg-h.example/portalcteos/qrcode.xhtml"));
    // Version 0 asks for a key with no version suffix, here plain URL-QRCode. Usar is followed
    // only for what a section lacks, which is why the CT-e OS address above differs from this one.
    EXPECT_EQ(cte.LerURLDeParams(QStringLiteral("CTe"), QStringLiteral("MG"), TfscTipoAmbiente::taHomologacao,
                                 QStringLiteral("URL-QRCode"), 0),
              QStringLiteral("https://mg-h.example/portalcte/qrcode.xhtml?"));
}

TEST_F(CTeServicos, VersaoEstreitadaPelosSchemasDaPasta)
{
    configura(QStringLiteral("AC"), TfscTipoAmbiente::taProducao, TVersaoCTe::ve400);
    // The real 4.00 package holds consStatServCTe_v4.00.xsd: 4.00 stays.
    double versao = 0;
    QString url;
    // versao and url are both filled by the call; the version reported may be lower than the one
    // configured.
    cte.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
    EXPECT_DOUBLE_EQ(versao, 4.0);
    EXPECT_EQ(cte.LerVersaoDeParams(TLayOutCTe::LayCTeStatusServico), QStringLiteral("4.00"));
    // The file name is the service's schema name, "_v" and the version with two decimals:
    // consStatServCTe and 4.0 give consStatServCTe_v4.00.xsd.
    EXPECT_EQ(cte.GerarNomeArqSchema(TLayOutCTe::LayCTeStatusServico, 4.0),
              pastaSchemasCTe() + QStringLiteral("consStatServCTe_v4.00.xsd"));
    EXPECT_EQ(cte.GerarNomeArqSchema(TLayOutCTe::LayCTeRecepcao, 4.0),
              pastaSchemasCTe() + QStringLiteral("cte_v4.00.xsd"));
    EXPECT_EQ(cte.GerarNomeArqSchema(TLayOutCTe::LayCTeRecepcaoOS, 4.0),
              pastaSchemasCTe() + QStringLiteral("cteOS_v4.00.xsd"));
    // The QR-code address has no message to validate, so an empty name comes back instead of a
    // path to a file that does not exist.
    EXPECT_EQ(cte.GerarNomeArqSchema(TLayOutCTe::LayCTeURLQRCode, 4.0), QString());

    // A folder whose newest status schema is 3.00 narrows the 4.00 key to 3.00.
    const QString pasta = dir.filePath(QStringLiteral("schemas300"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The content is still the 4.00 schema; the version is taken from the file name, so a renamed
    // copy is enough to stand for a 3.00 package.
    ASSERT_TRUE(QFile::copy(pastaSchemasCTe() + QStringLiteral("consStatServCTe_v4.00.xsd"),
                            pasta + QStringLiteral("/consStatServCTe_v3.00.xsd")));
    cte.Configuracoes().Dados.Arquivos.PathSchemas = pasta;
    cte.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
    // Only the reported version is narrowed. The address checked next is still the one under the
    // 4.00 key, so the key is chosen from the configured version and not from the narrowed one.
    EXPECT_DOUBLE_EQ(versao, 3.0);
    EXPECT_EQ(url, QStringLiteral("https://svrs.example/ws/CTeStatusServicoV4/CTeStatusServicoV4.asmx"));

    // A folder that exists but is empty, which separates "no schema found" from a folder that is
    // missing.
    const QString vazia = dir.filePath(QStringLiteral("vazia"));
    ASSERT_TRUE(QDir().mkpath(vazia));
    cte.Configuracoes().Dados.Arquivos.PathSchemas = vazia;
    // The folder was configured without a final separator and the message shows it with one. The
    // text also tells the user how to install the packages, so a change to the setup command has
    // to be made here too.
    EXPECT_EQ(
        erroDe([&] { cte.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url); }),
        QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + vazia + QLatin1Char('/') +
            QStringLiteral("\r\nPara instalar os pacotes de schemas NF-e, NFC-e e CT-e, execute: tavil-setup "
                           "PASTA_DE_DADOS --schemas PASTA_DOS_PACOTES (\"make run\" já o faz)."));
}

TEST_F(CTeServicos, NomesDeSchemaEModal)
{
    // The modal is recognised by the element directly inside infModal, whatever surrounds it.
    const QString rodo =
        QStringLiteral("<CTe><infCte><infCTeNorm><infModal versaoModal=\"4.00\"><rodo><RNTRC>1"
                       "</RNTRC></rodo></infModal></infCTeNorm></infCte></CTe>");
    EXPECT_EQ(TFscCTe::IdentificaSchemaModal(rodo), TSchemaCTe::schcteModalRodoviario);
    // The blank before aquav must be skipped; taking the first node instead of the first element
    // would find text.
    EXPECT_EQ(TFscCTe::IdentificaSchemaModal(QStringLiteral("<a><infModal> <aquav/></infModal></a>")),
              TSchemaCTe::schcteModalAquaviario);
    // rodoOS begins with rodo, so the whole element name has to be compared.
    EXPECT_EQ(TFscCTe::IdentificaSchemaModal(QStringLiteral("<a><infModal><rodoOS/></infModal></a>")),
              TSchemaCTe::schcteModalRodoviarioOS);
    EXPECT_EQ(TFscCTe::IdentificaSchemaModal(QStringLiteral("<a><infModal/></a>")), TSchemaCTe::schErro);
    // A rodo element outside infModal does not count as the modal.
    EXPECT_EQ(TFscCTe::IdentificaSchemaModal(QStringLiteral("<a>texto com <rodo> sem infModal</a>")),
              TSchemaCTe::schErro);
    // Text that breaks off before infModal is closed gives schErro, although rodo directly follows
    // it.
    EXPECT_EQ(TFscCTe::IdentificaSchemaModal(QStringLiteral("<infModal><rodo>")), TSchemaCTe::schErro);
    EXPECT_EQ(cte.GerarNomeArqSchemaModal(rodo, 4.0),
              pastaSchemasCTe() + QStringLiteral("cteModalRodoviario_v4.00.xsd"));
    // Version 0 yields an empty name even though the modal is recognised.
    EXPECT_EQ(cte.GerarNomeArqSchemaModal(rodo, 0), QString());
    EXPECT_EQ(cte.GerarNomeArqSchemaEvento(TSchemaCTe::schevPrestDesacordo, 4.0),
              pastaSchemasCTe() + QStringLiteral("evPrestDesacordo_v4.00.xsd"));
    EXPECT_EQ(cte.NomeSchemaDoServico(QStringLiteral("URL-QRCode")), QString());
    EXPECT_EQ(cte.NomeSchemaDoServico(QStringLiteral("RecepcaoEvento")), QStringLiteral("EventoCTe"));
    // An unknown service is answered like one without a schema, with an empty name and no error.
    EXPECT_EQ(cte.NomeSchemaDoServico(QStringLiteral("Desconhecido")), QString());
}

TEST_F(CTeServicos, ModeloLugarEStatus)
{
    // Read before any model is set, so this is the name for the default model. It is the first
    // part of a section name, as in CTeOS_MG_H.
    EXPECT_EQ(cte.GetNomeModeloDFe(), QStringLiteral("CTe"));
    cte.Configuracoes().GeralCTe.SetModeloDF(TModeloCTe::moCTeOS);
    EXPECT_EQ(cte.GetNomeModeloDFe(), QStringLiteral("CTeOS"));
    cte.Configuracoes().GeralCTe.SetModeloDF(TModeloCTe::moGTVe);
    EXPECT_EQ(cte.GetNomeModeloDFe(), QStringLiteral("GTVe"));
    // Asked while GTVe is the configured model: the namespace does not change with the model.
    EXPECT_EQ(cte.GetNameSpaceURI(), QStringLiteral("http://www.portalfiscal.inf.br/cte"));

    // For teDPEC the place depends on the state code: 26 and 51 go to SVC-RS, while 11, 43 and 53
    // go to SVC-SP. Codes 18, 30 and 99 belong to no state and give an empty place, which the
    // look-up reports as "UF não pode ser vazia". The other emission forms name their place
    // directly.
    struct
    {
        TfscTipoEmissao forma;
        int codigo;
        const char *lugar;
    } const lugares[] = {
        {TfscTipoEmissao::teNormal, 35, "SP"},    {TfscTipoEmissao::teSVCSP, 35, "SVC-SP"},
        {TfscTipoEmissao::teSVCRS, 35, "SVC-RS"}, {TfscTipoEmissao::teSVCAN, 35, "SVC-AN"},
        {TfscTipoEmissao::teDPEC, 26, "SVC-RS"},  {TfscTipoEmissao::teDPEC, 51, "SVC-RS"},
        {TfscTipoEmissao::teDPEC, 11, "SVC-SP"},  {TfscTipoEmissao::teDPEC, 43, "SVC-SP"},
        {TfscTipoEmissao::teDPEC, 53, "SVC-SP"},  {TfscTipoEmissao::teDPEC, 18, ""},
        {TfscTipoEmissao::teDPEC, 30, ""},        {TfscTipoEmissao::teDPEC, 99, ""},
    };
    for (const auto &l : lugares) {
        SCOPED_TRACE(l.codigo);
        cte.Configuracoes().Dados.Geral.FormaEmissao = l.forma;
        // Written straight into the field instead of through SetUF, since some of these codes have
        // no state abbreviation to pass.
        cte.Configuracoes().Dados.WebServices.UFCodigo = l.codigo;
        EXPECT_EQ(cte.UFFormaEmissao(), QString::fromLatin1(l.lugar));
    }

    for (int c : {100, 150})
        EXPECT_TRUE(TFscCTe::cStatConfirmado(c));
    // 101 is tested in all three groups: it counts as cancelled, but neither as confirmed nor as
    // processed.
    for (int c : {101, 110, 135})
        EXPECT_FALSE(TFscCTe::cStatConfirmado(c));
    // Processed is wider than confirmed: 110 belongs here but not among the confirmed codes above.
    for (int c : {100, 110, 150, 301, 302})
        EXPECT_TRUE(TFscCTe::cStatProcessado(c));
    for (int c : {101, 204})
        EXPECT_FALSE(TFscCTe::cStatProcessado(c));
    for (int c : {101, 151, 155})
        EXPECT_TRUE(TFscCTe::cStatCancelado(c));
    EXPECT_FALSE(TFscCTe::cStatCancelado(100));

    int mudancas = 0;
    // Counts notifications: idle to stCTeStatusServico is the first, setting the same status again
    // gives none, and the return to idle is the second.
    cte.OnStatusChange = [&mudancas] { ++mudancas; };
    cte.SetStatus(TStatusFscCTe::stCTeStatusServico);
    cte.SetStatus(TStatusFscCTe::stCTeStatusServico);
    cte.SetStatus(TStatusFscCTe::stCTeIdle);
    EXPECT_EQ(mudancas, 2);
    EXPECT_EQ(cte.Status(), TStatusFscCTe::stCTeIdle);
}

TEST_F(CTeServicos, URLDoQRCodeEDaConsulta)
{
    // The key has 44 digits and begins with 35, the code of São Paulo.
    const QString chave = QStringLiteral("35240311222333000181570010000001231000012340");
    // The "CTe" in front of the key, as in a document's Id, must not reach the address. The
    // configured address already has a query, so the key is joined with "&".
    EXPECT_EQ(cte.GetURLQRCode(35, TfscTipoAmbiente::taProducao, TfscTipoEmissao::teNormal,
                               QStringLiteral("CTe") + chave, 4.0),
              QStringLiteral("https://sp.example/CTeConsulta/qrCode?origem=cte&chCTe=") + chave +
                  QStringLiteral("&tpAmb=1"));
    // This address has no query yet, so "?" is added before chCTe; the key without its prefix
    // gives the same form. tpAmb is 2 for the test environment and 1 for production.
    EXPECT_EQ(cte.GetURLQRCode(35, TfscTipoAmbiente::taHomologacao, TfscTipoEmissao::teNormal, chave, 4.0),
              QStringLiteral("https://sp-h.example/CTeConsulta/qrCode?chCTe=") + chave +
                  QStringLiteral("&tpAmb=2"));
    // Always the CT-e section, whatever the configured model.
    cte.Configuracoes().GeralCTe.SetModeloDF(TModeloCTe::moCTeOS);
    // CTeOS_MG_H has a different QR-code address, so a look-up that followed the configured model
    // would be noticed here.
    EXPECT_EQ(cte.GetURLQRCode(31, TfscTipoAmbiente::taHomologacao, TfscTipoEmissao::teNormal, chave, 4.0),
              QStringLiteral("https://mg-h.example/portalcte/qrcode.xhtml?chCTe=") + chave + // no second "?"

                  QStringLiteral("&tpAmb=2"));
    cte.Configuracoes().SetUF(QStringLiteral("SC"));
    // Code 42 is SC, whose section has no URL-ConsultaCTe; the address comes from CTe_SVRS_P
    // through Usar.
    EXPECT_EQ(cte.GetURLConsulta(42, TfscTipoAmbiente::taProducao, 4.0),
              QStringLiteral("https://svrs.example/CTE/Consulta"));
}

// The built-in table: every row of the reference data reachable through its section and key, and through
// each state the authority serves.
TEST_F(CTeServicos, TabelaEmbutidaAlcancaCadaLinhaDosDados)
{
    usaTabelaEmbutida(cte, dir.path());
    QFile csv(QStringLiteral(TAVIL_SHARED_DIR "/data/cte_webservices.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    QFile aut(QStringLiteral(TAVIL_SHARED_DIR "/data/cte_autorizadores.csv"));
    ASSERT_TRUE(aut.open(QIODevice::ReadOnly));
    QList<QStringList> autorizadores;
    QTextStream ta(&aut);
    // Drops the line of column names, which would otherwise be taken for a state.
    ta.readLine();
    while (!ta.atEnd())
        autorizadores << ta.readLine().split(QLatin1Char(','));
    // The 26 states and the Federal District. The count matters because the inner loop below would
    // simply check nothing if this list came out short or empty.
    ASSERT_EQ(autorizadores.size(), 27);

    // Turns the authority names of the data into those used in section names; for example SVSP
    // becomes SP, as São Paulo's own service also serves other states. Other names pass unchanged.
    const auto lugar = [](const QString &a) {
        if (a == QLatin1String("SVCRS"))
            return QStringLiteral("SVC-RS");
        if (a == QLatin1String("SVCSP"))
            return QStringLiteral("SVC-SP");
        if (a == QLatin1String("SVSP"))
            return QStringLiteral("SP");
        return a;
    };
    QTextStream t(&csv);
    t.readLine();
    int linhas = 0;
    while (!t.atEnd()) {
        const QStringList c = t.readLine().split(QLatin1Char(','));
        // The seventh column is read below, so shorter lines are left out; they are not counted
        // either, and the total at the end would show a row lost this way.
        if (c.size() < 7)
            continue;
        ++linhas;
        SCOPED_TRACE(c.join(QLatin1Char(',')).toStdString());
        const QString modelo = c[1] == QLatin1String("67") ? QStringLiteral("CTeOS") : QStringLiteral("CTe");
        const TfscTipoAmbiente amb =
            c[2] == QLatin1String("1") ? TfscTipoAmbiente::taProducao : TfscTipoAmbiente::taHomologacao;
        // The data and the table name some services differently, so the name is translated in the
        // branches below before the key is looked up.
        QString servico = c[3];
        double versao = c[6].toDouble();
        if (servico == QLatin1String("QRCode")) {
            servico = QStringLiteral("URL-QRCode");
            // The QR-code key has no version suffix, so the version of the row must not be used to
            // build it.
            versao = 0;
        } else if (servico == QLatin1String("CteRecepcao")) {
            // One name in the data stands for two services: model 67 has its own reception key,
            // and the others use the synchronous one.
            servico = modelo == QLatin1String("CTeOS") ? QStringLiteral("CTeRecepcaoOS")
                                                       : QStringLiteral("CTeRecepcaoSinc");
        } else if (servico == QLatin1String("CteRecepcaoEvento")) {
            servico = QStringLiteral("RecepcaoEvento");
        } else {
            // Only a leading "Cte" changes: CteStatusServico becomes CTeStatusServico. The anchor
            // leaves the rest of the name alone.
            servico.replace(QRegularExpression(QStringLiteral("^Cte")), QStringLiteral("CTe"));
        }
        // A row of SVRS for model 57 in production gives CTe_SVRS_P.
        const QString secao = modelo + QLatin1Char('_') + lugar(c[0]) + QLatin1Char('_') +
                              (amb == TfscTipoAmbiente::taProducao ? QLatin1Char('P') : QLatin1Char('H'));
        // A copy, because the call takes the version by reference and may change it, while versao
        // is needed unchanged for the look-ups by state below.
        double v = versao;
        QString url;
        cte.LerServicoChaveDeParams(secao, servico, v, url);
        EXPECT_EQ(url, c[4]) << secao.toStdString();
        // Through every state the authority serves for the model.
        for (const QStringList &a : autorizadores) {
            // The fourth column names the authority for the CT-e OS and the third the one for the
            // CT-e. Both sides go through lugar, so SVSP and SP count as the same place.
            if (lugar(a[c[1] == QLatin1String("67") ? 3 : 2]) != lugar(c[0]))
                continue;
            // The same address must be reached from the state's own section, which checks the
            // redirects that the direct look-up above does not use.
            EXPECT_EQ(cte.LerURLDeParams(modelo, a[0], amb, servico, versao), c[4]) << a[0].toStdString();
        }
    }
    // Ensures the loop really went over the whole data: an empty or shortened file would otherwise
    // pass with nothing compared.
    EXPECT_EQ(linhas, 224);
    // GTV-e has no rows of its own: its sections continue in the CT-e ones.
    EXPECT_EQ(cte.LerURLDeParams(QStringLiteral("GTVe"), QStringLiteral("PE"), TfscTipoAmbiente::taProducao,
                                 QStringLiteral("CTeStatusServico"), 4.0),
              cte.LerURLDeParams(QStringLiteral("CTe"), QStringLiteral("SP"), TfscTipoAmbiente::taProducao,
                                 QStringLiteral("CTeStatusServico"), 4.0));
    // No 3.00 rows: a 3.00 service comes only from an override file.
    EXPECT_TRUE(erroDe([&] {
                    (void)cte.LerURLDeParams(QStringLiteral("CTe"), QStringLiteral("SP"),
                                             TfscTipoAmbiente::taProducao, QStringLiteral("CTeStatusServico"),
                                             3.0);
                }).startsWith(QStringLiteral("URL para o serviço \"CTeStatusServico\"")));
}

TEST_F(CTeServicos, ArquivoDeServicosSubstituiATabelaEmbutida)
{
    usaTabelaEmbutida(cte, dir.path());
    configura(QStringLiteral("SP"), TfscTipoAmbiente::taProducao, TVersaoCTe::ve400);
    double versao = 0;
    QString url;
    cte.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://nfe.fazenda.sp.gov.br/CTeWS/WS/CTeStatusServicoV4.asmx"));
    // Same service, state and version as before, so only the file can account for the new address.
    usaTabela(cte, dir.path(),
              QStringLiteral("[CTe_SP_P]\nCTeStatusServico_4.00=https://local.example/status\n"));
    cte.LerServicoDeParams(TLayOutCTe::LayCTeStatusServico, versao, url);
    EXPECT_EQ(url, QStringLiteral("https://local.example/status"));
    // The file replaces the table as a whole: a service it does not list is an error, with no
    // return to the built-in address.
    EXPECT_TRUE(erroDe([&] {
                    cte.LerServicoDeParams(TLayOutCTe::LayCTeConsulta, versao, url);
                }).startsWith(QStringLiteral("URL para o serviço \"CTeConsultaProtocolo\"")));
    EXPECT_EQ(cte.Config().WebServices.ResourceName, QStringLiteral("FscCTeServicos"));
}

// ---- Configuration

TEST(CTeConfiguracao, PadroesEModelo)
{
    TFscCTe cte;
    TConfiguracoesCTe &c = cte.Configuracoes();
    EXPECT_EQ(c.GeralCTe.ModeloDF(), TModeloCTe::moCTe);
    EXPECT_EQ(c.GeralCTe.ModeloDFCodigo(), 57);
    // The default is 3.00, so a test that needs 4.00 has to set it.
    EXPECT_EQ(c.GeralCTe.VersaoDF, TVersaoCTe::ve300);
    EXPECT_EQ(c.SessaoIni, QStringLiteral("CTe"));
    EXPECT_EQ(c.WebServices.ResourceName, QStringLiteral("FscCTeServicos"));
    // The file name follows the resource name, with the .ini ending.
    EXPECT_TRUE(c.IniServicos().endsWith(QStringLiteral("FscCTeServicos.ini")));
    EXPECT_FALSE(c.ArquivosCTe.EmissaoPathCTe);
    EXPECT_FALSE(c.ArquivosCTe.SalvarApenasCTeProcessados);
    c.GeralCTe.SetModeloDF(TModeloCTe::moCTeOS);
    EXPECT_EQ(c.GeralCTe.ModeloDFCodigo(), 67);
    c.GeralCTe.SetModeloDF(TModeloCTe::moGTVe);
    // The fiscal codes 57, 67 and 64 follow from the model chosen through SetModeloDF; they are
    // not the numbers stored in the ini file.
    EXPECT_EQ(c.GeralCTe.ModeloDFCodigo(), 64);
}

TEST(CTeConfiguracao, IniLidoEGravado)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("cte.ini"));
    {
        // The block closes the file, so its content is on disk before IniFile opens it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // ModeloDF holds the position in the enumeration: 2 is read as moCTeOS, whose fiscal code
        // is 67. VersaoDF is left out on purpose for the check of a missing key.
        f.write("[CTe]\nModeloDF=2\nPathCTe=/tmp/cte-docs\nEmissaoPathCTe=1\n");
    }
    TFscCTe cte;
    cte.Configuracoes().PastaChaveINI = dir.path();
    // Differs from the default 3.00, so the later check can tell a value that was kept from one
    // that was reset.
    cte.Configuracoes().GeralCTe.VersaoDF = TVersaoCTe::ve400;
    {
        tavil::platform::IniFile ini(arquivo);
        cte.Configuracoes().LerIni(ini);
    }
    EXPECT_EQ(cte.Configuracoes().GeralCTe.ModeloDF(), TModeloCTe::moCTeOS);
    EXPECT_EQ(cte.Configuracoes().GeralCTe.ModeloDFCodigo(), 67);
    EXPECT_EQ(cte.Configuracoes().GeralCTe.VersaoDF, TVersaoCTe::ve400); // missing key: kept
    EXPECT_EQ(cte.Configuracoes().ArquivosCTe.PathCTe, QStringLiteral("/tmp/cte-docs"));
    EXPECT_TRUE(cte.Configuracoes().ArquivosCTe.EmissaoPathCTe);

    // Written and read back by another component.
    const QString copia = dir.filePath(QStringLiteral("copia.ini"));
    // The default is false, so finding true in the second component proves that the value was
    // written and read.
    cte.Configuracoes().ArquivosCTe.SalvarApenasCTeProcessados = true;
    {
        // The block ends the writer's life before the other component opens the same file.
        tavil::platform::IniFile ini(copia);
        cte.Configuracoes().GravarIni(ini);
    }
    // Starts from the defaults (moCTe, 3.00, both flags off), so the values compared below must
    // come from the file.
    TFscCTe outro;
    outro.Configuracoes().PastaChaveINI = dir.path();
    {
        tavil::platform::IniFile ini(copia);
        outro.Configuracoes().LerIni(ini);
    }
    EXPECT_EQ(outro.Configuracoes().GeralCTe.ModeloDF(), TModeloCTe::moCTeOS);
    EXPECT_EQ(outro.Configuracoes().GeralCTe.VersaoDF, TVersaoCTe::ve400);
    EXPECT_TRUE(outro.Configuracoes().ArquivosCTe.SalvarApenasCTeProcessados);
    EXPECT_TRUE(outro.Configuracoes().ArquivosCTe.EmissaoPathCTe);
    EXPECT_EQ(outro.Configuracoes().ArquivosCTe.PathCTe, QStringLiteral("/tmp/cte-docs"));
}

// The rows try one above the range, one below it and a text that is not a number. The message
// repeats the value as written and gives the allowed range.
TEST(CTeConfiguracao, ModeloOuVersaoForaDaEnumeracaoRecusados)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct
    {
        const char *conteudo;
        const char *erro;
    } const casos[] = {
        {"[CTe]\nModeloDF=3\n", "Valor inválido para ModeloDF na seção [CTe]: \"3\" (use de 0 a 2)."},
        {"[CTe]\nModeloDF=-1\n", "Valor inválido para ModeloDF na seção [CTe]: \"-1\" (use de 0 a 2)."},
        {"[CTe]\nVersaoDF=quatro\n",
         "Valor inválido para VersaoDF na seção [CTe]: \"quatro\" (use de 0 a 2)."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conteudo);
        const QString arquivo = dir.filePath(QStringLiteral("errado.ini"));
        QFile f(arquivo);
        // Each round writes the same file, so it is truncated first; a remainder of a longer text
        // would change the case.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        // Closed before reading, as buffered text might not be on disk yet.
        f.close();
        TFscCTe cte;
        tavil::platform::IniFile ini(arquivo);
        EXPECT_EQ(erroDe([&] { cte.Configuracoes().LerIni(ini); }), QString::fromUtf8(c.erro));
        // The refused value must not be stored, not even partly: the new component still has its
        // default model.
        EXPECT_EQ(cte.Configuracoes().GeralCTe.ModeloDF(), TModeloCTe::moCTe); // nothing changed
    }
}

TEST(CTeConfiguracao, PastasDoCTeEDosEventos)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TFscCTe cte;
    TConfiguracoesCTe &c = cte.Configuracoes();
    c.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("docs"));
    c.Arquivos.PathEvento = dir.filePath(QStringLiteral("LegCTe"));
    c.Arquivos.AdicionarLiteral = true;
    // The folder is made of PathEvento, the literal Evento and a name for the event type.
    const QString evento = c.GetPathEventoCTe(TfscTpEvento::tePrestDesacordo);
    EXPECT_TRUE(evento.endsWith(QStringLiteral("LegCTe/Evento/PrestDesacordo"))) << evento.toStdString();
    // The test has not created this folder, so the call that returns the path also creates it.
    EXPECT_TRUE(QDir(evento).exists());
    EXPECT_TRUE(c.GetPathEventoCTe(TfscTpEvento::teCancelamento).endsWith(QStringLiteral("/Cancelamento")));

    c.ArquivosCTe.PathCTe = dir.filePath(QStringLiteral("cte"));
    // The last argument is the fiscal code of the model, which decides the literal: 57 gives CTe
    // and 67 gives CTeOS. The three empty arguments leave the other parts at their defaults.
    EXPECT_TRUE(c.GetPathCTe({}, {}, {}, 57).endsWith(QStringLiteral("cte/CTe")));
    EXPECT_TRUE(c.GetPathCTe({}, {}, {}, 67).endsWith(QStringLiteral("cte/CTeOS")));
    EXPECT_TRUE(c.GetPathInuCTe().endsWith(QStringLiteral("/Inu")));

    // With the model word too (the literal is not repeated after it); a code outside the models gets
    // neither.
    TFscCTe outro;
    TConfiguracoesCTe &o = outro.Configuracoes();
    o.ArquivosCTe.PathCTe = dir.filePath(QStringLiteral("cte2"));
    // With both options on, the model word and the literal would be the same folder name; cte2/CTe
    // is expected, not cte2/CTe/CTe.
    o.Arquivos.SepararPorModelo = true;
    o.Arquivos.AdicionarLiteral = true;
    EXPECT_TRUE(o.GetPathCTe({}, {}, {}, 57).endsWith(QStringLiteral("cte2/CTe")));
    EXPECT_TRUE(o.GetPathCTe({}, {}, {}, 67).endsWith(QStringLiteral("cte2/CTeOS")));
    const QString sem = o.GetPathCTe({}, {}, {}, 99);
    // Both sides are normalised, so a final separator makes no difference to the comparison.
    EXPECT_EQ(QDir::cleanPath(sem), QDir::cleanPath(dir.filePath(QStringLiteral("cte2"))))
        << sem.toStdString();
    o.GeralCTe.SetModeloDF(TModeloCTe::moGTVe);
    // Code 0 means the configured model, set to the GTV-e just above; this differs from 99, an
    // unknown code, which adds no folder.
    EXPECT_TRUE(o.GetPathCTe({}, {}, {}, 0).endsWith(QStringLiteral("cte2/GTVe")));
}

} // namespace
