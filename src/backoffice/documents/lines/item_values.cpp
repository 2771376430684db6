/*
 * Works out the price, totals and quantity rules of one invoice line, and the figures and texts of
 * its stock check. CalculaTotalItem is the one function here that writes to a dataset: it calls
 * CalculaValorBruto for the amount charged and, on a sale, again with the reference price for the
 * "original" amount. For stock, LinhasParaEstoque copies the rows into plain structs, the form
 * SomaOutrasLinhas adds up. The others depend on their arguments alone, and nothing is kept
 * between calls.
 */
#include "backoffice/documents/lines/item_values.h"

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice::items {

using platform::RoundingMode;

// The first rule that applies wins, so the order of the tests is the price policy. With a
// promotion of 8, a wholesale price of 7 and a customer of category 11, the result is 8, because
// the promotion is tested before the category.
Currency PrecoReferencia(const TPrecosProduto &precos, int modo, bool saidaTransferencia, int clienteIdTipo,
                         std::optional<Currency> precoKit)
{
    if (modo == kModoCompra || saidaTransferencia)
        return precos.prcCusto;
    if (precos.prcPromocional)
        return *precos.prcPromocional;
    if (clienteIdTipo == 11 && precos.prcAtacado)
        return *precos.prcAtacado;
    if (precoKit)
        return *precoKit;
    return precos.prcVarejo;
}

Currency CalculaValorBruto(Currency unitario, Currency quantidade, bool complementoOuAjuste,
                           std::optional<Currency> referencia)
{
    // The reference can only raise the price: unit 10, reference 12 and quantity 2 give 24.00,
    // while a reference of 9 leaves 20.00.
    Currency preco = unitario;
    if (referencia && *referencia > preco)
        preco = *referencia;
    Currency q = quantidade;
    if (q.isZero() && complementoOuAjuste)
        q = Currency(1);
    // The quantity is rounded before the product and the product once more to cents. Half to even
    // sends an exact tie to the even cent: 0.5 x 0.25 = 0.125 becomes 0.12.
    q = q.rounded(shared::CasasDecimaisQtde, RoundingMode::HalfEven);
    return (q * preco).rounded(2, RoundingMode::HalfEven);
}

bool CalculaTotalItem(platform::dataset::ClientDataSet &linha, const TCalculoTotal &c)
{
    auto campo = [&](const char *nome) -> platform::dataset::Field & {
        return linha.fieldByName(QString::fromLatin1(nome));
    };
    const bool venda = c.modo == kModoVenda;
    if (campo("QTD_ITEM").isNull() || campo("VLR_UNIT").isNull()) {
        campo("VLR_TOTPROD").setAsCurrency(Currency());
        campo("VLR_TOTSERV").setAsCurrency(Currency());
        return true;
    }
    // A record at rest is put into edit; one already being inserted or edited keeps its state.
    if (linha.state() == platform::dataset::DataSetState::Browse)
        linha.edit();
    // Both splits are zeroed first because just one of them is filled below. A line that changed
    // between product and service would otherwise keep its old amount in the other field.
    campo("VLR_TOTPROD").setAsCurrency(Currency());
    campo("VLR_TOTSERV").setAsCurrency(Currency());
    if (campo("VLR_UNIT").asCurrency() < Currency())
        campo("VLR_UNIT").setAsCurrency(Currency());
    // A kit price takes the place of the unit price in the calculation only; VLR_UNIT keeps what
    // it holds.
    const Currency unit = c.precoKit ? *c.precoKit : campo("VLR_UNIT").asCurrency();
    const Currency qtd = campo("QTD_ITEM").asCurrency();
    const Currency desc = campo("VLR_DESC").asCurrency();
    const Currency total =
        (CalculaValorBruto(unit, qtd, c.complementoOuAjuste) - desc).rounded(2, RoundingMode::HalfEven);
    campo("VLR_TOTAL").setAsCurrency(total);
    Currency original;
    if (venda) {
        original = CalculaValorBruto(unit, qtd, c.complementoOuAjuste, c.precoReferencia);
        campo("VLR_TOTAL_ORIGINAL").setAsCurrency(original);
    }
    // A discount larger than the gross value ends here, with both splits still at zero. A discount
    // equal to it gives a total of 0, which is accepted.
    if (total < Currency()) {
        campo("VLR_TOTAL").clear();
        return false;
    }
    // Products record the gross value and services the net one. For 3 x 10 with a discount of 5,
    // VLR_TOTAL is 25; a product gets VLR_TOTPROD 30 and a service VLR_TOTSERV 25.
    if (!c.servico) {
        campo("VLR_TOTPROD").setAsCurrency(total + desc);
        if (venda)
            campo("VLR_TOTPROD_ORIGINAL").setAsCurrency(original);
    } else {
        campo("VLR_TOTSERV").setAsCurrency(total);
    }
    return true;
}

Currency UnitarioPeloTotal(Currency total, Currency quantidade)
{
    // Guards the division against a zero quantity. The quotient may not be exact, but the cents
    // rounding of CalculaValorBruto absorbs small remainders: 10 / 3 = 3.3333, and 3 x 3.3333 =
    // 9.9999 comes back as 10.00.
    if (total.isZero() || quantidade.isZero())
        return Currency();
    return total / quantidade;
}

QString RecusaVendaFracionada(Currency quantidade, const QString &unidade, const QString &vendaFracionada)
{
    if (quantidade <= Currency() || vendaFracionada.trimmed() != QLatin1String("N"))
        return {};
    // Tests for a whole number on the scaled integer, with no floating point. One unit is 10000 in
    // raw form, so 2.5 is 25000 and leaves 5000, which is refused; 3 leaves 0 and passes.
    if (quantidade.raw() % Currency(1).raw() == 0)
        return {};
    return QStringLiteral("Não é permitida a venda fracionada para a unidade de medida %1.")
        .arg(unidade.trimmed());
}

std::vector<TLinhaEstoque> LinhasParaEstoque(const platform::dataset::ClientDataSet &linhas)
{
    std::vector<TLinhaEstoque> r;
    if (!linhas.active())
        return r;
    // Gives -1 for a field the dataset lacks. EST_BX and STATUSGRAVACAO are tested for it below
    // and stay empty, which SomaOutrasLinhas takes as neither "N" nor "I".
    auto idx = [&](const char *nome) {
        const auto *f = linhas.findField(QString::fromLatin1(nome));
        return f ? linhas.fieldNames().indexOf(f->fieldName()) : -1;
    };
    const int iNum = idx("NUM_ITEM"), iIdent = idx("ID_IDENTIFICADOR"), iQtd = idx("QTD_ITEM"),
              iEst = idx("EST_BX"), iStatus = idx("STATUSGRAVACAO");
    for (int row = 0; row < linhas.recordCount(); ++row) {
        TLinhaEstoque l;
        l.numItem = linhas.valueAt(row, iNum).toInt();
        l.idIdentificador = linhas.valueAt(row, iIdent).toInt();
        const QVariant q = linhas.valueAt(row, iQtd);
        l.quantidade = q.metaType() == QMetaType::fromType<Currency>() ? q.value<Currency>()
                                                                       : Currency::fromDouble(q.toDouble());
        const QVariant antes = linhas.oldValueAt(row, iQtd);
        // A null old value leaves quantidadeLida unset, which keeps a line with no loaded quantity
        // apart from one loaded with 0.
        if (antes.isValid() && !antes.isNull())
            l.quantidadeLida = antes.metaType() == QMetaType::fromType<Currency>()
                                   ? antes.value<Currency>()
                                   : Currency::fromDouble(antes.toDouble());
        if (iEst >= 0)
            l.estBx = linhas.valueAt(row, iEst).toString();
        if (iStatus >= 0)
            l.statusGravacao = linhas.valueAt(row, iStatus).toString();
        r.push_back(l);
    }
    return r;
}

// Credits back quantities that were loaded with the invoice. If another line of the product went
// from 2 to 3 with EST_BX "N", and this line was loaded with 5 and is not "I", then outras is 3
// and creditada is 2 + 5 = 7. This line's current quantity is never added to outras.
TOutrasLinhas SomaOutrasLinhas(const std::vector<TLinhaEstoque> &linhas, int numItem, int idIdentificador)
{
    TOutrasLinhas r;
    for (const TLinhaEstoque &l : linhas) {
        if (l.idIdentificador != idIdentificador)
            continue;
        if (l.numItem != numItem) {
            r.outras += l.quantidade;
            if (l.quantidadeLida && *l.quantidadeLida != l.quantidade && l.estBx == QLatin1String("N"))
                r.creditada += *l.quantidadeLida;
        } else if (l.statusGravacao != QLatin1String("I") && l.quantidadeLida) {
            r.creditada += *l.quantidadeLida;
        }
    }
    return r;
}

QString TextoConfirmaSemSaldo(Currency estoque, std::optional<Currency> desmontar, Currency reserva,
                              Currency saidaNota, const QString &pergunta)
{
    // The '\r' characters are the line breaks of the message, and the double one before the
    // question leaves a blank line.
    QString t = QStringLiteral("Estoque:  ") + shared::FormataQuantidade(estoque) + u'\r';
    if (desmontar)
        t += QStringLiteral("Desmontar: ") + shared::FormataQuantidade(*desmontar) + u'\r';
    t += QStringLiteral("Reserva:  ") + shared::FormataQuantidade(reserva) + u'\r';
    t += QStringLiteral("Saída nessa NF: ") + shared::FormataQuantidade(saidaNota) + QStringLiteral("\r\r");
    return t + pergunta;
}

QString TextoConfirmaSaidaLote(Currency saldo, Currency saida)
{
    return QStringLiteral("Estoque:  ") + shared::FormataQuantidade(saldo) +
           QStringLiteral("\rSaída nessa NF: ") + shared::FormataQuantidade(saida) + QStringLiteral("\r\r") +
           QString::fromUtf8(kPerguntaSemSaldo);
}

bool AceitaPrecoZero(const QString &descricao, bool complemento)
{
    // The whole description has to match, accents included, after trimming and upper-casing; a
    // longer text that merely contains one of these names is not accepted.
    const QString d = descricao.trimmed().toUpper();
    return complemento || d == QLatin1String("COMPLEMENTO DE ICMS") ||
           d == QLatin1String("CREDITO DE ICMS") || d == QStringLiteral("DIFERENCIAL DE ALÍQUOTA");
}

} // namespace tavil::backoffice::items
