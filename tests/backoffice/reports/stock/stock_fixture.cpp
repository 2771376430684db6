/*
 * Fills the test database for the stock reports, largely through the application's own save
 * routines, and by plain SQL where fixed ids or unusual states are wanted. `carregaEstoque` is the
 * base: it empties the tables and creates 65 products, and the public loaders build on it with
 * purchases, sales, production orders, lots or imported documents. The order of the steps matters,
 * because registered products and sales take their numbers in sequence from generators and an
 * invoice series. An identifier is the stock id plus 1000 throughout, and several helpers count on
 * it.
 */
#include "stock_fixture.h"

#include <QString>

#include <gtest/gtest.h>

#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/registrations/customers/customer_checks.h"
#include "backoffice/registrations/customers/customer_record.h"
#include "backoffice/registrations/customers/customer_writer.h"
#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_writer.h"
#include "backoffice/registrations/staff/funcionario.h"
#include "backoffice/registrations/suppliers/supplier_record.h"
#include "backoffice/registrations/suppliers/supplier_save.h"
#include "issuer/settings/series_nfe.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/shared_keys.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/text/check_digits.h"
#include "support/test_database.h"

namespace tavil::testes::estoque {

namespace {

// Works on the connection the caller was given, while the public overload further down goes to the
// shared test connection.
void exec(platform::db::Connection &c, const QString &sql)
{
    platform::db::Query q(c, sql);
    q.execute();
}

// The product registration's save of `p` (the form's OK), by employee "ANA"; whether it saved.
bool gravaCadastro(platform::db::Connection &c, backoffice::TCadastroProduto &p)
{
    backoffice::TContextoGravacaoProduto ctx;
    ctx.conexao = &c;
    // The employee is created at the first save and found again at the later ones, so the products
    // are saved under a single id.
    ctx.idFuncionario = qint16(Funcionario(c, QStringLiteral("ANA")));
    ctx.build = QStringLiteral("2024.1.76.0");
    const backoffice::TResultadoGravacao r = backoffice::GravaProduto(p, ctx);
    // EXPECT and a returned bool, because gtest's ASSERT macros only compile in functions that
    // return void. The callers turn the result into a stop with their own ASSERT_TRUE.
    EXPECT_TRUE(r.sucesso) << r.erroPrincipal.toStdString() << r.erroLinha.toStdString();
    return r.sucesso;
}

// Supplier `id` saved by the supplier registration (the registration's key generator gives it `id`).
void fornecedor(platform::db::Connection &c, int id, const QString &nome, const QString &fantasia,
                const QString &fone = {}, const QString &status = QStringLiteral("A"))
{
    auto f = backoffice::NovoFornecedor(c);
    f.define(QStringLiteral("NOME"), nome);
    f.define(QStringLiteral("NOME_FANTA"), fantasia);
    f.define(QStringLiteral("FONE_COMER"), fone);
    f.define(QStringLiteral("STATUS"), status);
    backoffice::TContextoGravacaoCliente contexto;
    contexto.conexao = &c;
    contexto.idFuncionario = 1;
    contexto.build = QStringLiteral("2024.1.76.0");
    // Only the supplier's own key is fixed. Any other generator the save asks for still draws its
    // next value, so the remaining keys stay in sequence.
    contexto.geraCodigo = [id](platform::db::Connection &cx, const QString &gerador) {
        return gerador == QLatin1String("GEN_TB_FORNEC_ID") ? id
                                                            : shared::GeraCodigoCompartilhado(cx, gerador);
    };
    const auto r = backoffice::GravaFornecedor(f, contexto);
    ASSERT_TRUE(r.gravou) << r.mensagens.join(u'|').toStdString();
}

// Product `id` as the product registration saves it: the form's new product with its description,
// quantity, costs, sale price, CST (origin 0), NCM, bar code and reference typed in. Its keys are the next
// ones of the registration's generators, which the caller places; `id` checks what the save drew.
void produto(platform::db::Connection &c, int id, const QString &descricao, double qtd, double custo,
             double medio, double venda, const QString &cst, int tipo)
{
    backoffice::TCadastroProduto p = backoffice::NovoProduto(c, 2, false);
    p.estoque.descricao = descricao;
    p.estoque.uniMedida = QStringLiteral("UN");
    p.estoque.prcCusto = platform::Currency::fromDouble(custo);
    p.estoque.prcVenda = platform::Currency::fromDouble(venda);
    p.estoque.idTipoItem = tipo;
    // A service keeps its CST in `p.servico`. Its quantity, average cost, NCM, bar code and
    // reference are not filled, so the `qtd` and `medio` passed for a service are dropped.
    if (tipo == backoffice::kTipoItemServico) {
        p.servico.cst = cst;
        p.servico.codLst = QStringLiteral("01.01");
    } else {
        auto &i = p.atual();
        i.qtdAtual = platform::Currency::fromDouble(qtd);
        i.prcMedio = platform::Currency::fromDouble(medio);
        i.cst = cst;
        i.origem = QStringLiteral("0");
        // The codes come from the identifier, which keeps them distinct and predictable: 1007
        // gives NCM 61091007, bar code 7891007 and reference REF-1007.
        i.codNcm = QStringLiteral("610910%1").arg(id % 100, 2, 10, QLatin1Char('0'));
        i.codBarra = QStringLiteral("789%1").arg(id);
        i.referencia = QStringLiteral("REF-%1").arg(id);
    }
    ASSERT_TRUE(gravaCadastro(c, p));
    // Searches for the identifier the caller expects. If the generators stood elsewhere, no row is
    // found, or the stock id isn't `id` - 1000, and the load fails here instead of in some
    // report's figures.
    platform::db::Query q(c, QStringLiteral("select I.ID_ESTOQUE from TB_EST_IDENTIFICADOR I where "
                                            "I.ID_IDENTIFICADOR = :I"));
    q.param(QStringLiteral("I")).setInteger(id);
    q.open();
    ASSERT_FALSE(q.eof()) << id;
    EXPECT_EQ(q.field(0).asInteger(), id - 1000);
}

// Product `id` as an earlier installation left it: its rows with no registration date and no log of its
// stock, so that the stock has no date of entry (a position at a past date keeps it).
void produtoAntigo(platform::db::Connection &c, int id, const QString &descricao, double qtd, double custo,
                   double medio, double venda, const QString &cst, int tipo)
{
    // The keys are written outright instead of being drawn from the generators. The item type
    // changes only ID_TIPOITEM, so a row in TB_EST_PRODUTO is written for 1065 as well, where
    // `produto` fills the service part for a service.
    const int estoque = id - 1000;
    platform::db::Query e(
        c, QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, "
                          "PRC_VENDA, ID_TIPOITEM, STATUS) values (:E, :D, 'UN', :C, :V, :T, 'A')"));
    e.param(QStringLiteral("E")).setInteger(estoque);
    e.param(QStringLiteral("D")).setString(descricao);
    e.param(QStringLiteral("C")).setDouble(custo);
    e.param(QStringLiteral("V")).setDouble(venda);
    e.param(QStringLiteral("T")).setInteger(tipo);
    e.execute();
    exec(c, QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %2)")
                .arg(id)
                .arg(estoque));
    platform::db::Query p(
        c, QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_NCM, CST, "
                          "PRC_MEDIO, COD_BARRA, REFERENCIA) values (:I, :Q, :N, :S, :M, :B, :R)"));
    p.param(QStringLiteral("I")).setInteger(id);
    p.param(QStringLiteral("Q")).setDouble(qtd);
    // NCM, bar code and reference are built as in `produto`, so both kinds of stock show the same
    // codes; a change to one has to be made in the other.
    p.param(QStringLiteral("N")).setString(QStringLiteral("610910%1").arg(id % 100, 2, 10, QLatin1Char('0')));
    p.param(QStringLiteral("S")).setString(cst);
    p.param(QStringLiteral("M")).setDouble(medio);
    p.param(QStringLiteral("B")).setString(QStringLiteral("789%1").arg(id));
    p.param(QStringLiteral("R")).setString(QStringLiteral("REF-%1").arg(id));
    p.execute();
}

} // namespace

