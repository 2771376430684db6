// The NF-e of a recorded sale on a real database: a fixture sale (two items, CST 00 and 60, three
// instalments, a carrier and a card payment) becomes a signed document valid in the layout and accepted
// by xmlsec1; its key is stable and stored; refusals show their texts and leave nothing half-written; a
// second station issuing the same document gets a message.
#include "fiscal/issuing/gera_nfe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../../platform/xml/certificado_teste.h"
#include "fiscal/dfe/access_key.h"
#include "fiscal/issuing/chave_nfe.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/xml/schema_validator.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/receivable_codes.h"
#include "shared/routines/text/scramble.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "venda_fixture.h"

using namespace tavil::fiscal;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

namespace {

const qint64 kVenda = 100;

void executa(Connection &c, const QString &sql)
{
    Transaction t(c);
    Query q(c, sql, &t);
    q.execute();
    t.commit();
}

QString valor(Connection &c, const QString &sql)
{
    Transaction t(c);
    Query q(c, sql, &t);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

QString elemento(const QString &xml, const QString &nome)
{
    const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
    const qsizetype i = xml.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype f = xml.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), i);
    return xml.mid(i + abre.size(), f - i - abre.size());
}

class NFeVenda : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pasta = new QTemporaryDir;
        s_cert = new tavil::testes::CertificadoTeste(tavil::testes::GeraCertificadoTeste(s_pasta->path()));
    }
    static void TearDownTestSuite()
    {
        delete s_cert;
        delete s_pasta;
    }

    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        tavil::shared::ConexaoPrincipal = &tdb.connection();
        NumeroSerieCertificado.clear();
        tavil::testes::issuing::PreparaVendaExemplo(tdb, *s_cert);
    }

    static void parametro(const QString &chave, const QString &valor)
    {
        Connection &c = tavil::test::TestDatabase::instance().connection();
        ASSERT_FALSE(tavil::shared::GravaParametro(c, chave, valor, {}, 0, true));
    }

    Connection &conexao() { return tavil::test::TestDatabase::instance().connection(); }
    QString chaveGravada() { return valor(conexao(), "select ID_NFE from TB_NFE where ID_NFVENDA = 100"); }

    static QTemporaryDir *s_pasta;
    static tavil::testes::CertificadoTeste *s_cert;
};

QTemporaryDir *NFeVenda::s_pasta = nullptr;
tavil::testes::CertificadoTeste *NFeVenda::s_cert = nullptr;

} // namespace

TEST_F(NFeVenda, VendaDeExemploViraNFeAssinadaValidaNoSchemaENoXmlsec1)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
    ASSERT_TRUE(gera.Executa()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    const QString chave = gera.Chave();
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(ChaveAcessoValida(chave));
    EXPECT_TRUE(chave.startsWith(QStringLiteral("35250311222333000181550010000001231")));
    const QString xml = gera.XMLAssinado();
    EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe") + chave + QLatin1Char('"')));

    QString erros;
    const QString schema =
        QStringLiteral(TAVIL_SHARED_DIR) + QStringLiteral("/schemas/nfe/PL_009_V4/nfe_v4.00.xsd");
    EXPECT_TRUE(tavil::platform::ValidaSchemaXml(xml, schema, erros)) << qPrintable(erros);
    const QString arquivo = s_pasta->path() + QStringLiteral("/nfe.xml");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
    }
    QString saida;
    EXPECT_TRUE(tavil::testes::VerificaAssinaturaXmlsec1(arquivo, s_cert->arquivoPEM,
                                                         QStringLiteral("infNFe"), &saida))
        << qPrintable(saida);

    // The groups of the fixture.
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC>"
                                    "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS></ICMS00>")))
        << qPrintable(xml);
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>40.00</vBCSTRet>")));
    EXPECT_EQ(elemento(xml, QStringLiteral("vNF")), QStringLiteral("150.00"));
    EXPECT_EQ(xml.count(QStringLiteral("<dup>")), 3);
    EXPECT_TRUE(xml.contains(QStringLiteral("<nDup>001</nDup><dVenc>2025-04-05</dVenc><vDup>50.00</vDup>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<xNome>TRANSPORTADORA TESTE LTDA</xNome>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<placa>ABC1D23</placa>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<tPag>03</tPag><vPag>150.00</vPag><card><tpIntegra>2</tpIntegra>")));
    EXPECT_EQ(elemento(xml, QStringLiteral("idDest")), QStringLiteral("1"));
    EXPECT_EQ(elemento(xml, QStringLiteral("indIEDest")), QStringLiteral("9"));
    // The computed indicator is stored on the sale; the key stays in TB_NFE.
    EXPECT_EQ(valor(conexao(), "select IND_IE_DEST from TB_NFVENDA where ID_NFVENDA = 100"),
              QStringLiteral("9"));
    EXPECT_EQ(chaveGravada(), chave);
    EXPECT_EQ(gera.NumeroLote().size() <= 15, true);
}

