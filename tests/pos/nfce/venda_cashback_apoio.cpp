/*
 * Builds a recorded sale for the cash-back tests by running the real recording routines against
 * the test database. The customer, the city and the programme must exist first, since the sale
 * refers to their ids. The sale is then recorded, paid, posted and confirmed, and a separate
 * redemption spends what it earned. The ids are fixed (customer 1), so the class that takes the
 * city away again works on the same row.
 */
#include "venda_cashback_apoio.h"

#include <gtest/gtest.h>

#include "backoffice/registrations/prices/cashback_programmes.h"
#include "gravacao_apoio.h"
#include "pos/sale/closing/sequence/sale_closing_postings.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/messages/messages_on_exit.h"
#include "support/test_database.h"

namespace tavil::test::nfce {

int VendaComCashbackGasto(platform::db::Connection &c, int pdv, const QString &tipoCFe)
{
    TestDatabase::instance().emptyTables({QStringLiteral("TB_CASHBACK_CLI")});
    // The merge inserts customer 1 only when missing, so a row left by another test keeps its
    // other columns.
    Executa(c,
            QStringLiteral("merge into TB_CLIENTE using RDB$DATABASE on ID_CLIENTE = 1 when not matched then "
                           "insert (ID_CLIENTE, NOME, LIMITE) values (1, 'Cliente', 0)"));
    Executa(c, QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                              "(3550308, 'SAO PAULO', 'SP') matching (ID_CIDADE)"));
    Executa(c, QStringLiteral("update TB_CLIENTE set ID_CIDADE = 3550308 where ID_CLIENTE = 1"));
    backoffice::TCashbackCadastro cadastro;
    cadastro.DESCRICAO = QStringLiteral("Programa");
    cadastro.FATOR = int(shared::tocash_Cashback);
    cadastro.BASE_CALC = 0;
    cadastro.DIAS_VENC = 30;
    cadastro.PERC_CASHBACK = Currency(10);
    const int programa = backoffice::GravaCashback(c, cadastro);
    EXPECT_GT(programa, 0);

    int id = 0;
    {
        // the customer's new total the earning shows, once the recording ended
        shared::TMensagensAoSair mensagens;
        // Declared after `mensagens`, so it is destroyed first: the recording has ended by the
        // time the message holder goes away.
        TGravacaoVenda f(&c);
        PreencheVenda(f, 3, pdv);
        Item(f, 2).quantidade = Currency(3);
        // The items come to 10 + 3 x 10 + 10 = 50, which the subtotal and the cash payment below
        // must both match.
        f.Aberta.cabecalho.subtotal = Currency(50);
        f.Aberta.cliente.idCliente = 1;
        f.Aberta.cliente.idCashback = programa;
        Pagamento(f, 1, "50", QStringLiteral("Dinheiro"), QStringLiteral("01"));
        const pos::TDados_NF nf = f.GravaNFCe(tipoCFe, false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        // Needs the id and data GravaNFCe answered, and runs before Confirma so that the earning
        // is confirmed with the sale: 10 % of 50,00 is 5,00.
        pos::fechamento::GeraCashbackVenda(f, nf, false, Currency());
        f.Confirma();
        id = nf.id_NFVenda;
    }

    // Runs after the block, when the earning is confirmed: 5,00 earned less 5,00 redeemed leaves
    // 0.
    shared::TCashbackCliGravacao gasto(&c);
    gasto.id_cliente = 1;
    gasto.id_cashback = programa;
    gasto.obs = QStringLiteral("Outra venda");
    EXPECT_TRUE(gasto.Baixa_CashbackCli_Venda(Currency(5), false, false).Result);
    return id;
}

CidadeDoClienteDesfeita::~CidadeDoClienteDesfeita()
{
    Executa(m_c, QStringLiteral("update TB_CLIENTE set ID_CIDADE = null where ID_CLIENTE = 1"));
}

} // namespace tavil::test::nfce
