// "Estorno de Recebimento" on the test database: receipts posted through the receiving window and reversed
// through the reversal window, every chart account, bank balance and customer credit compared with the
// snapshot taken before the receipt; the complement checks, the two-station race, the refusals.
#include "postagem_forms_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMap>
#include <QTimer>

#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "backoffice/finance/receivables/ui/form_duplicidade.h"
#include "backoffice/finance/receivables/ui/form_estorno_recebimento.h"
#include "backoffice/finance/receivables/ui/install_contas_forms.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_cliente_adiantamento.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/ui/form_registry.h"
#include "support/account_balances.h"
#include "support/widget_overlaps.h"

namespace tavil::test {
namespace {

class EstornoRecebimentoForms : public PostagemForms
{
protected:
    void SetUp() override
    {
        PostagemForms::SetUp();
        TestDatabase::instance().emptyTables({"TB_PDV_CTAREC_BAIXA"});
        for (const char *sql : {
                 "delete from TB_PLANO_CONTAS where ID_CTAPLA in (501, 502, 503)",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (501, "
                 "'3.02.01.01.001', 'JUROS RECEBIDOS', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (502, "
                 "'3.02.01.01.002', 'ACRESCIMOS RECEBIDOS', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (503, "
                 "'4.02.01.01.001', 'DESCONTOS CONCEDIDOS', 'A')",
             })
            exec(QString::fromUtf8(sql));
        parametro("CTA_JUROS_REC", "501");
        parametro("CTA_ACRESC_RECEBIDOS", "502");
        parametro("CTA_DESC_CONC", "503");
    }

    // Every chart account, bank account (sum of VALOR) and customer credit; zero balances left out.
    static QMap<QString, Currency> saldos()
    {
        QMap<QString, Currency> s;
        const auto le = [&s](const QString &prefixo, const QString &sql) {
            platform::db::Query q(conexao(), sql);
            for (q.open(); !q.eof(); q.next())
                if (!q.field(1).asCurrency().isZero())
                    s.insert(prefixo + q.field(0).asString().trimmed(), q.field(1).asCurrency());
        };
        le(QStringLiteral("plano "), QStringLiteral("select ID_CTAPLA, sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, "
                                                    "-VLR_MOVTO)) from TB_MOVDIARIO group by ID_CTAPLA"));
        le(QStringLiteral("banco "),
           QStringLiteral("select ID_CONTA, sum(VALOR) from TB_BANCO_CTA_MOVTO group by ID_CONTA"));
        le(QStringLiteral("credito "), QStringLiteral("select ID_CLIENTE, SALDO from V_CRED_CLI"));
        return s;
    }

    static std::string texto(const QMap<QString, Currency> &saldos)
    {
        QStringList s;
        for (auto i = saldos.cbegin(); i != saldos.cend(); ++i)
            s << i.key() + QLatin1Char('=') + i.value().toPlainString();
        return s.join(QStringLiteral("; ")).toStdString();
    }

    // Every balance that differs between the two snapshots, with its change.
    static std::string variacao(const QMap<QString, Currency> &antes, const QMap<QString, Currency> &depois)
    {
        QMap<QString, Currency> v;
        QStringList contas = antes.keys() + depois.keys();
        contas.removeDuplicates();
        for (const QString &conta : contas) {
            const Currency d = depois.value(conta) - antes.value(conta);
            if (!d.isZero())
                v.insert(conta, d);
        }
        return texto(v);
    }

    std::unique_ptr<TFormEstornoRecebimento> estorno()
    {
        auto f = std::make_unique<TFormEstornoRecebimento>(&conexao());
        f->idFuncionario = 1;
        EXPECT_TRUE(showActive(f.get()));
        return f;
    }

    static void procura(TFormEstornoRecebimento &f, const QString &documento)
    {
        f.EditDocumento->setFocus();
        f.EditDocumento->setText(documento);
        QTest::keyClick(f.EditDocumento, Qt::Key_Return);
    }

    static void referencia(int id, const char *ref)
    {
        exec(QStringLiteral("update TB_CONTA_RECEBER set INV_REFERENCIA = '%1' where ID_CTAREC = %2")
                 .arg(QString::fromLatin1(ref))
                 .arg(id));
    }
};

// The destination choice takes typing: its line edit follows the document in the keyboard's order, and the
// focus chain is linked both ways (every control's next names it as its previous), which the window's
// destruction walks to unlink each control: a broken link there reads a control already gone.
TEST_F(EstornoRecebimentoForms, TheDestinationChoiceTakesTypingAndTheFocusChainHoldsBothWays)
{
    auto f = estorno();
    ASSERT_TRUE(f->ComboBoxFormaPgto->isEditable());
    QLineEdit *linha = f->ComboBoxFormaPgto->lineEdit();
    ASSERT_NE(linha, nullptr);
    QStringList quebras;
    QWidget *w = f.get();
    int passos = 0;
    do {
        QWidget *proximo = w->nextInFocusChain();
        if (proximo->previousInFocusChain() != w)
            quebras << NomeWidget(w) + QStringLiteral(" -> ") + NomeWidget(proximo);
        w = proximo;
    } while (w != f.get() && ++passos < 200);
    EXPECT_EQ(w, f.get());
    EXPECT_EQ(quebras.join(QStringLiteral(", ")).toStdString(), "");
    // the first control after the document that takes the focus by Tab is the choice (or its line edit)
    const QWidget *depois = f->EditDocumento->nextInFocusChain();
    while (depois && depois != f.get() && !(depois->focusPolicy() & Qt::TabFocus))
        depois = depois->nextInFocusChain();
    EXPECT_TRUE(depois == linha || depois == f->ComboBoxFormaPgto) << NomeWidget(depois).toStdString();
}

// A receipt in cash, by bank, by PIX or with the store credit, with interest, addition, discount and a
// difference entry, posted by the receiving window and reversed by the reversal window: every balance is
// back to the snapshot, the receivable is open again and only the reversal's rows remain. A partial receipt
// moves the receivables account by what it settled (the discount with the money), the complement is what
// that account still holds and the origin is left as it was.
TEST_F(EstornoRecebimentoForms, EveryBalanceIsBackAfterAReceiptAndItsReversal)
{
    struct Caso
    {
        const char *nome;
        const char *forma;   // of the receipt
        const char *destino; // chosen in the reversal ("" keeps the one proposed)
        const char *juro, *acrescimo, *desconto, *recebido;
        const char *total; // typed total ("" the list's): a difference entry when it differs
        const char *proposto;
        bool parcial = false; // received in part: an open complement, deleted by the reversal
        const char *movido = ""; // every balance the receipt moved, as "conta=variação" ("" not compared)
    };
    const Caso casos[] = {
        {"dinheiro", "<Dinheiro/Cheque>", "", "0", "0", "0", "100", "", "<Dinheiro/Cheque>"},
        {"dinheiro com juros e acréscimo", "<Dinheiro/Cheque>", "", "5", "3", "0", "108", "",
         "<Dinheiro/Cheque>"},
        {"dinheiro com desconto", "<Dinheiro/Cheque>", "", "0", "0", "10", "90", "", "<Dinheiro/Cheque>"},
        {"dinheiro com diferença a mais", "<Dinheiro/Cheque>", "", "0", "0", "0", "100", "104",
         "<Dinheiro/Cheque>"},
        {"dinheiro com diferença a menos", "<Dinheiro/Cheque>", "", "0", "0", "0", "100", "97",
         "<Dinheiro/Cheque>"},
        {"banco", "BANCO DO POVO", "", "0", "0", "0", "100", "", "BANCO DO POVO"},
        {"banco com juros e diferença", "BANCO DO POVO", "", "4", "0", "0", "104", "106", "BANCO DO POVO"},
        {"pix", "<Pix> BANCO DO POVO", "", "0", "0", "5", "95", "", "BANCO DO POVO"},
        {"crédito do cliente", "<Adiantamento Cliente>", "<Adiantamento Cliente>", "0", "0", "0", "100", "",
         "<Dinheiro/Cheque>"},
        {"crédito do cliente com diferença", "<Adiantamento Cliente>", "<Adiantamento Cliente>", "0", "2",
         "0", "102", "105", "<Dinheiro/Cheque>"},
        {"parcial em dinheiro", "<Dinheiro/Cheque>", "", "0", "0", "0", "60", "", "<Dinheiro/Cheque>", true,
         "plano 120=-60.0000; plano 5=60.0000"},
        {"parcial com desconto", "<Dinheiro/Cheque>", "", "0", "0", "10", "50", "", "<Dinheiro/Cheque>", true,
         "plano 120=-60.0000; plano 5=50.0000; plano 503=10.0000"},
        {"parcial com acréscimo", "<Dinheiro/Cheque>", "", "0", "4", "0", "50", "", "<Dinheiro/Cheque>", true,
         "plano 120=-46.0000; plano 5=50.0000; plano 502=-4.0000"},
        {"parcial com juros", "<Dinheiro/Cheque>", "", "6", "0", "0", "50", "", "<Dinheiro/Cheque>", true,
         "plano 120=-44.0000; plano 5=50.0000; plano 501=-6.0000"},
        {"parcial no banco", "BANCO DO POVO", "", "0", "0", "0", "70", "", "BANCO DO POVO", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        limpa();
        TestDatabase::instance().emptyTables({"TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_CRED_CLI"});
        exec(QStringLiteral("insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, DATA) "
                            "values (gen_id(GEN_TB_CRED_CLI_ID, 1), 123, 500, 0, current_timestamp)"));
        const int id = receber("E-1", "100");
        if (caso.parcial)
            referencia(id, "VENDA000000000001");
        const QMap<QString, Currency> antes = saldos();
        {
            auto f = abre();
            documento(*f, "E-1");
            auto &linha = f->lista().contas();
            linha.edit();
            linha.fieldByName(QStringLiteral("VLR_JURO")).setAsCurrency(reais(caso.juro));
            linha.fieldByName(QStringLiteral("VLR_ACRESC")).setAsCurrency(reais(caso.acrescimo));
            linha.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(reais(caso.desconto));
            linha.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais(caso.recebido));
            linha.post();
            if (caso.parcial)
                hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
            QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
            if (*caso.total) {
                digita(f->KvDBEditTOTAL, QString::fromUtf8(caso.total));
                f->ComboBoxFormaPgto->setFocus();
                ASSERT_TRUE(f->PanelDiferenca->isEnabled());
                f->EditHistoricoDiferenca->setText(QStringLiteral("Diferença"));
            }
            forma(*f, QString::fromUtf8(caso.forma));
            processa(*f);
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        }
        ASSERT_NE(saldos(), antes);
        if (*caso.movido)
            EXPECT_EQ(variacao(antes, saldos()), caso.movido);
        if (caso.parcial) {
            // the complement is what the receivables account still holds of the 100,00
            const Currency resto = reais("100") + saldos().value(QStringLiteral("plano 120")) -
                                   antes.value(QStringLiteral("plano 120"));
            EXPECT_EQ(
                numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1' and "
                                      "ID_CTAREC <> %1 and VLR_CTAREC = %2")
                           .arg(id)
                           .arg(resto.toPlainString())),
                1)
                << resto.toPlainString().toStdString();
        }
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1'")),
                  caso.parcial ? 2 : 1);
        const int linhasDoRecebimento = numero(QStringLiteral("select count(*) from TB_MOVDIARIO"));

