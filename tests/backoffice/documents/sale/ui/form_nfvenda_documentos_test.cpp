// Sale invoices of other kinds through the window to the tax-authority stand-in: each one typed as the user
// does (nature, customer, lines from the item editor, the totals section's discount, freight, insurance and
// other expenses, the billing's payment form and plan), saved by "&Finalizar", sent from the NF-e dialog and
// authorised after the stand-in's schema, signature and rules; what the NF-e carries is checked as received.
#include "backoffice/documents/sale/ui/documentos_fixture.h"
#include "backoffice/documents/sale/ui/secao_transporte_nfvenda.h"

using namespace tavil::test::finalidades;

TEST_F(DocumentosNFe, DocumentosDeOutrosTiposAutorizados)
{
    const std::vector<Documento> documentos = {
        // A discount typed on the invoice spread over a taxed line (CST 00) and an exempt one (CST 40).
        {"discount over CSTs 00 and 40",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("2")},
                          {QStringLiteral("lei"), QStringLiteral("3")}});
             Digita(f, f.totais->KvDBEditDesconto, QStringLiteral("3,80"));
             AVista(f);
         },
         {QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST>"),
          QStringLiteral("<ICMS40><orig>0</orig><CST>40</CST>"), QStringLiteral("<vDesc>3.80</vDesc>")}},
        // Freight, insurance and other expenses of a sale of goods whose ST was withheld before.
        {"freight, insurance and other expenses on ST lines",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5405"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("ref"), QStringLiteral("3")}});
             Digita(f, f.totais->KvDBEditFrete, QStringLiteral("4,00"));
             Digita(f, f.totais->KvDBEditSeguro, QStringLiteral("2,00"));
             Digita(f, f.totais->KvDBEditOutrasDesp, QStringLiteral("1,50"));
             AVista(f);
         },
         {QStringLiteral("<CST>60</CST>"), QStringLiteral("<vFrete>4.00</vFrete><vSeg>2.00</vSeg>"),
          QStringLiteral("<vOutro>1.50</vOutro>"), QStringLiteral("<CFOP>5405</CFOP>")}},
        // A sale to a contributor of another state with its state registration.
        {"interstate sale to a contributor",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("comercio"));
             Adiciona(f, {{QStringLiteral("arr"), QStringLiteral("2")}});
             AVista(f);
         },
         {QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<CFOP>6102</CFOP>"),
          QStringLiteral("<indIEDest>1</indIEDest>"), QStringLiteral("<IE>0623079040081</IE>")}},
        // Two instalments 30 and 60 days.
        {"two instalments",
         2,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("arr"), QStringLiteral("1")},
                          {QStringLiteral("caf"), QStringLiteral("1")}});
             Pagamento(f, QStringLiteral("Prazo"), QStringLiteral("30/60 dias"));
         },
         {QStringLiteral("<nDup>001</nDup>"), QStringLiteral("<nDup>002</nDup>"),
          QStringLiteral("<vOrig>35.00</vOrig>")}},
        // Goods given away as a bonus: nothing billed.
        {"bonus shipment (5910)",
         0,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5910"));
             Cliente(f, QStringLiteral("maria da"));
             TLinhaEditor l{QStringLiteral("acu"), QStringLiteral("2")};
             l.cfop = QStringLiteral("5910");
             Adiciona(f, {l});
         },
         {QStringLiteral("<CFOP>5910</CFOP>"), QStringLiteral("<tPag>90</tPag>")}},
        // Goods sent for repair to a company of another state: nothing billed.
        {"remittance for repair (5915)",
         0,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5915"));
             Cliente(f, QStringLiteral("comercio"));
             TLinhaEditor l{QStringLiteral("caf"), QStringLiteral("1")};
             l.cfop = QStringLiteral("6915");
             Adiciona(f, {l});
         },
         {QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<CFOP>6915</CFOP>"),
          QStringLiteral("<tPag>90</tPag>")}},
        // A transfer to the store's branch in the same state, at cost.
        {"transfer between branches (5152)",
         0,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5152"));
             Cliente(f, QStringLiteral("loja de"));
             Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("4")}});
         },
         {QStringLiteral("<CFOP>5152</CFOP>"), QStringLiteral("<vUnCom>5.0000000000</vUnCom>"),
          QStringLiteral("<CNPJ>11222333000262</CNPJ>")}},
        // A product the store makes sold with its IPI.
        {"sale with IPI (5101)",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5101"));
             Cliente(f, QStringLiteral("comercio"));
             Adiciona(f, {{QStringLiteral("vas"), QStringLiteral("2")}});
             AVista(f);
         },
         {QStringLiteral("<CFOP>6101</CFOP>"), QStringLiteral("<IPITrib><CST>50</CST>"),
          QStringLiteral("<vIPI>8.00</vIPI>")}},
        // One instalment by bank slip.
        {"bank slip in 30 days",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("comercio"));
             Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("3")}});
             Pagamento(f, QStringLiteral("Boleto"), QStringLiteral("Boleto 30 dias"));
         },
         {QStringLiteral("<nDup>001</nDup>"), QStringLiteral("<vDup>30.00</vDup>")}},
        // Freight paid by the store to a carrier, with its weights, and a discount typed as a percentage.
        {"carrier paid by the store and a percentage discount",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("1")},
                          {QStringLiteral("acu"), QStringLiteral("3")},
                          {QStringLiteral("arr"), QStringLiteral("1")}});
             Digita(f, f.totais->KvDBEditDesconto, QStringLiteral("-10"));
             Digita(f, f.totais->KvDBEditFrete, QStringLiteral("5,00"));
             f.transporte->ComboBoxFrete->setCurrentIndex(0);
             Q_EMIT f.transporte->ComboBoxFrete->activated(0);
             f.transporte->dblTransportadora->setCurrentIndex(f.transporte->dblTransportadora->findData(90));
             f.transporte->dblTransportadoraChange();
             AVista(f);
         },
         {QStringLiteral("<modFrete>0</modFrete>"), QStringLiteral("<CNPJ>12345678000195</CNPJ>"),
          QStringLiteral("<vDesc>5.00</vDesc>"), QStringLiteral("<vFrete>5.00</vFrete>")}},
    };
    EmiteCadaUm(documentos);
}

