// "Confirmar" of the renegotiation on the test database: one transaction for the renegotiation row, the
// old accounts cancelled and the new ones posted; refusals and failures leave the database as it was.
#include "contas_fixture.h"

#include "backoffice/finance/receivables/renegociacao.h"
#include <optional>

#include "platform/db/transaction.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/receivables.h"
#include "support/account_balances.h"
#include "support/ledger_check.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice::contas;
using platform::Currency;

class RenegociacaoGravacao : public ContasTest
{
protected:
    void SetUp() override
    {
        TestDatabase::instance().emptyTables({"TB_RENEGOCIACAO_CTAREC", "TB_RENEGOCIACAO_CTAPAG",
                                              "TB_RENEGOCIACAO", "TB_CTAREC_BAIXA_MOVTO",
                                              "TB_CTAPAG_BAIXA_MOVTO", "TB_TEMP_MARCADO"});
        ContasTest::SetUp();
        exec(QStringLiteral("execute block as begin if (exists(select 1 from rdb$triggers where "
                            "rdb$trigger_name = 'TR_TESTE_RENEG')) then execute statement 'drop trigger "
                            "TR_TESTE_RENEG'; end"));
        for (const char *p : {"CTA_CTAS_RECEBER:120", "CTA_CAIXA:120", "CTA_CTAS_PAGAR:220",
                              "CTA_VENDA_CANCELAMENTO:411", "CTA_COMPRA_MERC:221"}) {
            const QStringList kv = QString::fromLatin1(p).split(':');
            exec(
                QStringLiteral(
                    "update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                    "values (gen_id(GEN_TB_PARAMETRO_ID, 1), '%1', '%2', 0) matching (INFORMACAO, "
                    "ID_FUNCIONARIO)")
                    .arg(kv[0], kv[1]));
        }
    }

    int receber(const char *documento, const char *valor, const char *referencia)
    {
        const int id = numero(QStringLiteral("select gen_id(GEN_TB_CTAREC_ID, 1) from rdb$database"));
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE, INV_REFERENCIA) values (%1, '%2', 'Venda', "
                 "current_date - 40, current_date - 10, %3, 'D', 123, '%4')")
                 .arg(id)
                 .arg(QString::fromLatin1(documento), reais(valor).toPlainString(),
                      QString::fromLatin1(referencia)));
        antigas.push_back({id, QString::fromLatin1(documento), QString::fromLatin1(referencia), 123});
        return id;
    }

    // Two instalments of the total, 30 and 60 days on, on account 410.
    TRenegociacao dados(Currency total, int nParcelas = 2)
    {
        TRegrasParcelas regras;
        regras.hoje = hoje;
        regras.idCliente = 123;
        plano.idParcela = 9;
        plano.nParcelas = nParcelas;
        plano.intervaloVar = QStringLiteral("030 030 ");
        plano.entrada = QStringLiteral("N");
        EXPECT_TRUE(GeraParcelasRenegociacao(parcelas, plano, total, regras));
        TRenegociacao d;
        d.antigas = antigas;
        d.parcelas = &parcelas;
        d.plano = plano;
        d.idFormaPagto = 3;
        d.idContaPlano = 410;
        d.idCtaRec = 123;
        d.idFuncionario = 1;
        return d;
    }

    // The same plan for the payables of supplier 7, on origin account 310.
    TRenegociacao dadosPagar(Currency total, int nParcelas = 2)
    {
        TRenegociacao d = dados(total, nParcelas);
        d.tipo = TTipoConta::tpPagar;
        for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
            parcelas.edit();
            parcelas.fieldByName(QStringLiteral("ID_CLIENTE")).setAsInteger(7); // the supplier
            parcelas.post();
        }
        d.idContaPlano = 310;
        return d;
    }

    int conta(const QString &sql) { return numero(sql); }

    // One posting of today in `t` (or in a transaction of its own): each row "chart account, 'D' or 'C',
    // value" with the history `historico`, as the document or the payment that writes it posts it.
    void lanca(const QString &historico, std::initializer_list<const char *> linhas,
               platform::db::Transaction *t = nullptr)
    {
        std::optional<platform::db::Transaction> propria;
        if (!t)
            t = &propria.emplace(conexao());
        for (const char *m : linhas) {
            const QStringList l = QString::fromLatin1(m).split(QLatin1Char(','));
            ASSERT_EQ(l.size(), 3);
            ASSERT_GT(shared::LancaMovimentoDiario(conexao(), l[0].trimmed().toInt(), platform::TDateTime(),
                                                   QStringLiteral("10:00"), historico,
                                                   l[1].trimmed().remove(QLatin1Char('\'')),
                                                   reais(l[2].trimmed().toLatin1().constData()), -1,
                                                   QString(), QString(), QString(), t),
                      0);
        }
        if (propria)
            propria->commit();
    }

    int pagar(const char *documento, const char *valor)
    {
        const int id = numero(QStringLiteral("select gen_id(GEN_TB_CTAPAG_ID, 1) from rdb$database"));
        exec(QStringLiteral(
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAPAG, TIP_CTAPAG, ID_FORNEC) values (%1, '%2', 'Compra', current_date - 40, "
                 "current_date - 10, %3, 'D', 7)")
                 .arg(id)
                 .arg(QString::fromLatin1(documento), reais(valor).toPlainString()));
        // the purchase's posting of the payable: the purchase account debited, the payables credited
        const QByteArray v(valor);
        const QByteArray debito = "221, 'D', " + v, credito = "220, 'C', " + v;
        lanca(QStringLiteral("Compra ") + QString::fromLatin1(documento),
              {debito.constData(), credito.constData()});
        antigas.push_back({id, QString::fromLatin1(documento), QString(), 7});
        return id;
    }

    std::vector<TContaRenegociada> antigas;
    platform::dataset::ClientDataSet parcelas;
    TPlanoRenegociacao plano;
};

