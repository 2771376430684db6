/*
 * Builds the database state that cancellation tests start from and reads back what a cancellation
 * changed. notaVenda, itemVenda, notaCompra and itemCompra insert rows under keys the test picks,
 * while vendaGravada and compraGravada run the application's save routines and return the key
 * these give. Receivables, payments and change credits are then attached to a sale that already
 * exists. fotografia turns stock, money, statuses and row counts into text lines, so that lists
 * taken before and after an operation can be compared. Many literal keys and account numbers in
 * the helpers point at rows and parameters written by SetUp, so the two must change together.
 */
#include "cancellation_fixture.h"

#include "backoffice/documents/lines/item_lots.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/registrations/products/cancelled_document_locations.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "support/test_database.h"

namespace tavil::test {

using platform::Currency;
using platform::TDateTime;
using platform::db::Query;
using platform::db::Transaction;

// Runs after the base fixture's own SetUp and adds what documents need: accounts, payment forms,
// natures, two products with lots, serials and locations, one supplier and one client. The order
// of the inserts matters, since later rows use the keys of earlier ones.
void CancelamentoTest::SetUp()
{
    CashbackTest::SetUp();
    // The list goes from dependent rows to the rows they refer to: item serials and lots come
    // first, items come before their notes, and TB_ESTOQUE is last. A new table belongs above the
    // tables its rows point at.
    TestDatabase::instance().emptyTables({"TB_NFV_SERIAL",
                                          "TB_NFC_SERIAL",
                                          "TB_EST_SERIAL",
                                          "TB_NFV_LOTE",
                                          "TB_NFC_ITEM_LOTE",
                                          "TB_LOTE",
                                          "TB_NFV_ITEM_LOCAIS",
                                          "TB_NFC_ITEM_LOCAIS",
                                          "TB_EST_PRODUTO_LOCAIS_HIST",
                                          "TB_EST_PRODUTO_LOCAIS",
                                          "TB_ESTOQUE_LOCAIS",
                                          "TB_NFV_ITEM_DEVOLUCAO",
                                          "TB_NFC_ITEM_DEVOLUCAO",
                                          "TB_NFVENDA_VINCULO",
                                          "TB_CUPOM_NFVENDA",
                                          "TB_PDV_VENDA",
                                          "TB_PDV_MOV",
                                          "TB_CRED_CLI",
                                          "TB_CRED_FORNEC",
                                          "TB_NFE",
                                          "TB_GR_CONVERTIDO",
                                          "TB_EST_BX_GR",
                                          "TB_NFV_ITEM",
                                          "TB_NFVENDA",
                                          "TB_NFC_ITEM",
                                          "TB_NFCOMPRA",
                                          "TB_NAT_OPERACAO",
                                          "TB_CFOP_SIS",
                                          "TB_UNI_MEDIDA",
                                          "TB_EST_PRODUTO",
                                          "TB_EST_IDENTIFICADOR",
                                          "TB_ESTOQUE"});
    // The helpers repeat some of these account numbers as literals: 5 is the cash account in
    // recebeDinheiro and dinheiro, 30 is passed with the bank movement in recebeBanco, and 60 is
    // the account compraGravada puts on a purchase. Changing a value here means changing it there
    // too.
    parametro(QStringLiteral("CTA_CAIXA"), QStringLiteral("5"));
    parametro(QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("30"));
    parametro(QStringLiteral("CTA_VENDA_CANCELAMENTO"), QStringLiteral("22"));
    parametro(QStringLiteral("CTA_ADIANT_CLIENTE"), QStringLiteral("76"));
    parametro(QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("75"));
    parametro(QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("60"));
    parametro(QStringLiteral("VENDAS_ESTOQUE_NEGATIVO"), QStringLiteral("N"));
    // Bank account 1 is tied to chart account 40. recebeBanco passes both numbers, and dinheiro
    // reports both the balance of account 40 and the movements of the bank account.
    exec(QStringLiteral(
        "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, ID_BANCO) values (1, 40, "
        "'A', 'Banco do Povo', 1)"));
    // the payment forms every database is built with (the point of sale's payments are read by them)
    exec(QStringLiteral(
        "insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) select 1, '01', 'Dinheiro' from "
        "RDB$DATABASE union all select 15, '05', 'Crédito Loja' from RDB$DATABASE union all select 16, '16', "
        "'Depósito Bancário' from RDB$DATABASE union all select 17, '17', 'Pagamento Instantâneo (PIX)' from "
        "RDB$DATABASE union all select 18, '18', 'Transf. bancária, Carteira Digital' from RDB$DATABASE "
        "union "
        "all select 19, '19', 'Fidelidade, Créd. Virtual' from RDB$DATABASE union all select 20, '19', "
        "'Cashback' from RDB$DATABASE"));
    // The CFOP rows come before the natures that name them. All three move stock (EST_BX 'S'), but
    // 1202 alone is marked as a return (DEV_RET 'S'), which makes nature 3 the one to pass to
    // notaCompra for a return.
    exec(QStringLiteral("insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5102', 'S', 'N')"));
    exec(QStringLiteral("insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1102', 'S', 'N')"));
    exec(QStringLiteral("insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1202', 'S', 'S')"));
    exec(QStringLiteral(
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP) values (1, 'Venda', '5102')"));
    exec(QStringLiteral(
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP) values (2, 'Compra', '1102')"));
    exec(QStringLiteral(
        "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP) values (3, 'Devolução', '1202')"));
    // Each product has the same number as its stock key and its identifier key, so a helper can
    // take one product number and use it for both, as vendaGravada does. Both products start with
    // a quantity of 100.
    for (int produto : {10, 11}) {
        exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (%1, 'Produto %1')")
                 .arg(produto));
        exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
                 .arg(produto));
        exec(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (%1, 100)")
                 .arg(produto));
    }
    // Both lots belong to product 10. L1 holds 50 and can be sold from, while L2 starts empty and
    // is the lot that compraGravada brings its 5 units into.
    exec(QStringLiteral(
        "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values (1, 10, 'L1', 50)"));
    exec(QStringLiteral(
        "insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values (2, 10, 'L2', 0)"));
    // Product 11 is the one with serials and locations, while product 10 is the one with lots, so
    // each kind of tracking can be followed separately.
    exec(QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values "
                        "(1, 11, 'S1', 'A')"));
    exec(QStringLiteral("insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values (1, 'Depósito')"));
    // Just 20 of the 100 units of product 11 are placed in location 1. The location quantity and
    // the product total are separate figures, and estoque reports both.
    exec(
        QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, ID_LOCAL, "
                       "QTD_LOCAL) values (1, 11, 1, 20)"));
    // The serials and batches a save creates take keys above the ones written here.
    exec(QStringLiteral("alter sequence GEN_TB_EST_SERIAL_ID restart with 100"));
    exec(QStringLiteral("alter sequence GEN_TB_LOTE_ID restart with 100"));
    fornecedor(1);
    // Supplier 1 and client 3 carry the same CNPJ, written with the same punctuation, so the two
    // registrations can be matched by it.
    exec(QStringLiteral("update TB_FORNECEDOR set CNPJ = '11.222.333/0001-81' where ID_FORNEC = 1"));
    cliente(3, QStringLiteral("0"));
    exec(QStringLiteral("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (3, '11.222.333/0001-81')"));
    shared::DefineDocumentosGRAtivos(false);
    // Installs the back office's handling of stock locations for cancellations. It stays installed
    // until TearDown clears it through the shared function.
    backoffice::InstalaLocaisCancelamento();
}

