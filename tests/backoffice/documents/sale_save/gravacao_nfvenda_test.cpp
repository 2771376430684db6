/*
 * Exercises the save of a sales invoice against a test database and reads the stored rows back
 * with SQL. The fixture empties and refills the tables, then prepares an in-memory invoice and a
 * save context; a test alters these, runs the checks or the save, and compares rows, on-screen
 * messages and the invoice in memory. An observer hears the steps of the save and can throw at a
 * chosen one, which is how rollback and retry are proved. The invoice's Tag carries state between
 * saves: 0 for new, 1 for a recorded invoice reopened, 2 after a successful save.
 */
#include <future>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/sale/imports/importacao_documentos.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/model/valores_lembrados_nfvenda.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "nfvenda_fixture.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/numbers.h"
#include "support/account_balances.h"
#include "support/counting_sleeper.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_save;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::Currency;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

using nfvenda_teste::executa;
using nfvenda_teste::R;

using nfvenda_teste::valor;

// The table name goes into the statement as plain text, so pass a literal table name and nothing
// built from data. The count comes back as text and is converted with toInt(), which gives 0 for
// text that is not a number; an expected 0 is therefore a weaker proof than an expected positive
// count.
int conta(const char *tabela)
{
    return valor(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toInt();
}

// Records the steps and, when asked, throws at one of them (a failure in mid-save).
class Observador : public IObservadorGravacaoNFVenda
{
public:
    // Texts of the steps in the order they were announced. They accumulate over the saves made
    // with the same observer, so a test that counts them does so before it saves again.
    QStringList textos;
    // Empty means that no step fails. Tests set it for a first save and reset() it for the next
    // one, so the same observer and the same invoice show both the failure and the clean retry.
    std::optional<TEtapaGravacaoNFVenda> falharEm;
    std::function<void(TEtapaGravacaoNFVenda)> aoPassar;
    // The order inside matters: the text is noted first, then the callback runs, and the throw
    // comes last. The step that fails has therefore already left its text, and a callback can look
    // at the state just before the failure.
    void Etapa(TEtapaGravacaoNFVenda etapa, int, int, const QString &texto) override
    {
        if (!texto.isEmpty())
            textos << texto;
        if (aoPassar)
            aoPassar(etapa);
        // The exception leaves through the code of the save itself, as an error raised inside that
        // step would. Its wording is searched for later in the audit table, so the text here and
        // the one in the failure test must stay the same.
        if (falharEm && *falharEm == etapa)
            throw std::runtime_error("falha simulada");
    }
};

using nfvenda_teste::kTabelasGravadas;
using nfvenda_teste::SerieDeFormularioComEstoque;

// An issuer in the normal regime, a customer with a CPF, series 1 / model 55 at number 123, product 11,
// CFOP 5102; a three-line invoice (10 x 10,00 with 5,00 of discount on the first) billed in three
// instalments.
// An invoice paid at once with cash-back and cash, as the multiple-payments dialog builds its payments
// and receivables: `operator()(cashback, dinheiro)` fills both again.
struct PagamentoEmDuasFormas
{
    TDadosNFVenda &d;
    QDate hoje;
    // Lives in this helper while the save context keeps just its address, so the helper has to
    // stay in scope until the last save of the test that uses it.
    tavil::platform::dataset::ClientDataSet receber;

    // Declares the columns of the receivables grid and creates no rows; operator() does that. The
    // invoice is kept by reference, so the calls write into the payments of the fixture's own
    // invoice. String columns get a size of 100, and the other types are given 0 because their
    // size does not depend on a length.
    PagamentoEmDuasFormas(TDadosNFVenda &dados, const QDate &dia) : d(dados), hoje(dia)
    {
        for (const auto &[nome, tipo] : std::vector<std::pair<const char *, tavil::platform::FieldType>>{
                 {"ID_CTAREC", tavil::platform::ftInteger},
                 {"DT_EMISSAO", tavil::platform::ftDate},
                 {"DT_VENCTO", tavil::platform::ftDate},
                 {"VLR_CTAREC", tavil::platform::ftBCD},
                 {"ID_PORTADOR", tavil::platform::ftInteger},
                 {"NSU_CARTAO", tavil::platform::ftString},
                 {"ID_FMANFCE", tavil::platform::ftInteger},
                 {"ID_NUMPAG", tavil::platform::ftInteger},
                 {"N_PARCELAS", tavil::platform::ftInteger},
                 {"MEIO_PAGTO", tavil::platform::ftString},
                 {"ID_CONTA", tavil::platform::ftInteger},
                 {"DESC_FORMAPAGAMENTO", tavil::platform::ftString},
                 {"DOCUMENTO", tavil::platform::ftString}})
            receber.addField(QString::fromLatin1(nome), tipo, tipo == tavil::platform::ftString ? 100 : 0);
    }

    // Both grids are closed and created anew before they are filled, so nothing of an earlier call
    // stays behind. Calling it with 30 and 265 and later with 20 and 275 leaves two payments and
    // two receivables, not four.
    void operator()(const char *cashback, const char *dinheiro)
    {
        auto &pg = d.cdsPagamentos;
        pg.close();
        pg.createDataSet();
        receber.close();
        receber.createDataSet();
        const std::pair<const char *, const char *> formas[] = {{"Cashback", cashback},
                                                                {"Dinheiro", dinheiro}};
        int chave = 0;
        for (const auto &[forma, vlr] : formas) {
            // The keys run -1, -2 and tie a payment to its receivable through ID_NUMPAG, since
            // neither has a database key yet. Negative values cannot be mistaken for generated
            // ones; a later test checks that the smallest stored key is above 0, which proves they
            // were replaced on saving.
            --chave; // temporary keys
            pg.append();
            pg.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(chave);
            // The form's key is chosen by the first letter of its name: "Cashback" gives 20 and
            // "Dinheiro" gives 1. A third form added to the list would fall to 1 unless this
            // choice and the matching one for the receivable are extended together. The edit test
            // repeats the same 20 and 1 as the forms held at opening.
            pg.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(forma[0] == 'C' ? 20 : 1);
            pg.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).setAsString(QString::fromUtf8(forma));
            pg.fieldByName(QStringLiteral("VLR_PAGTO")).setAsCurrency(R(vlr));
            pg.post();
            receber.append();
            receber.fieldByName(QStringLiteral("ID_NUMPAG")).setAsInteger(chave);
            receber.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(forma[0] == 'C' ? 20 : 1);
            // as the multiple-payments dialog builds it: the "Cashback" plan has one instalment
            receber.fieldByName(QStringLiteral("N_PARCELAS")).setAsInteger(forma[0] == 'C' ? 1 : 0);
            receber.fieldByName(QStringLiteral("DESC_FORMAPAGAMENTO")).setAsString(QString::fromUtf8(forma));
            // Issue and due date are the same day, which makes these receivables due at sight.
            receber.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(hoje);
            receber.fieldByName(QStringLiteral("DT_VENCTO")).setValue(hoje);
            receber.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R(vlr));
            receber.post();
        }
    }
};

// GoogleTest builds a new object of this class for each test, so the invoice and the context start
// fresh. The database is shared between tests, which is why SetUp has to clean it. Two tests also
// call SetUp themselves inside a loop to give their cases the same start.
class GravacaoNFVenda : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        // The order of these steps counts. Tables are emptied before the registers are inserted,
        // otherwise rows left by the previous test would meet the new ones; the date is read
        // before the invoice is filled, because filling it uses that date.
        nfvenda_teste::EsvaziaGravacao(tdb);
        Connection &c = tdb.connection();
        nfvenda_teste::GravaCadastros(c);
        // The day is taken from the database server, since rows are stamped with its current_date
        // and the expected texts are built from this value. The local date is a fallback for an
        // answer that does not parse as an ISO date.
        hoje = QDate::fromString(valor(QStringLiteral("select current_date from RDB$DATABASE")), Qt::ISODate);
        if (!hoje.isValid())
            hoje = QDate::currentDate();
        preenche();
    }

    // Refills the invoice and the context alone. Tests that loop over cases call it to undo what
    // the previous case changed in memory, including the saved state that would make the next save
    // refuse; what a case changed in the database has to be reset separately.
    void preenche() { nfvenda_teste::PreencheNota(d, ctx, hoje); }

    // Sums the rows of the tables a save writes to. A result of 0 after a refused or failed save
    // proves in one comparison that nothing was left; where the setup already stores a row in one
    // of them, the test compares with the count taken before.
    int totalGravado()
    {
        int n = 0;
        for (const char *t : kTabelasGravadas)
            n += conta(t);
        return n;
    }

    // Customer 1 in cash-back programme 1 (money; `programa` gives BASE_CALC, DIAS_VENC and PERC_CASHBACK)
    // with 50,00 earned earlier, and the invoice paid with several forms through `paga`.
    void cashbackEmDuasFormas(Connection &c, const char *programa, PagamentoEmDuasFormas &paga)
    {
        // The text in `programa` is spliced in as the last three values. For example "1, 30, 5"
        // stores BASE_CALC 1, DIAS_VENC 30 and PERC_CASHBACK 5, while "0, 30, 0" gives a programme
        // that pays 0%, so that just the redemption moves the balance.
        executa(c,
                QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                               "DIAS_VENC, PERC_CASHBACK) values (1, 'Programa', 'A', 0, %1)")
                    .arg(QString::fromLatin1(programa)));
        executa(c, QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 1 where ID_CLIENTE = 1"));
        // The earlier credit has no ID_NFVENDA. Tests rely on that: filtering on "ID_NFVENDA is
        // not null" leaves out these 50,00 and shows the credits produced by the invoice. Its
        // validity ends 30 days from the server's date, so it can be spent in the test.
        executa(c, QStringLiteral(
                       "insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, OBSERVACAO, "
                       "VLR_CRED_CASH, VLR_DEB_CASH, VLR_CRED_PONTOS, VLR_DEB_PONTOS, DATA, VALIDADE, "
                       "VLR_CRED_CASH_USADO, VLR_CRED_PONTOS_USADO, VLR_ESTORNO_CASH, VLR_ESTORNO_PONTOS, "
                       "ESTORNADO) values (gen_id(GEN_TB_CASHBACK_CLI_ID, 1), 1, 1, 'anterior', 50, 0, 0, 0, "
                       "current_timestamp, current_date + 30, 0, 0, 0, 0, 'N')"));
        // Three settings go together for a payment in several forms: the kind "M", the description
        // and the grid of receivables. With them the save takes the amounts from the helper's two
        // grids instead of the three instalments that the fixture prepared.
        ctx.utilizacaoFormaPagamento = QStringLiteral("M");
        ctx.descricaoFormaPagamento = QStringLiteral("Múltiplas");
        // The context keeps a bare pointer, so `paga` must outlive every save made with this
        // context. Filling the helper again later changes what the next save sees without setting
        // the pointer anew.
        ctx.receberTotal = &paga.receber;
        d.CDSNFVENDA.edit();
        d.CDSNFVENDA.fieldByName(QStringLiteral("ID_FMAPGTO")).setAsInteger(8);
        d.CDSNFVENDA.post();
    }

    QDate hoje;
    TDadosNFVenda d;
    // Besides plain values it carries pointers and callbacks that tests aim at their own local
    // variables. Those locals must still exist when a save runs, and a test that saves in a loop
    // has to set again whatever refers to a variable of the loop body.
    TContextoGravacaoNFVenda ctx;
};

// Follows one new invoice from the first press to the refusal of the second and checks the tables
// fed on the way: header, lines, taxes, commission, receivables, payment, daily movements, NF-e,
// register and links. The extra data prepared first exists to make the optional rows appear, such
// as the commission and the fuel row.
TEST_F(GravacaoNFVenda, NovaNotaGravaTudoComONumeroDaSerie)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Observador obs;
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // Seller 3 earns 4% on instalment sales of a group without a rate of its own, on a nature whose base is
    // half the sale; the third line is a fuel with its ad rem rate.
    for (const char *sql :
         {"update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, STATUS, POR_COMISSAO) "
          "values (1, "
          "'PRODUTO', 0, 'A', null)",
          "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
          "update or insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, BASE_COMISSAO) values (1, 'VENDA', "
          "50)",
          "update or insert into TB_FUNC_COMISSAO (ID_FUNCIONARIO, ID_COMISSAO, POR_COMISSAO) values (3, 1, "
          "9)",
          "update or insert into TB_FUNC_COMISSAO (ID_FUNCIONARIO, ID_COMISSAO, POR_COMISSAO) values (3, 2, "
          "4)",
          "update or insert into TB_EST_PRODUTO_COMBUSTIVEL (ID_IDENTIFICADOR, ADREMRET) values (11, "
          "1.2345)"})
        executa(c, QString::fromLatin1(sql));
    // A dataset accepts field changes between edit() and post() only; the pair is repeated around
    // each group of changes in these tests. The seller brings the commission rows, and the two
    // volume texts are what the next new invoice should propose.
    d.CDSNFVENDA.edit();
    d.CDSNFVENDA.fieldByName(QStringLiteral("ID_VENDEDOR")).setAsInteger(3);
    d.CDSNFVENDA.fieldByName(QStringLiteral("ESPECIE")).setAsString(QStringLiteral("CAIXA"));
    d.CDSNFVENDA.fieldByName(QStringLiteral("MARCA")).setAsString(QStringLiteral("ACME"));
    d.CDSNFVENDA.post();
    ctx.textoNatOperacao = QStringLiteral("VENDA DE MERCADORIA");
    // The last of the three lines gets the CST and the retained amount of a fuel. The lines share
    // product 11, which now has an ad rem rate, so the later check that a single fuel row exists
    // shows that the line's own data decides and not the product alone.
    d.cdsNFV_Item.last();
    d.cdsNFV_Item.edit();
    d.cdsNFV_Item.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("015"));
    d.cdsNFV_Item.fieldByName(QStringLiteral("VLR_ICMS_MONO_RETEN")).setAsCurrency(R("7"));
    d.cdsNFV_Item.post();
    // The invoice returns goods of purchase invoice 77.
    d.cdsRetReferenciar.append();
    d.cdsRetReferenciar.fieldByName(QStringLiteral("ID_NFCOMPRA")).setAsInteger(77);
    d.cdsRetReferenciar.post();
    const auto r = FinalizaNFVenda(d, tavil::test::TestDatabase::instance().connection(), ctx, &obs);
    // The assertion text joins the result's message, the dialogs shown and one audit description,
    // because a failed save may leave its reason in any of the three. ASSERT is used rather than
    // EXPECT since the checks below have no meaning without a recorded invoice.
    ASSERT_TRUE(r.ok) << qPrintable(
        r.mensagem + hook->texts().join(QLatin1Char('|')) +
        valor(QStringLiteral("select first 1 DESCRICAO from TB_FUNC_AUDITORIA_SIS")));
    EXPECT_EQ(obs.textos,
              (QStringList{QStringLiteral("Gravando item 1 de 3"), QStringLiteral("Gravando item 2 de 3"),
                           QStringLiteral("Gravando item 3 de 3")}));
    // The series stands at 123. The save takes that number for the invoice and moves the next one
    // to 124; both are checked, because a number used without moving the series would be handed
    // out twice.
    EXPECT_EQ(valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA")), QStringLiteral("123"));
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("124"));
    // The register's count control follows its new row.
    EXPECT_EQ(valor(QStringLiteral("select gen_id(GEN_TB_AX_SIS, 0) from RDB$DATABASE")),
              QString::number(conta("TB_A2_PAF")));
    // The comparison just before reads the generator with a step of 0, which returns its value
    // without advancing it. This call can therefore verify the same control that the save left
    // behind.
    EXPECT_TRUE(tavil::shared::ControlaRegistrosPAF(&tavil::test::TestDatabase::instance().connection(),
                                                    QStringLiteral("AX"), 0, 1));
    // The number is also put back into the header in memory, so the window shows it without
    // reading the invoice again. After a failed save this field has to stay 0, which another test
    // checks.
    EXPECT_EQ(d.CDSNFVENDA.fieldByName(QStringLiteral("NF_NUMERO")).asInteger(), 123);
    // Three columns joined into one text: IND_IE_DEST 9, STATUS E and PROD_REV N. Joining with ||
    // gives null if one of them is null, so an unset column makes the comparison fail too.
    EXPECT_EQ(valor(QStringLiteral("select IND_IE_DEST || STATUS || PROD_REV from TB_NFVENDA")),
              QStringLiteral("9EN"));
    // The line keeps the amount before its discount.
    EXPECT_EQ(
        valor(QStringLiteral("select VLR_TOTAL || ';' || VLR_DESC from TB_NFV_ITEM where NUM_ITEM = 1")),
        QStringLiteral("100.0000;5.0000"));
    // Sorting takes place in the inner select so that LIST joins the numbers in line order and not
    // in the order the rows are stored. The same shape is used below wherever a list is compared
    // as one text.
    EXPECT_EQ(valor(QStringLiteral(
                  "select list(NUM_ITEM, ',') from (select NUM_ITEM from TB_NFV_ITEM order by 1)")),
              QStringLiteral("1,2,3"));
    // Three lines give three rows in each of these four tax tables. The substitution table stays
    // empty, since no line carries that tax; a row there would mean that empty tax groups are
    // being written.
    for (const char *t : {"TB_NFV_ITEM_ICMS", "TB_NFV_ITEM_PIS", "TB_NFV_ITEM_COFINS", "TB_NFV_ITEM_IPI"})
        EXPECT_EQ(conta(t), 3) << t;
    EXPECT_EQ(conta("TB_NFV_ITEM_ST"), 0);
    // The product has no rate of its own, so the seller's rate applies. Seller 3 has 9 under
    // commission 1 and 4 under commission 2, and the instalment sale uses the 4. The nature of the
    // operation counts half of the sale, so 4 x 50% = 2.00 for each of the three lines.
    EXPECT_EQ(
        valor(QStringLiteral("select list(I.NUM_ITEM || '=' || cast(C.POR_COMISSAO as numeric(9,2)), ',') "
                             "from (select * from TB_NFV_ITEM order by NUM_ITEM) I join "
                             "TB_NFV_ITEM_COMISSAO C on C.ID_NFVITEM = I.ID_NFVITEM")),
        QStringLiteral("1=2.00,2=2.00,3=2.00"));
    EXPECT_EQ(
        valor(QStringLiteral("select I.NUM_ITEM || ';' || F.AD_REM_ICMS_RETEM || ';' || "
                             "F.VLR_ICMS_MONO_RETEM from TB_NFV_ITEM_COMBUSTIVEL F join TB_NFV_ITEM I on "
                             "I.ID_NFVITEM = F.ID_NFVITEM")),
        QStringLiteral("3;1.2345;7.0000"));
    // The reference reads as "N", model 55, series 001, the number in nine digits and the
    // instalment in two: N + 55 + 001 + 000000123 + 01. The document text repeats number and
    // instalment. A change in either width breaks the link from a receivable back to its invoice
    // and instalment.
    EXPECT_EQ(
        valor(QStringLiteral("select list(DOCUMENTO || '=' || INV_REFERENCIA, ',') from (select DOCUMENTO, "
                             "INV_REFERENCIA from TB_CONTA_RECEBER order by DOCUMENTO)")),
        QStringLiteral("000000123-01=N5500100000012301,000000123-02=N5500100000012302,000000123-03="
                       "N5500100000012303"));
    // Three lines of 10 x 10,00 make 300,00, and the first has 5,00 of discount, so the bill is
    // 295,00. The fixture splits it into 98,33 + 98,33 + 98,34; the odd cent sits in the last
    // instalment, and later tests build on these amounts.
    EXPECT_EQ(valor(QStringLiteral("select cast(sum(VLR_CTAREC) as numeric(18,2)) from TB_CONTA_RECEBER")),
              QStringLiteral("295"));
    EXPECT_EQ(conta("TB_NFV_CTAREC"), 3);
    EXPECT_EQ(valor(QStringLiteral("select list(HISTORICO, ',') from TB_CONTA_RECEBER")),
              QStringLiteral("Ref. NF 000000123/001/55,Ref. NF 000000123/001/55,Ref. NF 000000123/001/55"));
    // One payment row of the billing total, linked to the receivables.
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) || ';' || cast(sum(VLR_PAGTO) as numeric(18,2)) || ';' || "
                             "min(ID_FMANFCE) from TB_NFVENDA_FMAPAGTO_NFCE")),
        QStringLiteral("1;295.00;1"));
    // The payment's key is numeric while the link compares as text, hence the cast. Three matches
    // mean that the three receivables point at the one payment row; a temporary key left in the
    // link would find no partner and lower the count.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_CTAREC L join TB_NFVENDA_FMAPAGTO_NFCE P on "
                                   "cast(P.ID_NUMPAG as varchar(10)) = L.ID_NUMPAG")),
              QStringLiteral("3"));
    // The sale's balanced pair: a credit on its account and a debit on the receivables account, the
    // receivables linked to the credit.
    EXPECT_EQ(valor(QStringLiteral(
                  "select list(ID_CTAPLA || TIP_MOVTO || '=' || cast(VLR_MOVTO as numeric(18,2)) "
                  "|| ' ' || HISTORICO, ',') from (select * from TB_MOVDIARIO order by ID_MOVTO)")),
              QStringLiteral("7C=295.00 Venda NF 000000123/001/55,30D=295.00 Venda NF 000000123/001/55"));
    // Credits count as positive and debits as negative, so a balanced posting sums to 0: 295,00 -
    // 295,00 here. The same query closes many of the tests below, as it catches a one-sided
    // movement whatever account it fell on.
    EXPECT_EQ(valor(QStringLiteral("select sum(case when TIP_MOVTO = 'C' then VLR_MOVTO else -VLR_MOVTO end) "
                                   "from TB_MOVDIARIO"))
                  .toDouble(),
              0.0);
    // Joining through the movement and filtering on 'C' shows that the link goes to the credit
    // side. Each of the three instalments has its own link although the sale is posted as one
    // credit of the whole 295,00.
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from TB_CTAREC_MOVTO L join TB_MOVDIARIO M on M.ID_MOVTO = "
                             "L.ID_MOVTO where M.TIP_MOVTO = 'C'")),
        QStringLiteral("3"));
    EXPECT_EQ(conta("TB_NFE"), 1);
    EXPECT_EQ(valor(QStringLiteral("select TIPO || AMBIENTE || '/' || EMISSAO from TB_NFE")),
              QStringLiteral("12/") + hoje.toString(Qt::ISODate));
    // The inner join counts the register row only if it carries the key of the stored invoice, so
    // this proves the reference and not just that a row exists.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_A2_PAF A join TB_NFVENDA N on N.ID_NFVENDA = "
                                   "A.ID_NFVENDA")),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select ID_NFCOMPRA from TB_VINCULO_RETORNO")), QStringLiteral("77"));
    // Tag 2 marks the invoice in memory as saved. A test that wants to change the same invoice
    // sets Tag to 1 first, and one that wants a new invoice sets it to 0; left at 2, the next
    // press is refused, as the end of this test shows.
    EXPECT_EQ(d.estado.Tag, 2);
    // The next new invoice proposes the volumes, presence indicator and producer flag used here; the nature
    // text is kept too.
    const auto &lembrados = tavil::backoffice::sale::ValoresLembradosNFVenda();
    EXPECT_EQ(lembrados.naturezaOperacao, QStringLiteral("VENDA DE MERCADORIA"));
    // A second invoice object is used to prove that the remembered values live outside the invoice
    // just saved. NovaNota() prepares it and PropoeValoresLembrados() fills in the proposals, so
    // the call order cannot be swapped.
    TDadosNFVenda proxima;
    proxima.NovaNota();
    tavil::backoffice::sale::PropoeValoresLembrados(proxima);
    const auto &pc = proxima.CDSNFVENDA;
    EXPECT_EQ(pc.fieldByName(QStringLiteral("ESPECIE")).asString() + '/' +
                  pc.fieldByName(QStringLiteral("MARCA")).asString() + '/' +
                  pc.fieldByName(QStringLiteral("IND_PRES")).asString() + '/' +
                  pc.fieldByName(QStringLiteral("PROD_REV")).asString(),
              QStringLiteral("CAIXA/ACME/%1/%2")
                  .arg(d.CDSNFVENDA.fieldByName(QStringLiteral("IND_PRES")).asString(),
                       d.CDSNFVENDA.fieldByName(QStringLiteral("PROD_REV")).asString()));
    EXPECT_TRUE(pc.fieldByName(QStringLiteral("IND_PRES")).asString().startsWith(QLatin1Char('1')));

    // A second press.
    const int antes = totalGravado();
    // The Tag is now 2, so the same data is refused with a message, and the row count taken just
    // before stays equal. Without this guard a double press would record the sale twice under two
    // numbers.
    const auto r2 = FinalizaNFVenda(d, tavil::test::TestDatabase::instance().connection(), ctx, &obs);
    EXPECT_FALSE(r2.ok);
    EXPECT_EQ(r2.mensagem, QStringLiteral("Não é possível gravar. \rNota fiscal já gravada anteriormente."));
    EXPECT_EQ(totalGravado(), antes);
}

