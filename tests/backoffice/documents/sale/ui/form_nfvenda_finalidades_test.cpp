// The documents a sale invoice refers to and the purpose they give its NF-e, from the window to the
// tax-authority stand-in: a complement of value, of ICMS and of IPI and an adjustment of an authorised sale
// (the "Complemento" picker; a complement of ICMS and an adjustment bill nothing, and a sale may have more
// than one complement), the whole and the partial return of a purchase to its supplier (the returned
// purchase's key, its share of the purchase's ST, the IPI given back as returned IPI by a store that pays
// none; the purchase as the purchase's own save records it), and NFC-e recorded by the till invoiced by an
// NF-e (the "Importar" picker). Each invoice is saved
// through
// "&Finalizar" and sent from the NF-e dialog; the stand-in authorises it.
#include "backoffice/documents/sale/ui/finalidades_fixture.h"

#include <QToolButton>

using namespace tavil::test::finalidades;

// "Complemento" on a new invoice: the authorised sale found by its number, the purpose chosen, the
// information for the tax authority typed; the complement refers to the sale's key and goes out as
// complementary (2) or adjustment (3), not in person. A complement of ICMS (quantity and price 0) and an
// adjustment bill nothing: no instalment in the NF-e, no receivable.
TEST_F(FinalidadesNFe, ComplementosEAjusteReferemAVendaAutorizada)
{
    struct Caso
    {
        const char *nome;
        int finalidade; // index of the picker's purpose: 0 complementary, 1 adjustment
        TLinhaEditor linha;
        const char *finNFe;
        const char *trecho;            // of the NF-e's totals
        const char *produto = nullptr; // the product's registration before the complement
        bool cobra = true;             // bills the customer (an instalment, a receivable)
    };
    const Caso casos[] = {
        {"complement of value", 0, {QStringLiteral("acu"), QStringLiteral("1")}, "2", "<vProd>5.00</vProd>"},
        {"complement of ICMS",
         0,
         {QStringLiteral("acu"), QStringLiteral("0"), QStringLiteral("5,00"), QStringLiteral("0,90"),
          QString(), QStringLiteral("0")},
         "2",
         "<vICMS>0.90</vICMS>",
         nullptr,
         false},
        {"adjustment",
         1,
         {QStringLiteral("acu"), QStringLiteral("1")},
         "3",
         "<vProd>5.00</vProd>",
         nullptr,
         false},
        // the product is taxed by IPI (CST 50), its IPI typed on the line
        {"complement of IPI",
         0,
         {QStringLiteral("acu"), QStringLiteral("1"), QString(), QString(), QStringLiteral("0,25")},
         "2",
         "<vIPI>0.25</vIPI>",
         "update TB_EST_PRODUTO set CST_IPI = '50' where ID_IDENTIFICADOR = 601"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TEmitida venda = VendaAutorizada();
        ASSERT_FALSE(venda.chave.isEmpty()) << Mensagens().toStdString();
        if (caso.produto)
            Executa(test::TestDatabase::instance().connection(), QString::fromLatin1(caso.produto));
        hook->clear();
        auto f = Complementa(venda.id, caso.finalidade, QString::fromLatin1(caso.nome).toUpper());
        Adiciona(*f, {caso.linha});
        AVista(*f);
        const int receber = Valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")).toInt();
        const TEmitida c = Emite(*f);
        ASSERT_FALSE(c.xml.isEmpty()) << Mensagens().toStdString();
        if (!caso.cobra) {
            EXPECT_FALSE(c.xml.contains(QStringLiteral("<cobr>")))
                << Elemento(c.xml, QStringLiteral("cobr")).toStdString();
            EXPECT_TRUE(c.xml.contains(QStringLiteral("<tPag>90</tPag>")))
                << Elemento(c.xml, QStringLiteral("pag")).toStdString();
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_CONTA_RECEBER")).toInt(), receber);
        }
        if (caso.linha.quantidade == QLatin1String("0")) {
            EXPECT_TRUE(c.xml.contains(QStringLiteral("<qCom>0.0000</qCom>")))
                << Elemento(c.xml, QStringLiteral("prod")).toStdString();
            EXPECT_TRUE(
                Elemento(c.xml, QStringLiteral("ICMSTot")).contains(QStringLiteral("<vProd>0.00</vProd>")));
        }
        const QString ide = Elemento(c.xml, QStringLiteral("ide"));
        EXPECT_TRUE(ide.contains(QStringLiteral("<finNFe>%1</finNFe>").arg(QString::fromLatin1(caso.finNFe))))
            << ide.toStdString();
        EXPECT_TRUE(ide.contains(QStringLiteral("<indPres>0</indPres>"))) << ide.toStdString();
        EXPECT_TRUE(ide.contains(QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(venda.chave)))
            << ide.toStdString();
        EXPECT_EQ(ide.count(QStringLiteral("<NFref>")), 1);
        EXPECT_TRUE(c.xml.contains(
            QStringLiteral("<infAdFisco>%1</infAdFisco>").arg(QString::fromLatin1(caso.nome).toUpper())))
            << Elemento(c.xml, QStringLiteral("infAdic")).toStdString();
        EXPECT_TRUE(Elemento(c.xml, QStringLiteral("ICMSTot")).contains(QString::fromLatin1(caso.trecho)))
            << Elemento(c.xml, QStringLiteral("ICMSTot")).toStdString();
    }
}

// A sale complemented twice: the second complement is taken as the first, each refers to the sale and is
// linked to it.
TEST_F(FinalidadesNFe, VendaComDoisComplementos)
{
    const TEmitida venda = VendaAutorizada();
    ASSERT_FALSE(venda.chave.isEmpty()) << Mensagens().toStdString();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        hook->clear();
        auto f = Complementa(venda.id, 0, QString());
        Adiciona(*f, {{QStringLiteral("acu"), QStringLiteral("1")}});
        AVista(*f);
        const TEmitida c = Emite(*f);
        ASSERT_FALSE(c.xml.isEmpty()) << Mensagens().toStdString();
        EXPECT_TRUE(c.xml.contains(QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(venda.chave)));
        EXPECT_FALSE(Mensagens().contains(QStringLiteral("vinculada a outro complemento")));
    }
    EXPECT_EQ(
        Valor(QStringLiteral("select count(*) from TB_NFVENDA_VINCULO where ID_NFVENDA_VINCULO = %1 and "
                             "FINALIDADE = '2'")
                  .arg(venda.id))
            .toInt(),
        2);
}