// Removes the installed location handling and the cancellation observer before the base fixture is
// torn down, so neither carries over into the next test. The observer is cleared although SetUp
// installs none, because a test may have set one.
void CancelamentoTest::TearDown()
{
    shared::InstalaLocaisCancelamento(nullptr);
    shared::InstalaObservadorCancelamento(nullptr);
    CashbackTest::TearDown();
}

// Writes the header alone: no items, stock movement or receivables. Series '1', status 'N' and
// nature 1 with CFOP 5102 are fixed. Follow it with itemVenda, pagamento or recebivel, using the
// same id, to build up the sale.
void CancelamentoTest::notaVenda(int id, const QString &modelo, int numero, int formaPagamento, int cliente,
                                 const QDate &emissao)
{
    Query q(conexao(),
            QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, "
                           "ID_CLIENTE, STATUS, ENT_SAI, ID_NATOPE, CFOP, ID_FMAPGTO, DT_EMISSAO) values "
                           "(:ID, :NUM, '1', :MOD, :CLI, 'N', 1, 1, '5102', :FMA, :EMI)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("NUM")).setInteger(numero);
    q.param(QStringLiteral("MOD")).setString(modelo);
    // A client of zero or less means a sale with no client, and is stored as null because there is
    // no client row with such a key.
    if (cliente > 0)
        q.param(QStringLiteral("CLI")).setInteger(cliente);
    else
        q.param(QStringLiteral("CLI")).setNull();
    q.param(QStringLiteral("FMA")).setInteger(formaPagamento);
    // An invalid date, such as a default QDate, stands for today.
    q.param(QStringLiteral("EMI")).setDate(emissao.isValid() ? emissao : hoje());
    q.execute();
}

// Inserts the item and then moves its stock with the shared routine, so the quantities on hand
// agree with the document before a test cancels it. The item's key is passed along with 'NFVENDA'
// to tie the movement to this line.
void CancelamentoTest::itemVenda(int item, int venda, int produto, const char *quantidade)
{
    exec(QStringLiteral(
             "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, EST_BX) "
             "values (%1, %2, %3, %4, '5102', 'S')")
             .arg(item)
             .arg(venda)
             .arg(produto)
             .arg(QString::fromLatin1(quantidade)));
    Transaction t(conexao());
    // The sign gives the direction: a sale of "3" is passed as -3, whereas itemCompra passes its
    // quantity as a positive number. If the assertion fails, this helper returns before the
    // commit, but the calling test carries on unless it checks for the failure itself.
    ASSERT_TRUE(shared::BaixaEstoquePorCFOP(conexao(), produto, QStringLiteral("5102"), -reais(quantidade),
                                            QStringLiteral("NFVENDA"), item, QStringLiteral("S"), false,
                                            QStringLiteral("1"), &t, true));
    t.commit();
}

// Fills the same datasets that the sale save reads and runs that save. An empty parcelas gives a
// sale with no receivables; otherwise each text in it is the value of one installment. Returns the
// key of the saved sale.
int CancelamentoTest::vendaGravada(int numero, const std::vector<TLinhaVendida> &linhas, int cliente,
                                   const QStringList &parcelas, const QString &modelo, const QDate &emissao)
{
    // The number is not written in the header below. It is set as the next number for series 1 and
    // this model, for the save to take. Matching on series and model makes a second call replace
    // the row instead of adding another.
    exec(
        QStringLiteral("update or insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) "
                       "values ('1', '%1', 'A', %2) matching (NF_SERIE, NF_MODELO)")
            .arg(modelo)
            .arg(numero));
    backoffice::sale::TDadosNFVenda d;
    d.NovaNota();
    // The header total is added up from the lines and must agree with the line totals set further
    // down. Two units at 10.00 and one at 5.50 give 20.00 + 5.50 = 25.50.
    Currency total;
    for (const TLinhaVendida &l : linhas)
        total += reais(l.quantidade).multiplied(reais(l.preco));
    const bool faturada = !parcelas.isEmpty();
    auto &cab = d.CDSNFVENDA;
    cab.edit();
    const auto campo = [&](const char *nome) -> platform::dataset::Field & {
        return cab.fieldByName(QString::fromLatin1(nome));
    };
    campo("ID_NATOPE").setAsInteger(1);
    if (cliente > 0)
        campo("ID_CLIENTE").setAsInteger(cliente);
    campo("ID_FMAPGTO").setAsInteger(2);
    if (faturada)
        campo("ID_PARCELA").setAsInteger(5);
    campo("DT_EMISSAO").setValue(QDateTime(emissao.isValid() ? emissao : hoje(), QTime()));
    campo("TIPO_FRETE").setAsString(QStringLiteral("9"));
    campo("VLR_TOTPROD").setAsCurrency(total);
    campo("VLR_TOTAL").setAsCurrency(total);
    campo("NF_SERIE").setAsString(QStringLiteral("1"));
    campo("NF_MODELO").setAsString(modelo);
    cab.post();
    shared::TProdutoLocais locais(&conexao());
    for (const TLinhaVendida &l : linhas) {
        d.NovaLinha();
        auto &it = d.cdsNFV_Item;
        const auto linha = [&](const char *nome) -> platform::dataset::Field & {
            return it.fieldByName(QString::fromLatin1(nome));
        };
        const Currency valorLinha = reais(l.quantidade).multiplied(reais(l.preco));
        linha("ID_IDENTIFICADOR").setAsInteger(l.produto);
        linha("ID_ESTOQUE").setAsInteger(l.produto);
        linha("ID_TIPO_ITEM").setAsInteger(0);
        linha("CFOP").setAsString(QStringLiteral("5102"));
        linha("CST").setAsString(QStringLiteral("000"));
        linha("UNI_MEDIDA").setAsString(QStringLiteral("UN"));
        linha("QTD_ITEM").setAsCurrency(reais(l.quantidade));
        linha("VLR_UNIT").setAsCurrency(reais(l.preco));
        linha("VLR_TOTPROD").setAsCurrency(valorLinha);
        linha("VLR_TOTAL").setAsCurrency(valorLinha);
        // Only a line that names a location gets these two flags. The matching location entry is
        // added further down, once the line has its number.
        if (l.local > 0) {
            linha("CONTROLA_LOCAIS").setAsString(QStringLiteral("S"));
            linha("EST_BX").setAsString(QStringLiteral("S"));
        }
        it.post();
        // Read after the post and before the next NovaLinha, while the current line is still this
        // one. Lot, serial and location records are all linked to the line by this number.
        const int numItem = d.NumItemAtual();
        // The whole line quantity goes to the one lot, so a sale from two lots needs two lines.
        if (l.lote > 0) {
            auto &lotes = d.cdsLoteNFVenda;
            lotes.append();
            lotes.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
            lotes.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(l.lote);
            lotes.fieldByName(QStringLiteral("QTIDADE")).setAsCurrency(reais(l.quantidade));
            lotes.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(reais(l.quantidade));
            lotes.post();
        }
        // A line carries at most one serial whatever its quantity, so each serial sold needs a
        // line of its own.
        if (l.serial > 0) {
            d.CDSNFV_SERIAL.append();
            d.CDSNFV_SERIAL.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
            d.CDSNFV_SERIAL.fieldByName(QStringLiteral("ID_SERIAL")).setAsInteger(l.serial);
            d.CDSNFV_SERIAL.post();
        }
        if (l.local > 0) {
            auto e = std::make_shared<shared::TProdutoLocal>();
            e->idIdentificador = l.produto;
            e->idLocal = l.local;
            e->qtdMovimentar = reais(l.quantidade);
            e->idVinculoAlteracao = numItem;
            locais.produtoLocais.push_back(e);
        }
    }
    d.estado.NaoContribuinte1 = true;
    d.estado.EditCFOP = QStringLiteral("5102");
    d.estado.dblPlanoContas = 7; // the sale's chart account
    backoffice::sale_save::TContextoGravacaoNFVenda ctx;
    ctx.textoSerieModelo = QStringLiteral("1/") + modelo;
    ctx.serie = QStringLiteral("1");
    ctx.modelo = modelo;
    ctx.gfrNatureza = faturada ? QStringLiteral("F") : QStringLiteral("N");
    ctx.idClienteCarregado = cliente;
    // The context keeps only a pointer, so locais has to stay alive until Grava has finished. It
    // is declared in this function for that reason, ahead of the loop that fills it.
    ctx.prodLocaisDoc = &locais;
    if (faturada) {
        auto &cr = d.CDSCONTA_RECEBER;
        // Due dates are 30 days apart counting from today, so three installments fall due in 30,
        // 60 and 90 days. Their values are used as given and are not compared with the sale total,
        // so the caller has to make them add up.
        for (int n = 0; n < parcelas.size(); ++n) {
            cr.append();
            cr.fieldByName(QStringLiteral("DT_VENCTO")).setValue(hoje().addDays(30 * (n + 1)));
            cr.fieldByName(QStringLiteral("VLR_CTAREC"))
                .setAsCurrency(reais(parcelas[n].toLatin1().constData()));
            cr.post();
        }
        ctx.textoFormaPagamento = QStringLiteral("Boleto");
        ctx.descricaoFormaPagamento = QStringLiteral("Boleto");
        ctx.textoParcelamento = QStringLiteral("%1x").arg(parcelas.size());
        ctx.nParcelasPlano = int(parcelas.size());
        ctx.textoPlanoContas = QStringLiteral("Vendas");
        ctx.idPlanoContasCarregado = 7;
    }
    backoffice::sale_save::TGravacaoNFVenda gravacao(d, conexao(), ctx);
    // EXPECT is used because GoogleTest's ASSERT macros return without a value and cannot be used
    // in a function that returns int. When the save fails, the error text is reported and the
    // function still returns whatever key the save object holds.
    EXPECT_TRUE(gravacao.Grava()) << gravacao.UltimoErro().toStdString();
    return gravacao.IdNFVenda();
}

namespace {

// Collects the first column of every row in the order the query gives, or an empty vector when
// there are no rows. As a free function it has no fixture to ask for a connection, so it uses the
// test database's own.
std::vector<int> chaves(const QString &sql)
{
    std::vector<int> r;
    Query q(TestDatabase::instance().connection(), sql);
    for (q.open(); !q.eof(); q.next())
        r.push_back(q.field(0).asInteger());
    return r;
}

} // namespace

// Sorting by key keeps the positions steady, so a test can pick an installment by index. The
// result is empty when no receivable is linked to the sale.
std::vector<int> CancelamentoTest::recebiveisDaVenda(int venda)
{
    return chaves(
        QStringLiteral("select ID_CTAREC from TB_NFV_CTAREC where ID_NFVENDA = %1 order by ID_CTAREC")
            .arg(venda));
}

std::vector<int> CancelamentoTest::itensDaVenda(int venda)
{
    return chaves(
        QStringLiteral("select ID_NFVITEM from TB_NFV_ITEM where ID_NFVENDA = %1 order by ID_NFVITEM")
            .arg(venda));
}

// Takes the next free key, which is 1 on an empty table. codigo is an ID_FMANFCE from the forms
// SetUp inserts, such as 1 for 'Dinheiro' or 20 for 'Cashback', not the two-digit ID_NFCE code.
// valor goes into the SQL as written, so it needs a decimal point, not a comma.
void CancelamentoTest::pagamento(int venda, int codigo, const char *valor)
{
    const int id =
        contagem(QStringLiteral("select coalesce(max(ID_NUMPAG), 0) + 1 from TB_NFVENDA_FMAPAGTO_NFCE"));
    exec(QStringLiteral(
             "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) values "
             "(%1, %2, %3, %4)")
             .arg(id)
             .arg(venda)
             .arg(codigo)
             .arg(QString::fromLatin1(valor)));
}

// Creates a receivable and links it to a sale in the way the save routines would name it: the
// reference is built from the number, model and series stored in the note. The sale must therefore
// be inserted first.
void CancelamentoTest::recebivel(int id, int venda, const QString &origem, int parcela, const char *valor,
                                 int cliente)
{
    Query nota(
        conexao(),
        QStringLiteral("select NF_NUMERO, NF_MODELO, NF_SERIE from TB_NFVENDA where ID_NFVENDA = :ID"));
    nota.param(QStringLiteral("ID")).setInteger(venda);
    nota.open();
    // The installment number closes the reference, padded to two digits: 3 becomes "03" and 12
    // stays "12". The same number is stored unpadded as ID_NUMPAG in the link row.
    const QString referencia =
        shared::MontaDocumentoTitulo(nota.field(0).asInteger(), nota.field(1).asString(),
                                     nota.field(2).asString(), origem) +
        QString::number(parcela).rightJustified(2, QLatin1Char('0'));
    // The receivable comes first because the update and the link row below both use its key.
    contaReceber(id, cliente, QString::fromLatin1(valor));
    exec(QStringLiteral("update TB_CONTA_RECEBER set INV_REFERENCIA = '%1' where ID_CTAREC = %2")
             .arg(referencia)
             .arg(id));
    exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (%1, %2, '%3')")
             .arg(venda)
             .arg(id)
             .arg(parcela));
}

