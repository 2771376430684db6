// A sale computed by the invoice's tax computation and recorded by its save becomes an NF-e whose totals are
// the sums of its items and whose vNF is what the sale billed: a normal-regime store's CST 00 line of a
// product with a margin (no ST), a CST 10 line of fractional quantity and price with ST, IPI and PIS/COFINS
// 01, a CST 60 line; a Simples store's CSOSN 900 line with ST and FCP-ST beside a CSOSN 102 line. Every
// document passes the tax-authority stand-in's arithmetic rules.
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include "../../backoffice/documents/sale/impostos_fixture.h"
#include "../../platform/xml/certificado_teste.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "fiscal/issuing/gera_nfe.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "standins/sefaz_regras_documento.h"
#include "standins/sefaz_regras_valores.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"
#include "venda_fixture.h"

using namespace tavil;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;
using tavil::test::venda::Nota;
using tavil::test::venda::R;

namespace {

Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void executa(const QString &sql)
{
    Transaction t(conexao());
    Query q(conexao(), sql, &t);
    q.execute();
    t.commit();
}

QString valor(const QString &sql)
{
    Transaction t(conexao());
    Query q(conexao(), sql, &t);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

// The text of the first element `nome` inside the element `dentro` (the whole document when empty).
QString elemento(const QString &xml, const QString &nome, const QString &dentro = QString())
{
    QString texto = xml;
    if (!dentro.isEmpty()) {
        const qsizetype i = xml.indexOf(QLatin1Char('<') + dentro + QLatin1Char('>'));
        const qsizetype f = xml.indexOf(QStringLiteral("</") + dentro + QLatin1Char('>'), i);
        texto = i < 0 ? QString() : xml.mid(i, f - i);
    }
    const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
    const qsizetype i = texto.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype f = texto.indexOf(QStringLiteral("</") + nome + QLatin1Char('>'), i);
    return texto.mid(i + abre.size(), f - i - abre.size());
}

QString dinheiro(Currency v)
{
    return QString::number(double(v.rounded(2).raw()) / Currency::Scale, 'f', 2);
}

// The child rows of the lines, which the fixture sale's explicit line keys would otherwise meet again.
void EsvaziaFilhas()
{
    test::TestDatabase::instance().emptyTables({"TB_NFV_ITEM_ST", "TB_NFV_ITEM_ICMS", "TB_NFV_ITEM_PIS",
                                                "TB_NFV_ITEM_COFINS", "TB_NFV_ITEM_IPI", "TB_NFV_ITEM_FCP",
                                                "TB_NFV_ITEM_COMISSAO", "TB_NFV_ITEM_COMBUSTIVEL",
                                                "TB_NFV_ITEM_OBSERV", "TB_NFVENDA_GEN_ID"});
}

struct Linha
{
    int produto;
    const char *qtd;
    const char *unit;
    const char *cst;   // normal regime
    const char *csosn; // Simples
    const char *cstPisCofins;
    bool st;
};

class NFeDaVendaGravada : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pasta = new QTemporaryDir;
        s_cert = new testes::CertificadoTeste(testes::GeraCertificadoTeste(s_pasta->path()));
    }
    static void TearDownTestSuite()
    {
        delete s_cert;
        delete s_pasta;
    }

    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        EsvaziaFilhas();
        testes::issuing::PreparaVendaExemplo(tdb, *s_cert);
        for (const char *sql : {
                 "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values ('1', "
                 "'55', "
                 "'A', 500)",
                 "update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5102', 'N', 'N')",
                 "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO) values (1, 'VENDA')",
                 "update TB_EST_PRODUTO set CST = '200'",
                 // past the fixture sale's explicit keys, without its payment and receivables
                 "delete from TB_NFVENDA_FMAPAGTO_NFCE",
                 "delete from TB_CONTA_RECEBER",
                 "delete from TB_NFE",
                 "select gen_id(GEN_TB_NFVENDA_ID, 1000), gen_id(GEN_TB_NFV_ITEM_ID, 1000) from RDB$DATABASE",
             })
            executa(QString::fromLatin1(sql));
        ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("CTA_CAIXA"), QStringLiteral("5"), {}));
        ASSERT_FALSE(
            shared::GravaParametro(conexao(), QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("30"), {}));
    }
    void TearDown() override { EsvaziaFilhas(); }

    // The lines computed on the products of `n`, recorded by the save in three instalments; the sale's key.
    int gravaVenda(Nota &n, const std::vector<Linha> &linhas, bool simples)
    {
        using backoffice::sale::TCalculoImpostosNFVenda;
        backoffice::sale::TDadosNFVenda d;
        d.NovaNota();
        auto &cab = d.CDSNFVENDA;
        cab.edit();
        const auto h = [&](const char *c) -> platform::dataset::Field & {
            return cab.fieldByName(QString::fromLatin1(c));
        };
        h("ID_NATOPE").setAsInteger(1);
        h("ID_CLIENTE").setAsInteger(1);
        h("ID_FMAPGTO").setAsInteger(2);
        h("ID_PARCELA").setAsInteger(5);
        h("DT_EMISSAO").setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        h("TIPO_FRETE").setAsString(QStringLiteral("9"));
        h("IND_PRES").setAsString(QStringLiteral("1 - Operação presencial"));
        h("PROD_REV")
            .setAsString(QStringLiteral("N")); // a person who is no contributor buys as a final consumer
        h("NF_SERIE").setAsString(QStringLiteral("1"));
        h("NF_MODELO").setAsString(QStringLiteral("55"));
        for (const auto &[campo, v] : m_cabecalho)
            h(campo).setValue(v);
        cab.post();
        for (const Linha &l : linhas) {
            // The stock row of the product, as the store keeps it (stock 1 of product 11, 2 of 12).
            n.ctx.estoques[l.produto - 10] = n.ctx.produtos[l.produto];
            d.NovaLinha();
            auto &it = d.cdsNFV_Item;
            const auto g = [&](const char *c) -> platform::dataset::Field & {
                return it.fieldByName(QString::fromLatin1(c));
            };
            const Currency qtd = R(l.qtd), unit = R(l.unit);
            g("ID_IDENTIFICADOR").setAsInteger(l.produto);
            g("ID_ESTOQUE").setAsInteger(l.produto - 10);
            g("ID_TIPO_ITEM").setAsInteger(0);
            g("CFOP").setAsString(QStringLiteral("5102"));
            g("CST").setAsString(simples ? QString() : QString::fromLatin1(l.cst));
            g("CSOSN").setAsString(simples ? QString::fromLatin1(l.csosn) : QString());
            g("UNI_MEDIDA").setAsString(QStringLiteral("UN"));
            g("IMP_MANUAL").setAsString(QStringLiteral("N"));
            g("QTD_ITEM").setAsCurrency(qtd);
            g("VLR_UNIT").setAsCurrency(unit);
            g("VLR_TOTPROD").setAsCurrency(qtd.multiplied(unit));
            g("VLR_TOTAL").setAsCurrency(qtd.multiplied(unit));
            g("VLR_DESC").setAsCurrency(Currency());
            g("MVA").setAsCurrency(n.ctx.produtos[l.produto].MVA);
            g("ALIQ_ST_DEST").setAsCurrency(l.st ? R("18") : Currency());
            for (const char *t : {"CST_PIS", "CST_COFINS"})
                g(t).setAsString(QString::fromLatin1(l.cstPisCofins));
            const bool tributa = QByteArray(l.cstPisCofins) == "01";
            g("POR_BC_PIS").setAsCurrency(R("100"));
            g("POR_BC_COFINS").setAsCurrency(R("100"));
            g("POR_PIS").setAsCurrency(tributa ? R("1,65") : Currency());
            g("POR_COFINS").setAsCurrency(tributa ? R("7,6") : Currency());
            it.post();
        }
        d.estado.sEstado = d.estado.ufEmitente = QStringLiteral("SP");
        d.estado.EditCFOP = QStringLiteral("5102");
        d.estado.ComboBoxFrete = QStringLiteral("9-Sem frete");
        d.estado.dblPlanoContas = 7;
        d.estado.NaoContribuinte1 = true;
        d.estado.FEmitente_CRT = simples ? QStringLiteral("1") : QStringLiteral("3");
        const auto r = TCalculoImpostosNFVenda(n.ctx).CalculaImpostos(
            d.LinhasImpostos(), d.CabecalhoImpostos(), d.EstadoImpostos(), 0);
        d.AplicaResultado(r);
        m_linhas = r.linhas;
        m_total = r.cabecalho.VLR_TOTAL;
        // Three instalments of the billed total, the last one with the remainder.
        const Currency parcela = Currency::fromRaw(m_total.raw() / 300 * 100);
        auto &cr = d.CDSCONTA_RECEBER;
        for (int i = 0; i < 3; ++i) {
            cr.append();
            cr.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDate::currentDate().addDays(30 * (i + 1)));
            cr.fieldByName(QStringLiteral("VLR_CTAREC"))
                .setAsCurrency(i < 2 ? parcela : m_total - parcela - parcela);
            cr.post();
        }
        backoffice::sale_save::TContextoGravacaoNFVenda ctx;
        ctx.textoCliente = QStringLiteral("CLIENTE DE TESTE");
        ctx.textoSerieModelo = QStringLiteral("1/55");
        ctx.serie = QStringLiteral("1");
        ctx.modelo = QStringLiteral("55");
        ctx.gfrNatureza = QStringLiteral("F");
        ctx.textoFormaPagamento = QStringLiteral("Boleto");
        ctx.descricaoFormaPagamento = QStringLiteral("Boleto");
        ctx.textoParcelamento = QStringLiteral("3x");
        ctx.nParcelasPlano = 3;
        ctx.textoPlanoContas = QStringLiteral("Vendas");
        ctx.idPlanoContasCarregado = 7;
        ctx.idClienteCarregado = 1;
        ctx.textoNatOperacao = QStringLiteral("VENDA DE MERCADORIA");
        auto hook = test::RecordingMessageHook::install();
        const auto gravada = backoffice::sale_save::FinalizaNFVenda(d, conexao(), ctx);
        EXPECT_TRUE(gravada.ok) << qPrintable(
            gravada.mensagem + hook->texts().join(QLatin1Char('|')) +
            valor(QStringLiteral("select first 1 DESCRICAO from TB_FUNC_AUDITORIA_SIS order by 1 desc")));
        return d.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    }

    // A Simples store (CRT 1) and a sale of it without lines nor products yet.
    static Nota notaDoSimples()
    {
        executa(QStringLiteral("update TB_EMITENTE set SIMPLES = 'S'"));
        EXPECT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("EMITENTE_CRT"), QStringLiteral("1"),
                                            {}, 0, true));
        Nota n;
        n.linhas.clear();
        n.ctx.produtos.clear();
        n.ctx.estoques.clear();
        n.ctx.emitente.SIMPLES = QStringLiteral("S");
        n.ctx.parametros.EMITENTE_CRT = QStringLiteral("1");
        return n;
    }

    QString emite(int id)
    {
        auto hook = test::RecordingMessageHook::install();
        fiscal::TGeraNFe gera(conexao(), id, fiscal::TfscModeloDF::moNFe, false);
        if (!gera.Executa()) {
            ADD_FAILURE() << qPrintable(hook->texts().join(QLatin1Char('\n')));
            return {};
        }
        return gera.XMLAssinado();
    }

    // Every ICMSTot field against the line sums of the computation, vNF against the billed total, and the
    // stand-in's rules.
    void confereTotais(const QString &xml, int id)
    {
        Currency bc, icms, bcSt, st, ipi, pis, cofins, prod, fcpSt;
        for (const auto &l : m_linhas) {
            // A Simples line other than CSOSN 900 keeps no ICMS of its own.
            if (l.CSOSN.isEmpty() || l.CSOSN == QLatin1String("900")) {
                bc += l.VLR_BC_ICMS.rounded(2);
                icms += l.VLR_ICMS.rounded(2);
            }
            bcSt += l.VLR_BC_ICMS_ST.rounded(2);
            st += l.VLR_ICMS_ST.rounded(2);
            ipi += l.VLR_IPI.rounded(2);
            pis += l.VLR_PIS.rounded(2);
            cofins += l.VLR_COFINS.rounded(2);
            prod += l.VLR_TOTAL.rounded(2);
            fcpSt += l.VLR_FCP_ST.rounded(2);
        }
        const QString tot = QStringLiteral("ICMSTot");
        EXPECT_EQ(elemento(xml, QStringLiteral("vBC"), tot), dinheiro(bc));
        EXPECT_EQ(elemento(xml, QStringLiteral("vICMS"), tot), dinheiro(icms));
        EXPECT_EQ(elemento(xml, QStringLiteral("vBCST"), tot), dinheiro(bcSt));
        EXPECT_EQ(elemento(xml, QStringLiteral("vST"), tot), dinheiro(st));
        EXPECT_EQ(elemento(xml, QStringLiteral("vIPI"), tot), dinheiro(ipi));
        EXPECT_EQ(elemento(xml, QStringLiteral("vPIS"), tot), dinheiro(pis));
        EXPECT_EQ(elemento(xml, QStringLiteral("vCOFINS"), tot), dinheiro(cofins));
        EXPECT_EQ(elemento(xml, QStringLiteral("vProd"), tot), dinheiro(prod));
        EXPECT_EQ(elemento(xml, QStringLiteral("vFCPST"), tot), dinheiro(fcpSt));
        // vNF is what the sale billed: its total, its receivables, its billing and its payment.
        const QString vNF = elemento(xml, QStringLiteral("vNF"), tot);
        EXPECT_EQ(vNF, dinheiro(m_total));
        const auto centavos = [](const QString &v) { return QString::number(v.toDouble(), 'f', 2); };
        EXPECT_EQ(vNF,
                  centavos(valor(
                      QStringLiteral("select VLR_TOTAL from TB_NFVENDA where ID_NFVENDA = %1").arg(id))));
        EXPECT_EQ(vNF, centavos(valor(QStringLiteral("select sum(VLR_CTAREC) from TB_CONTA_RECEBER where "
                                                     "DOCUMENTO starting with '000000500'"))));
        EXPECT_EQ(elemento(xml, QStringLiteral("vLiq"), QStringLiteral("fat")), vNF);
        EXPECT_EQ(elemento(xml, QStringLiteral("vPag"), QStringLiteral("pag")), vNF);
        EXPECT_FALSE(xml.contains(QStringLiteral("<tPag>90</tPag>")));
        const auto r = test::RegrasDeValoresNFe(xml.toUtf8());
        EXPECT_EQ(r.cStat, 0) << qPrintable(r.xMotivo);
        const auto d = test::RegrasDoDocumentoNFe(xml.toUtf8());
        EXPECT_EQ(d.cStat, 0) << qPrintable(d.xMotivo);
    }

    std::vector<backoffice::sale::TLinhaImpostos> m_linhas;
    Currency m_total;
    // Header fields typed besides the sale's own (the carrier section's volumes).
    std::vector<std::pair<const char *, QVariant>> m_cabecalho;
    static QTemporaryDir *s_pasta;
    static testes::CertificadoTeste *s_cert;
};