// The return of purchase 70 to its supplier, whole (from the purchase, every line) and partial (the picker on
// the purchase, one coffee): purpose return (4), the purchase's key referenced once, CFOP 6202 to Minas
// Gerais; the coffee (CST 10) gives back its share of the purchase's ST with the purchase's rate; a store
// that pays no IPI gives the purchase's IPI back as returned IPI.
TEST_F(FinalidadesNFe, DevolucaoAoFornecedorIntegralEParcial)
{
    Parametro(QStringLiteral("NAO_CONTRIBUINTE_IPI"), QStringLiteral("S"));
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("update TB_EST_PRODUTO set CST = '010' where ID_IDENTIFICADOR = 600"));
    struct Caso
    {
        const char *nome;
        bool parcial;
        const char *vProd, *vIPIDevol, *vBCST, *vST;
    };
    for (const Caso &caso : {Caso{"whole", false, "21.00", "0.80", "23.52", "1.36"},
                             Caso{"partial", true, "8.00", "0.40", "11.76", "0.68"}}) {
        SCOPED_TRACE(caso.nome);
        test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_ITEM_DEVOLUCAO")});
        hook->clear();
        resposta = [](QDialog &d) {
            auto &p = static_cast<backoffice::sale_imports::TFormNFVenda_Pesquisa_Devolucao &>(d);
            p.grdItens->item(0, 4)->setText(QStringLiteral("1"));
            p.btnOKClick();
            return d.result();
        };
        auto f = Abre(compra, caso.parcial);
        resposta = nullptr;
        ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), caso.parcial ? 1 : 2) << Mensagens().toStdString();
        AVista(*f);
        const TEmitida d = Emite(*f);
        ASSERT_FALSE(d.xml.isEmpty()) << Mensagens().toStdString();
        const QString ide = Elemento(d.xml, QStringLiteral("ide"));
        EXPECT_TRUE(ide.contains(QStringLiteral("<finNFe>4</finNFe>"))) << ide.toStdString();
        EXPECT_TRUE(ide.contains(QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(kChaveCompra)))
            << ide.toStdString();
        EXPECT_EQ(ide.count(QStringLiteral("<NFref>")), 1);
        EXPECT_TRUE(d.xml.contains(QStringLiteral("<CFOP>6202</CFOP>")));
        const QString totais = Elemento(d.xml, QStringLiteral("ICMSTot"));
        EXPECT_TRUE(totais.contains(QStringLiteral("<vProd>%1</vProd>").arg(QString::fromLatin1(caso.vProd))))
            << totais.toStdString();
        EXPECT_TRUE(totais.contains(
            QStringLiteral("<vIPIDevol>%1</vIPIDevol>").arg(QString::fromLatin1(caso.vIPIDevol))))
            << totais.toStdString();
        EXPECT_TRUE(totais.contains(QStringLiteral("<vIPI>0.00</vIPI>"))) << totais.toStdString();
        EXPECT_TRUE(totais.contains(QStringLiteral("<vBCST>%1</vBCST><vST>%2</vST>")
                                        .arg(QString::fromLatin1(caso.vBCST), QString::fromLatin1(caso.vST))))
            << totais.toStdString();
        EXPECT_TRUE(d.xml.contains(QStringLiteral("<pICMSST>18.0000</pICMSST>"))) << d.xml.toStdString();
        EXPECT_TRUE(d.xml.contains(QStringLiteral("<impostoDevol><pDevol>100.00</pDevol><IPI><vIPIDevol>")))
            << d.xml.toStdString();
        // The invoice's stored total is the NF-e's.
        EXPECT_EQ(
            Valor(QStringLiteral("select TOT_NF from V_NFV where ID_NFVENDA = %1").arg(d.id)).toString(),
            Valor(QStringLiteral("select cast('%1' as numeric(18,4)) from RDB$DATABASE")
                      .arg(Elemento(totais, QStringLiteral("vNF"))
                               .remove(QRegularExpression(QStringLiteral("<[^>]*>")))))
                .toString());
    }
}