namespace {

// Settles a receivable inside the caller's transaction and leaves the commit to the caller. It
// posts no cash or bank movement itself; recebeDinheiro and recebeBanco add the one that fits. The
// date comes from the database server, not from the local clock.
void baixa(Transaction &t, int id, const char *recebido, int contaPlano, int conta = 0)
{
    ASSERT_EQ(shared::LancaBaixaContaReceber(
                  t, id,
                  shared::DataHoraServidor(&TestDatabase::instance().connection(), QLatin1Char('D')).date(),
                  QStringLiteral("10:00"), reais(recebido), Currency(), Currency(), Currency(), contaPlano,
                  Currency(), QStringLiteral("T"), QString(), 0, conta),
              shared::kBaixaTituloFeita);
}

} // namespace

// Settlement and cash entry share one transaction, so they are stored together or not at all. Both
// use chart account 5, the one that dinheiro reports as "caixa". The movement routine returns a
// number, and anything not above zero counts as failure.
void CancelamentoTest::recebeDinheiro(int id, const char *valor)
{
    Transaction t(conexao());
    baixa(t, id, valor, 5);
    ASSERT_GT(shared::LancaMovimentoDiario(conexao(), 5, TDateTime(), QStringLiteral("10:00"),
                                           QStringLiteral("Receb."), QStringLiteral("D"), reais(valor), -1,
                                           QString(), QString(), QString(), &t),
              0);
    t.commit();
}