TEST_F(RenegociacaoGravacao, ThreeReceivablesBecomeTwoInstalmentsInOneTransaction)
{
    receber("A-1", "100", "REFA");
    receber("A-2", "100", "REFB");
    receber("A-3", "100", "");
    const int antes = conta(QStringLiteral("select count(*) from V_CONTAS_RECEBER"));
    TRenegociacao d = dados(reais("300"));
    const int id = ConfirmaRenegociacao(conexao(), d);
    ASSERT_GT(id, 0) << hook->texts().join("|").toStdString();
    EXPECT_EQ(
        conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO where ID_RENEGOCIACAO = %1").arg(id)), 1);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC where STATUS = 'B'")), 3);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC where STATUS = 'N'")), 2);
    platform::db::Query q(
        conexao(),
        QStringLiteral("select R.DOCUMENTO, R.INV_REFERENCIA, R.VLR_CTAREC from TB_CONTA_RECEBER R "
                       "join TB_RENEGOCIACAO_CTAREC N on N.ID_CTAREC = R.ID_CTAREC and N.STATUS = "
                       "'N' order by R.ID_CTAREC"));
    QStringList novas;
    for (q.open(); !q.eof(); q.next()) {
        const QString ref = q.field(1).asString().trimmed();
        EXPECT_EQ(ref.size(), 17) << ref.toStdString();
        novas << q.field(0).asString().trimmed() + QLatin1Char(' ') + ref.mid(5) + QLatin1Char(' ') +
                     QString::number(q.field(2).asCurrency().toDouble(), 'f', 2);
    }
    EXPECT_EQ(novas, (QStringList{"R000123-01 000000123-01 150.00", "R000123-02 000000123-02 150.00"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CTAREC_MOVTO L join TB_RENEGOCIACAO_CTAREC N on "
                                   "N.ID_CTAREC = L.ID_CTAREC and N.STATUS = 'N'")),
              4);
    // the balances move by exactly these postings: each instalment's origin credited and receivables'
    // account debited; each old receivable, with a reference or without, closed by its cancellation
    // settlement (the receivables' account credited, the cancellation account debited)
    EXPECT_EQ(linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, sum(VLR_MOVTO) from TB_MOVDIARIO group by "
                                    "ID_CTAPLA, TIP_MOVTO order by ID_CTAPLA, TIP_MOVTO")),
              (QStringList{"120 C 300", "120 D 300", "410 C 300", "411 D 300"}));
    // the old ones are no longer open in the list; the new ones are
    EXPECT_EQ(conta(QStringLiteral("select count(*) from V_CONTAS_RECEBER")), antes - 3 + 2);
    EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_CONTA_RECEBER where DOCUMENTO = 'A-3'")),
              "Baixa recebimento 'A-3' - Renegociado");
    EXPECT_EQ(parcelas.recordCount(), 2);
    parcelas.first();
    EXPECT_EQ(parcelas.fieldByName(QStringLiteral("DOCUMENTO")).asString(), "0000123-01");
}