// Looks the name up first and saves a new employee only when there is none, so repeated calls give
// the same id. The loaders don't empty TB_FUNCIONARIO, so an employee saved for one test can still
// be found by the next.
int Funcionario(platform::db::Connection &c, const QString &nome)
{
    platform::db::Query q(c, QStringLiteral("select ID_FUNCIONARIO from TB_FUNCIONARIO where NOME = :N"));
    q.param(QStringLiteral("N")).setString(nome);
    q.open();
    if (!q.eof())
        return q.field(0).asInteger();
    q.close();
    // Record 0 is the starting point for a new employee; only the name and the state are set on
    // it. The save must return an id above 0, and `erro` holds its message for the test output.
    backoffice::DadosFuncionario d = backoffice::CarregaFuncionario(c, 0);
    d.nome = nome;
    d.uf = QStringLiteral("SC");
    QString erro;
    const int id = backoffice::GravaFuncionario(c, d, false, &erro);
    EXPECT_GT(id, 0) << erro.toStdString();
    return id;
}

// The one connection of the test database; the tests hand it both to the loaders and to the
// reports, so a report reads what was just loaded.
platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

void exec(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

namespace {

void carregaEstoque(platform::db::Connection &c, bool cadastrado)
{
    // Details go before what they belong to: item taxes before items, items before invoices,
    // products before identifiers and stock, so no row is left pointing at a deleted one. Accounts
    // payable, the daily movement and the stock history are in the list too, so that records of an
    // earlier test don't remain beside the new ones.
    test::TestDatabase::instance().emptyTables({"TB_NFC_ITEM_ICMS",
                                                "TB_NFC_ITEM_ST",
                                                "TB_NFC_ITEM_FCP",
                                                "TB_NFC_ITEM_PIS",
                                                "TB_NFC_ITEM_COFINS",
                                                "TB_NFC_ITEM_IPI",
                                                "TB_NFC_ITEM_ISS",
                                                "TB_NFCOMPRA_FMAPAGTO",
                                                "TB_NFC_CTAPAG",
                                                "TB_CTAPAG_MOVTO",
                                                "TB_CONTA_PAGAR",
                                                "TB_MOVDIARIO",
                                                "TB_NFC_TRANSPORTADOR",
                                                "TB_NFC_CENTROCUSTOS",
                                                "TB_NFC_PROD_RURAL",
                                                "TB_NFC_CMPL",
                                                "TB_INVENTARIO",
                                                "TB_EST_QTD_HISTORICO",
                                                "TB_NFVENDA_FMAPAGTO_NFCE",
                                                "TB_NFV_ITEM_ICMS",
                                                "TB_NFV_ITEM_ST",
                                                "TB_NFV_ITEM_FCP",
                                                "TB_NFV_ITEM_PIS",
                                                "TB_NFV_ITEM_COFINS",
                                                "TB_NFV_ITEM_IPI",
                                                "TB_EST_FORNECEDOR",
                                                "TB_NFC_ITEM",
                                                "TB_NFCOMPRA",
                                                "TB_NFV_ITEM",
                                                "TB_NFVENDA",
                                                "TB_EST_PRODUTO_LOCAIS",
                                                "TB_EST_PRC_VENDA_HISTORICO",
                                                "TB_EST_SALDO_ALTERADO",
                                                "TB_ESTOQUE_PRECOS_DIAS",
                                                "TB_ESTOQUE_PRECOS",
                                                "TB_EST_SERVICO",
                                                "TB_EST_PRODUTO",
                                                "TB_EST_IDENTIFICADOR",
                                                "TB_ESTOQUE",
                                                "TB_EMITENTE"});
    exec(c, QStringLiteral(
                "insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ, INSC_ESTAD) values (1, "
                "'Loja Modelo Ltda', 'Loja Modelo', '12.345.678/0001-95', '123456789')"));
    // The registration draws the products' keys from its generators: placed so that they are stock rows 1
    // to 65 with identifiers 1001 to 1065, the numbers the reports print.
    exec(c, QStringLiteral("set generator GEN_TB_ESTOQUE_ID to 0"));
    // A generator hands out its value plus one, so 0 and 1000 make the first product 1 and 1001.
    // The products below must then be saved in ascending order with no other product in between:
    // one extra draw would shift all the ids after it.
    exec(c, QStringLiteral("set generator GEN_TB_EST_IDENTIFICADOR_ID to 1000"));
    // The choice works because both functions have the same parameter list; a parameter added to
    // one has to be added to the other. The product data below are thus written once for both
    // kinds.
    const auto grava = cadastrado ? produto : produtoAntigo;
    static const char *const csts[] = {"000", "020", "060"};
    // Every figure follows from `i`, so expected values can be worked out by hand. For 7: stock 7,
    // cost 17, average cost 12, sale price 27, CST 020 (7 % 3 is 1) and type 0. An even number has
    // type 4.
    for (int i = 1; i <= 60; ++i)
        grava(c, 1000 + i, QStringLiteral("PRODUTO %1").arg(i, 2, 10, QLatin1Char('0')), i, 10 + i, 5 + i,
              20 + i, QLatin1String(csts[i % 3]), i % 2 ? 0 : 4);
    // These four bring in the quantities the loop never gives: zero, a negative one and a negative
    // fraction.
    grava(c, 1061, QStringLiteral("PRODUTO ZERADO A"), 0, 5, 5, 9, QStringLiteral("000"), 0);
    grava(c, 1062, QStringLiteral("PRODUTO ZERADO B"), 0, 5, 5, 9, QStringLiteral("000"), 0);
    grava(c, 1063, QStringLiteral("PRODUTO NEGATIVO A"), -3, 5, 5, 9, QStringLiteral("000"), 0);
    grava(c, 1064, QStringLiteral("PRODUTO NEGATIVO B"), -1.5, 5, 5, 9, QStringLiteral("000"), 0);
    // The last product is a service. The purchase forecast lists 64 of the 65 products because
    // this one is left out.
    grava(c, 1065, QStringLiteral("PRESTAÇÃO DE SERVIÇO MUNICIPAL"), 10, 5, 5, 9, QStringLiteral("000"), 9);
}

} // namespace

// The starting point of all the loaders below, directly or through CarregaOrdensProducao. It wipes
// the stock, purchases and sales, so a second loader called in the same test replaces those of the
// first instead of adding to them.
void CarregaEstoque(platform::db::Connection &c)
{
    carregaEstoque(c, true);
}

// The same 65 products with the same figures, written as plain rows and not through the
// registration's save.
void CarregaEstoqueDeInstalacaoAnterior(platform::db::Connection &c)
{
    carregaEstoque(c, false);
}

namespace {

platform::Currency moeda(double v)
{
    return platform::Currency::fromDouble(v);
}

// A line of a purchase: the product, its CFOP and CST, the total of its units (2 boxes of 12 unless said),
// its ICMS at 12 % and the ST it bore (at 18 %).
struct LinhaCompra
{
    // The identifier, 1001 and up, not the stock id.
    int produto;
    const char *cfop, *cst;
    // `total` already contains the ICMS but not the ST. A line of 50 with 6 of ICMS and 5 of ST
    // therefore adds 55 to the invoice.
    double total, icms = 0, st = 0;
    // The units that enter the stock are the product of the two: 2 x 12 = 24 by default, and a
    // single unit when both are given as 1.
    int quantidade = 2, conversor = 12;
};

// Purchase `numero` of supplier `fornecedor` under `natureza` (0: none) as the purchase window's "Finalizar"
// writes it, paid in cash; its id back (0 when the save failed).
int notaCompra(platform::db::Connection &c, int numero, int fornecedor, int natureza, const QDate &emissao,
               const QDate &entrada, std::initializer_list<LinhaCompra> linhas)
{
    backoffice::purchase::TDadosNFCompra d(c);
    d.NovaNota();
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    const auto h = [&](const char *n) -> platform::dataset::Field & {
        return cab.fieldByName(QString::fromLatin1(n));
    };
    // For invoice 501 this is (100 + 0) + (50 + 5) = 155. The ICMS isn't added, as it is part of
    // the price.
    double total = 0;
    for (const LinhaCompra &l : linhas)
        total += l.total + l.st;
    h("NF_NUMERO").setAsInteger(numero);
    h("NF_SERIE").setAsString(QStringLiteral("1"));
    h("NF_MODELO").setAsString(QStringLiteral("55"));
    h("ID_FORNEC").setAsInteger(fornecedor);
    // With 0 the field stays as the new invoice left it; no nature with id 0 is written.
    if (natureza > 0)
        h("ID_NATOPE").setAsInteger(natureza);
    h("ID_FMAPGTO").setAsInteger(1);
    h("ID_PARCELA").setAsInteger(1);
    h("DT_EMISSAO").setValue(QDateTime(emissao, QTime()));
    h("DT_ENTRADA").setValue(QDateTime(entrada, QTime()));
    h("TIPO_FRETE").setAsString(QStringLiteral("9"));
    const QString chave =
        QStringLiteral("4124031234567800019055001%1112345678").arg(numero, 9, 10, QLatin1Char('0'));
    h("NFE_ORIGEM").setAsString(chave + shared::DigitoModulo11(chave));
    h("VLR_TOTPROD").setAsCurrency(moeda(total));
    h("VLR_TOTAL").setAsCurrency(moeda(total));
    cab.post();
    d.estado.ComboBoxFrete = QStringLiteral("9 - Sem frete");
    // The header takes the CFOP of the first line even when the others differ, as in invoice 501
    // with 1102 and 1403. `linhas` must therefore hold at least one line, or this reads past an
    // empty list.
    d.estado.EditCFOP = QString::fromLatin1(linhas.begin()->cfop);
    for (const LinhaCompra &l : linhas) {
        d.NovaLinha();
        auto &i = d.cdsNFC_Item;
        const auto g = [&](const char *n) -> platform::dataset::Field & {
            return i.fieldByName(QString::fromLatin1(n));
        };
        g("ID_IDENTIFICADOR").setAsInteger(l.produto);
        g("DESCRICAO")
            .setAsString(QStringLiteral("PRODUTO %1").arg(l.produto - 1000, 2, 10, QLatin1Char('0')));
        g("UNI_MEDIDA").setAsString(QStringLiteral("UN"));
        g("QTD_ITEM").setAsCurrency(moeda(l.quantidade));
        // A line of 100 with 2 boxes costs 50 a box. The quantity is a divisor, so it must not be
        // 0.
        g("VLR_UNIT").setAsCurrency(moeda(l.total / l.quantidade));
        g("VLR_TOTPROD").setAsCurrency(moeda(l.total));
        g("VLR_TOTAL").setAsCurrency(moeda(l.total));
        g("VLR_DESC").setAsCurrency(moeda(0));
        g("CONVERSOR").setAsCurrency(moeda(l.conversor));
        g("OPERACAO").setAsInteger(0);
        g("CFOP").setAsString(QString::fromLatin1(l.cfop));
        g("CST").setAsString(QString::fromLatin1(l.cst));
        // The base is worked back from the tax at 12 %: 12 of ICMS gives 100 and 6 gives 50, which
        // are the whole totals of those lines. A line without ICMS leaves these fields unset.
        if (l.icms > 0) {
            g("POR_BC_ICMS").setAsCurrency(moeda(100));
            g("VLR_BC_ICMS").setAsCurrency(moeda(l.icms * 100 / 12));
            g("POR_ICMS").setAsCurrency(moeda(12));
            g("VLR_ICMS").setAsCurrency(moeda(l.icms));
        }
        if (l.st > 0) {
            g("INFORMA_ST").setAsString(QStringLiteral("N"));
            g("ALIQ_ST_ORIG").setAsCurrency(moeda(12));
            g("ALIQ_ST_DEST").setAsCurrency(moeda(18));
            // The 18 % covers the ICMS and the ST together, so 6 and 5 give a base of 11 x 100 /
            // 18, about 61.11. 18 % of that is 11, and taking off the line's own 6 leaves the 5 of
            // ST.
            g("VLR_BC_ICMS_ST").setAsCurrency(moeda((l.st + l.icms) * 100 / 18));
            g("VLR_ICMS_ST").setAsCurrency(moeda(l.st));
        }
        i.post();
    }
    backoffice::purchase_save::TContextoGravacaoNFCompra ctx;
    ctx.gfrNatureza = QStringLiteral("N");
    ctx.textoFormaPagamento = QStringLiteral("Dinheiro");
    ctx.textoParcelamento = QStringLiteral("Nenhum");
    ctx.utilizacaoFormaPagamento = QStringLiteral("N");
    // The same instalment plan as ID_PARCELA in the header.
    ctx.idParcela = 1;
    ctx.ieFornecedor = QStringLiteral("ISENTO");
    // the writer of "Finalizar" (its checks before it refuse an entry more than a year before today's date)
    ctx.atualizaCusto = true;
    backoffice::purchase_save::TGravacaoNFCompra gravacao(d, c, ctx);
    // EXPECT, since this function returns a value. The callers stop on a failed save by requiring
    // an id above 0.
    EXPECT_TRUE(gravacao.Grava()) << gravacao.UltimoErro().toStdString();
    return gravacao.IdNFCompra();
}

} // namespace

namespace {

// The customer of the fixture's sales, saved by the customer registration; its id.
int clienteDasVendas(platform::db::Connection &c)
{
    auto cliente = backoffice::NovoCliente(c, QDate(2024, 1, 2));
    cliente.define(QStringLiteral("NOME"), QStringLiteral("CLIENTE BALCAO"));
    cliente.define(QStringLiteral("INSC_ESTAD"), QStringLiteral("ISENTO"));
    // Derived from the same ISENTO that was set as the state registration, so the two fields
    // agree.
    cliente.define(QStringLiteral("IND_IE_DEST"),
                   backoffice::IndicadorIEDestinatario(QStringLiteral("1"), QStringLiteral("ISENTO")));
    cliente.documento = QStringLiteral("11.222.333/0001-81");
    backoffice::TContextoGravacaoCliente contexto;
    contexto.conexao = &c;
    contexto.idFuncionario = 1;
    contexto.build = QStringLiteral("2024.1.76.0");
    const auto r = backoffice::GravaCliente(cliente, contexto);
    EXPECT_TRUE(r.gravou) << r.mensagens.join(u'|').toStdString();
    return r.id;
}

// Sale `numero` (the next of series 1, model 55, CFOP 5102, nothing billed) of `qtd` units of `produto` at
// 10,00 to `cliente` on `emissao`, as the sale invoice's "&Finalizar" writes it. An NF-e's sale moves its
// stock when the NF-e is authorised: these are never sent, so the stock stays. A conditional sale is paid by
// the payment form "Condicional" of the multiple forms.
void vende(platform::db::Connection &c, int cliente, int numero, int produto, double qtd, bool condicional,
           const QDate &emissao)
{
    // The total is multiplied in Currency, not in double: 20 units at 10 make 200. This one value
    // goes into the header, the line and, for a conditional sale, the payment, so the three agree.
    const platform::Currency quantidade = moeda(qtd), unitario = moeda(10),
                             total = quantidade.multiplied(unitario);
    backoffice::sale::TDadosNFVenda d;
    d.NovaNota();
    auto &cab = d.CDSNFVENDA;
    cab.edit();
    const auto h = [&](const char *n) -> platform::dataset::Field & {
        return cab.fieldByName(QString::fromLatin1(n));
    };
    h("ID_CLIENTE").setAsInteger(cliente);
    h("ID_FMAPGTO").setAsInteger(1);
    h("DT_EMISSAO").setValue(QDateTime(emissao, QTime()));
    h("TIPO_FRETE").setAsString(QStringLiteral("9"));
    h("IND_PRES").setAsString(QStringLiteral("1 - Operação presencial"));
    h("VLR_TOTPROD").setAsCurrency(total);
    h("VLR_TOTAL").setAsCurrency(total);
    // Only the series and the model are set. The invoice number is left to the save, which takes
    // it from the series, and it is checked at the end.
    h("NF_SERIE").setAsString(QStringLiteral("1"));
    h("NF_MODELO").setAsString(QStringLiteral("55"));
    cab.post();
    d.NovaLinha();
    auto &i = d.cdsNFV_Item;
    const auto g = [&](const char *n) -> platform::dataset::Field & {
        return i.fieldByName(QString::fromLatin1(n));
    };
    g("ID_IDENTIFICADOR").setAsInteger(produto);
    // Counts on the fixed distance of 1000 between identifier and stock id that `produto`
    // verifies.
    g("ID_ESTOQUE").setAsInteger(produto - 1000);
    g("ID_TIPO_ITEM").setAsInteger(0);
    g("CFOP").setAsString(QStringLiteral("5102"));
    g("CST").setAsString(QStringLiteral("000"));
    g("UNI_MEDIDA").setAsString(QStringLiteral("UN"));
    g("QTD_ITEM").setAsCurrency(quantidade);
    g("VLR_UNIT").setAsCurrency(unitario);
    g("VLR_TOTPROD").setAsCurrency(total);
    g("VLR_DESC").setAsCurrency(moeda(0));
    g("VLR_TOTAL").setAsCurrency(total);
    i.post();
    d.estado.EditCFOP = QStringLiteral("5102");
    backoffice::sale_save::TContextoGravacaoNFVenda ctx;
    ctx.textoCliente = QString::number(cliente);
    ctx.textoSerieModelo = QStringLiteral("1/55");
    ctx.serie = QStringLiteral("1");
    ctx.modelo = QStringLiteral("55");
    ctx.gfrNatureza = QStringLiteral("N");
    ctx.idClienteCarregado = cliente;
    // A conditional sale is told apart by its payment: the form's use is M and a payment row with
    // form 21 carries the whole total. A plain sale has no payment row, only the texts of the cash
    // form. ID_FMAPGTO in the header is 1 in both cases.
    if (condicional) {
        ctx.utilizacaoFormaPagamento = QStringLiteral("M");
        auto &pg = d.cdsPagamentos;
        pg.append();
        pg.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(21);
        pg.fieldByName(QStringLiteral("VLR_PAGTO")).setAsCurrency(total);
        pg.post();
    } else {
        ctx.textoFormaPagamento = QStringLiteral("DINHEIRO");
        ctx.descricaoFormaPagamento = QStringLiteral("Dinheiro");
    }
    backoffice::sale_save::TGravacaoNFVenda gravacao(d, c, ctx);
    EXPECT_TRUE(gravacao.Grava()) << gravacao.UltimoErro().toStdString();
    // The number drawn must be the one the caller counted. It differs if the series didn't start
    // at 1 or a sale was saved out of turn.
    EXPECT_EQ(gravacao.Numero(), numero);
}

} // namespace

// March 2024 (30 days) up to 01/05 from 01/04 (30 days): 1001 (3 in stock) sold 30; 1010 (10) sold 3; 1003
// (3) sold 6 and 2 in a conditional sale; supplier 7 (preferred of 1001) sold 1001 twice, and 1010 on a
// cancelled invoice; supplier 8 preferred of 1010.
void CarregaVendasCompras(platform::db::Connection &c)
{
    // The stock comes first because it also empties the purchases, which refer to suppliers. Then
    // come the suppliers, the products that prefer them, the purchases and last the sales, each
    // step using rows of the ones before.
    CarregaEstoque(c);
    test::TestDatabase::instance().emptyTables(
        {"TB_EST_FORNECEDOR", "TB_FOR_ADICIONAL", "TB_FOR_END_CMPL", "TB_FORNECEDOR"});
    fornecedor(c, 7, QStringLiteral("DISTRIBUIDORA SUL LTDA"), QStringLiteral("SUL"),
               QStringLiteral("4733221100"));
    fornecedor(c, 8, QStringLiteral("ATACADO NORTE"), QStringLiteral("NORTE"));
    // Inactive, with a word of its name in common with supplier 8, so a search for that word has
    // one supplier to find and one to leave out.
    fornecedor(c, 9, QStringLiteral("ATACADO INATIVO"), QStringLiteral("INATIVO"), {}, QStringLiteral("I"));
    // the preferred suppliers chosen in the products' registration
    for (const auto &[estoque, preferido] : {std::pair{1, 7}, std::pair{10, 8}}) {
        // The pairs hold stock ids: 1 and 10 are products 1001 and 1010. The whole product is
        // loaded and saved again with just the supplier changed, so suppliers 7 and 8 have to
        // exist by now.
        std::optional<backoffice::TCadastroProduto> p = backoffice::CarregaProduto(c, estoque);
        ASSERT_TRUE(p.has_value());
        p->estoque.idFornecedorPreferencial = preferido;
        ASSERT_TRUE(gravaCadastro(c, *p));
    }
    // 1001 bought twice from supplier 7 and 1010 once, that invoice cancelled, all entered on 10/02/2024
    shared::ConexaoPrincipal = &c;
    // Earlier than the March sales: the forecast for supplier 7 finds 1001 through these purchases
    // although none falls in its period.
    const QDate entrada(2024, 2, 10);
    // One unit each, with a factor of 1. 1001 starts with 1 in stock and ends with 3, the figure
    // behind its forecast need of 27.
    for (int numero : {1, 2})
        ASSERT_GT(notaCompra(c, numero, 7, 0, entrada, entrada, {{1001, "1102", "000", 10, 0, 0, 1, 1}}), 0);
    const int cancelada = notaCompra(c, 3, 7, 0, entrada, entrada, {{1010, "1102", "000", 10, 0, 0, 1, 1}});
    ASSERT_GT(cancelada, 0);
    // The cancellation takes the unit out again, so 1010 is back at 10 and supplier 7 has no valid
    // purchase of it.
    ASSERT_TRUE(shared::CancelaNotaFiscal(cancelada, QStringLiteral("NFCOMPRA"), 0, false, true, &c));
    // the sales, recorded by the sale's save (the store's CFOP 5102 moves the stock, once authorised)
    exec(c, QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5102', 'S', "
                           "'N') matching (CFOP)"));
    const int cliente = clienteDasVendas(c);
    ASSERT_GT(cliente, 0);
    issuer::TSerieNFe serie; // the store's series 1, numbered from 1
    serie.serie = QStringLiteral("1");
    serie.modelo = QStringLiteral("55");
    serie.status = QStringLiteral("A");
    // The first sale must get number 1 to match the counter below.
    serie.proxima = 1;
    ASSERT_TRUE(issuer::GravaSerieNFe(c, serie));
    const QDate marco(2024, 3, 15);
    // (the last one after the period)
    const struct
    {
        int produto;
        double qtd;
        bool condicional;
        QDate emissao;
    } vendas[] = {{1001, 10, false, marco}, {1001, 20, false, marco}, {1010, 3, false, marco},
                  {1003, 6, false, marco},  {1003, 2, true, marco},   {1004, 50, false, QDate(2024, 4, 10)}};
    // Counts in step with the series: the sales are saved in the order of the array and get the
    // numbers 1 to 6. A sale saved elsewhere before this loop would break the match.
    int numero = 0;
    for (const auto &v : vendas)
        vende(c, cliente, ++numero, v.produto, v.qtd, v.condicional, v.emissao);
}