// Differs from recebeDinheiro in the settlement, which also names bank account 1, and in the
// entry, which goes to the bank movements instead of the daily ones. Both are committed together.
void CancelamentoTest::recebeBanco(int id, const char *valor)
{
    Transaction t(conexao());
    baixa(t, id, valor, 40, 1);
    ASSERT_TRUE(shared::LancaMovimentoBancario(t, 1, 40, 30, QStringLiteral("Receb."), QStringLiteral("C"),
                                               QStringLiteral("R"), reais(valor), hoje()));
    t.commit();
}

// Records change that was kept as client credit rather than handed back. id_nfvenda_troco ties the
// credit to its sale, and the credit is written in the transaction assigned to it, so nothing is
// stored until the commit.
void CancelamentoTest::trocoComoCredito(int venda, const char *valor, int cliente)
{
    Transaction t(conexao());
    shared::TCredCliGravacao credito;
    credito.transacao = &t;
    credito.id_cliente = cliente;
    credito.vlr_credito = reais(valor);
    credito.id_nfvenda_troco = venda;
    credito.obs = QStringLiteral("Troco");
    credito.GravaDadosCredCli();
    t.commit();
}

// Writes a purchase header for supplier 1, without items, stock or payables. natureza is 2 for a
// purchase or 3 for a return, as inserted by SetUp. The named parameter EMI appears twice in the
// SQL, so setting it once gives issue and entry the same date.
void CancelamentoTest::notaCompra(int id, const QString &modelo, int numero, int natureza, int formaPagamento)
{
    Query q(conexao(),
            QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, NF_SERIE, NF_MODELO, ID_FORNEC, "
                           "ID_NATOPE, STATUS, ID_FMAPGTO, DT_EMISSAO, DT_ENTRADA) values (:ID, :NUM, '1', "
                           ":MOD, 1, :NAT, 'N', :FMA, :EMI, :EMI)"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("NUM")).setInteger(numero);
    q.param(QStringLiteral("MOD")).setString(modelo);
    q.param(QStringLiteral("NAT")).setInteger(natureza);
    q.param(QStringLiteral("FMA")).setInteger(formaPagamento);
    q.param(QStringLiteral("EMI")).setDate(hoje());
    q.execute();
}