// A line's unit price is stored with the store's price decimals, whatever the line carries.
TEST_F(GravacaoNFVenda, PrecoUnitarioGravadoComAsCasasDosPrecos)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    auto &tdb = tavil::test::TestDatabase::instance();
    // The number of price decimals is a global shared by the whole test program, so its value is
    // kept here to be put back after each save.
    const int casasAntes = tavil::shared::CasasDecimaisPreco;
    // The same 9.4567 is stored under four settings: two decimals give 9.46, three give 9.457,
    // four keep it whole, and none gives 9. The expected text has no trailing zeros, as the value
    // comes back in its shortest form.
    const std::pair<int, const char *> casos[] = {{2, "9.46"}, {3, "9.457"}, {4, "9.4567"}, {0, "9"}};
    for (const auto &[casas, esperado] : casos) {
        // The previous case recorded an invoice, so registers and invoice are both rebuilt. The
        // price setting is changed after that and just before the save, which leaves the
        // preparation working with the usual decimals.
        nfvenda_teste::CadastrosDeNovo(tdb);
        preenche();
        tavil::shared::CasasDecimaisPreco = casas;
        d.cdsNFV_Item.first();
        d.cdsNFV_Item.edit();
        d.cdsNFV_Item.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(R("9.4567"));
        d.cdsNFV_Item.post();
        // The save object is used directly instead of FinalizaNFVenda. The result of Grava() is
        // kept in a variable because the global has to be restored before anything is asserted.
        TGravacaoNFVenda g(d, tdb.connection(), ctx);
        const bool ok = g.Grava();
        // Restored before the ASSERT below: a failed ASSERT leaves the function at once, and the
        // changed setting would then leak into the tests that run afterwards.
        tavil::shared::CasasDecimaisPreco = casasAntes;
        ASSERT_TRUE(ok) << qPrintable(hook->texts().join(QLatin1Char('|')) + g.UltimoErro());
        EXPECT_EQ(valor(QStringLiteral("select VLR_UNIT from TB_NFV_ITEM where NUM_ITEM = 1")),
                  QString::fromLatin1(esperado))
            << casas;
        // The second line was not touched and still costs 10,00. It shows that the rounding leaves
        // a whole price as it is under the four settings.
        EXPECT_EQ(valor(QStringLiteral("select VLR_UNIT from TB_NFV_ITEM where NUM_ITEM = 2")),
                  QStringLiteral("10"));
    }
}

// The step that fails is the financial one, after the three lines were announced, so there is real
// work to undo. The test then checks three things in turn: the database is as before, the user is
// told and an audit row exists, and the invoice in memory can be saved again without being typed
// again.
TEST_F(GravacaoNFVenda, FalhaNoMeioNaoDeixaNadaEDevolveONumero)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    Observador obs;
    obs.falharEm = TEtapaGravacaoNFVenda::Financeiro;
    const auto r = FinalizaNFVenda(d, c, ctx, &obs);
    EXPECT_FALSE(r.ok);
    // Three texts prove that the failure came after the lines. Without this check an earlier
    // refusal would also leave empty tables and make the rollback look tested when it was not.
    EXPECT_EQ(obs.textos.size(), 3);
    EXPECT_EQ(totalGravado(), 0);
    // The series goes back to 123 together with the rest, so the failed attempt does not burn a
    // number and leave a gap in the sequence of invoices.
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("123"));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado."));
    // The audit row is found although the rows of the invoice are gone, so it does not share the
    // fate of the transaction that was undone. Searching for the exception's text shows that the
    // cause is kept, not just a general notice.
    EXPECT_EQ(valor(QStringLiteral(
                  "select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO containing 'falha simulada'")),
              QStringLiteral("1"));
    // The window still holds the invoice as typed: the next press stores it whole, with the same number.
    EXPECT_EQ(d.estado.Tag, 0);
    // Nothing that the failed save assigned may remain in memory. A number or a Tag left behind
    // would make the next press look like a change of a recorded invoice that is not in the
    // database.
    EXPECT_EQ(d.CDSNFVENDA.fieldByName(QStringLiteral("NF_NUMERO")).asInteger(), 0);
    EXPECT_EQ(d.cdsNFV_Item.recordCount(), 3);
    // The same objects are used for the retry, with just the failure switched off. Three lines and
    // three receivables, not six, show that the first attempt left neither rows in the tables nor
    // doubled entries in the grids.
    obs.falharEm.reset();
    ASSERT_TRUE(FinalizaNFVenda(d, c, ctx, &obs).ok) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA")), QStringLiteral("123"));
    EXPECT_EQ(conta("TB_NFV_ITEM"), 3);
    EXPECT_EQ(conta("TB_CONTA_RECEBER"), 3);
}

// The card step runs after the checks with the key the new invoice is stored under; refused, nothing is
// written; a save that fails after it cancels the terminal's transactions.
TEST_F(GravacaoNFVenda, PassoDoCartaoComAChaveDaNotaECancelamentoAposFalha)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // Keys received by the card step, one for each time it is called. Their number and order tell
    // how far the three presses went: refused, failed after the payment, and completed.
    std::vector<int> chaves;
    int cancelamentos = 0;
    bool aceita = false;
    // The callback stands in for the terminal and answers with the current value of `aceita`,
    // which is captured by reference; changing that variable later changes the answer without
    // installing a new callback.
    ctx.pagamentosCartao = [&](int id) {
        chaves.push_back(id);
        return aceita;
    };
    ctx.cancelaTransacoesCartao = [&] { ++cancelamentos; };
    // With the terminal refusing, the save stops before it writes. The key passed on is already
    // above 0, which means that the invoice's key is drawn before the card step, although its
    // number in the series has not moved.
    EXPECT_FALSE(FinalizaNFVenda(d, c, ctx, nullptr).ok);
    ASSERT_EQ(chaves.size(), 1u);
    EXPECT_GT(chaves[0], 0);
    EXPECT_EQ(totalGravado(), 0);
    EXPECT_EQ(cancelamentos, 0); // nothing was written, nothing to undo
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("123"));

    aceita = true;
    Observador obs;
    obs.falharEm = TEtapaGravacaoNFVenda::Financeiro;
    // This time the payment is accepted and the save fails at the financial step. Money was taken
    // for an invoice that does not exist, so the cancellation callback has to run, and exactly
    // once.
    EXPECT_FALSE(FinalizaNFVenda(d, c, ctx, &obs).ok);
    EXPECT_EQ(cancelamentos, 1);
    EXPECT_EQ(totalGravado(), 0);

    obs.falharEm.reset();
    ASSERT_TRUE(FinalizaNFVenda(d, c, ctx, &obs).ok) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(cancelamentos, 1);
    // Three presses gave three calls, and the key of the last is the one stored. The terminal
    // therefore holds the same key as the recorded invoice, which is what lets a payment be traced
    // to its sale.
    ASSERT_EQ(chaves.size(), 3u);
    EXPECT_EQ(valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA")), QString::number(chaves[2]));
}

// Here the error comes from the database itself, while a row is being inserted, and not from the
// observer. It covers the path in which a table's own message is shown first, followed by the
// general one.
TEST_F(GravacaoNFVenda, ErroDoBancoNumaLinhaDesfazEGravaAuditoria)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // The exception has to exist before the trigger that raises it is created. Once both are in
    // place, every insert into the IPI table is refused, so the save breaks at the IPI row of its
    // first line.
    executa(c, QStringLiteral("create or alter exception EX_TESTE_IPI 'IPI recusado'"));
    executa(
        c, QStringLiteral("create or alter trigger TESTE_RECUSA_IPI for TB_NFV_ITEM_IPI active before insert "
                          "as begin exception EX_TESTE_IPI; end"));
    const auto r = FinalizaNFVenda(d, c, ctx, nullptr);
    // The trigger and its exception are removed right after the save and before the expectations,
    // since they would break later tests that store lines. The trigger goes first because the
    // exception cannot be dropped while a trigger depends on it.
    executa(c, QStringLiteral("drop trigger TESTE_RECUSA_IPI"));
    executa(c, QStringLiteral("drop exception EX_TESTE_IPI"));
    EXPECT_FALSE(r.ok);
    // The whole list is compared, so the order counts: first the message that names the table,
    // then the one about the audit. An additional dialog, for example one for each remaining line,
    // would fail here.
    EXPECT_EQ(hook->texts(), (QStringList{QStringLiteral("Erro na gravação da tabela de Vendas (itens-IPI)."),
                                          QStringLiteral("Não foi possível gravar os dados.\rUm registro de "
                                                         "auditoria foi gravado.")}));
    EXPECT_EQ(totalGravado(), 0);
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("123"));
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO containing 'IPI "
                             "recusado'")),
        QStringLiteral("1"));
}

// Changing a recorded invoice keeps its identity and rewrites its details. The key, the number,
// the NF-e row and the register row stay, while lines, taxes, receivables and links are replaced
// by what the window now holds: two lines and two instalments of 100,00.
TEST_F(GravacaoNFVenda, NotaGravadaAlteradaReescreveLinhasEParcelas)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    ASSERT_TRUE(FinalizaNFVenda(d, c, ctx, nullptr).ok);
    const QString id = valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA"));
    // Opened again for change: one line deleted, the instalments now two.
    d.estado.Tag = 1;
    d.cdsNFV_Item.first();
    d.ExcluiLinha();
    d.CDSNFVENDA.edit();
    d.CDSNFVENDA.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("200"));
    d.CDSNFVENDA.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency());
    d.CDSNFVENDA.post();
    auto &cr = d.CDSCONTA_RECEBER;
    // The grid is brought down to what the new total needs: the third instalment is deleted and
    // the other two become 100,00 each. Record numbers start at 1, hence the i + 1.
    cr.last();
    cr.deleteRecord();
    for (int i = 0; i < 2; ++i) {
        cr.setRecNo(i + 1);
        cr.edit();
        cr.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R("100"));
        cr.post();
    }
    // The plan's number of instalments has to follow the grid. Otherwise the checks stop the save
    // with "Verifique o número de parcelas.", as one of the refusal cases shows for a plan of 4
    // against 3 rows.
    ctx.nParcelasPlano = 2;
    ASSERT_TRUE(FinalizaNFVenda(d, c, ctx, nullptr).ok) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(valor(QStringLiteral("select ID_NFVENDA || '/' || NF_NUMERO from TB_NFVENDA")),
              id + QStringLiteral("/123"));
    // The next number stays at 124, where the first save put it: a change does not take a new
    // number.
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("124"));
    EXPECT_EQ(conta("TB_NFV_ITEM"), 2);
    EXPECT_EQ(conta("TB_NFV_ITEM_ICMS"), 2);
    // The remaining lines were 2 and 3 and are stored as 1 and 2, so the numbering closes the gap
    // left by the deleted line.
    EXPECT_EQ(valor(QStringLiteral(
                  "select list(NUM_ITEM, ',') from (select NUM_ITEM from TB_NFV_ITEM order by 1)")),
              QStringLiteral("1,2"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '/' || cast(sum(VLR_CTAREC) as numeric(18,2)) from "
                                   "TB_CONTA_RECEBER")),
              QStringLiteral("2/200.00"));
    EXPECT_EQ(conta("TB_NFV_CTAREC"), 2);
    EXPECT_EQ(conta("TB_NFE"), 1);
    // The register row stays the one of the invoice.
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '/' || min(ID_NFVENDA) from TB_A2_PAF")),
              QStringLiteral("1/") + id);
}

// Two stations save in the same series at the same moment. The second thread inserts invoice 123
// and holds its transaction open until the save of the main thread is seen waiting; after the
// commit the save must read the moved series and take 124, not fail on the number already used.
TEST_F(GravacaoNFVenda, DuasConexoesNaMesmaSerieTomamNumerosDiferentes)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    tavil::test::CountingSleeper pausas;
    auto &tdb = tavil::test::TestDatabase::instance();
    // Hands the turn from one thread to the other: the main thread does not start its save until
    // the other has inserted. Without it the save could run first, take 123 itself, and there
    // would be no conflict to test.
    std::promise<void> inseriu;
    std::thread outra([&] {
        // The other station needs a connection of its own, because the wait between two
        // transactions is what is being tested and the fixture's connection is busy with the save
        // at the same time.
        auto c2 = tdb.connect();
        tavil::platform::db::Transaction t(*c2);
        Query q(*c2,
                QStringLiteral(
                    "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) values "
                    "(gen_id(GEN_TB_NFVENDA_ID, 1), 123, '1', '55', 'E')"),
                &t);
        q.execute();
        inseriu.set_value();
        // The save waits on the series row this transaction holds, taking it before it reads the number.
        EXPECT_TRUE(tdb.waitForRunningStatement(QStringLiteral("from TB_NFVENDA_GEN_ID")));
        // Committing releases the series row. It comes after the check that the save is already
        // running its statement on that row, so the save is proved to have waited and not just to
        // have arrived later.
        t.commit();
    });
    inseriu.get_future().wait();
    TGravacaoNFVenda g(d, tdb.connection(), ctx);
    const bool ok = g.Grava();
    // The thread is joined before the first ASSERT. If that assertion failed and left the function
    // with the thread still joinable, the destructor of std::thread would end the whole program.
    outra.join();
    ASSERT_TRUE(ok) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(g.Numero(), 124);
    EXPECT_EQ(valor(QStringLiteral(
                  "select list(NF_NUMERO, ',') from (select NF_NUMERO from TB_NFVENDA order by 1)")),
              QStringLiteral("123,124"));
    // Both numbers were used, so the series moved twice: from 123 to 124 by the other station and
    // to 125 by this save.
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("125"));
    // Once the other station committed, the row is taken again at once: no pause, no failed insert.
    EXPECT_EQ(pausas.count(), 0);
}