// One open instalment of a sale whose other instalment was paid, renegotiated into two: every chart account,
// bank balance, open receivable and customer credit is where it was, except the renegotiated receivable's
// revenue posted again and its cancellation (netting to 0); the paid instalment keeps its receipt and its
// money. The old receivable renegotiated again is refused and moves nothing.
TEST_F(RenegociacaoGravacao, RenegotiatingOneInstalmentKeepsEveryBalanceAndThePaidInstalment)
{
    struct Caso
    {
        const char *nome;
        const char *referencia1, *referencia2;
    };
    for (const Caso &c : {Caso{"referência por parcela", "NFV000000012301", "NFV000000012302"},
                          Caso{"parcelas de mesma referência", "NFV0000000123", "NFV0000000123"},
                          Caso{"sem referência", "", ""}}) {
        SCOPED_TRACE(c.nome);
        TestDatabase::instance().emptyTables(
            {"TB_RENEGOCIACAO_CTAREC", "TB_RENEGOCIACAO", "TB_CTAREC_BAIXA_MOVTO"});
        esvazia();
        antigas.clear();
        // the sale of 200 in two instalments, the first one received in cash (account 311; its settlement
        // credits the receivables)
        const int paga = receber("P-1", "100", c.referencia1);
        receber("P-2", "100", c.referencia2);
        antigas.erase(antigas.begin());
        lanca(QStringLiteral("Venda NF 123"), {"120, 'D', 200", "410, 'C', 200"});
        {
            platform::db::Transaction t(conexao());
            ASSERT_EQ(shared::LancaBaixaContaReceber(t, paga, hoje, QStringLiteral("10:00"), reais("100"), {},
                                                     {}, {}, 311, {}, QStringLiteral("T"), QString(), 0, 0),
                      shared::kBaixaTituloFeita);
            lanca(QStringLiteral("Receb. doc. P-1"), {"311, 'D', 100"}, &t);
            t.commit();
        }
        const auto abertas = [this] {
            return linhas(
                QStringLiteral("select count(*), sum(R.VLR_CTAREC) from TB_CONTA_RECEBER R where not "
                               "exists (select 1 from TB_CTAREC_BAIXA B where B.ID_CTAREC = "
                               "R.ID_CTAREC)"));
        };
        const auto paga1 = [this, paga] {
            return linhas(
                QStringLiteral("select B.TIP_RECBTO, B.VLR_RECEB, R.HISTORICO from TB_CONTA_RECEBER "
                               "R join TB_CTAREC_BAIXA B on B.ID_CTAREC = R.ID_CTAREC where "
                               "R.ID_CTAREC = %1")
                    .arg(paga));
        };
        const auto antes = FotografaSaldos(conexao());
        const QStringList abertasAntes = abertas();
        EXPECT_EQ(abertasAntes, QStringList{"1 100"});
        const QStringList pagaAntes = paga1();

        hook->clear();
        TRenegociacao d = dados(reais("100"));
        ASSERT_GT(ConfirmaRenegociacao(conexao(), d), 0) << hook->texts().join("|").toStdString();
        const auto depois = FotografaSaldos(conexao());
        EXPECT_EQ(ConfereLivros(conexao()), QStringList());
        const std::map<int, Currency> diferencas = DiferencasPlanos(antes, depois);
        // the revenue of the new instalments and the old one's cancellation, nothing else
        EXPECT_EQ(diferencas, (std::map<int, Currency>{{410, reais("-100")}, {411, reais("100")}}));
        EXPECT_EQ(depois.clientes, antes.clientes);
        EXPECT_EQ(depois.divergencias(), QStringList());
        EXPECT_EQ(abertas(), QStringList{"2 100"});
        EXPECT_EQ(paga1(), pagaAntes);
        EXPECT_EQ(pagaAntes.size(), 1);

        // renegotiated once: the old receivable is no longer open
        hook->clear();
        TRenegociacao e = dados(reais("100"));
        EXPECT_EQ(ConfirmaRenegociacao(conexao(), e), 0);
        EXPECT_EQ(hook->texts(), QStringList{"A conta P-2 não está mais em aberto."});
        const auto denovo = FotografaSaldos(conexao());
        EXPECT_EQ(denovo.planos, depois.planos);
        EXPECT_EQ(denovo.clientes, depois.clientes);
        EXPECT_EQ(abertas(), QStringList{"2 100"});
    }
}