        auto e = estorno();
        hook->clear();
        procura(*e, QStringLiteral("E-1"));
        ASSERT_TRUE(e->BitBtnOK->isEnabled()) << hook->texts().join("|").toStdString();
        EXPECT_EQ(e->iID_CtaRec, id);
        EXPECT_EQ(e->EditNomeCliente->text(), QStringLiteral("MARIA DA SILVA"));
        EXPECT_EQ(e->ComboBoxFormaPgto->currentText(), QString::fromUtf8(caso.proposto));
        EXPECT_EQ(e->lblDiferenca->isVisible(), *caso.total != 0);
        if (*caso.destino)
            e->ComboBoxFormaPgto->setCurrentIndex(e->ComboBoxFormaPgto->findText(QString::fromUtf8(caso.destino)));
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(e->BitBtnOK, Qt::LeftButton);
        ASSERT_EQ(e->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        EXPECT_TRUE(hook->texts().contains("Dados gravados com sucesso."));
        if (*caso.total) {
            EXPECT_TRUE(hook->texts().first().startsWith("Deseja estornar R$ "))
                << hook->texts().first().toStdString();
        }

        EXPECT_EQ(texto(saldos()), texto(antes));
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 0);
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1'")), 1);
        EXPECT_EQ(numero(QStringLiteral("select count(*) from V_CONTAS_RECEBER where ID_CTAREC = %1 and "
                                        "coalesce(VLR_RECEBIDO, 0) = 0")
                             .arg(id)),
                  1);
        // the receipt's rows stay as history, the reversal adds its own
        EXPECT_GT(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), linhasDoRecebimento);
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11 and "
                                        "DESCRICAO starting with 'Conta receber estornada: E-1 - R$ '")),
                  1);

        // reversed once: a second reversal finds no settlement, says so and moves nothing
        const QMap<QString, Currency> estornado = saldos();
        contas::TDadosEstornoRecebimento outra;
        outra.idContaReceber = id;
        outra.documento = QStringLiteral("E-1");
        outra.destino = QString::fromUtf8(*caso.destino ? caso.destino : caso.proposto);
        outra.idContaBancaria = outra.destino == QLatin1String("BANCO DO POVO") ? 7 : 0;
        outra.idFuncionario = 1;
        hook->clear();
        EXPECT_FALSE(contas::EstornaRecebimento(conexao(), outra));
        EXPECT_FALSE(hook->texts().isEmpty());
        EXPECT_EQ(texto(saldos()), texto(estornado));
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'E-1'")), 1);
    }
}