// A trigger refuses the insert of the invoice three times and then lets it through. The test
// checks that the save tries again by itself, with pauses of 1, 1 and 2 seconds, and still ends
// with number 123 and a series moved by one.
TEST_F(GravacaoNFVenda, ImpasseRepetidoTentaTresVezesEDepoisComNumeroNovo)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    // Records the pauses asked for, so that their lengths can be compared below. It has to be
    // declared before the save that it observes.
    tavil::test::CountingSleeper pausas;
    Connection &c = tavil::test::TestDatabase::instance().connection();
    executa(c, QStringLiteral(
                   "create or alter exception EX_TESTE_IMPASSE 'deadlock simulado em GERA_ID_SERIE_MODELO'"));
    // A sequence counts the attempts because its value is not undone by a rollback. A counter kept
    // in a table would return to zero with each failed transaction and the trigger would refuse
    // for ever.
    executa(c, QStringLiteral("create sequence GEN_TESTE_IMPASSE"));
    // The trigger calls gen_id once per insert: attempts 1, 2 and 3 are at or below 3 and raise
    // the exception, and attempt 4 goes through. It drives the save into its retry path without a
    // second connection.
    executa(c, QStringLiteral(
                   "create or alter trigger TESTE_IMPASSE for TB_NFVENDA active before insert position 0 "
                   "as begin if (gen_id(GEN_TESTE_IMPASSE, 1) <= 3) then exception EX_TESTE_IMPASSE; end"));
    TGravacaoNFVenda g(d, c, ctx);
    const bool ok = g.Grava();
    // Removed in the reverse order of creation, since the trigger uses both the exception and the
    // sequence. This is done before the assertions so that a failing one does not leave the
    // trigger on the invoice table.
    executa(c, QStringLiteral("drop trigger TESTE_IMPASSE"));
    executa(c, QStringLiteral("drop exception EX_TESTE_IMPASSE"));
    executa(c, QStringLiteral("drop sequence GEN_TESTE_IMPASSE"));
    ASSERT_TRUE(ok) << qPrintable(hook->texts().join(QLatin1Char('|')));
    // Three pauses mean three failed attempts followed by one that worked. The longer third pause
    // marks the end of the first round of tries, after which the save starts over and reads the
    // number again.
    EXPECT_EQ(pausas.pauses(), (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1000),
                                                                       std::chrono::milliseconds(1000),
                                                                       std::chrono::milliseconds(2000)}));
    // The refused attempts did not use up numbers: the invoice still gets 123 and the next one is
    // 124.
    EXPECT_EQ(g.Numero(), 123);
    EXPECT_EQ(valor(QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID")), QStringLiteral("124"));
}

// A number another station recorded without moving the series (its next number set back by hand): the
// unique key ends the save with its message and nothing written.
TEST_F(GravacaoNFVenda, NumeroJaGravadoDaOMensagemSemGravarNada)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    executa(c, QStringLiteral(
                   "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) values "
                   "(gen_id(GEN_TB_NFVENDA_ID, 1), 123, '1', '55', 'E')"));
    // The inserted invoice already has 123, and the series is pointed at 123 again. Reading the
    // series gives no hint of the clash, so it is the unique key on the header that has to stop
    // the save.
    executa(c, QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = 123"));
    // Invoices without a number do not meet the key.
    for (int i = 0; i < 2; ++i)
        executa(c, QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO, STATUS) values "
                                  "(gen_id(GEN_TB_NFVENDA_ID, 1), '55', 'E')"));
    EXPECT_FALSE(TGravacaoNFVenda(d, c, ctx).Grava());
    ASSERT_FALSE(hook->texts().isEmpty());
    // The first message is the one compared, as it is the one that tells the user to try again;
    // others may follow it.
    EXPECT_EQ(hook->texts().first(),
              QStringLiteral("O número da nota foi utilizado por outro usuário.\rTente gravar novamente."));
    // The three invoices are the ones inserted above: the one numbered 123 and the two without a
    // number. No line and no receivable may stand beside them.
    EXPECT_EQ(conta("TB_NFVENDA"), 3);
    EXPECT_EQ(conta("TB_NFV_ITEM"), 0);
    EXPECT_EQ(conta("TB_CONTA_RECEBER"), 0);
}

// A printed-form series (model 1) moves the stock with the save; a failed save leaves it as it was.
TEST_F(GravacaoNFVenda, SerieDeFormularioBaixaOEstoqueNaMesmaTransacao)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // Prepares the printed-form series, whose next number is 7, and a stock of 100 for the
    // product. The context then has to name model 1, or the save would still use the NF-e series.
    SerieDeFormularioComEstoque(c, 100);
    ctx.modelo = QStringLiteral("1");
    Observador obs;
    // The failure is placed at the cash-back step. The stock still reads 100 afterwards, so the
    // movement belongs to the same transaction as the invoice and cannot remain without it.
    obs.falharEm = TEtapaGravacaoNFVenda::Cashback;
    EXPECT_FALSE(TGravacaoNFVenda(d, c, ctx, &obs).Grava());
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO")),
              QStringLiteral("100"));
    obs.falharEm.reset();
    TGravacaoNFVenda g(d, c, ctx, &obs);
    ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(g.Numero(), 7);
    // Three lines of 10 units take 30 from the 100. Had the failed attempt also moved the stock,
    // the balance would be 40.
    EXPECT_EQ(valor(QStringLiteral("select cast(QTD_ATUAL as integer) from TB_EST_PRODUTO")),
              QStringLiteral("70"));
    // A printed form has no electronic document, so no NF-e row is written for this model.
    EXPECT_EQ(conta("TB_NFE"), 0);
}

// Paid at sight, due today: one receivable "0000123-01" settled at once, the money taken in on the cash
// account; with "Crédito Loja" the receivable, receipt and cash movement carry 0,00 and the customer's
// credit (500,00 before the sale) is debited with the total. Every movement has its counterpart.
TEST_F(GravacaoNFVenda, AVistaRecebeNaHoraEComCreditoLojaDebitaOCredito)
{
    struct Caso
    {
        const char *forma;
        const char *conta;     // the receivable's amount
        const char *caixa;     // the cash movement
        const char *credito;   // the store-credit debit ("" none)
        const char *historico; // the cash movement's history
    };
    const Caso casos[] = {
        {"Dinheiro", "295", "295", "", "Rec. Venda NF 000000123/001/55-CONSUMIDOR"},
        {"Crédito Loja", "0", "0", "295", "Rec. Créd. Loja Venda NF 000000123/001/55-CONSUMIDOR"},
    };
    auto &tdb = tavil::test::TestDatabase::instance();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.forma);
        // Called again by hand so that each case starts from emptied tables and a fresh invoice.
        // The message hook is installed after it, which keeps anything shown during the
        // preparation out of the case's texts.
        SetUp();
        auto hook = tavil::test::RecordingMessageHook::install();
        nfvenda_teste::PagaAVistaHoje(d, ctx, hoje);
        ctx.descricaoFormaPagamento = QString::fromUtf8(caso.forma);
        // An empty text means that the case has no store credit, and testing the first character
        // is enough for that. Only the other case gets the earlier credit of 500,00, from which
        // the 295,00 are debited.
        if (*caso.credito)
            nfvenda_teste::CreditoAnterior(tdb.connection(), nfvenda_teste::R("500"));
        ASSERT_TRUE(TGravacaoNFVenda(d, tdb.connection(), ctx).Grava())
            << qPrintable(hook->texts().join('|'));
        // At sight the document has seven digits, "0000123-01", while the instalments of the first
        // test use nine, "000000123-01". The amount is 295 in cash and 0 with store credit,
        // because the customer owes nothing after the credit is used.
        EXPECT_EQ(valor(QStringLiteral(
                      "select DOCUMENTO || ';' || cast(VLR_CTAREC as integer) from TB_CONTA_RECEBER")),
                  QStringLiteral("0000123-01;") + QString::fromLatin1(caso.conta));
        // Both cases have one receipt, even the one for 0,00: the receivable is closed by a
        // receipt and not left open because nothing was due.
        EXPECT_EQ(conta("TB_CTAREC_BAIXA"), 1);
        // Account 5 is the cash account. The movement of 0 with store credit still has its own
        // history, "Rec. Créd. Loja", so the sale can be traced although no money came in.
        EXPECT_EQ(valor(QStringLiteral(
                      "select cast(VLR_MOVTO as integer) || ';' || HISTORICO from TB_MOVDIARIO where "
                      "ID_CTAPLA = 5")),
                  QString::fromLatin1(caso.caixa) + QLatin1Char(';') + QString::fromUtf8(caso.historico));
        EXPECT_EQ(
            valor(QStringLiteral("select sum(case when TIP_MOVTO = 'C' then VLR_MOVTO else -VLR_MOVTO end) "
                                 "from TB_MOVDIARIO"))
                .toDouble(),
            0.0);
        // For the cash case no row has a debit above 0, and the expected text is empty. That makes
        // the same query check both the debit of 295 and its absence.
        EXPECT_EQ(
            valor(QStringLiteral("select cast(VLR_DEBITO as integer) from TB_CRED_CLI where VLR_DEBITO > 0")),
            QString::fromLatin1(caso.credito));
    }
}

// A recorded invoice paid with several forms (cash-back 30,00 and cash 265,00), changed to cash-back
// 20,00 and cash 275,00 and saved again: the old receivables and payment rows are taken back (their
// movements reversed), the new ones posted once, and 10,00 of cash-back is credited back.
TEST_F(GravacaoNFVenda, MultiplasFormasAlteradaEstornaERelancaSemDuplicar)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    PagamentoEmDuasFormas paga(d, hoje);
    cashbackEmDuasFormas(c, "0, 30, 0", paga);
    paga("30", "265");
    ASSERT_TRUE(TGravacaoNFVenda(d, c, ctx).Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(
        valor(QStringLiteral("select list(cast(VLR_PAGTO as numeric(18,2)), ';') from (select VLR_PAGTO "
                             "from TB_NFVENDA_FMAPAGTO_NFCE order by VLR_PAGTO)")),
        QStringLiteral("30.00;265.00"));
    // The helper gave the payments the keys -1 and -2. A smallest stored key above 0 means that
    // both were exchanged for generated ones.
    EXPECT_GT(valor(QStringLiteral("select min(ID_NUMPAG) from TB_NFVENDA_FMAPAGTO_NFCE")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select cast(sum(VLR_DEB_CASH) as numeric(18,2)) from TB_CASHBACK_CLI")),
              QStringLiteral("30"));
    // Taken before the change so that the end of the test can show that reversals were added.
    // Correcting the old movements in place would leave the total right and this count unchanged.
    const int movimentosAntes = conta("TB_MOVDIARIO");

    // Opened again and changed: cash-back 20,00, cash 275,00.
    d.estado.Tag = 1;
    // What the window held when the invoice was opened: 30,00 in cash-back and 265,00 in cash. The
    // save compares it with the new grid to find the difference to give back: 30,00 - 20,00 =
    // 10,00.
    ctx.formasCashbackAbertura = {{20, QStringLiteral("Cashback"), R("30"), false},
                                  {1, QStringLiteral("Dinheiro"), R("265"), true}};
    // The totals at opening are 295,00 after the discount and 300,00 before it, the same as now;
    // the change concerns just the forms of payment.
    ctx.totaisAbertura = {R("295"), R("300")};
    paga("20", "275");
    // The texts of the first save are dropped, so the notice looked for at the end has to come
    // from the second.
    hook->clear();
    ASSERT_TRUE(TGravacaoNFVenda(d, c, ctx).Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(
        valor(QStringLiteral("select list(cast(VLR_PAGTO as numeric(18,2)), ';') from (select VLR_PAGTO "
                             "from TB_NFVENDA_FMAPAGTO_NFCE order by VLR_PAGTO)")),
        QStringLiteral("20.00;275.00"));
    // Two receivables add up to 275,00 although the two payments add up to 295,00. The one paid in
    // cash-back therefore carries no amount to receive, and the old pair of rows is gone.
    EXPECT_EQ(valor(QStringLiteral("select count(*) || ';' || cast(sum(VLR_CTAREC) as numeric(18,2)) from "
                                   "TB_CONTA_RECEBER")),
              QStringLiteral("2;275.00"));
    EXPECT_EQ(conta("TB_NFV_CTAREC"), 2);
    EXPECT_EQ(conta("TB_CTAREC_BAIXA"), 2);
    // Every movement has its counterpart: the old ones reversed, the new ones balanced.
    EXPECT_GT(conta("TB_MOVDIARIO"), movimentosAntes);
    // The reversals are counted in as well. The sum over old, reversed and new movements is 0 only
    // if each reversal mirrors the posting it takes back.
    EXPECT_EQ(valor(QStringLiteral("select sum(case when TIP_MOVTO = 'C' then VLR_MOVTO else -VLR_MOVTO end) "
                                   "from TB_MOVDIARIO"))
                  .toDouble(),
              0.0);
    // Filtering on a filled ID_NFVENDA leaves out the 50,00 earned before the sale. What remains
    // is the partial return of 10,00 together with the text that explains it.
    EXPECT_EQ(valor(QStringLiteral("select cast(VLR_CRED_CASH as numeric(18,2)) || ' ' || OBSERVACAO from "
                                   "TB_CASHBACK_CLI where VLR_CRED_CASH > 0 and ID_NFVENDA is not null")),
              QStringLiteral("10.00 Estorno parcial pgto NF-e 000000123/001/55"));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "Gerado crédito de Cashback de R$ 10,00 referente a diminuição do valor pago nessa forma.")))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
}

// A card payment that names its brand and administrator without their keys is recorded with the keys of
// those names, registered on the spot when the store has none by that name.
TEST_F(GravacaoNFVenda, CartaoSemChaveDaBandeiraGravadoPeloNome)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    PagamentoEmDuasFormas paga(d, hoje);
    cashbackEmDuasFormas(c, "0, 30, 0", paga);
    paga("30", "265");
    auto &pg = d.cdsPagamentos;
    // The second payment, filled in as cash, is turned into a card by changing its form to 3.
    // Brand and administrator are given by name and no key is set, which is the situation under
    // test.
    pg.last();
    pg.edit();
    pg.fieldByName(QStringLiteral("ID_FMANFCE")).setAsInteger(3);
    pg.fieldByName(QStringLiteral("BANDEIRA")).setAsString(QStringLiteral("BANDEIRA SEM CHAVE"));
    pg.fieldByName(QStringLiteral("ADMINISTRADORA")).setAsString(QStringLiteral("REDE SEM CHAVE"));
    pg.fieldByName(QStringLiteral("NUM_AUT")).setAsString(QStringLiteral("4321"));
    pg.post();
    // A named variable, not a temporary, so it stays in force until the end of the test and covers
    // the save that looks up and registers the two names.
    const nfvenda_teste::ConexaoPrincipalDoTeste principal(c);
    ASSERT_TRUE(TGravacaoNFVenda(d, c, ctx).Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    // The joins go through the keys stored with the payment to the two name tables. The names can
    // come back only if both keys were filled in and point at the rows registered under those
    // names.
    EXPECT_EQ(valor(QStringLiteral("select B.DESCRICAO || '|' || A.DESCRICAO || '|' || N.NUM_AUT from "
                                   "TB_NFCE_BANDEIRA N join TB_CARTAO_BANDEIRA B on B.ID_BANDEIRA = "
                                   "N.ID_BANDEIRA join TB_CARTAO_ADMINISTRADORA A on A.ID_ADMINISTRADORA = "
                                   "N.ID_ADMINISTRADORA")),
              QStringLiteral("BANDEIRA SEM CHAVE|REDE SEM CHAVE|4321"));
    // The row that holds the two keys is deleted first, then the brand and the administrator.
    // Without this cleaning the names would already be registered the next time, and the path that
    // creates them would go untested.
    executa(c, QStringLiteral("delete from TB_NFCE_BANDEIRA"));
    executa(c, QStringLiteral("delete from TB_CARTAO_BANDEIRA where DESCRICAO = 'BANDEIRA SEM CHAVE'"));
    executa(c, QStringLiteral("delete from TB_CARTAO_ADMINISTRADORA where DESCRICAO = 'REDE SEM CHAVE'"));
}