// One open payable of a purchase whose other payable was paid, renegotiated into two for the same value, with
// a discount and with interest: the payables' account carries the new debt once (its balance is the open
// payables' sum), the old payable's value leaves it against the purchase account and the new ones come from
// the origin account; the paid payable keeps its payment, the supplier's credit and every other account stay.
// With a down payment from a bank account the first new payable is paid out of it (the bank's chart account
// credited, its balance the sum of its movements). The old payable renegotiated again is refused and moves
// nothing.
TEST_F(RenegociacaoGravacao, RenegotiatingOnePayableLeavesThePayablesAccountWithTheNewDebtOnce)
{
    struct Caso
    {
        const char *nome;
        const char *novo;    // the new debt, in two instalments
        const char *abertas; // the open payables afterwards
        bool entradaBanco;   // the first instalment paid at once from bank account 1 (chart account 312)
        bool aVista = false; // one payable paid at once out of the cash (CTA_CAIXA, 120)
    };
    for (const Caso &c :
         {Caso{"mesmo valor", "100", "2 100", false}, Caso{"com desconto", "90", "2 90", false},
          Caso{"com juros", "110", "2 110", false}, Caso{"entrada paga pelo banco", "100", "1 50", true},
          Caso{"à vista no caixa", "100", "0 ", false, true}}) {
        SCOPED_TRACE(c.nome);
        TestDatabase::instance().emptyTables({"TB_RENEGOCIACAO_CTAPAG", "TB_RENEGOCIACAO",
                                              "TB_CTAPAG_BAIXA_MOVTO", "TB_BANCO_MOVDIARIO",
                                              "TB_BANCO_CTA_MOVTO", "TB_BANCO_CTA"});
        esvazia();
        antigas.clear();
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS) values (1, 312, 'A')"));
        // the purchase of 200 in two payables (purchase account 221 debited, payables credited, by pagar),
        // the first one paid in cash (account 311; its payment debits the payables)
        const int paga = pagar("P-1", "100");
        pagar("P-2", "100");
        antigas.erase(antigas.begin());
        {
            platform::db::Transaction t(conexao());
            ASSERT_EQ(shared::LancaBaixaContaPagar(t, paga, hoje, QStringLiteral("10:00"), reais("100"), {},
                                                   {}, {}, 311, QStringLiteral("T"), true),
                      shared::kBaixaFeita);
            lanca(QStringLiteral("Pgto. doc. P-1"), {"311, 'C', 100"}, &t);
            t.commit();
        }
        const auto abertas = [this] {
            return linhas(
                QStringLiteral("select count(*), sum(P.VLR_CTAPAG) from TB_CONTA_PAGAR P where not exists "
                               "(select 1 from TB_CTAPAG_BAIXA B where B.ID_CTAPAG = P.ID_CTAPAG)"));
        };
        const auto paga1 = [this, paga] {
            return linhas(QStringLiteral("select B.TIP_PAGTO, B.VLR_PAGO, P.HISTORICO from TB_CONTA_PAGAR P "
                                         "join TB_CTAPAG_BAIXA B on B.ID_CTAPAG = P.ID_CTAPAG where "
                                         "P.ID_CTAPAG = %1")
                              .arg(paga));
        };
        const auto antes = FotografaSaldos(conexao());
        EXPECT_EQ(abertas(), QStringList{"1 100"});
        EXPECT_EQ(antes.plano(220), reais("-100"));
        const QStringList pagaAntes = paga1();
        ASSERT_EQ(pagaAntes.size(), 1);

        hook->clear();
        const Currency novo = reais(c.novo);
        TRenegociacao d = dadosPagar(novo, c.aVista ? 0 : 2);
        const Currency entrada = c.entradaBanco ? reais("50") : c.aVista ? novo : Currency();
        if (c.entradaBanco) {
            d.plano.entrada = QStringLiteral("S");
            parcelas.first();
            parcelas.edit();
            parcelas.fieldByName(QStringLiteral("ID_CONTA")).setAsInteger(1);
            parcelas.post();
        }
        ASSERT_GT(ConfirmaRenegociacao(conexao(), d), 0) << hook->texts().join("|").toStdString();
        const auto depois = FotografaSaldos(conexao());
        EXPECT_EQ(ConfereLivros(conexao()), QStringList());
        // the payables' account: the old 100 out, the new debt in, the down payment out
        std::map<int, Currency> esperadas{{221, reais("-100")}, {310, novo}};
        if (reais("100") - novo + entrada != Currency())
            esperadas[220] = reais("100") - novo + entrada;
        if (c.entradaBanco || c.aVista)
            esperadas[c.aVista ? 120 : 312] = Currency() - entrada;
        EXPECT_EQ(DiferencasPlanos(antes, depois), esperadas);
        EXPECT_EQ(depois.plano(220), entrada - novo);
        EXPECT_EQ(abertas(), QStringList{QString::fromLatin1(c.abertas)});
        EXPECT_EQ(depois.bancos.count(1), 1u);
        if (depois.bancos.count(1))
            EXPECT_EQ(depois.bancos.at(1).soma, c.entradaBanco ? Currency() - entrada : Currency());
        EXPECT_EQ(depois.fornecedores, antes.fornecedores);
        EXPECT_EQ(depois.clientes, antes.clientes);
        EXPECT_EQ(depois.divergencias(), QStringList());
        EXPECT_EQ(paga1(), pagaAntes);

        // renegotiated once: the old payable is no longer open
        hook->clear();
        TRenegociacao e = dadosPagar(novo);
        EXPECT_EQ(ConfirmaRenegociacao(conexao(), e), 0);
        EXPECT_EQ(hook->texts(), QStringList{"A conta P-2 não está mais em aberto."});
        const auto denovo = FotografaSaldos(conexao());
        EXPECT_EQ(denovo.planos, depois.planos);
        EXPECT_EQ(denovo.fornecedores, depois.fornecedores);
        EXPECT_EQ(denovo.divergencias(), QStringList());
        EXPECT_EQ(abertas(), QStringList{QString::fromLatin1(c.abertas)});
    }
}

