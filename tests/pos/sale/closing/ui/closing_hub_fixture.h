/*
 * Puts products, payment forms and a registry of hooks around the sale screen, so the closing hub
 * can be driven without a user or a blocking dialog. SetUp fills the database, starts the screen's
 * surroundings and answers the hub's hooks from members of the fixture. A test sets `acao`, rings
 * up the sale with `vendaDe19()` and presses F3; the hub is then shown and passed to `acao`, which
 * pays and confirms through the static helpers. The answers can be changed up to the moment a hook
 * is called, since the hooks read the members then.
 */
#pragma once

// The closing hub tests' surroundings on the sale screen: three products (4,00, 5,00, 6,00), the payment
// forms and a shortcut, the screen's ringing up with the hub's hooks answered by the test, and the sale
// of 19,00 rung up.

#include "../../entry/ui/fiscal_config_fixture.h"
#include "../../routines/routines_fixture.h"
#include "../../ui/tela_venda_fixture.h"
#include "../emissor_teste.h"
#include "platform/core/format.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/closing/sequence/ui/hub_confirmation.h"
#include "pos/sale/closing/ui/advances_summary_dialog.h"
#include "pos/sale/closing/ui/cheque_pre_pagto_dialog.h"
#include "pos/sale/closing/ui/closing_hub_form.h"
#include "pos/sale/closing/ui/exchange_voucher_dialog.h"
#include "pos/sale/closing/ui/expenses_dialog.h"
#include "pos/sale/entry/ui/sale_entry_screen.h"
#include "pos/sale/recording/nfce_gravacao.h"
#include "pos/station/emitente.h"
#include "shared/routines/registrations/ui/intermediary_dialog.h"
#include "shared/routines/text/check_digits.h"
#include "support/test_database.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace tela_venda_teste;
using namespace tavil::pos::fechamento;
using tavil::platform::Currency;
using tavil::platform::dataset::ClientDataSet;

