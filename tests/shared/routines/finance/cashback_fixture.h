#pragma once

#include <memory>

#include <QDate>
#include <QString>
#include <QStringList>

#include "finance_fixture.h"
#include "shared/routines/finance/cashback.h"

namespace tavil::test {

// The finance test database with the cash-back tables emptied, programmes and postings made by hand.
// Programme 1 pays 5 % in money (30 days), programme 2 one point per R$ 10,00 worth R$ 0,10; customer 1
// is in programme 1, customer 2 in none.
class CashbackTest : public FinanceTest
{
protected:
    void SetUp() override;

    // A posting object for customer 1, programme `programa` and sale `venda`, with the history "Venda
    // <venda>".
    static std::unique_ptr<shared::TCashbackCliGravacao> objeto(int programa, int venda);
    // Writes a money credit of `valor` (a new posting, 5 days unless days were set).
    static void credita(shared::TCashbackCliGravacao &g, const char *valor);

    // A programme: money (`valor` the percentage) or points (`valor` the amount that earns one point,
    // `resgate` the value of one point); BASE_CALC 1 (the document's total) unless told.
    static void programa(int id, shared::TOper_Cashback fator, const char *valor, const char *resgate = "0",
                         int dias = 30, int baseCalc = 1);
    // Customer `id` in programme `programa` (0: none).
    static void clienteNoPrograma(int id, int programa);

    // A posting row written directly, for balance cases.
    struct Linha
    {
        int cliente = 1;
        int programa = 1;
        const char *credCash = "0";
        const char *debCash = "0";
        int credPontos = 0;
        int debPontos = 0;
        QDate validade;
        const char *usado = "0";
        int usadoPontos = 0;
        const char *estornoCash = "0";
        int estornoPontos = 0;
        const char *estornado = "N";
        int nfvenda = 0;
    };
    static int insere(const Linha &linha);

    static shared::TSaldo_Cash saldo(int cliente);
    // One posting as "credit/debit money, credit/debit points, used, used points, reversed, reversed points,
    // flag": "5/0 0/0 usado 0/0 estorno 0/0 N".
    static QString resumo(int id);
    // The postings with a key above `depoisDe`, in key order, as resumo.
    static QStringList lancamentos(int depoisDe = 0);
    static int ultimoLancamento();
    // Audit rows of kind 2 whose text starts with `inicio`.
    static int auditorias(const QString &inicio);
};

} // namespace tavil::test