// The notice of what the invoice earned shows the customer's balance as it stands after the save: the
// redemption paid in cash-back is taken off once (the save's own debit is already in the balance it reads).
TEST_F(GravacaoNFVenda, SaldoTotalDoAvisoDeCashbackContaOResgateUmaVez)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    PagamentoEmDuasFormas paga(d, hoje);
    // The programme pays 10%, so the invoice both spends 30,00 and earns something new. The notice
    // under test appears in that combination.
    cashbackEmDuasFormas(c, "1, 30, 10", paga);
    paga("30", "265");
    ASSERT_TRUE(TGravacaoNFVenda(d, c, ctx).Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    // The expected balance is read from the database after the save: the 50,00 earned before, less
    // the 30,00 spent, plus what this invoice earned. The notice must quote this same figure;
    // taking the redemption off once more would show 30,00 less.
    const QString saldo = valor(QStringLiteral(
        "select cast(sum(VLR_CRED_CASH - VLR_DEB_CASH) as numeric(18,2)) from TB_CASHBACK_CLI"));
    ASSERT_EQ(valor(QStringLiteral("select cast(sum(VLR_DEB_CASH) as numeric(18,2)) from TB_CASHBACK_CLI")),
              QStringLiteral("30"));
    QString aviso;
    // Looks for the one dialog that mentions the total balance, as the save may show others. If
    // none is found the text stays empty and the ASSERT below prints all that was shown.
    for (const QString &t : hook->texts())
        if (t.contains(QStringLiteral("Saldo Total: ")))
            aviso = t;
    ASSERT_FALSE(aviso.isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    // The database gives a point as decimal mark and may drop trailing zeros, while the notice
    // uses a comma and two decimals. Formatting first and then exchanging the mark makes the two
    // comparable, for example 46.5 becomes 46,50.
    const QString esperado = QString::number(saldo.toDouble(), 'f', 2).replace(u'.', u',');
    EXPECT_TRUE(aviso.endsWith(QStringLiteral("Saldo Total: R$ ") + esperado + QLatin1Char('.')))
        << qPrintable(aviso) << " / " << qPrintable(saldo);
}

// An invoice of 310,00 paid 30,00 in cash-back and 280,00 in cash, in a programme paying 5% on the
// document: only the cash earns (14,00); the cash-back paid earns nothing on itself (15,50 before). The
// customer's cash-back ends 30,00 less the 14,00 earned. The books take in the 280,00 of cash and no
// revenue nor receivable for the cash-back paid (the receivables account kept 30,00 nobody owed).
TEST_F(GravacaoNFVenda, PagamentoEmCashbackNaoGeraCashbackSobreSi)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    PagamentoEmDuasFormas paga(d, hoje);
    cashbackEmDuasFormas(c, "1, 30, 5", paga);
    paga("30", "280");
    // A snapshot of the balances before the sale. The checks work on differences between
    // snapshots, so the 50,00 earned earlier and anything else already posted do not have to be
    // known.
    const auto antes = tavil::test::FotografaSaldos(c);
    ASSERT_TRUE(TGravacaoNFVenda(d, c, ctx).Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    const auto depois = tavil::test::FotografaSaldos(c);
    // 5% of the 280,00 paid in cash is 14,00. Counting the whole 310,00 would give 15,50, which is
    // how a base that includes the cash-back part would show.
    EXPECT_EQ(valor(QStringLiteral("select cast(sum(VLR_CRED_CASH) as numeric(18,2)) from TB_CASHBACK_CLI "
                                   "where ID_NFVENDA is not null")),
              QStringLiteral("14"));
    // Customer 1 gains 14,00 and spends 30,00, so the balance moves by 14 - 30 = -16. The text
    // printed on failure lists the differences between the two snapshots.
    EXPECT_EQ(depois.cashback.at(1) - antes.cashback.at(1), R("-16"))
        << tavil::test::TextoDiferencas(antes, depois);
    // An account without movements has no entry in the map. The lambda answers with zero for it,
    // where at() would throw, so an account that was first used by the sale can be compared with
    // its earlier state.
    const auto plano = [](const tavil::test::SaldosContas &s, int conta) {
        const auto i = s.planos.find(conta);
        return i == s.planos.end() ? Currency() : i->second;
    };
    EXPECT_EQ(plano(depois, 30), plano(antes, 30)) << tavil::test::TextoDiferencas(antes, depois);
    // Debits raise a balance and credits lower it here: the cash account gains 280 and the sales
    // account goes to -280. The receivables account, checked just above, ends where it started.
    EXPECT_EQ(plano(depois, 5) - plano(antes, 5), R("280")) << tavil::test::TextoDiferencas(antes, depois);
    EXPECT_EQ(plano(depois, 7) - plano(antes, 7), R("-280")) << tavil::test::TextoDiferencas(antes, depois);

    // cancelled: the cash-back spent comes back, the earned one goes, the 280,00 of cash leaves against the
    // cancellation account (22) and the receivables account stays where it was
    tavil::shared::GravaParametro(c, QStringLiteral("CTA_VENDA_CANCELAMENTO"), QStringLiteral("22"),
                                  QString());
    const nfvenda_teste::ConexaoPrincipalDoTeste principal(c);
    const int id = valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA")).toInt();
    hook->clear();
    // The cancellation is run on the invoice just saved, by its key. The snapshot after it is
    // compared with the one before the sale, so the save and the cancellation together have to
    // leave the customer and the cash where they were.
    ASSERT_TRUE(tavil::shared::CancelaNotaFiscal(id, QStringLiteral("NFVENDA"), 0, false, true))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    const auto cancelada = tavil::test::FotografaSaldos(c);
    EXPECT_EQ(cancelada.cashback, antes.cashback) << tavil::test::TextoDiferencas(antes, cancelada);
    EXPECT_EQ(plano(cancelada, 30), plano(antes, 30)) << tavil::test::TextoDiferencas(antes, cancelada);
    EXPECT_EQ(plano(cancelada, 5), plano(antes, 5)) << tavil::test::TextoDiferencas(antes, cancelada);
    // The sales account keeps its -280, and the cancellation account takes the +280 against it.
    // Each one alone has therefore changed; only their sum returns to the value before the sale.
    EXPECT_EQ(plano(cancelada, 7) + plano(cancelada, 22), plano(antes, 7) + plano(antes, 22))
        << tavil::test::TextoDiferencas(antes, cancelada);
}

// Each check refuses with its message and control, nothing written.
// The first line takes its 10 units from shelf 901 (20 there): posted with the line, linked to its key; a
// failure after the lines leaves the shelf, the links and the window's entries as they were.
TEST_F(GravacaoNFVenda, LocaisDoItemBaixamNaTransacaoEUmaFalhaNaoDeixaNada)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // The links come first in the list, then the balances per shelf, then the shelves, so that
    // rows pointing at others are removed before the rows they point at.
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_ITEM_LOCAIS"),
                                                       QStringLiteral("TB_EST_PRODUTO_LOCAIS"),
                                                       QStringLiteral("TB_ESTOQUE_LOCAIS")});
    executa(c,
            QStringLiteral("insert into TB_ESTOQUE_LOCAIS (ID_LOCAL, DESCRICAO) values (901, 'PRATELEIRA')"));
    executa(c, QStringLiteral("insert into TB_EST_PRODUTO_LOCAIS (ID_EST_PRODUTO_LOCAL, ID_IDENTIFICADOR, "
                              "ID_LOCAL, QTD_LOCAL) values (1, 11, 901, 20)"));
    tavil::shared::TProdutoLocais locais(&c);
    // One entry stands for one shelf and one line: product 11, shelf 901, 10 units to move. It is
    // held by a shared pointer, so the list and this test look at the same object and the test can
    // see what the save writes into it.
    auto e = std::make_shared<tavil::shared::TProdutoLocal>();
    e->idIdentificador = 11;
    e->idLocal = 901;
    e->qtdMovimentar = Currency(10);
    d.cdsNFV_Item.first();
    // The line has no database key yet, so the entry is tied to it by its item number. The save
    // has to exchange this for the key of the stored line when it writes the link.
    e->idVinculoAlteracao = d.cdsNFV_Item.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    d.cdsNFV_Item.edit();
    // Marks the line as one that needs shelves. With this mark and no entries the checks refuse
    // the invoice, as a case further down shows, so mark and entry have to be set together.
    d.cdsNFV_Item.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).setAsString(QStringLiteral("S"));
    d.cdsNFV_Item.fieldByName(QStringLiteral("EST_BX")).setAsString(QStringLiteral("S"));
    d.cdsNFV_Item.post();
    locais.produtoLocais.push_back(e);
    // Just the address is handed over, and both saves of this test work on the same list. That is
    // what makes it matter that the failed one leaves the entries as they were.
    ctx.prodLocaisDoc = &locais;
    const QString saldo = QStringLiteral("select QTD_LOCAL from TB_EST_PRODUTO_LOCAIS where ID_LOCAL = 901");

    Observador obs;
    obs.falharEm = TEtapaGravacaoNFVenda::Financeiro;
    EXPECT_FALSE(FinalizaNFVenda(d, c, ctx, &obs).ok);
    EXPECT_EQ(valor(saldo), QStringLiteral("20"));
    EXPECT_EQ(conta("TB_NFV_ITEM_LOCAIS"), 0);
    EXPECT_EQ(totalGravado(), 0);
    ASSERT_EQ(locais.produtoLocais.size(), 1u);
    // The quantity moved is back to zero in memory too. If the failed save left 10 there, the
    // retry would take the units as already moved and the shelf would stay at 20.
    EXPECT_EQ(locais.produtoLocais.front()->qtdMovimentada, Currency());

    obs.falharEm.reset();
    ASSERT_TRUE(FinalizaNFVenda(d, c, ctx, &obs).ok) << qPrintable(hook->texts().join(QLatin1Char('|')));
    // The shelf had 20 and the line takes 10. A second movement from the failed attempt would
    // leave 0.
    EXPECT_EQ(valor(saldo), QStringLiteral("10"));
    EXPECT_EQ(valor(QStringLiteral("select L.QUANTIDADE from TB_NFV_ITEM_LOCAIS L join TB_NFV_ITEM I on "
                                   "I.ID_NFVITEM = L.ID_NFVITEM where L.ID_LOCAL = 901 and I.NUM_ITEM = 1")),
              QStringLiteral("10"));
    EXPECT_EQ(conta("TB_NFV_ITEM_LOCAIS"), 1);
    // After the successful save the entry remembers the 10 units it moved, which is the starting
    // point if the invoice is opened and changed later.
    EXPECT_EQ(locais.produtoLocais.front()->qtdMovimentada, Currency(10));
}

// The first line produces 2 units of composition 1: a failure after the lines leaves no production, no
// link and no stock change, and the window's composition as confirmed; the next save records it linked to
// the line.
TEST_F(GravacaoNFVenda, ComposicaoDoItemNaTransacaoEUmaFalhaNaoDeixaNada)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // Same order as for the shelves: links to the lines, then the productions, then the
    // compositions they were made from.
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_ITEM_PRODUCAO"),
                                                       QStringLiteral("TB_EST_COMP_PRODUCAO"),
                                                       QStringLiteral("TB_EST_COMPOSICAO")});
    executa(c, QStringLiteral("insert into TB_EST_COMPOSICAO (ID_COMPOSICAO, ID_IDENTIFICADOR, DESCRICAO, "
                              "STATUS, CTRL_PERCENTUAL) values (1, 11, 'KIT', 'A', 'N')"));
    executa(c, QStringLiteral("update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values "
                              "(11, 50)"));
    tavil::backoffice::items::TDMComposicao comp(c);
    d.cdsNFV_Item.first();
    d.cdsNFV_Item.edit();
    d.cdsNFV_Item.fieldByName(QStringLiteral("EST_BX")).setAsString(QStringLiteral("S"));
    d.cdsNFV_Item.post();
    const int numItem = d.cdsNFV_Item.fieldByName(QStringLiteral("NUM_ITEM")).asInteger();
    // The values are composition 1, 2 units, the number of the line, product 11 and a production
    // key of 0. The 0 says that this production is not recorded yet; the line is given by its
    // number because it has no key before the save.
    comp.cdsProduzir.push_back({1, Currency(2), numItem, 11, 0});
    ctx.composicao = &comp;
    const QString estoque =
        QStringLiteral("select QTD_ATUAL from TB_EST_PRODUTO where ID_IDENTIFICADOR = 11");

    Observador obs;
    obs.falharEm = TEtapaGravacaoNFVenda::Financeiro;
    EXPECT_FALSE(FinalizaNFVenda(d, c, ctx, &obs).ok);
    EXPECT_EQ(conta("TB_EST_COMP_PRODUCAO"), 0);
    EXPECT_EQ(conta("TB_NFV_ITEM_PRODUCAO"), 0);
    EXPECT_EQ(valor(estoque), QStringLiteral("50"));
    EXPECT_EQ(totalGravado(), 0);
    // The production key is 0 again after the failure. A key left over from the undone transaction
    // would point at a production that does not exist, and the next save could take it as already
    // recorded.
    EXPECT_EQ(comp.cdsProduzir.front().idCompPro, 0);

    obs.falharEm.reset();
    ASSERT_TRUE(FinalizaNFVenda(d, c, ctx, &obs).ok) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(conta("TB_EST_COMP_PRODUCAO"), 1);
    // Two joins start from the link: one to the line and one to the production of 2 units. The
    // answer "1" shows that the production hangs on the first line and not on another line of the
    // same product.
    EXPECT_EQ(
        valor(QStringLiteral("select I.NUM_ITEM from TB_NFV_ITEM_PRODUCAO P join TB_NFV_ITEM I on "
                             "I.ID_NFVITEM = P.ID_NFVITEM join TB_EST_COMP_PRODUCAO C on C.ID_COMPPRO = "
                             "P.ID_COMPPRO where C.QT_COMPPRO = 2")),
        QStringLiteral("1"));
    // The stock goes from 50 to 52: the production adds its 2 units. The 30 units on the three
    // lines are not taken off here, in contrast to the printed-form series, where the save itself
    // lowers the stock.
    EXPECT_EQ(valor(estoque), QStringLiteral("52"));
}