TEST_F(RenegociacaoGravacao, AFailingSecondReceivableOrAnAccountReceivedMeanwhileLeaveTheDatabaseAsItWas)
{
    const int a = receber("B-1", "100", "");
    receber("B-2", "100", "");
    exec(QStringLiteral(
        "create trigger TR_TESTE_RENEG for TB_CONTA_RECEBER before insert as begin if "
        "(new.DOCUMENTO = 'R000123-02') then exception EX_UF_INVALIDA 'segunda recusada'; end"));
    TRenegociacao d = dados(reais("200"));
    const int receberAntes = conta(QStringLiteral("select count(*) from TB_CONTA_RECEBER"));
    EXPECT_EQ(ConfirmaRenegociacao(conexao(), d), 0);
    exec(QStringLiteral("drop trigger TR_TESTE_RENEG"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CONTA_RECEBER")), receberAntes);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(a)),
              "Venda");

    // B-1 received by another station before the confirmation
    {
        platform::db::Transaction t(conexao());
        ASSERT_EQ(shared::LancaBaixaContaReceber(t, a, hoje, QStringLiteral("10:00"), reais("100"), {}, {},
                                                 {}, 120, {}, QStringLiteral("T"), QString(), 0, 0),
                  shared::kBaixaTituloFeita);
        lanca(QStringLiteral("Receb. doc. B-1"), {"120, 'D', 100"}, &t);
        t.commit();
    }
    const int movimentos = conta(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    hook->clear();
    TRenegociacao e = dados(reais("200"));
    EXPECT_EQ(ConfirmaRenegociacao(conexao(), e), 0);
    EXPECT_EQ(hook->texts(), QStringList{"A conta B-1 não está mais em aberto."});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_MOVDIARIO")), movimentos);
}

// Two receivables of 600 million renegotiated into one instalment above what a daily movement holds: the
// refusal ("Valor maior que o permitido.") is said once the transaction was rolled back (the guard of the
// tests fails a message shown while one is open), followed by the failure, and every balance stays where it
// was. Renegotiated into two instalments of the same total, the revenue moves to the new instalments and the
// old accounts' value to the cancellation, the customer owing what he owed.
TEST_F(RenegociacaoGravacao, AnInstalmentAboveTheMovementCeilingIsRefusedAfterTheRollback)
{
    for (const char *documento : {"G-1", "G-2"}) {
        platform::db::Transaction t(conexao());
        const int id = shared::GravaContaReceber(t, 0, 123, 0, 410, 0, QString::fromLatin1(documento),
                                                 QStringLiteral("Venda"), QStringLiteral("D"), QString(),
                                                 hoje.addDays(-40), hoje.addDays(-10), reais("600000000"), 0,
                                                 QString(), QString());
        ASSERT_GT(id, 0);
        t.commit();
        antigas.push_back({id, QString::fromLatin1(documento), QString(), 123});
    }
    const auto antes = FotografaSaldos(conexao());
    hook->clear();
    TRenegociacao d = dados(reais("1200000000"), 1);
    EXPECT_EQ(ConfirmaRenegociacao(conexao(), d), 0);
    EXPECT_EQ(hook->texts(),
              (QStringList{"Valor maior que o permitido.",
                           "Opa, ocorreu um problema ao gravar os dados na tabela de movimento diário."}));
    EXPECT_EQ(TextoDiferencas(antes, FotografaSaldos(conexao())), "");
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO")), 0);
    EXPECT_EQ(
        linhas(QStringLiteral("select HISTORICO from TB_CONTA_RECEBER where DOCUMENTO in ('G-1', 'G-2')")),
        (QStringList{"Venda", "Venda"}));

    hook->clear();
    TRenegociacao e = dados(reais("1200000000"), 2);
    ASSERT_GT(ConfirmaRenegociacao(conexao(), e), 0) << hook->texts().join("|").toStdString();
    EXPECT_EQ(hook->texts(), QStringList());
    const auto depois = FotografaSaldos(conexao());
    EXPECT_EQ(DiferencasPlanos(antes, depois),
              (std::map<int, Currency>{{410, reais("-1200000000")}, {411, reais("1200000000")}}));
    // the customer owes what he owed and nothing else moved
    auto outros = depois;
    outros.planos = antes.planos;
    EXPECT_EQ(TextoDiferencas(antes, outros), "");
    EXPECT_EQ(depois.divergencias(), QStringList());
}

TEST_F(RenegociacaoGravacao, WithoutPaymentFormPlanChartAccountOrInstalmentsNothingIsWritten)
{
    receber("C-1", "100", "");
    struct Caso
    {
        int forma, parcela, conta;
        bool vazia;
        const char *mensagem;
        const char *foco;
    };
    for (const Caso &c :
         {Caso{0, 9, 410, false, "Informe a forma de pagamento a ser utilizada.", "dblFormaPagtoSis"},
          Caso{3, 0, 410, false, "Informe o parcelamento a ser utilizado.", "dblParcelamento"},
          Caso{3, 9, 0, false, "Informe o Plano de contas.", "dblPlanoContas"},
          Caso{3, 9, 410, true, "Não há parcelas para gerar.", "DBGridFatura"},
          // plan 1 generates nothing: the old accounts are never cancelled for nothing
          Caso{3, 1, 410, false, "Não há parcelas para gerar.", "DBGridFatura"}}) {
        SCOPED_TRACE(c.mensagem);
        hook->clear();
        TRenegociacao d = dados(reais("100"));
        d.idFormaPagto = c.forma;
        d.plano.idParcela = c.parcela;
        d.idContaPlano = c.conta;
        if (c.vazia)
            CriaParcelasRenegociacao(parcelas);
        EXPECT_EQ(ConfirmaRenegociacao(conexao(), d), 0);
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.foco, c.foco);
    }
    // every row brought to 0 posts nothing either
    hook->clear();
    TRenegociacao d = dados(reais("100"));
    for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
        parcelas.edit();
        parcelas.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(Currency());
        parcelas.post();
    }
    EXPECT_EQ(ConfirmaRenegociacao(conexao(), d), 0);
    EXPECT_EQ(hook->texts(), QStringList{"Não há parcelas para gerar."});
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC")), 0);
    EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_CONTA_RECEBER where DOCUMENTO = 'C-1'")), "Venda");
}

