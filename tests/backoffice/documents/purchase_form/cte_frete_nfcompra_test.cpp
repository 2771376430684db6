/*
 * Feeds generated CT-e documents to the reader that fills a TCTeFrete, then gives one such result
 * to the routine that finds or registers the carrier as a supplier. The reading tests tell three
 * outcomes apart: refused (lido false, erro filled), read with a warning (lido true, aviso filled)
 * and read without one. Registration works on the shared test connection and asks its question
 * through the recording hook, so an answer has to be set before the call that needs it.
 */
#include <gtest/gtest.h>

#include "backoffice/documents/purchase/rules/cte_frete_nfcompra.h"
#include "compra_form_fixture.h"
#include "cte_frete_fixture.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::purchase_form;
using namespace tavil::test::compra_form;

namespace {

class CTeFreteNFCompra : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The carrier must not be on file when a test starts: a leftover supplier with its CNPJ
        // would be found at once and the question about including it would not appear.
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_FOR_ADICIONAL"), QStringLiteral("TB_FORNECEDOR")});
        hook = test::RecordingMessageHook::install();
    }
    // Passing the schema folder lets a reading report schema deviations as well. A null string
    // becomes an empty byte array, which is how the empty document case below reaches the reader.
    static TCTeFrete Le(const QString &xml)
    {
        return LeCTeFreteBytes(xml.toUtf8(), PastaSchemasCTeTeste());
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
};

TEST_F(CTeFreteNFCompra, CTeAssinadoDaChaveModeloNumeroSerieDataEEmitente)
{
    const TCTeFrete r = Le(CTeTransportadora());
    ASSERT_TRUE(r.lido) << qPrintable(r.erro);
    EXPECT_EQ(r.aviso, QString()) << qPrintable(r.aviso);
    EXPECT_EQ(r.chave, ChaveCTe(QStringLiteral("0")));
    EXPECT_EQ(r.modelo, QStringLiteral("57"));
    EXPECT_EQ(r.numero, 123);
    EXPECT_EQ(r.serie, QStringLiteral("1")); // series 0 is recorded as 1
    // The reference keeps the series as the document has it, 0, although the recorded series
    // becomes 1.
    EXPECT_EQ(r.referencia, QStringLiteral("123/0"));
    EXPECT_EQ(r.emissao, QDate(2024, 3, 5));
    EXPECT_EQ(r.cnpjEmitente, QStringLiteral("11.222.333/0001-81"));
    // The raw value counts ten-thousandths: 1234.56 x 10000 = 12345600.
    EXPECT_EQ(r.valorFrete, platform::Currency::fromRaw(12345600));
    EXPECT_EQ(Le(CTeTransportadora(QStringLiteral("2"))).serie, QStringLiteral("2"));
}

TEST_F(CTeFreteNFCompra, RecusadosOuLidosComAviso)
{
    const QString bom = CTeTransportadora();
    QString doctype = bom;
    // Added after signing, in front of an otherwise good CT-e, so the document type declaration is
    // the only reason left for the refusal.
    doctype.prepend(QStringLiteral("<!DOCTYPE CTe [<!ENTITY x \"y\">]>"));
    // The callback runs before signing, so the signature covers number 124 while the key still
    // holds 000000123. The refusal therefore comes from comparing the key with the body, and the
    // message names the field that differs.
    const QString outraChave = CTeTransportadora(QStringLiteral("0"), [](QString &x) {
        x.replace(QLatin1String("<nCT>123</nCT>"), QLatin1String("<nCT>124</nCT>"));
    });
    for (const QString &xml : {doctype, outraChave, QString()}) {
        const TCTeFrete r = Le(xml);
        EXPECT_FALSE(r.lido);
        EXPECT_FALSE(r.erro.isEmpty());
    }
    EXPECT_TRUE(Le(outraChave).erro.contains(QStringLiteral("(número)"))) << qPrintable(Le(outraChave).erro);

    // Changed after signing, so the signed digest no longer matches. That gives only a warning:
    // the CT-e is still read and the freight is the altered 9234.56, not the signed 1234.56.
    QString adulterado = bom;
    adulterado.replace(QLatin1String("<vRec>1234.56</vRec>"), QLatin1String("<vRec>9234.56</vRec>"));
    const TCTeFrete a = Le(adulterado);
    ASSERT_TRUE(a.lido) << qPrintable(a.erro);
    EXPECT_TRUE(a.aviso.contains(QStringLiteral("assinatura digital não confere"))) << qPrintable(a.aviso);
    EXPECT_EQ(a.valorFrete, platform::Currency::fromRaw(92345600));

    // Here the element is renamed before signing. The signature matches the odd content, and the
    // warning must speak of the schema alone.
    const TCTeFrete s = Le(CTeTransportadora(QStringLiteral("0"), [](QString &x) {
        x.replace(QLatin1String("<xFant>RAPIDA</xFant>"), QLatin1String("<xFantasia>RAPIDA</xFantasia>"));
    }));
    ASSERT_TRUE(s.lido) << qPrintable(s.erro);
    EXPECT_TRUE(s.aviso.contains(QLatin1String("schema"))) << qPrintable(s.aviso);
    EXPECT_FALSE(s.aviso.contains(QLatin1String("assinatura"))) << qPrintable(s.aviso);
}