// A sale's instalment received at the receiving window with interest and a discount, then the sale
// cancelled: the cancellation's undo of the receipt (the routine every cancellation calls) takes back the
// money, the interest and the discount as the reversal window does, so the cash, the interest and the
// discount accounts are where they were before the receipt; only the instalment leaves the receivables
// against the cancelled sales, and the customer owes nothing.
TEST_F(EstornoRecebimentoForms, TheSalesCancellationTakesBackTheInterestAndDiscountOfItsReceipts)
{
    exec(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA = 504"));
    exec(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (504, "
                        "'3.01.09.01.001', 'VENDAS CANCELADAS', 'A')"));
    parametro("CTA_VENDA_CANCELAMENTO", "504");
    const int id = receber("E-1", "100");
    referencia(id, "NFVENDA000123-01");
    const SaldosContas antes = FotografaSaldos(conexao());
    {
        auto f = abre();
        documento(*f, "E-1");
        auto &linha = f->lista().contas();
        linha.edit();
        linha.fieldByName(QStringLiteral("VLR_JURO")).setAsCurrency(reais("5"));
        linha.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(reais("3,33"));
        linha.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais("101,67"));
        linha.post();
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        forma(*f, QStringLiteral("<Dinheiro/Cheque>"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    const SaldosContas recebido = FotografaSaldos(conexao());
    ASSERT_EQ(recebido.plano(501) - antes.plano(501), -reais("5"));
    ASSERT_EQ(recebido.plano(503) - antes.plano(503), reais("3,33"));

    {
        platform::db::Transaction t(conexao());
        ASSERT_TRUE(shared::EstornaRecebimentosDaNota(t, QStringLiteral("NFVENDA000123"), false, true, 0))
            << shared::UltimoErroFinanceiro().toStdString();
        t.commit();
    }
    const SaldosContas cancelado = FotografaSaldos(conexao());
    SaldosContas esperado = antes;
    esperado.planos[120] -= reais("100");
    esperado.planos[504] += reais("100");
    esperado.receber = cancelado.receber;
    EXPECT_EQ(TextoDiferencas(esperado, cancelado), "");
    EXPECT_EQ(cancelado.receber.count(123) ? cancelado.receber.at(123) : Currency(), Currency());
}

// A receivable received with the customer's store credit, the credit paid in cash at the store-credit
// window first: the receipt spends the credit where the advance put it (the receivables account), no money
// comes in and no account moves; the reversal to the customer's credit gives it back the same way. Every
// balance compared, after the receipt and after its reversal.
TEST_F(EstornoRecebimentoForms, AReceiptWithStoreCreditSpendsItOnTheReceivablesAndItsReversalGivesItBack)
{
    TestDatabase::instance().emptyTables({"TB_CRED_CLI"});
    shared::AdiantamentoCliente adiantamento;
    adiantamento.idCliente = 123;
    adiantamento.cliente = QStringLiteral("MARIA DA SILVA");
    adiantamento.idConta = 0;
    adiantamento.valor = reais("40");
    adiantamento.obs = QStringLiteral("Adiantamento");
    ASSERT_GT(shared::GravaAdiantamentoCliente(conexao(), adiantamento), 0)
        << hook->texts().join("|").toStdString();
    const int id = receber("K-1", "40");
    const SaldosContas antes = FotografaSaldos(conexao());
    {
        auto f = lista({"K-1"}, nullptr);
        forma(*f, QStringLiteral("<Adiantamento Cliente>"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    SaldosContas esperado = antes;
    esperado.receber[123] -= reais("40");
    esperado.clientes[123] -= reais("40");
    EXPECT_EQ(TextoDiferencas(esperado, FotografaSaldos(conexao())), "");
    EXPECT_EQ(
        linhas(QStringLiteral("select M.ID_CTAPLA, M.TIP_MOVTO, M.VLR_MOVTO from TB_CTAREC_BAIXA B join "
                              "TB_MOVDIARIO M on M.ID_MOVTO = B.ID_MOVDIARIO_CRED where B.ID_CTAREC = %1")
                   .arg(id)),
        QStringList{"120 D 40"});

    auto e = estorno();
    procura(*e, QStringLiteral("K-1"));
    ASSERT_TRUE(e->BitBtnOK->isEnabled()) << hook->texts().join("|").toStdString();
    e->ComboBoxFormaPgto->setCurrentIndex(
        e->ComboBoxFormaPgto->findText(QStringLiteral("<Adiantamento Cliente>")));
    QTest::mouseClick(e->BitBtnOK, Qt::LeftButton);
    ASSERT_EQ(e->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_EQ(TextoDiferencas(antes, FotografaSaldos(conexao())), "");
}

// Two receivables received together with the customer's store credit: each is debited its own share of the
// credit, so reversing the first gives back only its 40,00 (on the credit ledger and on the receivables
// account) and reversing the second the rest; every balance compared after each step. A lot an earlier
// version stored with the whole debit on its last receivable gives back the same, the first's share taken
// from the last's debit.
TEST_F(EstornoRecebimentoForms, EachReceivableOfALotPaidWithStoreCreditGivesBackItsOwnShare)
{
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "gravado por uma versão anterior" : "gravado agora");
        TestDatabase::instance().emptyTables({"TB_CRED_CLI"});
        shared::AdiantamentoCliente adiantamento;
        adiantamento.idCliente = 123;
        adiantamento.cliente = QStringLiteral("MARIA DA SILVA");
        adiantamento.valor = reais("150");
        adiantamento.obs = QStringLiteral("Adiantamento");
        ASSERT_GT(shared::GravaAdiantamentoCliente(conexao(), adiantamento), 0)
            << hook->texts().join("|").toStdString();
        const char *primeira = anterior ? "N-1" : "L-1";
        const char *segunda = anterior ? "N-2" : "L-2";
        const int idPrimeira = receber(primeira, "40");
        const int idSegunda = receber(segunda, "60");
        const SaldosContas antes = FotografaSaldos(conexao());
        {
            auto f = lista({primeira, segunda}, nullptr);
            forma(*f, QStringLiteral("<Adiantamento Cliente>"));
            processa(*f);
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        }
        EXPECT_EQ(
            linhas(QStringLiteral("select ID_CTAREC, VLR_DEBITO from TB_CRED_CLI where VLR_DEBITO > 0 "
                                  "order by ID_CTAREC")),
            (QStringList{QStringLiteral("%1 40").arg(idPrimeira), QStringLiteral("%1 60").arg(idSegunda)}));
        if (anterior) {
            // the earlier version's form: one debit of the lot's total on its last receivable
            exec(QStringLiteral("delete from TB_CRED_CLI where ID_CTAREC = %1").arg(idPrimeira));
            exec(QStringLiteral("update TB_CRED_CLI set VLR_DEBITO = 100 where ID_CTAREC = %1")
                     .arg(idSegunda));
        }
        SaldosContas esperado = antes;
        esperado.receber[123] -= reais("100");
        esperado.clientes[123] -= reais("100");
        EXPECT_EQ(TextoDiferencas(esperado, FotografaSaldos(conexao())), "");

        const auto estorna = [this](const char *documento) {
            auto e = estorno();
            procura(*e, QString::fromLatin1(documento));
            ASSERT_TRUE(e->BitBtnOK->isEnabled()) << hook->texts().join("|").toStdString();
            e->ComboBoxFormaPgto->setCurrentIndex(
                e->ComboBoxFormaPgto->findText(QStringLiteral("<Adiantamento Cliente>")));
            QTest::mouseClick(e->BitBtnOK, Qt::LeftButton);
            ASSERT_EQ(e->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        };
        estorna(primeira);
        esperado = antes;
        esperado.receber[123] -= reais("60");
        esperado.clientes[123] -= reais("60");
        EXPECT_EQ(TextoDiferencas(esperado, FotografaSaldos(conexao())), "");
        estorna(segunda);
        EXPECT_EQ(TextoDiferencas(antes, FotografaSaldos(conexao())), "");
    }
}

// A receipt in cash reversed to the customer's advance: the money stays in the drawer and becomes the
// customer's store credit, held on the receivables account as the store-credit window's advance is; the
// receivable is owed again. The credit is then spent on the same receivable, and that receipt reversed.
TEST_F(EstornoRecebimentoForms, ACashReceiptReversedToTheAdvanceKeepsTheMoneyAsTheCustomersCredit)
{
    TestDatabase::instance().emptyTables({"TB_CRED_CLI"});
    const int id = receber("M-1", "50");
    const SaldosContas antes = FotografaSaldos(conexao());
    {
        auto f = lista({"M-1"}, nullptr);
        forma(*f, QStringLiteral("<Dinheiro/Cheque>"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    auto e = estorno();
    procura(*e, QStringLiteral("M-1"));
    ASSERT_TRUE(e->BitBtnOK->isEnabled()) << hook->texts().join("|").toStdString();
    e->ComboBoxFormaPgto->setCurrentIndex(
        e->ComboBoxFormaPgto->findText(QStringLiteral("<Adiantamento Cliente>")));
    QTest::mouseClick(e->BitBtnOK, Qt::LeftButton);
    ASSERT_EQ(e->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    SaldosContas esperado = antes;
    esperado.planos[5] += reais("50");
    esperado.planos[120] -= reais("50");
    esperado.clientes[123] += reais("50");
    EXPECT_EQ(TextoDiferencas(esperado, FotografaSaldos(conexao())), "");
    EXPECT_EQ(numero(QStringLiteral("select count(*) from V_CONTAS_RECEBER where ID_CTAREC = %1 and "
                                    "coalesce(VLR_RECEBIDO, 0) = 0")
                         .arg(id)),
              1);

    // the credit pays the receivable again: nothing is owed, neither by the customer nor to them
    {
        auto f = lista({"M-1"}, nullptr);
        forma(*f, QStringLiteral("<Adiantamento Cliente>"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    esperado.clientes[123] -= reais("50");
    esperado.receber[123] -= reais("50");
    EXPECT_EQ(TextoDiferencas(esperado, FotografaSaldos(conexao())), "");
}

// A partial receipt: its pair is counter-posted with the settlement and the open complement's rows before it
// is deleted; one stored by an earlier installation (pair not linked) keeps the pair and the complement's
// rows, which answer for each other, as before. Both bring every balance back.
TEST_F(EstornoRecebimentoForms, APartialReceiptStoredWithOrWithoutThePairLinkIsReversedExactly)
{
    for (const bool ligado : {true, false}) {
        SCOPED_TRACE(ligado ? "par ligado" : "par sem ligação");
        limpa();
        TestDatabase::instance().emptyTables({"TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_CRED_CLI"});
        const int id = receber("P-1", "100");
        referencia(id, "VENDA000000000002");
        const QMap<QString, Currency> antes = saldos();
        {
            auto f = abre();
            documento(*f, "P-1");
            auto &linha = f->lista().contas();
            linha.edit();
            linha.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais("60"));
            linha.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency());
            linha.post();
            hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
            QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
            processa(*f);
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        }
        const QString par = QStringLiteral("select L.ID_MOVTO from TB_CTAREC_BAIXA_MOVTO L join TB_MOVDIARIO M on "
                                           "M.ID_MOVTO = L.ID_MOVTO where M.HISTORICO = 'Estorno de pgto parcial "
                                           "P-1'");
        ASSERT_EQ(numero(QStringLiteral("select count(*) from (%1)").arg(par)), 2);
        if (!ligado)
            exec(QStringLiteral("delete from TB_CTAREC_BAIXA_MOVTO where ID_MOVTO in (%1)").arg(par));

        auto e = estorno();
        procura(*e, QStringLiteral("P-1"));
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(e->BitBtnOK, Qt::LeftButton);
        ASSERT_EQ(e->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();

        EXPECT_EQ(texto(saldos()), texto(antes));
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where DOCUMENTO = 'P-1'")), 1);
        const QStringList estornados =
            ligado ? QStringList{"Estorno doc.P-1 C 40", "Estorno Complemento doc. P-1 D 40",
                                 "Estorno Estorno de pgto parcial P-1 C 40",
                                 "Estorno Estorno de pgto parcial P-1 D 40"}
                   : QStringList{};
        EXPECT_EQ(linhas(QStringLiteral("select HISTORICO, TIP_MOVTO, VLR_MOVTO from TB_MOVDIARIO where HISTORICO "
                                        "in ('Estorno Estorno de pgto parcial P-1', 'Estorno doc.P-1', "
                                        "'Estorno Complemento doc. P-1') order by ID_MOVTO")),
                  estornados);
    }
}

// The bank path writes the bank movement the reversal names: -amount, kinds "D" and "P", with its daily
// "C" on the bank's chart account, linked.
TEST_F(EstornoRecebimentoForms, TheBankReversalTakesTheMoneyOutOfTheBankAccount)
{
    receber("E-2", "250");
    {
        auto f = lista({"E-2"}, nullptr);
        forma(*f, QStringLiteral("BANCO DO POVO"));
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted);
    }
    auto e = estorno();
    procura(*e, QStringLiteral("E-2"));
    QTest::mouseClick(e->BitBtnOK, Qt::LeftButton);
    ASSERT_EQ(e->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select B.VALOR, B.TIP_MOVTO, B.TIPO_LACTO, B.ID_CTA_DEST, B.HISTORICO, "
                                    "M.ID_CTAPLA, M.TIP_MOVTO, M.VLR_MOVTO from TB_BANCO_CTA_MOVTO B join "
                                    "TB_BANCO_MOVDIARIO L on L.ID_MOVBCO = B.ID_MOVBCO join TB_MOVDIARIO M on "
                                    "M.ID_MOVTO = L.ID_MOVTO where B.VALOR < 0")),
              QStringList{"-250 D P 120 Estorno recebimento E-2 130 C 250"});
}

// One exit per reversal, whichever program settled the receipt: the back office, the point of sale (which
// links its cash entry with the settlement, as a pre-dated-cheque sale is settled at once), a bank return
// (the acquirer's file recorded with the posting) and the card reconciliation. Every balance is back to the
// snapshot taken before the settlement when the reversal takes the money out where it came in; given back
// by the bank, the cash the till took keeps it and only the bank paid it out.
TEST_F(EstornoRecebimentoForms, OneExitPerReversalWhicheverProgramSettledTheReceipt)
{
    enum class Via { Retaguarda, PontoDeVenda, RetornoBancario, ConciliacaoCartao };
    struct Caso
    {
        const char *nome;
        Via via;
        const char *destino;
        const char *moveu = ""; // what moved from the snapshot after the reversal
    };
    const Caso casos[] = {
        {"retaguarda", Via::Retaguarda, "<Dinheiro/Cheque>"},
        {"ponto de venda, estorno para o caixa", Via::PontoDeVenda, "<Dinheiro/Cheque>"},
        {"ponto de venda, estorno para o banco", Via::PontoDeVenda, "BANCO DO POVO",
         "banco 7=-100.0000; plano 130=-100.0000; plano 5=100.0000"},
        {"retorno bancário", Via::RetornoBancario, "BANCO DO POVO"},
        {"conciliação de cartões", Via::ConciliacaoCartao, "BANCO DO POVO"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        limpa();
        TestDatabase::instance().emptyTables(
            {"TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_CTAREC_ARQUIVOS_IMPORTADOS"});
        exec(QStringLiteral("delete from TB_TEMP_MARCADO"));
        exec(QStringLiteral("delete from TB_CTAREC_CONCIL_ADM"));
        const int id = receber("U-1", "100");
        const QMap<QString, Currency> antes = saldos();
        switch (caso.via) {
        case Via::Retaguarda:
        case Via::RetornoBancario: {
            auto f = abre();
            if (caso.via == Via::RetornoBancario) {
                f->codigoImportacao = QStringLiteral("RET-0001");
                f->dataImportacao = QDate::currentDate();
                f->idPortadorImportacao = 1;
            }
            documento(*f, "U-1");
            QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
            forma(*f, QString::fromUtf8(caso.via == Via::Retaguarda ? "<Dinheiro/Cheque>" : "BANCO DO POVO"));
            processa(*f);
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
            break;
        }
        case Via::ConciliacaoCartao: {
            exec(QStringLiteral("insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values "
                                "(%1, 1, 52)")
                     .arg(id));
            exec(QStringLiteral(
                     "insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, VLR_PARCELA, VLR_LIQUIDO) values "
                     "(%1, 100, 100)")
                     .arg(id));
            auto f = std::make_unique<TFormReceberContas>(&conexao());
            f->idFuncionario = 1;
            f->pastaAdiados = pasta.path();
            f->iModulo = 52;
            f->bConcil_AdmCartao = true;
            f->bReceberComJuros = false;
            f->cTotal_Recebido = reais("100");
            f->dt_Baixa = QDate::currentDate();
            f->sConta_Bancaria = QStringLiteral("BANCO DO POVO");
            ASSERT_TRUE(showActive(f.get()));
            QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
            processa(*f);
            ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
            break;
        }
        case Via::PontoDeVenda: {
            // as the till settles a pre-dated-cheque sale: "T", with its receivables and cash entries linked
            const int baixa =
                numero(QStringLiteral("select gen_id(GEN_TB_CTAREC_BAIXA_ID, 1) from rdb$database"));
            exec(QStringLiteral(
                     "insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, VLR_DESC, "
                     "VLR_JURO, VLR_ACRESC, TIP_RECBTO, VLR_RENEG) values (%1, %2, current_date, 100, "
                     "0, 0, 0, 'T', 0)")
                     .arg(baixa)
                     .arg(id));
            platform::db::Transaction t(conexao());
            for (const auto &[plano, tipo] : {std::pair{120, "C"}, std::pair{5, "D"}}) {
                const int mov =
                    shared::InsereMovimentoDiario(conexao(), plano, QStringLiteral("10:00"),
                                                  platform::TDateTime::fromDate(QDate::currentDate()),
                                                  QStringLiteral("Baixa referente CFe 000101, caixa 001"),
                                                  QString::fromLatin1(tipo), reais("100"), -1, QString(), &t);
                ASSERT_GT(mov, 0);
                platform::db::Query q(
                    conexao(),
                    QStringLiteral("insert into TB_CTAREC_BAIXA_MOVTO (ID_MOVTO, ID_BAIXA) values "
                                   "(:M, :B)"),
                    &t);
                q.param(QStringLiteral("M")).setInteger(mov);
                q.param(QStringLiteral("B")).setInteger(baixa);
                q.execute();
            }
            t.commit();
            break;
        }
        }
        ASSERT_NE(texto(saldos()), texto(antes));

        contas::TDadosEstornoRecebimento d;
        d.idContaReceber = id;
        d.documento = QStringLiteral("U-1");
        d.destino = QString::fromUtf8(caso.destino);
        d.idContaBancaria = d.destino == QLatin1String("BANCO DO POVO") ? 7 : 0;
        d.idFuncionario = 1;
        hook->clear();
        ASSERT_TRUE(contas::EstornaRecebimento(conexao(), d)) << hook->texts().join("|").toStdString();
        EXPECT_EQ(variacao(antes, saldos()), caso.moveu);
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), 0);
    }
}

// Complements: a parent whose complement is received is refused; with the complement open, it is deleted
// with the reversal; an older complement while a newer one is received is refused.
TEST_F(EstornoRecebimentoForms, ComplementsAreCheckedAndOnlyOpenOnesDeleted)
{
    const int pai = receber("C-1", "100");
    referencia(pai, "VENDA000000000001");
    const auto recebeParte = [this](const char *doc, const char *valor) {
        auto f = abre();
        documento(*f, doc);
        auto &linha = f->lista().contas();
        linha.edit();
        linha.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais(valor));
        linha.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency());
        linha.post();
        hook->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    };
    recebeParte("C-1", "60");
    const int complemento =
        numero(QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where DOCUMENTO = 'C-1' and ID_CTAREC <> %1")
                   .arg(pai));
    ASSERT_GT(complemento, 0);
    EXPECT_EQ(le(QStringLiteral("select trim(INV_REFERENCIA) from TB_CONTA_RECEBER where ID_CTAREC = %1")
                        .arg(complemento)),
              QStringLiteral("VENDA000000000001A"));
    // the complement received too: the parent is refused
    {
        exec(QStringLiteral("update TB_CONTA_RECEBER set DOCUMENTO = 'C-1X' where ID_CTAREC = %1").arg(pai));
        recebeParte("C-1", "20"); // the complement, paid in part: a second complement "...B"
        exec(QStringLiteral("update TB_CONTA_RECEBER set DOCUMENTO = 'C-1' where ID_CTAREC = %1").arg(pai));
    }
    const auto contas = contas::ContasRecebidasDoDocumento(conexao(), QStringLiteral("C-1"));
    ASSERT_EQ(contas.size(), 2u);
    EXPECT_EQ(contas[1].idContaReceber, complemento);
    EXPECT_EQ(contas::RecusaEstornoRecebimento(conexao(), contas[0]),
              "Existem complementos recebidos desta conta. Os mesmos devem ser estornados anteriormente.");
    // the latest received complement may be reversed; with a later one received it may not
    EXPECT_TRUE(contas::RecusaEstornoRecebimento(conexao(), contas[1]).isEmpty());
    const int aberto = numero(QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where trim(INV_REFERENCIA) = "
                                             "'VENDA000000000001B'"));
    ASSERT_GT(aberto, 0);
    exec(QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) values "
                        "(gen_id(GEN_TB_CTAREC_BAIXA_ID, 1), %1, current_date, 20, 'T')")
             .arg(aberto));
    EXPECT_EQ(contas::RecusaEstornoRecebimento(conexao(), contas[1]),
              "Existem complementos posteriores recebidos desta conta.\rOs mesmos devem ser estornados "
              "anteriormente.");
    exec(QStringLiteral("delete from TB_CTAREC_BAIXA where ID_CTAREC = %1").arg(aberto));
    // reversing the complement deletes its open complement ("...B") in the same transaction
    contas::TDadosEstornoRecebimento d;
    d.idContaReceber = complemento;
    d.documento = QStringLiteral("C-1");
    d.destino = QStringLiteral("<Dinheiro/Cheque>");
    d.idFuncionario = 1;
    ASSERT_TRUE(contas::EstornaRecebimento(conexao(), d)) << hook->texts().join("|").toStdString();
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(aberto)), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CONTA_RECEBER where ID_CTAREC = %1").arg(complemento)),
              1);
    // now the parent passes the checks; its open complement (the one just reopened) is deleted with it
    const auto depois = contas::ContasRecebidasDoDocumento(conexao(), QStringLiteral("C-1"));
    ASSERT_EQ(depois.size(), 1u);
    EXPECT_TRUE(contas::RecusaEstornoRecebimento(conexao(), depois[0]).isEmpty());
    d.idContaReceber = pai;
    ASSERT_TRUE(contas::EstornaRecebimento(conexao(), d)) << hook->texts().join("|").toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where DOCUMENTO = 'C-1'")),
              QStringList{QString::number(pai)});
}

