#pragma once

// The closing hub tests' surroundings on the sale screen: three products (4,00, 5,00, 6,00), the payment
// forms and a shortcut, the screen's ringing up with the hub's hooks answered by the test, and the sale
// of 19,00 rung up.

#include "../../closing/emissor_teste.h"
#include "../../routines/routines_fixture.h"
#include "../entry/fiscal_config_fixture.h"
#include "../tela_venda_fixture.h"
#include "platform/core/format.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/advances_summary_dialog.h"
#include "pos/sale/ui/closing/cheque_pre_pagto_dialog.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sale/ui/closing/customer_dialog.h"
#include "pos/sale/ui/closing/exchange_voucher_dialog.h"
#include "pos/sale/ui/closing/expenses_dialog.h"
#include "pos/sale/ui/closing/sequence/hub_confirmation.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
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
        for (const char *f : formas)
            executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA, "
                                   "ID_COMANDOS) values ") +
                    QString::fromUtf8(f));
        rotinas_teste::teclaDaForma(17, QStringLiteral("Shift F12"));
        TelaVenda::SetUp();
        ConfiguraNFCeHomologacao();
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        preparaGanchos = [this](TGanchosPrincipal &g) {
            registro->Instala(g);
            g.abreCaixa = [this] { TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao()); };
        };
        TGanchosFechamento &h = registro->ganchosFechamento;
        h.confirma = [this](TFormFechamentoPagamento &hub) {
            ++confirmacoes;
            pagos.clear();
            for (const tavil::pos::TPagamentoAberto &p : hub.gravacao().Aberta.pagamentos)
                pagos << p.descricao + QStringLiteral("=") +
                             tavil::platform::FormatFloat(QStringLiteral("0.00"), p.valor);
        };
        h.trocoAtivo = [this] { return trocoAtivo; };
        h.idContingencia = [] { return 0; };
        h.autoriza = [this](int codigo, Currency percentual) {
            autorizacoes << QStringLiteral("%1:%2").arg(codigo).arg(percentual.toDouble());
            return autoriza;
        };
        h.creditoCliente = [](int) { return Currency(); };
        registro->executaModal = [this](QDialog &d) {
            // The customer F3 asks before the closing: confirmed as the sale has it.
            if (auto *cliente = dynamic_cast<tavil::pos::fechamento::TFormFechamentoCliente *>(&d);
                cliente && !clienteNoFechamento) {
                cliente->show();
                cliente->btnOkClick();
                return cliente->result();
            }
            if (auto *hub = dynamic_cast<TFormFechamentoPagamento *>(&d)) {
                hub->show();
                hub->activateWindow();
                QApplication::setActiveWindow(hub);
                QApplication::processEvents();
                clienteNoFechamento = true;
                if (acao)
                    acao(*hub);
                clienteNoFechamento = false;
                return hub->result();
            }
            return dialogo ? dialogo(d) : int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        registro.reset();
        TelaVenda::TearDown();
    }
    // The screen with a sale of 4,00 + 3 × 5,00 = 19,00 rung up.
    void vendaDe19()
    {
        ASSERT_TRUE(cria());
        registro->Liga(*tela);
        tela->show();
        hook->answers = {platform::AnswerNo}; // no cash-opening receipt
        QTest::keyClick(tela->EditComando, Qt::Key_F2);
        ASSERT_TRUE(tela->bCupomAberto);
        digita(QStringLiteral("78900000123"));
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
        const auto achados = h.ListBoxFormas->findItems(forma, Qt::MatchExactly);
        ASSERT_FALSE(achados.isEmpty()) << forma.toStdString();
        h.ListBoxFormas->setCurrentItem(achados.first());
    }
    static void paga(TFormFechamentoPagamento &h, const QString &forma, double v)
    {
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
    // The hub's confirm run through the closing sequence at till 1, the document handed to a send that keeps
    // the sale's id in `enviadas`; `mais` sets more of the sequence (may be empty).
    void confirmaPeloHub(QStringList &enviadas, std::function<void(TSequenciaFechamento &)> mais = {})
    {
        registro->ganchosFechamento.confirma = [&enviadas, mais](TFormFechamentoPagamento &hub) {
            ConfirmaPeloHub(hub, [&](TSequenciaFechamento &s) {
                s.idPdv = 1;
                s.emissor = tavil::test::EmissorTeste([&enviadas](int id, Currency, bool) {
                    enviadas << QString::number(id);
                    return true;
                });
                if (mais)
                    mais(s);
            });
        };
    }
    // The issuer the program reads at start-up as it is now, put back when the result goes away.
    static std::shared_ptr<void> guardaEmitente()
    {
        using tavil::pos::TEmitente;
        return std::shared_ptr<void>(
            nullptr, [uf = TEmitente::UF, cidade = TEmitente::ID_CIDADE, cnpj = TEmitente::CNPJ](void *) {
                TEmitente::UF = uf;
                TEmitente::ID_CIDADE = cidade;
                TEmitente::CNPJ = cnpj;
            });
    }
    // The issuer of São Paulo a sale's access key is made for.
    static void emitenteDeSaoPaulo()
    {
        tavil::pos::TEmitente::UF = QStringLiteral("SP");
        tavil::pos::TEmitente::ID_CIDADE = 3550308;
        tavil::pos::TEmitente::CNPJ = QStringLiteral("11222333000181");
    }
    // Bank 341 and customer 7211 (MARIA CHEQUE) for pre-dated cheques, no cheque recorded yet.
    static void bancoEClienteDosCheques()
    {
        executa(QStringLiteral(
            "update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (7111, '341  ', "
            "'BANCO 341') matching (ID_BANCO)"));
        executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (7211, "
                               "'MARIA CHEQUE', 'A') matching (ID_CLIENTE)"));
        test::TestDatabase::instance().emptyTables({"TB_CTAREC_CHEQUE"});
    }
    // The band of cheque `numero` (six digits) of bank 341, agency 9870, account 1234560, with its check
    // digits.
    static QString bandaCheque(const char *numero)
    {
        QString d =
            QStringLiteral("34109870018") + QString::fromLatin1(numero) + QStringLiteral("5012341234560");
        d[7] = QChar('0' + shared::DigitoModulo10Soma(d.mid(8, 10)));
        d[18] = QChar('0' + shared::DigitoModulo10Soma(d.mid(0, 7)));
        d[29] = QChar('0' + shared::DigitoModulo10Soma(d.mid(19, 10)));
        return d;
    }
    // The cheque dialog answered from the keyboard: customer 7211 while the customer is not locked (the one
    // shown is added to `clientes`), the band, the value and a good-for date 30 days on, then OK; `tela`
    // names the screenshot taken before OK (empty: none).
    static int preencheCheque(TFormCadChequePrePagto &c, const QString &banda, const QString &valor,
                              QStringList &clientes, const QString &tela = QString())
    {
        c.show();
        c.activateWindow();
        QApplication::setActiveWindow(&c);
        QApplication::processEvents();
        if (c.EditCliente->isEnabled()) {
            c.EditCliente->setText(QStringLiteral("7211"));
            tecla(c.EditCliente, Qt::Key_Return);
        }
        clientes << c.EditCliente->text();
        c.EditCMC7->setText(banda);
        tecla(c.EditCMC7, Qt::Key_Tab);
        c.EditValor->setText(valor);
        tecla(c.EditValor, Qt::Key_Tab);
        c.EditBomPara->setText(QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        tecla(c.EditBomPara, Qt::Key_Tab);
        if (!tela.isEmpty())
            salvaTela(&c, tela);
        c.BitBtnOKClick();
        return c.result();
    }
    // The cheque dialogs of a sale paid by two cheques: cheque 101 of 12,00, then 102 of 7,00, counted in
    // `cheques`; `tela` names the first one's screenshot (empty: none).
    void dialogoDeDoisCheques(int &cheques, QStringList &clientes, const QString &tela = QString())
    {
        dialogo = [&cheques, &clientes, tela](QDialog &d) {
            auto *c = dynamic_cast<TFormCadChequePrePagto *>(&d);
            if (!c)
                return int(QDialog::Rejected);
            ++cheques;
            return preencheCheque(*c, bandaCheque(cheques == 1 ? "000101" : "000102"),
                                  cheques == 1 ? QStringLiteral("12,00") : QStringLiteral("7,00"), clientes,
                                  cheques == 1 ? tela : QString());
        };
    }
    TGravacaoVenda &gravacao() { return registro->venda()->gravacao(); }
    const tavil::pos::TCabecalhoVendaAberta &nota() { return gravacao().Aberta.cabecalho; }

    std::unique_ptr<TRegistroVendaTela> registro;
    std::function<void(TFormFechamentoPagamento &)> acao;
    std::function<int(QDialog &)> dialogo;
    bool clienteNoFechamento = false; // the closing hub is open: its customer dialogs go to `dialogo`
    int confirmacoes = 0;
    QStringList pagos, autorizacoes;
    bool trocoAtivo = false;
    bool autoriza = true;
};


} // namespace hub_teste
