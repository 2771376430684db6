// A recorded sale becomes an NFC-e: built from the sale's value, signed with an A1 certificate, valid against
// the layout's schema and accepted by xmlsec1, with its QR code hashed with the station's CSC; and the
// refusals.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "../../platform/xml/certificado_teste.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/signature_block.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/enums/payment_codes.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "gravacao_apoio.h"
#include "platform/core/scramble.h"
#include "pos/nfce/nfce.h"
#include "pos/nfce/nfce_geracao_impl.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "standins/sefaz_regras_valores.h"
#include "standins/test_pki.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using pos::EGeracaoNFCe;
using pos::TDados_NF;
using pos::TGravacaoVenda;
using pos::TNFCe;

namespace {

const QString kCSC = QStringLiteral("CSCTESTE0123456789ABCDEF0123456789AB");

platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void parametro(const char *chave, const QString &valor)
{
    ASSERT_FALSE(shared::GravaParametro(conexao(), QString::fromLatin1(chave), valor, {}, 0, true));
}

class GeracaoNFCeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        test::TestDatabase::instance().emptyTables({"TB_NFCE_BANDEIRA",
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
                                                    "TB_NFCE_NFVENDA_CONTING",
                                                    "TB_NFCE_CONTING",
                                                    "TB_NFC_ITEM_ST",
                                                    "TB_NFC_ITEM",
                                                    "TB_NFCOMPRA"});
        PreparaLoja(conexao());
        PreparaEmissaoNFCe(conexao());
        parametro("NFCE_AMBIENTE", QStringLiteral("2"));
        parametro("NFCE_TOKEN", QStringLiteral("000001") + kCSC);
        parametro("CAMINHO_XML", pasta.path());
        const test::TestCertificate cert = pki.client(QStringLiteral("11222333000181"));
        const QString pfx = pasta.filePath(QStringLiteral("a1.pfx"));
        ASSERT_TRUE(test::TestPki::writePfx(cert, QStringLiteral("segredo"), pfx));
        pem = pasta.filePath(QStringLiteral("a1.pem"));
        ASSERT_TRUE(test::TestPki::writeFile(pki.authority().certificatePEM, pem));
        parametro("NFCE-CONF_AVANCADA", QStringLiteral("1"));
        parametro("NFCE-CERT-REPOSITORIO", QStringLiteral("1"));
        parametro("NFCE-CERT-CAMINHO", pfx);
        parametro("NFCE-CERT-SENHA", platform::EmbaralhaTexto(QStringLiteral("segredo")));
    }

    // Records the sale filled in `f` with its payments; its id.
    int grava(TGravacaoVenda &f)
    {
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        f.Confirma();
        return nf.id_NFVenda;
    }

    int gravaVenda()
    {
        TGravacaoVenda f;
        PreencheVenda(f, 3, 1);
        Pagamento(f, 1, "30");
        return grava(f);
    }

    // The payment forms cash (1), credit card (3) and PIX (8, fiscal code 17).
    void formasCartaoEPix()
    {
        for (const char *forma :
             {"(1, '1', 'DINHEIRO')", "(3, '3', 'CARTAO DE CREDITO')", "(8, '17', 'PIX')"})
            Executa(
                conexao(),
                QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) "
                               "values %1 matching (ID_FMANFCE)")
                    .arg(QString::fromLatin1(forma)));
    }

    // Records the sale filled in `f` paid with `dinheiro` in cash, 10,00 by credit card and 10,00 by PIX.
    int gravaComCartaoEPix(TGravacaoVenda &f, const char *dinheiro)
    {
        Pagamento(f, 1, dinheiro);
        Pagamento(f, 3, "10", QString(), QString(), 1);
        Pagamento(f, 8, "10", QString(), QStringLiteral("17"));
        return grava(f);
    }

    // The store's full sale: CST 00 items, a CST 60 item with effective ICMS, a service with ISSQN, a batch
    // and a serial, paid in cash with change, by credit card and by PIX.
    int gravaVendaCompleta()
    {
        formasCartaoEPix();
        // Product 4 is a service of list item 1.07; batch 1 of product 1 has its dates; the state's rate is
        // 18 %.
        Executa(conexao(),
                QStringLiteral("update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) "
                               "values (4, 'INSTALACAO', 9) matching (ID_ESTOQUE)"));
        Executa(conexao(),
                QStringLiteral("update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) "
                               "values (4, 4) matching (ID_IDENTIFICADOR)"));
        Executa(conexao(),
                QStringLiteral("update or insert into TB_EST_SERVICO (ID_IDENTIFICADOR, COD_LST, CNAE) "
                               "values (4, '1.07', '6209100') matching (ID_IDENTIFICADOR)"));
        Executa(conexao(), QStringLiteral("update TB_LOTE set DT_FABRICACAO = '2024-01-10', DT_VALIDAD = "
                                          "'2026-01-10' where ID_LOTE = 1"));
        Executa(conexao(),
                QStringLiteral("update or insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('SP', 18) "
                               "matching (SIGLA)"));

        // Product 3's last purchase with ST: 10 units with 90,00 of base and 16,20 of ICMS withheld earlier
        // at 18 %, as the purchase's save records it; the store takes a CST 60 line's ST from it.
        Executa(conexao(),
                QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, DT_ENTRADA, HR_ENTRADA, STATUS) "
                               "values (9701, '2024-01-05', '10:00:00', 'E')"));
        Executa(conexao(),
                QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, "
                               "QTD_ITEM, UNI_MEDIDA) values (9701, 9701, 3, 10, 'UN')"));
        Executa(conexao(),
                QStringLiteral("insert into TB_NFC_ITEM_ST (ID_NFCITEM, ALIQ_ST_DEST, VLR_BC_ICMS_ST, "
                               "VLR_ST, VLR_BC_ICMS_ST_RET, VLR_ICMS_ST_RET) values (9701, 18, 0, 0, "
                               "90, 16.2)"));
        parametro("NFE_ST_ULTIMA_COMPRA_AUT", QStringLiteral("S"));

        TGravacaoVenda f;
        PreencheVenda(f, 3, 1);
        f.Aberta.cabecalho.subtotal = Currency(40);
        f.Aberta.cabecalho.troco = Currency(5);
        f.Aberta.itens.linhas.back().aberto.cst = QStringLiteral("060");
        pos::TItemVendaPdv servico;
        servico.numero = 4;
        servico.idIdentificador = 4;
        servico.aberto.idEstoque = 4;
        servico.aberto.idTipoItem = 9;
        servico.quantidade = Currency(1);
        servico.unitario = Currency(10);
        servico.aberto.aliquotaIss = Currency(5);
        servico.aberto.baseIss = Currency(100);
        servico.aberto.cstPis = QStringLiteral("01");
        servico.aberto.cstCofins = QStringLiteral("01");
        servico.aberto.aliquotaPis = Dinheiro("1.65");
        servico.aberto.aliquotaCofins = Dinheiro("7.6");
        servico.unidade = QStringLiteral("UN");
        f.Aberta.itens.Acrescenta(servico);
        Lote(f, 1, 1, Currency(1));
        Serial(f, 1, 2);
        // The till records the CST 60 item's withheld ICMS (9,00 and 1,62 for its unit) in its ST row.
        const int id = gravaComCartaoEPix(f, "25");
        parametro("NFE_ST_ULTIMA_COMPRA_AUT", QStringLiteral("N"));
        // The effective rate its product's registration keeps.
        Executa(conexao(),
                QStringLiteral("update TB_EST_PRODUTO set ICMS_EFETIVO_EST = 12 where ID_IDENTIFICADOR = 3"));
        return id;
    }

    void configura(TNFCe &nfce, fiscal::TFscNFe &nfe)
    {
        nfce.ConfiguraFscNFe(nfe);
        nfe.Configuracoes.Arquivos.PathSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
        nfe.Configuracoes.WebServices.TimeZoneConf = fiscal::TFusoHorario::Manual(QStringLiteral("-03:00"));
        // The moment of the recording: the stored key's month.
        nfce.Relogio = [] { return QDateTime::currentDateTime(); };
    }

    // The NFC-e of sale `id` built into `nfe`, signed and checked against the layout's schema.
    fiscal::NotaFiscal &assinada(int id, TNFCe &nfce, fiscal::TFscNFe &nfe)
    {
        configura(nfce, nfe);
        nfce.GerarNFCe(id, nfe, false);
        if (nfe.NotasFiscais.Count() != 1)
            throw std::runtime_error("a venda não deu uma NFC-e");
        fiscal::NotaFiscal &nota = nfe.NotasFiscais.Items(0);
        nota.Assinar();
        EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
        return nota;
    }

    // The message the NFC-e of the sale is refused with before it is signed (empty: it is built).
    QString recusa(int id)
    {
        TNFCe nfce(nullptr, &conexao());
        fiscal::TFscNFe nfe;
        configura(nfce, nfe);
        try {
            nfce.GerarNFCe(id, nfe, false);
        } catch (const EGeracaoNFCe &e) {
            return e.mensagem();
        }
        return {};
    }

    QTemporaryDir pasta;
    test::TestPki pki;
    QString pem;
};

} // namespace