// A medicine (its ANVISA code on the product) sold without its batches: the authority refuses it (873), the
// message shows its answer, the NF-e dialog its failure, and the sale stays without an authorised NF-e.
TEST_F(DocumentosNFe, MedicamentoSemLotesRecusado)
{
    auto &c = test::TestDatabase::instance().connection();
    test::items::InsereProduto(
        {606, 606, QStringLiteral("DIPIRONA 500MG"), QStringLiteral("7891000100165"), 12, 50});
    Executa(c, QStringLiteral(
                   "update TB_ESTOQUE set COD_ANVISA = '1234567890123', PMC = 15 where ID_ESTOQUE = 606"));
    auto f = Abre();
    Natureza(*f, QStringLiteral("5102"));
    Cliente(*f, QStringLiteral("maria da"));
    Adiciona(*f, {{QStringLiteral("dip"), QStringLiteral("1")}});
    AVista(*f);
    const TEmitida n = Emite(*f);
    ASSERT_GT(n.id, 0) << Mensagens().toStdString();
    EXPECT_TRUE(n.chave.isEmpty());
    // the authority's answer as the message shows it, the dialog left with its failure
    EXPECT_TRUE(Mensagens().contains(QStringLiteral(
        "->873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade "
        "[nItem: 1]")))
        << Mensagens().toStdString();
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("A NF-e não foi autorizada"))) << recusa.toStdString();
}