TEST_F(RenegociacaoGravacao, APlanWithoutInstalmentsCancelsTheOldAccountsIntoOneSettledAtOnce)
{
    struct Caso
    {
        const char *forma;
        const char *valor; // of the new account and of its settlement and cash entry
    };
    for (const Caso &c : {Caso{"Dinheiro", "200"}, Caso{"Crédito Loja", "0"}}) {
        SCOPED_TRACE(c.forma);
        TestDatabase::instance().emptyTables(
            {"TB_RENEGOCIACAO_CTAREC", "TB_RENEGOCIACAO", "TB_CTAREC_BAIXA_MOVTO"});
        esvazia();
        antigas.clear();
        exec(QStringLiteral("update TB_PARAMETRO set CONTEUDO = '311' where INFORMACAO = 'CTA_CAIXA'"));
        receber("V-1", "100", "");
        receber("V-2", "100", "");
        TRenegociacao d = dados(reais("200"));
        d.plano.nParcelas = 0;
        d.plano.descFormaPagamento = QString::fromUtf8(c.forma);
        ASSERT_TRUE(
            GeraParcelasRenegociacao(parcelas, d.plano, reais("200"), TRegrasParcelas{{}, false, hoje, 123}));
        hook->clear();
        const int id = ConfirmaRenegociacao(conexao(), d);
        ASSERT_GT(id, 0) << hook->texts().join("|").toStdString();
        EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC where STATUS = 'B'")), 2);
        const QStringList nova = linhas(QStringLiteral("select R.VLR_CTAREC, B.TIP_RECBTO, B.VLR_RECEB from "
                                                       "TB_CONTA_RECEBER R join TB_RENEGOCIACAO_CTAREC N "
                                                       "on N.ID_CTAREC = R.ID_CTAREC and N.STATUS = 'N' join "
                                                       "TB_CTAREC_BAIXA B on B.ID_CTAREC = R.ID_CTAREC"));
        EXPECT_EQ(nova, QStringList{QStringLiteral("%1 T %1").arg(QString::fromLatin1(c.valor))});
        // the money into the cash account, linked to the new account
        EXPECT_EQ(linhas(QStringLiteral(
                      "select M.TIP_MOVTO, M.VLR_MOVTO from TB_MOVDIARIO M join TB_CTAREC_MOVTO L "
                      "on L.ID_MOVTO = M.ID_MOVTO join TB_RENEGOCIACAO_CTAREC N on N.ID_CTAREC = "
                      "L.ID_CTAREC and N.STATUS = 'N' where M.ID_CTAPLA = 311")),
                  QStringList{QStringLiteral("D %1").arg(QString::fromLatin1(c.valor))});
        EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_CONTA_RECEBER where DOCUMENTO = 'V-2'")),
                  "Baixa recebimento 'V-2' - Renegociado");
        // the old receivables closed (receivables credited, the cancellation account debited); the new one
        // posted as owed (its origin credited, receivables debited) before its settlement credits them
        // again: the receivables lose the old debt once, the cash holds what came in
        EXPECT_EQ(ConfereLivros(conexao()), QStringList());
        EXPECT_EQ(
            linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, sum(VLR_MOVTO) from TB_MOVDIARIO group by "
                                  "ID_CTAPLA, TIP_MOVTO order by ID_CTAPLA, TIP_MOVTO")),
            QString::fromLatin1(c.valor) == QLatin1String("0")
                ? (QStringList{"120 C 200", "311 D 0", "411 D 200"})
                : (QStringList{"120 C 400", "120 D 200", "311 D 200", "410 C 200", "411 D 200"}));
    }
}