// The purchase counterpart of itemVenda: the quantity is passed as a positive number. The CFOP
// comes from the caller and should be one that SetUp inserts, 1102 for a purchase or 1202 for a
// return.
void CancelamentoTest::itemCompra(int item, int compra, int produto, const char *quantidade, const char *cfop)
{
    exec(QStringLiteral(
             "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, CFOP, EST_BX) "
             "values (%1, %2, %3, %4, '%5', 'S')")
             .arg(item)
             .arg(compra)
             .arg(produto)
             .arg(QString::fromLatin1(quantidade), QString::fromLatin1(cfop)));
    Transaction t(conexao());
    ASSERT_TRUE(shared::BaixaEstoquePorCFOP(conexao(), produto, QString::fromLatin1(cfop), reais(quantidade),
                                            QStringLiteral("NFCOMPRA"), item, QStringLiteral("S"), false,
                                            QStringLiteral("55"), &t, true));
    t.commit();
}

// Saves a purchase with a fixed shape: five units of product 10 into lot L2, one unit of product
// 11 with a serial and a location, and one payable for the full value. Only the number and the
// total vary. Returns the key of the saved purchase.
int CancelamentoTest::compraGravada(int numero, const char *valor)
{
    backoffice::purchase::TDadosNFCompra d(conexao());
    d.NovaNota();
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    const auto campo = [&](const char *nome) -> platform::dataset::Field & {
        return cab.fieldByName(QString::fromLatin1(nome));
    };
    campo("NF_NUMERO").setAsInteger(numero);
    campo("NF_SERIE").setAsString(QStringLiteral("1"));
    campo("NF_MODELO").setAsString(QStringLiteral("55"));
    campo("ID_FORNEC").setAsInteger(1);
    campo("ID_NATOPE").setAsInteger(2);
    campo("ID_FMAPGTO").setAsInteger(2);
    campo("ID_CTAPLA_ORIGEM").setAsInteger(60);
    campo("DT_EMISSAO").setValue(QDateTime(hoje(), QTime()));
    campo("DT_ENTRADA").setValue(QDateTime(hoje(), QTime()));
    campo("TIPO_FRETE").setAsString(QStringLiteral("9"));
    campo("VLR_TOTPROD").setAsCurrency(reais(valor));
    campo("VLR_TOTAL").setAsCurrency(reais(valor));
    cab.post();
    d.estado.EditCFOP = QStringLiteral("1102");
    // Works from the line total and derives the unit price by division, so quantity must not be
    // zero.
    const auto linha = [&](int produto, const char *quantidade, const Currency &total) {
        d.NovaLinha();
        auto &i = d.cdsNFC_Item;
        i.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(produto);
        i.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Produto %1").arg(produto));
        i.fieldByName(QStringLiteral("UNI_MEDIDA")).setAsString(QStringLiteral("UN"));
        i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(reais(quantidade));
        i.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(total / reais(quantidade));
        i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(total);
        i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(total);
        i.fieldByName(QStringLiteral("CONVERSOR")).setAsCurrency(Currency(1));
        i.fieldByName(QStringLiteral("OPERACAO")).setAsInteger(2);
        i.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("000"));
        i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("1102"));
        i.post();
    };
    // Product 11 takes a fixed 10 and product 10 the rest, so the lines add up to valor, which has
    // to be above 10. With "60", product 10 gets 50 for five units, a unit price of 10. The order
    // matters too: the lot and serial below refer to these lines as items 1 and 2.
    linha(10, "5", reais(valor) - reais("10"));
    linha(11, "1", reais("10"));
    // product 11 goes into location 1, as the line editor's location frame leaves it
    auto &i = d.cdsNFC_Item;
    // The dataset is still on the row posted by the second call to linha, so this edit changes the
    // line of product 11. Another line added in between would receive the flags instead.
    i.edit();
    i.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).setAsString(QStringLiteral("S"));
    i.fieldByName(QStringLiteral("EST_BX")).setAsString(QStringLiteral("S"));
    i.post();
    auto local = std::make_shared<shared::TProdutoLocal>();
    local->idIdentificador = 11;
    local->idLocal = 1;
    local->qtdMovimentar = reais("1");
    local->idVinculoAlteracao = i.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    d.prodLocaisDoc().produtoLocais.push_back(local);
    auto &l = d.CDSLOTE;
    // The lot dataset may not have been created yet, and a row can be appended only once it is
    // active.
    if (!l.active())
        backoffice::items::CriaCDSLOTE(l);
    l.append();
    l.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(1);
    l.fieldByName(QStringLiteral("NUM_LOTE")).setAsString(QStringLiteral("L2"));
    l.fieldByName(QStringLiteral("QTD_ENTRADA")).setAsCurrency(reais("5"));
    l.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(reais("5"));
    l.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
    // Points at the empty lot L2 that SetUp inserts, so its quantity should go from 0 to 5 when
    // the purchase is saved.
    l.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(2);
    l.post();
    auto &s = d.CDSNFC_SERIAL;
    s.append();
    s.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(2);
    s.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(11);
    // This number is not among the serials SetUp inserts, so the save has to create it, and its
    // key comes from the sequence restarted at 100.
    s.fieldByName(QStringLiteral("NUM_SERIAL")).setAsString(QStringLiteral("C2"));
    s.post();
    auto &p = d.CDSCONTA_PAGAR();
    p.append();
    p.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(hoje(), QTime()));
    p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(hoje(), QTime()));
    p.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(reais(valor));
    p.fieldByName(QStringLiteral("ID_PORTADOR")).setAsInteger(1);
    p.post();
    backoffice::purchase_save::TContextoGravacaoNFCompra ctx;
    ctx.gfrNatureza = QStringLiteral("F");
    ctx.textoFormaPagamento = QStringLiteral("Dinheiro");
    ctx.textoParcelamento = QStringLiteral("A vista");
    ctx.utilizacaoFormaPagamento = QStringLiteral("N");
    ctx.idParcela = 2; // a plan at sight (1 is "Nenhum", which writes no payables)
    ctx.nParcelasPlano = 0;
    ctx.idPlanoContas = 60;
    backoffice::purchase_save::TGravacaoNFCompra gravacao(d, conexao(), ctx);
    EXPECT_TRUE(gravacao.Grava()) << gravacao.UltimoErro().toStdString();
    return gravacao.IdNFCompra();
}