QTemporaryDir *NFeDaVendaGravada::s_pasta = nullptr;
testes::CertificadoTeste *NFeDaVendaGravada::s_cert = nullptr;

} // namespace

TEST_F(NFeDaVendaGravada, RegimeNormalComSTIPIEPisCofinsTotalizaOsItens)
{
    Nota n;
    n.linhas.clear();
    n.ctx.produtos.clear();
    n.ctx.estoques.clear();
    auto &p = n.produto(11);
    p.MVA = R("40");
    p.IPI = R("5");
    p.CST_IPI = QStringLiteral("50");
    n.sincroniza(11);
    n.produto(12);
    const int id = gravaVenda(n,
                              {{11, "3", "10,5", "000", "", "01", true},
                               {11, "1,234", "3,4567", "010", "", "01", true},
                               {12, "2", "4,99", "060", "", "04", false}},
                              false);
    ASSERT_GT(id, 0);
    // The CST 00 line of the product with a margin has no ST; the CST 10 line has; the CST 60 line no own
    // ICMS.
    ASSERT_EQ(m_linhas.size(), 3U);
    EXPECT_EQ(m_linhas[0].VLR_ICMS_ST, Currency());
    EXPECT_GT(m_linhas[1].VLR_ICMS_ST, Currency());
    EXPECT_EQ(m_linhas[2].VLR_ICMS, Currency());
    const QString xml = emite(id);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_NE(elemento(xml, QStringLiteral("vICMS"), QStringLiteral("ICMSTot")), QStringLiteral("0.00"));
    EXPECT_NE(elemento(xml, QStringLiteral("vST"), QStringLiteral("ICMSTot")), QStringLiteral("0.00"));
    EXPECT_NE(elemento(xml, QStringLiteral("vIPI"), QStringLiteral("ICMSTot")), QStringLiteral("0.00"));
    // The lines' PIS and COFINS go out as they were recorded (CST 01), and the IPI in its group.
    EXPECT_TRUE(xml.contains(QStringLiteral("<PISAliq><CST>01</CST>"))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<IPITrib><CST>50</CST>"))) << qPrintable(xml);
    // The IPI base is the one the computation applied the rate to (31,50), not the rounded IPI over the rate
    // (1,58 / 5 % = 31,60).
    EXPECT_EQ(m_linhas[0].VLR_BC_IPI, R("31,5"));
    EXPECT_EQ(elemento(elemento(xml, QStringLiteral("IPITrib")), QStringLiteral("vBC")),
              dinheiro(m_linhas[0].VLR_BC_IPI));
    confereTotais(xml, id);
}

// The volumes typed in the carrier section reach the NF-e as the save recorded them (the quantity, their
// kind, numbering and net and gross weights), and the nature's text is the document's natOp.
TEST_F(NFeDaVendaGravada, VolumesEPesosGravadosVaoAoGrupoDeVolumes)
{
    Nota n;
    n.linhas.clear();
    n.ctx.produtos.clear();
    n.ctx.estoques.clear();
    n.produto(11);
    m_cabecalho = {{"QTD_VOLUM", 3},
                   {"ESPECIE", QStringLiteral("CAIXA")},
                   {"NUM_VOLUM", QStringLiteral("10 A 12")},
                   {"PES_LIQUID", 12.5},
                   {"PES_BRUTO", 14.25}};
    const int id = gravaVenda(n, {{11, "2", "10", "000", "", "01", false}}, false);
    ASSERT_GT(id, 0);
    const QString xml = emite(id);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_EQ(elemento(xml, QStringLiteral("natOp")), QStringLiteral("VENDA"));
    const QString vol = QStringLiteral("vol");
    EXPECT_EQ(elemento(xml, QStringLiteral("qVol"), vol), QStringLiteral("3"));
    EXPECT_EQ(elemento(xml, QStringLiteral("esp"), vol), QStringLiteral("CAIXA"));
    EXPECT_EQ(elemento(xml, QStringLiteral("nVol"), vol), QStringLiteral("10 A 12"));
    EXPECT_EQ(elemento(xml, QStringLiteral("pesoL"), vol), QStringLiteral("12.500"));
    EXPECT_EQ(elemento(xml, QStringLiteral("pesoB"), vol), QStringLiteral("14.250"));
    confereTotais(xml, id);
}

TEST_F(NFeDaVendaGravada, SimplesCSOSN900ComFCPSTNoGrupoDoItem)
{
    Nota n = notaDoSimples();
    n.ctx.taxas[QStringLiteral("FCP")] = test::venda::taxa("FCP", {{"SP", "2"}});
    auto &p = n.produto(11);
    p.MVA = R("40");
    p.ID_CTI_FCP = QStringLiteral("FCP");
    n.sincroniza(11);
    n.produto(12);
    const int id = gravaVenda(
        n, {{11, "2", "7,6", "", "900", "01", true}, {12, "1,5", "3,33", "", "102", "01", false}}, true);
    ASSERT_GT(id, 0);
    ASSERT_EQ(m_linhas.size(), 2U);
    EXPECT_GT(m_linhas[0].VLR_FCP_ST, Currency());
    const QString xml = emite(id);
    ASSERT_FALSE(xml.isEmpty());
    // The FCP-ST is in the CSOSN 900 group, and the groups carry the product's origin.
    const QString grupo = elemento(xml, QStringLiteral("ICMSSN900"));
    EXPECT_EQ(elemento(grupo, QStringLiteral("vFCPST")), dinheiro(m_linhas[0].VLR_FCP_ST));
    EXPECT_EQ(elemento(grupo, QStringLiteral("orig")), QStringLiteral("2"));
    EXPECT_EQ(elemento(elemento(xml, QStringLiteral("ICMSSN102")), QStringLiteral("orig")),
              QStringLiteral("2"));
    confereTotais(xml, id);
}

// A Simples store's product without a CST goes out with its own origin; one with neither origin nor CST is
// refused before anything is signed, naming the product.
TEST_F(NFeDaVendaGravada, SimplesSemCSTUsaAOrigemDoProdutoESemOrigemERecusada)
{
    Nota n = notaDoSimples();
    executa(QStringLiteral("update TB_EST_PRODUTO set CST = null, ORIGEM = null"));
    n.produto(12);
    const int id = gravaVenda(n, {{12, "1", "3,33", "", "102", "01", false}}, true);
    ASSERT_GT(id, 0);
    {
        auto hook = test::RecordingMessageHook::install();
        fiscal::TGeraNFe gera(conexao(), id, fiscal::TfscModeloDF::moNFe, false);
        EXPECT_FALSE(gera.Executa());
        EXPECT_TRUE(gera.XMLAssinado().isEmpty());
        ASSERT_EQ(hook->texts().size(), 1) << qPrintable(hook->texts().join(QLatin1Char('|')));
        const QString produto =
            valor(QStringLiteral("select DESCRICAO from V_NFV_ITEM where ID_NFVENDA = %1").arg(id)).trimmed();
        EXPECT_EQ(
            hook->texts().front(),
            QStringLiteral("O produto %1 (código 12) está sem a origem da mercadoria, que a nota fiscal "
                           "exige.\r\rInforme o campo Origem da Mercadoria na ficha de cadastro do produto.")
                .arg(produto));
    }
    executa(QStringLiteral("update TB_EST_PRODUTO set ORIGEM = '1' where ID_IDENTIFICADOR = 12"));
    const QString xml = emite(id);
    ASSERT_FALSE(xml.isEmpty());
    EXPECT_EQ(elemento(elemento(xml, QStringLiteral("ICMSSN102")), QStringLiteral("orig")),
              QStringLiteral("1"));
    confereTotais(xml, id);
    executa(QStringLiteral("update TB_EST_PRODUTO set ORIGEM = null"));
}

// The vehicle typed in the carrier section reaches the NF-e as the save recorded it: the plate's letters and
// digits, its state only when typed, the ANTT registration as RNTC; a plate of another length stops the issue
// with its message.
TEST_F(NFeDaVendaGravada, VeiculoGravadoVaiAoGrupoDoVeiculoComSeuRNTC)
{
    struct Caso
    {
        const char *placa, *uf, *antt;
        const char *placaXml, *ufXml, *rntcXml; // nullptr: the issue stops with the plate's message
    };
    const Caso casos[] = {
        {"abc1d23", "", "12345678", "ABC1D23", "", "12345678"},
        {"ABC-123", "SP", "", "ABC123", "SP", ""},
        {"AB12", "SP", "999", nullptr, nullptr, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.placa);
        Nota n;
        n.linhas.clear();
        n.ctx.produtos.clear();
        n.ctx.estoques.clear();
        n.produto(11);
        m_cabecalho = {{"PLA_VEICULO", QString::fromLatin1(c.placa)},
                       {"UF_VEICULO", QString::fromLatin1(c.uf)},
                       {"ANTT", QString::fromLatin1(c.antt)}};
        const int id = gravaVenda(n, {{11, "2", "10", "000", "", "01", false}}, false);
        ASSERT_GT(id, 0);
        if (!c.placaXml) {
            auto hook = test::RecordingMessageHook::install();
            fiscal::TGeraNFe gera(conexao(), id, fiscal::TfscModeloDF::moNFe, false);
            EXPECT_FALSE(gera.Executa());
            EXPECT_TRUE(gera.XMLAssinado().isEmpty());
            EXPECT_TRUE(hook->texts()
                            .join(QLatin1Char('|'))
                            .contains(QStringLiteral(
                                "Placa ou UF da Placa da Transportadora não cadastrada corretamente")))
                << qPrintable(hook->texts().join(QLatin1Char('|')));
            continue;
        }
        const QString xml = emite(id);
        ASSERT_FALSE(xml.isEmpty());
        const QString veiculo = QStringLiteral("veicTransp");
        EXPECT_EQ(elemento(xml, QStringLiteral("placa"), veiculo), QString::fromLatin1(c.placaXml));
        EXPECT_EQ(elemento(xml, QStringLiteral("UF"), veiculo), QString::fromLatin1(c.ufXml));
        EXPECT_EQ(elemento(xml, QStringLiteral("RNTC"), veiculo), QString::fromLatin1(c.rntcXml));
        const auto d = test::RegrasDoDocumentoNFe(xml.toUtf8());
        EXPECT_EQ(d.cStat, 0) << qPrintable(d.xMotivo);
    }
}