TEST_F(GeracaoNFCeTest, VendaGravadaViraNFCeAssinadaEValida)
{
    const int id = gravaVenda();
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    configura(nfce, nfe);
    nfce.GerarNFCe(id, nfe, false);
    ASSERT_EQ(nfe.NotasFiscais.Count(), 1);
    fiscal::NotaFiscal &nota = nfe.NotasFiscais.Items(0);
    const fiscal::TNFe &doc = nota.NFe();
    const QString chave =
        Valor(conexao(), QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = %1").arg(id));
    EXPECT_EQ(doc.Ide.cNF, chave.mid(35, 8).toInt());
    EXPECT_EQ(
        QString::number(doc.Ide.nNF),
        Valor(conexao(), QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id)));
    EXPECT_EQ(doc.Det.Items(1).Prod.cEAN, QStringLiteral("7891000315507"));
    EXPECT_EQ(doc.Det.Items(0).Prod.cEAN, QStringLiteral("SEM GTIN"));
    EXPECT_EQ(doc.Det.Items(0).Prod.cProd, QStringLiteral("000001"));
    EXPECT_EQ(doc.Transp.modFrete, fiscal::TfscModalidadeFrete::mfSemFrete);
    EXPECT_EQ(doc.Ide.modelo, 65);
    ASSERT_EQ(doc.Det.Count(), 3);
    EXPECT_EQ(doc.Det.Items(0).Prod.xProd,
              QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_NE(doc.Det.Items(1).Prod.xProd, doc.Det.Items(0).Prod.xProd);

    nota.Assinar();
    EXPECT_EQ(nota.NumID(), chave);
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
    const QString arquivo = pasta.filePath(QStringLiteral("nfce.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(nota.XMLAssinado().toUtf8());
    f.close();
    QString saida;
    EXPECT_TRUE(testes::VerificaAssinaturaXmlsec1(arquivo, pem, QStringLiteral("infNFe"), &saida))
        << saida.toStdString();

    // The QR code's hash checks with the CSC.
    const QString qr = doc.infNFeSupl.qrCode;
    const QString p = qr.mid(qr.indexOf(QLatin1String("?p=")) + 3);
    const int ultimo = p.lastIndexOf(QLatin1Char('|'));
    const QString dados = p.left(ultimo);
    EXPECT_EQ(
        p.mid(ultimo + 1),
        QString::fromLatin1(
            QCryptographicHash::hash((dados + kCSC).toLatin1(), QCryptographicHash::Sha1).toHex().toUpper()));
    EXPECT_FALSE(nota.XMLAssinado().contains(kCSC));
}

TEST_F(GeracaoNFCeTest, SaidaDaVendaGravadaNaIdentificacaoSemIrAoXML)
{
    const int id = gravaVenda();
    const QString data = Valor(
        conexao(),
        QStringLiteral("select cast(DT_SAIDA as varchar(10)) from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
    const QString hora = Valor(
        conexao(),
        QStringLiteral("select cast(HR_SAIDA as varchar(13)) from TB_NFVENDA where ID_NFVENDA = %1").arg(id));
    ASSERT_FALSE(data.isEmpty());
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    fiscal::NotaFiscal &nota = assinada(id, nfce, nfe);
    const fiscal::TIde &ide = nota.NFe().Ide;
    EXPECT_EQ(ide.dSaiEnt.toDateTime().date(), QDate::fromString(data.left(10), Qt::ISODate))
        << data.toStdString();
    EXPECT_EQ(ide.hSaiEnt.toDateTime().time().toString(QStringLiteral("HH:mm:ss")), hora.left(8))
        << hora.toStdString();
    // The consumer's document carries no departure instant.
    EXPECT_FALSE(nota.XMLAssinado().contains(QLatin1String("dhSaiEnt")));
}

TEST_F(GeracaoNFCeTest, NCMForaDoTamanhoParaComALista)
{
    const int id = gravaVenda();
    Executa(conexao(),
            QStringLiteral("update TB_EST_PRODUTO set COD_NCM = '1234567' where ID_IDENTIFICADOR = 2"));
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    configura(nfce, nfe);
    try {
        nfce.GerarNFCe(id, nfe, false);
        ADD_FAILURE() << "sem recusa";
    } catch (const EGeracaoNFCe &e) {
        EXPECT_TRUE(
            e.mensagem().startsWith(QStringLiteral("NCM dos produto(s) abaixo não definida: [n]2 - ")))
            << e.mensagem().toStdString();
    }
    // a rebuild goes on without the NCM
    fiscal::TFscNFe outra;
    configura(nfce, outra);
    EXPECT_NO_THROW(nfce.GerarNFCe(id, outra, true));
}

// A line without a CST whose product has no origin either (a Simples store's product registered without one)
// stops the NFC-e before anything is signed, naming the product.
TEST_F(GeracaoNFCeTest, ItemSemOrigemDaMercadoriaParaNomeandoOProduto)
{
    const int id = gravaVenda();
    const QString linhas =
        QStringLiteral("(select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = %1)").arg(id);
    Executa(conexao(),
            QStringLiteral("update TB_NFV_ITEM set CST_ICMS = null where ID_NFVENDA = %1").arg(id));
    Executa(conexao(),
            QStringLiteral("update TB_NFV_ITEM_ICMS set CST_ICMS = null where ID_NFVITEM in ") + linhas);
    Executa(conexao(), QStringLiteral("update TB_EST_PRODUTO set CST = null, ORIGEM = null"));
    const QString primeiro =
        Valor(conexao(), QStringLiteral("select first 1 ID_IDENTIFICADOR || ' ' || DESCRICAO "
                                        "from V_NFV_ITEM where ID_NFVENDA = %1 order by "
                                        "ID_NFVITEM")
                             .arg(id));
    EXPECT_EQ(
        recusa(id),
        QStringLiteral("O produto %1 (código %2) está sem a origem da mercadoria, que a nota fiscal "
                       "exige.[n][n]Informe o campo Origem da Mercadoria na ficha de cadastro do produto.")
            .arg(primeiro.section(QLatin1Char(' '), 1).trimmed(), primeiro.section(QLatin1Char(' '), 0, 0)));
}

// Cash, credit card and PIX in one sale: three payment groups, the document still valid.
TEST_F(GeracaoNFCeTest, DinheiroCartaoEPix)
{
    formasCartaoEPix();
    TGravacaoVenda f;
    PreencheVenda(f, 3, 1);
    const int id = gravaComCartaoEPix(f, "10");
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    configura(nfce, nfe);
    nfce.GerarNFCe(id, nfe, false);
    fiscal::NotaFiscal &nota = nfe.NotasFiscais.Items(0);
    QStringList codigos;
    for (int i = 0; i < nota.NFe().pag.Count(); ++i)
        codigos << fiscal::FormaPagamentoToStr(nota.NFe().pag.Items(i).tPag);
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("20")}))
        << Linhas(conexao(),
                  QStringLiteral("select ID_FMANFCE, ID_PARCELA, VLR_PAGTO from TB_NFVENDA_FMAPAGTO_NFCE "
                                 "where ID_NFVENDA = %1")
                      .arg(id))
               .join(QLatin1Char(';'))
               .toStdString();
    nota.Assinar();
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
}

// A sale rung up at the till with a fractional quantity and price, a CST 60 line (its own ICMS in no group)
// and a line discount, paid in cash with change: every ICMSTot field is the sum of its items, vNF is what the
// sale billed (its payments less the change), and the tax-authority stand-in's arithmetic rules pass.
TEST_F(GeracaoNFCeTest, TotaisSaoAsSomasDosItensEVNFOValorCobrado)
{
    TGravacaoVenda f;
    PreencheVenda(f, 3, 1);
    Item(f, 1).quantidade = Dinheiro("1.235");
    Item(f, 1).unitario = Dinheiro("3.99");
    Item(f, 2).aberto.cst = QStringLiteral("060");
    Item(f, 3).descontoItem = Dinheiro("0.5");
    // 4,93 + 10,00 + 9,50
    f.Aberta.cabecalho.subtotal = Dinheiro("24.43");
    f.Aberta.cabecalho.troco = Dinheiro("25.57");
    Pagamento(f, 1, "50");
    const int id = grava(f);
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    fiscal::NotaFiscal &nota = assinada(id, nfce, nfe);
    const fiscal::TNFe &doc = nota.NFe();
    Currency bc, icms, pis, cofins, prod, desc;
    for (int i = 0; i < doc.Det.Count(); ++i) {
        const auto &d = doc.Det.Items(i);
        bc += d.Imposto.ICMS.vBC.rounded(2);
        icms += d.Imposto.ICMS.vICMS.rounded(2);
        pis += d.Imposto.PIS.vPIS.rounded(2);
        cofins += d.Imposto.COFINS.vCOFINS.rounded(2);
        prod += d.Prod.vProd.rounded(2);
        desc += d.Prod.vDesc.rounded(2);
    }
    const auto &t = doc.Total.ICMSTot;
    EXPECT_EQ(t.vBC, bc);
    EXPECT_EQ(t.vICMS, icms);
    EXPECT_EQ(t.vPIS, pis);
    EXPECT_EQ(t.vCOFINS, cofins);
    EXPECT_EQ(t.vProd, prod);
    EXPECT_EQ(t.vDesc, desc);
    // The CST 00 lines' ICMS only: 18 % of 4,93 and of 9,50.
    EXPECT_EQ(t.vBC, Dinheiro("14.43"));
    EXPECT_EQ(t.vICMS, Dinheiro("2.60"));
    EXPECT_EQ(t.vNF, Dinheiro("24.43"));
    EXPECT_EQ(t.vNF,
              Dinheiro(Valor(conexao(), QStringLiteral("select sum(VLR_PAGTO) from "
                                                       "TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1")
                                            .arg(id))
                           .toLatin1()
                           .constData()));
    EXPECT_EQ(doc.pag.vTroco, Dinheiro("25.57"));
    const auto r = test::RegrasDeValoresNFe(nota.XMLAssinado().toUtf8());
    EXPECT_EQ(r.cStat, 0) << qPrintable(r.xMotivo);
}

// A line with a promotion's discount, an exempt line (CST 040) and a plain one: the discounted line's ICMS,
// PIS and COFINS bases are its value less its whole discount (vProd - vDesc), each contribution is its base
// times its rate, the exempt line carries no ICMS, and the ICMS the sale's item rows hold (what the sales
// books add up) is the document's vICMS.
TEST_F(GeracaoNFCeTest, DescontoDaPromocaoSaiDasBasesELinhaIsentaSemICMS)
{
    TGravacaoVenda f;
    PreencheVenda(f, 3, 1);
    Item(f, 1).descontoPromocao = Dinheiro("0.5");
    Item(f, 1).codigoPromocao = 77;
    Item(f, 2).aberto.cst = QStringLiteral("040");
    f.Aberta.cabecalho.subtotal = Dinheiro("29.5");
    Pagamento(f, 1, "29.5");
    const int id = grava(f);
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    fiscal::NotaFiscal &nota = assinada(id, nfce, nfe);
    const auto r = test::RegrasDeValoresNFe(nota.XMLAssinado().toUtf8());
    EXPECT_EQ(r.cStat, 0) << qPrintable(r.xMotivo);

    const fiscal::TNFe &doc = nota.NFe();
    ASSERT_EQ(doc.Det.Count(), 3);
    const auto &promocao = doc.Det.Items(0);
    EXPECT_EQ(promocao.Prod.vDesc, Dinheiro("0.5"));
    EXPECT_EQ(promocao.Imposto.ICMS.vBC, promocao.Prod.vProd - promocao.Prod.vDesc);
    EXPECT_EQ(promocao.Imposto.ICMS.vICMS, Dinheiro("1.71"));
    EXPECT_EQ(promocao.Imposto.PIS.vBC, Dinheiro("9.5"));
    EXPECT_EQ(promocao.Imposto.COFINS.vBC, Dinheiro("9.5"));
    for (int i = 0; i < doc.Det.Count(); ++i) {
        SCOPED_TRACE(i + 1);
        const auto &imposto = doc.Det.Items(i).Imposto;
        EXPECT_EQ(imposto.PIS.vPIS, (imposto.PIS.vBC * imposto.PIS.pPIS / Currency(100)).rounded(2));
        EXPECT_EQ(imposto.COFINS.vCOFINS,
                  (imposto.COFINS.vBC * imposto.COFINS.pCOFINS / Currency(100)).rounded(2));
    }
    const auto &isenta = doc.Det.Items(1).Imposto.ICMS;
    EXPECT_EQ(isenta.CST, fiscal::TfscCSTIcms::cst40);
    EXPECT_EQ(isenta.vICMS, Currency());
    const auto &t = doc.Total.ICMSTot;
    EXPECT_EQ(t.vICMS, Dinheiro("3.51"));
    EXPECT_EQ(t.vNF, Dinheiro("29.5"));
    EXPECT_EQ(Valor(conexao(),
                    QStringLiteral("select sum(VLR_ICMS) from V_NFV_ITEM where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("3.51"));
}

// A Simples Nacional emitter (CRT 1): a CSOSN 102 line goes out in its group without ICMS and its row holds
// none, a CSOSN 900 line carries its own ICMS, and the ICMS the sale's item rows hold (what the sales books
// add up) is the document's vICMS.
TEST_F(GeracaoNFCeTest, SimplesLinhaCSOSN102SemICMSNoDocumentoNemNaVenda)
{
    pos::TEmitente::SIMPLES = true;
    parametro("EMITENTE_CRT", QStringLiteral("1"));
    TGravacaoVenda f;
    PreencheVenda(f, 2, 1);
    Item(f, 1).csosn = QStringLiteral("102");
    Item(f, 2).csosn = QStringLiteral("900");
    Pagamento(f, 1, "20");
    const int id = grava(f);
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    fiscal::NotaFiscal &nota = assinada(id, nfce, nfe);
    pos::TEmitente::SIMPLES = false;
    const auto r = test::RegrasDeValoresNFe(nota.XMLAssinado().toUtf8());
    EXPECT_EQ(r.cStat, 0) << qPrintable(r.xMotivo);

    const fiscal::TNFe &doc = nota.NFe();
    ASSERT_EQ(doc.Det.Count(), 2);
    EXPECT_EQ(doc.Emit.CRT, fiscal::TfscCRT::crtSimplesNacional);
    const auto &simples = doc.Det.Items(0).Imposto.ICMS;
    EXPECT_EQ(simples.CSOSN, fiscal::TfscCSOSNIcms::csosn102);
    EXPECT_EQ(simples.vICMS, Currency());
    const auto &proprio = doc.Det.Items(1).Imposto.ICMS;
    EXPECT_EQ(proprio.CSOSN, fiscal::TfscCSOSNIcms::csosn900);
    EXPECT_EQ(proprio.vICMS, Dinheiro("1.8"));
    EXPECT_EQ(doc.Total.ICMSTot.vICMS, Dinheiro("1.8"));
    EXPECT_EQ(Valor(conexao(),
                    QStringLiteral("select sum(VLR_ICMS) from V_NFV_ITEM where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("1.8"));
}

// The typed name and document of the sale; a registered customer's address, or the refusal of one without a
// city.
TEST_F(GeracaoNFCeTest, DestinatarioEClienteSemCidade)
{
    const int id = gravaVenda();
    test::TestDatabase::instance().emptyTables({"TB_CLIENTE"});
    Executa(conexao(),
            QStringLiteral("update or insert into TB_NFVENDA_NOME (ID_NFVENDA, NOME, CPF_CNPJ) values "
                           "(%1, 'José D''Ávila', '123.456.789-09') matching (ID_NFVENDA)")
                .arg(id));
    {
        TNFCe nfce(nullptr, &conexao());
        fiscal::TFscNFe nfe;
        configura(nfce, nfe);
        nfce.GerarNFCe(id, nfe, false);
        const fiscal::TDest &d = nfe.NotasFiscais.Items(0).NFe().Dest;
        EXPECT_EQ(d.CNPJCPF, QStringLiteral("12345678909"));
        EXPECT_FALSE(d.xNome.contains(QLatin1Char('\'')));
        EXPECT_EQ(d.EnderDest.cMun, 0);
    }
    Executa(conexao(),
            QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (5, 'CLIENTE SEM CIDADE')"));
    Executa(conexao(), QStringLiteral("update TB_NFVENDA set ID_CLIENTE = 5 where ID_NFVENDA = %1").arg(id));
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    configura(nfce, nfe);
    try {
        nfce.GerarNFCe(id, nfe, false);
        ADD_FAILURE() << "sem recusa";
    } catch (const EGeracaoNFCe &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Cliente sem cidade associada, verifique o cadastro."));
    }
    // A customer abroad: the city and the country by its code and name.
    Executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CIDADE = 9999999, ID_PAIS = 639 where "
                                      "ID_CLIENTE = 5"));
    {
        fiscal::TFscNFe exterior;
        configura(nfce, exterior);
        nfce.GerarNFCe(id, exterior, false);
        const fiscal::TenderDest &e = exterior.NotasFiscais.Items(0).NFe().Dest.EnderDest;
        EXPECT_EQ(e.cMun, 9999999);
        EXPECT_EQ(e.cPais, 639);
        EXPECT_EQ(e.xPais, QStringLiteral("Argentina"));
    }

    // A pre-sale registration of kind "P" with a city gives the address instead.
    Executa(conexao(),
            QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                           "(3550308, 'SAO PAULO', 'SP') matching (ID_CIDADE)"));
    Executa(conexao(),
            QStringLiteral("update or insert into TB_PREVENDA (ID_PREVENDA, TIPO) values (70, 'P') "
                           "matching (ID_PREVENDA)"));
    Executa(conexao(),
            QStringLiteral("update or insert into TB_PREVENDA_CADASTRO (ID_CLIPREV, END_LOGRAD, END_NUMERO, "
                           "END_BAIRRO, ID_CIDADE) values (9, 'RUA A', '5', 'CENTRO', 3550308) "
                           "matching (ID_CLIPREV)"));
    Executa(conexao(),
            QStringLiteral("update or insert into TB_PREVENDA_CLIENTE (ID_CLIPREV, ID_PREVENDA) values "
                           "(9, 70) matching (ID_CLIPREV, ID_PREVENDA)"));
    Executa(conexao(),
            QStringLiteral("update TB_NFVENDA_NOME set ID_PV_CADASTRO = 9 where ID_NFVENDA = %1").arg(id));
    fiscal::TFscNFe comCadastro;
    configura(nfce, comCadastro);
    nfce.GerarNFCe(id, comCadastro, false);
    const fiscal::TenderDest &e = comCadastro.NotasFiscais.Items(0).NFe().Dest.EnderDest;
    EXPECT_EQ(e.xLgr, QStringLiteral("RUA A"));
    EXPECT_EQ(e.cMun, 3550308);
    EXPECT_EQ(e.xMun, QStringLiteral("SAO PAULO"));
    EXPECT_EQ(e.UF, QStringLiteral("SP"));
}

TEST_F(GeracaoNFCeTest, ContingenciaAbertaDaTipoNove)
{
    const int id = gravaVenda();
    Executa(conexao(),
            QStringLiteral("insert into TB_NFCE_CONTING (ID_CONTING, DT_HR_ENTRADA, MOTIVO) values "
                           "(7, '2024-06-10 13:00:00', 'SEFAZ fora do ar no momento')"));
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    configura(nfce, nfe);
    nfce.GerarNFCe(id, nfe, false);
    const fiscal::TNFe &doc = nfe.NotasFiscais.Items(0).NFe();
    EXPECT_EQ(doc.Ide.tpEmis, fiscal::TfscTipoEmissao::teOffLine);
    EXPECT_EQ(doc.Ide.xJust, QStringLiteral("SEFAZ fora do ar no momento"));
    EXPECT_EQ(doc.Ide.dhCont.toDateTime(), QDateTime(QDate(2024, 6, 10), QTime(13, 0)));
}

// The store's full sale: CST 00 items, a CST 60 item with effective ICMS, a service with ISSQN, a batch and a
// serial, paid in cash with change, by credit card and by PIX. It becomes a signed NFC-e valid against the
// layout, accepted by xmlsec1, with the QR hash of the test's CSC, the stored key's cNF, and the signed
// element and signature the very bytes signed before the QR group was put in.
TEST_F(GeracaoNFCeTest, VendaCompletaAssinadaValidaEComQRCode)
{
    const int id = gravaVendaCompleta();

    const QDateTime instante = QDateTime::currentDateTime();
    const auto gera = [&](fiscal::TFscNFe &nfe, TNFCe &nfce) {
        configura(nfce, nfe);
        nfce.Relogio = [instante] { return instante; };
        nfce.GerarNFCe(id, nfe, false);
        return &nfe.NotasFiscais.Items(0);
    };
    TNFCe nfce(nullptr, &conexao());
    fiscal::TFscNFe nfe;
    fiscal::NotaFiscal &nota = *gera(nfe, nfce);
    const fiscal::TNFe &doc = nota.NFe();
    const QString chave =
        Valor(conexao(), QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = %1").arg(id));
    EXPECT_EQ(doc.Ide.cNF, chave.mid(35, 8).toInt());
    ASSERT_EQ(doc.Det.Count(), 4);
    EXPECT_EQ(doc.Det.Items(0).Prod.xProd,
              QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    EXPECT_EQ(doc.Det.Items(0).Imposto.ICMS.CST, fiscal::TfscCSTIcms::cst00);
    ASSERT_EQ(doc.Det.Items(0).Prod.Rastro.Count(), 1);
    EXPECT_EQ(doc.Det.Items(0).Prod.Rastro.Items(0).nLote, QStringLiteral("L1"));
    EXPECT_TRUE(doc.Det.Items(1).infAdProd.contains(QStringLiteral("Seriais: S-0001")))
        << doc.Det.Items(1).infAdProd.toStdString();
    const fiscal::TICMS &st = doc.Det.Items(2).Imposto.ICMS;
    EXPECT_EQ(st.CST, fiscal::TfscCSTIcms::cst60);
    EXPECT_EQ(st.vBCSTRet, Dinheiro("9"));
    EXPECT_EQ(st.vICMSSTRet, Dinheiro("1.62"));
    EXPECT_EQ(st.pICMSEfet, Dinheiro("12"));
    EXPECT_EQ(st.vBCEfet, Dinheiro("10"));
    EXPECT_EQ(st.vICMSEfet, Dinheiro("1.2"));
    const fiscal::TDetCollectionItem &servico = doc.Det.Items(3);
    EXPECT_EQ(servico.Prod.NCM, QStringLiteral("00"));
    EXPECT_EQ(servico.Imposto.ISSQN.vAliq, Dinheiro("5"));
    EXPECT_EQ(servico.Imposto.ISSQN.vISSQN, Dinheiro("0.5"));
    EXPECT_EQ(servico.Imposto.ISSQN.cServico, QStringLiteral("6209100"));
    EXPECT_EQ(doc.Total.ISSQNtot.vServ, Dinheiro("10"));
    EXPECT_EQ(doc.pag.vTroco, Dinheiro("5"));
    QStringList codigos;
    for (int i = 0; i < doc.pag.Count(); ++i)
        codigos << fiscal::FormaPagamentoToStr(doc.pag.Items(i).tPag);
    codigos.sort();
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("20")}));

    // The same document signed without the QR group, by the same signer.
    TNFCe outraNFCe(nullptr, &conexao());
    fiscal::TFscNFe outra;
    fiscal::NotaFiscal &semQR = *gera(outra, outraNFCe);
    fiscal::TSignature assinatura;
    fiscal::XmlDocPtr arvore;
    const QString antes = outra.SSL->Assinar(semQR.GerarXML(), QStringLiteral("NFe"),
                                             QStringLiteral("infNFe"), assinatura, arvore);

    nota.Assinar();
    EXPECT_EQ(nota.NumID(), chave);
    EXPECT_NO_THROW(nota.Validar()) << nota.ErroValidacaoCompleto().toStdString();
    const QString depois = nota.XMLAssinado();
    const auto trecho = [](const QString &xml, const QString &abre, const QString &fecha) {
        const int i = xml.indexOf(abre);
        const int fim = xml.indexOf(fecha);
        return (i < 0 || fim < 0) ? QString() : xml.mid(i, fim + fecha.size() - i);
    };
    ASSERT_FALSE(trecho(antes, QStringLiteral("<infNFe "), QStringLiteral("</infNFe>")).isEmpty());
    EXPECT_FALSE(antes.contains(QLatin1String("<infNFeSupl>")));
    EXPECT_EQ(trecho(antes, QStringLiteral("<infNFe "), QStringLiteral("</infNFe>")),
              trecho(depois, QStringLiteral("<infNFe "), QStringLiteral("</infNFe>")));
    EXPECT_EQ(trecho(antes, QStringLiteral("<Signature"), QStringLiteral("</Signature>")),
              trecho(depois, QStringLiteral("<Signature"), QStringLiteral("</Signature>")));
    EXPECT_LT(depois.indexOf(QLatin1String("<infNFeSupl>")), depois.indexOf(QLatin1String("<Signature")));

    const QString arquivo = pasta.filePath(QStringLiteral("nfce-completa.xml"));
    QFile arq(arquivo);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write(depois.toUtf8());
    arq.close();
    QString saida;
    EXPECT_TRUE(testes::VerificaAssinaturaXmlsec1(arquivo, pem, QStringLiteral("infNFe"), &saida))
        << saida.toStdString();
    const QString qr = doc.infNFeSupl.qrCode;
    const QString p = qr.mid(qr.indexOf(QLatin1String("?p=")) + 3);
    const int ultimo = p.lastIndexOf(QLatin1Char('|'));
    EXPECT_EQ(p.mid(ultimo + 1),
              QString::fromLatin1(
                  QCryptographicHash::hash((p.left(ultimo) + kCSC).toLatin1(), QCryptographicHash::Sha1)
                      .toHex()
                      .toUpper()));
}

// The sale recorded at the till reads back as its value, and its NFC-e is built from that value alone: an
// object on a connection that was never opened builds the document the build from the database gives, byte
// for byte; for the plain sale of three items and for the full one (CST 60, a service, a batch, a serial,
// card and PIX).
TEST_F(GeracaoNFCeTest, ANFCeSaiDoValorDaVendaSemOBanco)
{
    const int simples = gravaVenda();
    const int completa = gravaVendaCompleta();
    for (const int id : {simples, completa}) {
        SCOPED_TRACE(id == simples ? "simples" : "completa");
        const QDateTime instante = QDateTime::currentDateTime();
        TNFCe nfce(nullptr, &conexao());
        fiscal::TFscNFe nfe;
        configura(nfce, nfe);
        nfce.Relogio = [instante] { return instante; };
        nfce.GerarNFCe(id, nfe, false);
        ASSERT_EQ(nfe.NotasFiscais.Count(), 1);
        const QString doBanco = nfe.NotasFiscais.Items(0).GerarXML();

        pos::TDadosGeracaoNFCe dados;
        nfce.LeDadosNFCe(id, dados);
        EXPECT_EQ(dados.venda, pos::LeVenda(conexao(), id).value_or(pos::TDadosVendaPdv()));
        if (id == simples) {
            // What was rung up, as the document reads it.
            EXPECT_EQ(DiferencasDosItensPreenchidos(conexao(), dados.venda), QStringList());
            EXPECT_EQ(dados.venda.totais.totalNota, Currency(30));
        } else {
            ASSERT_EQ(dados.venda.itens.size(), 4u);
            EXPECT_EQ(dados.venda.itens[0].fiscal.lotes.size(), 1u);
            EXPECT_EQ(dados.venda.itens[1].numerosSerie, QStringList{QStringLiteral("S-0001")});
            EXPECT_EQ(dados.venda.itens[3].produto.cnaeServico, QStringLiteral("6209100"));
            EXPECT_EQ(dados.venda.totais.servicos, Currency(10));
        }

        platform::db::Connection desligada;
        TNFCe semBanco(nullptr, &desligada);
        semBanco.Relogio = nfce.Relogio;
        semBanco.CSRTLiberado = nfce.CSRTLiberado;
        semBanco.CasasDecimaisPreco = nfce.CasasDecimaisPreco;
        fiscal::TFscNFe doValor;
        configura(nfce, doValor);
        semBanco.MontaNFCe(dados, doValor, false, false);
        ASSERT_EQ(doValor.NotasFiscais.Count(), 1);
        EXPECT_EQ(doValor.NotasFiscais.Items(0).GerarXML(), doBanco);
    }
}