// Works only where the key column is named after the table: "NFVENDA" and 7 read STATUS from
// TB_NFVENDA where ID_NFVENDA = 7. It does not fit TB_CONTA_RECEBER, whose key is ID_CTAREC.
QString CancelamentoTest::status(const QString &tabela, int id)
{
    return valor(QStringLiteral("select STATUS from TB_%1 where ID_%1 = %2").arg(tabela).arg(id));
}

// Describes stock as text, with one line per product, lot, serial and product location, then the
// number of link rows on sales and purchases. Sorting is by the text itself, so the order is
// repeatable though not numeric: 'serial 100' comes before 'serial 2'. The coalesce is needed
// because joining a null STATUS would make the whole line null.
QStringList CancelamentoTest::estoque()
{
    QStringList linhas;
    for (const char *sql :
         {"select 'estoque ' || ID_IDENTIFICADOR || ' ' || QTD_ATUAL from TB_EST_PRODUTO order by 1",
          "select 'lote ' || ID_LOTE || ' ' || QTD_ATUAL from TB_LOTE order by 1",
          "select 'serial ' || ID_SERIAL || ' ' || coalesce(STATUS, '') from TB_EST_SERIAL order by 1",
          "select 'local ' || ID_IDENTIFICADOR || '/' || ID_LOCAL || ' ' || QTD_LOCAL from "
          "TB_EST_PRODUTO_LOCAIS order "
          "by 1",
          "select 'lotes de venda ' || count(*) from TB_NFV_LOTE",
          "select 'lotes de compra ' || count(*) from "
          "TB_NFC_ITEM_LOTE",
          "select 'seriais de venda ' || count(*) from TB_NFV_SERIAL",
          "select 'seriais de compra ' || count(*) from TB_NFC_SERIAL",
          "select 'locais de venda ' || count(*) from TB_NFV_ITEM_LOCAIS",
          "select 'locais de compra ' || count(*) from TB_NFC_ITEM_LOCAIS"}) {
        Query q(conexao(), QString::fromLatin1(sql));
        for (q.open(); !q.eof(); q.next())
            linhas << q.field(0).asString();
    }
    return linhas;
}

