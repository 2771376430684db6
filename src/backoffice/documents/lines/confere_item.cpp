/*
 * Turns the results of the line checks into refusals the editor can show, with a message kind and
 * the tab and control to go to. Some stages pass a text from item_checks through Recusa; others
 * decide from their arguments and build the message themselves. The stages are static and share no
 * state, so the order between them is up to the caller.
 */
#include "backoffice/documents/lines/confere_item.h"

#include "backoffice/documents/lines/item_checks.h"

namespace tavil::backoffice::items {

using platform::Currency;
using platform::MessageKind;

namespace {

// An empty message means the check passed and becomes nullopt, so a check's text can be handed
// over without testing it first.
std::optional<TRecusaItem> Recusa(const QString &mensagem, MessageKind tipo = MessageKind::Information,
                                  const QString &aba = {}, const QString &controle = {})
{
    if (mensagem.isEmpty())
        return std::nullopt;
    return TRecusaItem{mensagem, tipo, aba, controle};
}

} // namespace

std::optional<TRecusaItem> ConfereItem::Promocao(const TVendaConferida &v)
{
    return Recusa(RecusaPromocao(v.prcPromocional, v.qtdItem, v.vlrTotal, v.bloqueiaDescontoPromocao));
}

std::optional<TRecusaItem> ConfereItem::Venda(const TVendaConferida &v)
{
    if (auto r = Recusa(RecusaCustoZerado(v.cfop, v.vlrUnit), MessageKind::Information, {},
                        QStringLiteral("KvDBEditUnitario")))
        return r;
    if (!v.arma)
        return std::nullopt;
    // RecusaArma answers with text alone, so the target control is found by comparing that text
    // with the message constants. These must stay different from one another, or the wrong tab
    // opens.
    const QString m = RecusaArma(v.qtdItem, v.serialArma, v.serieCano, v.descricaoArma);
    if (m == QString::fromUtf8(kMsgArmaSerial))
        return Recusa(m, MessageKind::Information, QStringLiteral("tsSeriais"),
                      QStringLiteral("CheckListBoxSerial"));
    // One message covers two fields, so the blank one is picked here. A blank description wins
    // even if the barrel serial is blank too; with the description filled, the barrel serial gets
    // the focus.
    if (m == QString::fromUtf8(kMsgArmaCano))
        return Recusa(m, MessageKind::Information, QStringLiteral("tbControles"),
                      v.descricaoArma.trimmed().isEmpty() ? QStringLiteral("DBMemoDescArma")
                                                          : QStringLiteral("DBEditSerieCano"));
    // Reached by the quantity refusal, which names no control, and by an empty text, which passes.
    return Recusa(m);
}

// Tests for null alone: a typed price of 0 passes this stage.
std::optional<TRecusaItem> ConfereItem::ValorUnitario(bool nulo)
{
    return nulo ? Recusa(QStringLiteral("Campo %1 inválido.").arg(QStringLiteral("Valor unitário")))
                : std::nullopt;
}

std::optional<TRecusaItem> ConfereItem::Quantidade(Currency qtdItem, bool complemento, bool ajusteCompra)
{
    if (qtdItem <= Currency() && !complemento && !ajusteCompra)
        return Recusa(QStringLiteral("Campo %1 inválido.").arg(QStringLiteral("Quantidade")));
    return std::nullopt;
}

std::optional<TRecusaItem> ConfereItem::Seriais(Currency qtdItem, int seriaisMarcados,
                                                const QString &tipoBaixaCFOP)
{
    return Recusa(RecusaSeriais(qtdItem, seriaisMarcados, tipoBaixaCFOP), MessageKind::Warning,
                  QStringLiteral("tsSeriais"));
}

// An empty campo means no field is required, so the line passes. A value of blanks counts as not
// filled.
std::optional<TRecusaItem> ConfereItem::SituacaoTributaria(const QString &campo, const QString &valor)
{
    if (campo.isEmpty() || !valor.trimmed().isEmpty())
        return std::nullopt;
    return Recusa(QStringLiteral("Campo %1 deve ser preenchido.").arg(campo), MessageKind::Information, {},
                  campo == QLatin1String("CSOSN") ? QStringLiteral("dblCSOSN") : QStringLiteral("dblCST"));
}

// Lines without lot control or without lot rows pass unchecked. On a return with quantity 5, lots
// of 2 and 2 sum to 4 and are refused. A line that is both imported and a return gets the imported
// wording.
std::optional<TRecusaItem> ConfereItem::LotesVenda(const TLotesConferidos &l)
{
    if (!l.controlaLote || !l.temLotes || !(l.devolucao || (l.importado && l.baixaManual)))
        return std::nullopt;
    if (l.somaLotes == l.qtdItem)
        return std::nullopt;
    return Recusa(l.importado ? QStringLiteral("A soma das quantidades dos lotes deve ser igual a quantidade "
                                               "informada para o produto.")
                              : QStringLiteral("A soma das quantidades dos lotes deve ser igual a quantidade "
                                               "a ser devolvida."),
                  MessageKind::Warning, {}, QStringLiteral("dbgLoteVenda"));
}

// Both refusals use the same text and differ in where they lead: places that fall short open the
// grid on its tab, and an excess goes to the quantity field.
std::optional<TRecusaItem> ConfereItem::Locais(int compara)
{
    if (compara == 0)
        return std::nullopt;
    return compara == 2 ? Recusa(QString::fromUtf8(kMsgLocaisQuantidade), MessageKind::Information,
                                 QStringLiteral("tbLocais"), QStringLiteral("gridLocais"))
                        : Recusa(QString::fromUtf8(kMsgLocaisQuantidade), MessageKind::Information, {},
                                 QStringLiteral("KvDBEditQuantidade"));
}

// The test for motivo above 0 must stay in front: MotivoDesoneracaoValido refuses 0 for CST such
// as "020", which would block lines with no reason chosen.
std::optional<TRecusaItem> ConfereItem::Desoneracao(const QString &cst, int motivo)
{
    if (motivo > 0 && !MotivoDesoneracaoValido(cst, motivo))
        return Recusa(QString::fromUtf8(kMsgMotivoDeso), MessageKind::Warning,
                      QStringLiteral("tsDesoneracao"), QStringLiteral("dblID_MOTIVO_DESO"));
    return std::nullopt;
}

} // namespace tavil::backoffice::items