// Two NFC-e of customer 1 invoiced by one NF-e through "Importar", each recorded by the till's own
// recording (the CST and ICMS in the line's ICMS row) on register 1 and its authorisation written as the
// till writes the authority's answer: each NFC-e's key referenced, purpose normal (1), the lines' CST and
// ICMS carried; the NFC-e are linked to the invoice.
TEST_F(FinalidadesNFe, NFCeFaturadasPorUmaNFe)
{
    const QStringList chaves = NFCeAutorizadasDoCaixa(2);
    ASSERT_EQ(chaves.size(), 2) << Mensagens().toStdString();
    auto f = Abre();
    Natureza(*f, QStringLiteral("5102"));
    Cliente(*f, QStringLiteral("maria da"));
    resposta = [](QDialog &d) {
        auto &p = static_cast<backoffice::sale_imports::TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiNFCeSAT);
        EXPECT_EQ(p.DBGridOrigem->rowCount(), 2);
        for (int r = 0; r < p.DBGridOrigem->rowCount(); ++r)
            p.InverteMarcacao(r);
        p.btnGravarClick();
        return d.result();
    };
    f->bitbtnImportar->click();
    resposta = nullptr;
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << Mensagens().toStdString();
    AVista(*f);
    const TEmitida n = Emite(*f);
    ASSERT_FALSE(n.xml.isEmpty()) << Mensagens().toStdString();
    const QString ide = Elemento(n.xml, QStringLiteral("ide"));
    EXPECT_TRUE(ide.contains(QStringLiteral("<finNFe>1</finNFe>"))) << ide.toStdString();
    EXPECT_TRUE(ide.contains(QStringLiteral("<NFref><refNFe>%1</refNFe></NFref><NFref><refNFe>%2</refNFe>"
                                            "</NFref>")
                                 .arg(chaves[0], chaves[1])))
        << ide.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFVENDA_VINCULO where ID_NFVENDA = %1").arg(n.id))
                  .toInt(),
              2);
    EXPECT_EQ(n.xml.count(QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST>")), 2) << n.xml.toStdString();
}

// An NFC-e was paid at the till: after its import the open billing section closes, and its payment form,
// plan and several-payment-forms button are locked at 1.
TEST_F(FinalidadesNFe, NFCeImportadaFechaOFaturamentoETravaOPagamento)
{
    ASSERT_EQ(NFCeAutorizadasDoCaixa(1).size(), 1) << Mensagens().toStdString();
    auto f = Abre();
    Natureza(*f, QStringLiteral("5102"));
    Cliente(*f, QStringLiteral("maria da"));
    if (!f->PanelFatura->aberta())
        f->PanelFatura->botao->click();
    ASSERT_TRUE(f->PanelFatura->aberta());
    resposta = [](QDialog &d) {
        auto &p = static_cast<backoffice::sale_imports::TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiNFCeSAT);
        p.InverteMarcacao(0);
        p.btnGravarClick();
        return d.result();
    };
    f->bitbtnImportar->click();
    resposta = nullptr;
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 1) << Mensagens().toStdString();
    EXPECT_FALSE(f->PanelFatura->aberta());
    auto *faturamento =
        qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(faturamento, nullptr);
    EXPECT_FALSE(faturamento->dblFormaPagtoSis->isEnabled());
    EXPECT_FALSE(faturamento->dblParcelamento->isEnabled());
    EXPECT_FALSE(faturamento->BitBtnFormasPagamento->isEnabled());
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_FMAPGTO")).asString().toInt(), 1);
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_PARCELA")).asInteger(), 1);
}