TEST_F(RenegociacaoGravacao, PayablesAreRenegotiatedInOneTransactionWithTheirOwnLinks)
{
    pagar("P-1", "100");
    pagar("P-2", "100");
    const int abertasAntes = conta(QStringLiteral("select count(*) from V_CONTAS_PAGAR"));
    TRenegociacao d = dadosPagar(reais("200"));

    // the second new payable refused by the database: nothing of the first nor of the cancellation remains
    exec(QStringLiteral(
        "create trigger TR_TESTE_RENEG for TB_CONTA_PAGAR before insert as begin if "
        "(new.DOCUMENTO = 'R000123-02') then exception EX_UF_INVALIDA 'segunda recusada'; end"));
    const int pagarAntes = conta(QStringLiteral("select count(*) from TB_CONTA_PAGAR"));
    const int movimentosAntes = conta(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    EXPECT_EQ(ConfirmaRenegociacao(conexao(), d), 0);
    exec(QStringLiteral("drop trigger TR_TESTE_RENEG"));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_CONTA_PAGAR")), pagarAntes);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAPAG")), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_MOVDIARIO")), movimentosAntes);
    EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_CONTA_PAGAR where DOCUMENTO = 'P-1'")), "Compra");

    hook->clear();
    const int id = ConfirmaRenegociacao(conexao(), d);
    ASSERT_GT(id, 0) << hook->texts().join("|").toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select STATUS, count(*) from TB_RENEGOCIACAO_CTAPAG where "
                                    "ID_RENEGOCIA_CTAPAG = %1 group by STATUS order by STATUS")
                         .arg(id)),
              (QStringList{"B 2", "N 2"}));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC")), 0);
    EXPECT_EQ(
        linhas(QStringLiteral("select P.DOCUMENTO, P.ID_FORNEC, P.VLR_CTAPAG, P.ID_CTAPLA_ORIGEM from "
                              "TB_CONTA_PAGAR P join TB_RENEGOCIACAO_CTAPAG N on N.ID_CTAPAG = P.ID_CTAPAG "
                              "and N.STATUS = 'N' order by P.ID_CTAPAG")),
        (QStringList{"R000123-01 7 100 310", "R000123-02 7 100 310"}));
    // the origin account debited and the payables' account credited, each linked to its payable
    EXPECT_EQ(linhas(QStringLiteral("select M.ID_CTAPLA, M.TIP_MOVTO, count(*) from TB_MOVDIARIO M join "
                                    "TB_CTAPAG_MOVTO L on L.ID_MOVTO = M.ID_MOVTO group by M.ID_CTAPLA, "
                                    "M.TIP_MOVTO order by M.ID_CTAPLA")),
              (QStringList{"220 C 2", "310 D 2"}));
    // the whole ledger: the purchase's posting, each old payable's open value taken off the payables'
    // account against the purchase account, the new ones posted on it once
    EXPECT_EQ(linhas(QStringLiteral("select ID_CTAPLA, TIP_MOVTO, sum(VLR_MOVTO) from TB_MOVDIARIO group by "
                                    "ID_CTAPLA, TIP_MOVTO order by ID_CTAPLA, TIP_MOVTO")),
              (QStringList{"220 C 400", "220 D 200", "221 C 200", "221 D 200", "310 D 200"}));
    EXPECT_EQ(linhas(QStringLiteral("select P.DOCUMENTO, B.TIP_PAGTO, B.VLR_PAGO from TB_CONTA_PAGAR P join "
                                    "TB_CTAPAG_BAIXA B on B.ID_CTAPAG = P.ID_CTAPAG order by P.DOCUMENTO")),
              (QStringList{"P-1 C 100", "P-2 C 100"}));
    EXPECT_EQ(le(QStringLiteral("select HISTORICO from TB_CONTA_PAGAR where DOCUMENTO = 'P-2'")),
              "Baixa pagamento 'P-2' - Renegociado");
    // the old ones are no longer open in the payables' list; the new ones are
    EXPECT_EQ(conta(QStringLiteral("select count(*) from V_CONTAS_PAGAR")), abertasAntes - 2 + 2);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from V_CONTAS_PAGAR where DOCUMENTO starting 'P-'")), 0);

    // renegotiated already: a second confirmation of the same payables is refused
    hook->clear();
    TRenegociacao e = dadosPagar(reais("200"));
    EXPECT_EQ(ConfirmaRenegociacao(conexao(), e), 0);
    EXPECT_EQ(hook->texts(), QStringList{"A conta P-1 não está mais em aberto."});
}