// Refusals of the search and of the reversal, each writing nothing.
TEST_F(EstornoRecebimentoForms, RefusalsShowTheirMessageAndWriteNothing)
{
    receber("N-1", "100");
    auto e = estorno();
    hook->clear();
    procura(*e, QStringLiteral("N-1"));
    EXPECT_EQ(hook->texts(), QStringList{"Esta conta não foi recebida, foi cancelada ou já foi estornada."});
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("N-1"));
    EXPECT_TRUE(e->EditDocumento->text().isEmpty());
    EXPECT_FALSE(e->BitBtnOK->isEnabled());
    // Esc in the document closes the window
    QTest::keyClick(e->EditDocumento, Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());

    // a sale's first instalment paid in cash, chosen from two receipts of the document: refused, nothing
    // shown of it
    exec(QStringLiteral("delete from TB_PARCELAMENTO where ID_PARCELA = 77"));
    exec(QStringLiteral("delete from TB_NFVENDA_FMAPAGTO_NFCE where ID_NUMPAG = 9001"));
    exec(QStringLiteral("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, STATUS) values (77, "
                        "'A VISTA', 1, 'A')"));
    exec(QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, ID_PARCELA) "
                        "values (9001, 900, 1, 77)"));
    const int a = receber("V-01", "50");
    receber("V-01", "50", 124);
    exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (900, %1)").arg(a));
    exec(QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) "
                        "select gen_id(GEN_TB_CTAREC_BAIXA_ID, 1), ID_CTAREC, current_date, 50, 'T' from "
                        "TB_CONTA_RECEBER where DOCUMENTO = 'V-01'"));
    const int baixas = numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA"));
    auto v = estorno();
    int oferecidas = 0;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<backoffice::TFormDuplicidade *>(QApplication::activeModalWidget());
        if (!d)
            return;
        oferecidas = d->DBGridContas->rowCount();
        for (int r = 0; r < d->DBGridContas->rowCount(); ++r)
            for (int c = 0; c < d->DBGridContas->columnCount(); ++c)
                if (d->DBGridContas->item(r, c) &&
                    d->DBGridContas->item(r, c)->text() == QStringLiteral("MARIA DA SILVA"))
                    d->DBGridContas->setCurrentCell(r, 0);
        QTest::keyClick(d->DBGridContas, Qt::Key_Return);
    });
    hook->clear();
    procura(*v, QStringLiteral("V-01"));
    EXPECT_EQ(oferecidas, 2);
    EXPECT_EQ(hook->texts(), QStringList{"Não é permitido estornar um lançamento à vista."});
    EXPECT_FALSE(v->BitBtnOK->isEnabled());
    // nothing written by a refused search
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")), baixas);
}

