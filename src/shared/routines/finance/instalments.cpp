/*
 * Divides a total, raised by an interest percentage, over the rows already in an instalment
 * dataset. One pass restores blanks and writes the shares, a second adds up what the rows then
 * hold, and the rounding difference goes to a single row. The Field references read and write the
 * current row, so the cursor position decides what each access touches.
 */
#include "shared/routines/finance/instalments.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/messages/messages.h"

namespace tavil::shared {

using platform::Currency;
using platform::RoundingMode;
using platform::dataset::ClientDataSet;
using platform::dataset::Field;

namespace {

Currency centavos(Currency valor)
{
    return valor.rounded(2, RoundingMode::HalfAwayFromZero);
}

bool vazio(const Field &campo)
{
    return campo.isNull() || campo.asString().trimmed().isEmpty();
}

} // namespace

void RecalculaParcelas(ClientDataSet &parcelas, const QString &campoValor, bool terminaNaUltima,
                       double percentualJuros, bool manterDigitadas, Currency total)
{
    if (!parcelas.active() || parcelas.isEmpty())
        return;
    parcelas.checkBrowseMode();
    // The loops below move the cursor, so the row is remembered here: it is the last one kept with
    // `manterDigitadas` and the one returned to at the end.
    const int atual = parcelas.recNo();
    Field &valor = parcelas.fieldByName(campoValor);
    Field &vencimento = parcelas.fieldByName(QStringLiteral("DT_VENCTO"));
    Field &documento = parcelas.fieldByName(QStringLiteral("DOCUMENTO"));

    const Currency alvo =
        total + total.multiplied(Currency::fromDouble(percentualJuros)).divided(Currency(100));
    Currency restante = alvo;
    int linhas = parcelas.recordCount();

    for (parcelas.first(); !parcelas.eof(); parcelas.next()) {
        // Done before the kept-row test, so a kept row whose amount was blanked is taken off
        // `restante` with its restored value.
        if (vazio(vencimento) || vazio(valor)) {
            parcelas.edit();
            if (vazio(vencimento))
                vencimento.setValue(parcelas.oldValue(vencimento.index()));
            if (vazio(valor))
                valor.setValue(parcelas.oldValue(valor.index()));
            parcelas.post();
        }
        // Without interest, 100.00 over three rows with the first kept at 50.00 leaves `restante`
        // 50.00 and `linhas` 2: the others get 25.00 each.
        if (manterDigitadas && parcelas.recNo() <= atual) {
            restante -= valor.asCurrency();
            --linhas;
            continue;
        }
        parcelas.edit();
        if (restante > Currency()) {
            valor.setAsCurrency(centavos(restante.divided(Currency(linhas))));
        } else {
            valor.setAsCurrency(Currency());
            MostraMensagem(QStringLiteral("Valor da parcela maior que o total.\rVerifique."),
                           platform::MessageKind::Information);
        }
        parcelas.post();
    }

    // Added up from the rows, so kept amounts count too: 100.00 over three gives 33.33 each,
    // `soma` 99.99 and `residuo` 0.01.
    Currency soma;
    for (parcelas.first(); !parcelas.eof(); parcelas.next())
        soma += centavos(valor.asCurrency());
    const Currency residuo = alvo - soma;

    if (terminaNaUltima)
        parcelas.last();
    else
        parcelas.setRecNo(manterDigitadas && atual == 1 && parcelas.recordCount() > 1 ? 2 : 1);
    if (!residuo.isZero() && !documento.asString().trimmed().isEmpty()) {
        const Currency ajuste = centavos(residuo.abs());
        const Currency corrigido = soma > alvo ? valor.asCurrency() - ajuste : valor.asCurrency() + ajuste;
        // An instalment never goes below zero: what the typed rows exceed the total by stays for the user.
        if (corrigido >= Currency()) {
            parcelas.edit();
            valor.setAsCurrency(corrigido);
            parcelas.post();
        }
    }
    parcelas.setRecNo(atual);
}

// The two flags trade places in this call; both are bool, so the compiler would not notice a
// mix-up.
void AtualizaParcelas(ClientDataSet &parcelas, const QString &campoValor, bool manterDigitadas,
                      bool terminaNaUltima, double percentualJuros, Currency total)
{
    RecalculaParcelas(parcelas, campoValor, terminaNaUltima, percentualJuros, manterDigitadas, total);
}

} // namespace tavil::shared