// Lists the balances that a cancellation is expected to bring back. Since these are sums, an entry
// and its reversal cancel out here; fotografia adds row counts that do show them.
QStringList CancelamentoTest::dinheiro()
{
    QStringList linhas;
    const auto saldos = fotografiaSaldos();
    linhas << QStringLiteral("caixa ") + saldos.value(QStringLiteral("plano 5")).toPlainString();
    linhas << QStringLiteral("banco plano ") + saldos.value(QStringLiteral("plano 40")).toPlainString();
    for (const char *sql :
         {// Bank amounts are signed (a reversal writes a negative debit).
          "select 'banco ' || ID_CONTA || ' ' || sum(VALOR) from TB_BANCO_CTA_MOVTO group by ID_CONTA having "
          "sum(VALOR) <> 0 order by 1",
          "select 'crédito ' || ID_CLIENTE || ' ' || SALDO from V_CRED_CLI where SALDO <> 0 order by 1",
          "select 'crédito fornecedor ' || (coalesce(sum(VLR_CREDITO), 0) - coalesce(sum(VLR_DEBITO), 0)) "
          "from TB_CRED_FORNEC"}) {
        // These queries contain accented text, so they are decoded as UTF-8. The plain ASCII
        // queries in estoque and fotografia can be read as Latin-1.
        Query q(conexao(), QString::fromUtf8(sql));
        for (q.open(); !q.eof(); q.next())
            linhas << q.field(0).asString();
    }
    // Cashback is read for key 1 alone, unlike the client credit above, which covers every client
    // with a balance.
    const shared::TSaldo_Cash cash = saldo(1);
    linhas << QStringLiteral("cashback %1 pontos %2")
                  .arg(cash.Saldo_Cash.toPlainString())
                  .arg(cash.Saldo_Pontos);
    return linhas;
}