TEST_F(CTeFreteNFCompra, TransportadoraAchadaOuCadastradaNumaInsercao)
{
    const TCTeFrete cte = Le(CTeTransportadora());
    ASSERT_TRUE(cte.lido);
    // A refusal returns 0 as the supplier id and leaves the carrier unregistered, which is why the
    // second call below can still register it.
    hook->answers = {platform::AnswerNo};
    EXPECT_EQ(CadastraTransportadoraCTe(Conexao(), cte), 0);
    ASSERT_EQ(hook->entries().size(), 1u);
    EXPECT_EQ(hook->entries()[0].text, QStringLiteral("Transportadora não encontrada no cadastro através do "
                                                      "CNPJ.\rDeseja incluí-la automaticamente?"));
    EXPECT_EQ(hook->entries()[0].caption, QStringLiteral("Atenção"));

    hook->answers = {platform::AnswerYes};
    const int id = CadastraTransportadoraCTe(Conexao(), cte);
    ASSERT_GT(id, 0);
    platform::db::Query q(Conexao());
    q.setSql(QStringLiteral("select * from TB_FORNECEDOR where ID_FORNEC = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // Reads from the row the query stands on, so it is valid only after open and while q lives.
    const auto campo = [&](const char *nome) { return q.field(QString::fromLatin1(nome)).asString(); };
    EXPECT_EQ(campo("NOME"), QStringLiteral("TRANSPORTADORA RAPIDA LTDA"));
    EXPECT_EQ(campo("NOME_FANTA"), QStringLiteral("RAPIDA"));
    EXPECT_EQ(campo("CNPJ"), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(campo("INSC_ESTAD"), QStringLiteral("111222333444"));
    EXPECT_EQ(campo("END_CEP"), QStringLiteral("03001000"));
    EXPECT_EQ(campo("END_LOGRAD"), QStringLiteral("RUA DAS CARGAS"));
    EXPECT_EQ(campo("END_BAIRRO"), QStringLiteral("BRAS"));
    EXPECT_EQ(campo("END_NUMERO"), QStringLiteral("100"));
    EXPECT_EQ(campo("DDD_COMER"), QStringLiteral("11"));
    EXPECT_EQ(campo("FONE_COMER"), QStringLiteral("33334444"));
    EXPECT_EQ(campo("STATUS"), QStringLiteral("A"));
    EXPECT_EQ(q.field(QStringLiteral("ID_CIDADE")).asInteger(), 3550308);
    EXPECT_EQ(q.field(QStringLiteral("ID_RAMO")).asInteger(), 34);
    EXPECT_EQ(q.field(QStringLiteral("ID_PAIS")).asInteger(), 1058);
    EXPECT_EQ(campo("OBSERVACAO"),
              QStringLiteral("Cadastro incluído automaticamente, através de arquivo XML (CTe/Série: 123/0"));
    // registered once: the next CT-e finds it without asking
    const std::size_t perguntas = hook->entries().size();
    // No new answer is set for this call; the same id and an unchanged entry count show that the
    // lookup by CNPJ was enough.
    EXPECT_EQ(CadastraTransportadoraCTe(Conexao(), cte), id);
    EXPECT_EQ(hook->entries().size(), perguntas);
}

} // namespace