// A table of cases, each altering one valid invoice and naming the message and the control
// expected. The limits are tested from both sides, such as 90 and 91 days, so moving a limit by
// one step makes a case fail.
TEST_F(GravacaoNFVenda, ConferenciasRecusamSemGravar)
{
    struct Caso
    {
        const char *nome;
        // Receives the invoice, the context and the day, and may change the database as well. What
        // it changes there has to be on the reset list at the top of the loop, or it would carry
        // over into the following cases.
        std::function<void(TDadosNFVenda &, TContextoGravacaoNFVenda &, const QDate &)> altera;
        // A null pointer means that the invoice passes. An empty text is something else: the
        // invoice is refused, but the result has no message because the reason was shown or asked
        // for elsewhere.
        const char *mensagem; // nullptr: passes
        const char *controle;
    };
    auto cab = [](TDadosNFVenda &d, const char *campo, const QVariant &v) {
        d.CDSNFVENDA.edit();
        d.CDSNFVENDA.fieldByName(QString::fromLatin1(campo)).setValue(v);
        d.CDSNFVENDA.post();
    };
    // Returns a function for the table instead of doing the change at once. The inner lambda
    // copies `dias`, since the parameter of this outer call is gone by the time the case runs.
    auto emissao = [&](int dias) {
        return [=](TDadosNFVenda &d, TContextoGravacaoNFVenda &, const QDate &h) {
            cab(d, "DT_EMISSAO", QDateTime(h.addDays(dias), QTime(0, 0)));
            auto &cr = d.CDSCONTA_RECEBER;
            for (int i = 0; i < cr.recordCount(); ++i) {
                cr.setRecNo(i + 1);
                cr.edit();
                // The due dates move along to one day after the issue date. This way a case about
                // the issue date cannot be refused because of its instalments.
                cr.fieldByName(QStringLiteral("DT_VENCTO")).setValue(h.addDays(dias + 1));
                cr.post();
            }
        };
    };
    auto total = [&](const char *v) {
        return [=](TDadosNFVenda &d, TContextoGravacaoNFVenda &, const QDate &) {
            cab(d, "VLR_TOTAL", QVariant::fromValue(R(v)));
        };
    };
    auto grade = [&](const char *ultima) {
        return [=](TDadosNFVenda &d, TContextoGravacaoNFVenda &, const QDate &) {
            // Changes the last instalment only; the other two stay at 98,33 each, 196,66 together.
            // The grid's sum is then 196,66 plus the value given: 98.36 makes 295,02, which is
            // 0,02 above the invoice.
            auto &cr = d.CDSCONTA_RECEBER;
            cr.last();
            cr.edit();
            cr.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R(ultima));
            cr.post();
        };
    };
    auto parametro = [](const char *nome, const char *conteudo) {
        // Writes to the parameter table of the test database, where the value stays until it is
        // written again. The loop therefore sets the parameters used by these cases back before
        // each of them.
        tavil::shared::GravaParametro(tavil::test::TestDatabase::instance().connection(),
                                      QString::fromLatin1(nome), QString::fromLatin1(conteudo), QString());
    };
    // A credit sale (form 3) for a customer whose cheque bounced yesterday, blocked after 5 days.
    auto atraso = [&](TDadosNFVenda &d, const QDate &h) {
        parametro("BLOQUEAR_VENDA_PRAZO_DIAS", "5");
        // Form 3 makes it a credit sale. The case about a sale at sight calls this helper and then
        // overwrites the form with 2, so the customer's arrears are the same and the form alone
        // decides.
        cab(d, "ID_FMAPGTO", 3);
        Query q(
            tavil::test::TestDatabase::instance().connection(),
            QStringLiteral("insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, BOM_PARA, VALOR, ID_STATUS) "
                           "values (1, 1, :D, 50, 4)"));
        // The cheque was due the day before and is stored with status 4 for the invoice's
        // customer. The table is emptied before each case, so the key 1 does not clash when
        // several cases insert it.
        q.param(QStringLiteral("D")).setDate(h.addDays(-1));
        q.execute();
    };
    // The first case changes nothing and must pass. It gives the others their meaning: if the
    // plain invoice were refused, a refusal further down could not be put down to the change made
    // there.
    const Caso casos[] = {
        {"nota valida", [](auto &, auto &, auto &) {}, nullptr, ""},
        {"emissao 90 dias atras", emissao(-90), nullptr, ""},
        {"emissao 91 dias atras", emissao(-91), "Data de emissão inferior a 90 dias.", "KvDBEditDtEmissao"},
        {"total negativo", total("-0.01"), "Desconto maior que o total dos produtos.", "KvDBEditDesconto"},
        {"total no limite",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, const QDate &) {
             // The largest total that passes; one cent more is refused in the next case. The
             // nature is set to "N" because the instalments still add up to 295,00 and would
             // otherwise be compared with this total.
             cab(d, "VLR_TOTAL", QVariant::fromValue(R("999999999")));
             c.gfrNatureza = QStringLiteral("N");
         },
         nullptr, ""},
        {"total acima do limite", total("999999999.01"), "Valor total da nota inválido.",
         "KvDBEditTotalProd"},
        {"saida 31 dias adiante",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &, const QDate &h) {
             cab(d, "DT_SAIDA", QDateTime(h.addDays(31), QTime(0, 0)));
             cab(d, "HR_SAIDA", QDateTime(h, QTime(10, 0)));
         },
         "Data maior que a permitida (30 dia(s))", "KvDBEditDtSaida"},
        {"saida 30 dias adiante",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &, const QDate &h) {
             // Exactly 30 days ahead is accepted and 31 is refused. Date and time of exit are
             // given together in both cases, so the time cannot be the reason for the difference.
             cab(d, "DT_SAIDA", QDateTime(h.addDays(30), QTime(0, 0)));
             cab(d, "HR_SAIDA", QDateTime(h, QTime(10, 0)));
         },
         nullptr, ""},
        {"itens de NF-e sem operacao presencial fora do estabelecimento",
         [&](TDadosNFVenda &, TContextoGravacaoNFVenda &c, const QDate &) { c.origemImportacao = 6; },
         "Somente é permitida importação de NFe para Indicador de Presença 5 - Operação presencial, fora do "
         "estabelecimento",
         "dbcbxIND_PRES"},
        {"itens de NF-e com operacao presencial fora do estabelecimento",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, const QDate &) {
             // Three settings turn the refusal of the previous case into a pass: the same import
             // origin, a presence indicator that starts with 5, and a referenced document, which
             // that indicator demands by itself in a later case.
             c.origemImportacao = 6;
             c.temDocumentoReferenciado = true;
             cab(d, "IND_PRES", QStringLiteral("5 - Operação presencial, fora do estabelecimento;"));
         },
         nullptr, ""},
        // (a plan with interest against a grid from the generator: protecoes_gravacao_test.cpp)
        {"grade 0,02 acima sem juros", grade("98.36"),
         "O valor total da nota é diferente do total das parcelas. ", "dblParcelamento"},
        {"sem cliente", [](auto &, TContextoGravacaoNFVenda &c, auto &) { c.textoCliente.clear(); },
         "Campo Nome / Razão social deve ser preenchido.", "EditCliente"},
        // an empty main CFOP would go out as an interstate operation
        {"sem CFOP principal", [](TDadosNFVenda &d, auto &, auto &) { d.estado.EditCFOP.clear(); },
         "Campo CFOP deve ser preenchido.", "EditNatOperacao"},
        // an IPI value the NF-e could not declare (no IPI group without its tax situation)
        {"IPI sem CST do IPI",
         [&](TDadosNFVenda &d, auto &, auto &) {
             // The description is set because the expected message names the line as "11 -
             // PRODUTO". The CST of the IPI is emptied while a value of 5,00 is given, the
             // combination that is refused; the next case adds CST 50 and passes.
             d.cdsNFV_Item.first();
             d.cdsNFV_Item.edit();
             d.cdsNFV_Item.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("PRODUTO"));
             d.cdsNFV_Item.fieldByName(QStringLiteral("CST_IPI")).setAsString(QString());
             d.cdsNFV_Item.fieldByName(QStringLiteral("VLR_IPI")).setAsCurrency(Currency(5));
             d.cdsNFV_Item.post();
         },
         "O item 11 - PRODUTO tem valor de IPI sem a CST do IPI.\rInforme a CST do IPI através da tela de "
         "lançamento de itens, ou retire o valor do IPI.",
         "BitBtnAlterar"},
        {"IPI com CST do IPI",
         [&](TDadosNFVenda &d, auto &, auto &) {
             d.cdsNFV_Item.first();
             d.cdsNFV_Item.edit();
             d.cdsNFV_Item.fieldByName(QStringLiteral("CST_IPI")).setAsString(QStringLiteral("50"));
             d.cdsNFV_Item.fieldByName(QStringLiteral("VLR_IPI")).setAsCurrency(Currency(5));
             d.cdsNFV_Item.post();
         },
         nullptr, ""},
        {"sem frete", [&](TDadosNFVenda &d, auto &, auto &) { cab(d, "TIPO_FRETE", QVariant()); },
         "Campo Frete deve ser selecionado.", "ComboBoxFrete"},
        {"fora do estabelecimento sem referencia",
         [&](TDadosNFVenda &d, auto &, auto &) { cab(d, "IND_PRES", QStringLiteral("5")); },
         "Para NF-e com Operação presencial fora do estabelecimento, deve ser informada Nota Fiscal "
         "referenciada.",
         "bitbtnImportar"},
        {"fora do estabelecimento com referencia",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, auto &) {
             // The indicator is given here by its digit alone, while an earlier case uses the full
             // text with its description. Both are understood as the same choice.
             cab(d, "IND_PRES", QStringLiteral("5"));
             c.temDocumentoReferenciado = true;
         },
         nullptr, ""},
        {"produto com serial sem serial",
         [&](TDadosNFVenda &, auto &, auto &) {
             // The change is made to the product's register, not to the line: the check looks up
             // whether product 1 needs a serial. The loop puts the flag back to 'N' for the
             // following cases.
             executa(tavil::test::TestDatabase::instance().connection(),
                     QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S' where ID_ESTOQUE = 1"));
         },
         "Informe o serial para o item lançado.", "BitBtnAlterar"},
        {"clonada com lote sem quantidade",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, auto &) {
             c.notaClonadaComLote = true;
             d.cdsNFV_Item.first();
             d.cdsNFV_Item.edit();
             d.cdsNFV_Item.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(Currency());
             d.cdsNFV_Item.post();
         },
         "Nota clonada. Informe as quantidades para os itens controlados por lote.", ""},
        {"devolucao sem documento de origem",
         [&](TDadosNFVenda &d, auto &, auto &) { d.estado.EditCFOP = QStringLiteral("5202"); },
         "Para uma natureza da operação de devolução, informe o documento fiscal de origem.", "btnDevolucao"},
        {"devolucao de lote incompleta",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, auto &) {
             // CFOP 5202 is registered as a return before the loop. The referenced document is
             // given so that the check for a missing origin passes and the one about the lots is
             // reached.
             d.estado.EditCFOP = QStringLiteral("5202");
             c.temDocumentoReferenciado = true;
             executa(tavil::test::TestDatabase::instance().connection(),
                     QStringLiteral(
                         "update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CONTROLA_LOTE_VENDA) "
                         "values (11, 'S')"));
         },
         "A quantidade do item deve ser igual a quantidade de lotes. \r\nAbra os itens e ajuste as "
         "quantidades "
         "de lote a serem devolvidas.",
         ""},
        {"parcelas a menos", [](auto &, TContextoGravacaoNFVenda &c, auto &) { c.nParcelasPlano = 4; },
         "Verifique o número de parcelas.", "dblParcelamento"},
        {"item com locais sem entradas",
         [&](TDadosNFVenda &d, auto &, auto &) {
             d.cdsNFV_Item.first();
             d.cdsNFV_Item.edit();
             d.cdsNFV_Item.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).setAsString(QStringLiteral("S"));
             d.cdsNFV_Item.post();
         },
         "Alguns produtos informados possuem controle de Locais, porém não estão com essa informação "
         "definida. Verifique!",
         ""},
        {"registro 1601 com PIX sem agente financeiro",
         [&](TDadosNFVenda &, TContextoGravacaoNFVenda &c, auto &) {
             // The parameter alone refuses nothing; it takes the payment by PIX as well. The
             // refusal comes from the plan's bank account 40, which has no financial agent after
             // the reset, and the next case passes by giving it one.
             parametro("GERAR_REGISTRO_1601", "S");
             c.descFormaPagamentoPlano = QStringLiteral("Pagamento Instantâneo (PIX)");
         },
         "O parâmetro para gerar reg. 1601 do Sped está ativado. Parcelamento sem conta bancária ou a mesma "
         "está sem agente financeiro, verifique.",
         ""},
        {"registro 1601 com PIX e agente financeiro",
         [&](TDadosNFVenda &, TContextoGravacaoNFVenda &c, auto &) {
             parametro("GERAR_REGISTRO_1601", "S");
             c.descFormaPagamentoPlano = QStringLiteral("Pagamento Instantâneo (PIX)");
             executa(tavil::test::TestDatabase::instance().connection(),
                     QStringLiteral("update TB_BANCO_CTA set ID_AGENTE_FINANCEIRO = 3 where ID_CONTA = 40"));
         },
         nullptr, ""},
        {"cliente em atraso a prazo sem liberacao",
         [&](TDadosNFVenda &d, auto &, const QDate &h) { atraso(d, h); }, "", ""},
        {"cliente em atraso a prazo liberado pelo supervisor",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, const QDate &h) {
             atraso(d, h);
             // The callback answers for the supervisor and agrees. The same arrears without the
             // callback are refused with an empty message, so the difference between the two cases
             // is the authorisation alone.
             c.solicitaSenhaSupervisor = [] { return true; };
         },
         nullptr, ""},
        {"nota zerada com a pesquisa de origem aberta sem escolha",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, auto &) {
             // Total zero and nature "N" are the same in three cases. What decides is the search
             // for the original invoice: open without a choice is refused, open with invoice 40
             // chosen passes, and not open at all passes too.
             cab(d, "VLR_TOTAL", QVariant::fromValue(Currency()));
             c.gfrNatureza = QStringLiteral("N");
             c.pesquisaOrigemAberta = true;
         },
         "Nota fiscal com valor zerado.", "BitBtnAlterar"},
        {"nota zerada com a nota complementada escolhida",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, auto &) {
             cab(d, "VLR_TOTAL", QVariant::fromValue(Currency()));
             c.gfrNatureza = QStringLiteral("N");
             c.pesquisaOrigemAberta = true;
             c.idNFComplementada = 40;
         },
         nullptr, ""},
        {"nota zerada sem a pesquisa de origem",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, auto &) {
             cab(d, "VLR_TOTAL", QVariant::fromValue(Currency()));
             c.gfrNatureza = QStringLiteral("N");
         },
         nullptr, ""},
        // The reason is shown by the cash-back check itself.
        {"cashback para cliente sem programa",
         [](auto &, TContextoGravacaoNFVenda &c, auto &) {
             c.descricaoFormaPagamento = QStringLiteral("Cashback");
         },
         "", ""},
        {"desoneracao abatida da fatura",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, const QDate &h) {
             d.estado.FNFe_Substrair_ICMS_Deson = QStringLiteral("S");
             d.estado.somasImpostos.icmsDesonerado = R("5");
             // The relieved ICMS of 5,00 comes off the bill: 295,00 - 5,00 = 290,00. The grid has
             // to follow, so the last instalment becomes 93,34, and 196,66 + 93,34 = 290,00.
             grade("93.34")(d, c, h);
         },
         nullptr, ""},
        {"fatura um centavo abaixo do total alinhada",
         [&](TDadosNFVenda &d, auto &, auto &) {
             // The bill becomes 294,99 while the instalments still add up to 295,00. One cent of
             // difference is evened out; the next case makes it 294,98, and two cents are refused
             // for a plan without interest.
             d.estado.FNFe_Substrair_ICMS_Deson = QStringLiteral("S");
             d.estado.somasImpostos.icmsDesonerado = R("0.01");
         },
         nullptr, ""},
        {"fatura dois centavos abaixo do total sem juros",
         [&](TDadosNFVenda &d, auto &, auto &) {
             d.estado.FNFe_Substrair_ICMS_Deson = QStringLiteral("S");
             d.estado.somasImpostos.icmsDesonerado = R("0.02");
         },
         "O valor total da nota é diferente do total das parcelas. ", "dblParcelamento"},
        {"serie de formulario sem estoque",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, auto &) {
             c.modelo = QStringLiteral("1");
             // The product has 5 in stock and the first line wants 10, so the first line is
             // already the one refused and needs the description that the message quotes.
             executa(
                 tavil::test::TestDatabase::instance().connection(),
                 QStringLiteral(
                     "update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (11, 5)"));
             d.cdsNFV_Item.first();
             d.cdsNFV_Item.edit();
             d.cdsNFV_Item.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("PRODUTO"));
             d.cdsNFV_Item.post();
         },
         "Não há quantidade suficiente em estoque.\r11 - PRODUTO", ""},
        // The three lines of product 11 take 30 from one balance.
        {"serie de formulario com estoque",
         [&](TDadosNFVenda &, TContextoGravacaoNFVenda &c, auto &) {
             // The stock of 30 is used up to the last unit and still passes. Together with the
             // next case it shows that the lines are added up against one balance and not compared
             // with it one at a time.
             c.modelo = QStringLiteral("1");
             executa(
                 tavil::test::TestDatabase::instance().connection(),
                 QStringLiteral(
                     "update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (11, 30)"));
         },
         nullptr, ""},
        {"serie de formulario com estoque para uma linha so",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &c, auto &) {
             c.modelo = QStringLiteral("1");
             executa(
                 tavil::test::TestDatabase::instance().connection(),
                 QStringLiteral(
                     "update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (11, 10)"));
             d.cdsNFV_Item.setRecNo(2);
             d.cdsNFV_Item.edit();
             d.cdsNFV_Item.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("PRODUTO"));
             d.cdsNFV_Item.post();
         },
         "Não há quantidade suficiente em estoque.\r11 - PRODUTO", ""},
        {"sem data de emissao", [&](TDadosNFVenda &d, auto &, auto &) { cab(d, "DT_EMISSAO", QVariant()); },
         "Campo Data de Emissão deve ser preenchido.", "KvDBEditDtEmissao"},
        {"serie de formulario com estoque negativo permitido",
         [&](TDadosNFVenda &, TContextoGravacaoNFVenda &c, auto &) {
             c.modelo = QStringLiteral("1");
             // No stock row exists here, since the loop deletes it and this case does not insert
             // one. It passes because the parameter allows negative stock.
             parametro("VENDAS_ESTOQUE_NEGATIVO", "S");
         },
         nullptr, ""},
        {"serie de formulario em estado sem formulario com NF-e ativa",
         [&](TDadosNFVenda &, TContextoGravacaoNFVenda &c, auto &) {
             c.modelo = QStringLiteral("1");
             // Negative stock is allowed so that the missing stock does not refuse the invoice
             // first. The issuer's city is then moved to one in SC, and the message about printed
             // forms is reached.
             parametro("VENDAS_ESTOQUE_NEGATIVO", "S");
             executa(tavil::test::TestDatabase::instance().connection(),
                     QStringLiteral("update TB_EMITENTE set ID_CIDADE = 4205407"));
         },
         "Não permitido NFs em Formulário (impressora matricial) para uso em conjunto com NF-e.",
         "dblSerieModelo"},
        {"cliente em atraso a vista",
         [&](TDadosNFVenda &d, TContextoGravacaoNFVenda &, const QDate &h) {
             atraso(d, h);
             // Has to come after the helper, which sets form 3. At sight the arrears do not block
             // the sale.
             cab(d, "ID_FMAPGTO", 2);
         },
         nullptr, ""},
    };
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // Registers that the cases build on and that stay the same in all of them. "update or insert"
    // lets them be written whether or not an earlier test left the same key behind.
    for (const char *sql :
         {"update or insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (1, 'PRODUTO', 0)",
          "update or insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
          "update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5202', 'S', 'S')",
          "update or insert into TB_BANCO_CTA (ID_CONTA, STATUS) values (40, 'A')",
          "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4205407, 'FLORIANOPOLIS', "
          "'SC')",
          "update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, STATUS, ID_CONTA) values (5, '3x', "
          "'A', 40)"})
        executa(c, QString::fromLatin1(sql));
    // The stock and printed-form checks ask the main connection.
    const nfvenda_teste::ConexaoPrincipalDoTeste principal(c);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Everything a case may have changed in the database goes back to its neutral value before
        // the next one: parameters, city, cheques, bank agent, serial flag and stock. A new case
        // that touches another table needs its own line here.
        parametro("GERAR_REGISTRO_1601", "N");
        parametro("BLOQUEAR_VENDA_PRAZO_DIAS", "0");
        parametro("VENDAS_ESTOQUE_NEGATIVO", "N");
        executa(c, QStringLiteral("update TB_EMITENTE set ID_CIDADE = 3550308"));
        executa(c, QStringLiteral("delete from TB_CTAREC_CHEQUE"));
        executa(c, QStringLiteral("update TB_BANCO_CTA set ID_AGENTE_FINANCEIRO = null"));
        executa(c, QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'N'"));
        executa(c, QStringLiteral("delete from TB_EST_PRODUTO where ID_IDENTIFICADOR = 11"));
        // Comes after the database reset and before the change of the case, so each change is
        // applied to an unaltered invoice.
        preenche();
        caso.altera(d, ctx, hoje);
        const auto r = ConfereNFVenda(d, c, ctx, hoje);
        // Tests the pointer and not the text, so a case that expects an empty message still counts
        // as a refusal. For those the result must hold an empty message and an empty control.
        if (caso.mensagem) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.mensagem, QString::fromUtf8(caso.mensagem));
            EXPECT_EQ(r.controle, QString::fromLatin1(caso.controle));
        } else {
            EXPECT_TRUE(r.ok) << qPrintable(r.mensagem);
        }
        // The checks may adjust the invoice in memory, but they must not write to the tables of
        // the save, whether they accept or refuse.
        EXPECT_EQ(totalGravado(), 0);
    }
}

// An operation outside the store referring to two documents typed by hand: both are recorded with the
// invoice (the state as its numeric code), their new keys given back to the list.
TEST_F(GravacaoNFVenda, ReferenciasDigitadasGravadasComANota)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    auto &ref = d.CDSNFVENDA_VINCULO_MANUAL;
    // Two kinds of reference: one with its access key and state, and one known just by model,
    // series and number. The second one tests that empty fields are stored as nothing rather than
    // refused.
    const struct
    {
        const char *chave, *modelo, *serie;
        int numero;
        const char *uf;
    } referencias[] = {{"35241211222333000181550010000004561000004564", "55", "1", 456, "SP"},
                       {"", "01", "2", 789, ""}};
    for (const auto &r : referencias) {
        ref.append();
        ref.fieldByName(QStringLiteral("CHAVE")).setAsString(QString::fromLatin1(r.chave));
        ref.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(hoje.addDays(-3));
        ref.fieldByName(QStringLiteral("MODELO")).setAsString(QString::fromLatin1(r.modelo));
        ref.fieldByName(QStringLiteral("SERIE")).setAsString(QString::fromLatin1(r.serie));
        ref.fieldByName(QStringLiteral("NUMERO")).setAsInteger(r.numero);
        ref.fieldByName(QStringLiteral("FINALIDADE")).setAsString(QStringLiteral("1"));
        ref.fieldByName(QStringLiteral("CNPJ")).setAsString(QStringLiteral("11.222.333/0001-81"));
        ref.fieldByName(QStringLiteral("UF")).setAsString(QString::fromLatin1(r.uf));
        ref.post();
    }
    d.CDSNFVENDA.edit();
    d.CDSNFVENDA.fieldByName(QStringLiteral("IND_PRES"))
        .setAsString(QStringLiteral("5 - Operação presencial, fora do estabelecimento;"));
    d.CDSNFVENDA.post();
    const auto r = FinalizaNFVenda(d, tavil::test::TestDatabase::instance().connection(), ctx);
    ASSERT_TRUE(r.ok) << qPrintable(
        r.mensagem + hook->texts().join(QLatin1Char('|')) +
        valor(QStringLiteral("select first 1 DESCRICAO from TB_FUNC_AUDITORIA_SIS")));
    const QString idNota = valor(QStringLiteral("select ID_NFVENDA from TB_NFVENDA"));
    // The state "SP" is stored as its code 35, and the empty state as null, shown here as "-". The
    // coalesce calls are needed because joining a null with || would turn the whole text of that
    // row into null.
    EXPECT_EQ(
        valor(QStringLiteral(
            "select list(NUMERO || ';' || MODELO || ';' || SERIE || ';' || coalesce(UF, '-') || ';' || "
            "coalesce(CHAVE, '') || ';' || FINALIDADE || ';' || CNPJ || ';' || DT_EMISSAO || ';' || "
            "ID_NFVENDA, '|') from (select * from TB_NFVENDA_VINCULO_MANUAL order by NUMERO)")),
        QStringLiteral("456;55;1;35;35241211222333000181550010000004561000004564;1;11.222.333/0001-81;%1;%2|"
                       "789;01;2;-;;1;11.222.333/0001-81;%1;%2")
            .arg(hoje.addDays(-3).toString(Qt::ISODate), idNota));
    // Looks up each stored row by the key found in the grid. Getting the number of the same entry
    // back shows that the keys were returned to the right rows; with the two exchanged, 456 and
    // 789 would change places.
    for (int i = 0; i < ref.recordCount(); ++i) {
        ref.setRecNo(i + 1);
        EXPECT_EQ(
            valor(QStringLiteral("select NUMERO from TB_NFVENDA_VINCULO_MANUAL where ID_NFVVINCMAN = %1")
                      .arg(ref.fieldByName(QStringLiteral("ID_NFVVINCMAN")).asInteger())),
            QString::number(referencias[i].numero));
    }
    // Changed later with the second reference removed: the save deletes its row and keeps the other.
    d.estado.Tag = 1;
    // The row is marked with "D" and stays in the grid instead of being deleted from it. The save
    // needs its key to delete the stored row, and a row missing from the grid would tell it
    // nothing.
    ref.setRecNo(2);
    ref.edit();
    ref.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("D"));
    ref.post();
    const auto r2 = FinalizaNFVenda(d, tavil::test::TestDatabase::instance().connection(), ctx);
    ASSERT_TRUE(r2.ok) << qPrintable(r2.mensagem + hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(valor(QStringLiteral("select list(NUMERO) from TB_NFVENDA_VINCULO_MANUAL")),
              QStringLiteral("456"));
}

// With the parameter on, the save fills the ST of the CST 060 lines from their last purchase (none here:
// zeros, marked as informed); the others are left alone.
TEST_F(GravacaoNFVenda, STDaUltimaCompraRecalculadaNaConferencia)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    tavil::shared::GravaParametro(c, QStringLiteral("NFE_ST_ULTIMA_COMPRA_AUT"), QStringLiteral("S"),
                                  QString());
    auto &it = d.cdsNFV_Item;
    it.first();
    it.edit();
    it.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("060"));
    // A value of 7 is put in on purpose. The expected zero then proves that the figures were
    // replaced by those of the last purchase, of which there is none, and not just left empty.
    it.fieldByName(QStringLiteral("VLR_ICMS_ST_DG")).setAsCurrency(R("7"));
    it.post();
    // The checks alone are run and no save follows. They still change the line, because the
    // calculation is one of the steps that come before an invoice is accepted.
    const auto r = ConfereNFVenda(d, c, ctx, hoje);
    // Switched off again before the expectations, since the parameter is stored in the database
    // and would change the lines of later tests.
    tavil::shared::GravaParametro(c, QStringLiteral("NFE_ST_ULTIMA_COMPRA_AUT"), QStringLiteral("N"),
                                  QString());
    EXPECT_TRUE(r.ok) << qPrintable(r.mensagem);
    it.first();
    EXPECT_EQ(it.fieldByName(QStringLiteral("INFORMA_ST")).asString(), QStringLiteral("S"));
    EXPECT_EQ(it.fieldByName(QStringLiteral("VLR_ICMS_ST_DG")).asCurrency(), Currency());
    it.next();
    // The second line does not have CST 060 and must not be marked. This guards against filling in
    // the substitution values of the whole invoice.
    EXPECT_NE(it.fieldByName(QStringLiteral("INFORMA_ST")).asString(), QStringLiteral("S"));
    // Inside the checks the calculation is silent, so no dialog may have appeared. Called as the
    // button, with true as its last argument, it reports that it has finished.
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    // The button itself tells what it did.
    btnCalculaSTClick(d, c, true);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Ajuste realizado com sucesso."));
    EXPECT_EQ(totalGravado(), 0);
}