// Adds document statuses and row counts to the stock and money lines. The counts catch what
// balances hide: a receipt and its reversal leave the cash unchanged but add to 'movimentos'. An
// operation that must change nothing, such as a refused cancellation, should give an identical
// list.
QStringList CancelamentoTest::fotografia()
{
    QStringList linhas = estoque() + dinheiro();
    for (const char *sql :
         {"select 'nf ' || ID_NFVENDA || ' ' || coalesce(STATUS, '') from TB_NFVENDA order by 1",
          "select 'compra ' || ID_NFCOMPRA || ' ' || coalesce(STATUS, '') from TB_NFCOMPRA order by 1",
          "select 'movimentos ' || count(*) from TB_MOVDIARIO",
          "select 'baixas ' || count(*) from TB_CTAREC_BAIXA",
          "select 'creditos ' || count(*) from TB_CRED_CLI",
          "select 'cashback ' || count(*) from TB_CASHBACK_CLI",
          "select 'auditoria ' || count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 12",
          "select 'boletos ' || count(*) from TB_CTAREC_BOLETO",
          "select 'vinculos ' || count(*) from TB_NFVENDA_VINCULO"}) {
        Query q(conexao(), QString::fromLatin1(sql));
        for (q.open(); !q.eof(); q.next())
            linhas << q.field(0).asString();
    }
    return linhas;
}

// Counts the audit entries whose description equals texto in full; part of the text does not
// match. The audit type is the same one that fotografia counts. The cast allows 300 characters,
// and Firebird raises an error for longer text instead of cutting it.
int CancelamentoTest::auditorias(const QString &texto)
{
    Query q(conexao(),
            QStringLiteral(
                "select count(*) from TB_FUNC_AUDITORIA_SIS where cast(DESCRICAO as varchar(300)) = :T "
                "and ID_AUDTIPO = 12"));
    q.param(QStringLiteral("T")).setString(texto);
    q.open();
    // A count returns one row even when nothing matches, so the field can be read without testing
    // for the end of the results.
    return q.field(0).asInteger();
}

} // namespace tavil::test