// The same medicine kept by batch, the line's quantity taken from its batch by the item editor: the NF-e
// carries the batch (number, quantity, manufacture and expiry) beside the medicine's group and is authorised.
TEST_F(DocumentosNFe, MedicamentoComSeuLoteAutorizado)
{
    auto &c = test::TestDatabase::instance().connection();
    test::items::Produto p{607, 607, QStringLiteral("AMOXICILINA 500MG"), QStringLiteral("7891000100172"),
                           20,  50};
    p.controlaLote = QStringLiteral("S");
    test::items::InsereProduto(p);
    Executa(c, QStringLiteral(
                   "update TB_ESTOQUE set COD_ANVISA = '1234567890124', PMC = 25 where ID_ESTOQUE = 607"));
    test::items::Lote(70, 607, QStringLiteral("AMX2026A"), QStringLiteral("2028-06-30"), 10);
    Executa(c, QStringLiteral("update TB_LOTE set DT_FABRICACAO = '2026-06-30' where ID_LOTE = 70"));
    auto f = Abre();
    Natureza(*f, QStringLiteral("5102"));
    Cliente(*f, QStringLiteral("maria da"));
    Adiciona(*f, {{QStringLiteral("amo"), QStringLiteral("2")}});
    AVista(*f);
    const TEmitida n = Emite(*f);
    ASSERT_FALSE(n.xml.isEmpty()) << Mensagens().toStdString();
    EXPECT_TRUE(
        n.xml.contains(QStringLiteral("<rastro><nLote>AMX2026A</nLote><qLote>2.000</qLote><dFab>2026-06-30</"
                                      "dFab><dVal>2028-06-30</dVal></rastro>")))
        << Elemento(n.xml, QStringLiteral("prod")).toStdString();
}

// The whole return to its supplier of a purchase whose coffee was taxed by ICMS and IPI without ST (its
// purchase recorded by the purchase's own save), by a store that pays IPI: purpose return, the purchase's
// key, the purchase's IPI on the coffee's line and in the total, nothing of ST.
TEST_F(DocumentosNFe, DevolucaoDeCompraSoComIPI)
{
    const QString chave = QStringLiteral("31261245997418000153550010000005561123456780");
    // the coffee is registered as taxed by IPI on its exits
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("update TB_EST_PRODUTO set CST_IPI = '50' where ID_IDENTIFICADOR = 600"));
    const int semST = GravaCompra(556, chave, false);
    ASSERT_GT(semST, 0);
    auto f = Abre(semST, false);
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << Mensagens().toStdString();
    AVista(*f);
    const TEmitida d = Emite(*f);
    ASSERT_FALSE(d.xml.isEmpty()) << Mensagens().toStdString();
    const QString ide = Elemento(d.xml, QStringLiteral("ide"));
    EXPECT_TRUE(ide.contains(QStringLiteral("<finNFe>4</finNFe>"))) << ide.toStdString();
    EXPECT_TRUE(ide.contains(QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(chave)))
        << ide.toStdString();
    EXPECT_TRUE(d.xml.contains(
        QStringLiteral("<IPITrib><CST>50</CST><vBC>16.00</vBC><pIPI>5.0000</pIPI><vIPI>0.80</vIPI>")))
        << d.xml.toStdString();
    const QString totais = Elemento(d.xml, QStringLiteral("ICMSTot"));
    EXPECT_TRUE(totais.contains(QStringLiteral("<vBCST>0.00</vBCST><vST>0.00</vST>")))
        << totais.toStdString();
    EXPECT_TRUE(totais.contains(QStringLiteral("<vIPI>0.80</vIPI>"))) << totais.toStdString();
    EXPECT_TRUE(totais.contains(QStringLiteral("<vNF>21.80</vNF>"))) << totais.toStdString();
    // the invoice's stored total is the NF-e's
    EXPECT_EQ(Valor(QStringLiteral("select TOT_NF from V_NFV where ID_NFVENDA = %1").arg(d.id)).toDouble(),
              21.8);
}

