// Sale invoices whose destination and taxes a store sets in the window, each typed there, saved by
// "&Finalizar", sent from the NF-e dialog and authorised by the tax-authority stand-in after its schema,
// signature and rules.
#include "backoffice/documents/payments/formas_pagamento.h"
#include "backoffice/documents/sale/ui/documentos_fixture.h"
#include "backoffice/documents/sale/ui/escolha_endereco_entrega_nfvenda.h"
#include "backoffice/registrations/customers/customer_checks.h"
#include "backoffice/registrations/customers/customer_record.h"
#include "backoffice/registrations/customers/customer_writer.h"

using namespace tavil::test::finalidades;

// A consumer of Minas Gerais served at the counter with "Venda Interna" left unticked buys in an interstate
// operation: idDest 2, the line's CFOP 6102, the ICMS share of her state. Ticked (5102) and cleared again
// before the line is typed, the invoice and its line go back to 6102.
TEST_F(DocumentosNFe, ConsumidorDeOutroEstadoSemVendaInternaOperacaoInterestadual)
{
    DesfazNoFimOsCadastrosNovos({}, {"T18", "P18"});
    CafeTributadoParaMinas();
    DadosDaLojaParaNFe(QStringLiteral("1, 2, 6, 7"));
    const auto consumidor = [this](bool marcaEDesmarca) {
        return [=, this](TFormNFVenda &f) {
            Natureza(f, QStringLiteral("5102"));
            Cliente(f, QStringLiteral("consumidor"));
            ASSERT_TRUE(f.natureza->cbVendaInterna->isEnabled());
            ASSERT_FALSE(f.natureza->cbVendaInterna->isChecked());
            f.destinatario->dbcbxIND_PRES->setCurrentIndex(1);
            if (marcaEDesmarca) {
                f.natureza->cbVendaInterna->click();
                ASSERT_EQ(f.natureza->EditCFOP->text(), QStringLiteral("5102"));
                f.natureza->cbVendaInterna->click();
            }
            ASSERT_FALSE(f.natureza->cbVendaInterna->isChecked());
            EXPECT_EQ(f.natureza->EditCFOP->text(), QStringLiteral("6102"));
            Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("1")}});
            AVista(f);
        };
    };
    const QStringList interestadual = {
        QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<CFOP>6102</CFOP>"),
        QStringLiteral("<indFinal>1</indFinal><indPres>1</indPres>"),
        QStringLiteral("<indIEDest>9</indIEDest>"), QStringLiteral("<ICMSUFDest>")};
    EmiteCadaUm({{"the box never ticked", 1, consumidor(false), interestadual},
                 {"the box ticked and cleared", 1, consumidor(true), interestadual}});
}

// The same consumer of Minas Gerais, the store's sharing setting "0X100" ("Nenhum", the issuer's default):
// the interstate sale to a final consumer who is not a contributor carries the destination state's group all
// the same (the authority refuses it without), the destination taking the whole difference: 18 % there less
// the interstate 12 % on 10,00.
TEST_F(DocumentosNFe, ConsumidorDeOutroEstadoComRateioNenhumLevaOGrupoDoDestino)
{
    DesfazNoFimOsCadastrosNovos({}, {"T18", "P18"});
    struct Rateio
    {
        const QVariant antes = Valor(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                                    "'NFE-RATEIOICMS' and ID_FUNCIONARIO = 0"));
        ~Rateio()
        {
            if (antes.isNull())
                Executa(test::TestDatabase::instance().connection(),
                        QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFE-RATEIOICMS' and "
                                       "ID_FUNCIONARIO = 0"));
            else
                Parametro(QStringLiteral("NFE-RATEIOICMS"), antes.toString());
        }
    } rateio;
    CafeTributadoParaMinas();
    DadosDaLojaParaNFe(QStringLiteral("1, 2, 6, 7"));
    EmiteCadaUm({{"the sharing setting 0X100",
                  1,
                  [this](TFormNFVenda &f) {
                      Natureza(f, QStringLiteral("5102"));
                      Cliente(f, QStringLiteral("consumidor"));
                      f.destinatario->dbcbxIND_PRES->setCurrentIndex(1);
                      Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("1")}});
                      AVista(f);
                  },
                  {QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<indFinal>1</indFinal>"),
                   QStringLiteral("<indIEDest>9</indIEDest>"),
                   QStringLiteral("<ICMSUFDest><vBCUFDest>10.00</vBCUFDest>"),
                   QStringLiteral("<pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter>"
                                  "<pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>"),
                   QStringLiteral("<vICMSUFDest>0.60</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet>"),
                   QStringLiteral("<vICMSUFDest>0.60</vICMSUFDest>")},
                  [] { Parametro(QStringLiteral("NFE-RATEIOICMS"), QStringLiteral("0X100")); }}});
}

