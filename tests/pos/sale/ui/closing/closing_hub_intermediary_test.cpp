/*
 * Drives the marketplace intermediary choice from the closing hub's button, through the
 * intermediary dialog and into the registration form, and back again. The tests hand
 * abreMarketplace two callbacks, one acting on the dialog and one on the registration, and the
 * fixture's dialog hook picks between them by the type of the window that opens. The registration
 * opens from inside the dialog, so its callback runs nested within the other's click on
 * btnCadastro. Once the hub is left without paying, the tests compare the intermediary table with
 * the header of the sale that is still open.
 */
#include "closing_hub_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "shared/routines/registrations/intermediaries.h"
#include "shared/routines/registrations/ui/intermediary_dialog.h"
#include "shared/routines/registrations/ui/intermediary_registration.h"
#include "shared/routines/ui/form_registry.h"

using namespace hub_teste;
using tavil::shared::TFormCadIntermediador;
using tavil::shared::TFormNFeIntermediador;

namespace {

// The closing's "Intermediador/Marketplace" and, from its "Novo/Alterar cadastro", the intermediaries'
// registration of the form registry: what is stored there is chosen back in the closing.
class IntermediadorNoFechamento : public FechamentoNaTela
{
protected:
    void SetUp() override
    {
        FechamentoNaTela::SetUp();
        tavil::shared::InstalaCadastroIntermediador();
        // "Update or insert ... matching" makes the set-up repeatable: a customer left by an
        // earlier test is overwritten instead of clashing on its ID.
        executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values "
                               "(9301, 'ENTREGAS RAPIDAS LTDA', 'A') matching (ID_CLIENTE)"));
        executa(QStringLiteral("update or insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values "
                               "(9301, '11.222.333/0001-81') matching (ID_CLIENTE)"));
        executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values "
                               "(9302, 'MERCADO DIGITAL S.A.', 'A') matching (ID_CLIENTE)"));
        executa(QStringLiteral("update or insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values "
                               "(9302, '33.444.555/0001-81') matching (ID_CLIENTE)"));
        // A row kept from an earlier test would show up in intermediadores() and spoil the exact
        // lists compared below, above all the empty one expected after cancelling.
        executa(QStringLiteral("delete from TB_INTERMED_MKTPLACE where ID_CLIENTE in (9301, 9302)"));
    }

    // Gives the stored rows as "customer:user", for instance "9301:loja-centro". They are sorted
    // by customer so that a comparison does not depend on storage order; no row gives an empty
    // list.
    QStringList intermediadores()
    {
        tavil::platform::db::Query q(conexao());
        q.setSql(QStringLiteral("select ID_CLIENTE, IDENT_USUARIO from TB_INTERMED_MKTPLACE "
                                "where ID_CLIENTE in (9301, 9302) order by ID_CLIENTE"));
        q.open();
        QStringList linhas;
        for (; !q.eof(); q.next())
            linhas << QStringLiteral("%1:%2")
                          .arg(q.field(QStringLiteral("ID_CLIENTE")).asInteger())
                          .arg(q.field(QStringLiteral("IDENT_USUARIO")).asString());
        return linhas;
    }
    // Finds the stored ID by customer, because the tests cannot know it beforehand. Without a row
    // it gives 0, which is also what the header holds when no intermediary was chosen.
    int idDe(int idCliente)
    {
        tavil::platform::db::Query q(conexao());
        q.setSql(QStringLiteral("select ID_INTERMED from TB_INTERMED_MKTPLACE where ID_CLIENTE = %1")
                     .arg(idCliente));
        q.open();
        return q.eof() ? 0 : q.field(QStringLiteral("ID_INTERMED")).asInteger();
    }

    // A name that is not found is reported as a failure carrying that name and comes back as null;
    // the check itself does not end the test.
    static QPushButton *botao(QWidget &janela, const char *nome)
    {
        auto *b = janela.findChild<QPushButton *>(QLatin1String(nome));
        EXPECT_TRUE(b) << nome;
        return b;
    }
    // Selecting all makes the typed text replace the old one, and Tab leaves the field, which is
    // when a typed "9301" turns into the customer's name. Pending events are processed so that the
    // caller can check at once.
    static void digita(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The closing opened, "&Marketplace" clicked; the intermediary dialog goes to `noDialogo`, the
    // registration to `noCadastro`; the closing is left without paying.
    void abreMarketplace(std::function<void(TFormNFeIntermediador &)> noDialogo,
                         std::function<void(TFormCadIntermediador &)> noCadastro)
    {
        // The sale comes first, then both hooks, and f3() last, since it opens the hub that runs
        // them. The hooks capture this method's parameters by reference, so they must not run
        // after it returns.
        vendaDe19();
        dialogo = [&](QDialog &d) {
            d.show();
            d.activateWindow();
            QApplication::setActiveWindow(&d);
            QApplication::processEvents();
            // The same hook serves both windows. The registration is counted before its callback
            // runs, so a test can tell that it opened exactly once.
            if (auto *c = dynamic_cast<TFormCadIntermediador *>(&d)) {
                ++cadastros;
                noCadastro(*c);
            } else if (auto *m = dynamic_cast<TFormNFeIntermediador *>(&d)) {
                noDialogo(*m);
            }
            // The hook shows the dialog itself, so the result is whatever the clicks made in the
            // callback left; a callback has to end by accepting or cancelling its window.
            return d.result();
        };
        acao = [&](TFormFechamentoPagamento &h) {
            ASSERT_TRUE(h.bitBtnMarketplace->isEnabled());
            QTest::mouseClick(h.bitBtnMarketplace, Qt::LeftButton);
            h.reject();
        };
        f3();
    }
    QString indicador() { return gravacao().Aberta.cabecalho.indicadorIntermediador; }
    int idIntermed() { return gravacao().Aberta.cabecalho.idIntermediador; }

    // Each test gets a fixture object of its own, so the count starts at zero every time.
    int cadastros = 0;
};