TEST_F(NFeVenda, SegundaExecucaoDaAMesmaChave)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    QString primeira;
    {
        TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
        ASSERT_TRUE(gera.Executa());
        primeira = gera.Chave();
    }
    // Even with the stored key cleared, the code is derived again from the same inputs.
    executa(conexao(), "update TB_NFE set ID_NFE = null");
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
    ASSERT_TRUE(gera.Executa());
    EXPECT_EQ(gera.Chave(), primeira);
}

TEST_F(NFeVenda, ChaveAntigaGravadaEReaproveitada)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    // A key of an older program: same issuer, month, model, series, number and emission form.
    const QString corpo = QStringLiteral("3525031122233300018155001000000123187654321");
    int dv = 0;
    ASSERT_TRUE(CalculaDigitoChave(corpo, dv));
    const QString antiga = corpo + QString::number(dv);
    executa(conexao(), QStringLiteral("update TB_NFE set ID_NFE = '%1'").arg(antiga));
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
    ASSERT_TRUE(gera.Executa());
    EXPECT_EQ(gera.Chave(), antiga);
    EXPECT_TRUE(gera.XMLAssinado().contains(QStringLiteral("<cNF>87654321</cNF>")));
}

TEST_F(NFeVenda, ChaveFicaGravadaQuandoUmPassoSeguintePara)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    executa(conexao(), "update TB_EST_PRODUTO set COD_NCM = null where ID_IDENTIFICADOR = 12");
    TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
    EXPECT_FALSE(gera.Executa());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts().front(),
              QStringLiteral("NCM dos produto(s) abaixo não definida: \r12 - REFRIGERANTE 2L\r"));
    auto outra = tavil::test::TestDatabase::instance().connect();
    EXPECT_EQ(valor(*outra, "select ID_NFE from TB_NFE where ID_NFVENDA = 100"), gera.Chave());
    EXPECT_TRUE(ChaveAcessoValida(gera.Chave()));
}

