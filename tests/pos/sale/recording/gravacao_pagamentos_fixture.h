#pragma once

// The recorded sale's payment tests' surroundings: the store prepared for a sale, the recording's fixed
// clock, cheques as the cheque dialog takes them, the recording of the whole sale and the movements' balance.
#include <gtest/gtest.h>

#include "gravacao_apoio.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/station/emitente.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
using platform::Currency;
using pos::EGravacaoVenda;
using pos::TChequeAberto;
using pos::TDados_NF;
using pos::TGravacaoVenda;
using pos::TParcelaAberta;

namespace pagamentos_teste {

inline platform::db::Connection &conexao()
{
    return test::TestDatabase::instance().connection();
}

inline QString valor(const QString &sql)
{
    return Valor(conexao(), sql);
}

inline QStringList linhas(const QString &sql)
{
    return Linhas(conexao(), sql);
}

const QDateTime kQuinta(QDate(2026, 12, 17), QTime(10, 0, 0));

class PagamentosNFCeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shared::ConexaoPrincipal = &conexao();
        test::TestDatabase::instance().emptyTables(TabelasDaVenda());
        PreparaLoja(conexao());
        pos::TEmitente::UF = QStringLiteral("SP");
    }

    static void relogio(TGravacaoVenda &f, const QDateTime &agora = kQuinta)
    {
        f.DefineRelogio([agora](platform::db::Transaction &) { return agora; });
    }
    // A one-item sale at the fixed clock whose customer takes `troco` of change.
    static void vendaComTroco(TGravacaoVenda &f, Currency troco)
    {
        relogio(f);
        PreencheVenda(f, 1);
        f.Aberta.cabecalho.troco = troco;
    }

    // The payment row entered last.
    static pos::TPagamentoAberto &ultimo(TGravacaoVenda &f) { return f.Aberta.pagamentos.back(); }

    // A sale of two items (20) on credit, its one instalment paid by one pre-dated cheque (number 101, for
    // 1 January 2027).
    static void vendaAPrazoComUmCheque(TGravacaoVenda &f)
    {
        relogio(f);
        PreencheVenda(f, 2);
        Pagamento(f, 5, "20", QStringLiteral("A Prazo"));
        TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"), QDate(2027, 1, 16),
                                    Currency(20), 8, 0, 0);
        f.Aberta.cheques.push_back(cheque(1, 101, Currency(20), QDate(2027, 1, 1)));
    }

    // A cheque of bank 1 as the cheque dialog takes it.
    static TChequeAberto cheque(int sequencia, int numero, Currency valor, const QDate &bomPara)
    {
        TChequeAberto c;
        c.sequencia = sequencia;
        c.cheque.numero = numero;
        c.cheque.idBanco = 1;
        c.cheque.valor = valor;
        c.cheque.bomPara = bomPara;
        return c;
    }

    static TDados_NF grava(TGravacaoVenda &f)
    {
        const TDados_NF nf = f.GravaNFCe(QStringLiteral("NFCE"), false);
        f.GravaFormaPagamento(nf.id_NFVenda);
        f.GravaFinanceiro(nf);
        f.Confirma();
        return nf;
    }

    // Credits and debits of every daily movement: balanced when both sums match.
    static void confereParesEquilibrados()
    {
        EXPECT_EQ(valor(QStringLiteral(
                      "select coalesce(sum(VLR_MOVTO), 0) from TB_MOVDIARIO where TIP_MOVTO = 'C'")),
                  valor(QStringLiteral(
                      "select coalesce(sum(VLR_MOVTO), 0) from TB_MOVDIARIO where TIP_MOVTO = 'D'")));
    }
};

} // namespace pagamentos_teste