// Ten documents of other purposes: goods delivered to a consumer of the store's state in another state (the
// ICMS share goes to the state of the delivery); tyres whose ST the store withholds for a reseller of another
// state (6403); a sale of goods with their installation as a service (ISSQN); freight and insurance spread
// over three lines; a sale paid in cash and on term; a contributor with no state registration (ISENTO); goods
// of CST 90; cheese sold by the kilo; the return of goods received for repair (6916); and a loan of a fixture
// in comodato (5908).
TEST_F(DocumentosNFe, DocumentosDeOutrosDestinosEImpostosAutorizados)
{
    auto &c = test::TestDatabase::instance().connection();
    // the service's row the product registration wrote, gone with the products
    struct Servico
    {
        ~Servico() { test::TestDatabase::instance().emptyTables({QStringLiteral("TB_EST_SERVICO")}); }
    } servico;
    struct Contas
    {
        ~Contas()
        {
            Parametro(QStringLiteral("CTA_CAIXA"), QString());
            Parametro(QStringLiteral("CTA_CTAS_RECEBER"), QString());
        }
    } contas;
    // What this case registers that the store did not have yet goes once the fixture has cleared the rest,
    // and the kilo is sold whole again or as it was.
    const QString fracionadaAntes =
        Valor(QStringLiteral("select coalesce(VENDA_FRACIONADA, '') from TB_UNI_MEDIDA where UNIDADE = 'KG'"))
            .toString();
    DesfazNoFimOsCadastrosNovos({"5933", "5403", "6403", "5916", "6916", "5908"}, {"T18", "P18", "S05"},
                                [fracionadaAntes] {
                                    auto &c = test::TestDatabase::instance().connection();
                                    if (fracionadaAntes.isEmpty())
                                        Executa(c, QStringLiteral("update TB_UNI_MEDIDA set VENDA_FRACIONADA "
                                                                  "= null where UNIDADE = 'KG'"));
                                    else
                                        Executa(c,
                                                QStringLiteral("update TB_UNI_MEDIDA set VENDA_FRACIONADA "
                                                               "= ? where UNIDADE = 'KG'"),
                                                {fracionadaAntes});
                                });
    GravaTaxa("T18", "100", {{"SP", 18}, {"MG", 12}});
    GravaTaxa("P18", "100", {{"SP", 18}, {"MG", 18}});
    // the services' code: ISS of 5 % on the whole price
    backoffice::TaxaUF iss = backoffice::NovaTaxa();
    iss.idCti = QStringLiteral("S05");
    iss.descricao = QStringLiteral("SERVICOS ISS 5");
    iss.baseIss = platform::Currency(100);
    iss.iss = platform::Currency(5);
    backoffice::GravaTaxa(c, iss, false);
    // Tyres with ST (CST 10, margin 40 %), the installation as a service, charcoal (CST 90), cheese by
    // the kilo and a refrigerator lent to customers.
    test::items::InsereProduto({620, 620, QStringLiteral("PNEU ARO 15"), QStringLiteral("7891000100301"), 100,
                                50, QStringLiteral("UN"), QStringLiteral("5403")});
    test::items::InsereProduto({621, 621, QStringLiteral("INSTALACAO DE PNEU"), QString(), 20, 0,
                                QStringLiteral("UN"), QStringLiteral("5933")});
    test::items::InsereProduto(
        {622, 622, QStringLiteral("CARVAO VEGETAL 5KG"), QStringLiteral("7891000100325"), 15, 50});
    test::items::Produto queijo{623, 623, QStringLiteral("QUEIJO MUSSARELA"), QStringLiteral("7891000100332"),
                                40,  50};
    queijo.unidade = QStringLiteral("KG");
    test::items::InsereProduto(queijo);
    test::items::InsereProduto(
        {624, 624, QStringLiteral("EXPOSITOR REFRIGERADO"), QStringLiteral("7891000100349"), 900, 5});
    for (const char *sql :
         {"update TB_EST_PRODUTO set CST = '010', MVA = 40 where ID_IDENTIFICADOR = 620",
          "update TB_ESTOQUE set ID_CTI = 'T18' where ID_ESTOQUE in (620, 622)",
          "update TB_ESTOQUE set ID_TIPOITEM = 9, ID_CTI = 'S05' where ID_ESTOQUE = 621",
          "update TB_ESTOQUE set ID_CTI = 'T18', ID_CTI_PART = 'P18' where ID_ESTOQUE = 602",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5933', 'SERVICO ISSQN', 'N') "
          "matching (CFOP)",
          "insert into TB_EST_SERVICO (ID_IDENTIFICADOR, COD_LST, ISS_ALIQ) values (621, '14.01', 5)",
          "update TB_EST_PRODUTO set CST = '090' where ID_IDENTIFICADOR = 622",
          "update TB_EST_PRODUTO set CST = '041' where ID_IDENTIFICADOR = 624",
          "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, VENDA_FRACIONADA, STATUS) "
          "values ('KG', 0, 1, 'S', 'A') matching (UNIDADE)",
          "update TB_NAT_OPERACAO set ID_CTI = 'T18' where ID_NATOPE = 1",
          "update or insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('MG', 18) matching (SIGLA)",
          "update or insert into TB_TAXAST_SIS (SIGLA, TAXA) values ('SP', 18) matching (SIGLA)",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5403', 'VENDA ST RETIDO', "
          "'S') matching (CFOP)",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6403', 'VENDA ST RETIDO "
          "FORA', 'S') matching (CFOP)",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5916', 'RETORNO CONSERTO', "
          "'S') matching (CFOP)",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6916', 'RETORNO CONSERTO "
          "FORA', 'S') matching (CFOP)",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5908', 'COMODATO', 'S') "
          "matching (CFOP)",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR, ID_CTI) "
          "values (14, 'VENDA COM ST RETIDO', '5403', 'A', 'F', 'T18')",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
          "values (18, 'RETORNO DE CONSERTO', '5916', 'A', 'N')",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
          "values (19, 'REMESSA EM COMODATO', '5908', 'A', 'N')"})
        Executa(c, QString::fromUtf8(sql));
    // A farmer of the state registered with no state registration.
    test::nfvenda::Cliente(10, QStringLiteral("SITIO BOA VISTA LTDA"), 3550308,
                           QStringLiteral("60.701.190/0001-04"));
    Executa(c, QStringLiteral(
                   "update TB_CLI_PJ set INSC_ESTAD = 'ISENTO', IND_IE_DEST = '2' where ID_CLIENTE = 10"));
    DadosDaLojaParaNFe(QStringLiteral("1, 2, 6, 7, 10"));

    const auto remessa = [this](const char *cfop, const char *cliente, const char *linha, const char *busca) {
        return [=, this](TFormNFVenda &f) {
            Natureza(f, QString::fromLatin1(cfop));
            Cliente(f, QString::fromLatin1(cliente));
            TLinhaEditor l{QString::fromLatin1(busca), QStringLiteral("1")};
            l.cfop = QString::fromLatin1(linha);
            Adiciona(f, {l});
        };
    };
    const auto simples = [this](const char *cfop, const char *cliente, std::vector<TLinhaEditor> linhas) {
        return [=, this](TFormNFVenda &f) {
            Natureza(f, QString::fromLatin1(cfop));
            Cliente(f, QString::fromLatin1(cliente));
            Adiciona(f, linhas);
            AVista(f);
        };
    };
    const std::vector<Documento> documentos = {
        {"delivery in another state to a consumer of the store's state",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("MARIA DA SILVA"));
             ASSERT_TRUE(f.enderecoEntrega->dbchbxEnderecoEntrega->isEnabled());
             f.enderecoEntrega->dbchbxEnderecoEntrega->click();
             Adiciona(f, {{QStringLiteral("arr"), QStringLiteral("1")}});
             AVista(f);
         },
         {QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<CFOP>6102</CFOP>"),
          QStringLiteral("<entrega><CPF>11144477735</CPF>"),
          // the share of Minas Gerais: 18 % there less the interstate 12 % on 25,00
          QStringLiteral("<ICMSUFDest><vBCUFDest>25.00</vBCUFDest>"),
          QStringLiteral("<pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter>"),
          QStringLiteral("<vICMSUFDest>1.50</vICMSUFDest>")},
         [] {
             auto &c = test::TestDatabase::instance().connection();
             auto cliente = backoffice::CarregaCliente(c, 1);
             ASSERT_TRUE(cliente.has_value());
             backoffice::TEnderecoCliente entrega;
             entrega.cep = QStringLiteral("30130-000");
             entrega.tipo = QStringLiteral("AVENIDA");
             entrega.logradouro = QStringLiteral("AFONSO PENA");
             entrega.numero = QStringLiteral("1500");
             entrega.bairro = QStringLiteral("CENTRO");
             entrega.idCidade = 3106200;
             cliente->entregas.push_back(entrega);
             const auto r = backoffice::GravaCliente(*cliente, {&c, 2, "b", {}, {}});
             ASSERT_GT(r.id, 0) << r.mensagens.join(u'|').toStdString();
         }},
        // 100,00 at the interstate 12 %, its ST base with the margin 140,00 at MG's 18 %: 25,20 less 12,00.
        {"ST withheld for a reseller of another state (6403)",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5403"));
             Cliente(f, QStringLiteral("comercio"));
             if (f.destinatario->DBCheckBoxProd_Rev->isChecked())
                 f.destinatario->DBCheckBoxProd_Rev->click();
             Adiciona(f, {{QStringLiteral("pne"), QStringLiteral("1")}});
             AVista(f);
         },
         {QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<CFOP>6403</CFOP>"),
          QStringLiteral("<ICMS10><orig>0</orig><CST>10</CST>"), QStringLiteral("<indFinal>0</indFinal>")}},
        {"goods and their installation as a service (ISSQN)",
         1,
         simples(
             "5102", "maria da",
             {{QStringLiteral("arr"), QStringLiteral("1")}, {QStringLiteral("ins"), QStringLiteral("1")}}),
         {QStringLiteral("<CFOP>5933</CFOP>"),
          QStringLiteral("<ISSQN><vBC>20.00</vBC><vAliq>5.0000</vAliq><vISSQN>1.00</vISSQN>"),
          QStringLiteral("<cListServ>14.01</cListServ>"), QStringLiteral("<ISSQNtot><vServ>20.00</vServ>"),
          QStringLiteral("<vNF>45.00</vNF>")}},
        {"freight and insurance spread over three lines",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("1")},
                          {QStringLiteral("acu"), QStringLiteral("1")},
                          {QStringLiteral("arr"), QStringLiteral("1")}});
             Digita(f, f.totais->KvDBEditFrete, QStringLiteral("10,00"));
             Digita(f, f.totais->KvDBEditSeguro, QStringLiteral("1,00"));
             AVista(f);
         },
         {QStringLiteral("<vFrete>10.00</vFrete><vSeg>1.00</vSeg>"), QStringLiteral("<vNF>51.00</vNF>")},
         {},
         [](const QString &xml) {
             // 10,00 and 1,00 over 10,00, 5,00 and 25,00: each line's share, the cents closing on the total
             EXPECT_TRUE(xml.contains(QStringLiteral("<vFrete>2.50</vFrete>"))) << xml.toStdString();
             EXPECT_TRUE(xml.contains(QStringLiteral("<vFrete>1.25</vFrete>"))) << xml.toStdString();
             EXPECT_TRUE(xml.contains(QStringLiteral("<vFrete>6.25</vFrete>"))) << xml.toStdString();
         }},
        // 30,00: 10,00 on term in two instalments through the several payments' dialog, the rest in cash.
        {"paid in cash and on term",
         3,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("3")}});
             auto *faturamento =
                 qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f.SecaoFaturamento());
             ASSERT_NE(faturamento, nullptr);
             faturamento->faturamento().mostraFormasPagamento =
                 [this](backoffice::payments::TFormaPagamentoNFe &d) {
                     d.FormShow();
                     d.idPlanoContas = 31;
                     d.abreParcelamento = [](backoffice::payments::TParcelamentoNFE &p) {
                         p.FormShow();
                         p.SelecionaPlano(QStringLiteral("30/60 dias"));
                         return p.BitBtnOKClick();
                     };
                     d.SelecionaItem(QStringLiteral("Prazo"));
                     EXPECT_TRUE(d.ConfirmaPagamento(platform::Currency(10)));
                     d.SelecionaItem(QStringLiteral("Dinheiro"));
                     EXPECT_TRUE(d.ConfirmaPagamento());
                     EXPECT_TRUE(d.btngravarClick()) << Mensagens().toStdString();
                 };
             faturamento->BitBtnFormasPagamento->click();
             ASSERT_EQ(f.dados.cdsPagamentos.recordCount(), 2) << Mensagens().toStdString();
         },
         {QStringLiteral("<tPag>01</tPag><vPag>20.00</vPag>"), QStringLiteral("<vPag>10.00</vPag>"),
          QStringLiteral("<nDup>002</nDup>"), QStringLiteral("<vNF>30.00</vNF>")},
         [] {
             Parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("5"));
             Parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("30"));
         },
         [](const QString &xml) {
             EXPECT_EQ(xml.count(QStringLiteral("<detPag>")), 2) << xml.toStdString();
         }},
        {"contributor with no state registration (ISENTO)",
         1,
         simples("5102", "sitio", {{QStringLiteral("arr"), QStringLiteral("1")}}),
         {QStringLiteral("<indIEDest>2</indIEDest>"), QStringLiteral("<CNPJ>60701190000104</CNPJ>")}},
        {"goods of CST 90",
         1,
         simples("5102", "maria da", {{QStringLiteral("car"), QStringLiteral("2")}}),
         {QStringLiteral("<ICMS90><orig>0</orig><CST>90</CST>")}},
        {"cheese sold by the kilo",
         1,
         simples("5102", "maria da", {{QStringLiteral("que"), QStringLiteral("1,255")}}),
         {QStringLiteral("<uCom>KG</uCom><qCom>1.2550</qCom>"), QStringLiteral("<vProd>50.20</vProd>")}},
        {"return of goods received for repair (6916)",
         0,
         remessa("5916", "comercio", "6916", "caf"),
         {QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<CFOP>6916</CFOP>"),
          QStringLiteral("<tPag>90</tPag>")}},
        {"a fixture lent in comodato (5908)",
         0,
         remessa("5908", "maria da", "5908", "exp"),
         {QStringLiteral("<CFOP>5908</CFOP>"), QStringLiteral("<tPag>90</tPag>")}},
    };
    EmiteCadaUm(documentos);
}