namespace {

// The same store against the tax-authority stand-in program over HTTPS, started as an installation points
// at it (its services table, its authority's certificate and the A1 certificate it made).
class FinalidadesNoPrograma : public FinalidadesNFe
{
protected:
    void PreparaAutoridade() override
    {
        ASSERT_TRUE(pastaPrograma.isValid());
        programa = std::make_unique<test::AutoridadeDeTeste>(QStringLiteral(TAVIL_SEFAZ_STANDIN_BIN),
                                                             pastaPrograma.path());
        ASSERT_TRUE(programa->inicia());
        test::ConfiguraSefazPrograma(test::TestDatabase::instance().connection(), pasta, pastaPrograma.path(),
                                     programa->senha(), kSchemas);
    }

    QTemporaryDir pastaPrograma;
    std::unique_ptr<test::AutoridadeDeTeste> programa;
};

} // namespace

// A sale, its complement and the return of a purchase to its supplier, each issued from the window and
// authorised by the stand-in program: the complement refers to the sale's key as complementary, the return
// to the purchase's key as a return.
TEST_F(FinalidadesNoPrograma, DevolucaoEComplementoAutorizadosPeloPrograma)
{
    const TEmitida venda = VendaAutorizada();
    ASSERT_FALSE(venda.xml.isEmpty()) << Mensagens().toStdString();
    auto f = Complementa(venda.id, 0, QString());
    Adiciona(*f, {{QStringLiteral("acu"), QStringLiteral("1")}});
    AVista(*f);
    const TEmitida complemento = Emite(*f);
    ASSERT_FALSE(complemento.xml.isEmpty()) << Mensagens().toStdString();
    EXPECT_TRUE(complemento.xml.contains(QStringLiteral("<finNFe>2</finNFe>")));
    EXPECT_TRUE(
        complemento.xml.contains(QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(venda.chave)));

    hook->clear();
    auto d = Abre(compra, false);
    ASSERT_EQ(d->dados.cdsNFV_Item.recordCount(), 2) << Mensagens().toStdString();
    AVista(*d);
    imprimir = true;
    const TEmitida devolucao = Emite(*d);
    ASSERT_FALSE(devolucao.xml.isEmpty()) << Mensagens().toStdString();
    EXPECT_TRUE(devolucao.xml.contains(QStringLiteral("<finNFe>4</finNFe>")));
    EXPECT_TRUE(
        devolucao.xml.contains(QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(kChaveCompra)));
    // The printed DANFE names the returned purchase's key among its additional information.
    ASSERT_FALSE(danfe.isEmpty()) << Mensagens().toStdString();
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {danfe, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString impresso =
        QString::fromUtf8(texto.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(impresso.contains(QStringLiteral("NFeRef.:(%1)").arg(kChaveCompra)))
        << impresso.toStdString();
}

// The whole return of purchase 70 by a store that pays IPI, its coffee registered without a CST of IPI: the
// line carries the purchase's IPI, and the NF-e carries it too (CST 00 on the item, in the document's total),
// so the NF-e's total is the invoice's.
TEST_F(FinalidadesNFe, DevolucaoDeProdutoSemCSTDeIPILevaOIPIFaturado)
{
    ASSERT_TRUE(Valor(QStringLiteral("select coalesce(CST_IPI, '') from TB_EST_PRODUTO"
                                     " where ID_IDENTIFICADOR = 600"))
                    .toString()
                    .trimmed()
                    .isEmpty());
    auto f = Abre(compra);
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << Mensagens().toStdString();
    AVista(*f);
    const TEmitida d = Emite(*f);
    ASSERT_FALSE(d.xml.isEmpty()) << Mensagens().toStdString() << recusa.toStdString();
    const QString ipi = Elemento(Elemento(d.xml, QStringLiteral("imposto")), QStringLiteral("IPI"));
    EXPECT_EQ(ipi, QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>00</CST><vBC>16.00</vBC>"
                                  "<pIPI>5.0000</pIPI><vIPI>0.80</vIPI></IPITrib></IPI>"))
        << d.xml.toStdString();
    EXPECT_FALSE(d.xml.contains(QStringLiteral("<impostoDevol>")));
    const QString totais = Elemento(d.xml, QStringLiteral("ICMSTot"));
    EXPECT_TRUE(totais.contains(QStringLiteral("<vIPI>0.80</vIPI>"))) << totais.toStdString();
    const QString vNF =
        Elemento(totais, QStringLiteral("vNF")).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    EXPECT_EQ(
        Valor(QStringLiteral("select TOT_NF from V_NFV where ID_NFVENDA = %1").arg(d.id)).toString(),
        Valor(QStringLiteral("select cast('%1' as numeric(18,4)) from RDB$DATABASE").arg(vNF)).toString());
}

// A fiscal coupon of the till's fiscal printer (as an earlier installation's database holds it: 2 coffees
// and 1 sugar sold to the shop in Minas Gerais, on the invoice's own issue date) invoiced by an NF-e of
// nature 5929 (6929 for the other state, registered by the store as a CFOP that moves stock) through
// "Importar" (the invoice's lines are then the coupon's, fixed), authorised in production: the coupon took
// its goods at the till, so its lines move no stock when the NF-e is authorised. Every product's stock
// compared before and after.
TEST_F(FinalidadesNFe, NFeDeCupomFiscalNaoMovimentaOEstoqueDoCupom)
{
    auto &c = test::TestDatabase::instance().connection();
    struct Cupom
    {
        bool cfopNovo = false;
        ~Cupom()
        {
            test::TestDatabase::instance().emptyTables({QStringLiteral("TB_CUPOM_NFVENDA"),
                                                        QStringLiteral("TB_CUPOM_ITEM"),
                                                        QStringLiteral("TB_CUPOM")});
            if (cfopNovo)
                Executa(test::TestDatabase::instance().connection(),
                        QStringLiteral("delete from TB_CFOP_SIS where CFOP = '6929'"));
        }
    } cupom;
    cupom.cfopNovo =
        Valor(QStringLiteral("select count(*) from TB_CFOP_SIS where CFOP = '6929'")).toInt() == 0;
    Executa(c, QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6929', "
                              "'CUPOM FISCAL FORA DO ESTADO', 'S') matching (CFOP)"));
    Parametro(QStringLiteral("NFE-AMBIENTE"), QStringLiteral("1"));
    Executa(c, QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values "
                              "(20, 'NOTA DE CUPOM FISCAL', '5929', 'A', 'N')"));
    auto f = Abre();
    const QDate emissao = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    ASSERT_TRUE(emissao.isValid());
    Executa(
        c,
        QStringLiteral("insert into TB_CUPOM (ID_CUPOM, COO, ID_CLIENTE, DT_CUPOM, IND_CANCEL, VLR_TOTAL) "
                       "values (900, 4321, 2, ?, 'N', 25)"),
        {emissao});
    Executa(c,
            QStringLiteral(
                "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, "
                "VLR_TOTAL, UNI_MEDIDA, VLR_ICM, CST, P_S, ITEM_CANCEL) values "
                "(9001, 900, 600, 'CAFE EM PO 500G', 2, 10, 20, 'UN', 0, '000', 'P', 'N')"));
    Executa(c,
            QStringLiteral(
                "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, DESCRICAO, QTD_ITEM, VLR_UNIT, "
                "VLR_TOTAL, UNI_MEDIDA, VLR_ICM, CST, P_S, ITEM_CANCEL) values "
                "(9002, 900, 601, 'ACUCAR CRISTAL 1KG', 1, 5, 5, 'UN', 0, '000', 'P', 'N')"));
    const auto estoque = [](int produto) {
        return Valor(QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = %1")
                         .arg(produto))
            .toDouble();
    };
    const std::map<int, double> antes = {{600, estoque(600)}, {601, estoque(601)}, {602, estoque(602)}};

    Natureza(*f, QStringLiteral("5929"));
    Cliente(*f, QStringLiteral("comercio"));
    resposta = [](QDialog &d) {
        auto &p = static_cast<backoffice::sale_imports::TFNFVendaImportacoes &>(d);
        p.SelecionaOrigem(backoffice::sale_imports::oiCupom);
        EXPECT_EQ(p.DBGridOrigem->rowCount(), 1);
        p.InverteMarcacao(0);
        p.btnGravarClick();
        return d.result();
    };
    f->bitbtnImportar->click();
    resposta = nullptr;
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << Mensagens().toStdString();
    const TEmitida n = Emite(*f);
    ASSERT_FALSE(n.xml.isEmpty()) << Mensagens().toStdString() << "\n" << recusa.toStdString();
    EXPECT_EQ(n.xml.count(QStringLiteral("<CFOP>6929</CFOP>")), 2) << n.xml.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select ID_CUPOM from TB_CUPOM_NFVENDA where ID_NFVENDA = %1").arg(n.id))
                  .toInt(),
              900);
    // the coupon's goods left at the till
    for (const auto &[produto, quantidade] : antes)
        EXPECT_EQ(estoque(produto), quantidade) << produto;
}