namespace hub_teste {

inline Currency C(double v)
{
    return Currency::fromDouble(v);
}

// Product 124 (5,00) in a "3 pay 2" promotion of the day; `formas` the means of payment it requires.
inline void PromocaoTresPorDois(const QStringList &formas = {})
{
    tavil::test::TestDatabase::instance().emptyTables(
        {"TB_PROMOCOES_FORMA_PGTO", "TB_PROMOCOES_ITENS_BENEF", "TB_PROMOCOES_ITENS", "TB_PROMOCOES"});
    executa(QStringLiteral("insert into TB_PROMOCOES (ID, TIPO, QTD, DET, LIMITE, INICIO, FIM, REJEITADA) "
                           "values (1, 'LLEVA_PAGA', 3, 2, 0, current_date, current_date, 0)"));
    executa(QStringLiteral("insert into TB_PROMOCOES_ITENS (ID, IDPROMOCAO, CODIGOBARRAS) "
                           "values (1, 1, '78900000124')"));
    // With an empty list no row is written, so the promotion asks for no particular means of
    // payment.
    for (int i = 0; i < formas.size(); ++i)
        executa(QStringLiteral("insert into TB_PROMOCOES_FORMA_PGTO (ID, DESCRICAO, PROMOCOES_ID) values (:I, :D, 1)"),
                {i + 1, formas[i]});
}

class FechamentoNaTela : public TelaVenda
{
protected:
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables({"TB_LOTE", "TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO",
                                                    "TB_EST_IDENTIFICADOR", "TB_ESTOQUE", "TB_COTACOES"});
        // Gives ids 123, 124 and 125, with barcodes ending in the id and prices 4 + i: 4,00, 5,00
        // and 6,00. The totals the tests expect rest on these prices.
        for (int i = 0; i < 3; ++i) {
            const int id = 123 + i;
            rotinas_teste::produto({id, QStringLiteral("PRODUTO %1").arg(id), QStringLiteral("78900000%1").arg(id)});
            executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = :P where ID_ESTOQUE = :I"),
                    {QString::number(4 + i), id});
            executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1000 where ID_IDENTIFICADOR = :I"), {id});
        }
        executa(QStringLiteral("delete from TB_FORMA_PAGTO_NFCE"));
        const char *formas[] = {"(1, '01', 'Dinheiro', 1, null)",
                                "(2, '02', 'Cheque', 2, null)",
                                "(3, '03', 'Cartão de Crédito', 3, null)",
                                "(4, '04', 'Cartão de débito', 4, null)",
                                "(5, '05', 'Prazo', 5, null)",
                                "(17, '17', 'Pagamento Instantâneo (PIX)', 6, null)"};
        // Each text is a whole row in the order of the column list: id, fiscal code, description,
        // position and command. They are read as UTF-8 because of the accents.
        for (const char *f : formas)
            executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA, "
                                   "ID_COMANDOS) values ") +
                    QString::fromUtf8(f));
        rotinas_teste::teclaDaForma(17, QStringLiteral("Shift F12"));
        TelaVenda::SetUp();
        ConfiguraNFCeHomologacao();
        // Dereferences `dm`, so it has to be set by then; this is why the registry comes after the
        // base class's SetUp.
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        // Only stored here and run later, when the screen's hooks are prepared. A derived fixture
        // can keep this function, call it and then add its own hooks, as the contingency tests do.
        preparaGanchos = [this](TGanchosPrincipal &g) {
            registro->Instala(g);
            // Assigned after `Instala`, so this opening of register 1 with 100,00 is the one that
            // stays in force.
            g.abreCaixa = [this] { TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao()); };
        };
        TGanchosFechamento &h = registro->ganchosFechamento;
        // Notes the payments and records no sale. A test that needs the closing sequence puts its
        // own function here after SetUp.
        h.confirma = [this](TFormFechamentoPagamento &hub) {
            ++confirmacoes;
            // Cleared on each confirm, so `pagos` describes the last one while `confirmacoes`
            // counts them all.
            pagos.clear();
            for (const tavil::pos::TPagamentoAberto &p : hub.gravacao().Aberta.pagamentos)
                pagos << p.descricao + QStringLiteral("=") +
                             tavil::platform::FormatFloat(QStringLiteral("0.00"), p.valor);
        };
        h.trocoAtivo = [this] { return trocoAtivo; };
        h.idContingencia = [] { return 0; };
        h.autoriza = [this](int codigo, Currency percentual) {
            // Written before the answer is given, so refused requests are listed as well, as code
            // and percentage joined by a colon.
            autorizacoes << QStringLiteral("%1:%2").arg(codigo).arg(percentual.toDouble());
            return autoriza;
        };
        h.creditoCliente = [](int) { return Currency(); };
        registro->executaModal = [this](QDialog &d) {
            if (auto *hub = dynamic_cast<TFormFechamentoPagamento *>(&d)) {
                // Shown with `show()` and not `exec()`, which would wait for a user. `acao` runs
                // at once on the visible hub, and the value returned is whatever its clicks left
                // as the result.
                hub->show();
                hub->activateWindow();
                // The hub is made the active window and pending events are handled first, since
                // focus and key presses depend on it.
                QApplication::setActiveWindow(hub);
                QApplication::processEvents();
                if (acao)
                    acao(*hub);
                return hub->result();
            }
            // Any other dialog goes to `dialogo`; without one it counts as cancelled, so an
            // unexpected dialog does not stop the test.
            return dialogo ? dialogo(d) : int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        // The registry was built on `dm` and linked to the screen, so it goes before the base
        // class takes its surroundings down.
        registro.reset();
        TelaVenda::TearDown();
    }
    // The screen with a sale of 4,00 + 3 × 5,00 = 19,00 rung up.
    void vendaDe19()
    {
        // A failed ASSERT leaves only this helper, not the test that called it; a caller that must
        // stop has to ask HasFatalFailure().
        ASSERT_TRUE(cria());
        registro->Liga(*tela);
        tela->show();
        // Set before F2, because the question comes up while the sale is being opened.
        hook->answers = {platform::AnswerNo}; // no cash-opening receipt
        QTest::keyClick(tela->EditComando, Qt::Key_F2);
        ASSERT_TRUE(tela->bCupomAberto);
        digita(QStringLiteral("78900000123"));
        // Quantity times code: 3 × 5,00 = 15,00, and with the 4,00 above the subtotal is 19,00.
        digita(QStringLiteral("3*124"));
        ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("19,00"));
    }
    void digita(const QString &texto)
    {
        tela->EditComando->setText(texto);
        QTest::keyClick(tela->EditComando, Qt::Key_Return);
    }
    void f3() { QTest::keyClick(tela->EditComando, Qt::Key_F3); }
    static void tecla(QWidget *w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        w->setFocus();
        QTest::keyClick(w, k, m);
    }
    static void escolhe(TFormFechamentoPagamento &h, const QString &forma)
    {
        // The whole text must match, so "Cartão" does not find "Cartão de Crédito". If several
        // entries match, the first is taken.
        const auto achados = h.ListBoxFormas->findItems(forma, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << forma.toStdString();
        h.ListBoxFormas->setCurrentItem(achados.first());
    }
    static void paga(TFormFechamentoPagamento &h, const QString &forma, double v)
    {
        // The form is chosen first, as Return on the amount enters a payment for the form that is
        // current in the list.
        escolhe(h, forma);
        h.KvDBRestante->setFocus();
        h.KvDBRestante->setNumericValue(v);
        QTest::keyClick(h.KvDBRestante, Qt::Key_Return);
    }
    static void digitaTotal(TFormFechamentoPagamento &h, double v)
    {
        h.KvDBTotalCupom->setFocus();
        h.KvDBTotalCupom->setNumericValue(v);
        QTest::keyClick(h.KvDBTotalCupom, Qt::Key_Return);
    }
    // Goes through the registry's sale, so it is for use once the screen has been linked and
    // before TearDown.
    nfce::TfrmNFCeGravacao &gravacao() { return registro->venda()->gravacao(); }
    Currency nota(const char *campo) { return gravacao().cdsNota.fieldByName(QString::fromLatin1(campo)).asCurrency(); }

    std::unique_ptr<TRegistroVendaTela> registro;
    // Left empty, the hub is shown and returns at once with no answer from the test.
    std::function<void(TFormFechamentoPagamento &)> acao;
    std::function<int(QDialog &)> dialogo;
    int confirmacoes = 0;
    QStringList pagos, autorizacoes;
    bool trocoAtivo = false;
    bool autoriza = true;
};


} // namespace hub_teste