TEST_F(NFeVenda, RecusasComSeusTextos)
{
    struct Caso
    {
        const char *nome;
        QStringList sql;
        QString texto;
    };
    const QList<Caso> casos = {
        {"processada",
         {"update TB_NFE set STATUS = '100'"},
         QStringLiteral("Selecione uma nota fiscal não processada")},
        {"tef_nao_confirmado",
         {"update TB_NFVENDA_FMAPAGTO_NFCE set TRANSACAO_CONFIRMADA = 'N'"},
         QStringLiteral(
             "Essa nota fiscal possui pagamento via TEF vinculado que não foram confirmados. \r\n\r\nUtilize "
             "a opção \"Alterar\" e finalize a nota fiscal informando os pagamentos novamente.")},
        {"csosn_vazio",
         {"update TB_EMITENTE set SIMPLES = 'S'",
          "update TB_PARAMETRO set CONTEUDO = '1' where INFORMACAO = 'EMITENTE_CRT'"},
         QStringLiteral(
             "Seu sistema está configurado como empresa do SIMPLES. Neste caso é necessário, por exigência "
             "da Legislação da NFe que se informe o CSOSN no cadastro dos produtos do estoque \r\rConfira o "
             "campo CSOSN na ficha de cadastro do produto")},
        {"entrega_sem_cep",
         {"insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE) values (2, 'ENTREGA RJ', 3304557)",
          "update TB_NFVENDA set ENDERECO_ENTREGA = 'S', ID_CLIENTE_ENTREGA = 2, IND_IE_DEST = '9'"},
         QStringLiteral("Verifique e cadastre corretamente o endereço de entrega.")},
        {"referencia_sem_chave",
         {"insert into TB_NFV_VINCULO (ID_VINCULO, ID_NFVENDA, MODELO, FINALIDADE) values (1, 100, '55', "
          "'4')"},
         QStringLiteral("Chave inexistente para a NF-e referenciada.")},
        {"scan_fora_da_faixa",
         {"update TB_PARAMETRO set CONTEUDO = '3' where INFORMACAO = 'NFE-EMISSAO'"},
         QStringLiteral("Série fora a faixa permitida, faixa permitida 900 à 999")},
        {"ipi_por_unidade_sem_quantidade",
         {"update TB_NFV_ITEM set CST_IPI = '50', VLR_UNID_IPI = 1, VLR_IPI = 0, QTD_ITEM = 0 where "
          "ID_NFVITEM = 1"},
         QStringLiteral(
             "O item 11 - CADEIRA DE ESCRITORIO tem IPI por unidade com quantidade zero. Verifique a "
             "quantidade do item.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        for (const QString &sql : caso.sql)
            executa(conexao(), sql);
        auto hook = tavil::test::RecordingMessageHook::install();
        TGeraNFe gera(conexao(), kVenda, TfscModeloDF::moNFe, false);
        EXPECT_FALSE(gera.Executa());
        EXPECT_EQ(hook->texts(), QStringList{caso.texto});
        EXPECT_TRUE(gera.XMLAssinado().isEmpty());
    }
}

TEST_F(NFeVenda, SegundaEstacaoRecebeMensagemENadaEGravado)
{
    auto outra = tavil::test::TestDatabase::instance().connect();
    auto hook = tavil::test::RecordingMessageHook::install();
    {
        TTravaEmissaoNFe primeira(conexao(), kVenda);
        ASSERT_TRUE(primeira.obtida());
        EXPECT_EQ(GeraTransmiteNFe(*outra, kVenda, TfscModeloDF::moNFe, false), QString());
        EXPECT_EQ(hook->texts(), QStringList{MensagemEmissaoEmAndamento()});
        EXPECT_TRUE(chaveGravada().isEmpty());
        TTravaEmissaoNFe segunda(*outra, kVenda);
        EXPECT_FALSE(segunda.obtida());
    }
    // Released: the other station goes on.
    hook = tavil::test::RecordingMessageHook::install();
    EXPECT_EQ(GeraTransmiteNFe(*outra, kVenda, TfscModeloDF::moNFe, false), QString());
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(chaveGravada().size(), 44);
}

TEST(CodigoNumerico, OutroSegredoOutroCodigoEMesmoSegredoMesmoCodigo)
{
    const QByteArray a(32, 'a');
    const QByteArray b(32, 'b');
    const int ca = CodigoNumericoDocumento(a, 100, 55, 1, 123);
    EXPECT_EQ(CodigoNumericoDocumento(a, 100, 55, 1, 123), ca);
    EXPECT_NE(CodigoNumericoDocumento(b, 100, 55, 1, 123), ca);
    EXPECT_NE(CodigoNumericoDocumento(a, 101, 55, 1, 123), ca);
    EXPECT_TRUE(CodigoNumericoPermitido(ca, 123, 8));
}

TEST(CodigoNumerico, SegredoCriadoUmaVezPorBanco)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    tdb.emptyTables({"TB_NFE_SEGREDO"});
    const QByteArray s1 = SegredoCodigoNumerico(tdb.connection());
    auto outra = tdb.connect();
    EXPECT_EQ(SegredoCodigoNumerico(*outra), s1);
    EXPECT_EQ(s1.size(), 32);
}

TEST_F(NFeVenda, ErroDeConfiguracaoEMostradoENaoLevantado)
{
    parametro("NFE-CONF_AVANCADA", "1");
    parametro("NFE-LIB_OLD_DEFAULT", "0");
    parametro("NFE-SSL_LIB", "x");
    auto hook = tavil::test::RecordingMessageHook::install();
    EXPECT_EQ(GeraTransmiteNFe(conexao(), kVenda, TfscModeloDF::moNFe, false), QString());
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().front().contains(QStringLiteral("NFE-SSL_LIB")));
    // The lock was released: the document can be issued again at once.
    TTravaEmissaoNFe trava(conexao(), kVenda);
    EXPECT_TRUE(trava.obtida());
}