void CarregaCompras(platform::db::Connection &c)
{
    // Empties the purchases first, so that the suppliers and natures they refer to can be emptied
    // next.
    CarregaEstoque(c);
    test::TestDatabase::instance().emptyTables(
        {"TB_FOR_ADICIONAL", "TB_FOR_END_CMPL", "TB_FORNECEDOR", "TB_NAT_OPERACAO"});
    shared::ConexaoPrincipal = &c;
    fornecedor(c, 7, QStringLiteral("DISTRIBUIDORA SUL LTDA"), {});
    exec(c, QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (5, "
                           "'COMPRA', '1102', 'A')"));
    exec(c, QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (6, "
                           "'COMPRA ST', '1403', 'A')"));
    exec(c, QStringLiteral(
                "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (7, 'BONIFICACAO', "
                "'1910', 'A')"));
    // The only exit nature among the four, so that a list of entry natures has one to leave out.
    exec(c, QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS) values (8, "
                           "'VENDA', '5102', 'A')"));
    // The loaders don't empty TB_CFOP_SIS, so the row may already be there; "update or insert"
    // works in both cases, where a plain insert could hit a duplicate. Only the CFOPs of the
    // purchases below are needed.
    for (const char *cfop : {"1102", "1403"})
        exec(c, QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('%1', 'S', "
                               "'N') matching (CFOP)")
                    .arg(QLatin1String(cfop)));
    const int ano = 2024, marco = 3;
    // The one invoice that counts for March by entry: 100 + 50 + 5 of ST = 155, with 12 + 6 = 18
    // of ICMS. Each line has the default 2 boxes of 12, so 24 units. Its nature is COMPRA although
    // the second line has CFOP 1403.
    ASSERT_GT(notaCompra(c, 501, 7, 5, QDate(ano, marco, 1), QDate(ano, marco, 5),
                         {{1001, "1102", "000", 100, 12, 0}, {1002, "1403", "010", 50, 6, 5}}),
              0);
    // With a total of 1000 against 155, this invoice would stand out in any sum that counted it by
    // mistake.
    const int cancelada = notaCompra(c, 502, 7, 5, QDate(ano, marco, 2), QDate(ano, marco, 6),
                                     {{1001, "1102", "000", 1000, 0, 0}});
    ASSERT_GT(cancelada, 0);
    ASSERT_TRUE(shared::CancelaNotaFiscal(cancelada, QStringLiteral("NFCOMPRA"), 0, false, true, &c));
    // a voided number: no routine of the system gives a purchase that status (an earlier installation's)
    const int inutilizada = notaCompra(c, 503, 7, 5, QDate(ano, marco, 2), QDate(ano, marco, 6),
                                       {{1001, "1102", "000", 1000, 0, 0}});
    ASSERT_GT(inutilizada, 0);
    // It is saved as a normal purchase and only its status changes afterwards, so the rest of what
    // the save wrote stays in place. A report has to leave it out by the status alone.
    exec(c, QStringLiteral("update TB_NFCOMPRA set STATUS = 'X' where ID_NFCOMPRA = %1").arg(inutilizada));
    // Issued on 28 March and entered on 2 April, so it is in the period by issue date and out of
    // it by entry date. It is the only purchase under nature 6, which therefore shows zeros when
    // the report goes by entry.
    ASSERT_GT(
        notaCompra(c, 504, 7, 6, QDate(ano, marco, 28), QDate(ano, 4, 2), {{1003, "1403", "000", 30, 0, 0}}),
        0);
}