// A contributor of Minas Gerais whose goods are delivered at an address of São Paulo buys in an interstate
// operation (the invoice takes the contributor's own state: 6102, 12 %), which the NF-e says with idDest 2
// beside the delivery place; with "Venda Interna" ticked it buys in an internal one (5102, idDest 1).
TEST_F(DocumentosNFe, ContribuinteDeOutroEstadoComEntregaNoEstado)
{
    DadosDaLojaParaNFe(QStringLiteral("1, 2, 6, 7"));
    auto &c = test::TestDatabase::instance().connection();
    auto cliente = backoffice::CarregaCliente(c, 2);
    ASSERT_TRUE(cliente.has_value());
    backoffice::TEnderecoCliente entrega;
    entrega.cep = QStringLiteral("04567-000");
    entrega.tipo = QStringLiteral("RUA");
    entrega.logradouro = QStringLiteral("DAS PALMEIRAS");
    entrega.numero = QStringLiteral("300");
    entrega.bairro = QStringLiteral("MOEMA");
    entrega.idCidade = 3550308;
    cliente->entregas.push_back(entrega);
    const auto r = backoffice::GravaCliente(*cliente, {&c, 2, "b", {}, {}});
    ASSERT_GT(r.id, 0) << r.mensagens.join(u'|').toStdString();
    const auto venda = [this](bool interna) {
        return [=, this](TFormNFVenda &f) {
            Natureza(f, QStringLiteral("5102"));
            Cliente(f, QStringLiteral("COMERCIO MINEIRO LTDA"));
            if (interna)
                f.natureza->cbVendaInterna->click();
            ASSERT_TRUE(f.enderecoEntrega->dbchbxEnderecoEntrega->isEnabled());
            f.enderecoEntrega->dbchbxEnderecoEntrega->click();
            Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("1")}});
            AVista(f);
        };
    };
    const QString entregaEmSP = QStringLiteral("<entrega><CNPJ>45997418000153</CNPJ>");
    EmiteCadaUm({{"delivery in São Paulo",
                  1,
                  venda(false),
                  {QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<CFOP>6102</CFOP>"), entregaEmSP,
                   QStringLiteral("<UF>SP</UF><CEP>04567000</CEP>")}},
                 {"delivery in São Paulo, an internal sale",
                  1,
                  venda(true),
                  {QStringLiteral("<idDest>1</idDest>"), QStringLiteral("<CFOP>5102</CFOP>"), entregaEmSP}}});
}

