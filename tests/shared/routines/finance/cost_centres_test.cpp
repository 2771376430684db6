// The cost-centre split: its rules on plain rows over the test database's accounts and centres, and the
// dialog driven offscreen (its screenshot goes to <build>/screenshots).
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/finance/cost_centres.h"
#include "shared/routines/finance/ui/centro_custos_form.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::Currency;

namespace {

// Reads an amount with a decimal comma, such as "33,3333". A text that does not parse marks the
// test as failed without stopping it, so the caller still gets an amount back.
Currency C(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c));
    return c;
}

// The mask sets how much a comparison can see: 33.3334 reads "33,33" under the default and
// "33,3334" under ",0.0000". The tests therefore compare shares with four places and values with
// two.
QString T(Currency c, const char *mascara = ",0.00")
{
    return platform::FormatFloat(QString::fromLatin1(mascara), c);
}

platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

void Executa(const QString &sql)
{
    Conexao().executeImmediate(sql);
}

class CentroCustosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Widgets need a QApplication, and a process may hold just one, so an existing one is
        // reused. argc and argv are static because QApplication keeps referring to them for as
        // long as it lives.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_cost_centres";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_PLANO_CONTAS_CC"), QStringLiteral("TB_CENTRO_CUSTOS")});
        // Just the three accounts inserted below are deleted, so other accounts in the table stay
        // and the fixed keys can be inserted again before the next test.
        Executa(QStringLiteral("delete from TB_PLANO_CONTAS where ID_CTAPLA in (5, 6, 7)"));
        Executa(
            QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (5, '2.1', "
                           "'MERCADORIAS')"));
        Executa(
            QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (6, '2.2', "
                           "'FRETES')"));
        Executa(
            QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (7, '2.3', "
                           "'SEM CENTROS')"));
        // Keys run from 1 (ADMINISTRATIVO) to 5 (VENDAS). Centres 4 and 5 are linked to no account
        // below, which gives the tests centres that exist but do not belong.
        const char *centros[] = {"ADMINISTRATIVO", "COMERCIAL", "LOGISTICA", "OBRAS", "VENDAS"};
        for (int i = 0; i < 5; ++i)
            Executa(
                QStringLiteral("insert into TB_CENTRO_CUSTOS (ID_CC, CODIGO, DESCRICAO) values (%1, '%1', "
                               "'%2')")
                    .arg(i + 1)
                    .arg(QString::fromLatin1(centros[i])));
        // Account 5 gets three centres, account 6 gets one and account 7 none. The counts, equal
        // shares and refusals expected in the tests all rest on this layout.
        for (int cc : {1, 2, 3})
            Executa(
                QStringLiteral("insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (5, %1)").arg(cc));
        Executa(QStringLiteral("insert into TB_PLANO_CONTAS_CC (ID_CTAPLA, ID_CC) values (6, 2)"));
        hook = test::RecordingMessageHook::install();
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    // The routine and the dialog work on this very list, so a test can read their result here or
    // replace the rows behind their back. It must outlive the objects built on it.
    TRateioCentroCustos rateio;
};

// One call to Adiciona. The cases fill in either the share or the value and leave the other at
// "0", and the routine is expected to work out the missing one.
struct Adicao
{
    int idCC;
    const char *percentual, *valor;
};
struct CasoRateio
{
    const char *total;
    std::vector<Adicao> adicoes;
    QStringList percentuais, valores;
    QString recusa; // the last addition's message (empty: all taken)
};