void CarregaOrdensProducao(platform::db::Connection &c)
{
    CarregaEstoque(c);
    test::TestDatabase::instance().emptyTables({"TB_EST_SERIAL_BX", "TB_EST_COMP_ITEM_USADO",
                                                "TB_EST_COMP_PRODUCAO", "TB_EST_COMP_ITEM",
                                                "TB_EST_COMPOSICAO"});
    // Kept as text because it is put into the value lists of the orders below.
    const QString produtor = QString::number(Funcionario(c, QStringLiteral("PEDRO")));
    // Kit A is product 1010 and takes 2 of 1001 and 1 of 1002. Kit B is product 1020, takes 3 of
    // 1003 and is inactive, yet it still has an order below.
    exec(c,
         QStringLiteral(
             "insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS) values (1, "
             "1010, 'KIT A', 'A')"));
    exec(c,
         QStringLiteral(
             "insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS) values (2, "
             "1020, 'KIT B', 'I')"));
    exec(c,
         QStringLiteral(
             "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) values (1, 1001, 2)"));
    exec(c,
         QStringLiteral(
             "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) values (1, 1002, 1)"));
    exec(c,
         QStringLiteral(
             "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM) values (2, 1003, 3)"));
    // The orders differ in GERADO and MONTADO: S and M, S and D, N and M. A filter on either
    // column thus has a row to keep and one to leave out, and the dates are all different.
    const char *const ordens[] = {"(1, 1, 1010, 2, '2024-03-05', 'S', 'M', %1)",
                                  "(2, 2, 1020, 1, '2024-03-06', 'S', 'D', %1)",
                                  "(3, 1, 1010, 1, '2024-03-07', 'N', 'M', %1)"};
    // The employee's id is filled into the value list before it is joined to the insert, so every
    // list needs its %1 as the last column.
    for (const char *o : ordens)
        exec(c,
             QStringLiteral(
                 "insert into TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_COMPOSICAO, ID_IDENTIFICADOR, QT_COMPPRO, "
                 "DT_COMPPRO, GERADO, MONTADO, ID_FUNCIONARIO) values ") +
                 QString::fromLatin1(o).arg(produtor));
    // Orders 1 and 2 used what their kits ask for: 2 x 2 = 4 of 1001, 2 x 1 = 2 of 1002 and 1 x 3
    // = 3 of 1003. Order 3 has only 1 of 1001. PRC_MEDIO is the price kept at the time of use: 11
    // for 1001, whose own average cost is 6, so the figure printed tells which of the two was
    // read.
    const char *const usados[] = {
        "(1, 1, 1001, 4, '2024-03-05', 11, 21)", "(2, 1, 1002, 2, '2024-03-05', 12, 22)",
        "(3, 2, 1003, 3, '2024-03-06', 13, 23)", "(4, 3, 1001, 1, '2024-03-07', 11, 21)"};
    for (const char *u : usados)
        exec(c,
             QStringLiteral(
                 "insert into TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, ID_IDENTIFICADOR, QTD_ITEM, "
                 "DT_BAIXA, PRC_MEDIO, PRC_VENDA) values ") +
                 QLatin1String(u));
}