// A company of Minas Gerais with no state registration, registered as a contributor or as exempt and never
// marked "Não Contribuinte", buys as a final consumer who is not a contributor: its NF-e says so
// (indIEDest 9) and carries the destination state's share of the ICMS, which the authority asks of such a
// sale (18 % there less the interstate 12 % on 10,00). A company with its registration, marked "Não
// Contribuinte" in its record, is a contributor on the NF-e, which then carries no such share.
TEST_F(DocumentosNFe, EmpresaDeOutroEstadoContribuinteOuNaoPelaMesmaRegra)
{
    DesfazNoFimOsCadastrosNovos({}, {"T18", "P18"});
    CafeTributadoParaMinas();
    DadosDaLojaParaNFe(QStringLiteral("1, 2, 6, 7"));
    const auto registrada = [](const char *inscricao, const char *indicador) {
        return [=] {
            auto &c = test::TestDatabase::instance().connection();
            auto cliente = backoffice::CarregaCliente(c, 2);
            ASSERT_TRUE(cliente.has_value());
            cliente->define(QStringLiteral("INSC_ESTAD"), QString::fromLatin1(inscricao));
            cliente->indicadorIE = QString::fromLatin1(indicador);
            // as the registration's checks set it before its save
            cliente->define(
                QStringLiteral("IND_IE_DEST"),
                backoffice::IndicadorIEDestinatario(cliente->indicadorIE, QString::fromLatin1(inscricao)));
            const auto r = backoffice::GravaCliente(*cliente, {&c, 2, "b", {}, {}});
            ASSERT_GT(r.id, 0) << r.mensagens.join(u'|').toStdString();
            ASSERT_EQ(
                Valor(QStringLiteral("select IND_IE_DEST from TB_CLI_PJ where ID_CLIENTE = 2")).toString(),
                QString::fromLatin1(indicador));
        };
    };
    const auto venda = [this](TFormNFVenda &f) {
        Natureza(f, QStringLiteral("5102"));
        Cliente(f, QStringLiteral("COMERCIO MINEIRO LTDA"));
        if (!f.destinatario->DBCheckBoxProd_Rev->isChecked())
            f.destinatario->DBCheckBoxProd_Rev->click();
        f.destinatario->dbcbxIND_PRES->setCurrentIndex(1);
        Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("1")}});
        AVista(f);
    };
    const QStringList naoContribuinte = {
        QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<indFinal>1</indFinal>"),
        QStringLiteral("<indIEDest>9</indIEDest>"),
        QStringLiteral("<ICMSUFDest><vBCUFDest>10.00</vBCUFDest>"),
        QStringLiteral("<pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter>")};
    const auto semIE = [](const QString &xml) {
        EXPECT_FALSE(Elemento(xml, QStringLiteral("dest")).contains(QStringLiteral("<IE>")))
            << xml.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select first 1 IND_IE_DEST from TB_NFVENDA order by ID_NFVENDA desc"))
                      .toString(),
                  QStringLiteral("9"));
    };
    EmiteCadaUm(
        {{"no registration, recorded as a contributor", 1, venda, naoContribuinte, registrada("", "1"),
          semIE},
         {"no registration, recorded as exempt", 1, venda, naoContribuinte, registrada("", "2"), semIE},
         {"its registration, recorded as no contributor",
          1,
          venda,
          {QStringLiteral("<idDest>2</idDest>"), QStringLiteral("<indFinal>1</indFinal>"),
           QStringLiteral("<indIEDest>1</indIEDest><IE>0623079040081</IE>")},
          registrada("0623079040081", "9"),
          [](const QString &xml) {
              EXPECT_FALSE(xml.contains(QStringLiteral("<ICMSUFDest>"))) << xml.toStdString();
          }}});
}