TEST_F(RenegociacaoGravacao, ThePayablesDownPaymentPaysTheFirstNewPayableOutOfTheCash)
{
    pagar("E-1", "200");
    TRenegociacao d = dadosPagar(reais("200"));
    d.idContaPlano = 410;
    d.plano.entrada = QStringLiteral("S");
    const int id = ConfirmaRenegociacao(conexao(), d);
    ASSERT_GT(id, 0) << hook->texts().join("|").toStdString();
    const int primeira = numero(QStringLiteral("select min(ID_CTAPAG) from TB_RENEGOCIACAO_CTAPAG where "
                                               "STATUS = 'N' and ID_RENEGOCIA_CTAPAG = %1")
                                    .arg(id));
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_CTAPAG, TIP_PAGTO, VLR_PAGO from TB_CTAPAG_BAIXA where ID_CTAPAG "
                              "= %1")
                   .arg(primeira)),
        QStringList{QStringLiteral("%1 T 100").arg(primeira)});
    // the cash pays it out ("C"), linked to the payable
    EXPECT_EQ(linhas(QStringLiteral("select M.ID_CTAPLA, M.TIP_MOVTO, M.VLR_MOVTO from TB_MOVDIARIO M join "
                                    "TB_CTAPAG_MOVTO L on L.ID_MOVTO = M.ID_MOVTO where L.ID_CTAPAG = %1 and "
                                    "M.HISTORICO starting 'Renegociação' order by M.ID_MOVTO")
                         .arg(primeira)),
              (QStringList{"410 D 100", "220 C 100", "120 C 100"}));
}

} // namespace
} // namespace tavil::test
