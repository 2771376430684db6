#pragma once

#include "backoffice/finance/payables/pagamento_contas.h"
#include "finance_fixture.h"

namespace tavil::test {

// A money amount as "1.234,56".
QString TextoReais(platform::Currency valor);

// Payables of 100,00 and more of the suppliers 1 and 2 on these chart accounts: 1 cash (CTA_CAIXA), 2
// payables (CTA_CTAS_PAGAR), 3 discounts obtained (CTA_DESC_OBTIDOS), 4 additions paid (CTA_ACRESC_PAGOS),
// 5 the difference account, 6 the bank account 1's entry, 7 supplier advances (CTA_ADIANT_FORNEC), 8 the
// purchases the payables came from.
class PagamentoTest : public FinanceTest
{
protected:
    void SetUp() override;
    // SetUp again for the next case of a table (the message hook installed anew).
    void reinicia()
    {
        hook.reset();
        SetUp();
    }

    // A payable in the database and as a row of the list, paid today.
    static backoffice::pagar::TContaAPagar conta(int id, const char *valor, const char *pago,
                                                 const char *desconto = "0", const char *acrescimo = "0",
                                                 int fornecedor = 1);
    static backoffice::pagar::TDadosPagamento dados(const QString &forma, const char *total,
                                                    std::vector<backoffice::pagar::TContaAPagar> contas);
    // The supplier's store credit given as an advance (a credit row of its own).
    static void credito(int fornecedor, const char *valor);
    // Supplier 1's advance as the supplier-credit window records it, paid from bank account `idConta` (0:
    // the cash); answers the credit's key.
    static int advance(int idConta, const char *valor);

    // Every chart entry's balance (debits less credits), every bank account's (the sum of its movements)
    // and every supplier's store credit: what changed between two of them, in key order.
    static QMap<QString, platform::Currency> saldos();

    // A money amount as "1.234,56".
    static QString reais(platform::Currency valor);
    // The rows of a query, their columns joined by " | ", amounts as "0,00".
    static QStringList linhas(const QString &sql);

    // The payable paid in cash, in full, committed.
    void paga(const backoffice::pagar::TContaAPagar &conta);

    bool processa(backoffice::pagar::TDadosPagamento &d,
                  backoffice::pagar::TResultadoPagamento *res = nullptr,
                  const backoffice::pagar::TRespostasPagamento &r = {});

    QStringList mensagens() const { return hook->texts(); }
};

} // namespace tavil::test