// Instalments 5,90 above the total go to the header's other expenses with the notice; pressing again does
// not add them twice. Header expenses clear the lines' expenses.
TEST_F(GravacaoNFVenda, JurosDoParcelamentoEmOutrasDespesasUmaVezSo)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    auto &cab = d.CDSNFVENDA;
    // A first expense of 1,00 is entered so that the interest has something to be added to.
    // Replacing the value instead of adding to it would give 5,90 and not the 6,90 expected later.
    cab.edit();
    cab.fieldByName(QStringLiteral("VLR_DESP")).setAsCurrency(R("1"));
    cab.post();
    // Recalculated so that the total includes the expense. The test reads the result instead of
    // assuming a figure and builds the instalments on it.
    tavil::backoffice::sale::CalculaImpostos(d, c);
    const Currency total = cab.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency();
    ASSERT_GT(total, R("196.66"));
    auto &cr = d.CDSCONTA_RECEBER;
    cr.last();
    cr.edit();
    // The first two instalments are 196,66 together. Giving the last one total + 5,90 - 196,66
    // makes the grid exceed the invoice by exactly 5,90, whatever the total came to.
    cr.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(total + R("5.9") - R("196.66"));
    cr.post();
    ctx.percentJurosPlano = R("2");
    AcrescentaJurosParcelamento(d, c, ctx);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO")).asCurrency(), R("5.9"));
    // 1,00 entered plus 5,90 of interest. The interest is also kept in a field of its own, so its
    // share of the expenses stays known.
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_DESP")).asCurrency(), R("6.9"));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().first(), QStringLiteral("Será adicionado o valor de %1 em \"Outras Despesas\" "
                                                    "referente aos juros de parcelamento.")
                                         .arg(tavil::shared::FormataMoeda(true, R("5.9"))));
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), total + R("5.9"));
    // By now the total has risen by 5,90 and equals the instalments. The second call finds no
    // difference to add, and the three amounts stay the same.
    AcrescentaJurosParcelamento(d, c, ctx);
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_DESP")).asCurrency(), R("6.9"));
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_JUROS_PARCELAMENTO")).asCurrency(), R("5.9"));
    EXPECT_EQ(cab.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency(), total + R("5.9"));

    d.cdsNFV_Item.first();
    d.cdsNFV_Item.edit();
    d.cdsNFV_Item.fieldByName(QStringLiteral("VLR_DESPESA")).setAsCurrency(R("2"));
    d.cdsNFV_Item.post();
    // The header has 6,90 of expenses at this point. The 2,00 on the line would count as a second
    // source of the same cost, so they are set to zero.
    RateiaDespesasItens(d);
    d.cdsNFV_Item.first();
    EXPECT_EQ(d.cdsNFV_Item.fieldByName(QStringLiteral("VLR_DESPESA")).asCurrency(), Currency());
    EXPECT_EQ(totalGravado(), 0);
}

// A line of 1 x 1,00 of product 11 as the import walk leaves it: its origin, the document or document item
// it came from (IMPORTACAO_ID), the document it belongs to (ID_PRINCIPAL_IMP) and the DAV/pre-sale or
// service-order item.
void LinhaImportada(TDadosNFVenda &d, int origem, int idImportacao, int idPrincipal = 0, int idItemDAV = 0,
                    int idItemOS = 0)
{
    d.NovaLinha();
    auto &it = d.cdsNFV_Item;
    // The return type is written out as a reference. With plain deduction the lambda would return
    // a copy of the field, and the values set through it would not reach the line.
    auto g = [&](const char *n) -> tavil::platform::dataset::Field & {
        return it.fieldByName(QString::fromLatin1(n));
    };
    g("ID_IDENTIFICADOR").setAsInteger(11);
    g("ID_ESTOQUE").setAsInteger(1);
    g("CFOP").setAsString(QStringLiteral("5102"));
    g("CST").setAsString(QStringLiteral("000"));
    g("UNI_MEDIDA").setAsString(QStringLiteral("UN"));
    // Quantity, price, product total and line total are all 1, so the line agrees with itself
    // whatever order they are read in.
    for (const char *campo : {"QTD_ITEM", "VLR_UNIT", "VLR_TOTPROD", "VLR_TOTAL"})
        g(campo).setAsCurrency(R("1"));
    // The origin is written without a condition because 0 is a real origin here, the coupon's. For
    // the keys below 0 means "none", and those fields are left unset, as in the line of the
    // prescription, which has no import key.
    g("IMPORTACAO_TIPO").setValue(origem);
    if (idImportacao > 0)
        g("IMPORTACAO_ID").setAsInteger(idImportacao);
    if (idPrincipal > 0)
        g("ID_PRINCIPAL_IMP").setAsInteger(idPrincipal);
    if (idItemDAV > 0)
        g("ID_DAV_PREVENDA_ITEM").setAsInteger(idItemDAV);
    if (idItemOS > 0)
        g("ID_ITEMOS").setAsInteger(idItemOS);
    it.post();
}

// The documents the invoice's lines were imported from, each not yet invoiced: coupon 500, NFC-e 600
// (NFC-e 601 already referenced by invoice 9999), DAV 70 with item 701, pre-sale card 30 (pre-sale 3,
// item 301), service order 40 with a service (item 401), kit 80, rental 90 with item 901, prescription
// 110.
class VinculosNFVenda : public GravacaoNFVenda
{
protected:
    void SetUp() override
    {
        // The base setup runs first: it empties the tables of the save and fills the invoice, and
        // the imported lines are then appended to its three ordinary ones. Run later, it would
        // wipe them out.
        GravacaoNFVenda::SetUp();
        auto &tdb = tavil::test::TestDatabase::instance();
        tdb.emptyTables({QStringLiteral("TB_PEDIDO_VENDA"), QStringLiteral("TB_PED_VENDA_ITEM"),
                         QStringLiteral("TB_PREVENDA_CARTAO"), QStringLiteral("TB_OS"),
                         QStringLiteral("TB_OS_ITEM"), QStringLiteral("TB_LOCACAO_ITEM"),
                         QStringLiteral("TB_LOCACAO"), QStringLiteral("TB_OTICARECEITA"),
                         QStringLiteral("TB_IFS"), QStringLiteral("TB_EST_IDENTIFICADOR"),
                         QStringLiteral("TB_ESTOQUE")});
        Connection &c = tdb.connection();
        // Two products exist: 11 is goods and 12 is labour, a service. Service order 40 has one
        // item of each, but only the goods item 401 is imported, which leaves a service still to
        // be invoiced.
        for (const char *sql : {
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (1, 'PRODUTO', 0)",
                 "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (2, 'MAO DE OBRA', 9)",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
                 "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)",
                 "insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO, FINALIDADE) values (9999, "
                 "601, "
                 "'1')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (70, 1)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR) values (701, 70, "
                 "11)",
                 "insert into TB_PREVENDA_CARTAO (ID_CARTAO, ID_PREVENDA) values (30, 3)",
                 "insert into TB_OS (ID_OS, ID_STATUS) values (40, 1)",
                 "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR) values (401, 40, 11)",
                 "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR) values (402, 40, 12)",
                 "insert into TB_LOCACAO (ID_LOCACAO) values (90)",
                 "insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, ID_IDENTIFICADOR) values (901, 90, "
                 "11)",
                 "insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_SITUACAO) values (110, 1)",
             })
            executa(c, QString::fromLatin1(sql));
        // Coupon 500 is brought in by two lines, and so are NFC-e 600 and kit 80. Each should end
        // up with one link, so repeated documents have to be recognised while the links are
        // written.
        LinhaImportada(d, 0, 500);
        LinhaImportada(d, 0, 500);
        LinhaImportada(d, 1, 600);
        LinhaImportada(d, 1, 600);
        LinhaImportada(d, 1, 601);
        LinhaImportada(d, 2, 701, 70, 701);
        LinhaImportada(d, 3, 30, 3, 301);
        LinhaImportada(d, 4, 401, 40, 0, 401);
        LinhaImportada(d, 7, 8001, 80, 8001);
        LinhaImportada(d, 7, 8002, 80, 8002);
        LinhaImportada(d, 8, 901);
        // The prescription has no import key of its own, just the document it belongs to. Its row
        // is therefore found through that second key.
        LinhaImportada(d, 11, 0, 110);
        // The picker last brought in the items of NF-e 650; services go on service invoices.
        ctx.origemImportacao = 6;
        // No line carries 650. This NF-e is known from the context alone, and its link has to be
        // written from there and not from the lines.
        ctx.idNFeImportada = 650;
        ctx.emiteNFSe = true;
        d.estado.sItensImportados = QStringLiteral("P");
    }

    // The state of the imported documents.
    static QString situacoes()
    {
        // One text for five documents, in this order: DAV status and delivery, the pre-sale on the
        // card, the order's status, delivery and import mark, the rental's mark, and the
        // prescription's status, mark and invoice. Missing values show as "-" or 0, since a null
        // would turn the whole text into null. Untouched it reads "1-|3|1--|-|1-0".
        return valor(QStringLiteral(
            "select (select ID_STATUS || coalesce(ENTREGA, '-') from TB_PEDIDO_VENDA where ID_PEDIDO = 70) "
            "|| "
            "'|' || (select coalesce(ID_PREVENDA, 0) from TB_PREVENDA_CARTAO where ID_CARTAO = 30) || '|' || "
            "(select ID_STATUS || coalesce(ENTREGA, '-') || coalesce(IMPORTADO, '-') from TB_OS where ID_OS "
            "= "
            "40) || '|' || (select coalesce(IMPORTADO_NFE, '-') from TB_LOCACAO where ID_LOCACAO = 90) || "
            "'|' "
            "|| (select ID_SITUACAO || coalesce(IMPORTADO, '-') || coalesce(ID_DOC_IMPORTADO, 0) from "
            "TB_OTICARECEITA where ID_OTICARECEITA = 110) from RDB$DATABASE"));
    }

    // The links written, one text per table.
    static QString vinculos()
    {
        // The link of invoice 9999 is left out because the setup stored it. Comparing the lists as
        // text also reveals a doubled link, which would show as "701,701" instead of "701".
        return valor(QStringLiteral(
            "select (select list(ID_CUPOM) from TB_CUPOM_NFVENDA) || '|' || (select list(ID_NFVENDA_VINCULO "
            "|| "
            "FINALIDADE) from (select * from TB_NFVENDA_VINCULO where ID_NFVENDA <> 9999 order by 1, 2)) || "
            "'|' "
            "|| (select list(ID_ITEMPED) from TB_PED_VENDA_NFVENDA) || '|' || (select list(DOCUMENTO || "
            "ID_ITEMPREV) from TB_PREVENDA_ITEM_IMPORTADO) || '|' || (select list(ID_ITEMOS) from "
            "TB_OS_NFVENDA) || '|' || (select list(ID_KIT) from TB_NFVENDA_KIT) || '|' || (select "
            "list(ID_LOCA_ITEM_VINC) from TB_LOCACAO_NFVENDA) from RDB$DATABASE"));
    }

    // Lines of the invoice each item link points at.
    static QString linhasVinculadas()
    {
        // An inner join from the link to the line: a link that points at a deleted line is not
        // counted. The three digits stand for the DAV, the service order and the rental, so "111"
        // means one live link in each table.
        return valor(QStringLiteral(
            "select (select count(*) from TB_PED_VENDA_NFVENDA L join TB_NFV_ITEM I on I.ID_NFVITEM = "
            "L.ID_NFVITEM) || (select count(*) from TB_OS_NFVENDA L join TB_NFV_ITEM I on I.ID_NFVITEM = "
            "L.ID_NFVITEM) || (select count(*) from TB_LOCACAO_NFVENDA L join TB_NFV_ITEM I on I.ID_NFVITEM "
            "= L.ID_NFVITEM) from RDB$DATABASE"));
    }
};

// Runs the save three times over the same imported lines: failing at the end, succeeding, and
// saved again as a change. Links and document states must be unchanged after the first, complete
// after the second, and the same after the third.
TEST_F(VinculosNFVenda, DocumentosImportadosVinculadosEMarcadosNaTransacaoDaNota)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    const QString antes = situacoes();
    EXPECT_EQ(antes, QStringLiteral("1-|3|1--|-|1-0"));

    // A failure at the last step leaves every document as it was.
    const int gravadosAntes = totalGravado(); // the link of invoice 9999
    Observador obs;
    // Failing at the confirmation puts the error after the documents have been linked and marked.
    // An earlier step would leave nothing of that to undo.
    obs.falharEm = TEtapaGravacaoNFVenda::Confirmacao;
    EXPECT_FALSE(TGravacaoNFVenda(d, c, ctx, &obs).Grava());
    EXPECT_EQ(totalGravado(), gravadosAntes);
    EXPECT_EQ(situacoes(), antes);

    obs.falharEm.reset();
    TGravacaoNFVenda g(d, c, ctx, &obs);
    ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    const QString id = QString::number(g.IdNFVenda());
    // One link per coupon, NFC-e (601 stays with the invoice that referenced it first), kit and the
    // NF-e of the picker; one per item of a DAV, pre-sale, service order and rental.
    EXPECT_EQ(vinculos(), QStringLiteral("500|6001,6501|701|N301|401|80|901"));
    // NFC-e 601 was linked to invoice 9999 by the setup. A count of 1 means that this save added
    // none of its own, even though a line of the invoice came from that document.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_VINCULO where ID_NFVENDA_VINCULO = 601")),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select distinct NUM_DOCTO from TB_PREVENDA_ITEM_IMPORTADO")), id);
    EXPECT_EQ(linhasVinculadas(), QStringLiteral("111"));
    // DAV invoiced and delivered, the pre-sale card free, the service order delivered and waiting for its
    // service invoice, the rental on an NF-e, the prescription imported into this invoice.
    EXPECT_EQ(situacoes(), QStringLiteral("9S|0|12SP|S|5S") + id);

    // Saved again as a recorded invoice: the lines are written anew, the links follow them, none doubles.
    d.estado.Tag = 1;
    // The lines are deleted and written again with new keys. The links by item have to be renewed
    // with them; old ones would point at lines that are gone and lower the "111" below.
    TGravacaoNFVenda g2(d, c, ctx, &obs);
    ASSERT_TRUE(g2.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(vinculos(), QStringLiteral("500|6001,6501|701|N301|401|80|901"));
    EXPECT_EQ(linhasVinculadas(), QStringLiteral("111"));
    EXPECT_EQ(situacoes(), QStringLiteral("9S|0|12SP|S|5S") + id);
}

// A service order whose products alone were invoiced before (IMPORTADO "T"), or invoiced where services
// do not go on service invoices, is closed (9); with an active fiscal printer the DAV and the order keep
// their status and are only linked.
TEST_F(VinculosNFVenda, SituacaoDaOrdemDeServicoEImpressoraFiscal)
{
    // The same lines are saved under three settings, and the expected text tells what happens to
    // each document. In the third the DAV, the card and the order read "1-|3|1--" as before the
    // save, while "111" shows that the links are written all the same.
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    struct Caso
    {
        const char *nome;
        const char *importado;
        bool emiteNFSe;
        bool impressora;
        const char *situacao;
    };
    const Caso casos[] = {
        {"ja importada por inteiro", "T", true, false, "9S|0|9ST|S|5S"},
        {"sem nota de servico", nullptr, false, false, "9S|0|9S-|S|5S"},
        {"impressora fiscal ativa", nullptr, true, true, "1-|3|1--|S|5S"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Removes the invoice and the item links of the previous case, together with the fiscal
        // printer, whose presence is one of the settings under test.
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFV_ITEM"), QStringLiteral("TB_NFVENDA"),
             QStringLiteral("TB_PED_VENDA_NFVENDA"), QStringLiteral("TB_OS_NFVENDA"),
             QStringLiteral("TB_IFS")});
        // The DAV, the card and the order go back to their first state. The rental and the
        // prescription are not reset; the prescription still has to follow the new invoice,
        // because the key of that invoice is added to the expected text.
        executa(c, QStringLiteral("update TB_PEDIDO_VENDA set ID_STATUS = 1, ENTREGA = null"));
        executa(c, QStringLiteral("update TB_PREVENDA_CARTAO set ID_PREVENDA = 3"));
        // A parameter is used because the import mark is null in some cases and "T" in another.
        // Null and an empty text are different values for the column, and the first is what an
        // order without imports has.
        Query os(c, QStringLiteral("update TB_OS set ID_STATUS = 1, ENTREGA = null, IMPORTADO = :I"));
        if (caso.importado)
            os.param(QStringLiteral("I")).setString(QString::fromLatin1(caso.importado));
        else
            os.param(QStringLiteral("I")).setNull();
        os.execute();
        if (caso.impressora)
            executa(c, QStringLiteral("insert into TB_IFS (ID_IFS, ATIVO) values (1, 'S')"));
        d.estado.Tag = 0;
        ctx.emiteNFSe = caso.emiteNFSe;
        TGravacaoNFVenda g(d, c, ctx, nullptr);
        ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
        EXPECT_EQ(situacoes(), QString::fromLatin1(caso.situacao) + QString::number(g.IdNFVenda()));
        EXPECT_EQ(linhasVinculadas(), QStringLiteral("111"));
    }
}