// Two stations reversing one receivable: the second waits for the first, then finds no settlement and
// writes nothing.
TEST_F(EstornoRecebimentoForms, TheSecondStationFindsNoSettlementAndWritesNothing)
{
    const int id = receber("S-1", "100");
    {
        auto f = lista({"S-1"}, nullptr);
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted);
    }
    auto e = estorno();
    procura(*e, QStringLiteral("S-1"));
    ASSERT_TRUE(e->BitBtnOK->isEnabled());
    // another station reverses it first
    contas::TDadosEstornoRecebimento d;
    d.idContaReceber = id;
    d.documento = QStringLiteral("S-1");
    d.destino = QStringLiteral("<Dinheiro/Cheque>");
    d.idFuncionario = 2;
    auto outra = TestDatabase::instance().connect();
    ASSERT_TRUE(contas::EstornaRecebimento(*outra, d));
    const int linhasAntes = numero(QStringLiteral("select count(*) from TB_MOVDIARIO"));
    hook->clear();
    QTest::mouseClick(e->BitBtnOK, Qt::LeftButton);
    EXPECT_NE(e->result(), QDialog::Accepted);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(hook->texts(), QStringList{"Não foi possível gravar os dados.\r\nNão encontramos o registro de "
                                         "baixa.\r\nOutro usuário já pode ter realizado o estorno."});
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), linhasAntes);
    saveScreenshot(e.get(), QStringLiteral("TFormEstornoRecebimento"));
}