TEST_F(CentroCustosTest, AddingCentresByShareOrValue)
{
    // In the first case 33.3334 % of 100.00 would show as 33,33, yet 33,34 is expected: the row
    // that completes 100 % takes what is left, 100.00 - 33.33 - 33.33. In the last case 100 + 1
    // would also exceed the sum, but the message for a split already complete comes first.
    const CasoRateio casos[] = {
        {"100,00",
         {{1, "33,3333", "0"}, {2, "33,3333", "0"}, {3, "33,3334", "0"}},
         {"33,3333", "33,3333", "33,3334"},
         {"33,33", "33,33", "33,34"},
         {}},
        {"10,00", {{1, "50", "0"}, {2, "50", "0"}}, {"50,0000", "50,0000"}, {"5,00", "5,00"}, {}},
        {"100,00", {{1, "0", "25,00"}, {2, "75", "0"}}, {"25,0000", "75,0000"}, {"25,00", "75,00"}, {}},
        {"100,00",
         {{1, "50", "0"}, {2, "60", "0"}},
         {"50,0000"},
         {"50,00"},
         QStringLiteral("A soma dos percentuais deve ser 100%.")},
        {"100,00",
         {{1, "50", "0"}, {2, "0", "60,00"}},
         {"50,0000"},
         {"50,00"},
         QStringLiteral("A soma dos valores deve ser 100,00.")},
        {"100,00",
         {{1, "50", "0"}, {1, "10", "0"}},
         {"50,0000"},
         {"50,00"},
         QStringLiteral("Centro de custos já incluído.")},
        {"100,00", {{0, "10", "0"}}, {}, {}, QStringLiteral("Selecione um centro de custos.")},
        {"100,00", {{1, "0", "0"}}, {}, {}, QStringLiteral("Informe um percentual.")},
        {"100,00",
         {{1, "100", "0"}, {2, "1", "0"}},
         {"100,0000"},
         {"100,00"},
         QStringLiteral("Já atingiu 100%, não é permitido lançar mais centro de custos.")},
    };
    for (const CasoRateio &c : casos) {
        SCOPED_TRACE(c.adicoes.size());
        // All cases share the fixture's list and message hook, so both are emptied before the next
        // routine is built; otherwise rows and messages of the previous case would be counted
        // again.
        rateio.clear();
        hook->clear();
        // No item list and a plain account key select the mode with one account for the whole
        // total, here account 5 with its three centres.
        TCentroCustosRateio r(Conexao(), rateio, nullptr, C(c.total), 5);
        EXPECT_EQ(r.QtdCentroCustos(), 3);
        EXPECT_FALSE(r.PlanoDeContaPorItem());
        r.FormShow();
        for (const Adicao &a : c.adicoes)
            r.Adiciona(a.idCC, C(a.percentual), C(a.valor));
        QStringList percentuais, valores;
        for (const TCentroCustoRateio &l : rateio) {
            percentuais << T(l.percentual, ",0.0000");
            valores << T(l.valor);
        }
        EXPECT_EQ(percentuais, c.percentuais);
        EXPECT_EQ(valores, c.valores);
        // The whole list is compared, so an addition that was taken must also have been silent,
        // and a refusal must have spoken exactly once.
        EXPECT_EQ(hook->texts(), c.recusa.isEmpty() ? QStringList() : QStringList{c.recusa});
    }
}

TEST_F(CentroCustosTest, OkNeedsAHundredPercent)
{
    TCentroCustosRateio r(Conexao(), rateio, nullptr, C("100,00"), 5);
    // 99.99 % is still short, so confirming is refused with a message. The 0.01 % added next to
    // another centre closes the split exactly.
    r.Adiciona(1, C("99,99"), {});
    EXPECT_FALSE(r.Confirma());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("A soma dos percentuais dos centro de custos deve ser 100%.")});
    r.Adiciona(2, C("0,01"), {});
    EXPECT_TRUE(r.Confirma());
    EXPECT_TRUE(r.ValoresOk());
    // Cancelling empties the caller's list even after a successful confirmation.
    r.Cancela();
    EXPECT_TRUE(rateio.empty());
}

TEST_F(CentroCustosTest, EqualSharesWithTheRestOnTheLast)
{
    TCentroCustosRateio r(Conexao(), rateio, nullptr, C("100,00"), 5);
    // Starting from an empty list, this brings in the account's three centres. 100 / 3 is cut to
    // 33.3333, and the missing 0.0001 goes to the last one. The values are worked out afterwards
    // from these shares, with the odd cent again on the last.
    r.CalcularPercentuais(true);
    r.CalcularValores(TCalculoValores::tcvlr_Todos);
    QStringList p, v;
    for (const auto &l : rateio) {
        p << T(l.percentual, ",0.0000");
        v << T(l.valor);
    }
    EXPECT_EQ(p, (QStringList{"33,3333", "33,3333", "33,3334"}));
    EXPECT_EQ(v, (QStringList{"33,33", "33,33", "33,34"}));
}