// A DAV and a pre-sale brought in by the import walk, the invoice saved, then each imported again into a new
// invoice: the walk finds it taken by the saved invoice. Product 11 (stock 100); DAV 70 with item 701
// (2 x 10,00); pre-sale 3 on card 30 with item 301 (1 x 5,00).
TEST_F(GravacaoNFVenda, DocumentoImportadoEGravadoNaoEImportadoDeNovo)
{
    using namespace tavil::backoffice::sale_imports;
    auto hook = tavil::test::RecordingMessageHook::install();
    auto &tdb = tavil::test::TestDatabase::instance();
    Connection &c = tdb.connection();
    // Items and deliveries are listed before the documents they belong to, and products last, so
    // that no row is removed while another still points at it.
    tdb.emptyTables({QStringLiteral("TB_PREVENDA_ENTREGA"), QStringLiteral("TB_PREVENDA_ITEM"),
                     QStringLiteral("TB_PREVENDA"), QStringLiteral("TB_PREVENDA_CARTAO"),
                     QStringLiteral("TB_PED_VENDA_ITEM"), QStringLiteral("TB_PEDIDO_VENDA"),
                     QStringLiteral("TB_IFS"), QStringLiteral("TB_EST_PRODUTO"),
                     QStringLiteral("TB_EST_IDENTIFICADOR"), QStringLiteral("TB_ESTOQUE")});
    for (const char *sql : {
             "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, STATUS, ID_TIPOITEM) "
             "values (1, "
             "'CANETA', 'UN', 4, 'A', 0)",
             "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
             "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CST, QTD_ATUAL) values (11, '000', 100)",
             "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (70, 1)",
             "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR, DESCRICAO, QTD_ITEM, "
             "VLR_TOTAL, ID_SEQUENCIA_DAV) values (701, 70, 11, 'CANETA', 2, 20, 1)",
             "insert into TB_PREVENDA (ID_PREVENDA, ID_CARTAO, TOTAL_PREVENDA) values (3, 30, 5)",
             "insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA, ID_IDENTIF, QTD_ITEM, TOTAL) values "
             "(301, 3, "
             "11, 1, 5)",
             "insert into TB_PREVENDA_CARTAO (ID_CARTAO, ID_PREVENDA) values (30, 3)",
         })
        executa(c, QString::fromLatin1(sql));
    const struct
    {
        int origem, documento;
    } casos[] = {{oiDAV, 70}, {oiPreVenda, 3}};
    // The import could bring the payment terms of the documents with it. With this option off, the
    // invoice keeps the instalments from the fixture, and the test is left with the lines and the
    // links.
    TOpcoesImportacao opcoes;
    opcoes.NaturezaGeraFinanceiro = false; // the invoice keeps its own payment
    d.estado.EditCFOP = QStringLiteral("5102");
    for (const auto &caso : casos) {
        const auto r =
            ImportaDocumentos(c, d, caso.origem, {{caso.documento, 0, 0}}, TPassosImportacao{}, opcoes);
        // An ASSERT, since the second half of the test, in which the same documents are refused,
        // proves nothing unless they were really taken the first time.
        ASSERT_EQ(r.documentosTomados, 1) << caso.origem << ' ' << qPrintable(r.mensagem);
    }
    // Three lines from the fixture, one from the DAV and one from the pre-sale.
    ASSERT_EQ(d.cdsNFV_Item.recordCount(), 5);
    TGravacaoNFVenda g(d, c, ctx, nullptr);
    ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(valor(QStringLiteral("select list(ID_ITEMPED) from TB_PED_VENDA_NFVENDA")),
              QStringLiteral("701"));
    EXPECT_EQ(valor(QStringLiteral("select list(DOCUMENTO || ID_ITEMPREV || '/' || NUM_DOCTO) from "
                                   "TB_PREVENDA_ITEM_IMPORTADO")),
              QStringLiteral("N301/") + QString::number(g.IdNFVenda()));

    for (const auto &caso : casos) {
        // A separate invoice is used, so the refusal cannot come from the lines already present in
        // the first one. It has to come from the links that the save stored in the database.
        TDadosNFVenda outra;
        outra.NovaNota();
        outra.estado.EditCFOP = QStringLiteral("5102");
        const auto r =
            ImportaDocumentos(c, outra, caso.origem, {{caso.documento, 0, 0}}, TPassosImportacao{}, opcoes);
        // No document taken, the message that says why, and no line added: a refusal that still
        // left lines behind would sell the goods twice.
        EXPECT_EQ(r.documentosTomados, 0) << caso.origem;
        EXPECT_EQ(r.mensagem, QStringLiteral("Esse documento já foi importado.")) << caso.origem;
        EXPECT_EQ(outra.cdsNFV_Item.recordCount(), 0) << caso.origem;
    }
}

// Export data is kept for an exit abroad (CFOP 7xxx) with the state and place of shipment; without the place,
// or saved again with a domestic CFOP, the invoice has none.
TEST_F(GravacaoNFVenda, DadosDeExportacaoSoParaSaidaAoExterior)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // Saves the fixture's one invoice with the given CFOP and place and returns the export data
    // found afterwards. As the save sets Tag to 2, the caller sets it back to 1 before each
    // further call; otherwise the save would be refused.
    auto exporta = [&](const char *cfop, const char *local) {
        d.estado.EditCFOP = QString::fromLatin1(cfop);
        d.CDSNFVENDA.edit();
        d.CDSNFVENDA.fieldByName(QStringLiteral("UF_EMBARQ")).setAsString(QStringLiteral("SP"));
        d.CDSNFVENDA.fieldByName(QStringLiteral("LOC_EMBARQ")).setAsString(QString::fromLatin1(local));
        d.CDSNFVENDA.fieldByName(QStringLiteral("LOC_DESPACHO")).setAsString(QStringLiteral("Santos"));
        d.CDSNFVENDA.post();
        TGravacaoNFVenda g(d, c, ctx, nullptr);
        EXPECT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
        return valor(QStringLiteral("select list(UF_EMBARQ || '/' || LOC_EMBARQ || '/' || LOC_DESPACHO) from "
                                    "TB_NFVENDA_EXPORTACAO"));
    };
    EXPECT_EQ(exporta("7101", ""), QString());
    d.estado.Tag = 1;
    // The same invoice now has its place of shipment and gets its row. The call after this one
    // changes the place and must replace the row; a second row would appear in the list after a
    // comma.
    EXPECT_EQ(exporta("7101", "Porto de Santos"), QStringLiteral("SP/Porto de Santos/Santos"));
    d.estado.Tag = 1;
    EXPECT_EQ(exporta("7101", "Porto de Paranagua"), QStringLiteral("SP/Porto de Paranagua/Santos"));
    d.estado.Tag = 1;
    // The place is still filled in, yet the domestic CFOP makes the row disappear. This shows that
    // data stored earlier is deleted and not just left out of new invoices.
    EXPECT_EQ(exporta("5102", "Porto de Santos"), QString());
}

// The invoice complemented is linked with the purpose chosen (a return's by the complement button), once per
// complement: an origin a live invoice already complements is linked to the new complement too (a sale may
// have several); saved again, the link and the fiscal information stay one row.
TEST_F(GravacaoNFVenda, NotaComplementadaVinculadaUmaVez)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // Registers CFOP 5202 as a return. Whether the invoice is a sale or a return is what separates
    // the cases with 5102 from those with 5202.
    executa(c,
            QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5202', 'S', "
                           "'S')"));
    struct Caso
    {
        const char *nome;
        const char *cfop;
        const char *finalidade; // chosen in the picker
        bool botaoComplemento;
        const char *statusOutra; // an invoice 9998 already referring to the origin; nullptr: none
        const char *esperado;    // the origin's links: invoice=purpose
    };
    // A sale keeps the purpose chosen: 2 stays 2 and 3 stays 3. A return does not take it over:
    // with the complement button it becomes 2, although 3 was chosen, and without the button it
    // becomes 4, although 2 was chosen.
    const Caso casos[] = {
        {"complemento de venda", "5102", "2", true, nullptr, "N=2"},
        {"ajuste de venda", "5102", "3", true, nullptr, "N=3"},
        {"complemento de devolucao", "5202", "3", true, nullptr, "N=2"},
        {"devolucao sem o botao de complemento", "5202", "2", false, nullptr, "N=4"},
        {"origem ja complementada por nota viva", "5102", "2", true, "E", "N=2,9998=2"},
        {"origem complementada por nota cancelada", "5102", "2", true, "C", "N=2,9998=2"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        tavil::test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFVENDA_VINCULO"), QStringLiteral("TB_NFE_INFFISCO")});
        // The origin, 500, stays and the invoices of the previous case go. The links were emptied
        // just before, so no link is left without its invoice.
        executa(c, QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA <> 500"));
        executa(c, QStringLiteral("update or insert into TB_NFVENDA (ID_NFVENDA, STATUS) values (500, 'E')"));
        if (caso.statusOutra) {
            executa(c, QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, STATUS) values (9998, '%1')")
                           .arg(QString::fromLatin1(caso.statusOutra)));
            executa(c, QStringLiteral("insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO, "
                                      "FINALIDADE) values (9998, 500, '2')"));
        }
        d.estado.Tag = 0;
        d.estado.EditCFOP = QString::fromLatin1(caso.cfop);
        ctx.idNFComplementada = 500;
        ctx.finalidadeComplemento = QString::fromLatin1(caso.finalidade);
        ctx.complemento = caso.botaoComplemento;
        ctx.infAdicFisco = QStringLiteral("Complemento de ICMS");
        TGravacaoNFVenda g(d, c, ctx, nullptr);
        ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
        const QString id = QString::number(g.IdNFVenda());
        // The key of the new invoice is generated and cannot be written into the table of cases,
        // so the query shows it as "N". Sorting by key puts it before 9998, which fixes the order
        // in the expected text.
        EXPECT_EQ(
            valor(QStringLiteral("select list(iif(ID_NFVENDA = %1, 'N', cast(ID_NFVENDA as varchar(10))) "
                                 "|| '=' || FINALIDADE) from (select * from TB_NFVENDA_VINCULO where "
                                 "ID_NFVENDA_VINCULO = 500 order by 1)")
                      .arg(id)),
            QString::fromLatin1(caso.esperado));
        // Saved again with other fiscal information: still one link and one row, with the new text.
        d.estado.Tag = 1;
        // The second save carries another text on purpose. Finding it in a single row shows that
        // the row was rewritten; the old text or two rows would mean that the save skipped it or
        // added to it.
        ctx.infAdicFisco = QStringLiteral("Complemento de ICMS ref. NF 500");
        ASSERT_TRUE(TGravacaoNFVenda(d, c, ctx, nullptr).Grava())
            << qPrintable(hook->texts().join(QLatin1Char('|')));
        EXPECT_EQ(
            valor(QStringLiteral("select count(*) from TB_NFVENDA_VINCULO where ID_NFVENDA_VINCULO = 500 "
                                 "and ID_NFVENDA = %1")
                      .arg(id)),
            QString::fromLatin1(caso.esperado).contains(QLatin1String("N=")) ? QStringLiteral("1")
                                                                             : QStringLiteral("0"));
        // The query shows a word in place of the generated key, since just its presence can be
        // foreseen. It is compared with the invoice's key and the new text in one go.
        EXPECT_EQ(
            qPrintable(valor(QStringLiteral("select list(TIPO_DOCTO || ID_DOC || ':' || INF_ADIC || ':' || "
                                            "trim(iif(ID_INFFISCO > 0, 'chave', 'sem chave'))) from "
                                            "TB_NFE_INFFISCO"))),
            QStringLiteral("S%1:Complemento de ICMS ref. NF 500:chave").arg(id).toStdString());
    }
}

// A return of purchase goods (CFOP 5202, lines of purchases 7, 7 and 8 returned whole) asks once before
// anything is written and cancels each purchase's payables once, in the invoice's transaction; "No" cancels
// nothing, and a failed save leaves the payables open.
TEST_F(GravacaoNFVenda, DevolucaoAoFornecedorCancelaContasAPagarUmaVez)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    tavil::test::TestDatabase::instance().emptyTables(
        {QStringLiteral("TB_CTAPAG_BAIXA_MOVTO"), QStringLiteral("TB_CTAPAG_BAIXA"),
         QStringLiteral("TB_CTAPAG_MOVTO"), QStringLiteral("TB_NFC_CTAPAG"),
         QStringLiteral("TB_CONTA_PAGAR")});
    executa(c,
            QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5202', 'S', "
                           "'S')"));
    tavil::shared::GravaParametro(c, QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("10"), QString());
    tavil::shared::GravaParametro(c, QStringLiteral("CTA_COMPRA_MERC"), QStringLiteral("14"), QString());
    {
        // purchase 7's two payables and its postings, as the purchase's save writes them
        tavil::platform::db::Transaction t(c);
        // A fixed issue date makes the purchase older than the return. Its payables of 30,00 and
        // 70,00 fall due one and two months later and add up to the 100,00 posted below.
        const QDate emissao(2024, 1, 5);
        int parcela = 0;
        for (const auto &[documento, valor] : {std::pair{"NF7/1", "30"}, std::pair{"NF7/2", "70"}}) {
            ++parcela;
            ASSERT_GT(tavil::shared::GravaContaPagar(t, 1, 3, 14, QString::fromLatin1(documento),
                                                     QStringLiteral("Compra NF 7"), QStringLiteral("N"),
                                                     emissao, emissao.addMonths(parcela), R(valor), 7,
                                                     QString::number(parcela)),
                      0);
        }
        // The purchase credits account 10, the payables, and debits account 14, the goods. The
        // reversal expected at the end is the exact mirror of this pair.
        for (const auto &[conta, tipo] : {std::pair{10, "C"}, std::pair{14, "D"}})
            ASSERT_GT(tavil::shared::LancaMovimentoDiario(
                          c, conta, tavil::platform::TDateTime::fromDate(emissao), QStringLiteral("10:00"),
                          QStringLiteral("Compra NF 7"), QString::fromLatin1(tipo), R("100"), -1, QString(),
                          QString(), QString(), &t),
                      0);
        // Committed before the first case, so that the return finds the purchase as recorded data
        // and a rollback of its own transaction cannot take the purchase away.
        t.commit();
    }
    d.estado.EditCFOP = QStringLiteral("5202");
    auto &it = d.cdsNFV_Item;
    // Purchase 7 appears on two lines, and purchase 8 has no payables. The question must still
    // come once, and purchase 7 must be reversed once for 100,00 and not twice.
    const int compras[] = {7, 7, 8};
    for (int i = 0; i < 3; ++i) {
        it.setRecNo(i + 1);
        it.edit();
        it.fieldByName(QStringLiteral("DEV_INTEGRAL")).setAsString(QStringLiteral("S"));
        it.fieldByName(QStringLiteral("DEV_FORMA_PAGTO")).setAsInteger(2);
        it.fieldByName(QStringLiteral("DEV_ID_NFCOMPRA")).setAsInteger(compras[i]);
        it.post();
    }
    const QString pergunta = QStringLiteral(
        "Deseja cancelar as contas a pagar da nota fiscal de compra que está sendo devolvida?");
    // Two parts: the number of payables closed by cancellation, and the reversal movements as
    // account, side and amount. The coalesce gives an empty text when there is none, so the
    // untouched state reads "0|".
    const auto estado = [] {
        return valor(QStringLiteral(
            "select (select count(*) from TB_CTAPAG_BAIXA where TIP_PAGTO = 'C') || '|' || (select "
            "coalesce(list(ID_CTAPLA || TIP_MOVTO || cast(VLR_MOVTO as integer)), '') from TB_MOVDIARIO "
            "where "
            "HISTORICO starting with 'Estorno compra') from RDB$DATABASE"));
    };
    struct Caso
    {
        const char *nome;
        int resposta;
        bool falha;
        const char *esperado;
    };
    // The order of the cases is part of the test, because the purchase is not rebuilt between
    // them. The failed "yes" and the "no" must both leave the payables open, or the last case
    // would find nothing to cancel.
    const Caso casos[] = {
        {"sim mas a gravacao falha", tavil::platform::AnswerYes, true, "0|"},
        {"nao", tavil::platform::AnswerNo, false, "0|"},
        {"sim", tavil::platform::AnswerYes, false, "2|10D100,14C100"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        hook->clear();
        // The answer is placed in the hook before the save, which asks its question through the
        // message routines. Clearing the hook first means that the count of questions belongs to
        // this case alone.
        hook->answers = {caso.resposta};
        d.estado.Tag = 0;
        Observador obs;
        if (caso.falha)
            obs.falharEm = TEtapaGravacaoNFVenda::Confirmacao;
        // The save is expected to succeed except in the case with the simulated failure, so the
        // result is compared with the opposite of that flag.
        EXPECT_EQ(TGravacaoNFVenda(d, c, ctx, &obs).Grava(), !caso.falha)
            << qPrintable(hook->texts().join(QLatin1Char('|')));
        EXPECT_EQ(hook->texts().count(pergunta), 1);
        EXPECT_EQ(estado(), QString::fromLatin1(caso.esperado));
    }
}

// The NF-e of a store in Santa Catarina that has issued an NFC-e have a register type of their own.
TEST_F(GravacaoNFVenda, NFCeEmitidaEmSantaCatarina)
{
    Connection &c = tavil::test::TestDatabase::instance().connection();
    executa(c,
            QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4205407, "
                           "'FLORIANOPOLIS', 'SC')"));
    struct Caso
    {
        const char *nome;
        int cidade;
        const char *statusNFCe; // nullptr: no NFC-e
        bool esperado;
    };
    // The answer is yes when two conditions hold together: the issuer's city lies in SC, and an
    // NFC-e, model 65, is recorded as issued. The other cases take away one of them at a time, and
    // a cancelled NFC-e does not count as issued.
    const Caso casos[] = {
        {"SP com NFC-e", 3550308, "E", false},
        {"SC sem NFC-e", 4205407, nullptr, false},
        {"SC com NFC-e cancelada", 4205407, "C", false},
        {"SC com NFC-e emitida", 4205407, "E", true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA")});
        executa(c, QStringLiteral("update TB_EMITENTE set ID_CIDADE = %1").arg(caso.cidade));
        if (caso.statusNFCe)
            executa(c, QStringLiteral(
                           "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, STATUS) "
                           "values (900, 1, '1', '65', '%1')")
                           .arg(QString::fromLatin1(caso.statusNFCe)));
        EXPECT_EQ(tavil::shared::ExisteNFCeEmitidaSC(c, nullptr), caso.esperado);
        // Asked again inside a transaction, as the save would ask. Both ways must give the same
        // answer; the rollback ends the transaction, which wrote nothing.
        tavil::platform::db::Transaction t(c);
        EXPECT_EQ(tavil::shared::ExisteNFCeEmitidaSC(c, &t), caso.esperado);
        t.rollback();
    }
}

// The parts of other subsystems that run after the commit, installed for one test and put back after it.
class EtapasDoTeste
{
public:
    // Installing new steps hands back the ones that were in force, and these are kept for the
    // destructor. The swap happens in the initialiser, so from construction on there is always
    // something to put back.
    explicit EtapasDoTeste(TEtapasAposGravacaoNFVenda etapas)
        : m_anteriores(DefineEtapasAposGravacaoNFVenda(std::move(etapas)))
    {
    }
    // Runs on a failed ASSERT as well, since leaving the function destroys its locals. The steps
    // are global, and callbacks left behind would refer to variables of a test that has ended.
    ~EtapasDoTeste() { DefineEtapasAposGravacaoNFVenda(m_anteriores); }

private:
    TEtapasAposGravacaoNFVenda m_anteriores;
};