TEST_F(IntermediadorNoFechamento, ANewIntermediaryIsRegisteredAndChosen)
{
    abreMarketplace(
        [&](TFormNFeIntermediador &m) {
            EXPECT_FALSE(m.grpIntermediador->isEnabled());
            m.cbxInd_Intermed->setCurrentIndex(1);
            // ASSERT leaves just this callback, not the test: the checks after abreMarketplace
            // still run.
            ASSERT_TRUE(m.btnCadastro->isEnabled());
            // The click returns only after the registration callback has finished, so the lines
            // below already see what was registered.
            QTest::mouseClick(m.btnCadastro, Qt::LeftButton);
            // back from the registration with the new one chosen
            EXPECT_EQ(m.cbxInd_Intermed->currentIndex(), 1);
            EXPECT_EQ(m.edtCliente->text(), QStringLiteral("ENTREGAS RAPIDAS LTDA"));
            EXPECT_EQ(m.edtUsuario->text(), QStringLiteral("loja-centro"));
            QTest::mouseClick(m.btngravar, Qt::LeftButton);
        },
        [&](TFormCadIntermediador &c) {
            QTest::mouseClick(botao(c, "BitBtnIncluir"), Qt::LeftButton);
            digita(c.edtCliente, QStringLiteral("9301"));
            EXPECT_EQ(c.edtCliente->text(), QStringLiteral("ENTREGAS RAPIDAS LTDA"));
            digita(c.edtUsuario, QStringLiteral("loja-centro"));
            // Two confirmations, in this order: the record's own OK, then the OK of the
            // registration as a whole, which returns to the dialog.
            QTest::mouseClick(botao(c, "BitBtnOKFicha"), Qt::LeftButton);
            QTest::mouseClick(botao(c, "BitBtnOK"), Qt::LeftButton);
        });
    EXPECT_EQ(cadastros, 1);
    EXPECT_EQ(intermediadores(), QStringList{QStringLiteral("9301:loja-centro")});
    EXPECT_EQ(indicador(), QStringLiteral("1"));
    EXPECT_EQ(idIntermed(), idDe(9301));
}

TEST_F(IntermediadorNoFechamento, AnExistingIntermediaryIsChangedAndChosen)
{
    // The row exists before the hub opens, and its returned ID serves twice: to find the record in
    // the registration and to check the header at the end.
    const int existente = tavil::shared::Gravar_Intermediador(conexao(), 0, 9302, QStringLiteral("mercado"));
    abreMarketplace(
        [&](TFormNFeIntermediador &m) {
            m.cbxInd_Intermed->setCurrentIndex(1);
            QTest::mouseClick(m.btnCadastro, Qt::LeftButton);
            EXPECT_EQ(m.edtCliente->text(), QStringLiteral("MERCADO DIGITAL S.A."));
            EXPECT_EQ(m.edtUsuario->text(), QStringLiteral("mercado-oficial"));
            QTest::mouseClick(m.btngravar, Qt::LeftButton);
        },
        [&](TFormCadIntermediador &c) {
            // The change button works on the current record, so the dataset has to stand on the
            // existing row first.
            ASSERT_TRUE(c.cdsCadastro.locate(QStringLiteral("CODIGO"), existente));
            QTest::mouseClick(botao(c, "BitBtnAlterar"), Qt::LeftButton);
            EXPECT_EQ(c.edtCliente->text(), QStringLiteral("MERCADO DIGITAL S.A."));
            digita(c.edtUsuario, QStringLiteral("mercado-oficial"));
            QTest::mouseClick(botao(c, "BitBtnOKFicha"), Qt::LeftButton);
            QTest::mouseClick(botao(c, "BitBtnOK"), Qt::LeftButton);
        });
    // A single row with the new user shows that the record was changed in place and no second one
    // was added.
    EXPECT_EQ(intermediadores(), QStringList{QStringLiteral("9302:mercado-oficial")});
    EXPECT_EQ(indicador(), QStringLiteral("1"));
    EXPECT_EQ(idIntermed(), existente);
}

TEST_F(IntermediadorNoFechamento, CancellingWritesNothing)
{
    abreMarketplace(
        [&](TFormNFeIntermediador &m) {
            m.cbxInd_Intermed->setCurrentIndex(1);
            QTest::mouseClick(m.btnCadastro, Qt::LeftButton);
            EXPECT_TRUE(m.edtCliente->text().isEmpty());
            QTest::mouseClick(botao(m, "btncancelar"), Qt::LeftButton);
        },
        [&](TFormCadIntermediador &c) {
            QTest::mouseClick(botao(c, "BitBtnIncluir"), Qt::LeftButton);
            digita(c.edtCliente, QStringLiteral("9301"));
            digita(c.edtUsuario, QStringLiteral("loja-centro"));
            // The record being typed is given up first; Esc then leaves the registration, and the
            // dialog must come back with no customer.
            QTest::mouseClick(botao(c, "BitBtnCancelarFicha"), Qt::LeftButton);
            QTest::keyClick(&c, Qt::Key_Escape);
        });
    EXPECT_EQ(cadastros, 1);
    EXPECT_TRUE(intermediadores().isEmpty());
    EXPECT_NE(indicador(), QStringLiteral("1"));
    EXPECT_EQ(idIntermed(), 0);
}

} // namespace