TEST_F(CentroCustosTest, CentresOutsideTheAccountAreNamed)
{
    TCentroCustosRateio r(Conexao(), rateio, nullptr, C("100,00"), 5);
    // The rows are put in directly, since this check looks at the links between centres and
    // account and not at how a row was added. Centre 1 is linked to account 5 and centre 4 is not.
    rateio = {{1, QStringLiteral("ADMINISTRATIVO"), Currency(50), Currency(50)},
              {4, QStringLiteral("OBRAS"), Currency(50), Currency(50)}};
    EXPECT_FALSE(r.Valida_PlanoContas());
    // A row with no share and no value is checked as well. Two strangers switch the message to its
    // plural form.
    rateio.push_back({5, QStringLiteral("VENDAS"), Currency(), Currency()});
    EXPECT_FALSE(r.Valida_PlanoContas());
    EXPECT_EQ(
        hook->texts(),
        (QStringList{QStringLiteral("O Centro de Custos OBRAS não está vinculado ao Plano de Contas "
                                    "selecionado.\r\nVerifique o Plano de Contas e o Centro de Custos "
                                    "informado."),
                     QStringLiteral("Os Centros de Custos OBRAS e VENDAS não estão vinculados ao Plano de "
                                    "Contas selecionado.\r\nVerifique o Plano de Contas e os Centros de "
                                    "Custos informados.")}));
    // Three names show the joining rule: commas first, then "e" before the last. The 35 characters
    // end inside the word "estão", enough to cover the names and the plural.
    EXPECT_EQ(
        MensagemCentrosForaDoPlano({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}).left(35),
        QStringLiteral("Os Centros de Custos A, B e C não e"));
    rateio.erase(rateio.begin() + 1, rateio.end());
    EXPECT_TRUE(r.Valida_PlanoContas());
}

TEST_F(CentroCustosTest, PerItemAccountsCloseApart)
{
    // Two items share account 5, so the three items become two account rows: 60 + 10 = 70 for
    // account 5 and 30 for account 6. The account argument is 0 because each item brings its own.
    const std::vector<TItemCentroCustos> itens{{5, C("60,00")}, {6, C("30,00")}, {5, C("10,00")}};
    TCentroCustosRateio r(Conexao(), rateio, &itens, C("100,00"), 0);
    ASSERT_TRUE(r.PlanoDeContaPorItem());
    ASSERT_EQ(r.CDSPlanoContaItens.size(), 2u);
    EXPECT_EQ(r.CDSPlanoContaItens[0].descricao, QStringLiteral("MERCADORIAS"));
    EXPECT_EQ(r.CDSPlanoContaItens[0].valor, Currency(70));
    EXPECT_TRUE(r.VerificarTodosItensTemPlanoConta());
    EXPECT_TRUE(r.ValidarSePlanoContaItensTemCC());
    r.CalcularPercentuaisItens();
    r.CalcularValoresItens();
    // Three centres of account 5 plus one of account 6. Rows of both accounts live in the same
    // list, and each account must reach 100 % by itself.
    EXPECT_EQ(rateio.size(), 4u);
    EXPECT_TRUE(r.ValidarPercentuaisItens(true));
    EXPECT_TRUE(r.ValoresOkItens());
    r.FormShow();
    // Showing the form puts the first account in view, so TOTAL is that account's 70 and not the
    // document's 100. Choosing another account changes both TOTAL and the rows in view.
    EXPECT_EQ(r.TOTAL, Currency(70));
    EXPECT_EQ(r.EmVista().size(), 3u);
    r.SelecionaPlanoItens(1);
    EXPECT_EQ(r.TOTAL, Currency(30));
    ASSERT_EQ(r.EmVista().size(), 1u);
    // the freight account's only centre at 90 %: that account is named
    rateio[std::size_t(r.EmVista()[0])].percentual = Currency(90);
    rateio[std::size_t(r.EmVista()[0])].valor = Currency(27);
    EXPECT_FALSE(r.Confirma());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "Os percentuais do plano de contas \"FRETES\" não fecharam 100%, verifique.")});
    // an item without an account, and an account without centres
    const std::vector<TItemCentroCustos> mistos{{5, C("60,00")}, {0, C("40,00")}};
    TRateioCentroCustos outro;
    EXPECT_FALSE(
        TCentroCustosRateio(Conexao(), outro, &mistos, C("100,00"), 0).VerificarTodosItensTemPlanoConta());
    const std::vector<TItemCentroCustos> semCentros{{5, C("60,00")}, {7, C("40,00")}};
    TCentroCustosRateio s(Conexao(), outro, &semCentros, C("100,00"), 0);
    EXPECT_FALSE(s.ValidarSePlanoContaItensTemCC());
    // The failed check leaves planoItensAtual on the offending account, so the caller can show the
    // user which one lacks centres.
    EXPECT_EQ(s.CDSPlanoContaItens[std::size_t(s.planoItensAtual)].descricao, QStringLiteral("SEM CENTROS"));
}

