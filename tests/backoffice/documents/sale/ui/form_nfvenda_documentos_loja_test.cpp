// More sale invoices a store issues, each typed in the window, saved by "&Finalizar", sent from the NF-e
// dialog and authorised by the tax-authority stand-in after its schema, signature and rules.
#include <QRegularExpression>

#include "backoffice/documents/sale/ui/documentos_fixture.h"
#include "backoffice/documents/sale/ui/escolha_endereco_entrega_nfvenda.h"
#include "backoffice/registrations/customers/customer_record.h"
#include "backoffice/registrations/customers/customer_writer.h"
#include "shared/routines/registrations/intermediaries.h"
#include "shared/routines/registrations/ui/intermediary_dialog.h"

using namespace tavil::test::finalidades;

namespace {

// The sum of the instalments an NF-e bills, in cents.
qint64 SomaDasDuplicatas(const QString &xml)
{
    qint64 soma = 0;
    const QRegularExpression vDup(QStringLiteral("<vDup>(\\d+)\\.(\\d\\d)</vDup>"));
    for (auto m = vDup.globalMatch(xml); m.hasNext();) {
        const auto r = m.next();
        soma += r.captured(1).toLongLong() * 100 + r.captured(2).toLongLong();
    }
    return soma;
}

} // namespace