namespace {

// Runs one insert per value list. The text is joined as it stands, without parameters, so each
// list must follow the column order of `insert`, bring its own quotes, and leave the word "values"
// to this function.
void linhas(platform::db::Connection &c, const char *insert, std::initializer_list<const char *> valores)
{
    for (const char *v : valores)
        exec(c, QLatin1String(insert) + QStringLiteral(" values ") + QLatin1String(v));
}

} // namespace

void CarregaDocImportados(platform::db::Connection &c)
{
    CarregaEstoque(c);
    // Links go first, then items, then the documents themselves, so nothing points to a row
    // already deleted.
    test::TestDatabase::instance().emptyTables(
        {"TB_CUPOM_PEDVENDA_ITEM", "TB_CUPOM_OS_ITEM", "TB_PED_VENDA_NFVENDA", "TB_OS_NFVENDA",
         "TB_PED_VENDA_ITEM", "TB_PEDIDO_VENDA", "TB_OS_ITEM", "TB_OS", "TB_CUPOM_ITEM", "TB_CUPOM"});
    // Just these two customers are deleted, not the whole table, so customers saved by other
    // loaders stay. It comes after the orders that refer to them are gone.
    exec(c, QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE in (501, 502)"));
    linhas(c, "insert into TB_CLIENTE (ID_CLIENTE, NOME)", {"(501, 'CLIENTE DAV')", "(502, 'CLIENTE OS')"});
    // Order 3 has status 1 and the others 9. It is linked to a coupon below like the rest, so only
    // its status sets it apart.
    linhas(c, "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_CLIENTE, ID_STATUS)",
           {"(1, 501, 9)", "(2, 501, 9)", "(3, 501, 1)", "(4, 501, 9)"});
    // VLR_TOTAL is quantity times sale price before the discount: item 11 has 2 x 21 = 42 and a
    // discount of 2. ITEM_CANCEL appears as N, null and S; in SQL a bare comparison with 'S' is
    // neither true nor false for the null, so item 12 shows whether a query allows for it.
    linhas(c,
           "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
           "VLR_DESC, PRC_CUSTO, ITEM_CANCEL)",
           {"(11, 1, 1001, 2, 42, 2, 11, 'N')", "(12, 1, 1002, 1, 22, 0, 12, null)",
            "(13, 1, 1003, 1, 23, 0, 13, 'S')", "(21, 2, 1004, 3, 72, 0, 14, 'N')",
            "(31, 3, 1005, 1, 25, 0, 15, 'N')", "(41, 4, 1005, 1, 25, 0, 15, 'N')"});
    // Three statuses again: 7 and 8 have 12 and 9, while 9 has 3 although its item is linked to a
    // coupon.
    linhas(c, "insert into TB_OS (ID_OS, ID_CLIENTE, ID_STATUS)", {"(7, 502, 12)", "(8, 502, 9)", "(9, 502, 3)"});
    linhas(c,
           "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, VLR_DESCONTO, "
           "PRC_CUSTO, ITEM_CANCEL)",
           {"(71, 7, 1006, 1, 26, 1, 16, 'N')", "(72, 7, 1007, 2, 54, 0, 17, 'N')",
            "(81, 8, 1008, 1, 28, 0, 18, 'N')", "(91, 9, 1009, 1, 29, 0, 19, 'N')"});
    // Coupon 3 is the only document dated in April; it belongs to order 4, which is otherwise like
    // the March ones.
    linhas(c, "insert into TB_CUPOM (ID_CUPOM, COO, DT_CUPOM)",
           {"(1, 555, '2024-03-12')", "(2, 556, '2024-03-13')", "(3, 557, '2024-04-02')",
            "(4, 600, '2024-03-18')", "(5, 601, '2024-03-19')"});
    linhas(c, "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM)",
           {"(101, 1, 1001, 2)", "(102, 1, 1002, 1)", "(103, 2, 1005, 1)", "(104, 4, 1006, 1)",
            "(105, 4, 1007, 2)", "(106, 3, 1005, 1)", "(107, 5, 1009, 1)"});
    // Item 11 leads to coupon 1 here and to invoice 77 below, so one item has two documents. Item
    // 13, the cancelled one, has none. Items 31 and 41 are the same product and value, told apart
    // by order status and coupon date.
    linhas(c, "insert into TB_CUPOM_PEDVENDA_ITEM (ID_ITEMPED, ID_ITEMCUP)",
           {"(11, 101)", "(12, 102)", "(31, 103)", "(41, 106)"});
    linhas(c, "insert into TB_CUPOM_OS_ITEM (ID_ITEMOS, ID_ITEMCUP)", {"(71, 104)", "(72, 105)", "(91, 107)"});
    // Ids 1 to 3 are free because CarregaEstoque emptied the sales. Plain inserts allow fixed ids
    // and an invoice of model 65 with number 0, beside two of model 55 with real numbers.
    linhas(c, "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, STATUS, DT_EMISSAO)",
           {"(1, 77, '55', 'F', '2024-03-15')", "(2, 0, '65', 'F', '2024-03-20')",
            "(3, 91, '55', 'F', '2024-03-22')"});
    linhas(c, "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM)",
           {"(201, 1, 1001, 2)", "(202, 2, 1004, 3)", "(203, 3, 1008, 1)"});
    // Order 2 is reached only through item 21 and the invoice numbered 0, so a report that skips
    // that number loses the order.
    linhas(c, "insert into TB_PED_VENDA_NFVENDA (ID_ITEMPED, ID_NFVITEM)", {"(11, 201)", "(21, 202)"});
    linhas(c, "insert into TB_OS_NFVENDA (ID_ITEMOS, ID_NFVITEM)", {"(81, 203)"});
}

void CarregaLotesComposicao(platform::db::Connection &c)
{
    CarregaOrdensProducao(c);
    test::TestDatabase::instance().emptyTables(
        {"TB_EST_COMP_LOTE_NOVO", "TB_NFV_LOTE", "TB_NFC_ITEM_LOTE", "TB_CUPOM_ITEM_LOTE", "TB_EST_LOTE_BX",
         "TB_LOTE"});
    // Lots 1 to 3 are of the materials and lot 4 is of the finished product 1010. Its quantity of
    // 3 is what orders 1 and 4 put into it below, 2 + 1.
    linhas(c, "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL)",
           {"(1, 1001, 'MP-A', 10)", "(2, 1002, 'MP-B', 10)", "(3, 1003, 'MP-C', 10)", "(4, 1010, 'PA-1', 3)"});
    // A second production of kit A, so that one finished lot comes from two orders. The employee
    // is the one CarregaOrdensProducao already saved, found again by name.
    exec(c, QStringLiteral("insert into TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_COMPOSICAO, ID_IDENTIFICADOR, "
                           "QT_COMPPRO, DT_COMPPRO, GERADO, MONTADO, ID_FUNCIONARIO) values (4, 1, 1010, 1, "
                           "'2024-03-08', 'S', 'M', %1)")
                .arg(Funcionario(c, QStringLiteral("PEDRO"))));
    exec(c, QStringLiteral("insert into TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, ID_IDENTIFICADOR, "
                           "QTD_ITEM, DT_BAIXA, PRC_MEDIO, PRC_VENDA) values (5, 4, 1001, 1, '2024-03-08', 11, "
                           "21)"));
    // The link is to the used item, not to the order: items 1 and 2 belong to order 1, item 3 to
    // order 2 and item 5 to order 4. The quantities equal those used, so lot 1 gave 4 + 1. Item 4,
    // of the order with GERADO N, has no lot.
    linhas(c, "insert into TB_EST_LOTE_BX (ID_ITEMCOMP, ID_LOTE, QTD)",
           {"(1, 1, 4)", "(2, 2, 2)", "(3, 3, 3)", "(5, 1, 1)"});
    linhas(c, "insert into TB_EST_COMP_LOTE_NOVO (ID_COMPPRO, ID_LOTE, QTD)", {"(1, 4, 2)", "(4, 4, 1)"});
}

void CarregaComposicaoPercentual(platform::db::Connection &c)
{
    CarregaOrdensProducao(c);
    // 1030's stock typed in its registration: 30
    std::optional<backoffice::TCadastroProduto> p = backoffice::CarregaProduto(c, 30);
    // The product was loaded by its stock id, 30. The check has to come before `p` is used, as
    // reading an empty optional is undefined.
    ASSERT_TRUE(p.has_value());
    p->atual().qtdAtual = platform::Currency(30);
    ASSERT_TRUE(gravaCadastro(c, *p));
    exec(c, QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, STATUS, "
                           "CTRL_PERCENTUAL) values (3, 1030, 'KIT PERCENTUAL', 'A', 'S')"));
    // The shares add up to 100. Of the two materials, 1061 has nothing in stock and 1004 has 4.
    linhas(c, "insert into TB_EST_COMP_ITEM (ID_COMPOSICAO, ID_IDENTIFICADOR, QTD_ITEM, PERC_ITEM)",
           {"(3, 1061, 1, 60)", "(3, 1004, 1, 40)"});
}

} // namespace tavil::testes::estoque