// sendEvent delivers straight to the widget and returns after it has been handled, so the effect
// can be checked on the next line and the event may live on the stack.
void Tecla(QWidget *w, int tecla, const QString &texto = {}, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QKeyEvent e(QEvent::KeyPress, tecla, mod, texto);
    QApplication::sendEvent(w, &e);
}

TEST_F(CentroCustosTest, TheDialogFromTheKeyboard)
{
    TFNFCompraCentroCustos f(nullptr, Conexao(), rateio, nullptr, C("100,00"), 5);
    f.show();
    QApplication::processEvents();
    // The combo offers the three centres linked to account 5, not all five, and carries each key
    // as item data.
    EXPECT_EQ(f.cbCC->count(), 3);
    EXPECT_EQ(f.cbCC->itemData(1).toInt(), 2);
    EXPECT_EQ(f.cbCC->itemText(1), QStringLiteral("COMERCIAL"));
    // Enter on an empty share or value neither adds nor leaves the field
    for (QLineEdit *campo : {f.edtPercentual, f.edtValor}) {
        campo->setFocus();
        Tecla(campo, Qt::Key_Return);
        // The window is asked for its focus widget, which it remembers even when it is not the
        // active window, as can happen offscreen.
        EXPECT_EQ(f.focusWidget(), campo);
    }
    EXPECT_EQ(f.grdCC->rowCount(), 0);
    EXPECT_TRUE(hook->texts().isEmpty());
    QTest::keyClicks(f.edtPercentual, QStringLiteral("50"));
    Tecla(f.edtPercentual, Qt::Key_Return);
    EXPECT_EQ(f.grdCC->rowCount(), 1);
    // After an addition the combo moves on to the next centre. The test relies on it: it adds
    // three rows without touching the combo, and a repeated centre would be refused.
    EXPECT_EQ(f.cbCC->currentIndex(), 1);
    QTest::keyClicks(f.edtValor, QStringLiteral("30,00"));
    Tecla(f.edtValor, Qt::Key_Return);
    QTest::keyClicks(f.edtPercentual, QStringLiteral("20"));
    f.btnAdicionar->click();
    ASSERT_EQ(f.grdCC->rowCount(), 3);
    // Column 1 holds the share and column 2 the value. The 30,00 typed as a value became 30 %, and
    // the 20 typed as a share became 20,00, which also shows that the earlier "50" had left the
    // field.
    EXPECT_EQ(f.grdCC->item(1, 1)->text(), QStringLiteral("30,0000"));
    EXPECT_EQ(f.grdCC->item(2, 2)->text(), QStringLiteral("20,00"));
    // Saving an image does not create folders, so the path is made first; mkpath also succeeds
    // when it already exists.
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    EXPECT_TRUE(f.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFNFCompraCentroCustos.png")));
    // Ctrl+Delete keeps the row, Delete removes it
    f.grdCC->setCurrentCell(2, 0);
    Tecla(f.grdCC, Qt::Key_Delete, {}, Qt::ControlModifier);
    EXPECT_EQ(rateio.size(), 3u);
    Tecla(f.grdCC, Qt::Key_Delete);
    EXPECT_EQ(rateio.size(), 2u);
    // Deleting the 20 % row left 50 + 30 = 80 %, so OK must refuse and keep the dialog open with
    // the rows in place.
    f.btnOK->click();
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("A soma dos percentuais dos centro de custos deve ser 100%.")});
    EXPECT_TRUE(f.isVisible());
    f.btnCancelar->click();
    EXPECT_TRUE(rateio.empty());
    EXPECT_EQ(f.result(), QDialog::Rejected);
}

} // namespace