// Eleven more documents: a sale in three instalments whose cents close on the total; an imported product sold
// to a contributor of another state at the interstate rate of imported goods (4 %); a line discount typed in
// the item editor; a sale over the internet through a marketplace; a replacement under warranty (5949), a
// remittance to the store's closed warehouse (5905) and the sale of a used fixture of the store (5551); a
// consumer of another state who buys at the counter (an internal sale); a delivery at the customer's delivery
// address; goods whose ST was withheld before, carrying the ST withheld at their last purchase; and a store
// of the Simples selling ordinary goods (CSOSN 102) and goods whose ST was withheld before (CSOSN 500).
TEST_F(DocumentosNFe, DocumentosDaLojaAutorizados)
{
    auto &c = test::TestDatabase::instance().connection();
    GravaTaxa("T18", "100", {{"SP", 18}, {"MG", 12}});
    GravaTaxa("I04", "100", {{"SP", 18}, {"MG", 4}});
    // An imported torch (origin 1, its ICMS at the imported goods' rate) and a used display counter of
    // the store's own fixtures, whose sale is not taxed.
    test::items::Produto lanterna{
        611, 611, QStringLiteral("LANTERNA IMPORTADA"), QStringLiteral("7891000100219"), 50, 50};
    lanterna.cst = QStringLiteral("100");
    test::items::InsereProduto(lanterna);
    test::items::Produto balcao{
        612, 612, QStringLiteral("BALCAO EXPOSITOR USADO"), QStringLiteral("7891000100226"), 800, 1};
    balcao.cst = QStringLiteral("041");
    test::items::InsereProduto(balcao);
    for (const char *sql :
         {"update TB_ESTOQUE set ID_CTI = 'I04' where ID_ESTOQUE = 611",
          "update TB_NAT_OPERACAO set ID_CTI = 'T18' where ID_NATOPE = 1",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5949', 'OUTRA SAIDA', 'S') "
          "matching (CFOP)",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5905', 'DEPOSITO FECHADO', "
          "'S') "
          "matching (CFOP)",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5551', 'VENDA IMOBILIZADO', "
          "'S') matching (CFOP)",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('6551', 'VENDA IMOBILIZADO "
          "FORA', 'S') matching (CFOP)",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
          "values (15, 'REMESSA EM GARANTIA', '5949', 'A', 'N')",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
          "values (16, 'REMESSA PARA DEPOSITO FECHADO', '5905', 'A', 'N')",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) "
          "values (17, 'VENDA DE ATIVO IMOBILIZADO', '5551', 'A', 'F')"})
        Executa(c, QString::fromUtf8(sql));
    DadosDaLojaParaNFe(QStringLiteral("1, 2, 6, 7"));

    const auto remessa = [this](const char *cfop, const char *cliente, const char *busca) {
        return [=, this](TFormNFVenda &f) {
            Natureza(f, QString::fromLatin1(cfop));
            Cliente(f, QString::fromLatin1(cliente));
            TLinhaEditor l{QString::fromLatin1(busca), QStringLiteral("1")};
            l.cfop = QString::fromLatin1(cfop);
            Adiciona(f, {l});
        };
    };
    const std::vector<Documento> documentos = {
        // 100,00 in three instalments: the cents left over close on the total.
        {"three instalments",
         3,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("arr"), QStringLiteral("4")}});
             Pagamento(f, QStringLiteral("Prazo"), QStringLiteral("30/60/90 dias"));
         },
         {QStringLiteral("<nDup>003</nDup>"), QStringLiteral("<vOrig>100.00</vOrig>"),
          QStringLiteral("<vNF>100.00</vNF>")},
         {},
         [](const QString &xml) { EXPECT_EQ(SomaDasDuplicatas(xml), 10000) << xml.toStdString(); }},
        {"imported product to a contributor of another state (4 %)",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("comercio"));
             Adiciona(f, {{QStringLiteral("lan"), QStringLiteral("2")}});
             AVista(f);
         },
         {QStringLiteral("<CFOP>6102</CFOP>"),
          QStringLiteral("<ICMS00><orig>1</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>4.0000</"
                         "pICMS><vICMS>4.00</vICMS></ICMS00>")}},
        // 3 x 10,00 less 2,50 typed on the line.
        {"line discount typed in the item editor",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             TLinhaEditor l{QStringLiteral("caf"), QStringLiteral("3")};
             l.desconto = QStringLiteral("2,50");
             Adiciona(f, {l});
             AVista(f);
         },
         {QStringLiteral("<vProd>30.00</vProd>"), QStringLiteral("<vDesc>2.50</vDesc>"),
          QStringLiteral("<vNF>27.50</vNF>")}},
        // Sold on the internet through the marketplace of customer 2, who knows the store by its user.
        {"sale over the internet through a marketplace",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             f.destinatario->dbcbxIND_PRES->setCurrentIndex(2);
             resposta = [](QDialog &d) {
                 auto &m = dynamic_cast<shared::TFormNFeIntermediador &>(d);
                 m.cbxInd_Intermed->setCurrentIndex(1);
                 m.edtCliente->setText(QStringLiteral("comercio mineiro"));
                 m.edtClienteExit();
                 m.btngravarClick();
                 return d.result();
             };
             f.destinatario->bitBtnMarketplace->click();
             resposta = nullptr;
             Adiciona(f, {{QStringLiteral("acu"), QStringLiteral("2")}});
             Pagamento(f, QStringLiteral("Cartão"), QStringLiteral("Cartão de Crédito 1x"));
         },
         {QStringLiteral("<indPres>2</indPres><indIntermed>1</indIntermed>"),
          QStringLiteral("<infIntermed><CNPJ>45997418000153</CNPJ><idCadIntTran>loja-da-maria</"
                         "idCadIntTran></infIntermed>")},
         [] {
             // the store sends the intermediary's data in its NF-e
             Parametro(QStringLiteral("NFE_DADOS_INTERMEDIADOR"), QStringLiteral("S"));
             shared::Gravar_Intermediador(test::TestDatabase::instance().connection(), 0, 2,
                                          QStringLiteral("loja-da-maria"));
         }},
        {"replacement under warranty (5949)",
         0,
         remessa("5949", "maria da", "caf"),
         {QStringLiteral("<CFOP>5949</CFOP>"), QStringLiteral("<tPag>90</tPag>")}},
        {"remittance to the store's closed warehouse (5905)",
         0,
         remessa("5905", "loja de", "arr"),
         {QStringLiteral("<CFOP>5905</CFOP>"), QStringLiteral("<CNPJ>11222333000262</CNPJ>"),
          QStringLiteral("<tPag>90</tPag>")}},
        {"sale of a used fixture of the store (5551)",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5551"));
             Cliente(f, QStringLiteral("comercio"));
             TLinhaEditor l{QStringLiteral("bal"), QStringLiteral("1")};
             l.cfop = QStringLiteral("6551");
             Adiciona(f, {l});
             AVista(f);
         },
         {QStringLiteral("<CFOP>6551</CFOP>"), QStringLiteral("<ICMS40><orig>0</orig><CST>41</CST>"),
          QStringLiteral("<vNF>800.00</vNF>")}},
        // A consumer of Minas Gerais at the counter: the goods leave in São Paulo, an internal sale ("Venda
        // Interna").
        {"consumer of another state at the counter",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("consumidor"));
             ASSERT_TRUE(f.natureza->cbVendaInterna->isEnabled());
             if (!f.natureza->cbVendaInterna->isChecked())
                 f.natureza->cbVendaInterna->click();
             f.destinatario->dbcbxIND_PRES->setCurrentIndex(1);
             Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("1")}});
             AVista(f);
         },
         {QStringLiteral("<idDest>1</idDest>"), QStringLiteral("<CFOP>5102</CFOP>"),
          QStringLiteral("<indFinal>1</indFinal><indPres>1</indPres>"),
          QStringLiteral("<CPF>39053344705</CPF>")}},
        // Delivered at the customer's delivery address, registered with the customer.
        {"delivery at the customer's further address",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             // the customer's whole name typed: taken at once, with her delivery addresses
             Cliente(f, QStringLiteral("MARIA DA SILVA"));
             ASSERT_TRUE(f.enderecoEntrega->dbchbxEnderecoEntrega->isEnabled());
             f.enderecoEntrega->dbchbxEnderecoEntrega->click();
             Adiciona(f, {{QStringLiteral("arr"), QStringLiteral("1")}});
             AVista(f);
         },
         {QStringLiteral(
             "<entrega><CPF>11144477735</CPF><xNome>MARIA DA SILVA</xNome><xLgr>RUA DAS PALMEIRAS</xLgr>"
             "<nro>300</nro>")},
         [] {
             auto &c = test::TestDatabase::instance().connection();
             auto cliente = backoffice::CarregaCliente(c, 1);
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
         }},
        // The coffee's last purchase withheld 1,36 of ST on a base of 23,52 for two: one sold carries half.
        {"ST withheld at the last purchase (CST 60)",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5405"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("caf"), QStringLiteral("1")}});
             AVista(f);
         },
         {QStringLiteral("<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>11.76</vBCSTRet>"),
          QStringLiteral("<vICMSSTRet>0.68</vICMSSTRet>")},
         [] {
             Executa(test::TestDatabase::instance().connection(),
                     QStringLiteral("update TB_EST_PRODUTO set CST = '060' where ID_IDENTIFICADOR = 600"));
             Parametro(QStringLiteral("NFE_ST_ULTIMA_COMPRA_AUT"), QStringLiteral("S"));
         }},
        // The store joins the Simples: sugar with no credit to pass on, a soft drink whose ST was withheld.
        {"store of the Simples: CSOSN 102 and 500",
         1,
         [this](TFormNFVenda &f) {
             Natureza(f, QStringLiteral("5102"));
             Cliente(f, QStringLiteral("maria da"));
             Adiciona(f, {{QStringLiteral("acu"), QStringLiteral("2")},
                          {QStringLiteral("ref"), QStringLiteral("1")}});
             AVista(f);
         },
         {QStringLiteral("<CRT>1</CRT>"), QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN>"),
          QStringLiteral("<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN>"), QStringLiteral("<CFOP>5405</CFOP>")},
         [] {
             auto &c = test::TestDatabase::instance().connection();
             Executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = 'S' where ID_EMITENTE = 1"));
             Parametro(QStringLiteral("EMITENTE_CRT"), QStringLiteral("1"));
             Executa(c,
                     QStringLiteral("update TB_EST_PRODUTO set CSOSN = '500' where ID_IDENTIFICADOR = 604"));
         }},
    };
    EmiteCadaUm(documentos);
}