// After the commit: the billing printouts are offered unless the store asks for them after authorisation;
// an NF-e series opens the NF-e dialog, a printed-form series disables the save button and prints the
// invoice (asking first). Nothing installed: the invoice is recorded all the same.
TEST_F(GravacaoNFVenda, DepoisDaGravacaoImpressoesDialogoNFeOuFormulario)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // The stock is set once for the whole test. Three of the cases use the printed form and take
    // 30 units each, 90 in all, so 1000 is enough for them.
    SerieDeFormularioComEstoque(c, 1000);
    struct Caso
    {
        const char *nome;
        const char *modelo;
        const char *docCobrancaAposAutorizacao;
        bool instalado;
        bool impressoes, dialogo, formulario;
    };
    // The parameter "1" moves the billing printouts to after the authorisation; "0" and an empty
    // value both offer them now. It does not touch the NF-e dialog or the printing of the form.
    const Caso casos[] = {
        {"NF-e", "55", "0", true, true, true, false},
        {"NF-e, cobrança após a autorização", "55", "1", true, false, true, false},
        {"formulário", "1", "", true, true, false, true},
        {"formulário, cobrança após a autorização", "1", "1", true, false, false, true},
        {"nada instalado", "1", "0", false, false, false, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        tavil::shared::GravaParametro(c, QStringLiteral("DOC_COBRANCA_APOS_AUTORIZACAO"),
                                      QString::fromLatin1(caso.docCobrancaAposAutorizacao), QString());
        preenche();
        ctx.modelo = QString::fromLatin1(caso.modelo);
        QStringList chamadas;
        bool gravarDesabilitado = false;
        // The callback notes its call in the same list as the steps, so the order between them can
        // be compared, and sets a flag of its own.
        ctx.desabilitaGravar = [&] {
            chamadas << QStringLiteral("desabilita");
            gravarDesabilitado = true;
        };
        TEtapasAposGravacaoNFVenda etapas;
        // In the last case the callbacks stay empty. The save must cope with that and go on, as a
        // program without those parts would have nothing to call.
        if (caso.instalado) {
            etapas.abreImpressoesVenda = [&](int id, bool) {
                chamadas << QStringLiteral("impressoes %1").arg(id);
            };
            etapas.dialogoNFe = [&](int id, int numero, bool preFatura) {
                chamadas << QStringLiteral("nfe %1 %2 %3").arg(id).arg(numero).arg(preFatura);
            };
            etapas.imprimeNotaFiscal = [&](int numero, const QString &serie, const QString &modelo,
                                           bool confirmar, bool compra) {
                chamadas << QStringLiteral("imprime %1 %2 %3 %4 %5")
                                .arg(numero)
                                .arg(serie, modelo)
                                .arg(confirmar)
                                .arg(compra);
                return true;
            };
        }
        // Declared after the list that the callbacks write to. Locals are destroyed in reverse
        // order, so the former steps are back in place before that list goes away.
        EtapasDoTeste instaladas(etapas);
        TGravacaoNFVenda g(d, c, ctx);
        ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
        // The expected calls are built in the order in which they must happen: printouts, NF-e
        // dialog, disabling of the button, printing of the form. The key and number come from the
        // save, because they differ from case to case.
        QStringList esperadas;
        if (caso.impressoes)
            esperadas << QStringLiteral("impressoes %1").arg(g.IdNFVenda());
        if (caso.dialogo)
            esperadas << QStringLiteral("nfe %1 %2 0").arg(g.IdNFVenda()).arg(g.Numero());
        // Depends on the model alone. Even with nothing installed, the printed-form series
        // disables the button, since that callback belongs to the context and not to the installed
        // steps.
        if (QLatin1String(caso.modelo) != QLatin1String("55"))
            esperadas << QStringLiteral("desabilita");
        // The text reads: number, series 1, model 1, confirmation asked (1), not a purchase (0).
        if (caso.formulario)
            esperadas << QStringLiteral("imprime %1 1 1 1 0").arg(g.Numero());
        EXPECT_EQ(chamadas, esperadas);
        EXPECT_EQ(gravarDesabilitado, QLatin1String(caso.modelo) != QLatin1String("55"));
        EXPECT_EQ(d.estado.Tag, 2);
    }
    // Cleared at the end because the parameter is stored in the database and other tests expect
    // the printouts to follow the default.
    tavil::shared::GravaParametro(c, QStringLiteral("DOC_COBRANCA_APOS_AUTORIZACAO"), QString(), QString());
}

// The card payments confirmed at the terminal: only for a sale paid in person there with pending
// transactions are the invoice's payments marked confirmed (those of other invoices stay as they were).
TEST_F(GravacaoNFVenda, TransacoesDeCartaoConfirmadasDepoisDaGravacao)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    struct Caso
    {
        const char *nome;
        bool presencial;
        int pendentes;
        bool confirmaConsultado, confirmadas;
    };
    const Caso casos[] = {
        {"não presencial", false, 1, false, false},
        {"presencial sem transações pendentes", true, 0, true, false},
        {"presencial com transações pendentes", true, 2, true, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Emptied for each case, so the foreign payment can be inserted again with the same key
        // and the count for the invoice starts from zero.
        tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE")});
        // A card payment of another invoice, still pending.
        executa(c, QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, "
                                  "TRANSACAO_CONFIRMADA) values (90001, 99999, 'N')"));
        preenche();
        bool consultado = false;
        TEtapasAposGravacaoNFVenda etapas;
        etapas.pagamentoPresencial = [&](const TDadosNFVenda &) { return caso.presencial; };
        // Plays the terminal: it notes that it was asked, sets the payments of this invoice to
        // pending, and returns how many transactions wait for confirmation. The save goes on to
        // mark them as confirmed if that number is above 0.
        etapas.confirmaTransacoesTEF = [&](const TDadosNFVenda &dados) {
            consultado = true;
            // The terminal's payments of the sale, recorded pending.
            executa(c, QStringLiteral("update TB_NFVENDA_FMAPAGTO_NFCE set TRANSACAO_CONFIRMADA = 'N' "
                                      "where ID_NFVENDA = %1")
                           .arg(dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger()));
            return caso.pendentes;
        };
        EtapasDoTeste instaladas(etapas);
        TGravacaoNFVenda g(d, c, ctx);
        ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
        // When the sale was not paid in person, the terminal must not even be asked. With no
        // pending transactions it is asked, but nothing is marked.
        EXPECT_EQ(consultado, caso.confirmaConsultado);
        const int daNota = valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where "
                                                "ID_NFVENDA = %1")
                                     .arg(g.IdNFVenda()))
                               .toInt();
        // Makes sure that there are payments to look at. With none, the comparison below would be
        // 0 against 0 and would pass without testing anything.
        ASSERT_GT(daNota, 0);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1 "
                                       "and TRANSACAO_CONFIRMADA = 'S'")
                            .arg(g.IdNFVenda()))
                      .toInt(),
                  caso.confirmadas ? daNota : 0);
        // The payment of invoice 99999 is pending in all three cases and must stay so, which shows
        // that the confirmation is limited to the payments of the invoice just saved.
        EXPECT_EQ(valor(QStringLiteral(
                      "select TRANSACAO_CONFIRMADA from TB_NFVENDA_FMAPAGTO_NFCE where ID_NUMPAG = 90001")),
                  QStringLiteral("N"));
    }
}

// A step after the commit that fails leaves the invoice recorded: the failure goes to the audit and the
// steps after it are not run.
TEST_F(GravacaoNFVenda, FalhaDepoisDaGravacaoFicaNaAuditoria)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    // Emptied first, because a later step after the commit fills this parameter. Finding it still
    // empty at the end is the sign that the steps behind the failing one were skipped.
    tavil::shared::GravaParametro(c, QStringLiteral("SERIE_EM_USO"), QString(), QString());
    TEtapasAposGravacaoNFVenda etapas;
    // The dialog throws in place of failing on screen. By then the invoice is committed, so the
    // error can no longer be answered by undoing it.
    etapas.dialogoNFe = [](int, int, bool) { throw std::runtime_error("diálogo da NF-e indisponível"); };
    EtapasDoTeste instaladas(etapas);
    TGravacaoNFVenda g(d, c, ctx);
    // The save still reports success and sets Tag to 2. Reporting a failure would invite the user
    // to press again and record the sale a second time.
    ASSERT_TRUE(g.Grava()) << qPrintable(hook->texts().join(QLatin1Char('|')));
    EXPECT_EQ(d.estado.Tag, 2);
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from TB_NFVENDA where ID_NFVENDA = %1").arg(g.IdNFVenda())),
        QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO containing "
                                   "'diálogo da NF-e indisponível'")),
              QStringLiteral("1"));
    EXPECT_TRUE(tavil::shared::LeParametro(c, QStringLiteral("SERIE_EM_USO")).isEmpty());
}

} // namespace

// The services a products-only import left out (100,00 of DAV 57 or of service order 40) become
// receivables of their own, kind "D", not linked to the invoice, each with the sale of services (credit on
// CTA_VENDA_SERV) and its debit linked; at sight the receivable is received at once. Nothing is posted when
// services go on service invoices or when no import was made.
TEST_F(GravacaoNFVenda, ServicosDeixadosForaDaImportacaoViramContasAReceber)
{
    // One row describes both the import and the result expected. The receivables are written as
    // text, one per "|", so the number of them, the rounding and the references are compared
    // together.
    struct Caso
    {
        const char *nome;
        int origem;           // the line's and the picker's origin (2 DAV, 4 service order)
        int parcelas;         // 0: at sight, due today
        bool emiteNFSe;       // services on service invoices
        int origemSeletor;    // the picker's last origin (-1: not used)
        const char *contas;   // DOCUMENTO;INV_REFERENCIA;TIP_CTAREC;VLR_CTAREC of the services' receivables
        const char *servicos; // the credits on the sale-of-services account
        int baixas;           // receipts of the services' receivables
        // Has a default, so just the one case that uses the bank has to name it.
        bool banco = false;   // received into bank account 3 (chart account 60) instead of the cash
    };
    // 100,00 in three parts gives 33,33 + 33,33 + 33,34: the last one takes the odd cent. The
    // reference starts with "D", has zeros where an invoice receivable has model and series, and
    // ends in the same number and instalment, for example 000000123 and 01.
    const Caso casos[] = {
        {"DAV em 2 parcelas", 2, 2, false, 2,
         "S000057-01;D0000000000012301;D;50.00|S000057-02;D0000000000012302;D;50.00", "50.00,50.00", 0},
        {"DAV em 3 parcelas", 2, 3, false, 2,
         "S000057-01;D0000000000012301;D;33.33|S000057-02;D0000000000012302;D;33.33|"
         "S000057-03;D0000000000012303;D;33.34",
         "33.33,33.33,33.34", 0},
        {"DAV-OS à vista", 4, 0, false, 4, "S000040;D0000000000012301;D;100.00", "100.00", 1},
        {"DAV-OS à vista no banco", 4, 0, false, 4, "S000040;D0000000000012301;D;100.00", "100.00", 1, true},
        {"serviços em NFS-e", 4, 0, true, 4, "", "", 0},
        {"sem importação", 2, 2, false, -1, "", "", 0},
    };
    auto &tdb = tavil::test::TestDatabase::instance();
    Connection &c = tdb.connection();
    // The bank's rows point at the daily movements: they go first.
    const auto limpaBanco = [&] {
        tdb.emptyTables({QStringLiteral("TB_BANCO_MOVDIARIO"), QStringLiteral("TB_BANCO_CTA_MOVTO"),
                         QStringLiteral("TB_BANCO_CTA")});
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Done before SetUp, which empties the daily movements: the bank rows refer to them and
        // would stand in the way. The last cleaning after the loop does the same for the test that
        // follows.
        limpaBanco();
        SetUp();
        auto hook = tavil::test::RecordingMessageHook::install();
        tdb.emptyTables({QStringLiteral("TB_PED_VENDA_ITEM"), QStringLiteral("TB_PEDIDO_VENDA"),
                         QStringLiteral("TB_OS_ITEM"), QStringLiteral("TB_OS")});
        for (const char *sql : {
                 "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (3, 60, 'A')",
                 "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_STATUS) values (57, 1)",
                 "insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, ID_IDENTIFICADOR) values (571, 57, "
                 "11)",
                 "insert into TB_OS (ID_OS, ID_STATUS) values (40, 1)",
                 "insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, ID_IDENTIFICADOR) values (401, 40, 11)",
             })
            executa(c, QString::fromLatin1(sql));
        tavil::shared::GravaParametro(c, QStringLiteral("CTA_VENDA_SERV"), QStringLiteral("148"), QString());
        if (caso.origem == 2)
            LinhaImportada(d, 2, 571, 57, 571);
        else
            LinhaImportada(d, 4, 401, 0, 0, 401);
        // The amount of the services that the import left out. It lives in the invoice's state and
        // not in a line, so it is not part of the invoice's total of goods.
        d.estado.cImportacaoDiferencaServicos = R("100");
        ctx.origemImportacao = caso.origemSeletor;
        ctx.emiteNFSe = caso.emiteNFSe;
        auto &cr = d.CDSCONTA_RECEBER;
        const int linhas = caso.parcelas == 0 ? 1 : caso.parcelas;
        // Cuts the fixture's three instalments down to the number in the plan; at sight one row
        // remains. The amounts of the rows that stay are not adjusted for two instalments, which
        // the save called directly here does not refuse.
        while (cr.recordCount() > linhas) {
            cr.last();
            cr.deleteRecord();
        }
        if (caso.parcelas == 0) {
            cr.first();
            cr.edit();
            // Due today with the full 295,00 makes it a sale at sight, which is received during
            // the save. The account set for the bank case decides where the money is posted.
            cr.fieldByName(QStringLiteral("DT_VENCTO")).setValue(hoje);
            cr.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R("295"));
            if (caso.banco)
                cr.fieldByName(QStringLiteral("ID_conta")).setAsInteger(3);
            cr.post();
            ctx.descricaoFormaPagamento = QStringLiteral("Dinheiro");
        }
        ctx.nParcelasPlano = caso.parcelas;

        // A failure at the last step leaves none of them.
        Observador obs;
        // The failure at the confirmation comes after the services were posted. Receivables and
        // movements must both be empty again, so the services share the transaction of the
        // invoice.
        obs.falharEm = TEtapaGravacaoNFVenda::Confirmacao;
        EXPECT_FALSE(TGravacaoNFVenda(d, c, ctx, &obs).Grava());
        EXPECT_EQ(conta("TB_CONTA_RECEBER"), 0);
        EXPECT_EQ(conta("TB_MOVDIARIO"), 0);

        ASSERT_TRUE(TGravacaoNFVenda(d, c, ctx).Grava()) << qPrintable(hook->texts().join('|'));
        EXPECT_EQ(valor(QStringLiteral(
                      "select list(DOCUMENTO || ';' || INV_REFERENCIA || ';' || TIP_CTAREC || ';' || "
                      "cast(VLR_CTAREC as numeric(15, 2)), '|') from (select * from TB_CONTA_RECEBER where "
                      "DOCUMENTO starting with 'S' order by DOCUMENTO)")),
                  QString::fromLatin1(caso.contas));
        // The services are not part of the invoice, so none of their receivables, known by the "S"
        // at the start of the document, may appear in the link table.
        EXPECT_EQ(valor(QStringLiteral(
                      "select count(*) from TB_NFV_CTAREC L join TB_CONTA_RECEBER R on R.ID_CTAREC = "
                      "L.ID_CTAREC where R.DOCUMENTO starting with 'S'")),
                  QStringLiteral("0"));
        EXPECT_EQ(valor(QStringLiteral(
                      "select list(cast(VLR_MOVTO as numeric(15, 2))) from (select * from TB_MOVDIARIO where "
                      "ID_CTAPLA = 148 and TIP_MOVTO = 'C' order by ID_MOVTO)")),
                  QString::fromLatin1(caso.servicos));
        // Cases without services have no history to compare. The origin decides the wording: 2
        // names the DAV and 4 the service order.
        if (*caso.contas) {
            const QString historico = caso.origem == 2
                                          ? QStringLiteral("Ref. Serviço importado do DAV 57")
                                          : QStringLiteral("Ref. Serviço importado do DAV-OS 40");
            EXPECT_EQ(valor(QStringLiteral("select list(distinct HISTORICO) from TB_CONTA_RECEBER where "
                                           "DOCUMENTO starting with 'S'")),
                      historico);
            // Every services' receivable is linked to its credit and its debit.
            EXPECT_EQ(
                valor(
                    QStringLiteral(
                        "select min(N) || max(N) from (select R.ID_CTAREC, (select count(*) from "
                        "TB_CTAREC_MOVTO L join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where L.ID_CTAREC "
                        "= R.ID_CTAREC and M.HISTORICO = '%1') N from TB_CONTA_RECEBER R where "
                        "R.DOCUMENTO starting with 'S')")
                        .arg(historico)),
                QStringLiteral("22"));
        }
        // A receipt exists only for the services sold at sight. Those in instalments stay open.
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CTAREC_BAIXA B join TB_CONTA_RECEBER R on "
                                       "R.ID_CTAREC = B.ID_CTAREC where R.DOCUMENTO starting with 'S'"))
                      .toInt(),
                  caso.baixas);
        // The money is where it came in: the bank's account, or the cash.
        if (caso.banco) {
            // The 295,00 of the invoice and the 100,00 of the services arrive as debits of the
            // bank's chart account, 395,00 together. They are two movements at the bank, and the
            // cash account has none.
            EXPECT_EQ(valor(QStringLiteral("select sum(VLR_MOVTO) from TB_MOVDIARIO where ID_CTAPLA = 60 and "
                                           "TIP_MOVTO = 'D'"))
                          .toDouble(),
                      395.0);
            EXPECT_EQ(conta("TB_BANCO_CTA_MOVTO"), 2);
            EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 5")),
                      QStringLiteral("0"));
        } else if (caso.baixas > 0) {
            // The same 395,00, this time in the cash account, when no bank account was chosen.
            EXPECT_EQ(valor(QStringLiteral("select sum(VLR_MOVTO) from TB_MOVDIARIO where ID_CTAPLA = 5 and "
                                           "TIP_MOVTO = 'D'"))
                          .toDouble(),
                      395.0);
        }
        // The movements stay balanced.
        EXPECT_EQ(
            valor(QStringLiteral("select sum(case when TIP_MOVTO = 'C' then VLR_MOVTO else -VLR_MOVTO end) "
                                 "from TB_MOVDIARIO"))
                .toDouble(),
            0.0);
    }
    limpaBanco();
}

// After the save of an NF-e series the integrity text is "MD5: " + RDB$SUP.CHAVE in capitals; an empty key
// leaves the text as it was.
TEST_F(GravacaoNFVenda, TextoDeIntegridadeDaNFeDaChaveDoBanco)
{
    auto hook = tavil::test::RecordingMessageHook::install();
    Connection &c = tavil::test::TestDatabase::instance().connection();
    executa(c, QStringLiteral("update RDB$SUP set CHAVE = 'a1b2c3d4e5f60718293a4b5c6d7e8f90'"));
    QString noDialogo;
    // The NF-e dialog is replaced by a function that reads the integrity text at the moment the
    // dialog would open. That proves the text is set before the dialog and not just at some point
    // of the save.
    auto anteriores = DefineEtapasAposGravacaoNFVenda(
        {.dialogoNFe = [&](int, int, bool) { noDialogo = TextoIntegridadeNFe(); }});
    ASSERT_TRUE(TGravacaoNFVenda(d, c, ctx).Grava()) << qPrintable(hook->texts().join('|'));
    EXPECT_EQ(noDialogo, QStringLiteral("MD5: A1B2C3D4E5F60718293A4B5C6D7E8F90"));

    executa(c, QStringLiteral("update RDB$SUP set CHAVE = null"));
    // The key is now null and the call returns the former text, so a missing key does not erase a
    // value already known. The key set next replaces it and comes back in capitals.
    EXPECT_EQ(AtualizaTextoIntegridadeNFe(c), QStringLiteral("MD5: A1B2C3D4E5F60718293A4B5C6D7E8F90"));
    executa(c, QStringLiteral("update RDB$SUP set CHAVE = 'ffee'"));
    EXPECT_EQ(AtualizaTextoIntegridadeNFe(c), QStringLiteral("MD5: FFEE"));
    executa(c, QStringLiteral("update RDB$SUP set CHAVE = null"));
    // The former steps are put back, as the installed callback refers to a variable of this test.
    DefineEtapasAposGravacaoNFVenda(std::move(anteriores));
}
