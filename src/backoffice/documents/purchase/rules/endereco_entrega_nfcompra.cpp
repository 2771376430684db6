/*
 * Adjusts the CFOPs of a purchase to the state the goods go to by replacing the first digit and
 * keeping the rest. CFOPEnderecoEntrega settles the invoice's code, which the caller then passes
 * to AplicaCFOPItensEnderecoEntrega to bring the items into line through CFOPItemEnderecoEntrega.
 */
#include "backoffice/documents/purchase/rules/endereco_entrega_nfcompra.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"

namespace tavil::backoffice::purchase_form {

namespace {

QString ComPrimeiro(const QString &cfop, QChar primeiro)
{
    // "5102" with '2' becomes "2102"; an empty code stays empty instead of turning into a lone
    // digit.
    return cfop.isEmpty() || cfop.at(0) == primeiro ? cfop : QString(primeiro) + cfop.mid(1);
}

} // namespace

QString CFOPEnderecoEntrega(const QString &cfop, const QString &ufDestino, const QString &ufEmitente,
                            bool usaEndereco, const QString &indIeDest)
{
    const QString c = cfop.trimmed();
    const QString destino = ufDestino.trimmed().toUpper(), emitente = ufEmitente.trimmed().toUpper();
    if (destino != emitente) {
        // Between states the code is left alone in just one case: a delivery address is used and
        // its indicator is "1".
        if (!usaEndereco || indIeDest.trimmed() != QLatin1String("1"))
            return ComPrimeiro(c, QLatin1Char('2'));
        return c;
    }
    return ComPrimeiro(c, QLatin1Char('1'));
}

QString CFOPItemEnderecoEntrega(const QString &cfopItem, const QString &cfopNota, bool *difere)
{
    const QString item = cfopItem.trimmed(), nota = cfopNota.trimmed();
    const QString r = nota.isEmpty() ? item : ComPrimeiro(item, nota.at(0));
    // Compares what follows the first digit: item "1202" under invoice "2102" becomes "2202" and
    // differs, because "202" is not "102".
    if (difere)
        *difere = r.mid(1) != nota.mid(1);
    return r;
}

void AplicaCFOPItensEnderecoEntrega(platform::dataset::ClientDataSet &itens, const QString &cfopNota,
                                    const std::function<bool()> &todosComONota)
{
    int resposta = 0; // 0 not asked yet, 1 yes, 2 no
    for (itens.first(); !itens.eof(); itens.next()) {
        const QString atual = itens.fieldByName(QStringLiteral("CFOP")).asString().trimmed();
        if (atual.isEmpty())
            continue;
        bool difere = false;
        QString novo = CFOPItemEnderecoEntrega(atual, cfopNota, &difere);
        if (difere) {
            // The answer is kept for the rest of the loop, so the user is asked at most once, and
            // not at all when no item differs.
            if (resposta == 0)
                resposta = todosComONota() ? 1 : 2;
            if (resposta == 1)
                novo = cfopNota;
        }
        // Unchanged rows are not put into edit, so they are not posted as modified.
        if (novo != atual) {
            itens.edit();
            itens.fieldByName(QStringLiteral("CFOP")).setAsString(novo);
            itens.post();
        }
    }
    itens.first();
}

} // namespace tavil::backoffice::purchase_form