// The browse's reversal actions: installed by name, and under SENHA_ESTORNOS_CONTAS "1" only a supervisor's
// release opens them.
TEST_F(EstornoRecebimentoForms, TheBrowseActionsAreInstalledAndGuardedByTheSupervisorPassword)
{
    InstalaFormulariosContas();
    for (const char *nome : {"TFormEstornoRecebimento", "EstornoRecebimentoClick"})
        EXPECT_TRUE(shared::FormularioInstalado(QString::fromLatin1(nome))) << nome;
    struct Caso
    {
        const char *senha;
        int supervisor; // -1 no prompt given, 0 refuses, 1 releases
        bool liberado;
        int perguntas;
    };
    for (const Caso caso : {Caso{"0", 0, true, 0}, Caso{"", -1, true, 0}, Caso{"1", 1, true, 1},
                            Caso{"1", 0, false, 1}, Caso{"1", -1, false, 0}}) {
        SCOPED_TRACE(std::string(caso.senha) + " " + std::to_string(caso.supervisor));
        parametro("SENHA_ESTORNOS_CONTAS", caso.senha);
        int perguntas = 0;
        std::function<bool()> supervisor;
        if (caso.supervisor >= 0)
            supervisor = [&] {
                ++perguntas;
                return caso.supervisor == 1;
            };
        EXPECT_EQ(shared::estorno::EstornoLiberado(conexao(), supervisor), caso.liberado);
        EXPECT_EQ(perguntas, caso.perguntas);
    }
    parametro("SENHA_ESTORNOS_CONTAS", "0");
}

} // namespace
} // namespace tavil::test