// Ten more documents of other purposes through the window: goods sent on consignment, as free samples, for
// a demonstration in another state and for industrialisation (nothing billed); a line whose ICMS base is
// reduced (CST 20), one not taxed (CST 41) and one whose ST the store withholds (CST 10, 5403); a sale to a
// public body with no state registration (after the reseller's sale, whose "not for a final consumer" the
// window proposes again, the public body buys as a final consumer); payments by PIX (with no integrated
// authorisation: a static one) and by credit card; and the billing of a sale for future delivery. Each
// authorised after the stand-in's schema, signature and rules.
TEST_F(DocumentosNFe, DocumentosDeOutrasFinalidadesAutorizados)
{
    auto &c = test::TestDatabase::instance().connection();
    // What this case registers that the store did not have yet goes once the fixture has cleared the rest.
    DesfazNoFimOsCadastrosNovos({"5917", "5911", "5912", "6912", "5901", "6901", "5922", "5403"},
                                {"R61", "T18"});
    // The store's rates: 18 % inside the state with the base reduced to 61,11 %, and 18 % with ST.
    GravaTaxa("R61", "61.11", {{"SP", 18}, {"MG", 12}});
    GravaTaxa("T18", "100", {{"SP", 18}, {"MG", 12}});
    // Beans (CST 20), a book (CST 41) and a tyre with ST withheld by the store (CST 10, margin 40 %).
    test::items::InsereProduto(
        {608, 608, QStringLiteral("FEIJAO CARIOCA 1KG"), QStringLiteral("7891000100189"), 10, 50});
    test::items::InsereProduto(
        {609, 609, QStringLiteral("LIVRO DE RECEITAS"), QStringLiteral("7891000100196"), 30, 50});
    test::items::InsereProduto({610, 610, QStringLiteral("PNEU ARO 14"), QStringLiteral("7891000100202"), 100,
                                50, QStringLiteral("UN"), QStringLiteral("5403")});
    for (
        const char *sql :
        {"update TB_EST_PRODUTO set CST = '020' where ID_IDENTIFICADOR = 608",
         "update TB_ESTOQUE set ID_CTI = 'R61' where ID_ESTOQUE = 608",
         "update TB_EST_PRODUTO set CST = '041' where ID_IDENTIFICADOR = 609",
         "update TB_EST_PRODUTO set CST = '010', MVA = 40 where ID_IDENTIFICADOR = 610",
         "update TB_ESTOQUE set ID_CTI = 'T18' where ID_ESTOQUE = 610",
         // the sale nature charges ICMS at the products' rates
         "update TB_NAT_OPERACAO set ID_CTI = 'T18' where ID_NATOPE = 1",
         "update or insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('SP', 18) matching (SIGLA)",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5917', 'CONSIGNACAO', 'S') "
         "matching (CFOP)",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5911', 'AMOSTRA GRATIS', 'S') "
         "matching (CFOP)",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5912', 'DEMONSTRACAO', 'S') "
         "matching (CFOP)",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6912', 'DEMONSTRACAO FORA', "
         "'S') matching (CFOP)",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5901', 'INDUSTRIALIZACAO', "
         "'S') matching (CFOP)",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6901', 'INDUSTRIALIZACAO "
         "FORA', 'S') matching (CFOP)",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5922', 'ENTREGA FUTURA', 'N') "
         "matching (CFOP)",
         "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5403', 'VENDA ST RETIDO', "
         "'S') matching (CFOP)",
         "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
         "values (9, 'REMESSA EM CONSIGNACAO', '5917', 'A', 'N')",
         "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
         "values (10, 'REMESSA DE AMOSTRA GRATIS', '5911', 'A', 'N')",
         "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
         "values (11, 'REMESSA PARA DEMONSTRACAO', '5912', 'A', 'N')",
         "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
         "values (12, 'REMESSA PARA INDUSTRIALIZACAO', '5901', 'A', 'N')",
         "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
         "values (13, 'FATURAMENTO PARA ENTREGA FUTURA', '5922', 'A', 'F')",
         "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR, ID_CTI) "
         "values (14, 'VENDA COM ST RETIDO', '5403', 'A', 'F', 'T18')"})
        Executa(c, QString::fromUtf8(sql));
    // A town's council: a company with no state registration.
    test::nfvenda::Cliente(8, QStringLiteral("PREFEITURA MUNICIPAL DE SAO PAULO"), 3550308,
                           QStringLiteral("46.395.000/0001-39"));
    Executa(c,
            QStringLiteral("update TB_CLI_PJ set INSC_ESTAD = null, IND_IE_DEST = '9' where ID_CLIENTE = 8"));
    // A shop of the same state that resells the tyres.
    test::nfvenda::Cliente(9, QStringLiteral("AUTO PECAS PAULISTA LTDA"), 3550308,
                           QStringLiteral("60.701.190/0001-04"));
    Executa(c, QStringLiteral("update TB_CLI_PJ set INSC_ESTAD = '123456785107' where ID_CLIENTE = 9"));
    DadosDaLojaParaNFe(QStringLiteral("8, 9"));

    const auto remessa = [this](const char *cfopNatureza, const char *cliente, const char *cfopLinha,
                                const char *busca) {
        return [=, this](TFormNFVenda &f) {
            Natureza(f, QString::fromLatin1(cfopNatureza));
            Cliente(f, QString::fromLatin1(cliente));
            TLinhaEditor l{QString::fromLatin1(busca), QStringLiteral("2")};
            l.cfop = QString::fromLatin1(cfopLinha);
            Adiciona(f, {l});
        };
    };
    const std::vector<Documento> documentos = {
        {"consignment remittance (5917)",
         0,
         remessa("5917", "maria da", "5917", "caf"),
         {QStringLiteral("<CFOP>5917</CFOP>"), QStringLiteral("<tPag>90</tPag>")}},
        {"free samples (5911)",
         0,
         remessa("5911", "maria da", "5911", "acu"),
         {QStringLiteral("<CFOP>5911</CFOP>"), QStringLiteral("<tPag>90</tPag>")}},
        {"demonstration in another state (6912)",
         0,
         remessa("5912", "comercio", "6912", "vas"),
         {QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<CFOP>6912</CFOP>"),
          QStringLiteral("<tPag>90</tPag>")}},
        {"remittance for industrialisation (5901)",
         0,
         remessa("5901", "comercio mineiro", "6901", "arr"),
         {QStringLiteral("<CFOP>6901</CFOP>"), QStringLiteral("<tPag>90</tPag>")}},
        {"ICMS base reduced (CST 20)",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("fei"), QStringLiteral("2")}});
             AVista(f);
         },
         {QStringLiteral("<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>38.8900</pRedBC>"
                         "<vBC>12.22</vBC><pICMS>18.0000</pICMS><vICMS>2.20</vICMS>")}},
        {"goods not taxed (CST 41)",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("liv"), QStringLiteral("1")}});
             AVista(f);
         },
         {QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST>"),
          QStringLiteral("<vBC>0.00</vBC><vICMS>0.00</vICMS>")}},
        // 100,00 at 18 %, its ST base with the margin of 40 % 140,00: 25,20 less the own 18,00.
        {"ST withheld by the store for a reseller (CST 10, 5403)",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5403"));
             Cliente(f, QStringLiteral("auto pecas"));
             // goods for resale, not for a final consumer
             if (f.destinatario->DBCheckBoxProd_Rev->isChecked())
                 f.destinatario->DBCheckBoxProd_Rev->click();
             Adiciona(f, {{QStringLiteral("pne"), QStringLiteral("1")}});
             AVista(f);
         },
         {QStringLiteral("<CFOP>5403</CFOP>"),
          QStringLiteral(
              "<ICMS10><orig>0</orig><CST>10</CST><modBC>0</modBC><vBC>100.00</vBC><pICMS>18.0000</"
              "pICMS><vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</"
              "vBCST><pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST></ICMS10>"),
          QStringLiteral("<indFinal>0</indFinal>"), QStringLiteral("<indIEDest>1</indIEDest>"),
          QStringLiteral("<vNF>107.20</vNF>")}},
        {"sale to a public body with no state registration",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("prefeitura"));
             Adiciona(f, {{QStringLiteral("arr"), QStringLiteral("2")}});
             AVista(f);
         },
         {QStringLiteral("<CNPJ>46395000000139</CNPJ>"), QStringLiteral("<indIEDest>9</indIEDest>"),
          QStringLiteral("<indFinal>1</indFinal>")}},
        {"paid by PIX",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("3")}});
             Pagamento(f, QStringLiteral("Pagamento Instantâneo (PIX)"),
                       QStringLiteral("Pagamento Instantâneo (PIX)"));
         },
         {QStringLiteral("<tPag>20</tPag><vPag>30.00</vPag>")}},
        {"paid by credit card",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("arr"), QStringLiteral("1")}});
             Pagamento(f, QStringLiteral("Cartão"), QStringLiteral("Cartão de Crédito 1x"));
         },
         {QStringLiteral("<tPag>03</tPag><vPag>25.00</vPag>")}},
        {"billing of a sale for future delivery (5922)",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5922"));
             Cliente(f, QStringLiteral("maria da"));
             TLinhaEditor l{QStringLiteral("arr"), QStringLiteral("4")};
             l.cfop = QStringLiteral("5922");
             Adiciona(f, {l});
             AVista(f);
         },
         {QStringLiteral("<CFOP>5922</CFOP>"), QStringLiteral("<vProd>100.00</vProd>")}},
    };
    EmiteCadaUm(documentos);
}
